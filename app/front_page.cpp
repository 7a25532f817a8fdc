// The front page: the picture of the current stamp on the left, the issue menu,
// the keys and the title on the right.
#include "app/front_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "app/shell/info_pages.h"
#include "app/state/screen_codes.h"
#include "app/shell/settings.h"
#include "app/state/state.h"
#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/picture.h"
#include "screen/stamp_picture.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// Colour number for the inner picture area; drawFrontPage fills it on every pass, which wipes the
// previous stamp picture before the new one is drawn.
constexpr int kPaper = 15;  // the picture area
constexpr int kDark = 8;    // the frame around it and the right panel
constexpr int kMenuColour = 15;

// Where the stamp picture of an issue stands (pixels): pictureY is the scale
// times yQuarters / 4, halves to even; pictureX the scale times xHalves / 2, truncated.
struct PicturePlace {
  // Each character is one issue letter that shares this place; picturePlaceFor matches one-letter
  // issues against these strings.
  std::string_view issues;
  int yQuarters;
  int xHalves;
};
// drawFrontPage puts the frame picture of issue T at the last entry through back(), so the TVMIJ
// entry must stay last.
constexpr std::array<PicturePlace, 4> kPicturePlaces = {{
    {"RC", 127, 29},
    {"PL", 139, 35},
    {"A", 79, 35},
    {"TVMIJ", 103, 47},
}};

// The frame picture of the two-coloured issue for a value; every other value uses THGR2.
struct FramePicture {
  const char* value;
  const char* section;
};
// The value strings are converted with cp865 before they are compared with the value code, so "5ø"
// matches the converted form.
constexpr std::array<FramePicture, 2> kFramePictures = {{{"48s", "THGR1"}, {"5ø", "THGR4"}}};
constexpr const char* kDefaultFramePicture = "THGR2";

// Only Wide changes the drawing (drawWideKeyCap); None and Normal both take the ordinary
// drawKeyCap branch.
enum class CapKind { None, Normal, Wide };

// One line of the menu: a key cap and the item text beside it (base units).
struct MenuLine {
  CapKind cap;
  const char* label;
  int capX, capY;
  int capSpacing;
  const char* text;
  int textX, textY;
  bool small;     // font25 instead of font28
  int direction;  // 1 starts at textX, 2 ends at textX
};
// The up-arrow line has no text, so only its cap is drawn and "Skift værdi" beside the down arrow
// covers both keys; direction 2 lines end at x 560.
constexpr std::array<MenuLine, 15> kMenu = {{
    {CapKind::Normal, "C", 436, 110, 2, "Kvadrater. 3 & 4 cents", 475, 110, false, 1},
    {CapKind::Normal, "P", 436, 127, 2, "Kvadrater. 16 skilling", 475, 127, false, 1},
    {CapKind::Normal, "A", 436, 161, 2, "1864 udgaven", 475, 161, false, 1},
    {CapKind::Normal, "T", 436, 178, 2, "Tofarvet udgave", 475, 178, false, 1},
    {CapKind::Normal, "V", 436, 195, 2, "Våbentypen", 475, 195, false, 1},
    {CapKind::Normal, "M", 436, 212, 2, "Tjenestefrimærker", 475, 212, false, 1},
    {CapKind::Normal, "\x18", 454, 272, 1, nullptr, 0, 0, false, 1},
    {CapKind::Normal, "\x19", 484, 272, 1, "Skift værdi", 520, 272, false, 1},
    {CapKind::Wide, "Enter", 454, 298, 1, "Start Velmora", 504, 298, false, 1},
    {CapKind::Normal, "F1", 436, 324, 2, "Information om Velmora", 475, 324, false, 1},
    {CapKind::Normal, "F2", 436, 341, 2, "Om den aktuelle udgave", 475, 341, false, 1},
    {CapKind::Normal, "Esc", 485, 367, 1, "Exit", 525, 367, false, 1},
    {CapKind::Normal, "1", 472, 393, 1, "640 x 480", 560, 392, true, 2},
    {CapKind::Normal, "2", 472, 409, 1, "960 x 720", 560, 408, true, 2},
    {CapKind::Normal, "3", 472, 425, 1, "1280 x 960", 560, 424, true, 2},
}};

constexpr int kVersionX = 516;
constexpr int kVersionY = 448;

// 'P' is also accepted in handleFrontPageKey, but it is tested on its own because its value code
// is forced afterwards; the refused letters only beep.
constexpr std::string_view kSelectableIssues = "CATVM";
constexpr std::string_view kRefusedIssues = "RLIJ";

// Function keys that open a screen, with the code they leave.
struct ScreenKey {
  const std::string* key;
  int screen;
};
// Not constexpr because it holds addresses of the key strings; F8 (type pages) also sets
// watermarkEntry before the screen code is returned.
const std::array<ScreenKey, 5> kScreenKeys = {{
    {&keys::kF3, kScreenSearch},
    {&keys::kF5, kScreenPrintingView},
    {&keys::kF6, kScreenFlawList},
    {&keys::kF7, kScreenComposites},
    {&keys::kF8, kScreenTypePages},
}};

