#include "export/bitmap/chart_bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velmora {
namespace {

constexpr std::int64_t kPagePixels = static_cast<std::int64_t>(ChartPage::kStoredRows) * kChartWidth;
constexpr int kConvertedBytes = kChartBmpRowBytes - kChartBmpMarginBytes;  // 582 groups of 8 pixels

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

void ChartPage::open() {
  bits_.assign(kBytes, 0);
  clip_.reset();
}

void ChartPage::openRuled(int firstRow, int lastRow, const std::vector<std::uint8_t>& rowBits) {
  // Every byte of the page written once: paper rows, then the ruled rows
  // copied in whole (a row's worth of the ruling, paper where it is shorter).
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, kStoredRows - 1);
  if (firstRow > lastRow) {
    open();
    return;
  }
  std::array<std::uint8_t, kChartBmpRowBytes> ruled{};
  std::copy_n(rowBits.begin(), std::min<std::size_t>(rowBits.size(), kChartBmpRowBytes), ruled.begin());
  clip_.reset();
  bits_.clear();
  bits_.reserve(kBytes);
  bits_.insert(bits_.end(), static_cast<std::size_t>(firstRow) * kChartBmpRowBytes, 0);
  for (int y = firstRow; y <= lastRow; ++y) bits_.insert(bits_.end(), ruled.begin(), ruled.end());
  bits_.resize(kBytes, 0);
}

void ChartPage::close() { std::vector<std::uint8_t>().swap(bits_); }

