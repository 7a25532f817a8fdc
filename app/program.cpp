#include "app/program.h"

#include <array>
#include <string>
#include <vector>

#include "app/front_page.h"
#include "app/shell/settings.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/screens/frame_setting_screen.h"
#include "flaws/screens/flaw_list.h"
#include "flaws/screens/oval_frame_flaws.h"
#include "pages/type_pages.h"
#include "screen/kit.h"
#include "views/printing_view.h"
#include "views/two_coloured_view.h"
#include "search/screens/search_screen.h"
#include "search/screens/two_coloured_data.h"
#include "search/screens/two_coloured_screen.h"

namespace velmora {
namespace {

constexpr const char* kCaptionPrefix = "Velmora ";
constexpr int kWindowX = 5;
constexpr int kWindowY = 5;

void createWindowForScale(State& s) {
  Framebuffer& w = s.kit.window;
  const int scale = s.kit.windowScale;
  w.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(s.kit, s.kit.backgroundColour));
  ++s.kit.wholeWindowDrawings;
  if (s.kit.platform) {
    if (s.shell.windowScaleInUse != 0) s.kit.platform->closeWindow();
    s.kit.platform->openWindow(w.width, w.height, kCaptionPrefix + s.shell.versionNumber, kWindowX,
                               kWindowY);
  }
  s.shell.windowScaleInUse = scale;
}

// Start-up messages. The data file holds the bitmap fonts, so they are drawn
// with the window's own fonts in a window of scale 3, from text row 2 on; the
// program ends after the next key.
constexpr int kMessageIndent = 2;
constexpr int kMessageWidth = 76;  // characters after the indent: 80 columns in all

// How a data file gets there: an installed program copies its demo data file
// into the per-user folder at start, a source build gets it from scripts/run
// (README), and a catalogue of one's own is built with veldat.
constexpr const char* kRunCommandLines[] = {
    "Et installeret Velmora kopierer ved start sin demo-datafil til mappen",
    "under ~/.local/share, når ingen datafil er der. Fra kildekoden bygger",
    "scripts/run den (se README); en datafil med egne data bygges med veldat.",
};

void showStartMessage(State& s, const std::vector<std::string>& lines) {
  beep(s.kit);
  setColourTable(s.kit);
  s.kit.windowScale = 3;
  createWindowForScale(s);
  clearWindow(s.kit);
  setGridFont(s.kit, GridFontChoice::Large);
  setGridColour(s.kit, 1);
  // The first line is printed as it is (it brings its own blanks). The
  // others are indented, and a long one (a deep folder) is broken over as
  // many rows as it needs.
  int row = 2;
  gridPrint(s.kit, 1, row++, lines.empty() ? std::string() : lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) {
      gridPrint(s.kit, 1, row++, "");
      continue;
    }
    for (std::size_t at = 0; at < line.size(); at += kMessageWidth) {
      gridPrint(s.kit, 1, row++, std::string(kMessageIndent, ' ') + line.substr(at, kMessageWidth));
    }
  }
  waitKey(s.kit);
}

std::string shownFolder(State& s) {
  return s.kit.platform ? cp865(s.kit.platform->files().currentFolderPath()) : std::string(".");
}

void showMissingDataFile(State& s) {
  const std::string file = s.shell.dataFileStem + ".DAT";
  std::vector<std::string> lines = {"  Error 1: Data-file " + file + " not found  ", "", "",
                                    "Programmet ledte efter datafilen "_cp865 + file + " i mappen"_cp865,
                                    shownFolder(s), ""};
  for (const char* line : kRunCommandLines) lines.push_back(cp865(line));
  lines.push_back("");
  lines.push_back("Tryk på en tast for at afslutte."_cp865);
  showStartMessage(s, lines);
}

