#pragma once
// Tiny bitmap fonts and a prepared state for the screen-kit tests. Glyphs are
// plain shapes of known size, so every drawn pixel can be predicted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/support/container_builder.h"

namespace velmora::kittest {

enum class Fill {
  Box,     // every pixel of the glyph is ink
  Corner,  // only the top row and the leftmost column
};

struct GlyphShape {
  unsigned char code;
  int width;
  int ascent;
  int rows;
  Fill fill = Fill::Box;
};

// A font section: 256 records of `recordSize` bytes, the given glyphs filled
// in, every other record empty. The bytes the printer must not read are set to
// 0xEE so that reading them would show.
inline std::string fontSection(int recordSize, const std::vector<GlyphShape>& glyphs) {
  std::string font(static_cast<std::size_t>(recordSize) * 256, '\0');
  for (const GlyphShape& g : glyphs) {
    const std::size_t at = static_cast<std::size_t>(g.code) * recordSize;
    const int bytesPerRow = (g.width + 7) / 8;
    font[at + 0] = font[at + 1] = font[at + 2] = font[at + 6] = font[at + 8] = font[at + 9] =
        static_cast<char>(0xEE);
    font[at + 3] = static_cast<char>(g.ascent);
    font[at + 4] = static_cast<char>(g.width >> 8);
    font[at + 5] = static_cast<char>(g.width & 0xFF);
    font[at + 7] = static_cast<char>(g.rows);
    for (int row = 0; row < g.rows; ++row) {
      for (int col = 0; col < g.width; ++col) {
        const bool ink = g.fill == Fill::Box || row == 0 || col == 0;
        if (!ink) continue;
        const std::size_t byte = at + 10 + static_cast<std::size_t>(row) * bytesPerRow + col / 8;
        font[byte] = static_cast<char>(font[byte] | (0x80 >> (col % 8)));
      }
    }
  }
  return font;
}

// The glyphs most tests print. The blank has ink on purpose: a blank must
// never be drawn from the font.
inline const std::vector<GlyphShape>& standardGlyphs() {
  static const std::vector<GlyphShape> glyphs = {
      {'A', 5, 7, 7},
      {'B', 3, 4, 6},  // reaches two rows below the baseline
      {'1', 8, 7, 7},
      {' ', 4, 7, 7},
      {'F', 4, 3, 3, Fill::Corner},
      {'W', 10, 2, 2},  // two bitmap bytes per row
  };
  return glyphs;
}

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// Inclusive bounds of a pixel set.
struct Rect {
  int left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "[" << r.left << ".." << r.right << "] x [" << r.top << ".." << r.bottom << "]";
}

inline PixelSet rectPixels(const Rect& r) {
  PixelSet set;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) set.insert({x, y});
  }
  return set;
}

inline PixelSet pixelsOfColour(const Framebuffer& image, Rgb colour) {
  PixelSet set;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) == colour) set.insert({x, y});
    }
  }
  return set;
}

inline PixelSet pixelsNotOfColour(const Framebuffer& image, Rgb colour) {
  PixelSet set;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) != colour) set.insert({x, y});
    }
  }
  return set;
}

inline std::optional<Rect> boundsOf(const PixelSet& set) {
  if (set.empty()) return std::nullopt;
  Rect r{set.begin()->first, set.begin()->second, set.begin()->first, set.begin()->second};
  for (const auto& [x, y] : set) {
    r.left = std::min(r.left, x);
    r.right = std::max(r.right, x);
    r.top = std::min(r.top, y);
    r.bottom = std::max(r.bottom, y);
  }
  return r;
}

// The stretches of consecutive columns (or rows) that hold ink: one per glyph
// when the glyphs stand apart.
inline std::vector<std::pair<int, int>> inkRuns(const PixelSet& set, bool alongX) {
  std::set<int> coords;
  for (const auto& [x, y] : set) coords.insert(alongX ? x : y);
  std::vector<std::pair<int, int>> runs;
  for (const int c : coords) {
    if (!runs.empty() && runs.back().second == c - 1) {
      runs.back().second = c;
    } else {
      runs.push_back({c, c});
    }
  }
  return runs;
}

// Collects what the printer writes into a chart page.
class RecordingSink : public PixelSink {
 public:
  void plot(int x, int y) override { pixels.insert({x, y}); }
  PixelSet pixels;
};

class KitTest : public ::testing::Test {
 protected:
  // A state at `scale` with an empty white window and the given sections as
  // its data file.
  void prepare(int scale, const std::vector<testing::TestSection>& sections) {
    s->kit.windowScale = scale;
    useDataBytes(s->data, testing::buildContainer(sections));
    setColourTable(s->kit);
    s->kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(s->kit, 15));
  }

  // A state with one window font of the scale's record size, selected as the
  // text font, colour 1 and no spacing.
  void prepareWithFont(int scale) {
    prepare(scale, {{"0a028", fontSection(scale == 2 ? 48 : 512, standardGlyphs())}});
    s->kit.textFont = handleOf("0a028");
    s->kit.textColour = 1;
  }

  std::int32_t handleOf(const std::string& section) {
    const auto place = lookUpSection(s->data.bytes, section);
    EXPECT_TRUE(place) << section;
    return place ? place->start : 0;
  }

  PixelSet ink() const { return pixelsNotOfColour(s->kit.window, colourRgb(s->kit, 15)); }

  std::unique_ptr<State> s = std::make_unique<State>();
};

}  // namespace velmora::kittest