void ChartPage::setBit(std::int64_t at, bool value) {
  if (at < 0 || at >= kPagePixels || bits_.empty()) return;
  const auto mask = static_cast<std::uint8_t>(0x80u >> (at & 7));
  std::uint8_t& byte = bits_[static_cast<std::size_t>(at >> 3)];
  byte = value ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

void ChartPage::setRange(std::int64_t begin, std::int64_t end, bool value) {
  if (bits_.empty()) return;
  begin = std::max<std::int64_t>(begin, 0);
  end = std::min(end, kPagePixels);
  if (begin >= end) return;
  // Partial bytes at both ends through masks, whole bytes in between at once.
  const std::int64_t firstByte = begin >> 3, lastByte = (end - 1) >> 3;
  const auto headMask = static_cast<std::uint8_t>(0xFFu >> (begin & 7));
  const auto tailMask = static_cast<std::uint8_t>(0xFFu << (7 - ((end - 1) & 7)));
  std::uint8_t* bytes = bits_.data();
  const auto apply = [&](std::int64_t at, std::uint8_t mask) {
    std::uint8_t& byte = bytes[at];
    byte = value ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
  };
  if (firstByte == lastByte) {
    apply(firstByte, static_cast<std::uint8_t>(headMask & tailMask));
    return;
  }
  apply(firstByte, headMask);
  apply(lastByte, tailMask);
  if (lastByte - firstByte > 1) {
    std::memset(bytes + firstByte + 1, value ? 0xFF : 0x00, static_cast<std::size_t>(lastByte - firstByte - 1));
  }
}

void ChartPage::setClip(const ChartArea& area) { clip_ = area; }

void ChartPage::plot(int x, int y) {
  if (clipped(x, y)) return;
  setBit(static_cast<std::int64_t>(y) * kChartWidth + x, true);
}

void ChartPage::plotBits(int x, int y, const std::uint8_t* bytes, int byteCount) {
  const std::int64_t begin = static_cast<std::int64_t>(y) * kChartWidth + x;
  const std::int64_t end = begin + 8 * static_cast<std::int64_t>(byteCount);
  const bool inside = !bits_.empty() && begin >= 0 && end <= kPagePixels &&
                      !(clip_ && (y < clip_->top || y > clip_->bottom || x < clip_->left ||
                                  x + 8 * static_cast<std::int64_t>(byteCount) - 1 > clip_->right));
  if (!inside) {
    // At the page's ends and across the clip area's edges, pixel by pixel rules.
    PixelSink::plotBits(x, y, bytes, byteCount);
    return;
  }
  // Wholly on the page: the bytes shifted into place, eight at a time (glyph
  // rows and the rows of shading dots are dozens of bytes long). `spill` is
  // the ink of the previous source byte that lands in the next page byte.
  std::uint8_t* dst = bits_.data() + (begin >> 3);
  const int shift = static_cast<int>(begin & 7);
  std::uint8_t spill = 0;
  int i = 0;
  for (; i + 8 <= byteCount; i += 8) {
    const std::uint64_t word = loadBigEndian(bytes + i);
    const std::uint64_t ink = (word >> shift) | (static_cast<std::uint64_t>(spill) << 56);
    spill = shift != 0 ? static_cast<std::uint8_t>(word << (8 - shift)) : 0;
    if (ink != 0) storeBigEndian(dst + i, loadBigEndian(dst + i) | ink);
  }
  for (; i < byteCount; ++i) {
    const auto ink = static_cast<std::uint8_t>((bytes[i] >> shift) | spill);
    spill = shift != 0 ? static_cast<std::uint8_t>(bytes[i] << (8 - shift)) : 0;
    dst[i] |= ink;
  }
  // Only ink goes past the last byte: that pixel is still before `end`.
  if (spill != 0) dst[byteCount] |= spill;
}

void ChartPage::paintRun(int x1, int x2, int y) {
  if (clip_) {
    if (y < clip_->top || y > clip_->bottom) return;
    x1 = std::max(x1, clip_->left);
    x2 = std::min(x2, clip_->right);
  }
  if (x1 > x2) return;
  const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
  setRange(row + x1, row + x2 + 1, true);
}

void ChartPage::paintHatchedRun(int x1, int x2, int y) {
  if (x1 > x2) return;
  const int q = mod(y, 6);
  if (q == 2 || q == 5) return;
  // The pattern is "011" repeated, started at a phase that depends on x1 mod 3
  // and on the row: with the phase 1 it reads "110110...".
  const bool p2 = mod(x1, 3) == 2;
  const bool lowerRows = q == 3 || q == 4;
  const int phase = p2 != lowerRows ? 1 : 0;
  const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
  for (int i = 0; i <= x2 - x1; ++i) {
    if (!clipped(x1 + i, y)) setBit(row + x1 + i, (i + phase) % 3 != 0);
  }
}

void ChartPage::paintBlock(int x1, int x2, int y1, int y2) {
  if (clip_) {
    y1 = std::max(y1, clip_->top);
    y2 = std::min(y2, clip_->bottom);
    x1 = std::max(x1, clip_->left);
    x2 = std::min(x2, clip_->right);
  }
  if (x1 > x2 || bits_.empty()) return;
  if (x1 < 0 || x2 >= kChartWidth) {
    // A block that strays past a row's end carries on in the next row: run by run.
    for (int y = y1; y <= y2; ++y) {
      const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
      setRange(row + x1, row + x2 + 1, true);
    }
    return;
  }
  // Within the row: the same bytes and masks on every row (a row is a whole
  // number of bytes), worked out once.
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kStoredRows - 1);
  const int firstByte = x1 >> 3, lastByte = x2 >> 3;
  const auto headMask = static_cast<std::uint8_t>(0xFFu >> (x1 & 7));
  const auto tailMask = static_cast<std::uint8_t>(0xFFu << (7 - (x2 & 7)));
  for (int y = y1; y <= y2; ++y) {
    std::uint8_t* row = bits_.data() + static_cast<std::size_t>(y) * kChartBmpRowBytes;
    if (firstByte == lastByte) {
      row[firstByte] |= static_cast<std::uint8_t>(headMask & tailMask);
      continue;
    }
    row[firstByte] |= headMask;
    row[lastByte] |= tailMask;
    if (lastByte - firstByte > 1) std::memset(row + firstByte + 1, 0xFF, static_cast<std::size_t>(lastByte - firstByte - 1));
  }
}

