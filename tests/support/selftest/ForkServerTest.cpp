// A run forked from the fork server sees what a run of the program started afresh with the same
// arguments sees (its arguments, the asking process's environment and working folder at the
// moment it asked, no descriptor or thread of the server's, nothing of an earlier run), ends as
// that run would (its exit status, its signal, the leak check's status), and its output is read
// whole, however long, while other runs write theirs.
#include "support/ForkServer.h"
#include "support/LeakCheck.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace {

using support::ForkedChild;

struct Outcome {
    QByteArray out, err;
    bool crashed = false;
    int signal = 0;  // when crashed
    int code = -1;   // when not
};

constexpr ForkedChild::Errors kSeparate = ForkedChild::Errors::Separate;

support::ForkServer& Probes() { return support::ForkServerOf(QStringLiteral(FORK_PROBE_EXE)); }

Outcome Forked(const QStringList& args) {
    ForkedChild child(Probes(), args, kSeparate);
    EXPECT_TRUE(child.Started()) << child.ErrorString().toStdString();
    EXPECT_TRUE(child.WaitForFinished(120000));
    return {child.ReadAllStandardOutput(), child.ReadAllStandardError(), child.Crashed(), child.Signal(), child.ExitCode()};
}

Outcome Afresh(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(FORK_PROBE_EXE), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    Outcome r{p.readAllStandardOutput(), p.readAllStandardError(), p.exitStatus() == QProcess::CrashExit, 0, -1};
    if (r.crashed) r.signal = p.exitCode();
    else r.code = p.exitCode();
    return r;
}

QByteArray Line(const QByteArray& out, const QByteArray& key) {
    for (const QByteArray& l : out.split('\n'))
        if (l.startsWith(key + ' ')) return l.mid(key.size() + 1);
    return "(none)";
}

TEST(ForkServer, AForkedRunSeesWhatARunStartedAfreshSees) {
    ASSERT_TRUE(Probes().IsRunning());
    // Set after the server started: a run sees the asking process as it is when it asks.
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    qputenv("FORK_PROBE", "set after the server started");
    struct Case {
        QStringList args;
        QByteArray said;
    };
    const Case cases[] = {
        {{QStringLiteral("show")}, "show"},
        {{QStringLiteral("show"), QStringLiteral("two words"), QStringLiteral("caf\u00e9"), QString()}, "show|two words|caf\xc3\xa9|"},
        // Again: nothing of the runs before it.
        {{QStringLiteral("show")}, "show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u'|').toStdString());
        const Outcome forked = Forked(c.args);
        const Outcome afresh = Afresh(c.args);
        EXPECT_EQ(Line(forked.out, "args"), c.said);
        EXPECT_EQ(Line(forked.out, "env"), "set after the server started");
        EXPECT_EQ(Line(forked.out, "cwd"), QDir::currentPath().toUtf8());
        EXPECT_EQ(Line(forked.out, "threads"), "1");
        EXPECT_EQ(Line(forked.out, "runs"), "1");
        // The same descriptors open as in the run started afresh (none of the server's).
        EXPECT_EQ(forked.out.toStdString(), afresh.out.toStdString());
        EXPECT_EQ(forked.code, 0);
        EXPECT_FALSE(forked.crashed);
    }
    qunsetenv("FORK_PROBE");
    EXPECT_EQ(Line(Forked({QStringLiteral("show")}).out, "env"), "");
    ASSERT_TRUE(QDir::setCurrent(before));
}

TEST(ForkServer, ARunEndsAsTheProgramWould) {
    struct Case {
        QStringList args;
        bool crashed;
        int signal, code;
    };
    const Case cases[] = {
        {{QStringLiteral("exit"), QStringLiteral("0")}, false, 0, 0},
        {{QStringLiteral("exit"), QStringLiteral("86")}, false, 0, 86},
        {{QStringLiteral("abort")}, true, SIGABRT, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome forked = Forked(c.args);
        EXPECT_EQ(forked.crashed, c.crashed);
        EXPECT_EQ(forked.signal, c.signal);
        EXPECT_EQ(forked.code, c.code);
        const Outcome afresh = Afresh(c.args);
        EXPECT_EQ(afresh.crashed, c.crashed);
        if (!c.crashed) EXPECT_EQ(afresh.code, c.code);
    }
    // Killed while it waits, once it said so.
    ForkedChild waiting(Probes(), {QStringLiteral("wait")}, kSeparate);
    QByteArray said;
    while (!said.contains("ready") && waiting.IsRunning()) {
        waiting.WaitForReadyRead(1000);
        said += waiting.ReadAllStandardOutput();
    }
    EXPECT_EQ(said, "ready\n");
    EXPECT_TRUE(waiting.IsRunning());
    waiting.Kill();
    EXPECT_TRUE(waiting.WaitForFinished(30000));
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(waiting.Crashed());
    EXPECT_EQ(waiting.Signal(), SIGKILL);
}

// The leak check of a forked run ends it as it ends a run started afresh.
TEST(ForkServer, ALeakInAForkedRunFailsItAsInARunStartedAfresh) {
    const Outcome forked = Forked({QStringLiteral("leak")});
    const Outcome afresh = Afresh({QStringLiteral("leak")});
    EXPECT_FALSE(forked.crashed);
    EXPECT_EQ(forked.code, afresh.code);
#ifdef DROVANEL_LEAK_CHECK
    if (qgetenv("ASAN_OPTIONS").contains("detect_leaks=1")) {
        EXPECT_NE(forked.code, 0);
        EXPECT_TRUE(forked.err.contains("LeakSanitizer")) << forked.err.left(2000).constData();
    }
#endif
}

// Two runs writing 3 MB each to both of their pipes, far more than a pipe holds: waiting for the
// second reads the first's meanwhile, and each is read whole.
TEST(ForkServer, TheOutputOfRunsAtOnceIsReadWhole) {
    constexpr int kBytes = 3 << 20;
    std::vector<std::unique_ptr<ForkedChild>> runs;
    for (int i = 0; i < 2; ++i)
        runs.push_back(std::make_unique<ForkedChild>(Probes(), QStringList{QStringLiteral("flood"), QString::number(kBytes)},
                                                     kSeparate));
    ASSERT_TRUE(runs[1]->WaitForFinished(120000));
    ASSERT_TRUE(runs[0]->WaitForFinished(120000));
    for (auto& r : runs) {
        EXPECT_EQ(r->ExitCode(), 0);
        const QByteArray out = r->ReadAllStandardOutput(), err = r->ReadAllStandardError();
        EXPECT_EQ(out.size(), kBytes);
        EXPECT_EQ(err.size(), kBytes);
        EXPECT_EQ(out.count('x'), kBytes);
    }
}

}  // namespace
