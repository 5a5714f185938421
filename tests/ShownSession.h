// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_SHOWN_SESSION_H
#define RECTANGLE_AREA_TESTS_SHOWN_SESSION_H

#include <string>
#include <vector>

// A session at a terminal as a document shows it: the command typed after
// "$ ", then the lines the terminal shows, where the answer typed at each
// prompt stands after the prompt, on its line.
struct ShownSession {
    std::string command;
    std::vector<std::string> lines;
};

// The sessions among lines, each from a line "$ COMMAND" up to the next
// such line, a blank line or the end.
[[nodiscard]] std::vector<ShownSession> sessionsIn(const std::vector<std::string>& lines);

// The lines that the session's command shows when /bin/sh runs it, with the
// program under test where the command first names rectangle-area, given
// as input the answers that the session shows after the program's prompts,
// and with standard error among the lines: the terminal would show each
// answer after its prompt, and that is where they stand here too. A prompt
// that a document words otherwise than the program is no prompt here, so
// nothing is typed at it, and the lines differ.
[[nodiscard]] std::vector<std::string> replayed(const ShownSession& session);

#endif
