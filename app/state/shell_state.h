#pragma once
// Application-shell part of the program state: identity texts, error flag,
// window scale, screen codes, located section positions and the settings fields.
#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct ShellState {
  std::string dataFileStem;   // "VEL501"
  std::string versionNumber;  // "5.01"
  std::string versionLine;    // "VELMORA Version 5.01"
  std::string creditLine;     // a zero byte, then the credit text (code page 865)

  int errorFlag = 0;          // 0 ok, 1 run-time error, 91 section not found
  int windowScaleInUse = 0;   // scale of the open window (kit.windowScale), 0 before the first
  int frontPageDrawn = 0;
  std::string lastKey;        // "241245" = Enter pressed on the front page
  int currentScreen = 0;
  int screenResult = 0;
  int watermarkEntry = 0;
  int infoPageSelector = 0;
  bool ended = false;         // the program has ended by itself

  std::int32_t info1Start = 0, info1End = 0;
  std::int32_t info2Start = 0, info2End = 0;
  std::int32_t sheetTableStart = 0;
  std::int32_t typeTableStart = 0, typeTableEnd = 0;
  std::int32_t seriesTableStart = 0;
  std::int32_t frameDataStart = 0;
  std::array<std::int16_t, 74> frameCountTable{};  // index 1-73
  int frameSettingCount = 0;
  int frontPageKeySeen = 0;

  // Settings-file fields that no other subsystem owns.
  int printingInfoShown = 0;
  std::string lastCompositeGroup;
  std::string lastSettingGroup;
  int typesScreenMode = 0;
  int compositeIndex = 0;
  int settingIndex = 0;
};

}  // namespace velmora
