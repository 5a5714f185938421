// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_NAMED_CASE_H
#define RECTANGLE_AREA_TESTS_NAMED_CASE_H

#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

// One case of a parameterized suite's table: what the test is given, and
// the name that the test case takes. A failing case prints its name rather
// than its raw bytes.
template <typename Given>
struct NamedCase {
    const char* name;
    Given given;
};

template <typename Given>
void PrintTo(const NamedCase<Given>& namedCase, std::ostream* stream)
{
    *stream << namedCase.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: each case by its own
// name, and a case of testing::Combine by its parts' names, joined with "_".
struct CaseName {
    template <typename Given>
    [[nodiscard]] std::string operator()(const testing::TestParamInfo<NamedCase<Given>>& info) const
    {
        return info.param.name;
    }

    template <typename... Given>
    [[nodiscard]] std::string operator()(
        const testing::TestParamInfo<std::tuple<NamedCase<Given>...>>& info) const
    {
        std::string name;
        std::apply([&name](const auto&... parts) { ((name += parts.name, name += '_'), ...); },
                   info.param);
        name.pop_back();
        return name;
    }
};

#endif
