#include "screen/host/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

PictureFit fitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  PictureFit fit;
  fit.factor = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
  if (fit.factor >= 1) {
    fit.width = pictureWidth * fit.factor;
    fit.height = pictureHeight * fit.factor;
  } else {
    // The side that is short of room decides; the other follows in proportion
    // (in 64-bit, as the products of two sizes may not fit an int).
    const auto pw = static_cast<std::int64_t>(pictureWidth), ph = static_cast<std::int64_t>(pictureHeight);
    if (areaWidth * ph <= areaHeight * pw) {
      fit.width = areaWidth;
      fit.height = static_cast<int>(std::max<std::int64_t>(1, areaWidth * ph / pw));
    } else {
      fit.height = areaHeight;
      fit.width = static_cast<int>(std::max<std::int64_t>(1, areaHeight * pw / ph));
    }
  }
  fit.x = (areaWidth - fit.width) / 2;
  fit.y = (areaHeight - fit.height) / 2;
  return fit;
}

}  // namespace velmora
