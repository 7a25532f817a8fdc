#include "screen/stamp_picture.h"

#include <cstddef>
#include <optional>

#include "datafile/datafile.h"
#include "datafile/picture.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// Stamp and frame pictures are read in blocks of 500 bytes, the title picture
// refills in blocks of 480.
constexpr std::size_t kFirstBlock = 500;
constexpr std::size_t kTitleRefill = 480;

constexpr const char* kTitleSection = "VELMORA";
constexpr int kTitleRows = 121;
constexpr int kTitleOffset = 880;  // picture units from the window's left edge
constexpr int kTitleColour = 15;

// The rows of a picture section: the first block read at once, the leading byte skipped.
class RowSource : public RunLengthRows {
 public:
  RowSource(const SectionReader& reader, std::size_t refill) : RunLengthRows(reader, refill) {
    startAfterLeadingByte(kFirstBlock);
  }
};

// Moves the row phase on and tells whether the row is drawn. Scale 2 draws every
// second row, scale 3 three rows of every four, scale 4 every row.
bool advanceRowPhase(KitState& k) {
  int& phase = k.pictureRowPhase;
  phase = phase >= 4 ? 1 : phase + 1;
  if (k.windowScale == 2 && phase == 2) phase = 4;
  if (k.windowScale == 4) phase = 1;
  return phase < 4;
}

}  // namespace

void drawPicture(KitState& k, ByteSpan dataFile, std::string_view sectionName,
                 int rowCount, int colour, std::size_t refill) {
  k.pictureRowPhase = 1;
  const int scale = k.windowScale;
  const auto reader = openSection(dataFile, sectionName);
  std::optional<RowSource> rows;
  if (reader) rows.emplace(*reader, refill);
  for (int r = 0; r < rowCount; ++r) {
    // A missing section, or one that ends before the picture's last row, draws
    // the rows it holds; the row phase still runs through all the rows,
    // so that the title picture drawn after it drops the same rows either way.
    const auto data = rows ? rows->next() : std::nullopt;
    if (!data) {
      rows.reset();
      advanceRowPhase(k);
      continue;
    }
    if (!advanceRowPhase(k)) continue;
    ++k.pictureY;
    for (const auto& seg : decodeRunLengthRow(*data)) {
      const int x1 = k.pictureX + scale * seg.start / 4;
      // A short segment keeps at least one pixel and never grows by rounding.
      const int x2 = seg.end - seg.start >= 3
                         ? k.pictureX + scale * seg.end / 4 + 1
                         : x1 + scale * (seg.end - seg.start) / 4 + 1;
      drawLine(k, x1, k.pictureY, x2, k.pictureY, colour);
    }
  }
}

void drawTitlePicture(KitState& k, ByteSpan dataFile) {
  const auto reader = openSection(dataFile, kTitleSection);
  if (!reader) return;
  RowSource rows(*reader, kTitleRefill);
  const int scale = k.windowScale;
  k.pictureY = static_cast<int>(roundHalfEven(scale * 18 / 4.0));
  for (int r = 0; r < kTitleRows; ++r) {
    const auto data = rows.next();
    if (!data) return;
    if (!advanceRowPhase(k)) continue;
    ++k.pictureY;
    for (const auto& seg : decodeRunLengthRow(*data)) {
      const int x1 = static_cast<int>(roundHalfEven(scale * (kTitleOffset + seg.start) / 4.0));
      const int x2 = static_cast<int>(roundHalfEven(scale * (kTitleOffset + seg.end) / 4.0)) + 1;
      drawLine(k, x1, k.pictureY, x2, k.pictureY, kTitleColour);
    }
  }
}

}  // namespace velmora
