#pragma once
// Lettering for the generated line drawings: text from the sans face, rendered
// without hinting and thresholded to ink, straight or along an ellipse.
#include <memory>
#include <string>
#include <string_view>

#include "data/gen/common/drawing_canvas.h"

namespace velmora::gen {

enum class Align { Left, Centre, Right };

struct TextStyle {
  double capHeight = 40;  // height of a capital letter in pixels
  double bold = 0;        // pixels added to every stroke
  double tracking = 0;    // extra pixels between letters
};

// Where an arc of text runs on its ellipse.
enum class ArcSide {
  Top,     // over the top, letters standing outwards from the baseline ellipse
  Bottom,  // under the bottom, letters standing inwards (towards the centre)
};

class TextFace {
 public:
  // The sans face the data file is made from.
  TextFace();
  explicit TextFace(const std::string& path);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  // Advance width of `utf8` in pixels.
  double measure(std::string_view utf8, const TextStyle& style);
  // `style` made smaller, if need be, so that the text is at most `maxWidth` wide.
  TextStyle fitted(std::string_view utf8, TextStyle style, double maxWidth);

  // The ink of a text on a horizontal baseline; `left`/`top` place the image.
  struct Ink {
    MonoImage image;
    int left = 0;
    int top = 0;
  };
  Ink render(std::string_view utf8, double x, double baseline, const TextStyle& style, Align align);

  void draw(Canvas& canvas, std::string_view utf8, double x, double baseline, const TextStyle& style,
            Align align);
  // As draw, with a margin of `halo` pixels cleared around the letters.
  void drawWithHalo(Canvas& canvas, std::string_view utf8, double x, double baseline,
                    const TextStyle& style, Align align, int halo);
  // Centred on the top or bottom of the ellipse (cx, cy, rx, ry), which is the baseline.
  void drawOnEllipse(Canvas& canvas, std::string_view utf8, double cx, double cy, double rx, double ry,
                     ArcSide side, const TextStyle& style);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::gen
