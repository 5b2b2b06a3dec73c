// Sorts a copy of the list FILE as a run sorts its file list (SORT.EXE, done by the program), in
// the working directory; TWINCULL_THREADS sets the workers. Timed from outside by sort_bench.sh.
#include <filesystem>
#include <iostream>

#include "twincull/filelist/run_files.h"
#include "twincull/filelist/sort_list.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sort_list_bench FILE\n";
    return 2;
  }
  std::filesystem::copy_file(argv[1], kFileList, std::filesystem::copy_options::overwrite_existing);
  SortFileList();
  return 0;
}
