#include "export/bitmap/chart_bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velmora {
namespace {

constexpr std::int64_t kPagePixels = static_cast<std::int64_t>(ChartPage::kStoredRows) * kChartWidth;
constexpr int kShownBytes = kChartBmpRowBytes - kChartBmpMarginBytes;  // 582 groups of 8 pixels
constexpr int kShownColumns = ChartPage::kShownColumns;
// From one row's bytes in the file to the next row of the page (the one above it).
constexpr std::ptrdiff_t kRowDown = -kChartBmpRowBytes;

int mod(int v, int m) { return ((v % m) + m) % m; }

// Eight page bytes as one number, the leftmost pixel in the highest bit.
std::uint64_t loadBigEndian(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}
void storeBigEndian(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  std::memcpy(p, &v, sizeof v);
}

// Bits from ... to (inclusive, the first byte's top bit is bit 0) set or
// cleared: partial bytes through masks, whole bytes in between at once.
void setBits(std::uint8_t* bytes, int from, int to, bool set) {
  const int firstByte = from >> 3, lastByte = to >> 3;
  const auto headMask = static_cast<std::uint8_t>(0xFFu >> (from & 7));
  const auto tailMask = static_cast<std::uint8_t>(0xFFu << (7 - (to & 7)));
  const auto apply = [set](std::uint8_t& byte, std::uint8_t mask) {
    byte = set ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
  };
  if (firstByte == lastByte) {
    apply(bytes[firstByte], static_cast<std::uint8_t>(headMask & tailMask));
    return;
  }
  apply(bytes[firstByte], headMask);
  apply(bytes[lastByte], tailMask);
  if (lastByte - firstByte > 1) {
    std::memset(bytes + firstByte + 1, set ? 0xFF : 0x00, static_cast<std::size_t>(lastByte - firstByte - 1));
  }
}

bool bitAt(const std::uint8_t* bytes, int bit) { return (bytes[bit >> 3] & (0x80u >> (bit & 7))) != 0; }

void put16(std::array<std::uint8_t, kChartBmpHeaderBytes>& h, int at, std::uint32_t v) {
  h[at] = static_cast<std::uint8_t>(v);
  h[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::array<std::uint8_t, kChartBmpHeaderBytes>& h, int at, std::uint32_t v) {
  put16(h, at, v & 0xFFFF);
  put16(h, at + 2, v >> 16);
}

}  // namespace

// --- ChartPage ----------------------------------------------------------------

ChartPage& ChartPage::operator=(const ChartPage& other) {
  if (this == &other) return *this;
  if (!other.isOpen()) {
    clip_ = other.clip_;
    close();
    return *this;
  }
  other.reach(kChartHeight);  // every byte copied is the page's
  allocate();
  std::memcpy(file_.get(), other.file_.get(), kChartBmpFileBytes);
  std::memcpy(hidden_.get(), other.hidden_.get(), kHiddenBytes);
  clip_ = other.clip_;  // allocate() cleared it
  unwritten_ = other.unwritten_;
  return *this;
}

void ChartPage::allocate() {
  // A page reopened keeps its memory: only its bytes are set afresh.
  if (!file_) {
    file_ = std::make_unique_for_overwrite<std::uint8_t[]>(kChartBmpFileBytes);
    hidden_ = std::make_unique_for_overwrite<std::uint8_t[]>(kHiddenBytes);
  }
  const auto header = chartBmpHeader();
  std::copy(header.begin(), header.end(), file_.get());
  std::memset(hidden_.get(), 0, kHiddenBytes);
  clip_.reset();
}

void ChartPage::open() {
  allocate();
  unwritten_ = 1;  // row 0 lies beside the file and is paper already
}

void ChartPage::writePaper(int y) const {
  // A few rows more than asked: text and drawings reach down a row at a time.
  constexpr int kAhead = 32;
  const int last = std::min(std::max(y, unwritten_ + kAhead), kChartHeight);
  if (last < unwritten_) return;
  // Paper and the rows' white margins are the same set bits; the rows lie
  // together in the file, the lowest first.
  std::memset(shownRow(last) - kChartBmpMarginBytes, 0xFF,
              static_cast<std::size_t>(last - unwritten_ + 1) * kChartBmpRowBytes);
  unwritten_ = last + 1;
}

void ChartPage::openRuled(int firstRow, int lastRow, const std::vector<std::uint8_t>& rowBits) {
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, kStoredRows - 1);
  if (firstRow > lastRow) {
    open();
    return;
  }
  allocate();
  unwritten_ = kStoredRows;
  // Every byte of the page written once: paper above and below, and the
  // ruled rows as the file holds them (a row's worth of the ruling, paper
  // where it is shorter). The ruled rows are alike and lie together in the
  // file, so one is made and then copied in ever larger blocks.
  std::array<std::uint8_t, kChartBmpRowBytes> ruling{};
  std::copy_n(rowBits.begin(), std::min<std::size_t>(rowBits.size(), kChartBmpRowBytes), ruling.begin());
  if (firstRow == 0) std::memcpy(rowZero(), ruling.data(), kChartBmpRowBytes);
  std::uint8_t* const image = file_.get() + kChartBmpHeaderBytes;
  std::uint8_t* const imageEnd = image + kChartBmpImageBytes;
  firstRow = std::max(firstRow, 1);
  if (firstRow > lastRow) {
    std::memset(image, 0xFF, kChartBmpImageBytes);
    return;
  }
  std::uint8_t* const ruled = shownRow(lastRow) - kChartBmpMarginBytes;  // the bottom row comes first
  const std::size_t ruledBytes = static_cast<std::size_t>(lastRow - firstRow + 1) * kChartBmpRowBytes;
  std::memset(image, 0xFF, static_cast<std::size_t>(ruled - image));
  std::memset(ruled, 0xFF, kChartBmpMarginBytes);
  for (int k = 0; k < kShownBytes; ++k) {
    ruled[kChartBmpMarginBytes + k] = static_cast<std::uint8_t>(~ruling[static_cast<std::size_t>(k)]);
  }
  for (std::size_t done = kChartBmpRowBytes; done < ruledBytes;) {
    const std::size_t n = std::min(done, ruledBytes - done);
    std::memcpy(ruled + done, ruled, n);
    done += n;
  }
  std::memset(ruled + ruledBytes, 0xFF, static_cast<std::size_t>(imageEnd - (ruled + ruledBytes)));
  for (int y = firstRow; y <= lastRow; ++y) std::memcpy(hiddenRow(y), ruling.data() + kShownBytes, kHiddenRowBytes);
}

