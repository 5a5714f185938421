// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_TYPED_ANSWERS_H
#define RECTANGLE_AREA_TESTS_TYPED_ANSWERS_H

#include "NamedCase.h"

#include <vector>

// What is typed for each kind of answer, each number with its Enter, for
// the tests whose output is lost whatever the answer was.
struct TypedNumbers {
    const char* width;
    const char* length;
};

// Area's line flushes itself; Refusal's and UnreadableLength's are written
// only by the flush at the end.
inline std::vector<NamedCase<TypedNumbers>> everyKindOfAnswer()
{
    return {{"Area", {"3\n", "4\n"}},
            {"Refusal", {"-5\n", "4\n"}},
            {"UnreadableLength", {"3\n", "x\n"}}};
}

#endif
