// The key decoder: the keys do not depend on where the input is cut into reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/internal/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The keys in the order they came out, then the mouse as the last report left it.
std::string Decode(std::string_view input, const std::vector<size_t>& cuts) {
  platform::KeyDecoder decoder({{"\x1B[[A", 0x3B}, {"\x1BOP", 0x3B}});
  std::string out;
  auto drain = [&] {
    while (decoder.KeyWaiting()) out += static_cast<char>(decoder.ReadKeyByte());
  };
  size_t from = 0;
  for (size_t cut : cuts) {
    decoder.Feed(input.substr(from, cut - from));
    drain();
    from = cut;
  }
  decoder.Feed(input.substr(from));
  drain();
  decoder.Expire();
  drain();
  const platform::MouseState& mouse = decoder.Mouse();
  return out + "<mouse " + std::to_string(mouse.buttons) + "," + std::to_string(mouse.column) + "," +
         std::to_string(mouse.row) + ">";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the cuts: every (n+1)th byte starts a new read.
  size_t step = static_cast<size_t>(data[0] % 7) + 1;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<size_t> cuts;
  for (size_t at = step; at < input.size(); at += step) cuts.push_back(at);
  std::string whole = Decode(input, {});
  std::string pieces = Decode(input, cuts);
  if (whole != pieces) fuzz::Fail("the same keys whole and in pieces", input);
  return 0;
}
