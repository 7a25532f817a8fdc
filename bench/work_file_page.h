#pragma once
// The chart page kept the slow way, as a yardstick for the page in memory: a
// work file on disk holding one byte per pixel ('0' paper, '1' ink), 6611 rows
// of 4704 bytes (about 31 MB). The page set-up writes every row once, one
// positioned write per row (a printing chart's rows 131 ... 6230 with the
// sheet grid's row pattern already in them); after that every run is one
// positioned write, every pixel of a vertical line or of a glyph one
// positioned write of its own, and the conversion reads the file back one row
// per read, turning each group of 8 bytes into one BMP byte (a group of paper
// straight into 255).
//
// It is meant to cost what the work-file form cost, no more and no less. Two
// places where it differs, and why they are as they are: the grid's columns
// were once painted here run by run on every row (some 67 000 writes the
// work-file form never made), which made the yardstick slower than the form
// itself, so they now come with the rows as that form wrote them; and the
// glyphs are read from the data file in memory instead of with one file read
// per glyph, which leaves the yardstick a little faster than that form (a
// 512-byte read costs well under a microsecond, a page has a few thousand
// glyphs at most, under 1 % of the yardstick), so any ratio it gives errs on
// the side of the chart in memory looking slower.
//
// It draws with the same geometry as the page in memory (linear positions,
// the clip area, nothing outside rows 0 ... 6610), so both give the same BMP.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/bitmap/chart_bitmap.h"

namespace velmora::bench {

class WorkFilePage : public ChartCanvas {
 public:
  explicit WorkFilePage(std::filesystem::path folder) : path_(std::move(folder) / "BMPFILE.TMP") {}
  ~WorkFilePage() override { close(); }
  WorkFilePage(const WorkFilePage&) = delete;
  WorkFilePage& operator=(const WorkFilePage&) = delete;

  // False once any write or read failed.
  bool ok() const { return ok_; }

  void open() override { writeRows(0, -1, {}); }

  // The printing chart's page set-up writes the grid's row pattern into its
  // rows 131 ... 6230 as it writes the page's rows, one positioned write per
  // row, and paints only the grid's horizontal lines afterwards; the columns
  // are never painted run by run.
  void openRuled(int firstRow, int lastRow, const std::vector<std::uint8_t>& rowBits) override {
    writeRows(firstRow, lastRow, rowBits);
  }

  void close() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
  }

  void plot(int x, int y) override {
    if (clipped(x, y)) return;
    putAt(static_cast<std::int64_t>(y) * kChartWidth + x, "1", 1);
  }

  void paintRun(int x1, int x2, int y) override {
    if (clip_) {
      if (y < clip_->top || y > clip_->bottom) return;
      x1 = std::max(x1, clip_->left);
      x2 = std::min(x2, clip_->right);
    }
    if (x1 > x2) return;
    ink_.assign(static_cast<std::size_t>(x2 - x1 + 1), '1');
    putAt(static_cast<std::int64_t>(y) * kChartWidth + x1, ink_.data(), ink_.size());
  }

  // "011" repeated from a phase set by x1 mod 3 and y mod 6, written whole
  // (its '0's too) on four rows of every six.
  void paintHatchedRun(int x1, int x2, int y) override {
    if (x1 > x2) return;
    const int q = ((y % 6) + 6) % 6;
    if (q == 2 || q == 5) return;
    std::string run;
    if (((x1 % 3) + 3) % 3 == 2) run = (q == 3 || q == 4) ? "0" : "11";
    else if (q == 3 || q == 4) run = "11";
    while (run.size() < static_cast<std::size_t>(x2 - x1 + 1)) run += "011";
    run.resize(static_cast<std::size_t>(x2 - x1 + 1));
    // The clip area is a rectangle: what it lets through is one stretch.
    int from = x1, to = x2;
    if (clip_) {
      if (y < clip_->top || y > clip_->bottom) return;
      from = std::max(x1, clip_->left);
      to = std::min(x2, clip_->right);
      if (from > to) return;
    }
    putAt(static_cast<std::int64_t>(y) * kChartWidth + from, run.data() + (from - x1),
          static_cast<std::size_t>(to - from + 1));
  }

