// The whole program, headless, on damaged data files: cut short at every
// section boundary and at random points, with bits flipped, and with
// directory offsets pointing outside the file, backwards or into each other.
// Every run goes through a key script that visits every screen and must end
// normally (the sanitizer build also checks every read and write on the way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "datafile/container_format.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/key_script.h"
#include "tests/support/demo_data.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::int32_t storedAt(const Bytes& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

void storeAt(Bytes& bytes, std::size_t at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One offset of the directory: where it is stored, what it points at, and
// how it is encoded.
struct DirectoryOffset {
  std::size_t storedAt;
  std::int64_t position;
  bool group;
};

// Every offset of a sound directory: the group entries, then each group's
// section entries and its closing entry (the end of its last section).
std::vector<DirectoryOffset> directoryOffsets(const Bytes& bytes) {
  std::vector<DirectoryOffset> offsets;
  std::vector<std::int64_t> lists;
  for (std::size_t at = 0; at + container::kGroupEntrySize <= bytes.size(); at += container::kGroupEntrySize) {
    if (std::all_of(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 6,
                    [](std::uint8_t b) { return b == ' '; })) {
      break;
    }
    const std::int64_t list = container::decodeGroupOffset(storedAt(bytes, at + 2));
    offsets.push_back({at + 2, list, true});
    lists.push_back(list);
  }
  for (const std::int64_t list : lists) {
    for (auto at = static_cast<std::size_t>(list); at + container::kSectionEntrySize <= bytes.size();
         at += container::kSectionEntrySize) {
      const std::int64_t position = container::decodeSectionOffset(storedAt(bytes, at + 6));
      offsets.push_back({at + 6, position, false});
      if (bytes[at] == ' ' && bytes[at + 2] == ' ' && bytes[at + 5] == ' ') break;
    }
  }
  return offsets;
}

fuzz::WholeRun runOn(const Bytes& data) {
  const std::string settings = fuzz::kSmallDataSettings;
  return fuzz::runWholeProgram(data, Bytes(settings.begin(), settings.end()), fuzz::kVisitScreensAndCharts);
}

// On the sound file the scripts reach every screen of both issues and end
// the program with their last key: a script that lost its way after a change
// of the screens would test far less of the program on the damaged files.
TEST(DamagedDataFile, TheKeyScriptsVisitEveryScreenOfTheSoundFile) {
  const std::string settings = fuzz::kSmallDataSettings;
  for (const char* script : {fuzz::kVisitScreens, fuzz::kVisitScreensAndCharts}) {
    SCOPED_TRACE(script);
    const fuzz::WholeRun run =
        fuzz::runWholeProgram(fuzz::smallDataFile(), Bytes(settings.begin(), settings.end()), script);
    for (const char* screen : {"C0", "C1", "C5", "C6", "C7", "C8", "T1", "T5", "T6", "T7", "T8"}) {
      EXPECT_TRUE(run.screens.count(screen)) << screen;
    }
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_TRUE(run.ended);
    const bool charts = script == fuzz::kVisitScreensAndCharts;
    EXPECT_EQ(run.files.count("#C3c1A.BMP"), charts ? 1u : 0u);
    EXPECT_EQ(run.files.count("%C3cC1-1.BMP"), charts ? 1u : 0u);
  }
}

TEST(DamagedDataFile, TheDirectoryWalkOfTheTestsSeesEverySection) {
  const auto offsets = directoryOffsets(fuzz::smallDataFile());
  // Issue C, the title, the texts and four fonts: dozens of sections.
  EXPECT_GT(offsets.size(), 50u);
  for (const auto& o : offsets) {
    EXPECT_GE(o.position, 0);
    EXPECT_LE(o.position, static_cast<std::int64_t>(fuzz::smallDataFile().size()));
  }
}

TEST(DamagedDataFile, CutShortAtEverySectionBoundaryAndAtRandomPoints) {
  const Bytes& small = fuzz::smallDataFile();
  const int scale = fuzz::damageScale();
  std::set<std::int64_t> cuts = {0, 1, 5, 6, 7};
  const auto offsets = directoryOffsets(small);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    cuts.insert(offsets[i].position);
    // One byte short of a boundary, for a sample of them.
    if (i % 4 == 0 || scale > 1) cuts.insert(offsets[i].position - 1);
  }
  std::mt19937 random(15);
  for (int i = 0; i < 20 * scale; ++i) {
    cuts.insert(std::uniform_int_distribution<std::int64_t>(0, small.size())(random));
  }
  for (const std::int64_t cut : cuts) {
    if (cut < 0 || cut > static_cast<std::int64_t>(small.size())) continue;
    SCOPED_TRACE(cut);
    runOn(Bytes(small.begin(), small.begin() + cut));
  }
  // The demo file at a sample of its boundaries (all of them would take
  // minutes; the small file covers every kind of section).
  const Bytes demo = testing::demoDataBytes();
  const auto demoOffsets = directoryOffsets(demo);
  const std::size_t stride = 97 / static_cast<std::size_t>(std::min(scale, 97));
  for (std::size_t i = 0; i < demoOffsets.size(); i += stride) {
    const auto cut = static_cast<std::size_t>(std::clamp<std::int64_t>(demoOffsets[i].position, 0, demo.size()));
    SCOPED_TRACE(cut);
    runOn(Bytes(demo.begin(), demo.begin() + static_cast<long>(cut)));
  }
  std::cout << "cut-short files tried: " << cuts.size() + (demoOffsets.size() + stride - 1) / stride << "\n";
}

