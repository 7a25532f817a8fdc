/*
 * Rasterises the one-colour shapes of the drawing canvas into a row-major image of one byte per
 * pixel, and turns such images into portable bitmap bytes. Every filled shape goes through
 * fillWhere, which clips a pixel box to the image and plots each pixel whose centre passes the
 * shape's test; outlines, lines, hatching and pasted images all end in plot. The current ink flag
 * decides whether plot sets or clears a pixel, so the same shapes can draw or erase, and
 * pasteWithHalo relies on this to clear a grown outline before pasting.
 */
#include "data/gen/common/drawing_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmora::gen {
namespace {

int floorInt(double v) { return static_cast<int>(std::floor(v)); }
int ceilInt(double v) { return static_cast<int>(std::ceil(v)); }

// Distance from (px, py) to the closest point of segment ab: the projection parameter t is clamped
// to the segment, and a zero-length segment measures to a.
double distanceToSegment(double px, double py, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSq = dx * dx + dy * dy;
  double t = lengthSq > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSq : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = a.x + t * dx - px, qy = a.y + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

Canvas::Canvas(int width, int height) {
  image_.width = width;
  image_.height = height;
  // A new canvas starts with no ink anywhere.
  image_.ink.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

// Pixels outside the image read as no ink.
bool Canvas::inkAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return false;
  return image_.ink[static_cast<std::size_t>(y) * image_.width + x] != 0;
}

// Writes the current ink value, so with ink off this erases; coordinates outside the image are
// ignored, which lets shapes run over the edges.
void Canvas::plot(int x, int y) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  image_.ink[static_cast<std::size_t>(y) * image_.width + x] = ink_ ? 1 : 0;
}

template <typename Inside>
void Canvas::fillWhere(int x0, int y0, int x1, int y1, Inside inside) {
  // The box is clipped to the image first, and each remaining pixel is tested at its centre (x +
  // 0.5, y + 0.5).
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image_.width - 1);
  y1 = std::min(y1, image_.height - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (inside(x + 0.5, y + 0.5)) plot(x, y);
    }
  }
}

// Half-open in both axes: for x0 = 1.2 and x1 = 3.7 the centres 1.5, 2.5 and 3.5 pass, so columns
// 1 to 3 are filled.
void Canvas::fillRect(double x0, double y0, double x1, double y1) {
  fillWhere(floorInt(x0), floorInt(y0), ceilInt(x1), ceilInt(y1),
            [&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

// Four bars inside the corners, each t wide; they overlap at the corners.
void Canvas::strokeRect(double x0, double y0, double x1, double y1, double t) {
  fillRect(x0, y0, x1, y0 + t);
  fillRect(x0, y1 - t, x1, y1);
  fillRect(x0, y0, x0 + t, y1);
  fillRect(x1 - t, y0, x1, y1);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry) {
  fillWhere(floorInt(cx - rx), floorInt(cy - ry), ceilInt(cx + rx), ceilInt(cy + ry),
            [&](double x, double y) {
              const double u = (x - cx) / rx, v = (y - cy) / ry;
              return u * u + v * v <= 1.0;
            });
}

// The ring lies between the ellipse grown by t/2 and the one shrunk by t/2; when the inner radii
// reach zero the whole outer ellipse is filled.
void Canvas::strokeEllipse(double cx, double cy, double rx, double ry, double t) {
  const double ox = rx + t / 2, oy = ry + t / 2, ix = rx - t / 2, iy = ry - t / 2;
  fillWhere(floorInt(cx - ox), floorInt(cy - oy), ceilInt(cx + ox), ceilInt(cy + oy),
            [&](double x, double y) {
              const double u = (x - cx) / ox, v = (y - cy) / oy;
              if (u * u + v * v > 1.0) return false;
              if (ix <= 0 || iy <= 0) return true;
              const double p = (x - cx) / ix, q = (y - cy) / iy;
              return p * p + q * q > 1.0;
            });
}

// Fewer than three points enclose nothing and draw nothing.
void Canvas::fillPolygon(const std::vector<Point>& points) {
  if (points.size() < 3) return;
  double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const auto& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  fillWhere(floorInt(minX), floorInt(minY), ceilInt(maxX), ceilInt(maxY), [&](double x, double y) {
    bool inside = false;  // even-odd rule
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[i], b = points[j];
      // Crossing test on a ray to the right: edges that do not straddle y, horizontal ones
      // included, are skipped, so the division never has a zero denominator.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  });
}

// Every pixel within t/2 of the segment, which gives the stroke round ends and lets joined
// segments meet without gaps.
void Canvas::line(Point a, Point b, double t) {
  const double r = t / 2;
  fillWhere(floorInt(std::min(a.x, b.x) - r), floorInt(std::min(a.y, b.y) - r),
            ceilInt(std::max(a.x, b.x) + r), ceilInt(std::max(a.y, b.y) + r),
            [&](double x, double y) { return distanceToSegment(x, y, a, b) <= r; });
}

void Canvas::polyline(const std::vector<Point>& points, double t, bool closed) {
  for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i], t);
  // A two-point line is not closed, since closing it would only repeat its one segment.
  if (closed && points.size() > 2) line(points.back(), points.front(), t);
}

void Canvas::hatchEllipse(double cx, double cy, double rx, double ry, int step, int thickness) {
  fillWhere(floorInt(cx - rx), floorInt(cy - ry), ceilInt(cx + rx), ceilInt(cy + ry),
            [&](double x, double y) {
              const double u = (x - cx) / rx, v = (y - cy) / ry;
              // The test uses absolute canvas rows, so with step 4 and thickness 1 the hatching
              // lies on rows 0, 4, 8 and so on, and neighbouring hatched shapes line up.
              return u * u + v * v <= 1.0 && floorInt(y) % step < thickness;
            });
}

void Canvas::hatchRect(double x0, double y0, double x1, double y1, int step, int thickness) {
  fillWhere(floorInt(x0), floorInt(y0), ceilInt(x1), ceilInt(y1), [&](double x, double y) {
    return x >= x0 && x < x1 && y >= y0 && y < y1 && floorInt(y) % step < thickness;
  });
}

void Canvas::paste(const MonoImage& src, int dx, int dy) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      if (src.ink[static_cast<std::size_t>(y) * src.width + x]) plot(dx + x, dy + y);
    }
  }
}

