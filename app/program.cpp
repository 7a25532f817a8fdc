#include "app/program.h"

#include <array>

#include "app/front_page.h"
#include "app/screens.h"
#include "app/settings.h"
#include "app/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/flaw_list.h"
#include "pages/type_pages.h"
#include "screen/kit.h"
#include "views/printing_view.h"
#include "search/search_screen.h"

namespace velmora {
namespace {

constexpr const char* kCaptionPrefix = "Velmora ";
constexpr int kWindowX = 5;
constexpr int kWindowY = 5;

void createWindowForScale(State& s) {
  Framebuffer& w = s.kit.window;
  const int scale = s.shell.windowScale;
  w.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(s, s.kit.backgroundColour));
  if (s.kit.platform) {
    if (s.shell.windowScaleInUse != 0) s.kit.platform->closeWindow();
    s.kit.platform->openWindow(w.width, w.height, kCaptionPrefix + s.shell.versionNumber, kWindowX,
                               kWindowY);
  }
  s.shell.windowScaleInUse = scale;
}

// The data file holds the bitmap fonts, so this message is drawn with the
// window's own fonts in a window of scale 3.
void showMissingDataFile(State& s) {
  beep(s);
  setColourTable(s);
  s.shell.windowScale = 3;
  createWindowForScale(s);
  clearWindow(s);
  setGridFont(s, GridFontChoice::Large);
  setGridColour(s, 1);
  gridPrint(s, 1, 2, "  Error 1: Data-file " + s.shell.dataFileStem + ".DAT not found  ");
  gridPrint(s, 1, 3, "");
  gridPrint(s, 1, 4, "");
  waitKey(s);
}

// Locates the sections of the current issue that the screens use later.
void locateIssueSections(State& s) {
  const std::string& issue = s.cat.issueLetter;
  // An information text that is missing reads as empty: the page of an issue
  // without its own text must not show the text of the issue looked at before.
  const auto locateText = [&](const std::string& name, std::int32_t& start, std::int32_t& end) {
    if (findSection(s, name)) {
      start = s.data.sectionStart;
      end = s.data.sectionEnd;
    } else {
      start = end = 0;
    }
  };
  locateText("AINFOF1", s.shell.info1Start, s.shell.info1End);
  locateText(issue + "INFOF2", s.shell.info2Start, s.shell.info2End);
  if (findSection(s, issue + "HELARK")) s.shell.sheetTableStart = s.data.sectionStart;
  if (auto frameCounts = openSection(s, issue + "RFANTAL")) {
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
  if (findSection(s, issue + "CSERIER")) s.shell.seriesTableStart = s.data.sectionStart;
  s.cat.issueTitle = issueTitleOf(issue);
  if (issue == "T" && findSection(s, issue + "RAMDAT")) {
    s.shell.frameDataStart = s.data.sectionStart;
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
  if (s.shell.windowScale != s.shell.windowScaleInUse) createWindowForScale(s);
  s.search.foundCount = -1;
  s.search.listLineCount = -1;
  refreshValue(s);
  if (s.cat.issueLetter == "T") {
    setTwoColourColours(s);
  } else {
    setStampColour(s);
  }
  loadFonts(s);
  drawFrontPage(s);
  s.views.watermarkSide = 0;
  s.shell.lastKey.clear();
  const std::string key = waitKey(s);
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

struct ScreenRoute {
  int code;
  ScreenEntry standard;
  ScreenEntry twoColour;
};

// Which screen each code opens; issue T has its own twin of every screen.
const std::array<ScreenRoute, 5> kRoutes = {{
    {kScreenSearch, enterSearch, showNotYetAvailable},
    {kScreenPrintingView, showPrintingView, showNotYetAvailable},
    {kScreenFlawList, showFlawList, showNotYetAvailable},
    {kScreenComposites, showNotYetAvailable, showNotYetAvailable},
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
  s.shell.creditLine = std::string(1, '\0') + cp865("Velmora · demo-katalog");
}

int runProgram(State& s, Platform& platform) {
  initialiseState(s, &platform);
  try {
    readSettings(s);
    s.shell.errorFlag = 0;
    if (!openDataFile(s)) {
      showMissingDataFile(s);
      s.shell.ended = true;
      return 0;
    }
    s.shell.errorFlag = 0;
    setColourTable(s);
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
