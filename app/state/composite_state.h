#pragma once
// Composite-cliché and cliché-type screen part of the program state. The
// drawing index and the group shown last live with the settings fields in the
// shell state (compositeIndex, lastCompositeGroup), because they are kept in
// the settings file.
#include <string>

namespace velmora {

struct CompositeState {
  int compositeMode = 0;    // 0 composite clichés, 1 cliché types
  int compositeSeries = 0;  // the series shown (composite clichés)
  int compositeCount = 0;   // drawings of the group shown (0: no group section)

  // The mode switch remembers where each mode was.
  int savedSeries = 1;
  int savedIndex = 1;
  int savedTypesIndex = 1;

  // Taken at entry from another screen, given back on leaving while the value
  // is still the one the screen was opened with.
  std::string entryValue;
  std::string entryPrinting;
  std::string entryPeriod;
  std::string entryPosition;
  int entryPositionNumber = 0;

  // What the title panel shows; emptied to force it to be drawn again.
  std::string drawnValue;
  int drawnSeries = -1;
  int drawnSeriesCount = -1;

  // The two-coloured issue's screen (oval composite clichés and frame
  // settings; its mode is typesScreenMode, mirrored in compositeMode).
  int firstIndex = 1;             // first drawing shown: above 1 for a setting used with pane B only
  std::string settingReference;   // frame-setting reference of the current printing ("28`1", "5B")
  bool periodFromReference = false;  // the next pass takes the period from the reference (after R)
  int drawnSetting = -1;          // displayed setting of the title panel
  std::string drawnNote;
  std::string drawnPeriod;
};

}  // namespace velmora