// The grown copy is larger by halo on each side, hence the offset by -halo to keep it centred on
// the source.
void Canvas::pasteWithHalo(const MonoImage& src, int dx, int dy, int halo) {
  const MonoImage grown = dilate(src, halo);
  const bool ink = ink_;
  // The margin is cleared with ink off, then the caller's ink setting is restored before the
  // source is pasted over the cleared area.
  ink_ = false;
  paste(grown, dx - halo, dy - halo);
  ink_ = ink;
  paste(src, dx, dy);
}

MonoImage dilate(const MonoImage& image, int radius) {
  MonoImage out;
  out.width = image.width + 2 * radius;
  out.height = image.height + 2 * radius;
  out.ink.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  std::vector<Point> pen;
  // Pen offsets within a circle of the given radius; a radius of 1 gives the centre and its four
  // direct neighbours.
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius) pen.push_back({static_cast<double>(dx), static_cast<double>(dy)});
    }
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.ink[static_cast<std::size_t>(y) * image.width + x]) continue;
      for (const auto& p : pen) {
        // The output is larger by radius on every side, so source pixel (x, y) sits at (x +
        // radius, y + radius) and every pen offset stays inside.
        const int ox = x + radius + static_cast<int>(p.x), oy = y + radius + static_cast<int>(p.y);
        out.ink[static_cast<std::size_t>(oy) * out.width + ox] = 1;
      }
    }
  }
  return out;
}

std::string encodePbm(const MonoImage& image) {
  std::string out = "P4\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n";
  // Rows are padded to whole bytes: a width of 10 gives 2 bytes per row, the last 6 bits left
  // zero.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 7) / 8;
  for (int y = 0; y < image.height; ++y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < image.width; ++x) {
      if (image.ink[static_cast<std::size_t>(y) * image.width + x]) {
        // The leftmost pixel of each byte is its most significant bit, and an ink pixel is a set
        // bit.
        row[static_cast<std::size_t>(x / 8)] =
            static_cast<char>(static_cast<unsigned char>(row[static_cast<std::size_t>(x / 8)]) | (0x80 >> (x % 8)));
      }
    }
    out += row;
  }
  return out;
}

}  // namespace velmora::gen
