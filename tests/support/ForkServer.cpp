/*
 * Runs a helper program many times by forking one loaded copy of it, with both ends of the
 * exchange here. The asking side sends a request and pipe ends over a socket; ServeForks, in the
 * helper's main, forks and sends back the pid and later the exit status. On the asking side
 * nothing is read in the background: Pump polls the socket and the pipes of the registered
 * children, and the waiting methods call it until the state they watch changes. The server must
 * outlive its children, which hold a reference to it.
 */
#include "support/ForkServer.h"

#include <QDeadlineTimer>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

extern char** environ;

namespace support {

namespace {

// What the server tells the asking process: a child forked ('S', its pid, or minus the errno of
// a fork that failed) or ended ('E', its pid and its status as waitpid gives it).
struct Answer {
    char type;
    std::int32_t pid;
    // Sent as 0 with 'S'; it carries meaning with 'E' alone.
    std::int32_t status;
};

// A request: "R", then the working folder, the count of arguments, the arguments and the
// environment's entries, each ended by a NUL; with it, the write ends of the child's standard
// output and (when not forwarded) standard error.
constexpr std::size_t kMostRequest = 1 << 20;

// Global because a signal handler is given no context of its own.
int g_wake[2] = {-1, -1};  // the server's SIGCHLD, as a byte in a pipe

// Does no more than wake the poll in ServeForks, which does the reaping outside the handler. A
// full pipe makes the write fail, which loses nothing: bytes already waiting there wake the poll
// just as well. errno is put back because the interrupted code may be about to read it.
void OnChildEnded(int) {
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(g_wake[1], &byte, 1);
    errno = saved;
}

// False when the message could not be sent whole. MSG_NOSIGNAL turns a closed peer into an error
// return instead of a SIGPIPE that would end the server before it killed its children.
bool Tell(int socket, char type, pid_t pid, int status) {
    const Answer a{type, static_cast<std::int32_t>(pid), static_cast<std::int32_t>(status)};
    return ::send(socket, &a, sizeof a, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof a);
}

int ThreadsOfThisProcess() {
    DIR* tasks = ::opendir("/proc/self/task");
    // The caller accepts exactly 1, so a count that cannot be taken also keeps the server from
    // forking.
    if (!tasks) return -1;
    int threads = 0;
    while (const dirent* e = ::readdir(tasks))
        if (e->d_name[0] != '.') ++threads;
    ::closedir(tasks);
    return threads;
}

// The forked child's arguments, alive as long as the process (the application object keeps
// argv).
std::vector<std::string> g_arguments;
std::vector<char*> g_argv;

// In the forked child: its standard files, working folder, environment and arguments as the
// request gives them.
void BecomeTheChild(const std::vector<std::string>& fields, const int* fds, int fdCount, const char* program, int& argc,
                    char**& argv) {
    ::dup2(fds[0], STDOUT_FILENO);
    // With one descriptor, standard error stays the one the server was started with: this is how
    // forwarding works.
    if (fdCount > 1) ::dup2(fds[1], STDERR_FILENO);
    for (int i = 0; i < fdCount; ++i) ::close(fds[i]);
    if (::chdir(fields.at(0).c_str()) != 0) std::perror("fork server: the working folder");
    const std::size_t count = std::stoul(fields.at(1));
    ::clearenv();
    // The environment starts after the folder, the count and the arguments: for the fields "/tmp",
    // "2", "a", "b", "HOME=/x" the count is 2 and the first entry is at 2 + 2 = 4.
    for (std::size_t i = 2 + count; i < fields.size(); ++i) {
        // Split at the first '=', so a value may hold others: "A=b=c" sets A to "b=c". Entries
        // without a name are passed over.
        const std::size_t equals = fields[i].find('=');
        if (equals == std::string::npos || equals == 0) continue;
        ::setenv(fields[i].substr(0, equals).c_str(), fields[i].c_str() + equals + 1, 1);
    }
    g_arguments.assign(1, program);
    g_arguments.insert(g_arguments.end(), fields.begin() + 2, fields.begin() + 2 + static_cast<std::ptrdiff_t>(count));
    // Pointers are taken only now that g_arguments has its final size: growing it later could move
    // the strings and leave argv dangling.
    for (std::string& a : g_arguments) g_argv.push_back(a.data());
    // The closing null that argv[argc] must be; argc, taken from g_arguments, does not count it.
    g_argv.push_back(nullptr);
    argc = static_cast<int>(g_arguments.size());
    argv = g_argv.data();
}

}  // namespace

void ServeForks(int& argc, char**& argv) {
    if (argc != 3 || std::strcmp(argv[1], "--fork-server") != 0) return;
    const int socket = std::atoi(argv[2]);
    ::fcntl(socket, F_SETFD, FD_CLOEXEC);
    // A fork copies the calling thread alone: with another one running (holding a lock, say) a
    // child would not start as a fresh program does.
    if (const int threads = ThreadsOfThisProcess(); threads != 1) {
        std::fprintf(stderr, "fork server: %d threads at its start; no child is forked\n", threads);
        std::exit(3);
    }
    // Non-blocking at both ends: the handler must not stall on a full pipe, and the loop that
    // empties the pipe needs a read that fails once nothing is left.
    if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("fork server");
        std::exit(3);
    }
    // The earlier SIGCHLD action is kept in `before` so that a child can be given it back.
    struct sigaction onChild = {}, before = {};
    onChild.sa_handler = &OnChildEnded;
    // SA_NOCLDSTOP leaves out children that are merely stopped. SA_RESTART does not cover poll,
    // hence the EINTR check in the loop below.
    onChild.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&onChild.sa_mask);
    ::sigaction(SIGCHLD, &onChild, &before);

    std::vector<char> buffer(kMostRequest);
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))];
    // Children forked and not yet reaped. A pid stays reserved until waitpid takes it, so the
    // kills at the end cannot hit a process that reused one.
    std::set<pid_t> running;
    for (;;) {
        pollfd wait[2] = {{socket, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
        if (::poll(wait, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (wait[1].revents) {
            char drained[64];
            while (::read(g_wake[0], drained, sizeof drained) > 0) {
            }
            int status = 0;
            // Several children may end behind a single signal, so waitpid is repeated until it has
            // no more to give.
            for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;) {
                running.erase(pid);
                if (!Tell(socket, 'E', pid, status)) break;
            }
        }
        // Tests any event, not POLLIN alone: a hang-up must reach recvmsg too, whose 0 ends the
        // loop.
        if (!wait[0].revents) continue;
        iovec part = {buffer.data(), buffer.size()};
        msghdr message = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the asking process is done (or gone)
        int fds[2] = {-1, -1};
        int fdCount = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            // The header's length is taken off before dividing: two descriptors of 4 bytes leave
            // 8, and 8 / 4 = 2. The cap keeps the copy within fds.
            fdCount = std::min<int>(2, static_cast<int>((c->cmsg_len - CMSG_LEN(0)) / sizeof(int)));
            std::memcpy(fds, CMSG_DATA(c), sizeof(int) * static_cast<std::size_t>(fdCount));
        }
        std::vector<std::string> fields;
        // Starts past the 'R'. strnlen stops at the end of what was received, so a last field
        // without its NUL is still bounded.
        for (ssize_t at = 1; at < n;) {
            const char* from = buffer.data() + at;
            const std::size_t length = ::strnlen(from, static_cast<std::size_t>(n - at));
            fields.emplace_back(from, length);
            at += static_cast<ssize_t>(length) + 1;
        }
        // The order matters: the count in fields[1] is read only once there are two fields. A
        // truncated message is refused, since its arguments or descriptors would be incomplete.
        if (buffer[0] != 'R' || fdCount < 1 || fields.size() < 2 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) ||
            fields.size() < 2 + std::stoul(fields[1])) {
            for (int i = 0; i < fdCount; ++i) ::close(fds[i]);
            if (!Tell(socket, 'S', -EINVAL, 0)) break;
            continue;
        }
        // Text still buffered in stdio would be copied by the fork and written twice, once by each
        // process.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        // The child drops what belongs to the server. A copy of the socket kept here would hold
        // the connection open after the server's end, and the asking process would not see it
        // close.
        if (pid == 0) {
            ::sigaction(SIGCHLD, &before, nullptr);
            ::close(socket);
            ::close(g_wake[0]);
            ::close(g_wake[1]);
            BecomeTheChild(fields, fds, fdCount, argv[0], argc, argv);
            return;
        }
        // Saved before the closes below, which may change errno.
        const int forkError = errno;
        // The server's copies of the write ends must go, or the reader would not reach the end of
        // the pipe when the child exits.
        for (int i = 0; i < fdCount; ++i) ::close(fds[i]);
        if (pid > 0) running.insert(pid);
        // One field serves both outcomes: a fork failing with errno 11 is told as pid -11.
        if (!Tell(socket, 'S', pid > 0 ? pid : -forkError, 0)) break;
    }
    // No child outlives the process that asked for it.
    for (const pid_t pid : running) ::kill(pid, SIGKILL);
    // A second pass, so that all have been signalled before the first wait blocks.
    for (const pid_t pid : running) ::waitpid(pid, nullptr, 0);
    std::exit(0);
}

