#include "screen/kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "datafile/datafile.h"

namespace velmora {
namespace {

constexpr std::array<Rgb, 26> kColourTable = {
    0x000000,                                                                    // 0: unused
    0x010101, 0x00A000, 0xC1C1C1, 0x500000, 0xAA75B5, 0xD2691E, 0xAA3355, 0x515151,  // 1-8
    0x2040FF, 0x2F4F4F, 0x2F4F4F, 0xDD0000, 0xFFB6C1, 0xFFA500, 0xFFFFFF, 0xB1B1B1,  // 9-16
    0xD1D1D1, 0x483D8B, 0x919191, 0xA08CA0, 0xD8A600, 0x6B8E23, 0xD55656, 0x7846D2,  // 17-24
    0x717171};                                                                   // 25

// Font sections per scale: font20, font25, font28, font38.
struct ScaleFonts {
  int scale;
  const char* names[4];
};
constexpr std::array<ScaleFonts, 3> kWindowFonts = {{
    {2, {"0a020", "0a025", "0a028", "0a038"}},
    {3, {"0a030", "0a036", "0a042", "0a057"}},
    {4, {"0a040", "0a048", "0a056", "0a076"}},
}};

// Point sizes of the grid fonts (large, medium, small) per scale.
struct GridSizes {
  int scale;
  int points[3];
};
constexpr std::array<GridSizes, 3> kGridFontPoints = {{
    {2, {10, 10, 7}},
    {3, {15, 15, 10}},
    {4, {20, 20, 14}},
}};

constexpr int kGlyphHeader = 10;

// A glyph record read in place: the header's fields and its bitmap rows,
// which point into the font file (bounded by its end).
struct Glyph {
  int width = 0;     // low byte of the width field
  int fullWidth = 0; // both bytes, used when measuring
  int ascent = 0;
  int rows = 0;
  const std::uint8_t* bitmap = nullptr;
  std::size_t bitmapSize = 0;

