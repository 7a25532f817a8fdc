#pragma once
// The chart page in memory: 4704 x 6610 pixels at 600 dpi, black on white, and
// its 1-bit BMP form.
//
// A pixel (x, y) lives at the linear position y * 4704 + x, exactly as in a
// one-byte-per-pixel work file, so a coordinate that strays past a row's end
// lands at the start of the next row just as it would there; anything outside
// rows 0 ... 6610 is dropped. Row 0 exists but never reaches the BMP, nor do
// columns 4656 ... 4703 (the BMP's rows start with a 48-pixel margin).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "screen/kit_state.h"

namespace velmora {

inline constexpr int kChartWidth = 4704;          // pixels per row
inline constexpr int kChartHeight = 6610;         // rows 1 ... 6610 go into the BMP
inline constexpr int kChartBmpRowBytes = 588;     // 4704 / 8
inline constexpr int kChartBmpMarginBytes = 6;    // 48 white pixels on the left of every BMP row
inline constexpr int kChartBmpHeaderBytes = 62;
inline constexpr std::uint32_t kChartBmpImageBytes = kChartBmpRowBytes * kChartHeight;  // 3 886 680
inline constexpr std::uint32_t kChartBmpFileBytes = kChartBmpHeaderBytes + kChartBmpImageBytes;
inline constexpr std::int32_t kChartPixelsPerMetre = 23622;  // 600 dpi

// A rectangle of page pixels, edges included.
struct ChartArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// What the chart layouts draw on: a page of the geometry above, whatever
// holds its pixels.
class ChartCanvas : public PixelSink {
 public:
  // Makes every pixel paper (allocating what the page needs).
  virtual void open() = 0;
  // Makes every pixel paper except on rows firstRow ... lastRow, which all
  // start out with the ink of `rowBits` (one bit per pixel from column 0, most
  // significant first; a row's worth at most): a page whose rows come ruled,
  // as the sheet grid's columns are.
  virtual void openRuled(int firstRow, int lastRow, const std::vector<std::uint8_t>& rowBits) {
    open();
    for (int y = firstRow; y <= lastRow; ++y) paintPattern(0, y, rowBits);
  }
  // Gives back what the page holds.
  virtual void close() = 0;

  // Ink from x1 to x2 inclusive on row y (nothing when x1 > x2).
  virtual void paintRun(int x1, int x2, int y) = 0;
  // The span x1 ... x2 in the hatch pattern: ink and paper in a 3-pixel rhythm
  // whose phase depends on x1 mod 3 and y mod 6; rows with y mod 6 = 2 or 5
  // are left alone. The paper pixels of the pattern clear ink below them.
  virtual void paintHatchedRun(int x1, int x2, int y) = 0;
  // Ink at (x, y) for y = y1 ... y2 (nothing when y1 > y2).
  virtual void paintColumn(int x, int y1, int y2) = 0;
  // The run x1 ... x2 on every row from y1 to y2: a solid block.
  virtual void paintBlock(int x1, int x2, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) paintRun(x1, x2, y);
  }
  // The runs of `rowBits` (one bit per pixel from column 0, most significant
  // first) on every row from y1 to y2: vertical lines side by side.
  virtual void paintRows(int y1, int y2, const std::vector<std::uint8_t>& rowBits) {
    for (int y = y1; y <= y2; ++y) paintPattern(0, y, rowBits);
  }
  // A pattern of runs on row y: each stretch of set bits of `bytes` (most
  // significant first, the first at x) painted as a run.
  virtual void paintPattern(int x, int y, const std::vector<std::uint8_t>& bytes) {
    forEachInkRun(bytes.data(), static_cast<int>(8 * bytes.size()),
                  [&](int first, int last) { paintRun(x + first, x + last, y); });
  }

  // While an area is set, the painters and the text printer change nothing
  // outside it: the layouts keep each cell's drawing and texts in their cell
  // whatever the data hold. (A coordinate outside the area is dropped, not
  // carried over into the next row.)
  virtual void setClip(const ChartArea& area) = 0;
  virtual void clearClip() = 0;

  // Tells the page that much is about to be painted in `area` (a flaw
  // drawing, row after row): a page in memory fetches that part ahead, so
  // that the rows do not arrive one slow memory read after another. Changes
  // no pixel.
  virtual void aboutToPaint(const ChartArea& area) { (void)area; }

  // The complete BMP file. `onRows` is called after every `rowsPerCall`
  // converted rows (progress display); 0 means never.
  virtual std::vector<std::uint8_t> toBmp(int rowsPerCall = 0, const std::function<void()>& onRows = {}) const = 0;

  // Takes the next piece of the BMP file; false when it could not be written.
  using BmpPieceWriter = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;
  // The same BMP file handed to `put` piece by piece, in order. Every row is
  // converted (and `onRows` called) whatever `put` answers; false when it
  // refused a piece.
  virtual bool writeBmp(const BmpPieceWriter& put, int rowsPerCall = 0,
                        const std::function<void()>& onRows = {}) const {
    const auto bmp = toBmp(rowsPerCall, onRows);
    return put(bmp.data(), bmp.size());
  }
};

