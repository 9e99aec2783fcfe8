#pragma once

// Child processes of a helper program forked from one process of it started once, instead of
// each started afresh: a sanitized program spends about a tenth of a second of processor time
// being loaded and set up before its main does anything, and the fault runs start hundreds.
//
// The server is the helper program started with "--fork-server <socket>". Its main calls
// ServeForks first thing, before its application object or anything else exists: the server
// then holds the loaded, relocated program and nothing more (no application object, no open
// file but its standard ones, no database handle, one thread), and forks a child for each
// run asked of it. The child leaves ServeForks with the run's arguments in argc and argv,
// the asking process's environment and working folder at the moment it asked, its standard
// output (and standard error, unless forwarded) on pipes the asking process reads, and goes
// on through its main exactly as a program started with those arguments would: it builds its
// application object, runs, and ends by returning from main (the leak check of a sanitized
// program runs as it would). Nothing of an earlier child is in the server's memory.
//
// The server reports each child's end (its exit status, or the signal that ended it) to the
// asking process; a kill is a SIGKILL sent to the child itself.
//
// It pays for a large program: a sanitized program of many libraries and many instrumented
// globals (the fault runs' worker, some 60 shared objects) is loaded and set up once instead of
// per run. A small one (the data layer's writer, some 20) costs about as much forked as
// started afresh, or more: the fork copies the server's page tables and each page the child
// writes is then copied, on this kind of virtual machine about what its loading costs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

namespace support {

// In a helper program's main, before anything else of it runs (its application object
// included): with "--fork-server <socket>" as its arguments, serves forks, and returns only in
// a forked child, with argc and argv set to the child's run; the server itself ends the process
// (status 0) once the asking process closes its side. Any other arguments: returns at once,
// argc and argv untouched.
void ServeForks(int& argc, char**& argv);

class ForkedChild;

// The asking side: one server of `program`, started at construction and ended (its children
// killed, were any left) at destruction.
class ForkServer {
public:
    explicit ForkServer(const QString& program);
    ~ForkServer();
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;

    // Whether the server was started and has not ended.
    bool IsRunning() const { return socket_ >= 0; }
    const QString& Program() const { return program_; }

private:
    friend class ForkedChild;
    // Waits up to `msecs` (-1: without bound, 0: not at all) for anything from the server or
    // from any running child's pipes, reads it, and returns whether anything came.
    bool Pump(int msecs);
    // Reads one message from the server; false when it has ended.
    bool ReadMessage();
    void Ended(pid_t pid, int status);

    QString program_;
    int socket_ = -1;
    pid_t pid_ = -1;
    pid_t started_ = 0;  // the answer to the last request: the child's pid, or -errno
    bool answered_ = false;
    std::vector<ForkedChild*> children_;
};

// The server of `program` for this process: started at its first use, ended as the process
// ends.
ForkServer& ForkServerOf(const QString& program);

// One run of the server's program, as a QProcess's run of it: its standard output read
// through a pipe, its standard error through another or forwarded to the asking process's.
class ForkedChild {
public:
    enum class Errors { Separate, Forwarded };
    ForkedChild(ForkServer& server, const QStringList& arguments, Errors errors = Errors::Separate);
    // Kills the child if it is still running and waits for its end (as a QProcess does).
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // Whether it was forked; why not.
    bool Started() const { return pid_ > 0; }
    QString ErrorString() const { return error_; }
    pid_t Pid() const { return pid_; }
    bool IsRunning();

    // Waits up to `msecs` (-1: without bound) for more of its standard output; whether some came.
    bool WaitForReadyRead(int msecs);
    // Waits up to `msecs` (-1: without bound) for its end, reading what it writes meanwhile;
    // whether it ended.
    bool WaitForFinished(int msecs = -1);
    QByteArray ReadAllStandardOutput();
    QByteArray ReadAllStandardError();
    // SIGKILL, at once.
    void Kill();

    // Once ended: whether a signal ended it (which), or its exit status.
    bool Crashed() const;
    int Signal() const;
    int ExitCode() const;

private:
    friend class ForkServer;
    bool Read(int& fd, QByteArray& into);  // false once the pipe is at its end
    bool Done() const { return ended_ && out_ < 0 && err_ < 0; }

    ForkServer& server_;
    pid_t pid_ = -1;
    QString error_;
    int out_ = -1, err_ = -1;
    QByteArray outText_, errText_;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace support
