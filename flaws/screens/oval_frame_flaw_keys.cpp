// Key handling of the oval and frame flaw screen.
#include "flaws/screens/oval_frame_flaw_keys.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "app/shell/messages.h"
#include "datafile/cp865.h"
#include "flaws/screens/flaw_list.h"
#include "flaws/screens/flaw_list_keys.h"
#include "flaws/flaw_number.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "flaws/screens/oval_frame_flaws.h"
#include "flaws/position_table.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// Half the positions of a sheet. A two-pane sheet ends at 2 × 100 = 200 and a one-pane sheet at
// 100.
constexpr int kHalfSize = 100;
// The frame setting that the arrow keys skip and that typed entry refuses with its own footer
// text.
constexpr int kUnusedSetting = 18;
// Width that followedFlawNumber is padded to. padded() only lengthens, so longer numbers stay
// whole.
constexpr std::size_t kFlawNumberWidth = 6;
constexpr int kOvalPicture = 104;
constexpr int kFramePicture = 357;
constexpr int kLabelOrigin = 61;
constexpr int kInactivePicture = 3;
// The screenResult value that leads to the frame settings screen; handOverStoredSetting runs when
// it is set.
constexpr int kScreenFrameSettings = 7;

constexpr int kMessageSeries = 1;
constexpr int kMessageSetting = 2;
constexpr int kMessageFlawNumber = 3;
constexpr int kMessageFrameNumber = 4;

// Only single-character keys are upper-cased, so "c" matches "C" in the dispatch. Named keys such
// as the arrows pass through unchanged.
std::string upperCased(const std::string& key) {
  if (key.size() != 1) return key;
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
}

