#include "ChildProcess.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <windows.h>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks again: anonymous pipes cannot be waited on, only
// looked into.
constexpr std::chrono::milliseconds pause{1};

[[noreturn]] void fail(const std::string& what, DWORD error = ::GetLastError())
{
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

// One open handle, closed when it goes out of scope, so that nothing leaks
// when starting a child fails halfway.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE open) noexcept : handle(open) {}
    ~Handle() { close(); }
    Handle(Handle&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            close();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    [[nodiscard]] HANDLE get() const noexcept { return handle; }
    [[nodiscard]] bool isOpen() const noexcept { return handle != nullptr; }

    void close() noexcept
    {
        if (handle != nullptr) {
            ::CloseHandle(handle);
            handle = nullptr;
        }
    }

private:
    HANDLE handle = nullptr;
};

struct Pipe {
    Handle readEnd;
    Handle writeEnd;
};

// A pipe whose other end the child inherits; this end stays in the test only.
Pipe makePipe(bool childReads)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (::CreatePipe(&readEnd, &writeEnd, &inheritable, 0) == 0) {
        fail("CreatePipe");
    }
    Pipe pipe{Handle(readEnd), Handle(writeEnd)};
    const Handle& ours = childReads ? pipe.writeEnd : pipe.readEnd;
    if (::SetHandleInformation(ours.get(), HANDLE_FLAG_INHERIT, 0) == 0) {
        fail("SetHandleInformation");
    }
    if (childReads) {
        // The test's writes then return at once with what fitted, so that a
        // child that does not read cannot block them.
        DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        if (::SetNamedPipeHandleState(ours.get(), &mode, nullptr, nullptr) == 0) {
            fail("SetNamedPipeHandleState");
        }
    }
    return pipe;
}

// The command line of a child, each argument quoted; the tests' arguments
// hold no quotes, which would need escaping.
std::string commandLine(const std::vector<std::string>& command)
{
    std::string line;
    for (const std::string& argument : command) {
        if (argument.find('"') != std::string::npos) {
            throw std::invalid_argument("quote in a child's argument: " + argument);
        }
        line.append(line.empty() ? "\"" : " \"").append(argument).append("\"");
    }
    return line;
}

// Appends what the pipe holds now, without waiting; false once the writer has
// closed its end and everything has been read.
bool readAvailable(const Handle& from, std::string& into)
{
    DWORD available = 0;
    if (::PeekNamedPipe(from.get(), nullptr, 0, nullptr, &available, nullptr) == 0) {
        if (::GetLastError() == ERROR_BROKEN_PIPE) {
            return false;
        }
        fail("PeekNamedPipe");
    }
    constexpr DWORD chunkSize = 4096;
    std::array<char, chunkSize> buffer{};
    while (available > 0) {
        DWORD got = 0;
        if (::ReadFile(from.get(), buffer.data(), std::min(available, chunkSize), &got, nullptr) ==
            0) {
            fail("ReadFile");
        }
        into.append(buffer.data(), got);
        available -= got;
    }
    return true;
}

// Milliseconds left until deadline, for the wait functions; never negative.
DWORD remainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

}  // namespace

class ChildProcess::Platform {
public:
    Handle process;
    Handle in;
    Handle out;
    Handle err;
};

ChildProcess::ChildProcess(const std::vector<std::string>& command)
    : platform(std::make_unique<Platform>())
{
    Pipe input = makePipe(true);
    Pipe output = makePipe(false);
    Pipe error = makePipe(false);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.readEnd.get();
    startup.hStdOutput = output.writeEnd.get();
    startup.hStdError = error.writeEnd.get();

    // The child inherits every inheritable handle: only its own three ends
    // are, and the tests start one child at a time.
    std::string line = commandLine(command);
    PROCESS_INFORMATION started{};
    if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &startup, &started) == 0) {
        fail("CreateProcess " + command.front());
    }
    ::CloseHandle(started.hThread);
    platform->process = Handle(started.hProcess);
    platform->in = std::move(input.writeEnd);
    platform->out = std::move(output.readEnd);
    platform->err = std::move(error.readEnd);
}

ChildProcess::~ChildProcess()
{
    if (platform->process.isOpen()) {
        ::TerminateProcess(platform->process.get(), 1);
        ::WaitForSingleObject(platform->process.get(), INFINITE);
    }
}

bool ChildProcess::write(std::string_view bytes, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
        DWORD written = 0;
        if (::WriteFile(platform->in.get(), bytes.data(), size, &written, nullptr) == 0) {
            return false;  // the child has closed its end
        }
        bytes.remove_prefix(written);
        if (written == 0) {
            if (Clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(pause);
        }
    }
    return true;
}

std::string ChildProcess::read(std::size_t count, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (unread.size() < count && platform->out.isOpen()) {
        if (!readAvailable(platform->out, unread)) {
            break;
        }
        if (unread.size() < count) {
            if (Clock::now() >= deadline) {
                break;
            }
            std::this_thread::sleep_for(pause);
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
    bool outOpen = platform->out.isOpen();
    bool errOpen = true;
    while (outOpen || errOpen) {
        outOpen = outOpen && readAvailable(platform->out, result.out);
        errOpen = errOpen && readAvailable(platform->err, result.err);
        if (Clock::now() >= deadline) {
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(pause);
    }

    // Then the exit, within what is left of the same timeout.
    const HANDLE process = platform->process.get();
    if (result.timedOut || ::WaitForSingleObject(process, remainingMs(deadline)) != WAIT_OBJECT_0) {
        result.timedOut = true;
        ::TerminateProcess(process, 1);
        ::WaitForSingleObject(process, INFINITE);
    }
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(process, &exitCode) == 0) {
        fail("GetExitCodeProcess");
    }
    platform->process.close();
    if (!result.timedOut) {
        result.exitStatus = static_cast<int>(exitCode);
    }
    return result;
}
