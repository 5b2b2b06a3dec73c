/*
 * Puts every piece of program-wide state the tests can touch back to its starting value, and runs
 * that reset as each test starts through a gtest event listener.
 */
#include "tests/support/fresh_state.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/screen.h"
#include "mouse/mouse.h"
#include "platform/dos_fs.h"
#include "platform/process.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/key_wait.h"

void ResetHiddenState() {
  // Cleared first, so the closing calls that follow run without a fault hook left by the previous
  // test.
  dos::SetFaultHook(nullptr, nullptr);
  CloseAppends();
  ForgetReport();
  dos::ForgetReadOnlyMounts();
  CloseFileList();
  ForgetAreaTables();
  ResetScreenLayer();
  platform::SetArguments(0, nullptr);
  RunOptions = RunOptionsRecord{};
  ResetRunTotals();
  CurrentArea = 0;
  LastKey = 0;
  MousePresent = false;
  MouseButtons = 0;
}

void FreshState::OnTestStart(const testing::TestInfo&) {
  ResetHiddenState();
}