ForkServer::ForkServer(const QString& program) : program_(program) {
    int pair[2];
    // SOCK_SEQPACKET keeps message boundaries, so one receive gives one whole request or answer.
    // Close-on-exec keeps the asking end out of the server, which could not otherwise see it
    // closed. On failure socket_ stays -1 and IsRunning is false.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return;
    // The server's end kept open across its exec under the same number (a dup2 onto itself
    // clears close-on-exec there), so that no descriptor the server inherits is replaced.
    const int theirs = pair[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], theirs);
    const QByteArray path = program.toLocal8Bit();
    const std::string number = std::to_string(theirs);
    char serve[] = "--fork-server";
    char* arguments[] = {const_cast<char*>(path.constData()), serve, const_cast<char*>(number.c_str()), nullptr};
    const int failed = ::posix_spawn(&pid_, path.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (failed != 0) {
        ::close(pair[0]);
        pid_ = -1;
        return;
    }
    socket_ = pair[0];
}

ForkServer& ForkServerOf(const QString& program) {
    static std::map<QString, std::unique_ptr<ForkServer>> servers;
    // The first use inserts an empty pointer, filled on the next line. A server that has ended
    // stays in the map and is not started again.
    std::unique_ptr<ForkServer>& server = servers[program];
    if (!server) server = std::make_unique<ForkServer>(program);
    return *server;
}

