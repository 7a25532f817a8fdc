/*
 * Draws code page 865 text into a framebuffer with a FreeType face. `draw` converts the point size
 * to pixels and fetches that size's cache. Each byte's glyph is rendered once on first use and
 * kept as horizontal runs of ink. The face has a single current size, shared by all caches;
 * `facePixels_` records it so `glyph` resets it only when a different size was set last. If
 * FreeType or the face fails to load, `face_` stays null and `draw` does nothing.
 */
#include "screen/host/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "datafile/cp865.h"

namespace velmora {

SystemFontRenderer::SystemFontRenderer(std::string facePath) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  // The library is still released by the destructor when only the face fails.
  if (FT_New_Face(library_, facePath.c_str(), 0, &face_) != 0) face_ = nullptr;
}

SystemFontRenderer::~SystemFontRenderer() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

SystemFontRenderer::SizeCache& SystemFontRenderer::sizeCache(int pixels) {
  auto& entry = sizes_[pixels];
  if (!entry) {
    entry = std::make_unique<SizeCache>();
    // Setting up a new size switches the shared face, so the size is recorded here for `glyph` to
    // check.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    facePixels_ = pixels;
    // FreeType metrics are 26.6 fixed point, so shifting right by 6 drops the fraction: 832
    // becomes 13.
    entry->ascender = static_cast<int>(face_->size->metrics.ascender >> 6);
    // Every cell is as wide as the widest glyph: a character that the face
    // lacks still takes its cell, so grid text keeps its columns.
    entry->cell = static_cast<int>(face_->size->metrics.max_advance >> 6);
  }
  return *entry;
}

const SystemFontRenderer::CachedGlyph& SystemFontRenderer::glyph(SizeCache& size, int pixels, unsigned char code) {
  CachedGlyph& g = size.glyphs[code];
  if (g.rendered) return g;
  // The glyph is marked as done first, so a code that maps to 0 or fails to load is not tried
  // again. It keeps a blank cell.
  g.rendered = true;
  g.advance = size.cell;
  const char32_t cp = cp865ToUnicode(code);
  if (cp == 0) return g;
  if (facePixels_ != pixels) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    facePixels_ = pixels;
  }
  if (FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  for (unsigned row = 0; row < bm.rows; ++row) {
    const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
    // Mono bitmaps pack eight pixels per byte, most significant bit first. Grey ones use a byte
    // per pixel, and 128 or more counts as ink.
    const auto ink = [&](unsigned col) { return mono ? (line[col / 8] & (0x80 >> (col % 8))) != 0 : line[col] >= 128; };
    for (unsigned col = 0; col < bm.width;) {
      if (!ink(col)) {
        ++col;
        continue;
      }
      unsigned end = col;
      while (end < bm.width && ink(end)) ++end;
      // Rows above the baseline get a negative `dy`, because `bitmap_top` is the bitmap's height
      // above it.
      g.runs.push_back({static_cast<int>(row) - slot->bitmap_top, slot->bitmap_left + static_cast<int>(col),
                        slot->bitmap_left + static_cast<int>(end)});
      col = end;
    }
  }
  g.advance = static_cast<int>(slot->advance.x >> 6);
  return g;
}

void SystemFontRenderer::draw(Framebuffer& target, int x, int y, std::string_view text, int pointSize,
                              Rgb colour) {
  if (!face_) return;
  // Points to pixels at the usual 96 dots per inch of a desktop screen.
  const int pixels = (pointSize * 96 + 36) / 72;
  SizeCache& size = sizeCache(pixels);
  const int baseline = y + size.ascender;
  int pen = x;
  for (const char c : text) {
    const CachedGlyph& g = glyph(size, pixels, static_cast<unsigned char>(c));
    for (const InkRun& run : g.runs) {
      const int py = baseline + run.dy;
      // Runs are clipped to the framebuffer. The pen still advances for characters drawn off the
      // edge.
      if (py < 0 || py >= target.height) continue;
      const int left = std::max(0, pen + run.x1);
      const int right = std::min(target.width, pen + run.x2);
      if (left >= right) continue;
      Rgb* row = target.pixels.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(target.width);
      std::fill(row + left, row + right, colour);
    }
    pen += g.advance;
  }
}

}  // namespace velmora
