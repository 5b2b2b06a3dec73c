// Build tool: crunches a picture source into a C++ file holding its stored-picture bytes.
// Usage: screen_crunch SOURCE OUTPUT NAME
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pictures/screen_source.h"

// Exits with 2 for wrong usage and 1 for a source fault, an oversized picture or a failed write. A
// source that cannot be opened reads as empty and fails with the row-count error.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screen_crunch SOURCE OUTPUT NAME\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  std::vector<uint8_t> bytes;
  try {
    bytes = CrunchScreen(ReadScreenSource(source.str()));
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "%s: %s\n", argv[1], fault.what());
    return 1;
  }
  // The size must fit in 16 bits.
  if (bytes.size() > 0xFFFF) {
    std::fprintf(stderr, "%s: the picture does not fit 65535 bytes\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Made by screen_crunch from " << std::filesystem::path(argv[1]).filename().string()
      << "; edit the source, not this file.\n"
      << "#include \"pictures/screen_images.h\"\n\nnamespace {\nconstexpr uint8_t kBytes[] = {";
  // Each byte is written in decimal with a trailing comma, sixteen to a line.
  for (size_t at = 0; at < bytes.size(); ++at) {
    out << (at % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[at]) << ",";
  }
  out << "};\n}  // namespace\n\nconst ScreenImage " << argv[3] << "{kBytes, sizeof kBytes};\n";
  return out.good() ? 0 : 1;
}
