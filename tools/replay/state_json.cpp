/*
 * Serialises a State into one flat JSON object, one field per line, for the replay tool. Texts
 * held in code page 865 pass through quoted, which converts them to UTF-8 and escapes them;
 * numbers are written as the long the number helper takes. Every helper line ends with a comma, so
 * the final field, ended, is written by hand without one and must stay last. Field order in the
 * output is the order of the calls.
 */
#include "tools/replay/state_json.h"

#include <cstdio>
#include <sstream>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/text_util.h"

namespace velmora {
namespace {

std::string quoted(std::string_view cp865Text) {
  const std::string utf8 = utf8FromCp865(cp865Text);
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string stateToJson(const State& s) {
  std::ostringstream j;
  // Both helpers end their line with ",\n", which is why nothing written through them may come
  // after the last field.
  const auto text = [&](const char* name, std::string_view v) { j << "  \"" << name << "\": " << quoted(v) << ",\n"; };
  const auto number = [&](const char* name, long v) { j << "  \"" << name << "\": " << v << ",\n"; };
  j << "{\n";
  text("issueLetter", s.cat.issueLetter);
  text("issueTitle", s.cat.issueTitle);
  text("valueCode", s.cat.valueCode);
  text("printingCode", s.cat.printingCode);
  text("printingToCode", s.cat.printingToCode);
  text("printingCount", s.cat.printingCount);
  number("valueKnown", s.cat.valueKnown);
  text("positionText", s.cat.positionText);
  number("positionNumber", s.cat.positionNumber);
  number("sheetHalf", s.cat.sheetHalf);
  number("sheetPair", s.views.sheetPair);
  number("framedPosition", s.views.framedPosition);
  number("paneCount", s.cat.paneCount);
  text("period", s.cat.period);
  number("stampColour", s.cat.stampColour);
  number("windowScale", s.kit.windowScale);
  // The window size goes out as a nested object on its own line rather than through the helpers.
  j << "  \"window\": {\"width\": " << s.kit.window.width << ", \"height\": " << s.kit.window.height << "},\n";
  number("currentScreen", s.shell.currentScreen);
  number("screenResult", s.shell.screenResult);
  number("errorFlag", s.shell.errorFlag);
  number("beeps", s.kit.beeps);
  number("searchMode", s.search.searchMode);
  number("searchResultCount", s.search.foundCount);
  number("searchLineCount", s.search.listLineCount);
  // The two-coloured issue's search: its frame criteria and the frame setting
  // loaded last.
  for (std::size_t k = 0; k < 3; ++k) {
    // Keys count from 1, so k = 0 writes frameKindCriterion1 and frameMarkCriterion1.
    const std::string index = std::to_string(k + 1);
    // The temporary name string lives until the end of this full expression, so its c_str pointer
    // stays valid for the whole text call.
    text(("frameKindCriterion" + index).c_str(), s.search.frameKindCriteria[k]);
    text(("frameMarkCriterion" + index).c_str(), s.search.frameMarkCriteria[k]);
  }
  text("loadedSetting", s.frames.loadedSetting);
  // The two-coloured printing view: the setting of the sheet shown.
  text("settingCode", s.views.settingCode);
  text("settingPeriod", s.views.settingPeriod);
  text("settingTitle", s.views.settingTitle);
  number("minorityFrames", s.views.minorityFrames);
  // The printing charts: which grid the last one drew, its name and the
  // progress it showed last.
  number("chartMode", s.views.chartMode);
  text("chartName", s.chart.chartName);
  number("chartProgress", s.chart.progressCounter);
  number("watermarkDirection", s.frames.watermarkDirection);
  text("flawNumber", s.flaws.flawNumber);
  text("typeNumber", s.flaws.typeNumber);
  text("flawStates", s.flaws.flawStates);
  number("seriesCount", s.flaws.seriesCount);
  // The flaw screens: their mode, and the frame flaw of the two-coloured issue.
  number("flawListMode", s.flaws.flawListMode);
  text("frameFlawNumber", s.flaws.frameFlawNumber);
  text("frameTypeNumber", s.flaws.frameTypeNumber);
  number("compositeMode", s.composite.compositeMode);
  number("compositeSeries", s.composite.compositeSeries);
  number("compositeIndex", s.shell.compositeIndex);
  number("compositeCount", s.composite.compositeCount);
  text("lastCompositeGroup", s.shell.lastCompositeGroup);
  // The two-coloured issue's twin: its mode (1 ovals, 2 frame settings, also
  // in compositeMode there), the setting's drawing and its first drawing.
  number("typesScreenMode", s.shell.typesScreenMode);
  number("settingIndex", s.shell.settingIndex);
  number("compositeFirstIndex", s.composite.firstIndex);
  text("lastSettingGroup", s.shell.lastSettingGroup);
  text("sheetNote", s.flaws.sheetNote);
  number("typeIndex", s.pages.typeIndex);
  number("lastTypeIndex", s.pages.lastTypeIndex);
  number("watermarkEntry", s.shell.watermarkEntry);
  number("watermarkShown", s.pages.watermarkShown);
  j << "  \"resultLines\": [";
  // A negative line count is treated as zero, which gives an empty array.
  const int lines = std::max(0, s.search.listLineCount);
  // Entries are read from index 1 and index 0 is never written; the size bound keeps i in range,
  // so a line count of 5 with a resultLines size of 4 writes indices 1 to 3 only.
  for (int i = 1; i <= lines && i < static_cast<int>(s.search.resultLines.size()); ++i) {
    // The separator goes before every entry but the first; trailing blanks are trimmed from each
    // line first.
    j << (i > 1 ? ", " : "") << quoted(trimRight(s.search.resultLines[static_cast<std::size_t>(i)]));
  }
  j << "],\n";
  j << "  \"ended\": " << (s.shell.ended ? "true" : "false") << "\n";
  j << "}\n";
  return j.str();
}

}  // namespace velmora
