#include "data/gen/common/two_coloured_composites.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "data/gen/common/drawing_canvas.h"
#include "datafile/cp865.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/screens/frame_setting_screen.h"

namespace velmora::gen {
namespace {

constexpr int kRows = kCompositeDrawingLines;
// The drawing area of issue T: 420 base units wide after a shift of 10
// units, the window 960 rows high (full-resolution units).
constexpr double kLeft = 18, kRight = 842, kTop = 8, kBottom = 950;
constexpr int kCanvasWidth = 852;
constexpr int kPositionsPerLine = 2;

std::string u8(const std::string& cp) { return utf8FromCp865(cp); }

// --------------------------------------------------------- oval composite clichés

// Values with more than one oval series get a group per series; of the
// others the 100 øre (drawings named without a series), the 7 cents (labels
// by pairs) and the 48 skilling (no oval flaws).
struct OvalPlan {
  const char* value;  // UTF-8
  int count;          // drawings per series
  bool withoutFlaws = false;
};
constexpr OvalPlan kOvalPlans[] = {
    {"2s", 5},  {"4s", 6},  {"3ø", 4},  {"4ø", 4},   {"8ø", 3},         {"12ø", 4},
    {"16ø", 4}, {"25ø", 4}, {"50ø", 4}, {"100ø", 6}, {"7c", 6},         {"48s", 3, true},
};

const TwoColouredValue& valueNamed(const TwoColouredIssue& issue, const std::string& utf8) {
  for (const auto& v : issue.values) {
    if (v.oval.valueCode == cp865(utf8)) return v;
  }
  throw std::runtime_error("two-coloured composite clichés of an unknown value: " + utf8);
}

void addOvalGroups(TextFace& face, const TwoColouredIssue& issue, std::vector<CompositeGroup>& groups) {
  for (const auto& plan : kOvalPlans) {
    const ValuePlating& value = valueNamed(issue, plan.value).oval;
    std::set<int> series;
    for (const auto& p : value.printings) series.insert(p.series);
    for (const int s : series) {
      CompositeBlockPlan blocks;
      blocks.series = s;
      blocks.count = plan.count;
      blocks.withoutFlaws = plan.withoutFlaws;
      CompositeGroup group{"T", value.valueCode, false, s, {}};
      int n = 0;
      for (auto& image : compositeBlockDrawings(face, value, blocks)) {
        ++n;
        group.drawings.push_back({ovalCompositeSectionName(value.valueCode, s, n), std::move(image)});
      }
      groups.push_back(std::move(group));
    }
  }
}

// ------------------------------------------------------------------ frame settings

// The state a stored setting's drawings show: the last block that carries
// its number.
const FrameBlock& blockOfStored(const TwoColouredIssue& issue, int stored) {
  const FrameBlock* found = nullptr;
  for (const auto& b : issue.blocks) {
    if (b.stored == stored) found = &b;
  }
  if (found == nullptr) throw std::runtime_error("no frame block of stored setting " + std::to_string(stored));
  return *found;
}

// One frame, upright, in a box of w x h: the heavy outer line, the hatched
// ground, the oval, the two lettering tablets and the corner ornaments. The
// upper tablet carries the lettering's first word at its left: turned round,
// it stands at the bottom right.
MonoImage frameGlyph(int w, int h, bool thick) {
  Canvas c(w, h);
  const double line = thick ? 9 : 4;
  c.strokeRect(0, 0, w, h, line);
  c.hatchRect(line + 3, line + 3, w - line - 3, h - line - 3, 7, 1);
  const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.34, ry = h * 0.34;
  c.setInk(false);
  c.fillEllipse(cx, cy, rx + 4, ry + 4);
  const double tabletW = w * 0.56, tabletH = h * 0.09;
  for (const double y0 : {line + 6, h - line - 6 - tabletH}) {
    c.fillRect(cx - tabletW / 2 - 2, y0 - 2, cx + tabletW / 2 + 2, y0 + tabletH + 2);
  }
  const double k = w * 0.11;
  for (const double x : {line + 5 + k, w - line - 5 - k}) {
    for (const double y : {line + 5 + k, h - line - 5 - k}) c.fillEllipse(x, y, k + 2, k + 2);
  }
  c.setInk(true);
  c.strokeEllipse(cx, cy, rx, ry, thick ? 6 : 3);
  for (const double y0 : {line + 6, h - line - 6 - tabletH}) {
    c.strokeRect(cx - tabletW / 2, y0, cx + tabletW / 2, y0 + tabletH, 1.5);
  }
  // The first word of the upper tablet, as a bar at its left.
  c.fillRect(cx - tabletW / 2 + 4, line + 6 + tabletH * 0.3, cx - 2, line + 6 + tabletH * 0.7);
  c.fillRect(cx + 6, line + 6 + tabletH * 0.4, cx + tabletW / 2 - 8, line + 6 + tabletH * 0.6);
  c.fillRect(cx - tabletW / 2 + 8, h - line - 6 - tabletH * 0.6, cx + tabletW / 2 - 8, h - line - 6 - tabletH * 0.4);
  for (const double x : {line + 5 + k, w - line - 5 - k}) {
    for (const double y : {line + 5 + k, h - line - 5 - k}) c.fillEllipse(x, y, k * 0.45, k * 0.45);
  }
  return c.image();
}

MonoImage turnedRound(const MonoImage& image) {
  MonoImage out = image;
  std::reverse(out.ink.begin(), out.ink.end());
  return out;
}

bool inverted(FrameKind kind) { return kind == FrameKind::Inverted || kind == FrameKind::ThickInverted; }
bool thick(FrameKind kind) { return kind == FrameKind::ThickUpright || kind == FrameKind::ThickInverted; }

// The frame flaw as the screens show it: the displayed setting.
std::string shownFrameFlaw(const std::string& flaw) {
  const auto dot = flaw.find('.');
  if (dot == std::string::npos) return flaw;
  return std::to_string(displayedFrameSetting(std::stoi(flaw.substr(0, dot)))) + flaw.substr(dot);
}

std::string frameTypeShown(const std::string& type) { return type == "3`1" ? "3h" : type; }

// Lines of positions of one drawing (rows 1..200).
using PositionLines = std::vector<std::vector<int>>;

// The drawings of a pane: blocks of 2 x 2 frame clichés in sheet order, as
// they were locked up together in the forme.
std::vector<PositionLines> paneDrawings(int pane, int drawings) {
  if (drawings < 1 || drawings > 25) throw std::runtime_error("a pane has 1 to 25 frame-setting drawings");
  std::vector<PositionLines> out;
  for (int j = 0; j < drawings; ++j) {
    const int top = 2 * (j / 5), left = 2 * (j % 5);
    PositionLines lines;
    for (int r = 0; r < 2; ++r) {
      lines.push_back({pane * 100 + (top + r) * 10 + left + 1, pane * 100 + (top + r) * 10 + left + 2});
    }
    out.push_back(std::move(lines));
  }
  return out;
}

std::string positionText(int row) {
  return std::string(1, row <= 100 ? 'A' : 'B') + std::to_string((row - 1) % 100 + 1);
}

MonoImage drawSettingDrawing(TextFace& face, const FrameBlock& block, int stored, const PositionLines& lines,
                             int blockNumber) {
  Canvas canvas(kCanvasWidth, kRows);
  const double width = kRight - kLeft;
  const int shown = displayedFrameSetting(stored);
  const std::string period = framePeriodOfStored(stored);
  std::string title = "Rammesetting " + std::to_string(shown);
  if (!period.empty()) title += " · " + period + ". periode";
  face.draw(canvas, title, kLeft + width / 2, kTop + 30, TextStyle{24, 0.7, 1}, Align::Centre);
  const int first = lines.front().front();
  const std::string range = std::string(first <= 100 ? "Rude A" : "Rude B") + " · blok " + std::to_string(blockNumber);
  face.draw(canvas, range, kLeft + width / 2, kTop + 64, TextStyle{18, 0.3, 1}, Align::Centre);

  const double gridTop = kTop + 96;
  const double cellW = (width - 20) / kPositionsPerLine;
  const double cellH = (kBottom - gridTop) / static_cast<double>(lines.size());
  const int glyphH = static_cast<int>(cellH - 96);
  const int glyphW = static_cast<int>(glyphH / 1.23);
  const MonoImage plain = frameGlyph(glyphW, glyphH, false);
  const MonoImage heavy = frameGlyph(glyphW, glyphH, true);
  const TextStyle caption{20, 0.4, 1};
  const TextStyle flawStyle{20, 1.2, 1};

  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      const int row = lines[l][i];
      const FrameEntry& e = block.state[static_cast<std::size_t>(row)];
      const double cellX = kLeft + 10 + static_cast<double>(i) * cellW;
      const double cellY = gridTop + static_cast<double>(l) * cellH;
      const double left = cellX + (cellW - glyphW) / 2;
      const double top = cellY + 6;
      const MonoImage& glyph = thick(e.kind) ? heavy : plain;
      canvas.paste(inverted(e.kind) ? turnedRound(glyph) : glyph, static_cast<int>(left), static_cast<int>(top));
      if (!e.flaw.empty()) {
        // The flaw, ringed at a place of the frame that belongs to it.
        std::uint32_t h = 2166136261u;
        for (const unsigned char ch : e.flaw) h = (h ^ ch) * 16777619u;
        const bool side = (h & 1) != 0;
        const double fx = side ? ((h >> 1) & 1 ? 0.1 : 0.9) : 0.2 + 0.6 * ((h >> 2) % 100) / 100.0;
        const double fy = side ? 0.2 + 0.6 * ((h >> 2) % 100) / 100.0 : ((h >> 1) & 1 ? 0.08 : 0.92);
        const double x = left + fx * glyphW, y = top + fy * glyphH;
        canvas.setInk(false);
        canvas.fillEllipse(x, y, 19, 19);
        canvas.setInk(true);
        canvas.strokeEllipse(x, y, 16, 16, 3);
        canvas.fillEllipse(x, y, 4, 4);
      }
      // A cliché new in this setting stands in a fine box.
      if (e.status == '+') canvas.strokeRect(cellX + 8, cellY, cellX + cellW - 8, cellY + glyphH + 72, 1.5);
      std::string line = positionText(row) + "  RM. " + frameTypeShown(e.type);
      if (!e.secondType.empty()) line += "/" + frameTypeShown(e.secondType);
      const double textY = top + glyphH + 30;
      face.draw(canvas, line, cellX + cellW / 2, textY, caption, Align::Centre);
      if (!e.flaw.empty()) {
        face.draw(canvas, "RF. " + shownFrameFlaw(e.flaw), cellX + cellW / 2, textY + 24, flawStyle, Align::Centre);
      }
    }
  }
  // The block's edge, and the joins of the frame clichés inside it.
  canvas.strokeRect(kLeft + 4, gridTop - 10, kRight - 4, kBottom - 4, 5);
  const double middleY = gridTop + cellH - 6, middleX = kLeft + 10 + cellW;
  dashedLine(canvas, {kLeft + 10, middleY}, {kRight - 10, middleY}, 2);
  dashedLine(canvas, {middleX, gridTop - 4}, {middleX, kBottom - 10}, 2);
  return canvas.image();
}

