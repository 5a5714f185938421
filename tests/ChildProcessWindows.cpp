// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcessPlatform.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <windows.h>

namespace {

using Deadline = ChildProcess::Platform::Deadline;
using Clock = ChildProcess::Platform::Clock;

// How often a wait looks again: anonymous pipes cannot be waited on, only
// looked into.
constexpr std::chrono::milliseconds pause{1};

// The error's number is in the message too: Wine's texts for some are vague.
[[noreturn]] void fail(const std::string& what, DWORD error)
{
    throw std::system_error(static_cast<int>(error), std::system_category(),
                            what + " (error " + std::to_string(error) + ")");
}

// The error is taken first, before building the message can change it.
[[noreturn]] void fail(const char* what)
{
    const DWORD error = ::GetLastError();
    fail(what, error);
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

// Appends what the pipe holds now, without waiting; true if that was
// anything, or the end of the stream, which closes it.
bool readAvailable(Handle& from, std::string& into)
{
    DWORD available = 0;
    if (::PeekNamedPipe(from.get(), nullptr, 0, nullptr, &available, nullptr) == 0) {
        if (::GetLastError() == ERROR_BROKEN_PIPE) {
            from.close();
            return true;
        }
        fail("PeekNamedPipe");
    }
    constexpr DWORD chunkSize = 4096;
    std::array<char, chunkSize> buffer{};
    const bool brought = available > 0;
    while (available > 0) {
        DWORD got = 0;
        if (::ReadFile(from.get(), buffer.data(), std::min(available, chunkSize), &got, nullptr) ==
            0) {
            fail("ReadFile");
        }
        into.append(buffer.data(), got);
        available -= got;
    }
    return brought;
}

// Milliseconds left until deadline, as the wait functions take them.
DWORD remainingMs(Deadline deadline)
{
    return static_cast<DWORD>(ChildProcess::Platform::timeLeft(deadline).count());
}

class WindowsChild final : public ChildProcess::Platform {
public:
    WindowsChild(const std::vector<std::string>& command, const ChildOptions& options)
    {
        // nonBlockingInput and sigpipeIgnored have no counterpart here.
        Pipe input = makePipe(true);
        Pipe output = makePipe(false);
        Pipe error = makePipe(false);

        // A standard handle of null is one the child does not have: its C
        // runtime then finds that stream closed.
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = options.withoutInput ? nullptr : input.readEnd.get();
        startup.hStdOutput = options.withoutOutput ? nullptr : output.writeEnd.get();
        startup.hStdError = error.writeEnd.get();

        // The child inherits every inheritable handle: only its own three ends
        // are, and the tests start one child at a time.
        std::string line = commandLine(command);
        PROCESS_INFORMATION started{};
        const auto create = [&] {
            return ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &started) != 0;
        };
        if (!create()) {
            const DWORD refusal = ::GetLastError();
            // Where Wine cannot run with address randomisation off
            // (cmake/wine-session.sh), a child now and then dies before it
            // starts, and Wine reports that as its internal error. That, and
            // nothing else, is worth one more start.
            if (refusal != ERROR_INTERNAL_ERROR) {
                fail("CreateProcess " + command.front(), refusal);
            }
            std::cerr << "ChildProcess: CreateProcess " << command.front()
                      << " failed in Wine's own way (error " << refusal
                      << "); starting it once more\n";
            if (!create()) {
                const DWORD again = ::GetLastError();
                fail("CreateProcess " + command.front() + ", started twice", again);
            }
        }
        ::CloseHandle(started.hThread);
        process = Handle(started.hProcess);
        if (!options.withoutInput) {
            in = std::move(input.writeEnd);
        }
        if (!options.withoutOutput) {
            out = std::move(output.readEnd);
        }
        err = std::move(error.readEnd);
    }

    ~WindowsChild() override
    {
        if (process.isOpen()) {
            ::TerminateProcess(process.get(), 1);
            ::WaitForSingleObject(process.get(), INFINITE);
        }
    }
    WindowsChild(const WindowsChild&) = delete;
    WindowsChild& operator=(const WindowsChild&) = delete;
    WindowsChild(WindowsChild&&) = delete;
    WindowsChild& operator=(WindowsChild&&) = delete;

    std::optional<std::size_t> writeSome(std::string_view bytes, Deadline deadline) override
    {
        if (!in.isOpen()) {
            return std::nullopt;
        }
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
        DWORD written = 0;
        if (::WriteFile(in.get(), bytes.data(), size, &written, nullptr) == 0) {
            return std::nullopt;  // the child has closed its end
        }
        if (written == 0 && Clock::now() < deadline) {
            std::this_thread::sleep_for(pause);
        }
        return written;
    }

    bool readSome(std::string* outText, std::string* errText, Deadline deadline) override
    {
        for (;;) {
            const bool fromOut = outText != nullptr && out.isOpen() && readAvailable(out, *outText);
            const bool fromErr = errText != nullptr && err.isOpen() && readAvailable(err, *errText);
            if (fromOut || fromErr) {
                return true;
            }
            if (Clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(pause);
        }
    }

    [[nodiscard]] bool outputOpen() const override { return out.isOpen(); }
    [[nodiscard]] bool errorOpen() const override { return err.isOpen(); }
    void closeInput() override { in.close(); }
    void closeOutput() override { out.close(); }

    std::optional<Exit> waitForExit(Deadline deadline) override
    {
        if (::WaitForSingleObject(process.get(), remainingMs(deadline)) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.get(), 1);
            ::WaitForSingleObject(process.get(), INFINITE);
            process.close();
            return std::nullopt;
        }
        DWORD exitCode = 0;
        if (::GetExitCodeProcess(process.get(), &exitCode) == 0) {
            fail("GetExitCodeProcess");
        }
        process.close();
        Exit exit;
        exit.status = static_cast<int>(exitCode);
        return exit;
    }

private:
    Handle process;
    Handle in;
    Handle out;
    Handle err;
};

}  // namespace

std::unique_ptr<ChildProcess::Platform> ChildProcess::Platform::start(
    const std::vector<std::string>& command, const ChildOptions& options)
{
    return std::make_unique<WindowsChild>(command, options);
}
