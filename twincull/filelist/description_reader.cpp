#include "twincull/filelist/description_reader.h"

#include "common/fatal.h"
#include "common/text_file.h"
#include "platform/found_file.h"
#include "platform/stop_signals.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/filelist/listed_names.h"
#include "twincull/run/file_outcome.h"
#include "twincull/run/run_totals.h"

OutcomeNote ReadDescriptionList(int area, dos::Directory& directory, const ShortString& listPath,
                                BoardOwnFiles& ownFiles, FileListObserver& observer,
                                ListedAhead* ahead) {
  ShortString code = AreaCodeOf(area);
  // Its own FILES.BBS is opened in the directory found for the run; an alternate list by path.
  bool own = listPath == directory.DosPath() + kDefaultDescriptionList;
  TextReader list;
  if (int error = own ? list.Open(directory, kDefaultDescriptionList) : list.Open(listPath)) {
    return OutcomeNote::NoList(listPath, error);
  }
  auto take = [&](const ShortString& name) {
    if (ownFiles.Named(name) && ownFiles.Holds(LineInDirectory(directory, name, code, area))) {
      return;
    }
    AppendToFileList(name, code);
    observer.FileListed();
    ++RunTotals.TotalFiles;
    // The board is only read here: a stop signal may end the run after any file.
    platform::StopPoint();
  };
  ShortString name;
  if (ahead) {
    // The reads were made ahead; each is answered for here, where it would have been made.
    size_t answered = 0;
    auto answerReads = [&](size_t upTo) {
      for (; answered < upTo; ++answered) CheckIo(dos::ReadMadeAhead(), "read", listPath);
    };
    size_t readsBefore = 0;
    while (ahead->Next(name, readsBefore)) {
      answerReads(readsBefore);
      take(name);
    }
    answerReads(ahead->Reads());
  } else {
    ListedNames names(list);
    while (names.Next(name)) take(name);
  }
  list.Close();
  return {};
}
