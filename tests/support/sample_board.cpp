/*
 * Copies examples/board into a temporary directory, backdates the files of three areas and makes
 * the CD-ROM files read-only. It also offers helpers for comparing a board before and after a run:
 * the names a list mentions, the names a folder holds, and every file's bytes. Names are
 * upper-cased, so lists and folders compare whatever their case.
 */
#include "tests/support/sample_board.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::string Upper(std::string text) {
  // Casting through unsigned char keeps toupper's argument in range for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void SetDates(const std::filesystem::path& folder, int year, int month, int day) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // directory_iterator does not descend, so only the folder's own entries get the date.
    SetFileDate(entry.path(), year, month, day);
  }
}

}  // namespace

void CopySampleBoard(const TempDir& dir) {
  std::filesystem::copy(std::string(SOURCE_DIR) + "/examples/board", dir.path(),
                        std::filesystem::copy_options::recursive);
  SetDates(dir.path() / "FILES/ARCHIVE", 1995, 6, 1);
  SetDates(dir.path() / "FILES/CDROM", 1996, 3, 9);
  SetDates(dir.path() / "FILES/UTILS", 1996, 11, 20);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "FILES/CDROM")) {
    // Removing every write bit leaves the CD-ROM files read-only, as on a disc.
    std::filesystem::permissions(entry.path(),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
}

std::vector<std::string> SampleBoardEnvironment(const TempDir& dir) {
  return {"TWINCULL_DRIVE_C=" + dir.path().string(), "TWINCULL_QUIET=1"};
}

std::set<std::string> ListedNames(const std::filesystem::path& list) {
  // Read in binary so that CRs stay in the text; find_first_of cuts them off below.
  std::ifstream in(list, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> names;
  std::string line;
  while (std::getline(text, line)) {
    // A line that starts with a space, tab or punctuation is a continuation or heading and lists
    // nothing.
    if (line.empty() || !std::isalnum(static_cast<unsigned char>(line[0]))) continue;
    // The name ends at the first space, tab or CR; with none of them, npos makes substr take the
    // whole line. Example: "tool.zip  Archiver" gives TOOL.ZIP.
    names.insert(Upper(line.substr(0, line.find_first_of(" \r\t"))));
  }
  return names;
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Subfolders and other entries that are not regular files are left out.
    if (entry.is_regular_file()) names.insert(Upper(entry.path().filename().string()));
  }
  return names;
}

std::map<std::string, std::string> BoardFiles(const TempDir& board) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(board.path())) {
    std::string relative = std::filesystem::relative(entry.path(), board.path()).string();
    // Keys are paths relative to the board, in the platform's own form; leaving out the log means
    // two maps compare without it.
    if (entry.is_regular_file() && relative != "TWINCULL.LOG")
      files[relative] = board.Read(relative);
  }
  return files;
}
