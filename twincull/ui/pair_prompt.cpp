#include "twincull/ui/pair_prompt.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/screen.h"
#include "common/screen_areas.h"
#include "common/strings.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/description_lookup.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/key_wait.h"
#include "twincull/ui/progress_fields.h"
#include "twincull/ui/rename_listed.h"
#include "twincull/ui/show_outcome.h"
#include "twincull/ui/view_file.h"

namespace {

using platform::key::kEsc;
using platform::scan::kDown, platform::scan::kF1, platform::scan::kUp;

// V, K and R in either case, an extended key, TAB, ENTER and ESC.
const ShortString kPromptKeys{"VvKkRr\0\t\r\x1b", 10};
constexpr uint8_t kHighlightAttr = 0x0E, kPathAttr = 0x1E, kSizeAttr = 0x1C, kDateAttr = 0x1D,
                  kLockedAttr = 0x9D, kDescriptionAttr = 0x12;
constexpr int kFirstFileRow = 2, kSecondFileRow = 12;
constexpr size_t kDescriptionRows = 8;

// One copy of the pair as the prompt shows it: what the scan read of the file, and its
// description, read once when the prompt starts.
struct PairFile {
  const FileListLine& line;
  std::array<ShortString, 9> description;
};

PairFile ReadPairFile(const FileListLine& line) {
  // The lookup makes the file's area the CurrentArea first.
  LookupDescription(line);
  return {line, DescriptionLines};
}

void Write(uint8_t attribute, const ShortString& text) {
  platform::SetTextAttr(attribute);
  platform::ConsoleWriteGlyphs(text);
}

void DrawFile(const PairFile& file, int row, bool highlighted) {
  const FileFacts& facts = file.line.Facts();
  platform::GotoXY(2, row);
  Write(highlighted ? kHighlightAttr : kPathAttr, UpperCase(file.line.Path()));
  Write(kSizeAttr, "  Size: " + std::to_string(facts.size));
  Write(kDateAttr, "  Date: " + DateText(facts));
  if (facts.readOnly) Write(kLockedAttr, "  (LOCKED)");
  // The first line always, then the lines that follow it up to an empty one; never the ninth.
  for (size_t i = 0; i < kDescriptionRows && (i == 0 || !file.description[i].empty()); ++i) {
    platform::GotoXY(2, row + 1 + static_cast<int>(i));
    Write(kDescriptionAttr, file.description[i]);
  }
}

void DrawPair(const PairFile& first, const PairFile& second, bool firstHighlighted) {
  ShowScanFrame();
  ShowProgressBar(BarLength(), kWholeScreen);
  DrawFile(first, kFirstFileRow, firstHighlighted);
  DrawFile(second, kSecondFileRow, !firstHighlighted);
}

}  // namespace

ScanJudge::Verdict PairPrompt::Decide(const FileListLine& first, const FileListLine& second) {
  PairFile files[2] = {ReadPairFile(first), ReadPairFile(second)};
  bool firstHighlighted = true;
  for (;;) {
    DrawPair(files[0], files[1], firstHighlighted);
    HideCursor();
    WaitKey(kPromptKeys);
    ShowCursor();
    const FileListLine& chosen = files[firstHighlighted ? 0 : 1].line;
    Verdict chosenGoes = firstHighlighted ? Verdict::kFirstGoes : Verdict::kFirstStays;
    switch (LastKey) {
      case 'K':
      case 'k':
        if (ShowOutcome(DeleteDupe(chosen))) return chosenGoes;
        break;
      case 'R':
      case 'r':
        if (RenameListedFile(chosen)) return chosenGoes;
        break;
      case 'V':
      case 'v':
        ViewFile(chosen.Path());
        break;
      case '\t':
        firstHighlighted = !firstHighlighted;
        break;
      case '\r':
        return Verdict::kFirstStays;
      case kEsc:
        if (AreYouSure(" Exit")) {
          RunTotals.Aborted = true;
          return Verdict::kStop;
        }
        break;
      default:  // an extended key: its scan code follows
        switch (platform::ReadKey()) {
          case kUp:
          case kDown:
            firstHighlighted = !firstHighlighted;
            break;
          case kF1:
            ShowKeyHelp();
            break;
        }
    }
  }
}