void ChartPage::close() {
  file_.reset();
  hidden_.reset();
}

void ChartPage::setSpan(int y, int x1, int x2, bool inked) {
  if (y == 0) {
    setBits(rowZero(), x1, x2, inked);
    return;
  }
  if (x1 < kShownColumns) {
    reach(y);
    setBits(shownRow(y), x1, std::min(x2, kShownColumns - 1), !inked);
  }
  if (x2 >= kShownColumns) setBits(hiddenRow(y), std::max(x1, kShownColumns) - kShownColumns, x2 - kShownColumns, inked);
}

void ChartPage::setBit(std::int64_t at, bool value) {
  if (at < 0 || at >= kPagePixels || !isOpen()) return;
  const int y = static_cast<int>(at / kChartWidth), x = static_cast<int>(at % kChartWidth);
  setSpan(y, x, x, value);
}

void ChartPage::setRange(std::int64_t begin, std::int64_t end, bool value) {
  if (!isOpen()) return;
  begin = std::max<std::int64_t>(begin, 0);
  end = std::min(end, kPagePixels);
  // Row by row: a range that runs past a row's end goes on in the next row.
  while (begin < end) {
    const auto y = static_cast<int>(begin / kChartWidth);
    const std::int64_t rowStart = static_cast<std::int64_t>(y) * kChartWidth;
    const std::int64_t stop = std::min(end, rowStart + kChartWidth);
    setSpan(y, static_cast<int>(begin - rowStart), static_cast<int>(stop - 1 - rowStart), value);
    begin = stop;
  }
}

void ChartPage::setClip(const ChartArea& area) { clip_ = area; }