void ChartPage::paintRows(int y1, int y2, const std::vector<std::uint8_t>& rowBits) {
  if (clip_ || rowBits.size() > static_cast<std::size_t>(kChartBmpRowBytes)) {
    ChartCanvas::paintRows(y1, y2, rowBits);
    return;
  }
  if (bits_.empty()) return;
  // Only the bytes that carry ink, found once: a few narrow lines across a
  // wide row, painted row after row down the page.
  struct Inked {
    std::size_t at;
    std::uint8_t bits;
  };
  std::vector<Inked> inked;
  for (std::size_t i = 0; i < rowBits.size(); ++i) {
    if (rowBits[i] != 0) inked.push_back({i, rowBits[i]});
  }
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kStoredRows - 1);
  for (int y = y1; y <= y2; ++y) {
    std::uint8_t* row = bits_.data() + static_cast<std::size_t>(y) * kChartBmpRowBytes;
    for (const Inked& b : inked) row[b.at] |= b.bits;
  }
}

void ChartPage::paintColumn(int x, int y1, int y2) {
  if (clip_) {
    if (x < clip_->left || x > clip_->right) return;
    y1 = std::max(y1, clip_->top);
    y2 = std::min(y2, clip_->bottom);
  }
  if (bits_.empty()) return;
  if (x < 0 || x >= kChartWidth) {
    // Off the row's ends a pixel lands in a neighbouring row: pixel by pixel.
    for (int y = y1; y <= y2; ++y) setBit(static_cast<std::int64_t>(y) * kChartWidth + x, true);
    return;
  }
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kStoredRows - 1);
  const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
  std::uint8_t* byte = bits_.data() + (x >> 3);
  for (int y = y1; y <= y2; ++y) byte[static_cast<std::size_t>(y) * kChartBmpRowBytes] |= mask;
}

bool ChartPage::ink(int x, int y) const {
  const std::int64_t at = static_cast<std::int64_t>(y) * kChartWidth + x;
  if (at < 0 || at >= kPagePixels || bits_.empty()) return false;
  return (bits_[static_cast<std::size_t>(at >> 3)] & (0x80u >> (at & 7))) != 0;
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
  // About 256 KB a piece: few writes, and a buffer that is still in the
  // cache when the file takes it.
  constexpr int kRowsPerPiece = 440;
  std::vector<std::uint8_t> piece(kChartBmpHeaderBytes + static_cast<std::size_t>(kRowsPerPiece) * kChartBmpRowBytes);
  const auto header = chartBmpHeader();
  std::copy(header.begin(), header.end(), piece.begin());
  std::size_t used = kChartBmpHeaderBytes;
  bool accepted = true;
  const auto hand = [&] {
    accepted = accepted && put(piece.data(), used);
    used = 0;
  };
  // The BMP stores the bottom row first. Each row: 48 white pixels, then the
  // page's columns 0 ... 4655 with ink as palette entry 0 (black), i.e. the
  // page's bits inverted. Columns 4656 ... 4703 fall off the right edge.
  int count = 0;
  for (int y = kChartHeight; y >= 1; --y) {
    if (used + kChartBmpRowBytes > piece.size()) hand();
    std::uint8_t* row = piece.data() + used;
    std::memset(row, 0xFF, kChartBmpRowBytes);
    if (!bits_.empty()) {
      std::uint8_t* pixels = row + kChartBmpMarginBytes;
      const std::uint8_t* src = bits_.data() + static_cast<std::size_t>(y) * kChartBmpRowBytes;
      // Eight bytes at a time: the row is long and this runs for every row.
      int k = 0;
      for (; k + 8 <= kConvertedBytes; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, src + k, sizeof word);
        word = ~word;
        std::memcpy(pixels + k, &word, sizeof word);
      }
      for (; k < kConvertedBytes; ++k) pixels[k] = static_cast<std::uint8_t>(~src[k]);
    }
    used += kChartBmpRowBytes;
    if (rowsPerCall > 0 && ++count == rowsPerCall) {
      count = 0;
      if (onRows) onRows();
    }
  }
  hand();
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
