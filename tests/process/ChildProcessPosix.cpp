// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

// The system's headers first: glibc's C++ headers include some of them, and
// a name takes the header that first defines it.
#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's kill and SIGKILL
#include <spawn.h>
#include <sys/poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The environment, as POSIX has a program declare it: no header need.
// NOLINTNEXTLINE(readability-redundant-declaration,cppcoreguidelines-avoid-non-const-global-variables)
extern "C" char** environ;

namespace {

[[noreturn]] void fail(const std::string& what, int error)
{
    throw std::system_error(error, std::generic_category(), what);
}

// errno is taken first, before building the message can change it.
[[noreturn]] void fail(const char* what)
{
    const int error = errno;
    fail(what, error);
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
    if (::pipe(ends.data()) != 0) {
        fail("pipe");
    }
    Pipe pipe{Descriptor(ends[0]), Descriptor(ends[1])};
    // Close-on-exec, so the child keeps only the ends it is given as 0, 1, 2.
    // (POSIX has no pipe2 everywhere; the tests start their children from one
    // thread, so no other child can be started between the two calls.)
    for (const Descriptor* end : {&pipe.readEnd, &pipe.writeEnd}) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): fcntl is POSIX's only way to it.
        if (::fcntl(end->get(), F_SETFD, FD_CLOEXEC) != 0) {
            fail("fcntl");
        }
    }
    return pipe;
}

void makeNonBlocking(const Descriptor& descriptor)
{
    // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): fcntl is POSIX's only way to it.
    const int flags = ::fcntl(descriptor.get(), F_GETFL);
    const int set = flags < 0 ? -1 : ::fcntl(descriptor.get(), F_SETFL, flags | O_NONBLOCK);
    // NOLINTEND(cppcoreguidelines-pro-type-vararg)
    if (set != 0) {
        fail("fcntl");
    }
}

// Milliseconds, as poll takes them.
int milliseconds(ChildProcess::Timeout left)
{
    return static_cast<int>(left.count());
}

// Reads what poll found on a stream into into; at the end of the stream,
// closes it.
void drain(const pollfd& polled, Descriptor& stream, std::string& into)
{
    if (polled.fd < 0 || polled.revents == 0) {
        return;
    }
    constexpr std::size_t chunkSize = 4096;
    std::array<char, chunkSize> buffer{};
    const ssize_t got = ::read(stream.get(), buffer.data(), buffer.size());
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return;
        }
        fail("read");
    }
    into.append(buffer.data(), static_cast<std::size_t>(got));
    if (got == 0) {
        stream.close();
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

    // Actions run in the order given: every dup2 before any close, so that
    // closing one standard stream cannot close a pipe end still to be given.
    void giveAs(int testFd, int childFd)
    {
        check(posix_spawn_file_actions_adddup2(&actions, testFd, childFd));
    }

    void closeInChild(int childFd) { check(posix_spawn_file_actions_addclose(&actions, childFd)); }

    // The test process ignores SIGPIPE, and a child would inherit that; it
    // gets the default back, as a shell would start it.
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

// Waits until deadline for the child pid to end: its wait status, or
// nothing if the deadline came first. waitpid cannot wait with a timeout, so
// it is asked again and again.
std::optional<int> reap(pid_t pid, std::chrono::steady_clock::time_point deadline)
{
    constexpr std::chrono::milliseconds pause{2};
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            return status;
        }
        if (ended < 0 && errno != EINTR) {
            fail("waitpid");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace

struct ChildProcess::System {
    pid_t pid = -1;  // -1 once the child has been waited for
    Descriptor in;
    Descriptor out;
    Descriptor err;
};

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ChildOptions& options)
    : system(std::make_unique<System>()), program(command.front())
{
    ignoreSigpipeInThisProcess();

    Pipe input = makePipe();
    Pipe output = makePipe();
    Pipe error = makePipe();
    // Ours never blocks, so a write to a child that does not read stays
    // within its timeout.
    makeNonBlocking(input.writeEnd);
    if (options.nonBlockingInput) {
        makeNonBlocking(input.readEnd);
    }

    SpawnSettings settings;
    const bool pipedInput = !options.withoutInput && options.standardInput < 0;
    const bool pipedOutput = !options.withoutOutput && options.standardOutput < 0;
    if (pipedInput) {
        settings.giveAs(input.readEnd.get(), STDIN_FILENO);
    } else if (options.standardInput >= 0) {
        settings.giveAs(options.standardInput, STDIN_FILENO);
    }
    if (pipedOutput) {
        settings.giveAs(output.writeEnd.get(), STDOUT_FILENO);
    } else if (options.standardOutput >= 0) {
        settings.giveAs(options.standardOutput, STDOUT_FILENO);
    }
    settings.giveAs(error.writeEnd.get(), STDERR_FILENO);
    if (options.withoutInput) {
        settings.closeInChild(STDIN_FILENO);
    }
    if (options.withoutOutput) {
        settings.closeInChild(STDOUT_FILENO);
    }
    for (const int given : {options.standardInput, options.standardOutput}) {
        if (given > STDERR_FILENO) {
            settings.closeInChild(given);
        }
    }
    if (!options.sigpipeIgnored) {
        settings.defaultSigpipe();
    }

    // posix_spawn takes the arguments as char*, so it is given copies.
    // (Only a string that is not const gives a char*; cppcheck 2.17 thinks
    // otherwise.)
    std::vector<std::string> arguments = command;
    std::vector<char*> argv(arguments.size());
    std::transform(arguments.begin(), arguments.end(), argv.begin(),
                   // cppcheck-suppress constParameterReference
                   [](std::string& argument) { return argument.data(); });
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv.front(), &settings.actions, &settings.attributes,
                                      argv.data(), environ);
    if (spawned != 0) {
        fail("posix_spawn " + program, spawned);
    }
    system->pid = pid;
    if (pipedInput) {
        system->in = std::move(input.writeEnd);
    }
    if (pipedOutput) {
        system->out = std::move(output.readEnd);
    }
    system->err = std::move(error.readEnd);
}