std::string padded(std::string text, std::size_t width) {
  // Spaces are added up to the width and nothing is cut: "1.23" at width 6 becomes "1.23  ", while
  // a 7-character text stays as it is.
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Number of flaws in a series, taken from the loaded seriesSizes. Series 0, negative series and
// series past the table give 0, so any typed number fails the size check that follows.
int seriesSize(const State& s, int series) {
  const auto& sizes = s.flaws.seriesSizes;
  if (series < 1 || series >= static_cast<int>(sizes.size())) return 0;
  return sizes[static_cast<std::size_t>(series)];
}

void emptyStatuses(State& s) {
  s.flaws.positionStatus.clear();
  s.flaws.frameStatus.clear();
}

// Redraws the oval picture in the given colour. kInactivePicture dims it while the frame side is
// the one being loaded. An empty flaw number gives an empty section name.
void drawOvalPicture(State& s, int colour) {
  FlawState& f = s.flaws;
  f.flawSectionName = f.flawNumber.empty() ? std::string() : flawSectionBaseName("", s.cat.valueCode, f.flawNumber);
  s.cat.pictureColour = colour;
  setTwoColourColours(s.cat);
  drawFlawPicture(s, kOvalPicture);
  drawFlawDescription(s, kOvalPicture, kLabelOrigin);
}

// A frame number with setting 0 has no section name, so "-" is drawn in its place.
// frameFlawSectionName may also rewrite the period.
void drawFramePicture(State& s, int colour) {
  FlawState& f = s.flaws;
  const std::string name = frameFlawSectionName(f.frameFlawNumber, s.cat.period);
  f.flawSectionName = name.empty() ? "-" : name;
  s.cat.pictureColour = colour;
  setTwoColourColours(s.cat);
  drawFlawPicture(s, kFramePicture);
  drawFlawDescription(s, kFramePicture, kLabelOrigin);
}

void printFlawLine(State& s, const std::string& text, int x) {
  printTextAt(s.kit, text, x, 51, TextLook{s.kit.font28, 1, 2, 3, 0});
}

// The displayed setting after `setting` in direction `step`, 18 skipped.
int nextSetting(int setting, int step) {
  // Stepping down from 19 gives 18, so it steps once more to 17. Stepping up from 17 gives 19. The
  // result is not clamped; callers check the bounds.
  int next = setting + step;
  if (next == kUnusedSetting) next += step;
  return next;
}

// ------------------------------------------------------------ key actions

void moveInSheet(State& s, const std::string& key) {
  // Right on the last position of the sheet does nothing, without a beep.
  const int last = s.cat.paneCount == 2 ? 2 * kHalfSize : kHalfSize;
  // Other keys, and Right before the end, go to the shared flaw list movement.
  if (key == keys::kRight && s.cat.positionNumber >= last) return;
  moveFlawListPosition(s, key);
}

// Any period other than "2", empty included, becomes "2". "2" becomes "1".
void togglePeriod(State& s) { s.cat.period = s.cat.period == "2" ? "1" : "2"; }

void loadOvalFlaw(State& s) {
  FlawState& f = s.flaws;
  // This value has no oval flaws here; the key only beeps and the mode is left as it was.
  if (s.cat.valueCode == "48s") {
    beep(s.kit);
    return;
  }
  // Switching to oval mode happens before the field opens. A cancelled entry keeps the mode and
  // the number built below.
  f.flawListMode = 1;
  clearFlawListArea(s, 94, 385, 267, 398);
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  int series = 1;
  int number = 1;
  // With no flaw number yet, the series comes from findSeries (at least 1) and the number from the
  // start value 1. Otherwise both are taken from the current number.
  if (f.flawNumber.empty()) {
    findSeries(s.data.bytes, s.cat, s.flaws, true);
    series = std::max<int>(f.seriesNumber, 1);
  } else {
    const FlawNumberParts p = splitFlawNumber(f.flawNumber);
    series = p.hasSeries ? p.series : 1;
    number = p.number;
  }
  // Builds the displayed flaw number from the issue letter, the value and the series count
  // together with a series and a number.
  const auto numberText = [&](int sr, int n) {
    return flawNumberText(s.cat.issueLetter, s.cat.valueCode, f.seriesCount, sr, n);
  };
  f.flawNumber = numberText(series, number);
  clearFlawListArea(s, 99, 39, 287, 56);
  printFlawLine(s, "OF. " + f.flawNumber, 193);
  drawOvalPicture(s, 1);
  drawFramePicture(s, kInactivePicture);
  drawOvalFrameFlawMenu(s);

  // The field is pre-filled with the current number. When it is left without a value, the screen
  // stays as drawn above.
  if (!openFlawListField(s, "O", 350, f.flawNumber)) return;
  const FlawNumberParts typed = splitFlawNumber(s.cat.entryText);
  // A typed number without a series part keeps the current series, so only the flaw number
  // changes.
  if (typed.hasSeries) series = typed.series;
  number = typed.number;
  // The series is checked against the count before the 0 → 1 clamp. A typed series 5 with
  // seriesCount 4 shows message 1 and leaves flawNumber unchanged.
  if (series > f.seriesCount) {
    showMessage(s, kMessageSeries);
    return;
  }
  series = std::max(series, 1);
  // A number past the series size shows message 3, quoting the series. Numbers of 0 or below pass
  // this check and are raised to 1 on the next line.
  if (number > seriesSize(s, series)) {
    showMessage(s, kMessageFlawNumber, MessageQuote{series});
    return;
  }
  number = std::max(number, 1);
  f.flawNumber = numberText(series, number);
  f.followedFlawNumber = padded(f.flawNumber, kFlawNumberWidth);
  // New position and frame statuses are needed for the new flaw, so the old ones are dropped.
  emptyStatuses(s);
}

void loadFrameFlaw(State& s) {
  FlawState& f = s.flaws;
  CatalogueState& c = s.cat;
  f.flawListMode = 2;
  // Only an oval flaw is followed between screens, so the frame mode clears it.
  f.followedFlawNumber.clear();
  clearFlawListArea(s, 352, 39, 540, 56);
  printFlawLine(s, "RF. " + f.frameFlawNumber, 446);
  drawFramePicture(s, 2);
  drawOvalPicture(s, kInactivePicture);
  drawOvalFrameFlawMenu(s);

  if (!openFlawListField(s, "R", 365, f.frameFlawNumber)) return;
  const std::string entry = c.entryText;
  FrameFlawParts typed;
  // An entry without a dot keeps the current setting. With "29.4" current, typing "7" gives
  // setting 29 and number 7.
  if (entry.find('.') != std::string::npos) {
    typed = splitFrameFlawNumber(entry);
  } else {
    typed.setting = splitFrameFlawNumber(f.frameFlawNumber).setting;
    typed.number = leadingNumberOf(entry);
  }
  // Settings past the shell's frame setting count give message 2, and nothing is stored.
  if (typed.setting > s.shell.frameSettingCount) {
    showMessage(s, kMessageSetting);
    return;
  }
  if (typed.setting == kUnusedSetting) {
    clearFlawListArea(s, 94, 400, 548, 414);
    printTextAt(s.kit, "Setting 18 ikke anvendt", 95, 410, TextLook{s.kit.font28, 12, 1, 3, 1});
    // Marks the footer text so that clearMessage wipes it and redraws the footer on the next key.
    f.flawListMessageShown = 1;
    return;
  }
  // This is called for its effect on the period, so the period is set before the frame count is
  // read for the setting.
  storedFrameSetting(typed.setting, c.period);  // an empty period counts as the first
  if (typed.number > frameCountOf(s, typed.setting)) {
    showMessage(s, kMessageFrameNumber, MessageQuote{0, typed.setting});
    return;
  }
  // Frame number 0 is stored as 1: "29.0" becomes "29.1".
  typed.number = std::max(typed.number, 1);
  f.frameFlawNumber = std::to_string(typed.setting) + "." + std::to_string(typed.number);
  emptyStatuses(s);
}

// Leaving for the frame settings screen hands over the stored setting.
void handOverStoredSetting(State& s) {
  // The frame flaw number is replaced by the stored setting alone. With "31.2" the result is "61"
  // in period 1 and "31" in period 2. A setting without periods passes through and clears the
  // period. Setting 0 leaves the number untouched.
  const FrameFlawParts parts = splitFrameFlawNumber(s.flaws.frameFlawNumber);
  if (parts.setting == 0) return;
  s.flaws.frameFlawNumber = std::to_string(storedFrameSetting(parts.setting, s.cat.period));
}

bool isArrow(const std::string& key) {
  return key == keys::kLeft || key == keys::kRight || key == keys::kUp || key == keys::kDown;
}

// Keys after which the menu is drawn again: those of the menu, and the
// position entry, whose field covers part of it.
bool redrawsMenu(const std::string& key) {
  // Built once on the first call. The single-letter keys arrive already upper-cased from
  // upperCased.
  static const std::set<std::string> kKeys = {keys::kUp,   keys::kDown, keys::kHome, keys::kEnd, keys::kPgUp,
                                              keys::kPgDn, "V",         "T",         "C",        "O",
                                              "R",         "P",         "A",         "B"};
  return kKeys.count(key) != 0;
}

// A message, or the setting-18 text, stands in the first footer row until
// the next key; the footer is drawn again then.
void clearMessage(State& s) {
  // Only a shown message clears the footer band from y 400 to y 480 and redraws it; other keys
  // leave the footer alone.
  if (s.flaws.flawListMessageShown == 0) return;
  s.flaws.flawListMessageShown = 0;
  clearFlawListArea(s, 90, 400, 549, 480);
  drawFlawListFoot(s);
}

}  // namespace

