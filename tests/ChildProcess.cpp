/*
 * Runs a program with pipes on its standard streams, feeds it input and collects its output and
 * exit status. The constructor spawns the child and keeps the parent's three pipe ends; write and
 * read exchange bytes with it; finish closes the input, drains both outputs and reaps the child,
 * so it comes last. Output received beyond what read asked for stays in unread, which finish puts
 * first in its result. Each timeout becomes one deadline, and every poll gets only what is left of
 * it.
 */
#include "ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Takes the cause from errno, so it must be called straight after the failed call, before another
// can change it.
[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
};

Pipe makePipe()
{
    std::array<int, 2> ends{};
    // Close-on-exec, so the child keeps only the ends it is given as 0, 1, 2.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    return {ends[0], ends[1]};
}

// Resets the caller's variable to -1, so closing twice does nothing: the destructor may run after
// finish has already closed the input.
void closeFd(int& descriptor)
{
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// Milliseconds left until deadline, for poll; never negative.
int remainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A negative timeout would make poll wait without limit. Part milliseconds are cut: with 0.9
    // ms left this gives 0, and poll only looks.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Appends what one read gives; false once the writer has closed its end.
bool readSome(int descriptor, std::string& into)
{
    constexpr std::size_t chunkSize = 4096;
    std::array<char, chunkSize> buffer{};
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            // Nothing was read, but the stream is still open: the caller polls again.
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
    // Any event counts, not just POLLIN: a closed pipe with no data left may report only POLLHUP,
    // and the read then finds the end.
    if (stream.fd >= 0 && stream.revents != 0 && !readSome(stream.fd, into)) {
        stream.fd = -1;  // poll skips negative descriptors
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program)
{
    // A child that exits before reading all its input must fail a write, not
    // kill the test with SIGPIPE.
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
        fail("signal");
    }

    Pipe input = makePipe();
    Pipe output = makePipe();
    Pipe error = makePipe();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.readEnd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.writeEnd, STDERR_FILENO);

    std::string name = program;
    std::array<char*, 2> argv{name.data(), nullptr};
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    // The child has its own copies by now. If the parent kept the write ends open, its reads would
    // never meet the end of the stream.
    closeFd(input.readEnd);
    closeFd(output.writeEnd);
    closeFd(error.writeEnd);
    in = input.writeEnd;
    out = output.readEnd;
    err = error.readEnd;
    // posix_spawn returns its error number, so fail, which looks at errno, does not fit. The
    // destructor does not run when a constructor throws, hence the closing here.
    if (spawned != 0) {
        closeFd(in);
        closeFd(out);
        closeFd(err);
        throw std::system_error(spawned, std::generic_category(), "posix_spawn " + program);
    }
}

ChildProcess::~ChildProcess()
{
    closeFd(in);
    closeFd(out);
    closeFd(err);
    // After finish pid is -1, and kill with -1 would signal every process it may.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

bool ChildProcess::write(std::string_view bytes, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!bytes.empty()) {
        pollfd ready{in, POLLOUT, 0};
        if (::poll(&ready, 1, remainingMs(deadline)) <= 0) {
            return false;
        }
        const ssize_t written = ::write(in, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return false;  // EPIPE: the child has stopped reading
        }
        // A write may take only part: if 4 of 10 bytes went, the loop goes on with the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ChildProcess::read(std::size_t count, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (unread.size() < count) {
        pollfd ready{out, POLLIN, 0};
        if (::poll(&ready, 1, remainingMs(deadline)) <= 0 || !readSome(out, unread)) {
            break;
        }
    }
    // Whatever came beyond count waits for the next read or for finish.
    std::string got = unread.substr(0, count);
    // With "abcdefgh" in unread and a count of 5, "abcde" is returned and "fgh" stays.
    unread.erase(0, count);
    return got;
}

Finished ChildProcess::finish(Timeout timeout)
{
    // A child that reads to the end of its input would otherwise not finish.
    closeFd(in);
    const auto deadline = Clock::now() + timeout;
    Finished result;
    result.out = std::move(unread);

    std::array<pollfd, 2> streams{{{out, POLLIN, 0}, {err, POLLIN, 0}}};
    auto& [output, error] = streams;
    while (output.fd >= 0 || error.fd >= 0) {
        const int ready = ::poll(streams.data(), streams.size(), remainingMs(deadline));
        if (ready == 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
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

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid");
        }
    }
    // Once reaped, the number may go to another process, which the destructor must not kill.
    pid = -1;
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

Finished runWithInput(const std::string& program, std::string_view input)
{
    ChildProcess child(program);
    child.write(input);
    return child.finish();
}
