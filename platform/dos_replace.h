// Putting a complete copy of one file in the place of another, in one step.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace dos {

// A complete copy of one file, flushed to disk and waiting beside another to take its place
// in one rename.
class Replacement {
 public:
  enum class Kind {
    // A description list: through a symbolic link the file it names is replaced, in that
    // file's directory, and the copy takes that file's permission bits (and owner, where
    // allowed). A list of more than one hard link is refused (5): replacing it would split it
    // from its other names.
    kList,
    // A file kept whole elsewhere: the copy keeps the source's permission bits, owner and
    // date stamp, and takes the destination's name whatever stood there.
    kKeepSource,
    // As kKeepSource, under a name that nothing has: whatever stands there, also in another
    // case, is never replaced (5).
    kNewFile,
  };

  Replacement() = default;
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  // A copy never put in place is removed, also when the program ends before.
  ~Replacement();

  // Copies `source` into a new file created beside the file `destination` names, and flushes
  // it. A read-only destination, a directory, or the source itself is never replaced (5).
  // On failure nothing is left.
  [[nodiscard]] int Prepare(Kind kind, const std::string& destination, const std::string& source);
  // As Prepare, with `bytes` as the whole new file: the new file is written once, from memory.
  // A new file where nothing stood gets the bits a file this program creates gets.
  [[nodiscard]] int PrepareText(Kind kind, const std::string& destination, std::string_view bytes);
  bool Ready() const { return !copyHost_.empty(); }
  // Renames the copy over the destination and flushes the directory. On failure the
  // destination is as it was and the copy waits on, to be discarded or left.
  [[nodiscard]] int Commit();
  void Discard();
  // Leaves the copy where it is, beyond this program's end: it waits for the next start to
  // finish what could not be finished now.
  void Leave();

 private:
  // Creates the new file beside the destination and has `fill` write it whole and flushed,
  // given the descriptor and the stat whose permission bits and owner the file takes; `source`
  // is the file copied, if any, which is never replaced.
  [[nodiscard]] int Create(Kind kind, const std::string& destination, const struct stat* source,
                           const std::function<int(int, const struct stat&)>& fill);
  Kind kind_ = Kind::kList;
  std::string copyHost_;
  std::string targetHost_;
  std::string nameDir_;  // where the destination's own name stands
};

// A kKeepSource copy of `source`, prepared and put in place of `destination`.
[[nodiscard]] int ReplaceWithCopy(const std::string& destination, const std::string& source);

// The copies that replacements of `destination` left unfinished when the program was stopped
// midway ("$$TWINCULL-" and six characters): beside it, or for a kList replacement through a
// symbolic link beside the file it names. Paths that this layer takes; none when the folder
// cannot be read.
std::vector<std::string> LeftCopies(Replacement::Kind kind, const std::string& destination);
// LeftCopies of each destination, in their order; the folders are read on a few workers.
std::vector<std::vector<std::string>> LeftCopiesOfEach(
    Replacement::Kind kind, const std::vector<std::string>& destinations);

}  // namespace dos
