// The program as `main` runs it, with the cashier's part played by a script named on the
// command line; the start-up tests run it as a child process and read its exit status and
// its error output.
//
//   cancel       the log-in is cancelled
//   fail         three wrong passwords
//   exit         the demo cashier logs in, proceeds with the shift and exits
//   standby      the same, with a stand-by lock and unlock before the exit

#include "platform/suite/frmLogin.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "shell/CashierProgram.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/dialogs/frmStandBy.h"
#include "shell/frmMainCashier.h"
#include "support/LeakCheck.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

class Cashier : public QObject {
public:
    explicit Cashier(QString script) : script_(std::move(script)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* login = qobject_cast<suite::frmLogin*>(watched)) {
            ++logIns_;
            QPointer<suite::frmLogin> guard(login);
            QTimer::singleShot(0, login, [this, guard] { LogIn(guard); });
        } else if (auto* options = qobject_cast<frmOptions*>(watched)) {
            QTimer::singleShot(0, options, [options] { options->cmdOR[1]->click(); });
        } else if (auto* standBy = qobject_cast<frmStandBy*>(watched)) {
            QTimer::singleShot(0, standBy, [standBy] { standBy->cmdOK->click(); });
        } else if (auto* window = qobject_cast<frmMainCashier*>(watched); window && !mainShown_) {
            mainShown_ = true;
            QTimer::singleShot(0, window, [this, window] { Work(window); });
        }
        return false;
    }

private:
    void LogIn(QPointer<suite::frmLogin> login) {
        if (!login) return;
        if (script_ == QLatin1String("cancel")) {
            login->cmdCancel->click();
            return;
        }
        const bool wrong = script_ == QLatin1String("fail");
        for (int attempt = 0; attempt < 3 && login && login->isVisible(); ++attempt) {
            login->txtUserID->setText(QStringLiteral("1001"));
            login->txtPassword->setText(wrong ? QStringLiteral("wrong") : QStringLiteral("cashier"));
            login->cmdOK->click();
            if (!wrong) break;
        }
    }

    void Work(frmMainCashier* window) {
        if (script_ == QLatin1String("standby")) window->Command1_Click();
        window->close();
    }

    QString script_;
    bool mainShown_ = false;

public:
    int logIns_ = 0;
};

int Run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::AppTitle());

    // Every message box gets its default answer, but the shift's two questions and the exit
    // question are answered as the cashier would.
    ui::ScriptedBoxes boxes;
    if (std::strcmp(argv[1], "exit") == 0 || std::strcmp(argv[1], "standby") == 0) {
        boxes.answer(ui::vbYes);  // the shift schedule
        boxes.answer(ui::vbYes);  // the receipt series
        boxes.answer(ui::vbOK);   // the exit question
    }
    Cashier cashier(QString::fromLocal8Bit(argv[1]));
    app.installEventFilter(&cashier);

    const int status = RunCashierProgram();
    std::printf("log-in dialogs: %d\n", cashier.logIns_);
    std::printf("boxes shown: %zu\n", boxes.shown().size());
    for (const ui::ShownBox& box : boxes.shown()) std::printf("box: %s\n", qPrintable(box.title));
    std::fflush(stdout);  // a leak found after this ends the process without flushing it
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    support::MapWritablePartsForTheLeakCheck();
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_child cancel|fail|exit|standby\n");
        return 2;
    }
    const int status = Run(argc, argv);
    // The leaks, once the application object is gone and before Qt's own globals (its D-Bus
    // thread among them) are torn down after main (support/LeakCheck.h).
    support::CheckLeaksNow();
    return status;
}
