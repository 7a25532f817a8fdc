#include <gtest/gtest.h>

#include "catalogue/status_marks.h"

namespace velmora {
namespace {

bool same(const StatusMarks& a, const StatusMarks& b) {
  return a.shading == b.shading && a.frame == b.frame && a.star == b.star && a.rightO == b.rightO &&
         a.bottomO == b.bottomO;
}

// The sheet on the screen and on the chart must tell the same story: the only
// difference is the shading of "X" on the chart.
TEST(StatusMarks, ScreenAndChartAgreeButForTheShadingOfX) {
  for (int c = 0; c < 256; ++c) {
    const char status = static_cast<char>(c);
    StatusMarks screen = statusMarks(status, MarkMedium::Screen);
    const StatusMarks chart = statusMarks(status, MarkMedium::Chart);
    if (status == 'X') {
      EXPECT_FALSE(screen.shading);
      EXPECT_TRUE(chart.shading);
      EXPECT_TRUE(screen.star && chart.star);
      screen.shading = true;
    }
    EXPECT_TRUE(same(screen, chart)) << "status " << c;
  }
  EXPECT_TRUE(same(statusMarks('A', MarkMedium::Screen), StatusMarks{}));
}

}  // namespace
}  // namespace velmora
