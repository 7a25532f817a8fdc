#include "screen/host/window_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(WindowFit, LargestWholeFactorCentredInTheArea) {
  const struct {
    int pictureWidth, pictureHeight, areaWidth, areaHeight;
    PictureFit fit;
  } cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480, 1}},            // the window's own size
      {960, 720, 960, 720, {0, 0, 960, 720, 1}},
      {640, 480, 1279, 959, {319, 239, 640, 480, 1}},       // one pixel short of twice
      {640, 480, 1280, 960, {0, 0, 1280, 960, 2}},
      {640, 480, 1920, 1080, {320, 60, 1280, 960, 2}},      // full HD: the height decides
      {960, 720, 1920, 1200, {480, 240, 960, 720, 1}},      // 1200 is short of twice 720
      {640, 480, 1920, 1200, {320, 120, 1280, 960, 2}},
      {1280, 960, 3840, 2160, {640, 120, 2560, 1920, 2}},   // 4K
      {640, 480, 3840, 2160, {640, 120, 2560, 1920, 4}},
      {960, 720, 3840, 2160, {480, 0, 2880, 2160, 3}},
      {640, 480, 5120, 1440, {1600, 0, 1920, 1440, 3}},     // very wide: black on both sides
      {640, 480, 641, 2000, {0, 760, 640, 480, 1}},         // very tall: black above and below
      {640, 480, 320, 480, {0, 120, 320, 240, 0}},          // smaller than the picture: reduced whole
      {640, 480, 640, 240, {160, 0, 320, 240, 0}},
      {640, 480, 0, 480, {0, 0, 0, 0, 0}},                  // no area
      {0, 0, 640, 480, {0, 0, 0, 0, 0}},                    // no picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight) + " in " +
                 std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
    const PictureFit fit = fitPicture(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
    EXPECT_EQ(fit.factor, c.fit.factor);
    EXPECT_EQ(fit.x, c.fit.x);
    EXPECT_EQ(fit.y, c.fit.y);
    EXPECT_EQ(fit.width, c.fit.width);
    EXPECT_EQ(fit.height, c.fit.height);
  }
}

}  // namespace
}  // namespace velmora
