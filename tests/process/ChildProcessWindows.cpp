// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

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
    // Gives the handle up without closing it: for INVALID_HANDLE_VALUE, which
    // is no handle to close.
    [[nodiscard]] HANDLE release() noexcept { return std::exchange(handle, nullptr); }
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

// A pipe from the child, whose write end it inherits; the read end stays in
// the test only.
Pipe makePipeFromTheChild()
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (::CreatePipe(&readEnd, &writeEnd, &inheritable, 0) == 0) {
        fail("CreatePipe");
    }
    Pipe pipe{Handle(readEnd), Handle(writeEnd)};
    if (::SetHandleInformation(pipe.readEnd.get(), HANDLE_FLAG_INHERIT, 0) == 0) {
        fail("SetHandleInformation");
    }
    return pipe;
}

// A pipe to the child, whose read end it inherits. The test's write end is
// opened for overlapped I/O, the documented way to bound a write: a write
// that a child which does not read leaves waiting is cancelled at its
// deadline. Anonymous pipes have no overlapped I/O, so this one is a named
// pipe of the test's own, with one instance, which no other machine may
// open.
Pipe makePipeToTheChild()
{
    static unsigned int made = 0;
    const std::string name = "\\\\.\\pipe\\rectangle-area-tests-" +
                             std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made);
    constexpr DWORD bufferSize = 4096;
    Handle writeEnd(::CreateNamedPipeA(
        name.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, bufferSize, 0, 0, nullptr));
    if (writeEnd.get() == INVALID_HANDLE_VALUE) {
        static_cast<void>(writeEnd.release());
        fail("CreateNamedPipe");
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd(::CreateFileA(name.c_str(), GENERIC_READ, 0, &inheritable, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (readEnd.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        static_cast<void>(readEnd.release());
        fail("CreateFile " + name, error);
    }
    return {std::move(readEnd), std::move(writeEnd)};
}

// The command line of a child, each argument quoted by the rules that the C
// runtime's parser reads it with: a quote is escaped with a backslash, and
// so is each backslash that comes before a quote, the closing one included.
std::string commandLine(const std::vector<std::string>& command)
{
    std::string line;
    for (const std::string& argument : command) {
        line.append(line.empty() ? "\"" : " \"");
        std::size_t backslashes = 0;
        for (const char c : argument) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\').push_back(c);
            backslashes = 0;
        }
        line.append(2 * backslashes, '\\').push_back('"');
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

// Milliseconds, as the wait functions take them.
DWORD milliseconds(ChildProcess::Timeout left)
{
    return static_cast<DWORD>(left.count());
}

// The attribute list of a child's start that names the only handles it
// inherits.
class HandleList {
public:
    // handles must outlive the list.
    explicit HandleList(std::vector<HANDLE>& handles)
    {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage.resize(size);
        if (::InitializeProcThreadAttributeList(get(), 1, 0, &size) == 0) {
            fail("InitializeProcThreadAttributeList");
        }
        if (::UpdateProcThreadAttribute(get(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(),
                                        handles.size() * sizeof(HANDLE), nullptr, nullptr) == 0) {
            const DWORD error = ::GetLastError();
            ::DeleteProcThreadAttributeList(get());
            fail("UpdateProcThreadAttribute", error);
        }
    }
    ~HandleList() { ::DeleteProcThreadAttributeList(get()); }
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;
    HandleList(HandleList&&) = delete;
    HandleList& operator=(HandleList&&) = delete;

    [[nodiscard]] LPPROC_THREAD_ATTRIBUTE_LIST get() const noexcept
    {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the list is opaque storage.
        return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    }

private:
    mutable std::vector<unsigned char> storage;
};

}  // namespace

struct ChildProcess::System {
    Handle process;  // closed once the child has been waited for
    // Set when an overlapped write to the child has ended.
    Handle written{::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    Handle in;
    Handle out;
    Handle err;
};

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ChildOptions& options)
    : system(std::make_unique<System>()), program(command.front())
{
    if (!system->written.isOpen()) {
        fail("CreateEvent");
    }
    // nonBlockingInput and sigpipeIgnored have no counterpart here.
    Pipe input = makePipeToTheChild();
    Pipe output = makePipeFromTheChild();
    Pipe error = makePipeFromTheChild();

    // A standard handle of null is one the child does not have: its C
    // runtime then finds that stream closed.
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = options.withoutInput ? nullptr : input.readEnd.get();
    startup.StartupInfo.hStdOutput = options.withoutOutput ? nullptr : output.writeEnd.get();
    startup.StartupInfo.hStdError = error.writeEnd.get();

    // The child inherits its own standard handles and nothing else, even
    // where the test holds other inheritable handles.
    const std::array<HANDLE, 3> standard{startup.StartupInfo.hStdInput,
                                         startup.StartupInfo.hStdOutput,
                                         startup.StartupInfo.hStdError};
    std::vector<HANDLE> inherited;
    std::copy_if(standard.begin(), standard.end(), std::back_inserter(inherited),
                 [](HANDLE handle) { return handle != nullptr; });
    const HandleList list(inherited);
    startup.lpAttributeList = list.get();

    std::string line = commandLine(command);
    PROCESS_INFORMATION started{};
    const auto create = [&] {
        return ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                                EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                &startup.StartupInfo, &started) != 0;
    };
    if (!create()) {
        const DWORD refusal = ::GetLastError();
        // Where Wine cannot run with address randomisation off
        // (cmake/wine-session.sh), a child now and then dies before it
        // starts, and Wine reports that as its internal error. That, and
        // nothing else, is worth one more start.
        if (refusal != ERROR_INTERNAL_ERROR) {
            fail("CreateProcess " + program, refusal);
        }
        std::cerr << "ChildProcess: CreateProcess " << program
                  << " failed in Wine's own way (error " << refusal << "); starting it once more\n";
        if (!create()) {
            const DWORD again = ::GetLastError();
            fail("CreateProcess " + program + ", started twice", again);
        }
    }
    ::CloseHandle(started.hThread);
    system->process = Handle(started.hProcess);
    if (!options.withoutInput) {
        system->in = std::move(input.writeEnd);
    }
    if (!options.withoutOutput) {
        system->out = std::move(output.readEnd);
    }
    system->err = std::move(error.readEnd);
}

ChildProcess::~ChildProcess()
{
    if (system->process.isOpen()) {
        kill();
    }
}

std::optional<std::size_t> ChildProcess::writeSome(std::string_view bytes, Deadline deadline)
{
    const Handle& input = system->in;
    if (!input.isOpen()) {
        return std::nullopt;
    }
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
    OVERLAPPED writing{};
    writing.hEvent = system->written.get();
    if (::WriteFile(input.get(), bytes.data(), size, nullptr, &writing) == 0) {
        if (::GetLastError() != ERROR_IO_PENDING) {
            return std::nullopt;  // the child has closed its end
        }
        // Past the deadline the write is cancelled; what it had taken by
        // then counts.
        if (::WaitForSingleObject(writing.hEvent, milliseconds(timeLeft(deadline))) !=
            WAIT_OBJECT_0) {
            ::CancelIoEx(input.get(), &writing);
        }
    }
    DWORD taken = 0;
    if (::GetOverlappedResult(input.get(), &writing, &taken, TRUE) == 0 &&
        ::GetLastError() != ERROR_OPERATION_ABORTED) {
        return std::nullopt;  // the child closed its end meanwhile
    }
    return taken;
}

bool ChildProcess::readSome(std::string* out, std::string* err, Deadline deadline)
{
    for (;;) {
        const bool fromOut =
            out != nullptr && system->out.isOpen() && readAvailable(system->out, *out);
        const bool fromErr =
            err != nullptr && system->err.isOpen() && readAvailable(system->err, *err);
        if (fromOut || fromErr) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pause);
    }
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

void ChildProcess::closeOutput()
{
    system->out.close();
}

std::optional<ChildProcess::Exit> ChildProcess::waitForExit(Deadline deadline)
{
    const HANDLE process = system->process.get();
    if (::WaitForSingleObject(process, milliseconds(timeLeft(deadline))) != WAIT_OBJECT_0) {
        kill();
        return std::nullopt;
    }
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(process, &exitCode) == 0) {
        fail("GetExitCodeProcess");
    }
    system->process.close();
    Exit exit;
    exit.status = static_cast<int>(exitCode);
    return exit;
}

void ChildProcess::kill()
{
    const HANDLE process = system->process.get();
    ::TerminateProcess(process, 1);
    if (::WaitForSingleObject(process, milliseconds(killTimeout)) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "ChildProcess: " << program << " outlived TerminateProcess by "
                      << killTimeout.count() << " ms";
    }
    system->process.close();
}