void ChartPage::aboutToPaint(const ChartArea& area) {
  if (!isOpen()) return;
  ChartArea a = area;
  if (clip_) {
    a = {std::max(a.left, clip_->left), std::max(a.top, clip_->top), std::min(a.right, clip_->right),
         std::min(a.bottom, clip_->bottom)};
  }
  a = {std::max(a.left, 0), std::max(a.top, 1), std::min(a.right, kShownColumns - 1), std::min(a.bottom, kChartHeight)};
  if (a.left > a.right || a.top > a.bottom) return;
  constexpr int kLine = 64;  // bytes the processor fetches at once
  for (int y = a.top; y <= a.bottom; ++y) {
    const std::uint8_t* row = shownRow(y);
    for (int at = a.left >> 3; at <= (a.right >> 3) + kLine - 1; at += kLine) {
      __builtin_prefetch(row + std::min(at, a.right >> 3), 1);
    }
  }
}

void ChartPage::plot(int x, int y) {
  if (clipped(x, y)) return;
  if (x >= 0 && x < kShownColumns && y >= 1 && y <= kChartHeight && isOpen()) {
    // Text written downwards or upwards comes pixel by pixel: the common
    // case without working out the row from a linear position.
    reach(y);
    shownRow(y)[x >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (x & 7)));
    return;
  }
  setBit(static_cast<std::int64_t>(y) * kChartWidth + x, true);
}

void ChartPage::plotBits(int x, int y, const std::uint8_t* bytes, int byteCount) {
  const std::int64_t last = x + 8 * static_cast<std::int64_t>(byteCount) - 1;
  const bool inside = isOpen() && y >= 1 && y <= kChartHeight && x >= 0 && last < kShownColumns &&
                      !(clip_ && (y < clip_->top || y > clip_->bottom || x < clip_->left || last > clip_->right));
  if (!inside) {
    // At the page's ends, on the hidden pixels and across the clip area's
    // edges, pixel by pixel rules.
    PixelSink::plotBits(x, y, bytes, byteCount);
    return;
  }
  // Wholly on the shown part of one row: the bytes shifted into place, eight
  // at a time (glyph rows and the rows of shading dots are dozens of bytes
  // long), each ink bit clearing the page's bit. `spill` is the ink of the
  // previous source byte that lands in the next page byte.
  reach(y);
  std::uint8_t* dst = shownRow(y) + (x >> 3);
  const int shift = x & 7;
  std::uint8_t spill = 0;
  int i = 0;
  for (; i + 8 <= byteCount; i += 8) {
    const std::uint64_t word = loadBigEndian(bytes + i);
    const std::uint64_t ink = (word >> shift) | (static_cast<std::uint64_t>(spill) << 56);
    spill = shift != 0 ? static_cast<std::uint8_t>(word << (8 - shift)) : 0;
    if (ink != 0) storeBigEndian(dst + i, loadBigEndian(dst + i) & ~ink);
  }
  for (; i < byteCount; ++i) {
    const auto ink = static_cast<std::uint8_t>((bytes[i] >> shift) | spill);
    spill = shift != 0 ? static_cast<std::uint8_t>(bytes[i] << (8 - shift)) : 0;
    dst[i] = static_cast<std::uint8_t>(dst[i] & ~ink);
  }
  // Only ink goes past the last byte: that pixel is still on the shown part.
  if (spill != 0) dst[byteCount] = static_cast<std::uint8_t>(dst[byteCount] & ~spill);
}

void ChartPage::paintRun(int x1, int x2, int y) {
  if (clip_) {
    if (y < clip_->top || y > clip_->bottom) return;
    x1 = std::max(x1, clip_->left);
    x2 = std::min(x2, clip_->right);
  }
  if (x1 > x2 || !isOpen()) return;
  if (x1 >= 0 && x2 < kChartWidth && y >= 0 && y <= kChartHeight) {
    setSpan(y, x1, x2, true);
    return;
  }
  const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
  setRange(row + x1, row + x2 + 1, true);
}

