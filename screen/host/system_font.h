#pragma once
// The window's system font (fixed pitch, bold), rendered with FreeType.
#include <map>
#include <string>
#include <string_view>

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
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace velmora
