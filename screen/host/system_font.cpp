#include "screen/host/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "datafile/cp865.h"

namespace velmora {

SystemFontRenderer::SystemFontRenderer(std::string facePath) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  if (FT_New_Face(library_, facePath.c_str(), 0, &face_) != 0) face_ = nullptr;
}

SystemFontRenderer::~SystemFontRenderer() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

void SystemFontRenderer::draw(Framebuffer& target, int x, int y, std::string_view text, int pointSize,
                              Rgb colour) {
  if (!face_) return;
  // Points to pixels at the usual 96 dots per inch of a desktop screen.
  const int pixels = (pointSize * 96 + 36) / 72;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
  const int baseline = y + static_cast<int>(face_->size->metrics.ascender >> 6);
  // Every cell is as wide as the widest glyph: a character that the face
  // lacks still takes its cell, so grid text keeps its columns.
  const int cell = static_cast<int>(face_->size->metrics.max_advance >> 6);
  int pen = x;
  for (const char c : text) {
    const char32_t cp = cp865ToUnicode(static_cast<std::uint8_t>(c));
    if (cp == 0 || FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
      pen += cell;
      continue;
    }
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bm = g->bitmap;
    const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        const bool ink = mono ? (line[col / 8] & (0x80 >> (col % 8))) != 0 : line[col] >= 128;
        if (ink) {
          target.set(pen + g->bitmap_left + static_cast<int>(col), baseline - g->bitmap_top + static_cast<int>(row),
                     colour);
        }
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
}

}  // namespace velmora