ForkServer::~ForkServer() {
    // Closing comes before the wait: the closed socket is what makes the server leave its loop,
    // kill its children and exit.
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

bool ForkServer::ReadMessage() {
    Answer a;
    const ssize_t n = ::recv(socket_, &a, sizeof a, MSG_DONTWAIT);
    // True here means only that the server is still there, not that a message was read.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    if (n != static_cast<ssize_t>(sizeof a)) {
        // The server ended: no child of it will be told ended any more.
        ::close(socket_);
        socket_ = -1;
        // Marks the started children as ended so that waits on them finish; status -1 stands for
        // an end nobody reported.
        for (ForkedChild* c : children_) {
            if (c->ended_ || c->pid_ <= 0) continue;
            c->ended_ = true;
            c->status_ = -1;
            c->error_ = QStringLiteral("the fork server ended");
        }
        // A constructor still waiting for its answer is released with an error in place of a pid.
        if (!answered_) {
            answered_ = true;
            started_ = -EPIPE;
        }
        return false;
    }
    if (a.type == 'S') {
        answered_ = true;
        started_ = a.pid;
    } else if (a.type == 'E') {
        Ended(a.pid, a.status);
    }
    return true;
}

void ForkServer::Ended(pid_t pid, int status) {
    for (ForkedChild* c : children_) {
        if (c->pid_ != pid) continue;
        c->ended_ = true;
        c->status_ = status;
    }
}

