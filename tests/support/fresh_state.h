// What the program keeps between calls, put back as at its start before every test, so that
// the suite passes as one process in any order.
#pragma once

#include <gtest/gtest.h>

void ResetHiddenState();

// Calls ResetHiddenState as each test starts.
class FreshState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override;
};