bool contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// Returns the section name of the T frame picture, for example "48s" gives "THGR1" and any value
// not in kFramePictures gives "THGR2".
std::string framePictureFor(const std::string& valueCode) {
  for (const auto& f : kFramePictures) {
    if (valueCode == cp865(f.value)) return f.section;
  }
  return kDefaultFramePicture;
}

// Issues longer or shorter than one letter get no place, and a letter found in no entry also gives
// nullptr, so drawFrontPage draws no centre picture for it.
const PicturePlace* picturePlaceFor(const std::string& issue) {
  if (issue.size() != 1) return nullptr;
  for (const auto& place : kPicturePlaces) {
    if (contains(place.issues, issue[0])) return &place;
  }
  return nullptr;
}

// Sets the picture position in the kit before the drawPicture call that follows. For example, at
// scale 2 with yQuarters 127, 254 / 4.0 is 63.5, which rounds to the even 64.
void placePicture(State& s, const PicturePlace& place) {
  const int scale = s.kit.windowScale;
  s.kit.pictureY = static_cast<int>(roundHalfEven(scale * place.yQuarters / 4.0));
  // Integer division truncates here, so at scale 3 with xHalves 35, 105 / 2 gives 52.
  s.kit.pictureX = scale * place.xHalves / 2;
}

// Clears the window and paints the dark frame: a left strip 0–30, a right panel 390–640, and top
// and bottom bands between them. This leaves 30–390 by 30–450 for the paper that drawFrontPage
// fills.
void drawPageFrame(State& s) {
  clearWindow(s.kit);
  fillBox(s.kit, 0, 0, scaled(s.kit, 30), scaled(s.kit, 480), kDark);
  fillBox(s.kit, scaled(s.kit, 390), 0, scaled(s.kit, 640), scaled(s.kit, 480), kDark);
  fillBox(s.kit, scaled(s.kit, 30), 0, scaled(s.kit, 390), scaled(s.kit, 30), kDark);
  fillBox(s.kit, scaled(s.kit, 30), scaled(s.kit, 450), scaled(s.kit, 390), scaled(s.kit, 480), kDark);
}

void drawMenu(State& s) {
  s.kit.textColour = kMenuColour;
  s.kit.textDirection = 1;
  s.kit.spaceWidth = 3;
  for (const auto& line : kMenu) {
    // The spacing is set per cap: 2 for the single-letter and F keys, 1 for the arrows, Enter, Esc
    // and the digits.
    s.kit.letterSpacing = line.capSpacing;
    s.kit.textToPrint = line.label;
    s.kit.textX = line.capX;
    s.kit.textY = line.capY;
    if (line.cap == CapKind::Wide) {
      drawWideKeyCap(s.kit);
    } else {
      drawKeyCap(s.kit);
    }
    if (!line.text) continue;
    // The key cap has left font28 and colour 15 in the text request.
    s.kit.letterSpacing = 1;
    if (line.small) s.kit.textFont = s.kit.font25;
    s.kit.textDirection = line.direction;
    s.kit.textToPrint = cp865(line.text);
    s.kit.textX = line.textX;
    s.kit.textY = line.textY;
    printText(s.kit);
  }
}

// Drops the first 8 characters of versionLine, so "VELMORA Version 5.01" prints as "Version 5.01",
// then five blanks and the credit line. A versionLine of 8 characters or fewer leaves only the
// blanks before the credit.
void drawVersionLine(State& s) {
  const std::string& version = s.shell.versionLine;
  s.kit.textFont = s.kit.font25;
  s.kit.textColour = kMenuColour;
  s.kit.textDirection = 0;
  s.kit.textX = kVersionX;
  s.kit.textY = kVersionY;
  s.kit.textToPrint = (version.size() > 8 ? version.substr(8) : std::string()) + "     " +
                      s.shell.creditLine;
  printText(s.kit);
}

// Up and Down: the printing range starts over at "1" whatever the key does.
void stepValue(State& s, bool up) {
  s.cat.printingCode = "1";
  s.cat.printingToCode = "1";
  const CatalogueIssue* issue = catalogueIssue(s.cat.issueLetter);
  // An unknown issue, or one whose values stay fixed, keeps its value; an issue marked Beeps only
  // sounds the beep.
  if (issue == nullptr || issue->stepping == ValueStepping::Stays) return;
  if (issue->stepping == ValueStepping::Beeps) {
    beep(s.kit);
    return;
  }
  const auto values = valuesOfIssue(issue->letter);
  const auto current = std::find_if(values.begin(), values.end(),
                                    [&](const CatalogueValue* v) { return s.cat.valueCode == v->code; });
  // A value code that is not among the issue's values is left unchanged.
  if (current == values.end()) return;
  const std::size_t at = static_cast<std::size_t>(current - values.begin());
  // With exactly two values either key toggles between them: index 0 goes to 1 and index 1 goes to
  // 0.
  if (values.size() == 2) {
    s.cat.valueCode = values[1 - at]->code;
  } else if (up ? at == 0 : at + 1 == values.size()) {
    beep(s.kit);
  } else {
    s.cat.valueCode = values[up ? at - 1 : at + 1]->code;
  }
}

}  // namespace

