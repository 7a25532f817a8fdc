// velmora-icon: draws the program's desktop icon from the title picture of a
// data file, in each size asked for, as OUTDIR/NxN/apps/velmora.png (the
// layout of an icon theme's fixed-size folders).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "datafile/picture.h"
#include "screen/host/png_writer.h"
#include "screen/kit.h"
#include "screen/kit_state.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitleSection = "VELMORA";
// The front page's right panel: the title picture in colour 15 on colour 8.
constexpr int kPanelColour = 8;
constexpr int kTitleColour = 15;
// Each icon pixel is the average of this many samples across and down.
constexpr int kSamples = 8;

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
};

Box inkBounds(const velmora::MonoImage& image) {
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.ink[static_cast<std::size_t>(y) * image.width + x]) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

bool inkAt(const velmora::MonoImage& image, int x, int y) {
  return image.ink[static_cast<std::size_t>(y) * image.width + x] != 0;
}

// The first letter of the title's word, for icons too small to show the whole
// title legibly. The word's rows are the longest band of inked rows without a
// long rule (the ornaments above and below are rules); its first letter is the
// first group of inked columns in that band. Nothing when no such band is found.
std::optional<Box> firstLetter(const velmora::MonoImage& image, const Box& ink) {
  const int longRule = (ink.right - ink.left + 1) / 4;
  int bestTop = -1, bestLength = 0;
  int runTop = -1;
  for (int y = ink.top; y <= ink.bottom + 1; ++y) {
    bool wordRow = false;
    if (y <= ink.bottom) {
      int run = 0, longest = 0;
      for (int x = ink.left; x <= ink.right; ++x) {
        run = inkAt(image, x, y) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      wordRow = longest > 0 && longest < longRule;
    }
    if (wordRow && runTop < 0) runTop = y;
    if (!wordRow && runTop >= 0) {
      if (y - runTop > bestLength) {
        bestTop = runTop;
        bestLength = y - runTop;
      }
      runTop = -1;
    }
  }
  if (bestLength < 8) return std::nullopt;
  Box letter{-1, bestTop, -1, bestTop + bestLength - 1};
  for (int x = ink.left; x <= ink.right; ++x) {
    bool inked = false;
    for (int y = letter.top; y <= letter.bottom && !inked; ++y) inked = inkAt(image, x, y);
    if (inked && letter.left < 0) letter.left = x;
    if (!inked && letter.left >= 0) {
      letter.right = x - 1;
      break;
    }
  }
  if (letter.left < 0 || letter.right < 0) return std::nullopt;
  return letter;
}

// Whether the point (x, y) lies in the square of side `size` whose corners are
// rounded by `radius`.
bool insideRoundedSquare(double x, double y, double size, double radius) {
  const double cx = std::clamp(x, radius, size - radius);
  const double cy = std::clamp(y, radius, size - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The part `ink` of the title picture, scaled to fit the square with a margin
// and centred, on a panel-coloured square with rounded corners; everything
// around is clear.
std::vector<std::uint8_t> drawIcon(const velmora::MonoImage& title, const Box& ink, int size, velmora::Rgb panel,
                                   velmora::Rgb titleInk) {
  const int inkWidth = ink.right - ink.left + 1;
  const int inkHeight = ink.bottom - ink.top + 1;
  const double margin = std::max(1.0, size / 8.0);
  const double scale = std::min((size - 2 * margin) / inkWidth, (size - 2 * margin) / inkHeight);
  const double originX = (size - inkWidth * scale) / 2;
  const double originY = (size - inkHeight * scale) / 2;
  const double radius = size / 6.0;

  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int covered = 0;
      int inked = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = px + (sx + 0.5) / kSamples;
          const double y = py + (sy + 0.5) / kSamples;
          if (!insideRoundedSquare(x, y, size, radius)) continue;
          ++covered;
          const double ux = (x - originX) / scale;
          const double uy = (y - originY) / scale;
          if (ux < 0 || uy < 0 || ux >= inkWidth || uy >= inkHeight) continue;
          const int tx = ink.left + static_cast<int>(ux);
          const int ty = ink.top + static_cast<int>(uy);
          inked += title.ink[static_cast<std::size_t>(ty) * title.width + tx];
        }
      }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      if (covered == 0) continue;  // clear
      // Thin lines of the picture cover little of a small icon's pixel; they
      // are drawn at least half strong so that they do not fade into the panel.
      double share = static_cast<double>(inked) / covered;
      if (share > 0) share = std::max(share, 0.5);
      for (int channel = 0; channel < 3; ++channel) {
        const int shift = 16 - 8 * channel;
        const double p = (panel >> shift) & 0xFF;
        const double t = (titleInk >> shift) & 0xFF;
        out[channel] = static_cast<std::uint8_t>(p + (t - p) * share + 0.5);
      }
      out[3] = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      sizes.clear();
      break;
    }
    sizes.push_back(size);
  }
  if (argc < 4 || sizes.empty()) {
    std::cerr << "usage: velmora-icon DATAFILE OUTDIR SIZE... (sizes 8 to 1024)\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::cerr << "velmora-icon: cannot read " << argv[1] << "\n";
    return 1;
  }
  const auto reader = velmora::openSection(file, kTitleSection);
  if (!reader) {
    std::cerr << "velmora-icon: " << argv[1] << " has no title picture (section " << kTitleSection << ")\n";
    return 1;
  }
  const velmora::MonoImage title = velmora::decodeRunLengthPicture(*reader);
  const Box ink = inkBounds(title);
  if (ink.right < ink.left) {
    std::cerr << "velmora-icon: the title picture of " << argv[1] << " is empty\n";
    return 1;
  }
  velmora::KitState kit;
  velmora::setColourTable(kit);
  const velmora::Rgb panel = velmora::colourRgb(kit, kPanelColour);
  const velmora::Rgb titleInk = velmora::colourRgb(kit, kTitleColour);

  // Below this size the whole title is a smudge; its first letter is drawn instead.
  constexpr int kWholeTitleFrom = 64;
  const Box letter = firstLetter(title, ink).value_or(ink);
  for (const int size : sizes) {
    const fs::path folder = fs::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto png = velmora::encodePngRgba(size, size, drawIcon(title, size >= kWholeTitleFrom ? ink : letter, size, panel, titleInk));
    std::ofstream out(folder / "velmora.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !out) {
      std::cerr << "velmora-icon: cannot write " << (folder / "velmora.png").string() << "\n";
      return 1;
    }
  }
  return 0;
}