// The program's page, held in memory exactly as its BMP file lies on disk:
// the header, then the rows from the bottom up, each with its white margin,
// ink as a cleared bit (palette entry 0 is black). Writing the chart is then
// one pass of the page's own bytes into the file, with nothing to convert.
// The pixels that never reach the file (row 0, columns 4656 ... 4703) are kept
// beside it, so that a drawing straying over them behaves as on the work file.
//
// A blank page is made paper as it is drawn, from the top down: the rows from
// `unwritten_` on are paper that is not yet in memory, filled in when
// something is first drawn on or below them, or when the file is written.
// A flaw chart draws its bands down the page, and the rows of each band
// then go into memory once, with the band's lines already on them.
class ChartPage : public ChartCanvas {
 public:
  static constexpr int kStoredRows = kChartHeight + 1;  // rows 0 ... 6610
  static constexpr int kShownColumns = 8 * (kChartBmpRowBytes - kChartBmpMarginBytes);  // 4656
  static constexpr int kHiddenRowBytes = (kChartWidth - kShownColumns) / 8;              // 6
  // Row 0 whole, then the hidden columns of every row.
  static constexpr std::size_t kHiddenBytes =
      kChartBmpRowBytes + static_cast<std::size_t>(kStoredRows) * kHiddenRowBytes;
  static constexpr std::size_t kBytes = kChartBmpFileBytes + kHiddenBytes;

  ChartPage() = default;
  ChartPage(const ChartPage& other) { *this = other; }
  ChartPage& operator=(const ChartPage& other);
  ChartPage(ChartPage&&) noexcept = default;
  ChartPage& operator=(ChartPage&&) noexcept = default;
  ~ChartPage() override = default;

  void open() override;
  void openRuled(int firstRow, int lastRow, const std::vector<std::uint8_t>& rowBits) override;
  void close() override;
  bool isOpen() const { return file_ != nullptr; }

  // Text drawn with a work-file colour plots here.
  void plot(int x, int y) override;
  void plotRun(int x1, int x2, int y) override { paintRun(x1, x2, y); }
  void plotColumn(int x, int y1, int y2) override { paintColumn(x, y1, y2); }
  void plotBits(int x, int y, const std::uint8_t* bytes, int byteCount) override;

  void paintRun(int x1, int x2, int y) override;
  void paintHatchedRun(int x1, int x2, int y) override;
  void paintColumn(int x, int y1, int y2) override;
  void paintBlock(int x1, int x2, int y1, int y2) override;
  void paintRows(int y1, int y2, const std::vector<std::uint8_t>& rowBits) override;
  void paintPattern(int x, int y, const std::vector<std::uint8_t>& bytes) override {
    plotBits(x, y, bytes.data(), static_cast<int>(bytes.size()));
  }

  bool ink(int x, int y) const;

  void setClip(const ChartArea& area) override;
  void clearClip() override { clip_.reset(); }
  void aboutToPaint(const ChartArea& area) override;

  std::vector<std::uint8_t> toBmp(int rowsPerCall = 0, const std::function<void()>& onRows = {}) const override;
  // The page's own bytes, in a few large pieces (the progress is stepped by
  // the rows each piece completes).
  bool writeBmp(const BmpPieceWriter& put, int rowsPerCall = 0,
                const std::function<void()>& onRows = {}) const override;

 private:
  // The shown bytes of row y (1 ... 6610): 582 bytes, column 0 in the top
  // bit of the first, a set bit is paper.
  std::uint8_t* shownRow(int y) const {
    return file_.get() + kChartBmpHeaderBytes + static_cast<std::size_t>(kChartHeight - y) * kChartBmpRowBytes +
           kChartBmpMarginBytes;
  }
  // Ink (set bits) of row 0, and of columns 4656 ... of row y.
  std::uint8_t* rowZero() const { return hidden_.get(); }
  std::uint8_t* hiddenRow(int y) const {
    return hidden_.get() + kChartBmpRowBytes + static_cast<std::size_t>(y) * kHiddenRowBytes;
  }
  void allocate();
  // Rows up to y (and a few beyond) in memory as paper, if they are not yet.
  void reach(int y) const {
    if (y >= unwritten_) writePaper(y);
  }
  void writePaper(int y) const;
  // Ink (or paper) on x1 ... x2 of row y, all within the page's rows and columns.
  void setSpan(int y, int x1, int x2, bool inked);
  void setRange(std::int64_t begin, std::int64_t end, bool value);  // linear pixel positions, end exclusive
  void setBit(std::int64_t at, bool value);

  bool clipped(int x, int y) const {
    return clip_ && (x < clip_->left || x > clip_->right || y < clip_->top || y > clip_->bottom);
  }

  std::unique_ptr<std::uint8_t[]> file_;    // kChartBmpFileBytes when open
  std::unique_ptr<std::uint8_t[]> hidden_;  // kHiddenBytes when open
  std::optional<ChartArea> clip_;
  mutable int unwritten_ = kStoredRows;  // the first row not yet in memory (none when kStoredRows)
};

// The 62-byte header of every chart BMP.
std::array<std::uint8_t, kChartBmpHeaderBytes> chartBmpHeader();

}  // namespace velmora