// The stored settings whose group a part-sheet printing shows: the setting of
// its reference (as the screen opens) and the one the sub-number names (after R).
void noteSplit(std::map<int, int>& paneA, int stored, int drawings, const std::string& printing) {
  const auto [at, added] = paneA.emplace(stored, drawings);
  if (!added && at->second != drawings) {
    throw std::runtime_error("frame setting " + std::to_string(stored) + ": printing " + printing +
                             " needs another split of its panes");
  }
}

}  // namespace

std::vector<SettingSplit> frameSettingSplits(const TwoColouredIssue& issue) {
  std::map<int, int> paneA;
  for (const auto& value : issue.values) {
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      PartSheet sheet;
      const std::string& code = value.oval.printings[i].code;
      if (!partSheetOf(value.oval.valueCode, code, sheet)) continue;
      const int drawings = sheet.lastIndex > 0 ? sheet.lastIndex : sheet.firstIndex - 1;
      const FrameReferenceParts reference = splitFrameReference(value.frames[i].text);
      const std::string name = u8(value.oval.valueCode) + code;
      noteSplit(paneA, reference.setting, drawings, name);
      noteSplit(paneA, storedSettingOfReference(reference).stored, drawings, name);
    }
  }
  std::set<int> stored;
  for (const auto& b : issue.blocks) stored.insert(b.stored);
  std::vector<SettingSplit> out;
  for (const int s : stored) {
    SettingSplit split;
    split.stored = s;
    if (const auto at = paneA.find(s); at != paneA.end()) split.paneA = at->second;
    out.push_back(split);
  }
  return out;
}

std::vector<CompositeGroup> twoColouredCompositeGroups(TextFace& face, const TwoColouredIssue& issue) {
  std::vector<CompositeGroup> groups;
  addOvalGroups(face, issue, groups);
  for (const auto& split : frameSettingSplits(issue)) {
    const FrameBlock& block = blockOfStored(issue, split.stored);
    CompositeGroup group{"T", "", false, split.stored, {}};
    int n = 0;
    for (int pane = 0; pane < 2; ++pane) {
      int inPane = 0;
      for (const auto& lines : paneDrawings(pane, pane == 0 ? split.paneA : split.paneB)) {
        ++n;
        group.drawings.push_back({frameSettingSectionName(split.stored, n),
                                  drawSettingDrawing(face, block, split.stored, lines, ++inPane)});
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace velmora::gen
