#include "twincull/ui/list_progress.h"

#include "common/screen.h"
#include "common/strings.h"
#include "platform/console.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/list_observer.h"
#include "twincull/filelist/sort_list.h"
#include "twincull/ui/outcome_report.h"

namespace {

// One screen line that each area's directory overwrites in turn.
class AreaLineProgress final : public FileListObserver {
 public:
  void AreaStarted(const ShortString& directory) override {
    platform::ConsoleWrite(directory);
    platform::ClrEol();
  }
  void FileListed() override { SpinProgress(); }
  void AreaRead(const OutcomeNote& note) override {
    if (note.kind == OutcomeNote::Kind::kNone) {
      platform::ConsoleWrite("\r");
      return;
    }
    // On the screen the note follows the directory; as plain lines it is a line of its own.
    platform::FinishPendingLine();
    ReportNote(note);
  }
};

}  // namespace

void BuildFileListShown(const std::vector<AreaLine>& areas) {
  platform::ConsoleWriteLine("Reading file areas...");
  AreaLineProgress progress;
  FileListBuilt built = BuildFileList(areas, progress);
  platform::ConsoleWriteLine();
  // A board whose areas cannot be read would otherwise end as one without duplicates.
  if (built.unreadable > 0) {
    ShowAndLog(IntToText(built.unreadable) + " of " + IntToText(built.areas) +
               " areas could not be read");
  }
}

void SortFileListShown() {
  platform::ConsoleWriteLine("Sorting list...");
  SortFileList();
}
