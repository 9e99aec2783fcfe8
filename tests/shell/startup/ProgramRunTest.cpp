// The program run as `main` runs it, in a child process on the offscreen platform with a
// fresh home of its own, the cashier's part scripted: whatever way the run ends, the process
// ends with status 0 and neither a crash nor a sanitizer report.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The defaults describe a failed run. RunChild returns them untouched when there is no temporary
// home or the child does not finish, so ExpectCleanEnd fails on them without a separate check.
struct ChildRun {
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs the start-up child with `script` as its one argument, waits for its end and collects status
// and output. The temporary home is deleted on return, so nothing carries over from one run to the
// next.
ChildRun RunChild(const QString& script) {
    QTemporaryDir home;
    ChildRun run;
    if (!home.isValid()) return run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // The XDG folders are set as well as HOME because the rest of the environment is inherited: a
    // value already set there would take precedence over the one derived from HOME.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
    // print_suppressions=0 keeps the list of matched suppressions out of the error output, which
    // ExpectCleanEnd searches for report words.
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               QStringLiteral("suppressions=" DROVANEL_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(STARTUP_CHILD_EXE), {script});
    // The limit is four minutes. A child still running is killed and waited for, so that the
    // QProcess is not destroyed with a live process.
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.crashed = child.exitStatus() != QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

void ExpectCleanEnd(const ChildRun& run) {
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The text is searched as well as the status because an undefined-behaviour report ("runtime
    // error:") by default lets the process go on and still end with 0.
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "corrupted",
                               "Segmentation", "double free"})
        EXPECT_FALSE(run.err.contains(QLatin1String(report))) << report << "\n" << run.err.toStdString();
}

TEST(ProgramRunTest, ACancelledLogInEndsTheProgramCleanly) {
    const ChildRun run = RunChild(QStringLiteral("cancel"));
    ExpectCleanEnd(run);
    EXPECT_TRUE(run.out.contains(QLatin1String("boxes shown: 0"))) << run.out.toStdString();
}

TEST(ProgramRunTest, ThreeFailedLogInsEndTheProgramCleanly) {
    const ChildRun run = RunChild(QStringLiteral("fail"));
    ExpectCleanEnd(run);
    // One box for each refused log-in; the exit question, titled Cashier System, must not be among
    // them.
    EXPECT_TRUE(run.out.contains(QLatin1String("boxes shown: 3"))) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("box: Cashier System"))) << run.out.toStdString();
}

TEST(ProgramRunTest, ALogInAndExitEndTheProgramCleanly) {
    const ChildRun run = RunChild(QStringLiteral("exit"));
    ExpectCleanEnd(run);
    EXPECT_TRUE(run.out.contains(QLatin1String("box: ORSERIES"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("box: Cashier System"))) << run.out.toStdString();
}

TEST(ProgramRunTest, AStandByLockAndUnlockBeforeTheExitEndTheProgramCleanly) {
    const ChildRun run = RunChild(QStringLiteral("standby"));
    ExpectCleanEnd(run);
    // One log-in dialog at the start and one to unlock.
    EXPECT_TRUE(run.out.contains(QLatin1String("log-in dialogs: 2"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("box: Cashier System"))) << run.out.toStdString();
}

}  // namespace
