#include "ChildProcess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

// One open file descriptor, closed when it goes out of scope, so that nothing
// leaks when starting a child fails halfway.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int open) noexcept : fd(open) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const noexcept { return fd; }
    [[nodiscard]] bool isOpen() const noexcept { return fd >= 0; }

    void close() noexcept
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

private:
    int fd = -1;
};

struct Pipe {
    Descriptor readEnd;
    Descriptor writeEnd;
};

Pipe makePipe()
{
    std::array<int, 2> ends{};
    // Close-on-exec, so the child keeps only the ends it is given as 0, 1, 2.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

// Milliseconds left until deadline, for poll; never negative.
int remainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Appends what one read gives; false once the writer has closed its end.
bool readSome(int from, std::string& into)
{
    constexpr std::size_t chunkSize = 4096;
    std::array<char, chunkSize> buffer{};
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return true;
        }
        fail("read");
    }
    into.append(buffer.data(), static_cast<std::size_t>(got));
    return got > 0;
}

// Reads what poll found on stream; at end of stream, takes it out of the poll.
void drain(pollfd& stream, std::string& into)
{
    if (stream.fd >= 0 && stream.revents != 0 && !readSome(stream.fd, into)) {
        stream.fd = -1;  // poll skips negative descriptors
    }
}

// A child that exits before reading all its input must fail the test's write,
// not kill the test with SIGPIPE. Done once, for the whole test process.
void ignoreSigpipeInThisProcess()
{
    static const bool done = [] {
        if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
            fail("signal");
        }
        return true;
    }();
    static_cast<void>(done);
}

// What posix_spawn is given: the child's standard streams, and its signals.
class SpawnSettings {
public:
    SpawnSettings()
    {
        if (const int error = posix_spawn_file_actions_init(&actions); error != 0) {
            fail("posix_spawn_file_actions_init", error);
        }
        if (const int error = posix_spawnattr_init(&attributes); error != 0) {
            posix_spawn_file_actions_destroy(&actions);
            fail("posix_spawnattr_init", error);
        }
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    SpawnSettings(SpawnSettings&&) = delete;
    SpawnSettings& operator=(SpawnSettings&&) = delete;

    void giveAs(const Descriptor& end, int childFd)
    {
        check(posix_spawn_file_actions_adddup2(&actions, end.get(), childFd));
    }

    // The child gets SIGPIPE back at its default, as a shell would start it.
    void defaultSigpipe()
    {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        check(posix_spawnattr_setsigdefault(&attributes, &defaults));
        check(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF));
    }

    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};

private:
    static void check(int error)
    {
        if (error != 0) {
            fail("posix_spawn settings", error);
        }
    }
};

}  // namespace

class ChildProcess::Platform {
public:
    pid_t pid = -1;
    Descriptor in;
    Descriptor out;
    Descriptor err;
};

ChildProcess::ChildProcess(const std::vector<std::string>& command)
    : platform(std::make_unique<Platform>())
{
    ignoreSigpipeInThisProcess();

    Pipe input = makePipe();
    Pipe output = makePipe();
    Pipe error = makePipe();

    SpawnSettings settings;
    settings.giveAs(input.readEnd, STDIN_FILENO);
    settings.giveAs(output.writeEnd, STDOUT_FILENO);
    settings.giveAs(error.writeEnd, STDERR_FILENO);
    settings.defaultSigpipe();

    std::vector<std::string> arguments = command;
    std::vector<char*> argv(arguments.size());
    std::transform(arguments.begin(), arguments.end(), argv.begin(),
                   [](std::string& argument) { return argument.data(); });
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&platform->pid, argv.front(), &settings.actions,
                                      &settings.attributes, argv.data(), environ);
    if (spawned != 0) {
        platform->pid = -1;
        fail("posix_spawn " + command.front(), spawned);
    }
    platform->in = std::move(input.writeEnd);
    platform->out = std::move(output.readEnd);
    platform->err = std::move(error.readEnd);
}

ChildProcess::~ChildProcess()
{
    if (platform->pid > 0) {
        ::kill(platform->pid, SIGKILL);
        ::waitpid(platform->pid, nullptr, 0);
    }
}

bool ChildProcess::write(std::string_view bytes, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    const int input = platform->in.get();
    while (!bytes.empty()) {
        pollfd ready{input, POLLOUT, 0};
        if (::poll(&ready, 1, remainingMs(deadline)) <= 0) {
            return false;
        }
        const ssize_t written = ::write(input, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return false;  // EPIPE: the child has stopped reading
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ChildProcess::read(std::size_t count, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (unread.size() < count && platform->out.isOpen()) {
        pollfd ready{platform->out.get(), POLLIN, 0};
        if (::poll(&ready, 1, remainingMs(deadline)) <= 0 ||
            !readSome(platform->out.get(), unread)) {
            break;
        }
    }
    // Whatever came beyond count waits for the next read or for finish.
    std::string got = unread.substr(0, count);
    unread.erase(0, count);
    return got;
}

void ChildProcess::closeOutput()
{
    platform->out.close();
}

Finished ChildProcess::finish(Timeout timeout)
{
    platform->in.close();
    const auto deadline = Clock::now() + timeout;
    Finished result;
    result.out = std::move(unread);

    // Both outputs until the child closes them.
    std::array<pollfd, 2> streams{
        {{platform->out.get(), POLLIN, 0}, {platform->err.get(), POLLIN, 0}}};
    auto& [output, error] = streams;
    while (output.fd >= 0 || error.fd >= 0) {
        const int ready = ::poll(streams.data(), streams.size(), remainingMs(deadline));
        if (ready == 0) {
            result.timedOut = true;
            break;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("poll");
        }
        drain(output, result.out);
        drain(error, result.err);
    }

    // Then the exit, within what is left of the same timeout.
    int status = 0;
    pid_t ended = 0;
    constexpr std::chrono::milliseconds pause{2};
    while (!result.timedOut && (ended = ::waitpid(platform->pid, &status, WNOHANG)) == 0) {
        result.timedOut = Clock::now() >= deadline;
        std::this_thread::sleep_for(pause);
    }
    if (ended == 0) {
        ::kill(platform->pid, SIGKILL);
        ended = ::waitpid(platform->pid, &status, 0);
    }
    if (ended < 0) {
        fail("waitpid");
    }
    platform->pid = -1;
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}
