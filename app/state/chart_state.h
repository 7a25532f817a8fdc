#pragma once
// Chart-export part of the program state.
#include <cstdint>
#include <optional>
#include <string>

#include "export/bitmap/chart_bitmap.h"

namespace velmora {

struct ChartState {
  ChartPage page;                    // the page being drawn (empty between charts)
  ChartCanvas* canvas = nullptr;     // another page form to draw on instead, if set
  std::int16_t progressCounter = 0;  // the percentage shown while a chart is made
  std::optional<std::int64_t> progressShownAt;  // clock reading when it was last drawn
  std::string chartName;             // code page 865, as used in the file name (no extension)
  bool combinedChart = false;        // the combined two-coloured chart is being written
  std::string failedFile;            // a BMP of the current chart that could not be written
  std::string placeLine;             // the second message line as shown (code page 865)

  // --- Chart layouts -------------------------------------------------------
  int flawChartPage = 0;             // page of the flaw chart being drawn; after it, the pages written
};

}  // namespace velmora
