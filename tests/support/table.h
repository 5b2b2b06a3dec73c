// Tests written as tables: each case an input and what it should give. A failure names the
// case's row and shows its input, so a table needs no name column of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

template <class Input, class Expected>
struct TestCase {
  Input input;
  Expected expected;
};

namespace table_detail {

// The run's answer to a case: `run(input)`, a tuple input spread over the run's parameters,
// or `run(input, expected)` for a run that must know what it looks for (a state to wait for,
// the length of a text to read).
template <class Run, class Input, class Expected>
auto Answer(Run& run, const Input& input, const Expected& expected) {
  if constexpr (std::is_invocable_v<Run&, const Input&>) {
    return run(input);
  } else if constexpr (std::is_invocable_v<Run&, const Input&, const Expected&>) {
    return run(input, expected);
  } else {
    return std::apply(run, input);
  }
}

// Two C strings compare by their text, not their address.
template <class T>
decltype(auto) Comparable(const T& value) {
  if constexpr (std::is_convertible_v<T, const char*>) {
    return std::string_view(value);
  } else {
    return (value);
  }
}

template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};
template <class A, class B>
struct IsTuple<std::pair<A, B>> : std::true_type {};

// A value as a failure shows it: C strings as text, bytes as numbers, a tuple's parts in
// parentheses, a long text cut short.
template <class T>
std::string Describe(const T& value) {
  constexpr size_t kShown = 200;
  if constexpr (IsTuple<T>::value) {
    std::string text;
    std::apply(
        [&text](const auto&... part) {
          ((text += (text.empty() ? "(" : ", ") + Describe(part)), ...);
        },
        value);
    return text.empty() ? "()" : text + ")";
  } else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t>) {
    return std::to_string(value);
  } else {
    std::string text = testing::PrintToString(value);
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " characters)";
  }
}

inline int FailedParts() {
  const testing::TestResult* result =
      testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int part = 0; part < result->total_part_count(); ++part) {
    failed += result->GetTestPartResult(part).failed() ? 1 : 0;
  }
  return failed;
}

template <class Cases, class Run>
bool Check(const Cases& cases, Run& run, bool stopAtFailure) {
  const int failedBefore = FailedParts();
  int row = 0;
  for (const auto& test : cases) {
    ++row;
    SCOPED_TRACE(testing::Message() << "case " << row << ", input " << Describe(test.input));
    const auto answer = Answer(run, test.input, test.expected);
    const auto& actual = Comparable(answer);
    const auto& expected = Comparable(test.expected);
    EXPECT_EQ(actual, expected);
    if (stopAtFailure && FailedParts() != failedBefore) return false;
  }
  return FailedParts() == failedBefore;
}

}  // namespace table_detail

// Runs every case through `run` and expects its answer to equal the case's expected value;
// answers whether all of them passed.
template <class Cases, class Run>
bool CheckTable(const Cases& cases, Run run) {
  return table_detail::Check(cases, run, false);
}

// The same for cases that build on the one before (keys typed into one session): stops at the
// first that fails.
template <class Cases, class Run>
bool CheckSteps(const Cases& cases, Run run) {
  return table_detail::Check(cases, run, true);
}
