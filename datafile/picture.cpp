/*
 * Writes and reads the run-length picture format. For writing, each image row becomes ink runs,
 * encodeRow merges runs until they fit one count byte, and the runs are then written as bytes
 * under a running base. For reading, RunLengthRows hands out one row's bytes at a time from a
 * topped-up buffer, decodeRunLengthRow turns them into runs, and the runs become a clipped
 * MonoImage. Both sides share the escape byte 255 and the rule that the base carries across a
 * row's numbers.
 */
#include "datafile/picture.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "datafile/datafile.h"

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

// The base carries over to the row's next number: value 600 from base 0 writes 255, 255, 90 and
// leaves base at 510.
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

// Maximal runs of nonzero ink in row y, left to right; ink 0,1,1,0,1 gives (1,2) and (4,4).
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
    // Gap i lies between runs i-1 and i, and strict less-than keeps the leftmost of equal gaps.
    // Runs (0,2),(5,6),(8,20) have gaps 3 and 2, so the last two merge into (5,20).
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
  // Position 1 skips the leading byte; an empty section leaves nothing to skip.
  pos_ = buffer_.empty() ? 0 : 1;
}

std::optional<std::string_view> RunLengthRows::next() {
  // Consumed bytes are dropped before topping up. With a refill of at least 256, a whole row
  // (count plus up to 255 bytes) is buffered whenever the section holds it.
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
  decodeRunLengthRow(rowData, segments);
  return segments;
}

void decodeRunLengthRow(std::string_view rowData, std::vector<PictureSegment>& segments) {
  segments.clear();
  int base = 0;
  std::optional<int> start;
  // Bytes 255 only raise the base; other bytes alternate as start and end, so 10, 20, 255, 5, 9
  // gives (10,20) and (260,264).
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
}

MonoImage decodeRunLengthPicture(const SectionReader& reader) {
  constexpr int kWidestPicture = 1280;  // one picture unit is one pixel of the largest window
  std::vector<std::vector<PictureSegment>> rows;
  // 480 is above the longest row of 256 bytes, which next relies on.
  RunLengthRows source(reader, 480);
  source.startAfterLeadingByte(500);
  int width = 0;
  while (const auto data = source.next()) {
    auto& row = rows.emplace_back();
    for (PictureSegment seg : decodeRunLengthRow(*data)) {
      // Reversed runs and runs starting beyond the widest window are dropped; ends past it are
      // clipped to 1279.
      if (seg.end < seg.start || seg.start >= kWidestPicture) continue;
      seg.end = std::min(seg.end, kWidestPicture - 1);
      width = std::max(width, seg.end + 1);
      row.push_back(seg);
    }
  }
  // Rows without ink still add to the height; the width is 0 when no run survives.
  MonoImage image{width, static_cast<int>(rows.size()), {}};
  image.ink.assign(static_cast<std::size_t>(image.width) * rows.size(), 0);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (const auto& seg : rows[y]) {
      std::fill_n(image.ink.begin() + static_cast<std::ptrdiff_t>(y * image.width + seg.start), seg.end - seg.start + 1,
                  std::uint8_t{1});
    }
  }
  return image;
}

int pictureRowCount(std::string_view issueLetter) {
  if (issueLetter.size() != 1) return 0;
  for (const auto& entry : kIssueRows) {
    if (entry.issue == issueLetter[0]) return entry.rows;
  }
  return 0;
}

}  // namespace velmora
