#pragma once
// The window's system font (fixed pitch, bold), rendered with FreeType.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/framebuffer.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace velmora {

class SystemFontRenderer {
 public:
  explicit SystemFontRenderer(std::string facePath);
  ~SystemFontRenderer();
  SystemFontRenderer(const SystemFontRenderer&) = delete;
  SystemFontRenderer& operator=(const SystemFontRenderer&) = delete;

  // Draws code page 865 text with the cell's top-left corner at (x, y).
  void draw(Framebuffer& target, int x, int y, std::string_view text, int pointSize, Rgb colour);

 private:
  // A rendered character as runs of ink on its rows, relative to the pen on
  // the baseline. Rendering a glyph costs far more than drawing it, and the
  // screens draw the same few characters over and over.
  struct InkRun {
    int dy;
    int x1;  // first ink column
    int x2;  // one past the last
  };
  struct CachedGlyph {
    bool rendered = false;
    int advance = 0;
    std::vector<InkRun> runs;
  };
  struct SizeCache {
    int ascender = 0;
    int cell = 0;
    std::array<CachedGlyph, 256> glyphs;
  };
  SizeCache& sizeCache(int pixels);
  const CachedGlyph& glyph(SizeCache& size, int pixels, unsigned char code);

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::map<int, std::unique_ptr<SizeCache>> sizes_;
  int facePixels_ = 0;  // the size the face is set to
};

}  // namespace velmora
