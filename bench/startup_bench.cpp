// Start-up time of the workstation on the demo database: from creating the main window to the
// main window shown with its first child window (log-in, hospital settings, shift dialog,
// cash options, banner). The two dialogs are answered the moment they show, so the figure is
// the program's own time, not the cashier's.
//
//   startup_bench                 Google Benchmark: warm start-up (demo database present) and
//                                 first start-up (the demo database built first)
//   startup_bench --once          one start-up in a new process, then exit; prints the
//                                 milliseconds from entering main() to the main window shown
//                                 (time the whole process from outside for the full figure)
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise, with the per-user
// settings and data kept apart from the user's own (Qt's test locations).

#include "platform/db/Connection.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/frmLogin.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/frmMainCashier.h"
#include "session/Session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Answers the log-in and shift dialogs as soon as they are shown.
class DialogAnswerer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* login = qobject_cast<suite::frmLogin*>(watched)) {
                QTimer::singleShot(0, login, [login] {
                    login->txtUserID->setText(QStringLiteral("1001"));
                    login->txtPassword->setText(QStringLiteral("cashier"));
                    login->cmdOK->click();
                });
            } else if (auto* options = qobject_cast<frmOptions*>(watched)) {
                QTimer::singleShot(0, options, [options] { options->cmdOR[1]->click(); });
            }
        }
        return false;
    }
};

// One start-up to the main window; the window is closed afterwards (not timed by callers).
bool StartOnce(frmMainCashier& window) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    boxes.answer(ui::vbYes);
    return window.Start();
}

void Close(frmMainCashier& window) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbOK);
    window.close();
    session::Current().Db = db::Connection();
    session::Current().CurrentUser.reset();
    session::Current().CodeLookup.reset();
}

void BM_StartupToMainWindow(benchmark::State& state) {
    db::embedded::EnsureDemoDatabase();
    for (auto _ : state) {
        session::Session session;
        frmMainCashier window;
        const bool started = StartOnce(window);
        state.PauseTiming();
        if (!started) state.SkipWithError("the start-up did not reach the main window");
        Close(window);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FirstStartupBuildsTheDemoDatabase(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir(db::embedded::DefaultDemoFolder()).removeRecursively();
        state.ResumeTiming();
        frmMainCashier window;
        const bool started = StartOnce(window);
        state.PauseTiming();
        if (!started) state.SkipWithError("the start-up did not reach the main window");
        Close(window);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartupBuildsTheDemoDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DrovanelStartupBench"));
    DialogAnswerer answerer;
    app.installEventFilter(&answerer);

    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        session::Session session;
        frmMainCashier window;
        const bool started = StartOnce(window);
        std::printf("start-up to main window: %.1f ms (%s)\n", sinceMain.nsecsElapsed() / 1e6,
                    started ? "main window shown" : "FAILED");
        Close(window);
        return started ? 0 : 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(db::embedded::DefaultDemoFolder()).removeRecursively();
    return 0;
}
