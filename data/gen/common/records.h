#pragma once
// Small helpers the data generators share: fixed-length records and files,
// the section names the data tool packs, the hashes that pick the demo data's
// choices, and the frame every generator program runs in.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::gen {

// `text` (code page 865) blank-padded or cut to `width` bytes.
std::string fixedRecord(std::string_view text, std::size_t width);
// `text` with blanks before it up to `width` bytes; a longer text stays whole.
std::string rightAligned(const std::string& text, std::size_t width);
// `text` with the letters a to z made capitals; every other byte kept.
std::string upperAscii(std::string text);
// `text` without its trailing blanks.
std::string withoutTrailingBlanks(std::string text);
// The words of `text` between runs of white space.
std::vector<std::string> splitWords(const std::string& text);
// Every value as a little-endian 16-bit number.
std::string shortsOf(const std::vector<int>& values);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The name a section is stored under once the section lookup has normalised
// it (group and section joined, trailing blanks dropped).
std::string storedSectionName(const std::string& name);
// A plain-ASCII file name for a section whose name may hold bytes above 127.
std::string sectionFileName(const std::string& section);

// Hashes of names and keys, so that a choice depends on what is chosen for
// and never on the order in which things are built (32- and 64-bit FNV-1a).
std::uint32_t textHash32(std::string_view text);
std::uint64_t textHash64(std::string_view text);
// `h` with its bits spread (the last step of MurmurHash3), so that hashes
// that differ in a few low bits land far apart.
std::uint32_t spreadBits(std::uint32_t h);

// A seeded pseudo-random sequence (SplitMix64): the same seed gives the same
// demo data on every machine.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // True with the given chance in ten thousand.
  bool chance(int perTenThousand) { return below(10000) < perTenThousand; }
  template <typename T>
  const T& pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]; }

 private:
  std::uint64_t state_;
};

// The body of a generator program run as `name OUTDIR`: runs `write` with the
// output folder and answers the exit code (2 for a wrong call, 1 when `write`
// throws, after saying why on the error stream).
int runGenerator(int argc, char** argv, const char* name, const std::function<void(const std::filesystem::path&)>& write);

}  // namespace velmora::gen