// The paper fill runs on every pass, but the frame, title, menu and version line are drawn only
// when frontPageDrawn is 0; the scale keys and the information page reset it to force that.
void drawFrontPage(State& s) {
  fillBox(s.kit, scaled(s.kit, 31), scaled(s.kit, 31), scaled(s.kit, 389), scaled(s.kit, 449), kPaper);
  const bool fullDraw = s.shell.frontPageDrawn == 0;
  if (fullDraw) drawPageFrame(s);

  const std::string& issue = s.cat.issueLetter;
  // Issue T also matches the TVMIJ entry, so both its pictures land on the same spot: the frame
  // picture in frameColour, then the centre picture in stampColour.
  if (issue == "T") {
    // The frame picture first: the centre picture lies over it.
    s.cat.pictureColour = s.cat.frameColour;
    placePicture(s, kPicturePlaces.back());
    drawPicture(s.kit, s.data.bytes, framePictureFor(s.cat.valueCode), pictureRowCount(issue), s.cat.pictureColour);
  }
  if (const PicturePlace* place = picturePlaceFor(issue)) {
    placePicture(s, *place);
    s.cat.pictureColour = s.cat.stampColour;
    // The picture section name is the issue letter followed by the value code, for example "T" and
    // "2s" give "T2s".
    drawPicture(s.kit, s.data.bytes, issue + s.cat.valueCode, pictureRowCount(issue), s.cat.pictureColour);
  }

  // A partial pass stops here; everything outside the paper area stays as the last full draw left
  // it.
  if (!fullDraw) return;
  s.shell.frontPageDrawn = 1;
  drawTitlePicture(s.kit, s.data.bytes);
  drawMenu(s);
  drawVersionLine(s);
}

// The checks run in a fixed order: arrows, the F3–F8 screen keys, F1/F2, Enter, Esc, then single
// characters. Any other multi-character key does nothing.
FrontPageOutcome handleFrontPageKey(State& s, const std::string& key) {
  s.shell.frontPageKeySeen = 1;
  if (key == keys::kUp || key == keys::kDown) {
    stepValue(s, key == keys::kUp);
    return FrontPageOutcome::NextPass;
  }
  for (const auto& screenKey : kScreenKeys) {
    if (key != *screenKey.key) continue;
    if (screenKey.screen == kScreenTypePages) s.shell.watermarkEntry = 1;
    s.shell.screenResult = screenKey.screen;
    return FrontPageOutcome::OpenScreen;
  }
  if (key == keys::kF1 || key == keys::kF2) {
    // F1 selects the general text and F2 the text of the current issue; clearing lastKey keeps the
    // key from being seen on the next pass.
    s.shell.infoPageSelector = key == keys::kF1 ? 1 : 2;
    showInformationPage(s);
    s.shell.lastKey.clear();
    return FrontPageOutcome::NextPass;
  }
  if (key == keys::kEnter) {
    // Enter opens no screen directly: the next front-page pass sees this mark in lastKey and opens
    // the printing view after settings and sections are refreshed.
    s.shell.lastKey = kEnterOnFrontPage;
    return FrontPageOutcome::NextPass;
  }
  if (key == keys::kEsc) {
    s.shell.lastKey.clear();
    writeSettings(s);
    return FrontPageOutcome::EndProgram;
  }
  if (key.size() != 1) return FrontPageOutcome::NextPass;

  const char c = key[0];
  if (c >= '1' && c <= '3') {
    // Keys '1', '2' and '3' give scales 2, 3 and 4. A full redraw is forced, and the next pass
    // creates a new window when the scale differs from the one in use.
    s.kit.windowScale = c - '1' + 2;
    s.shell.frontPageDrawn = 0;
    return FrontPageOutcome::NextPass;
  }
  // Issue letters are accepted in either case.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (contains(kRefusedIssues, letter)) {
    beep(s.kit);
  } else if (contains(kSelectableIssues, letter) || letter == 'P') {
    // Settings are read again after the new letter is stored, and for P the value code is then set
    // to "16s", over whatever the settings left.
    s.cat.issueLetter = std::string(1, letter);
    readSettings(s);
    if (letter == 'P') s.cat.valueCode = "16s";
  }
  return FrontPageOutcome::NextPass;
}

}  // namespace velmora
