// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_OUTCOMES_H
#define RECTANGLE_AREA_TESTS_OUTCOMES_H

#include "ChildProcess.h"
#include "NamedCase.h"

#include <array>

// Each outcome of a run that the manual page and the README give an exit
// status for: the input and streams that bring it about, and the words for
// it in each document.
struct Outcome {
    const char* input;
    ChildOptions options;
    const char* pageWords;
    const char* readmeWords;
};

inline const std::array<NamedCase<Outcome>, 5> outcomes{{
    {"Area", {"3 4\n", {}, "an area", "an area"}},
    {"Refusal", {"-5 4\n", {}, "a refused negative value", "a refused value"}},
    {"UnreadableNumber",
     {"3 four\n", {}, "a number could not be read", "a number could not be read"}},
    {"InputFailed", {"", {/*withoutInput=*/true}, "the input failed", "the input failed"}},
    {"OutputLost",
     {"3 4\n",
      {/*withoutInput=*/false, /*withoutOutput=*/true},
      "the output could not be written",
      "the output could not be written"}},
}};

#endif
