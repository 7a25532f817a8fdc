#pragma once
// The two-coloured issue's screen of large drawings on screen code 7, in two
// modes (s.shell.typesScreenMode, kept in the settings file so that the
// screen reopens in the mode used last):
//   1  oval composite clichés ("Samlekliché" of the oval plates), grouped by
//      oval series: sections "TF" + value + series + "-" + index character;
//   2  frame settings ("Rammesetting"): the arrangement of the frame clichés
//      of a group of printings, grouped by stored setting number:
//      sections "TF" + stored setting + "-" + index character.
// Drawing, index keys, title panel and leaving keys are those of the
// composite-cliché screen of the other issues.
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Screen entry for screen code 7 of issue T.
void showFrameSettingScreen(State& s);

// One pass of drawing before the key wait.
void drawFrameSettingPass(State& s);

// ---------------------------------------------------------------------------
// Rules of the screen, small enough to check without a window.

// The setting as the screens show it: 58 is 28 (its second period), 18 is 5.
int displayedFrameSetting(int stored);

// The period of a stored setting: "1", "2" or "" for a setting used in one
// period only.
std::string framePeriodOfStored(int stored);

// Setting and sub-number of a frame-setting reference ("28`1" is 28 and 1,
// "5B" is 5 and 0). A setting below 1 becomes 2.
struct FrameReferenceParts {
  int setting = 2;
  int subNumber = 0;
};
FrameReferenceParts splitFrameReference(std::string_view reference);

// The stored setting and period a reference stands for when the frame
// settings are opened with R: the sub-number tells the period of the
// settings used in two periods (28 with a sub-number is 58, period 2).
struct StoredSetting {
  int stored = 0;
  std::string period;
};
StoredSetting storedSettingOfReference(const FrameReferenceParts& reference);

// The stored setting of the other period (5 and 18, 28 and 58, 31 and 61 ...);
// 0 for a setting without one.
int otherPeriodSetting(int stored);

// Printings that used one pane of their setting only: the drawings of the
// other pane are left out, and the title says which pane was used.
struct PartSheet {
  int firstIndex = 1;  // above 1: pane B, the drawings from this one
  int lastIndex = 0;   // above 0: pane A, the drawings up to this one
  std::string note;    // " (kun A-ark)" or " (kun B-ark)"
};
bool partSheetOf(std::string_view value, std::string_view printing, PartSheet& sheet);

// Section names of the oval composite clichés (the 100 øre has no series in
// its names) and of the frame-setting drawings, code page 865.
std::string ovalCompositeGroupName(std::string_view value, int series);
std::string ovalCompositeSectionName(std::string_view value, int series, int n);
std::string frameSettingSectionName(int stored, int n);

// The label after "TYPE " of oval composite cliché n; "" when it has none.
std::string ovalCompositeLabel(std::string_view value, int series, int n);

}  // namespace velmora