struct DirectoryFaultText {
  DirectoryFault fault;
  const char* text;  // %G: the group key, %N: the section's name
};
constexpr DirectoryFaultText kDirectoryFaultTexts[] = {
    {DirectoryFault::GroupDirectoryUnterminated, "Gruppefortegnelsen i filens start slutter ikke før filens ende."},
    {DirectoryFault::ListOutsideFile, "Afsnitslisten for gruppe \"%G\" ligger uden for filen."},
    {DirectoryFault::ListUnterminated, "Afsnitslisten for gruppe \"%G\" slutter ikke før filens ende."},
    {DirectoryFault::SectionOutsideFile, "Afsnittet \"%N\" ligger helt eller delvis uden for filen."},
    {DirectoryFault::SectionEndsBeforeStart, "Afsnittet \"%N\" slutter, før det begynder."},
};

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string directoryFaultText(const DirectoryCheck& check) {
  std::string text;
  for (const auto& t : kDirectoryFaultTexts) {
    if (t.fault == check.fault) text = cp865(t.text);
  }
  const auto fill = [&](const std::string& mark, const std::string& value) {
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
  };
  fill("%G", trimmedRight(check.group));
  fill("%N", trimmedRight(check.group + check.section));
  return text;
}

void showDamagedDataFile(State& s, const DirectoryCheck& check, std::size_t fileSize) {
  const std::string file = s.shell.dataFileStem + ".DAT";
  std::vector<std::string> lines = {
      "  Fejl 2: Datafilen "_cp865 + file + " er beskadiget  "_cp865, "", directoryFaultText(check),
      cp865("Filen er " + std::to_string(fileSize) + " bytes lang; den kan være afkortet eller ødelagt."), "",
      "Datafilen ligger i mappen"_cp865, shownFolder(s), ""};
  for (const char* line : kRunCommandLines) lines.push_back(cp865(line));
  lines.push_back("");
  lines.push_back("Tryk på en tast for at afslutte."_cp865);
  showStartMessage(s, lines);
}

// Opens the data file once, through the platform's file service (which may
// map it rather than read it all).
bool openDataFile(State& s) {
  auto file = s.kit.platform ? s.kit.platform->files().openReadOnly(s.shell.dataFileStem + ".DAT") : std::nullopt;
  if (!file) return false;
  useDataBytes(s.data, file->bytes, std::move(file->keeper));
  return true;
}

// Locates the sections of the current issue that the screens use later.
void locateIssueSections(State& s) {
  const std::string& issue = s.cat.issueLetter;
  // An information text that is missing reads as empty: the page of an issue
  // without its own text must not show the text of the issue looked at before.
  const auto locateText = [&](const std::string& name, std::int32_t& start, std::int32_t& end) {
    const auto place = lookUpSection(s.data.bytes, name);
    start = place ? place->start : 0;
    end = place ? place->end : 0;
  };
  const auto locate = [&](const std::string& name, std::int32_t& start) {
    if (const auto place = lookUpSection(s.data.bytes, name)) start = place->start;
  };
  locateText("AINFOF1", s.shell.info1Start, s.shell.info1End);
  locateText(issue + "INFOF2", s.shell.info2Start, s.shell.info2End);
  locate(issue + "HELARK", s.shell.sheetTableStart);
  if (auto frameCounts = openSection(s.data.bytes, issue + "RFANTAL")) {
    frameCounts->skip(2);
    for (int i = 1; i <= 73; ++i) {
      const auto v = frameCounts->takeShort();
      if (!v) break;
      s.shell.frameCountTable[static_cast<std::size_t>(i)] = *v;
    }
  }
  s.shell.frameSettingCount = 51;
  // A missing type table reads as empty: the type pages of an issue without
  // one must not page through the table of the issue looked at before.
  locateText(issue + "TYPER", s.shell.typeTableStart, s.shell.typeTableEnd);
  locate(issue + "CSERIER", s.shell.seriesTableStart);
  s.cat.issueTitle = issueTitleOf(issue);
  if (issue == "T") {
    if (const auto place = lookUpSection(s.data.bytes, issue + "RAMDAT")) {
      s.shell.frameDataStart = place->start;
      s.frames.frameDataEnd = place->end;
      rewindFrameSettings(s);
    }
  }
}

enum class PassResult { EnterScreen, NextPass, End };