void ChartPage::paintHatchedRun(int x1, int x2, int y) {
  if (x1 > x2 || !isOpen()) return;
  const int q = mod(y, 6);
  if (q == 2 || q == 5) return;
  // The pattern is "011" repeated, started at a phase that depends on x1 mod 3
  // and on the row: with the phase 1 it reads "110110...".
  const bool p2 = mod(x1, 3) == 2;
  const bool lowerRows = q == 3 || q == 4;
  const int phase = p2 != lowerRows ? 1 : 0;
  // The clip area is a rectangle: what it lets through is one stretch.
  int from = x1, to = x2;
  if (clip_) {
    if (y < clip_->top || y > clip_->bottom) return;
    from = std::max(from, clip_->left);
    to = std::min(to, clip_->right);
  }
  if (from >= 0 && to < kShownColumns && y >= 1 && y <= kChartHeight) {
    reach(y);
    std::uint8_t* row = shownRow(y);
    for (int x = from; x <= to; ++x) {
      const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
      // Ink clears the file's bit, the pattern's paper sets it.
      if ((x - x1 + phase) % 3 != 0) {
        row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] & ~mask);
      } else {
        row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | mask);
      }
    }
    return;
  }
  const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
  for (int x = from; x <= to; ++x) setBit(row + x, (x - x1 + phase) % 3 != 0);
}

void ChartPage::paintBlock(int x1, int x2, int y1, int y2) {
  if (clip_) {
    y1 = std::max(y1, clip_->top);
    y2 = std::min(y2, clip_->bottom);
    x1 = std::max(x1, clip_->left);
    x2 = std::min(x2, clip_->right);
  }
  if (x1 > x2 || !isOpen()) return;
  if (x1 < 0 || x2 >= kChartWidth) {
    // A block that strays past a row's end carries on in the next row: run by run.
    for (int y = y1; y <= y2; ++y) {
      const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
      setRange(row + x1, row + x2 + 1, true);
    }
    return;
  }
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kChartHeight);
  if (y1 > y2) return;
  if (y1 == 0) setSpan(y1++, x1, x2, true);
  if (x2 >= kShownColumns) {
    for (int y = y1; y <= y2; ++y) setSpan(y, std::max(x1, kShownColumns), x2, true);
    x2 = kShownColumns - 1;
    if (x1 > x2) return;
  }
  // The same bytes and masks on every row (a row is a whole number of
  // bytes), worked out once.
  reach(y2);
  const int firstByte = x1 >> 3, lastByte = x2 >> 3;
  const auto headMask = static_cast<std::uint8_t>(0xFFu >> (x1 & 7));
  const auto tailMask = static_cast<std::uint8_t>(0xFFu << (7 - (x2 & 7)));
  std::uint8_t* row = shownRow(y1);
  for (int y = y1; y <= y2; ++y, row += kRowDown) {
    if (firstByte == lastByte) {
      row[firstByte] = static_cast<std::uint8_t>(row[firstByte] & ~(headMask & tailMask));
      continue;
    }
    row[firstByte] = static_cast<std::uint8_t>(row[firstByte] & ~headMask);
    row[lastByte] = static_cast<std::uint8_t>(row[lastByte] & ~tailMask);
    if (lastByte - firstByte > 1) std::memset(row + firstByte + 1, 0x00, static_cast<std::size_t>(lastByte - firstByte - 1));
  }
}

void ChartPage::paintRows(int y1, int y2, const std::vector<std::uint8_t>& rowBits) {
  if (clip_ || rowBits.size() > static_cast<std::size_t>(kChartBmpRowBytes)) {
    ChartCanvas::paintRows(y1, y2, rowBits);
    return;
  }
  if (!isOpen()) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kChartHeight);
  if (y1 > y2) return;
  if (y1 == 0) paintPattern(0, y1++, rowBits);
  // Only the bytes that carry ink, found once: a few narrow lines across a
  // wide row, painted row after row down the page.
  struct Inked {
    std::size_t at;
    std::uint8_t bits;
  };
  std::vector<Inked> shown, hidden;
  for (std::size_t i = 0; i < rowBits.size(); ++i) {
    if (rowBits[i] == 0) continue;
    if (i < static_cast<std::size_t>(kShownBytes)) {
      shown.push_back({i, rowBits[i]});
    } else {
      hidden.push_back({i - kShownBytes, rowBits[i]});
    }
  }
  // Rows already in memory get the ink added. Rows not yet in memory become
  // paper in one fill and then get the ink, while they are still in the
  // processor's cache.
  if (y2 >= unwritten_) {
    reach(y1 - 1);
    if (y2 >= unwritten_) {
      const int fresh = std::max(y1, unwritten_);
      std::memset(shownRow(y2) - kChartBmpMarginBytes, 0xFF,
                  static_cast<std::size_t>(y2 - fresh + 1) * kChartBmpRowBytes);
      unwritten_ = y2 + 1;
    }
  }
  std::uint8_t* row = shownRow(y1);
  for (int y = y1; y <= y2; ++y, row += kRowDown) {
    for (const Inked& b : shown) row[b.at] = static_cast<std::uint8_t>(row[b.at] & ~b.bits);
  }
  if (hidden.empty()) return;
  for (int y = y1; y <= y2; ++y) {
    for (const Inked& b : hidden) hiddenRow(y)[b.at] |= b.bits;
  }
}

