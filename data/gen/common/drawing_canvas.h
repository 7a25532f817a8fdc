#pragma once
// A one-colour drawing surface for the generated line drawings (stamp pictures,
// flaw details). Shapes are given in pixel coordinates with fractions; a pixel
// takes part in a shape when its centre lies inside it, so the same calls always
// give the same pixels.
#include <string>
#include <vector>

#include "datafile/picture.h"

namespace velmora::gen {

struct Point {
  double x = 0;
  double y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const MonoImage& image() const { return image_; }

  // Following shapes draw ink (true) or take it away again (false).
  void setInk(bool ink) { ink_ = ink; }

  bool inkAt(int x, int y) const;
  void plot(int x, int y);

  void fillRect(double x0, double y0, double x1, double y1);
  // A rectangle outline whose lines lie inside the given corners.
  void strokeRect(double x0, double y0, double x1, double y1, double thickness);
  void fillEllipse(double cx, double cy, double rx, double ry);
  // An elliptic ring whose line is centred on the ellipse (rx, ry).
  void strokeEllipse(double cx, double cy, double rx, double ry, double thickness);
  void fillPolygon(const std::vector<Point>& points);
  void line(Point a, Point b, double thickness);
  void polyline(const std::vector<Point>& points, double thickness, bool closed);

  // Horizontal hatching inside an ellipse: lines of `thickness` rows every `step` rows.
  void hatchEllipse(double cx, double cy, double rx, double ry, int step, int thickness);
  void hatchRect(double x0, double y0, double x1, double y1, int step, int thickness);

  // Copies the ink of `src` with its top-left corner at (dx, dy).
  void paste(const MonoImage& src, int dx, int dy);
  // As paste, after clearing a margin of `halo` pixels around the pasted ink,
  // so that lettering stands free of hatching behind it.
  void pasteWithHalo(const MonoImage& src, int dx, int dy, int halo);

 private:
  template <typename Inside>
  void fillWhere(int x0, int y0, int x1, int y1, Inside inside);

  MonoImage image_;
  bool ink_ = true;
};

// The ink of `image` grown by `radius` pixels in every direction (round pen).
MonoImage dilate(const MonoImage& image, int radius);

// Portable bitmap (raw "P4") bytes of an image.
std::string encodePbm(const MonoImage& image);

}  // namespace velmora::gen
