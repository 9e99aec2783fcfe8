// A program the fork server's tests run both forked and started afresh, to compare what each
// run sees:
//   fork_probe show [args...]   prints its arguments, FORK_PROBE from its environment, its
//                               working folder, its open descriptors above 2, its threads and
//                               its runs so far in this process
//   fork_probe exit <n>         ends with exit status n
//   fork_probe abort            ends by SIGABRT
//   fork_probe wait             prints "ready", then waits to be killed
//   fork_probe flood <bytes>    writes that many bytes to standard output and to standard error
//   fork_probe leak             loses a block of memory and ends (the leak check's status)
#include "support/ForkServer.h"
#include "support/LeakCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>

namespace {

int g_runs = 0;

QString Descriptors() {
    QStringList open;
    DIR* fds = ::opendir("/proc/self/fd");
    const int own = ::dirfd(fds);
    while (const dirent* e = ::readdir(fds)) {
        if (e->d_name[0] == '.') continue;
        const int fd = std::atoi(e->d_name);
        if (fd > 2 && fd != own) open << QString::number(fd);
    }
    ::closedir(fds);
    open.sort();
    return open.join(u' ');
}

int Threads() {
    DIR* tasks = ::opendir("/proc/self/task");
    int n = 0;
    while (const dirent* e = ::readdir(tasks))
        if (e->d_name[0] != '.') ++n;
    ::closedir(tasks);
    return n;
}

}  // namespace

// Blocks allocated and forgotten (several: the leak check scans the stack conservatively, and
// one pointer could be left in a stale slot of it).
[[gnu::noinline]] void Lose() {
    for (int i = 0; i < 16; ++i) {
        void* volatile block = std::malloc(4096);
        std::memset(block, 1, 4096);
    }
}

int main(int argc, char** argv) {
    support::MapWritablePartsForTheLeakCheck();
    support::ServeForks(argc, argv);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("show")) {
        ++g_runs;
        std::printf("args %s\n", qPrintable(args.mid(1).join(u'|')));
        std::printf("env %s\n", qgetenv("FORK_PROBE").constData());
        std::printf("cwd %s\n", qPrintable(QDir::currentPath()));
        std::printf("fds [%s]\n", qPrintable(Descriptors()));
        std::printf("threads %d\n", Threads());
        std::printf("runs %d\n", g_runs);
        return 0;
    }
    if (mode == QLatin1String("exit")) return args.value(2).toInt();
    if (mode == QLatin1String("abort")) std::abort();
    if (mode == QLatin1String("wait")) {
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    }
    if (mode == QLatin1String("flood")) {
        const std::string bytes(static_cast<std::size_t>(args.value(2).toLongLong()), 'x');
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        return 0;
    }
    if (mode == QLatin1String("leak")) {
        Lose();
        return 0;
    }
    return 2;
}