  unsigned char bits(std::size_t at) const { return at < bitmapSize ? bitmap[at] : 0; }
};

Glyph readGlyph(const KitState& k, std::int32_t font, unsigned char code, int recordSize) {
  Glyph g;
  if (!k.fontFile) return g;
  const auto size = static_cast<std::int64_t>(k.fontFile->size());
  const std::int64_t start = static_cast<std::int64_t>(font) + static_cast<std::int64_t>(code) * recordSize;
  if (start < 0 || start >= size) return g;
  const auto length = std::min<std::int64_t>(recordSize, size - start);
  if (length < kGlyphHeader) return g;
  const std::uint8_t* record = k.fontFile->data() + start;
  g.ascent = record[3];
  g.fullWidth = (record[4] << 8) | record[5];
  g.width = record[5];
  g.rows = record[7];
  g.bitmap = record + kGlyphHeader;
  g.bitmapSize = static_cast<std::size_t>(length - kGlyphHeader);
  return g;
}

int recordSizeFor(const KitState& k) {
  if (k.textColour == kWorkFileColourLarge) return 512;
  return k.windowScale == 2 ? 48 : 512;
}

// The pen runs in 64 bits: a text request may stand anywhere an int can
// reach, and its pen must be able to move on from there. Pixels that no int
// can name are outside every window and chart page.
using Pen = std::int64_t;

bool nameable(Pen v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

Pen scaledPen(int scale, Pen v) { return std::llrint(static_cast<double>(scale) * static_cast<double>(v) / 2.0); }

void plot(KitState& k, Pen penX, Pen penY) {
  if (!nameable(penX) || !nameable(penY)) return;
  const int x = static_cast<int>(penX), y = static_cast<int>(penY);
  const int colour = k.textColour;
  if (colour > 0) {
    k.window.set(x, y, colourRgb(k, colour));
    return;
  }
  // Colour 0 names no colour at all and draws nothing.
  if (colour != kWorkFileColour && colour != kWorkFileColourLarge) return;
  // Half tone keeps the pixels whose column and row are both even or both odd.
  if (k.textHalfTone && ((x + y) % 2 != 0)) return;
  if (k.workFile) k.workFile->plot(x, y);
}

// Draws a glyph's rows into the window in the text colour, row i at top + i,
// its first bit at `left`; the ink of each row goes in runs, clipped to the
// window.
void inkRows(KitState& k, const Glyph& g, int bytesPerRow, Pen left, Pen top) {
  Framebuffer& w = k.window;
  const Rgb rgb = colourRgb(k, k.textColour);
  const Pen bitsPerRow = static_cast<Pen>(bytesPerRow) * 8;
  for (int i = 0; i < g.rows; ++i) {
    const Pen py = top + i;
    if (py < 0 || py >= w.height) continue;
    Rgb* row = w.pixels.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(w.width);
    const std::size_t rowStart = static_cast<std::size_t>(i) * bytesPerRow;
    if (rowStart >= g.bitmapSize) break;  // no ink beyond the record
    Pen bit = 0;
    while (bit < bitsPerRow) {
      const auto inked = [&](Pen b) { return (g.bits(rowStart + static_cast<std::size_t>(b / 8)) & (0x80u >> (b % 8))) != 0; };
      if (!inked(bit)) {
        ++bit;
        continue;
      }
      Pen end = bit + 1;
      while (end < bitsPerRow && inked(end)) ++end;
      const Pen from = std::max<Pen>(0, left + bit), to = std::min<Pen>(w.width, left + end);
      if (from < to) std::fill(row + from, row + to, rgb);
      bit = end;
    }
  }
}

// The longest glyph row: the width field's low byte, at most 255 pixels.
constexpr int kMaxRowBytes = 32;

bool toChartPage(const KitState& k) {
  return (k.textColour == kWorkFileColour || k.textColour == kWorkFileColourLarge) && k.workFile;
}

// Half tone keeps the pixels whose column and row are both even or both odd.
// Along a glyph row that is every other bit: the even ones (mask 0xAA) when
// the row's first pixel is kept, else the odd ones. Without half tone, all.
std::uint8_t halfToneMask(const KitState& k, Pen firstX, Pen firstY) {
  if (!k.textHalfTone) return 0xFF;
  return ((firstX + firstY) & 1) == 0 ? 0xAA : 0x55;
}

// Row i of a glyph as the ink to draw: straight from the record when it is
// whole there and nothing is masked, else copied into `buffer` with paper for
// what the record lacks. Null when the row begins past the record's end (a
// damaged header may claim more rows than the record holds).
const std::uint8_t* inkOfRow(const Glyph& g, int i, int bytesPerRow, std::uint8_t mask,
                             std::array<std::uint8_t, kMaxRowBytes>& buffer) {
  const std::size_t rowStart = static_cast<std::size_t>(i) * bytesPerRow;
  if (rowStart >= g.bitmapSize) return nullptr;
  const std::uint8_t* row = g.bitmap + rowStart;
  if (mask == 0xFF && rowStart + static_cast<std::size_t>(bytesPerRow) <= g.bitmapSize) return row;
  for (int b = 0; b < bytesPerRow; ++b) buffer[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(g.bits(rowStart + b) & mask);
  return buffer.data();
}

// Text into the chart page written left to right goes row by row rather than
// pixel by pixel. False (nothing drawn) when the text does not go to the page
// or its rows are not all nameable.
bool inkRowsToWorkFile(KitState& k, const Glyph& g, int bytesPerRow, Pen left, Pen top) {
  if (!toChartPage(k)) return false;
  if (!nameable(left) || !nameable(left + 8 * static_cast<Pen>(bytesPerRow)) || !nameable(top) ||
      !nameable(top + g.rows)) {
    return false;
  }
  std::array<std::uint8_t, kMaxRowBytes> buffer{};
  for (int i = 0; i < g.rows; ++i) {
    const std::uint8_t* row = inkOfRow(g, i, bytesPerRow, halfToneMask(k, left, top + i), buffer);
    if (!row) break;
    k.workFile->plotBits(static_cast<int>(left), static_cast<int>(top + i), row, bytesPerRow);
  }
  return true;
}

// Text into the chart page written upwards or downwards: glyph row i is the
// page column left + i, its bits going up the page from row `bottom`. Each
// stretch of ink bits goes to the page as one piece of column. False (nothing
// drawn) as for rows.
bool inkColumnsToWorkFile(KitState& k, const Glyph& g, int bytesPerRow, Pen left, Pen bottom) {
  if (!toChartPage(k)) return false;
  const Pen bits = 8 * static_cast<Pen>(bytesPerRow);
  if (!nameable(left) || !nameable(left + g.rows) || !nameable(bottom) || !nameable(bottom - bits)) return false;
  std::array<std::uint8_t, kMaxRowBytes> buffer{};
  for (int i = 0; i < g.rows; ++i) {
    const Pen x = left + i;
    const std::uint8_t* row = inkOfRow(g, i, bytesPerRow, halfToneMask(k, x, bottom), buffer);
    if (!row) break;
    forEachInkRun(row, static_cast<int>(bits), [&](int first, int last) {
      k.workFile->plotColumn(static_cast<int>(x), static_cast<int>(bottom - last), static_cast<int>(bottom - first));
    });
  }
  return true;
}

Pen textLength(const KitState& k, std::string_view text, Pen spacing, Pen space, int recordSize) {
  Pen length = -spacing;
  for (const char c : text) {
    if (c == ' ') {
      length += space;
      continue;
    }
    const Glyph g = readGlyph(k, k.textFont, static_cast<unsigned char>(c), recordSize);
    length += g.fullWidth + spacing;
    if (c == '1') length += static_cast<int>(roundHalfEven(0.6 * g.fullWidth));
  }
  return length;
}

void fillBoxRgb(KitState& k, int x1, int y1, int x2, int y2, Rgb rgb) {
  Framebuffer& w = k.window;
  const int left = std::max(0, x1), right = std::min(w.width, x2);
  const int top = std::max(0, y1), bottom = std::min(w.height, y2);
  // Inverted boxes and boxes wholly outside the window cover no pixel.
  if (left >= right || top >= bottom) return;
  // The first row is filled pixel by pixel and the others copied from it:
  // a block copy is several times faster than storing the pixels one by
  // one, and boxes of text cells are wide and many rows high.
  const std::size_t width = static_cast<std::size_t>(w.width);
  const std::size_t count = static_cast<std::size_t>(right - left);
  Rgb* const first = w.pixels.data() + static_cast<std::size_t>(top) * width + static_cast<std::size_t>(left);
  std::fill_n(first, count, rgb);
  for (int y = top + 1; y < bottom; ++y) {
    std::memcpy(first + static_cast<std::size_t>(y - top) * width, first, count * sizeof(Rgb));
  }
}

void keyCap(KitState& k, int width) {
  const int x = k.textX;
  const int y = k.textY;
  const int savedDirection = k.textDirection;
  fillBox(k, scaled(k, x - 1), scaled(k, y - 10), scaled(k, x + width), scaled(k, y + 2), 16);
  fillBox(k, scaled(k, x), scaled(k, y - 9), scaled(k, x + width), scaled(k, y + 2), 11);
  k.textX = x + width / 2;
  k.textDirection = 0;
  k.textFont = k.font28;
  k.textColour = 15;
  printText(k);
  k.textX = x;
  k.textDirection = savedDirection;
}

}  // namespace

long roundHalfEven(double v) { return std::lrint(v); }  // default rounding mode: to nearest even

int scaledBy(int scale, int v) {
  return static_cast<int>(roundHalfEven(static_cast<double>(scale) * v / 2.0));
}

int scaled(const KitState& k, int v) { return scaledBy(k.windowScale, v); }

void setColourTable(KitState& k) {
  k.colourTable = kColourTable;
  k.foregroundColour = 8;
  k.backgroundColour = 15;
}

Rgb colourRgb(const KitState& k, int colour) {
  if (colour < 1 || colour > 25) return kColourTable[8];
  const Rgb c = k.colourTable[static_cast<std::size_t>(colour)];
  return c != 0 ? c : kColourTable[static_cast<std::size_t>(colour)];
}

void loadFonts(KitState& k, const ByteSpan& dataFile) {
  k.fontFile = &dataFile;
  const auto* fonts = &kWindowFonts[1];
  for (const auto& f : kWindowFonts) {
    if (f.scale == k.windowScale) fonts = &f;
  }
  std::int32_t* windowHandles[4] = {&k.font20, &k.font25, &k.font28, &k.font38};
  for (int i = 0; i < 4; ++i) {
    if (const auto font = lookUpSection(dataFile, fonts->names[i])) {
      *windowHandles[i] = font->start;
    }
  }
  const std::pair<const char*, std::int32_t*> chartFonts[] = {
      {"0a090", &k.font90},   {"0a120", &k.font120}, {"0a150", &k.font150},
      {"0a160", &k.font160},  {"0a170", &k.font170}, {"0a180", &k.font180},
      {"0a200", &k.font200}};
  for (const auto& [name, handle] : chartFonts) {
    if (const auto font = lookUpSection(dataFile, name)) *handle = font->start;
  }
}

int windowWidthFor(int scale) { return scale == 2 ? 640 : scale == 4 ? 1280 : 960; }
int windowHeightFor(int scale) { return scale == 2 ? 480 : scale == 4 ? 960 : 720; }

void clearWindow(KitState& k) {
  ++k.wholeWindowDrawings;
  fillBoxRgb(k, 0, 0, k.window.width, k.window.height, colourRgb(k, 15));
}

void fillBox(KitState& k, int x1, int y1, int x2, int y2, int colour) {
  fillBoxRgb(k, x1, y1, x2, y2, colourRgb(k, colour));
}

void drawLine(KitState& k, int x1, int y1, int x2, int y2, int colour) {
  const Rgb rgb = colourRgb(k, colour);
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {  // the end pixel itself is not drawn
    k.window.set(x, y, rgb);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void setPixel(KitState& k, int x, int y, int colour) { k.window.set(x, y, colourRgb(k, colour)); }

void printText(KitState& k) {
  const int recordSize = recordSizeFor(k);
  const bool toWindow = k.textColour >= 0;
  const int keptX = k.textX, keptY = k.textY, keptSpacing = k.letterSpacing, keptSpace = k.spaceWidth;
  Pen x = k.textX, y = k.textY, spacing = k.letterSpacing, space = k.spaceWidth;
  if (toWindow) {
    const int scale = k.windowScale;
    x = scaledPen(scale, x);
    y = scaledPen(scale, y);
    spacing = scaledPen(scale, spacing);
    space = scaledPen(scale, space);
  }
  const std::string text = k.textToPrint;
  const int direction = k.textDirection;
  if (direction == 0 || direction == 3) {
    // The rounding applies to the anchor itself: with an odd length the
    // start lands on the even one of the two neighbouring pixels.
    const Pen length = textLength(k, text, spacing, space, recordSize);
    if (direction == 0) x = std::llrint(static_cast<double>(x) - static_cast<double>(length) / 2.0);
    if (direction == 3) y = std::llrint(static_cast<double>(y) + static_cast<double>(length) / 2.0);
  }
  const bool horizontal = direction <= 2;
  const bool reversed = direction == 2 || direction == 5;
  // Unit step of the pen along the writing direction.
  const int stepX = horizontal ? (direction == 2 ? -1 : 1) : 0;
  const int stepY = horizontal ? 0 : (direction == 5 ? 1 : -1);

  for (std::size_t n = 0; n < text.size(); ++n) {
    const char c = text[reversed ? text.size() - 1 - n : n];
    if (c == ' ') {
      x += stepX * space;
      y += stepY * space;
      continue;
    }
    const Glyph g = readGlyph(k, k.textFont, static_cast<unsigned char>(c), recordSize);
    const int bytesPerRow = (g.width + 7) / 8;
    const int oneShift = c == '1' ? static_cast<int>(roundHalfEven(0.2 * g.width)) : 0;
    const Pen rowLeft = (direction == 2 ? x - g.width + 1 : x) + stepX * oneShift;
    if (horizontal && k.textColour > 0) {
      // Into the window from left to right: each row's ink runs as spans.
      inkRows(k, g, bytesPerRow, rowLeft, y - g.ascent + 1);
    } else if (horizontal ? !inkRowsToWorkFile(k, g, bytesPerRow, rowLeft, y - g.ascent + 1)
                          : !inkColumnsToWorkFile(k, g, bytesPerRow, x - g.ascent + 1,
                                                  (direction == 5 ? y + g.width - 1 : y) + stepY * oneShift)) {
      for (int i = 0; i < g.rows; ++i) {
        Pen px, py;
        if (horizontal) {
          px = (direction == 2 ? x - g.width + 1 : x) + stepX * oneShift;
          py = y - g.ascent + 1 + i;
        } else {
          px = x - g.ascent + 1 + i;
          py = (direction == 5 ? y + g.width - 1 : y) + stepY * oneShift;
        }
        // A glyph's rows end with its record: a damaged header may claim more
        // rows and pixels than the record holds, which have no ink to draw.
        const std::size_t rowStart = static_cast<std::size_t>(i) * bytesPerRow;
        if (rowStart >= g.bitmapSize) break;
        for (int b = 0; b < bytesPerRow; ++b) {
          const unsigned char bits = g.bits(rowStart + b);
          for (int bit = 7; bit >= 0; --bit) {
            if (bits & (1u << bit)) plot(k, px, py);
            if (horizontal) {
              ++px;
            } else {
              --py;
            }
          }
        }
      }
    }
    Pen advance = g.width + spacing;
    if (c == '1') advance += roundHalfEven(0.6 * g.width);
    x += stepX * advance;
    y += stepY * advance;
  }
  k.textX = keptX;
  k.textY = keptY;
  k.letterSpacing = keptSpacing;
  k.spaceWidth = keptSpace;
}

void printTextAt(KitState& k, std::string_view text, int x, int y, const TextLook& style) {
  k.textToPrint = std::string(text);
  k.textFont = style.font;
  k.textColour = style.colour;
  k.textX = x;
  k.textY = y;
  k.letterSpacing = style.spacing;
  k.spaceWidth = style.blank;
  k.textDirection = style.direction;
  printText(k);
}

void drawKeyCap(KitState& k) {
  if (k.textToPrint.empty()) return;
  keyCap(k, 24);
}

void drawKeyCapAt(KitState& k, std::string_view label, int x, int y) {
  k.textToPrint = std::string(label);
  k.textX = x;
  k.textY = y;
  drawKeyCap(k);
}

void drawWideKeyCap(KitState& k) { keyCap(k, 36); }

int measureText(KitState& k, std::string_view text) {
  const bool toWindow = k.textColour >= 0;
  const int scale = k.windowScale;
  const Pen spacing = toWindow ? scaledPen(scale, k.letterSpacing) : k.letterSpacing;
  const Pen space = toWindow ? scaledPen(scale, k.spaceWidth) : k.spaceWidth;
  const Pen length = textLength(k, text, spacing, space, recordSizeFor(k));
  return static_cast<int>(std::clamp<Pen>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

WindowImage saveWindowImage(const KitState& k) { return k.window; }

void restoreWindowImage(KitState& k, const WindowImage& image) {
  if (image.width == k.window.width && image.height == k.window.height) k.window = image;
  ++k.wholeWindowDrawings;
}

void setGridFont(KitState& k, GridFontChoice font) {
  k.gridFont = font == GridFontChoice::Large    ? SystemFont::Large
                   : font == GridFontChoice::Medium ? SystemFont::Medium
                                                    : SystemFont::Small;
}

void setGridColour(KitState& k, int colour) { k.gridColour = colour; }

void gridPrint(KitState& k, int column, int row, std::string_view text) {
  gridPrintAt(k, (column - 1) * 8, (row - 1) * 16, text);
}

void gridPrintAt(KitState& k, int x, int y, std::string_view text) {
  if (!k.platform) return;
  const auto* sizes = &kGridFontPoints[1];
  for (const auto& g : kGridFontPoints) {
    if (g.scale == k.windowScale) sizes = &g;
  }
  const int index = k.gridFont == SystemFont::Large ? 0 : k.gridFont == SystemFont::Medium ? 1 : 2;
  k.platform->drawSystemText(k.window, scaled(k, x), scaled(k, y), text, k.gridFont, sizes->points[index],
                             colourRgb(k, k.gridColour));
}

std::string waitKey(KitState& k) {
  if (!k.platform) throw ProgramStop{StopReason::ScriptEnded};
  auto key = k.platform->waitKey(k.window);
  if (!key || key->empty()) throw ProgramStop{StopReason::WindowClosed};
  return *key;
}

void presentWindow(KitState& k) {
  if (k.platform) k.platform->present(k.window);
}

bool progressDue(const KitState& k, std::optional<std::int64_t>& lastShown) {
  const auto now = k.platform ? k.platform->steadyMilliseconds() : std::nullopt;
  if (!now) return true;
  if (!lastShown) {
    lastShown = now;
    return false;
  }
  if (*now - *lastShown < kFrameMilliseconds) return false;
  lastShown = now;
  return true;
}

void beep(KitState& k) {
  ++k.beeps;
  if (k.platform) k.platform->beep();
}

std::int32_t screenFont(const KitState& k, ScreenFont font) {
  struct Handle {
    ScreenFont font;
    std::int32_t KitState::*handle;
  };
  static constexpr Handle kHandles[] = {{ScreenFont::F20, &KitState::font20},
                                        {ScreenFont::F25, &KitState::font25},
                                        {ScreenFont::F28, &KitState::font28},
                                        {ScreenFont::F38, &KitState::font38}};
  for (const auto& h : kHandles) {
    if (h.font == font) return k.*(h.handle);
  }
  return k.font28;
}

}  // namespace velmora