PassResult frontPagePass(State& s) {
  writeSettings(s);
  locateIssueSections(s);
  if (s.shell.lastKey == kEnterOnFrontPage) {
    s.shell.lastKey.clear();
    s.shell.screenResult = kScreenPrintingView;
    return PassResult::EnterScreen;
  }
  if (s.kit.windowScale != s.shell.windowScaleInUse) createWindowForScale(s);
  s.search.foundCount = -1;
  s.search.listLineCount = -1;
  refreshValue(s.cat);
  if (s.cat.issueLetter == "T") {
    setTwoColourColours(s.cat);
  } else {
    setStampColour(s.cat);
  }
  loadFonts(s.kit, s.data.bytes);
  drawFrontPage(s);
  s.views.watermarkSide = 0;
  s.shell.lastKey.clear();
  const std::string key = waitKey(s.kit);
  s.shell.lastKey = key;
  switch (handleFrontPageKey(s, key)) {
    case FrontPageOutcome::OpenScreen:
      return PassResult::EnterScreen;
    case FrontPageOutcome::EndProgram:
      return PassResult::End;
    case FrontPageOutcome::NextPass:
      break;
  }
  return PassResult::NextPass;
}

// A screen the dispatch can enter; it ends by setting screenResult.
using ScreenEntry = void (*)(State&);

struct ScreenRoute {
  int code;
  ScreenEntry standard;
  ScreenEntry twoColour;
};

// Which screen each code opens; issue T has its own twin of every screen.
const std::array<ScreenRoute, 5> kRoutes = {{
    {kScreenSearch, enterSearch, enterTwoColouredSearch},
    {kScreenPrintingView, showPrintingView, showTwoColouredPrintingView},
    {kScreenFlawList, showFlawList, showOvalFrameFlaws},
    {kScreenComposites, showCompositeScreen, showFrameSettingScreen},
    {kScreenTypePages, showTypePages, showTypePages},
}};

const ScreenRoute* routeFor(int code) {
  for (const auto& r : kRoutes) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

// Runs screens as long as each leaves the code of another one.
void dispatch(State& s) {
  int leaving = 1;  // the front page opened the first screen
  while (const ScreenRoute* route = routeFor(s.shell.screenResult)) {
    if (route->code == kScreenTypePages && leaving != 1) s.shell.watermarkEntry = leaving;
    const ScreenEntry entry = s.cat.issueLetter == "T" ? route->twoColour : route->standard;
    s.shell.currentScreen = route->code == kScreenSearch ? 1 : route->code;
    leaving = route->code;
    entry(s);
  }
}

void runLoop(State& s) {
  bool fullRedraw = true;
  while (true) {
    if (fullRedraw) {
      s.shell.frontPageDrawn = 0;
      s.pages.typeIndex = 0;
    }
    switch (frontPagePass(s)) {
      case PassResult::End:
        s.shell.ended = true;
        return;
      case PassResult::NextPass:
        fullRedraw = false;
        break;
      case PassResult::EnterScreen:
        dispatch(s);
        fullRedraw = true;
        break;
    }
  }
}

}  // namespace

void initialiseState(State& s, Platform* platform) {
  s = State{};
  s.kit.platform = platform;
  s.shell.dataFileStem = "VEL501";
  s.shell.versionNumber = "5.01";
  s.shell.versionLine = "VELMORA Version " + s.shell.versionNumber;
  s.shell.creditLine = std::string(1, '\0') + "Velmora · demo-katalog"_cp865;
}

int runProgram(State& s, Platform& platform) {
  initialiseState(s, &platform);
  try {
    readSettings(s);
    s.shell.errorFlag = 0;
    if (!openDataFile(s)) {
      s.shell.errorFlag = 1;
      showMissingDataFile(s);
      s.shell.ended = true;
      return 0;
    }
    // A damaged directory would make every screen quietly show nothing: the
    // program says so and ends instead, writing nothing.
    if (const DirectoryCheck check = checkDirectory(s.data.bytes); check.fault != DirectoryFault::None) {
      const std::size_t size = s.data.bytes.size();
      s.data = DataState{};
      showDamagedDataFile(s, check, size);
      s.shell.ended = true;
      return 0;
    }
    s.shell.errorFlag = 0;
    setColourTable(s.kit);
    runLoop(s);
  } catch (const ProgramStop& stop) {
    if (stop.reason == StopReason::ScriptEnded) return 0;
    // Closing the window ends the program as Esc on the front page does.
    if (s.data.open) writeSettings(s);
    s.shell.ended = true;
  }
  return 0;
}

}  // namespace velmora