void moveFrameFlaw(State& s, const std::string& key) {
  FlawState& f = s.flaws;
  // Whatever the key, the number is written back in "setting.number" form at the end. Paths that
  // show a message return first and leave it unchanged.
  FrameFlawParts p = splitFrameFlawNumber(f.frameFlawNumber);
  if (key == keys::kLeft) {
    // Left stops at frame 1 with no message.
    p.number = std::max(p.number - 1, 1);
  } else if (key == keys::kRight) {
    // The period is set for the setting before its frame count is read. At the last frame, Right
    // shows message 4 and the number does not change.
    storedFrameSetting(p.setting, s.cat.period);
    if (p.number >= frameCountOf(s, p.setting)) {
      showMessage(s, kMessageFrameNumber, MessageQuote{0, p.setting});
      return;
    }
    ++p.number;
  } else if (key == keys::kUp) {
    // Up clamps at setting 1, skips 18 and restarts at frame 1. The period is emptied, so a later
    // storedFrameSetting call sets it to "1" for period settings.
    p.setting = std::max(nextSetting(p.setting, -1), 1);
    p.number = 1;
    s.cat.period.clear();
  } else if (key == keys::kDown) {
    const int next = nextSetting(p.setting, 1);
    // Down past the last setting shows message 2 and keeps the current setting and number.
    if (next > s.shell.frameSettingCount) {
      showMessage(s, kMessageSetting);
      return;
    }
    p.setting = next;
    p.number = 1;
    s.cat.period.clear();
  }
  f.frameFlawNumber = std::to_string(p.setting) + "." + std::to_string(p.number);
}

bool handleOvalFrameFlawKey(State& s) {
  const std::string key = upperCased(waitKey(s.kit));
  s.shell.lastKey = key;
  // Any message left by the previous key is cleared before this key acts. messageCode is reset so
  // the check after the dispatch sees only this key's message.
  clearMessage(s);
  s.cat.messageCode = 0;
  // The mode before the key; it is compared after the dispatch to see whether the menu must
  // change.
  const int mode = s.flaws.flawListMode;

  bool leave = false;
  // The order of the tests matters. Arrows in mode 1 and P/A/B in mode 0 match none of the first
  // branches, so they reach the flaw list key table.
  if (isArrow(key) && mode == 0) {
    moveInSheet(s, key);
  } else if (isArrow(key) && mode == 2) {
    moveFrameFlaw(s, key);
  } else if ((key == "P" || key == "A" || key == "B") && mode != 0) {
    togglePeriod(s);
  } else if (key == "C" || key == "O") {
    loadOvalFlaw(s);
  } else if (key == "R") {
    loadFrameFlaw(s);
  } else {
    leave = runFlawListKeyAction(s, key, mode == 0);
  }

  // A message raised by this key stays until the next key, when clearMessage removes it.
  if (s.cat.messageCode != 0) s.flaws.flawListMessageShown = 1;
  // Runs after the key action, so the stored setting is handed over whichever key chose the frame
  // settings screen.
  if (s.shell.screenResult == kScreenFrameSettings) handOverStoredSetting(s);
  // The menu also changes with the mode, because its labels depend on flawListMode.
  if (redrawsMenu(key) || s.flaws.flawListMode != mode) drawOvalFrameFlawMenu(s);
  return leave;
}

}  // namespace velmora