// A column is a block one pixel wide: the same clipping, the same carrying
// over past a row's end, and byte by byte down the rows.
void ChartPage::paintColumn(int x, int y1, int y2) { paintBlock(x, x, y1, y2); }

bool ChartPage::ink(int x, int y) const {
  const std::int64_t at = static_cast<std::int64_t>(y) * kChartWidth + x;
  if (at < 0 || at >= kPagePixels || !isOpen()) return false;
  const int row = static_cast<int>(at / kChartWidth), column = static_cast<int>(at % kChartWidth);
  if (row == 0) return bitAt(rowZero(), column);
  if (column >= kShownColumns) return bitAt(hiddenRow(row), column - kShownColumns);
  if (row >= unwritten_) return false;  // paper not yet in memory
  return !bitAt(shownRow(row), column);
}

std::vector<std::uint8_t> ChartPage::toBmp(int rowsPerCall, const std::function<void()>& onRows) const {
  std::vector<std::uint8_t> out;
  out.reserve(kChartBmpFileBytes);
  writeBmp(
      [&out](const std::uint8_t* bytes, std::size_t count) {
        out.insert(out.end(), bytes, bytes + count);
        return true;
      },
      rowsPerCall, onRows);
  return out;
}

bool ChartPage::writeBmp(const BmpPieceWriter& put, int rowsPerCall, const std::function<void()>& onRows) const {
  if (!isOpen()) {
    // A page without a chart is all paper.
    ChartPage blank;
    blank.open();
    return blank.writeBmp(put, rowsPerCall, onRows);
  }
  reach(kChartHeight);
  // The file is the page's own bytes, handed over in a few large pieces that
  // end on round file offsets (the system's file cache takes whole large
  // blocks faster than many small or ragged ones); the progress moves by the
  // rows each piece completes.
  constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  bool accepted = true;
  int rowsDone = 0, sinceCall = 0;
  for (std::size_t handed = 0; handed < kChartBmpFileBytes;) {
    const std::size_t end = std::min<std::size_t>(handed + kPieceBytes, kChartBmpFileBytes);
    accepted = accepted && put(file_.get() + handed, end - handed);
    handed = end;
    const int rows = static_cast<int>((end - kChartBmpHeaderBytes) / kChartBmpRowBytes);
    if (rowsPerCall <= 0) continue;
    for (sinceCall += rows - rowsDone; sinceCall >= rowsPerCall; sinceCall -= rowsPerCall) {
      if (onRows) onRows();
    }
    rowsDone = rows;
  }
  return accepted;
}

std::array<std::uint8_t, kChartBmpHeaderBytes> chartBmpHeader() {
  std::array<std::uint8_t, kChartBmpHeaderBytes> h{};
  h[0] = 'B';
  h[1] = 'M';
  put32(h, 2, kChartBmpFileBytes);
  put32(h, 6, 0);
  put32(h, 10, kChartBmpHeaderBytes);
  put32(h, 14, 40);
  put32(h, 18, kChartWidth);
  put32(h, 22, kChartHeight);
  put16(h, 26, 1);   // planes
  put16(h, 28, 1);   // bits per pixel
  put32(h, 30, 0);   // no compression
  put32(h, 34, kChartBmpImageBytes);
  put32(h, 38, kChartPixelsPerMetre);
  put32(h, 42, kChartPixelsPerMetre);
  put32(h, 46, 2);   // colours used
  put32(h, 50, 0);   // important colours
  put32(h, 54, 0x00000000);  // entry 0: black
  put32(h, 58, 0x00FFFFFF);  // entry 1: white
  return h;
}

}  // namespace velmora