bool ForkServer::Pump(int msecs) {
    std::vector<pollfd> wait;
    // Runs parallel to `wait`, shifted by one while the socket is open: with one child on two
    // pipes, wait holds socket, output, error, and whose[1] belongs to wait[2].
    std::vector<std::pair<ForkedChild*, bool>> whose;  // the child of each pipe, and whether its output
    if (socket_ >= 0) wait.push_back({socket_, POLLIN, 0});
    for (ForkedChild* c : children_) {
        if (c->out_ >= 0) {
            wait.push_back({c->out_, POLLIN, 0});
            whose.emplace_back(c, true);
        }
        if (c->err_ >= 0) {
            wait.push_back({c->err_, POLLIN, 0});
            whose.emplace_back(c, false);
        }
    }
    // Without this, a poll on nothing with msecs -1 would not return.
    if (wait.empty()) return false;
    const int ready = ::poll(wait.data(), wait.size(), msecs);
    if (ready <= 0) return false;
    std::size_t at = 0;
    if (socket_ >= 0) {
        if (wait[0].revents) {
            while (socket_ >= 0) {
                pollfd more = {socket_, POLLIN, 0};
                if (::poll(&more, 1, 0) <= 0) break;
                if (!ReadMessage()) break;
            }
        }
        // Set even if the reading above closed the socket, because `wait` was built with it in
        // first place.
        at = 1;
    }
    for (std::size_t i = 0; i < whose.size(); ++i, ++at) {
        if (!wait[at].revents) continue;
        ForkedChild* c = whose[i].first;
        if (whose[i].second) c->Read(c->out_, c->outText_);
        else c->Read(c->err_, c->errText_);
    }
    return true;
}