  void paintColumn(int x, int y1, int y2) override {
    for (int y = y1; y <= y2; ++y) plot(x, y);
  }

  void setClip(const ChartArea& area) override { clip_ = area; }
  void clearClip() override { clip_.reset(); }

  std::vector<std::uint8_t> toBmp(int rowsPerCall, const std::function<void()>& onRows) const override {
    std::vector<std::uint8_t> out;
    out.reserve(kChartBmpFileBytes);
    const auto header = chartBmpHeader();
    out.insert(out.end(), header.begin(), header.end());
    std::vector<char> row(kChartWidth);
    int count = 0;
    for (int y = kChartHeight; y >= 1; --y) {
      const auto at = static_cast<off_t>(y) * kChartWidth;
      if (fd_ < 0 || ::pread(fd_, row.data(), row.size(), at) != static_cast<ssize_t>(row.size())) ok_ = false;
      out.insert(out.end(), kChartBmpMarginBytes, 0xFF);
      for (int k = 0; k < kChartBmpRowBytes - kChartBmpMarginBytes; ++k) {
        const char* group = row.data() + 8 * k;
        if (std::all_of(group, group + 8, [](char c) { return c == '0'; })) {
          out.push_back(0xFF);
          continue;
        }
        std::uint8_t byte = 0;
        for (int b = 0; b < 8; ++b) byte = static_cast<std::uint8_t>((byte << 1) | (group[b] == '1' ? 0 : 1));
        out.push_back(byte);
      }
      if (rowsPerCall > 0 && ++count == rowsPerCall) {
        count = 0;
        if (onRows) onRows();
      }
    }
    return out;
  }

 private:
  static constexpr int kRows = kChartHeight + 1;
  static constexpr std::int64_t kPixels = static_cast<std::int64_t>(kRows) * kChartWidth;

  // Every row of the page from position 0, one write per row: paper, or the
  // ink of `rowBits` on rows firstRow ... lastRow.
  void writeRows(int firstRow, int lastRow, const std::vector<std::uint8_t>& rowBits) {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ok_ = fd_ >= 0;
    clip_.reset();
    const std::string paper(kChartWidth, '0');
    std::string ruled = paper;
    for (int x = 0; x < kChartWidth && static_cast<std::size_t>(x / 8) < rowBits.size(); ++x) {
      if ((rowBits[static_cast<std::size_t>(x / 8)] & (0x80u >> (x % 8))) != 0) ruled[static_cast<std::size_t>(x)] = '1';
    }
    for (int y = 0; y < kRows; ++y) {
      const std::string& row = (y >= firstRow && y <= lastRow) ? ruled : paper;
      put(static_cast<std::int64_t>(y) * kChartWidth, row.data(), row.size());
    }
  }

  bool clipped(int x, int y) const {
    return clip_ && (x < clip_->left || x > clip_->right || y < clip_->top || y > clip_->bottom);
  }

  // Writes the part of [at, at + n) that lies on the page.
  void putAt(std::int64_t at, const char* bytes, std::size_t n) {
    std::int64_t begin = at, end = at + static_cast<std::int64_t>(n);
    begin = std::max<std::int64_t>(begin, 0);
    end = std::min(end, kPixels);
    if (begin >= end) return;
    put(begin, bytes + (begin - at), static_cast<std::size_t>(end - begin));
  }

  void put(std::int64_t at, const char* bytes, std::size_t n) {
    if (fd_ < 0 || ::pwrite(fd_, bytes, n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) ok_ = false;
  }

  std::filesystem::path path_;
  int fd_ = -1;
  mutable bool ok_ = true;
  std::optional<ChartArea> clip_;
  std::string ink_;
};

}  // namespace velmora::bench
