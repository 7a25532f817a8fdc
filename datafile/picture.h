#pragma once
// Run-length pictures: stamp pictures, frame pictures and the title picture.
//
// A picture section is one leading byte (written as 0, skipped when read) and
// then rows, top row first. A row is a byte n followed by n bytes of segment
// data: pairs (start, end), both inclusive, in picture units (one unit is one
// pixel of the largest window). Numbers use a running base that starts at 0 in
// every row: a byte 255 adds 255 to the base and the number goes on, any other
// byte b ends the number with the value base + b.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/datafile.h"

namespace velmora {

// A monochrome image at full resolution (scale 4); ink = 1.
struct MonoImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // row after row from the top
};

// One horizontal run of ink, both ends inclusive.
struct PictureSegment {
  int start = 0;
  int end = 0;
  bool operator==(const PictureSegment&) const = default;
};

// The section bytes of a picture in the run-length format (used by the data tool).
// Every row of the image becomes one row of the picture. A row with more runs
// than 255 bytes can hold has its narrowest gaps closed until it fits, so such a
// row comes back with a little more ink; every other row comes back exactly.
std::string encodeRunLengthPicture(const MonoImage& image);

// The segments of one row's segment data (the n bytes after the row's count).
// A trailing number without a partner is ignored.
std::vector<PictureSegment> decodeRunLengthRow(std::string_view rowData);
// The same into `segments` (cleared first), for callers that decode row after
// row into one vector.
void decodeRunLengthRow(std::string_view rowData, std::vector<PictureSegment>& segments);

// The rows of a run-length section (a count byte, then that many bytes of
// segment data), read through a buffer that is topped up from the section
// whenever fewer than `refill` bytes are left in it. The section bounds every read.
class RunLengthRows {
 public:
  RunLengthRows(const SectionReader& reader, std::size_t refill) : reader_(reader), refill_(refill) {}
  // Fills the buffer with the section's first `block` bytes and skips the
  // leading byte picture sections start with.
  void startAfterLeadingByte(std::size_t block);
  // The next row's segment data, valid until the next call; nullopt when the
  // section ends before the row does.
  std::optional<std::string_view> next();

 private:
  SectionReader reader_;
  std::size_t refill_;
  std::string buffer_;
  std::size_t pos_ = 0;
};

// The whole image a picture section holds, one image row per picture row, as
// wide as its furthest run reaches but never wider than the largest window
// (ink beyond that could never be shown, and a damaged run must not make a
// huge image). A row cut short by the end of the section ends the image.
MonoImage decodeRunLengthPicture(const SectionReader& reader);

// Number of picture rows the stamp pictures of an issue have (0 for an unknown issue).
int pictureRowCount(std::string_view issueLetter);

}  // namespace velmora
