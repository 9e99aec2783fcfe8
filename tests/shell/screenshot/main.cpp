// Starts the workstation on a fresh demo database as the demo supervisor (who sees every
// command), then runs each menu command and toolbar button the main window offers and saves a
// picture of the screen with what it opened: every modal dialog and message box as it shows
// (then cancelled), every child window inside the main window (then closed). Once with the
// main window at its default size, once maximised.
//   child_windows_screenshot <output folder>
// Pictures: <folder>/<default|maximised>-<nn>-<command>-<window>.png

#include "platform/suite/frmLogin.h"
#include "session/Session.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "shell/MenuTree.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/frmMainCashier.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <set>

namespace {

void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(15);
    }
}

class Shooter : public ui::ModalHook {
public:
    explicit Shooter(QString folder) : folder_(std::move(folder)) {}

    void SetStage(const QString& stage, const QString& command) {
        stage_ = stage;
        command_ = command;
    }

    // The whole screen, with the window manager's frames, as the cashier sees it.
    void Shoot(const QString& what) {
        Settle();
        QString name = QStringLiteral("%1-%2-%3-%4.png")
                           .arg(stage_)
                           .arg(++count_, 2, 10, QLatin1Char('0'))
                           .arg(command_, what);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen->grabWindow(0).save(QDir(folder_).filePath(name)))
            std::fprintf(stderr, "child_windows_screenshot: %s not saved\n", qPrintable(name));
    }

protected:
    void Shown(QDialog& dialog) override {
        const QString name = dialog.objectName().isEmpty() ? QStringLiteral("box-") + dialog.windowTitle() : dialog.objectName();
        if (name == QLatin1String("frmLogin") && !loggedIn_) {
            auto* login = static_cast<suite::frmLogin*>(&dialog);
            login->txtUserID->setText(QStringLiteral("2001"));
            login->txtPassword->setText(QStringLiteral("supervisor"));
            login->cmdOK->click();
            loggedIn_ = true;
            return;
        }
        if (name == QLatin1String("frmOptions") && !shiftConfirmed_) {
            Shoot(QStringLiteral("frmOptions"));
            shiftConfirmed_ = true;
            static_cast<frmOptions*>(&dialog)->cmdOR[1]->click();
            return;
        }
        Shoot(name);
        dialog.reject();
    }

private:
    QString folder_;
    QString stage_ = QStringLiteral("startup");
    QString command_ = QStringLiteral("start");
    int count_ = 0;
    bool loggedIn_ = false;
    bool shiftConfirmed_ = false;
};

// Closes what a command left open: child windows and windows of their own (the user-rights
// window opens without waiting), then brings up the OR window again, as after start-up.
void Reset(frmMainCashier& window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && w->isWindow() && !w->inherits("QMenu")) w->close();
    window.mdiArea->closeAllSubWindows();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed OR window goes
    window.ShowDataEntry();
}

// What a command left on the screen besides the main window and its OR window.
int OpenedWindows(const frmMainCashier& window) {
    int open = 0;
    for (QMdiSubWindow* child : window.mdiArea->subWindowList())
        if (child->isVisible() && child != window.DataEntryWindow()) ++open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && !w->inherits("QMenu")) ++open;
    return open;
}

// Commands that end the run: not run (the exit question is shown at the end of each round).
const std::set<QString> kSkipped = {QStringLiteral("mnuFileExit")};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: child_windows_screenshot <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    Shooter shooter(folder);
    // The session outlives the main window; both go before the program's own statics.
    session::Session session;
    frmMainCashier window;
    {
        ui::ScriptedBoxes boxes;  // the shift and series questions: Yes
        boxes.answer(ui::vbYes);
        boxes.answer(ui::vbYes);
        if (!window.Start()) {
            std::fprintf(stderr, "child_windows_screenshot: the start-up did not complete\n");
            return 1;
        }
    }

    for (const char* stageName : {"default", "maximised"}) {
        const QString stage = QLatin1String(stageName);
        if (stage == QLatin1String("maximised")) window.showMaximized();
        Settle();
        shooter.SetStage(stage, QStringLiteral("main"));
        shooter.Shoot(QStringLiteral("frmMainCashier"));

        for (const MenuItemDef& def : MenuTree::Items()) {
            const QString name = QLatin1String(def.name);
            if (def.separator || MenuTree::HasChildren(name) || kSkipped.count(name)) continue;
            QAction* item = window.Item(name);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            Reset(window);
            shooter.SetStage(stage, name);
            item->trigger();
            Settle();
            if (OpenedWindows(window) > 0) shooter.Shoot(QStringLiteral("window"));
        }
        for (const char* key : {"Temporary", "ManualEntry", "Discount", "Reprint", "Card", "Inquiry"}) {
            Reset(window);
            shooter.SetStage(stage, QStringLiteral("toolbar_") + QLatin1String(key));
            window.tlbCashier_ButtonClick(QLatin1String(key));
            Settle();
            if (OpenedWindows(window) > 0) shooter.Shoot(QStringLiteral("window"));
        }
        // The child windows side by side, as a cashier may have them.
        Reset(window);
        for (const char* key : {"Temporary", "ManualEntry", "Discount"}) window.tlbCashier_ButtonClick(QLatin1String(key));
        shooter.SetStage(stage, QStringLiteral("all_children"));
        shooter.Shoot(QStringLiteral("after"));
        window.mdiArea->closeAllSubWindows();
        shooter.SetStage(stage, QStringLiteral("no_children"));
        shooter.Shoot(QStringLiteral("banner"));
        // The exit question, answered Cancel: the program goes on.
        shooter.SetStage(stage, QStringLiteral("mnuFileExit"));
        window.mnuFileExit->trigger();
    }
    return 0;
}
