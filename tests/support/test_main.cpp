#include <stdlib.h>

#include <gtest/gtest.h>

#include "tests/support/fresh_state.h"

int main(int argc, char** argv) {
  // The programs the tests start write their frames as the locale allows: one locale for every
  // machine, a test that wants another says so.
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  setenv("LANG", "C.UTF-8", 1);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
