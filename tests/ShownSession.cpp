// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ShownSession.h"

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <array>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

std::vector<ShownSession> sessionsIn(const std::vector<std::string>& lines)
{
    constexpr std::string_view commandMark = "$ ";
    std::vector<ShownSession> sessions;
    bool inSession = false;
    for (const std::string& line : lines) {
        if (line.compare(0, commandMark.size(), commandMark) == 0) {
            sessions.push_back({line.substr(commandMark.size()), {}});
            inSession = true;
        } else if (line.empty()) {
            inSession = false;
        } else if (inSession) {
            sessions.back().lines.push_back(line);
        }
    }
    return sessions;
}

namespace {

constexpr std::string_view programName = "rectangle-area";
constexpr std::array<std::string_view, 2> prompts{expected::widthPrompt, expected::lengthPrompt};

// The answer that a shown line holds after the prompt, if it starts with it.
std::optional<std::string> answerAfter(std::string_view prompt, const std::string& line)
{
    if (line.compare(0, prompt.size(), prompt) != 0) {
        return std::nullopt;
    }
    return line.substr(prompt.size());
}

}  // namespace

std::vector<std::string> replayed(const ShownSession& session)
{
    std::vector<std::string> answers;
    std::string input;
    for (const std::string& line : session.lines) {
        std::optional<std::string> answer = answerAfter(expected::widthPrompt, line);
        if (!answer) {
            answer = answerAfter(expected::lengthPrompt, line);
        }
        if (answer) {
            answers.push_back(*answer);
            input += *answer + '\n';
        }
    }

    // The command, with the program under test where it names the program,
    // and standard error where the terminal shows it too: among the lines.
    std::string script = session.command;
    const std::size_t named = script.find(programName);
    if (named != std::string::npos) {
        script.replace(named, programName.size(), "\"$@\"");
    }
    std::vector<std::string> shell{"/bin/sh", "-c", "exec 2>&1; " + script, "sh"};
    const std::vector<std::string> program = paths::command(paths::program);
    shell.insert(shell.end(), program.begin(), program.end());
    const Finished run = runWithInput(shell, input);

    // Each answer where the terminal echoes it: after its prompt, with the
    // newline that ended it.
    std::string shown = run.out;
    std::size_t from = 0;
    for (const std::string& answer : answers) {
        std::size_t promptAt = std::string::npos;
        std::size_t promptSize = 0;
        for (const std::string_view prompt : prompts) {
            const std::size_t found = shown.find(prompt, from);
            if (found < promptAt) {
                promptAt = found;
                promptSize = prompt.size();
            }
        }
        if (promptAt == std::string::npos) {
            break;
        }
        const std::size_t answerAt = promptAt + promptSize;
        shown.insert(answerAt, answer + '\n');
        from = answerAt + answer.size() + 1;
    }

    std::vector<std::string> lines;
    std::istringstream text(shown);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}