TEST(DamagedDataFile, FlippedBits) {
  const Bytes& small = fuzz::smallDataFile();
  const auto offsets = directoryOffsets(small);
  std::size_t directoryEnd = 0;
  for (const auto& o : offsets) directoryEnd = std::max(directoryEnd, o.storedAt + 4);
  std::mt19937 random(1505);
  int tried = 0;
  for (int i = 0; i < 40 * fuzz::damageScale(); ++i) {
    Bytes damaged = small;
    // Half of the flips hit the directory, the rest anywhere.
    const std::size_t limit = i % 2 ? damaged.size() - 1 : directoryEnd;
    const int flips = 1 + i % 4;
    for (int f = 0; f < flips; ++f) {
      const auto at = std::uniform_int_distribution<std::size_t>(0, limit)(random);
      damaged[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    }
    SCOPED_TRACE(i);
    runOn(damaged);
    ++tried;
  }
  std::cout << "bit-flipped files tried: " << tried << "\n";
}

TEST(DamagedDataFile, DirectoryOffsetsOutsideBackwardsAndIntoEachOther) {
  const Bytes& small = fuzz::smallDataFile();
  const auto offsets = directoryOffsets(small);
  const auto size = static_cast<std::int64_t>(small.size());
  const int scale = fuzz::damageScale();
  int tried = 0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const DirectoryOffset& o = offsets[i];
    const std::int64_t other = offsets[(i * 7 + 3) % offsets.size()].position;
    const std::int64_t previous = offsets[i == 0 ? 0 : i - 1].position;
    const std::int64_t targets[] = {
        size, size + 1, size + 100000, -1, -100000,  // outside the file
        previous - 1, 0, o.position - 10,             // backwards
        other, static_cast<std::int64_t>(o.storedAt),  // into another section, into the directory itself
    };
    for (std::size_t k = 0; k < std::size(targets); ++k) {
      // Each offset gets a different two of the damages (all of them at scale 6).
      if (static_cast<int>((i + k) % 6) >= scale) continue;
      const std::int64_t target = targets[k];
      Bytes damaged = small;
      const std::int32_t bias = o.group ? container::kGroupBias : container::kSectionBias;
      storeAt(damaged, o.storedAt, static_cast<std::int32_t>(bias - target));
      SCOPED_TRACE(std::to_string(i) + " -> " + std::to_string(target));
      runOn(damaged);
      ++tried;
    }
    // Stored values whose decoding does not fit 32 bits.
    for (const std::int32_t stored : {INT32_MIN, INT32_MAX}) {
      if (static_cast<int>((i + 1) % 6) >= scale) continue;
      Bytes damaged = small;
      storeAt(damaged, o.storedAt, stored);
      runOn(damaged);
      ++tried;
    }
  }
  std::cout << "files with moved directory offsets tried: " << tried << "\n";
}

}  // namespace
}  // namespace velmora