ChildProcess::~ChildProcess()
{
    if (system->pid <= 0) {
        return;
    }
    // A destructor may not throw: a wait that fails fails the test instead.
    try {
        kill();
    } catch (const std::system_error& error) {
        ADD_FAILURE() << "ChildProcess: " << program << ": " << error.what();
    }
}

std::optional<std::size_t> ChildProcess::writeSome(std::string_view bytes, Deadline deadline)
{
    const Descriptor& input = system->in;
    if (!input.isOpen()) {
        return std::nullopt;
    }
    pollfd ready{input.get(), POLLOUT, 0};
    const int polled = ::poll(&ready, 1, milliseconds(timeLeft(deadline)));
    if (polled < 0 && errno != EINTR) {
        fail("poll");
    }
    if (polled <= 0) {
        return 0;
    }
    const ssize_t written = ::write(input.get(), bytes.data(), bytes.size());
    if (written < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return 0;
        }
        return std::nullopt;  // EPIPE: the child has stopped reading
    }
    return static_cast<std::size_t>(written);
}

bool ChildProcess::readSome(std::string* out, std::string* err, Deadline deadline)
{
    std::array<pollfd, 2> streams{{{out != nullptr ? system->out.get() : -1, POLLIN, 0},
                                   {err != nullptr ? system->err.get() : -1, POLLIN, 0}}};
    const int polled = ::poll(streams.data(), streams.size(), milliseconds(timeLeft(deadline)));
    if (polled < 0) {
        if (errno == EINTR) {
            return true;  // asked again, with what is left of the time
        }
        fail("poll");
    }
    if (polled == 0) {
        return false;
    }
    if (out != nullptr) {
        drain(streams[0], system->out, *out);
    }
    if (err != nullptr) {
        drain(streams[1], system->err, *err);
    }
    return true;
}

bool ChildProcess::outputOpen() const
{
    return system->out.isOpen();
}

bool ChildProcess::errorOpen() const
{
    return system->err.isOpen();
}

void ChildProcess::closeInput()
{
    system->in.close();
}

void ChildProcess::signal(int number)
{
    if (::kill(system->pid, number) != 0) {
        const int error = errno;
        fail("kill " + program, error);
    }
}

void ChildProcess::closeOutput()
{
    system->out.close();
}

std::optional<ChildProcess::Exit> ChildProcess::waitForExit(Deadline deadline)
{
    const std::optional<int> status = reap(system->pid, deadline);
    if (!status) {
        kill();
        return std::nullopt;
    }
    system->pid = -1;
    Exit exit;
    if (WIFEXITED(*status)) {
        exit.status = WEXITSTATUS(*status);
    } else if (WIFSIGNALED(*status)) {
        exit.signal = WTERMSIG(*status);
    }
    return exit;
}

void ChildProcess::kill()
{
    ::kill(system->pid, SIGKILL);
    // Reaped, so that it leaves no zombie.
    if (!reap(system->pid, Clock::now() + killTimeout)) {
        ADD_FAILURE() << "ChildProcess: " << program << " (pid " << system->pid
                      << ") outlived SIGKILL by " << killTimeout.count() << " ms";
    }
    system->pid = -1;
}
