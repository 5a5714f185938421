#ifndef RECTANGLE_AREA_TESTS_CHILD_PROCESS_H
#define RECTANGLE_AREA_TESTS_CHILD_PROCESS_H

#include <sys/types.h>
#include <chrono>
#include <string>
#include <string_view>

// What a finished child left behind.
struct Finished {
    std::string out;
    std::string err;
    int exitStatus = -1;  // -1 unless the child exited normally
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
};

// A program started with pipes on its standard input, output and error, so a
// test can talk to it as a user at a console does. Every wait is bounded: a
// program that never answers fails the test instead of hanging it.
class ChildProcess {
public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout defaultTimeout{5000};

    explicit ChildProcess(const std::string& program);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&&) = delete;
    ChildProcess& operator=(ChildProcess&&) = delete;

    // Writes all of bytes to the child's standard input; false if the child
    // stopped reading (closed its end, or the timeout passed).
    bool write(std::string_view bytes, Timeout timeout = defaultTimeout);

    // Returns the next count bytes of standard output, or fewer if the child
    // closes it or the timeout passes first.
    [[nodiscard]] std::string read(std::size_t count, Timeout timeout = defaultTimeout);

    // Closes standard input, collects everything left on standard output and
    // error, and waits for the child to exit.
    [[nodiscard]] Finished finish(Timeout timeout = defaultTimeout);

private:
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    int err = -1;
    std::string unread;  // output that came beyond what read asked for
};

// Starts program, writes input to it, closes its input and waits for the end.
[[nodiscard]] Finished runWithInput(const std::string& program, std::string_view input);

#endif