ForkedChild::ForkedChild(ForkServer& server, const QStringList& arguments, Errors errors) : server_(server) {
    if (!server.IsRunning()) {
        error_ = QStringLiteral("the fork server of %1 is not running").arg(server.Program());
        return;
    }
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || (errors == Errors::Separate && ::pipe2(err, O_CLOEXEC) != 0)) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        for (const int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0) ::close(fd);
        return;
    }
    std::string request = "R";
    char folder[4096];
    request += ::getcwd(folder, sizeof folder) ? folder : ".";
    request += '\0';
    request += std::to_string(arguments.size());
    request += '\0';
    for (const QString& a : arguments) {
        request += a.toLocal8Bit().toStdString();
        request += '\0';
    }
    for (char** e = environ; e && *e; ++e) {
        request += *e;
        request += '\0';
    }
    const int fds[2] = {out[1], err[1]};
    const int fdCount = errors == Errors::Separate ? 2 : 1;
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
    iovec part = {request.data(), request.size()};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    // The control buffer has room for two descriptors; the length is cut to those sent, so no
    // empty slot follows the header.
    message.msg_controllen = CMSG_SPACE(sizeof(int) * static_cast<std::size_t>(fdCount));
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int) * static_cast<std::size_t>(fdCount));
    std::memcpy(CMSG_DATA(c), fds, sizeof(int) * static_cast<std::size_t>(fdCount));
    out_ = out[0];
    err_ = err[0];
    // There is one answer slot per server, so a request is made and answered before the next one.
    // It is cleared before sending, so an earlier answer is not taken for this one.
    server_.answered_ = false;
    server_.children_.push_back(this);
    // The size limit is that of the server's receive buffer; a longer request would arrive
    // truncated.
    const bool sent = request.size() < kMostRequest &&
                      ::sendmsg(server_.socket_, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    ::close(out[1]);
    // The message sent holds its own references to the write ends. Keeping these open would mean
    // the pipes never read as ended.
    if (err[1] >= 0) ::close(err[1]);
    if (sent) {
        while (!server_.answered_ && server_.IsRunning()) server_.Pump(-1);
    }
    if (!sent || !server_.answered_ || server_.started_ <= 0) {
        error_ = !sent ? QStringLiteral("the request could not be sent to the fork server")
                       : QStringLiteral("not forked: %1").arg(QString::fromLocal8Bit(std::strerror(-server_.started_)));
        for (int* fd : {&out_, &err_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        // A child that did not start must not stay where Pump and ReadMessage would go on using
        // it.
        server_.children_.erase(std::remove(server_.children_.begin(), server_.children_.end(), this), server_.children_.end());
        return;
    }
    pid_ = server_.started_;
}

// After the kill, waits without bound for the server's report, then unregisters, so that the
// server keeps no pointer to a destroyed object.
ForkedChild::~ForkedChild() {
    if (Started() && !ended_) {
        Kill();
        WaitForFinished(-1);
    }
    for (int* fd : {&out_, &err_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    server_.children_.erase(std::remove(server_.children_.begin(), server_.children_.end(), this), server_.children_.end());
}

// Makes a single read of up to 64 KiB. True covers both "got some" and "nothing just now"; a
// caller that needs the difference compares sizes. At the end or on an error it closes the pipe
// and sets the caller's fd to -1, which takes it out of later polls.
bool ForkedChild::Read(int& fd, QByteArray& into) {
    char chunk[65536];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
        into.append(chunk, n);
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    ::close(fd);
    fd = -1;
    return false;
}

bool ForkedChild::IsRunning() {
    // ended_ changes only when messages are read, so they are read first.
    server_.Pump(0);
    return Started() && !ended_;
}

bool ForkedChild::WaitForReadyRead(int msecs) {
    // Counts text received but not yet taken, so only growth makes this true: with 10 bytes
    // already waiting, it needs an 11th.
    const qsizetype before = outText_.size();
    QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(msecs));
    while (outText_.size() == before && out_ >= 0) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) break;
        // Pump also returns for other children's events, hence the loop with the time left
        // recomputed. The cap keeps the 64-bit value within int.
        server_.Pump(static_cast<int>(left < 0 ? -1 : std::min<qint64>(left, 1 << 30)));
    }
    return outText_.size() > before;
}

bool ForkedChild::WaitForFinished(int msecs) {
    if (!Started()) return false;
    QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(msecs));
    while (!ended_) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) return false;
        // With no server and no open pipe Pump has nothing to wait on and returns at once, so the
        // loop would spin.
        if (!server_.IsRunning() && out_ < 0 && err_ < 0) break;
        server_.Pump(static_cast<int>(left < 0 ? -1 : std::min<qint64>(left, 1 << 30)));
    }
    // Ended: all it wrote is in its pipes.
    for (auto [fd, text] : {std::pair{&out_, &outText_}, std::pair{&err_, &errText_}}) {
        // Made non-blocking, because a process the child started may still hold the write end: the
        // read then finds nothing, the size stays the same and the loop stops instead of hanging.
        if (*fd < 0) continue;
        ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) | O_NONBLOCK);
        for (;;) {
            const qsizetype had = text->size();
            if (!Read(*fd, *text) || text->size() == had) break;
        }
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    return ended_;
}

QByteArray ForkedChild::ReadAllStandardOutput() {
    // Picks up at most one more chunk without waiting. The text is then handed over and the buffer
    // emptied, so no byte is returned twice.
    if (out_ >= 0) server_.Pump(0);
    return std::exchange(outText_, QByteArray());
}

QByteArray ForkedChild::ReadAllStandardError() {
    if (err_ >= 0) server_.Pump(0);
    return std::exchange(errText_, QByteArray());
}

void ForkedChild::Kill() {
    // Not sent once the end is known: the pid has been reaped by then and may belong to another
    // process. ended_ is still set by the server's report, not here.
    if (Started() && !ended_) ::kill(pid_, SIGKILL);
}

// Status -1, the server's own end, counts as a crash, but Signal gives 0 for it and ExitCode -1.
bool ForkedChild::Crashed() const { return ended_ && (status_ == -1 || WIFSIGNALED(status_)); }

int ForkedChild::Signal() const { return ended_ && status_ != -1 && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

// A child that exits with 3 has status 768 and gives 3; one killed by SIGKILL has status 9 and
// gives -1 here, with 9 from Signal.
int ForkedChild::ExitCode() const { return ended_ && status_ != -1 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

}  // namespace support
