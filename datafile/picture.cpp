#include "datafile/picture.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "app/state.h"
#include "datafile/datafile.h"
#include "screen/kit.h"

namespace velmora {
namespace {

constexpr int kEscapeByte = 255;   // adds 255 to the running base
constexpr std::size_t kMaxRowBytes = 255;

// How many rows the stamp pictures of each issue have. Pictures are cut to the
// part of the 960-row largest window in which the issue's stamps stand.
struct IssueRows {
  char issue;
  int rows;
};
constexpr IssueRows kIssueRows[] = {
    {'R', 688}, {'C', 688}, {'P', 679}, {'L', 679}, {'A', 786},
    {'T', 733}, {'V', 733}, {'M', 733}, {'I', 733}, {'J', 733},
};

// Stamp and frame pictures are read in blocks of 500 bytes, the title picture
// refills in blocks of 480.
constexpr std::size_t kFirstBlock = 500;
constexpr std::size_t kStampRefill = 500;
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
bool advanceRowPhase(State& s) {
  int& phase = s.data.pictureRowPhase;
  phase = phase >= 4 ? 1 : phase + 1;
  if (s.shell.windowScale == 2 && phase == 2) phase = 4;
  if (s.shell.windowScale == 4) phase = 1;
  return phase < 4;
}

void appendNumber(std::string& out, int value, int& base) {
  while (value - base >= kEscapeByte) {
    out.push_back(static_cast<char>(kEscapeByte));
    base += kEscapeByte;
  }
  out.push_back(static_cast<char>(value - base));
}

std::string encodeSegments(const std::vector<PictureSegment>& segments) {
  std::string out;
  int base = 0;
  for (const auto& seg : segments) {
    appendNumber(out, seg.start, base);
    appendNumber(out, seg.end, base);
  }
  return out;
}

std::vector<PictureSegment> inkRuns(const MonoImage& image, int y) {
  std::vector<PictureSegment> runs;
  const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
  const auto inkAt = [&](int x) {
    const std::size_t at = rowStart + static_cast<std::size_t>(x);
    return at < image.ink.size() && image.ink[at] != 0;
  };
  for (int x = 0; x < image.width;) {
    if (!inkAt(x)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < image.width && inkAt(x)) ++x;
    runs.push_back({start, x - 1});
  }
  return runs;
}

// Closes the narrowest gap (the leftmost of equals) until the row fits its count byte.
std::string encodeRow(std::vector<PictureSegment> runs) {
  std::string data = encodeSegments(runs);
  while (data.size() > kMaxRowBytes) {
    if (runs.size() < 2) throw std::length_error("picture row too wide for the run-length format");
    std::size_t narrowest = 1;
    for (std::size_t i = 2; i < runs.size(); ++i) {
      if (runs[i].start - runs[i - 1].end < runs[narrowest].start - runs[narrowest - 1].end) {
        narrowest = i;
      }
    }
    runs[narrowest - 1].end = runs[narrowest].end;
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(narrowest));
    data = encodeSegments(runs);
  }
  return data;
}

}  // namespace

void RunLengthRows::startAfterLeadingByte(std::size_t block) {
  buffer_ = reader_.takeUpTo(block);
  pos_ = buffer_.empty() ? 0 : 1;
}

std::optional<std::string_view> RunLengthRows::next() {
  if (buffer_.size() - pos_ < refill_) {
    buffer_.erase(0, pos_);
    pos_ = 0;
    buffer_ += reader_.takeUpTo(refill_);
  }
  if (pos_ >= buffer_.size()) return std::nullopt;
  const std::size_t n = static_cast<unsigned char>(buffer_[pos_]);
  if (buffer_.size() - pos_ - 1 < n) return std::nullopt;
  const std::string_view row(buffer_.data() + pos_ + 1, n);
  pos_ += 1 + n;
  return row;
}

std::string encodeRunLengthPicture(const MonoImage& image) {
  std::string out(1, '\0');
  for (int y = 0; y < image.height; ++y) {
    const std::string row = encodeRow(inkRuns(image, y));
    out.push_back(static_cast<char>(row.size()));
    out += row;
  }
  return out;
}

std::vector<PictureSegment> decodeRunLengthRow(std::string_view rowData) {
  std::vector<PictureSegment> segments;
  int base = 0;
  std::optional<int> start;
  for (const char c : rowData) {
    const int b = static_cast<unsigned char>(c);
    if (b == kEscapeByte) {
      base += kEscapeByte;
      continue;
    }
    if (!start) {
      start = base + b;
    } else {
      segments.push_back({*start, base + b});
      start.reset();
    }
  }
  return segments;
}

int pictureRowCount(std::string_view issueLetter) {
  if (issueLetter.size() != 1) return 0;
  for (const auto& entry : kIssueRows) {
    if (entry.issue == issueLetter[0]) return entry.rows;
  }
  return 0;
}

void drawPicture(State& s, std::string_view sectionName) {
  drawPictureRows(s, sectionName, pictureRowCount(s.cat.issueLetter), kStampRefill, s.cat.pictureColour);
}

void drawPictureRows(State& s, std::string_view sectionName, int rowCount, std::size_t refill, int colour) {
  s.data.pictureRowPhase = 1;
  const int scale = s.shell.windowScale;
  const auto reader = openSection(s, sectionName);
  std::optional<RowSource> rows;
  if (reader) rows.emplace(*reader, refill);
  for (int r = 0; r < rowCount; ++r) {
    // A missing section, or one that ends before the picture's last row, draws
    // the rows it holds; the row phase still runs through all the issue's rows,
    // so that the title picture drawn after it drops the same rows either way.
    const auto data = rows ? rows->next() : std::nullopt;
    if (!data) {
      rows.reset();
      advanceRowPhase(s);
      continue;
    }
    if (!advanceRowPhase(s)) continue;
    ++s.data.pictureY;
    for (const auto& seg : decodeRunLengthRow(*data)) {
      const int x1 = s.data.pictureX + scale * seg.start / 4;
      // A short segment keeps at least one pixel and never grows by rounding.
      const int x2 = seg.end - seg.start >= 3
                         ? s.data.pictureX + scale * seg.end / 4 + 1
                         : x1 + scale * (seg.end - seg.start) / 4 + 1;
      drawLine(s, x1, s.data.pictureY, x2, s.data.pictureY, colour);
    }
  }
}

void drawTitlePicture(State& s) {
  const auto reader = openSection(s, kTitleSection);
  if (!reader) return;
  RowSource rows(*reader, kTitleRefill);
  const int scale = s.shell.windowScale;
  s.data.pictureY = static_cast<int>(roundHalfEven(scale * 18 / 4.0));
  for (int r = 0; r < kTitleRows; ++r) {
    const auto data = rows.next();
    if (!data) return;
    if (!advanceRowPhase(s)) continue;
    ++s.data.pictureY;
    for (const auto& seg : decodeRunLengthRow(*data)) {
      const int x1 = static_cast<int>(roundHalfEven(scale * (kTitleOffset + seg.start) / 4.0));
      const int x2 = static_cast<int>(roundHalfEven(scale * (kTitleOffset + seg.end) / 4.0)) + 1;
      drawLine(s, x1, s.data.pictureY, x2, s.data.pictureY, kTitleColour);
    }
  }
}

}  // namespace velmora
