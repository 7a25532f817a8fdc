#pragma once
// Screen-kit part of the program state: the scale, colours, the persistent text
// request, the font handles of the current scale and the window image.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/data_state.h"
#include "screen/framebuffer.h"
#include "screen/platform.h"

namespace velmora {

// Calls ink(first, last) for every stretch of set bits among the first
// `bitCount` bits of `bytes` (most significant bit first), left to right;
// bytes without ink are passed over whole.
template <typename Ink>
void forEachInkRun(const std::uint8_t* bytes, int bitCount, Ink&& ink) {
  const auto set = [bytes](int b) { return (bytes[b / 8] & (0x80u >> (b % 8))) != 0; };
  for (int b = 0; b < bitCount;) {
    if (bytes[b / 8] == 0) {
      b = (b / 8 + 1) * 8;
      continue;
    }
    if (!set(b)) {
      ++b;
      continue;
    }
    int end = b + 1;
    while (end < bitCount && set(end)) ++end;
    ink(b, end - 1);
    b = end;
  }
}

// Receives the ink pixels of text drawn into a chart page (text colour -1/-2).
class PixelSink {
 public:
  virtual ~PixelSink() = default;
  virtual void plot(int x, int y) = 0;
  // The pixels x1 ... x2 of row y, as plot would set them one by one.
  virtual void plotRun(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) plot(x, y);
  }
  // The pixels y1 ... y2 of column x, as plot would set them one by one: a
  // stretch of a glyph written upwards or downwards.
  virtual void plotColumn(int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) plot(x, y);
  }
  // The set bits of `bytes` (most significant first) as pixels from (x, y)
  // rightwards, as plot would set them one by one: a row of a glyph.
  virtual void plotBits(int x, int y, const std::uint8_t* bytes, int byteCount) {
    forEachInkRun(bytes, 8 * byteCount, [&](int first, int last) { plotRun(x + first, x + last, y); });
  }
};

// Text colours below 1 do not name a colour-table entry but the chart page.
inline constexpr int kWorkFileColour = -1;
inline constexpr int kWorkFileColourLarge = -2;  // always reads 512-byte glyph records

struct KitState {
  int windowScale = 0;                // 2, 3 or 4: window pixels per two base units
  std::array<Rgb, 26> colourTable{};  // entries 1-25

  // The text request: persists between calls, callers change only what differs.
  std::string textToPrint;
  std::int32_t textFont = 0;     // font handle = start offset of a font section
  int textColour = 0;            // colour-table number (> 0) or a work-file colour (-1, -2)
  int textX = 0;
  int textY = 0;
  int letterSpacing = 0;
  int textDirection = 0;
  int spaceWidth = 0;
  bool textHalfTone = false;

  // The data file the font handles point into (glyphs are read from it).
  const ByteSpan* fontFile = nullptr;
  // Font handles loaded at every front-page draw.
  std::int32_t font20 = 0, font25 = 0, font28 = 0, font38 = 0;
  std::int32_t font90 = 0, font120 = 0, font150 = 0, font160 = 0, font170 = 0, font180 = 0,
               font200 = 0;

  // Grid-text facility.
  SystemFont gridFont = SystemFont::Large;
  int gridColour = 8;

  // Window foreground/background colour numbers.
  int foregroundColour = 8;
  int backgroundColour = 15;

  // Run-length picture drawing.
  int pictureX = 0;             // pixels: horizontal origin of a picture
  int pictureY = 0;             // pixels: the row before the next drawn row
  int pictureRowPhase = 0;      // 1-4, carried on from one picture to the next

  Framebuffer window;           // the window's pixels
  // Counts the times the whole window was cleared or replaced at once: a
  // screen that redraws only what changed knows by it that its record of
  // what the window shows no longer holds.
  std::uint64_t wholeWindowDrawings = 0;
  Platform* platform = nullptr; // the machine behind the window
  PixelSink* workFile = nullptr;// target of work-file text (chart export)
  long beeps = 0;               // how many beeps this run made
};

}  // namespace velmora
