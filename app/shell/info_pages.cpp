// The information viewer (general text and the text about the current issue)
// and the help footers that the screens draw from the issue's footer section.
#include "app/shell/info_pages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/state/state.h"
#include "datafile/datafile.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// ------------------------------------------------------------ information page

constexpr std::int64_t kTextRecord = 160;
// Rows drawn per page, at baselines 11 + 12 × i, so the last of the 38 sits at 455.
constexpr int kPageRows = 38;
// largestTop is lineCount minus 36, so with 38 rows the last screen shows 36 text lines and two
// cleared rows.
constexpr int kPageStep = 36;    // PgUp/PgDn; also what End leaves on screen
constexpr int kDateColumns = 11; // OPDATE lines: a date column, then the text

// A line of only blanks becomes empty, because find_last_not_of gives npos and everything is
// erased.
std::string withoutTrailingBlanks(std::string text) {
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// line(n) slices the 160-byte record n from the section start; records are read as needed, not
// copied in advance.
struct InfoText {
  SectionReader reader;
  int lineCount = 0;
  std::optional<int> updatesLine;  // the line that begins with "OPDATE"

  std::string line(int n) const {
    return reader.slice(reader.start() + kTextRecord * n, static_cast<std::size_t>(kTextRecord));
  }
};

// Selector 2 opens the issue text, and any other value opens the general text. Only whole records
// count as lines, so a 500-byte section gives 3 lines and the remaining 20 bytes are never shown.
InfoText openInfoText(const State& s) {
  InfoText text;
  const bool issueText = s.shell.infoPageSelector == 2;
  text.reader = issueText ? SectionReader(s.data.bytes, s.shell.info2Start, s.shell.info2End)
                          : SectionReader(s.data.bytes, s.shell.info1Start, s.shell.info1End);
  const std::int64_t lines = (text.reader.end() - text.reader.start()) / kTextRecord;
  text.lineCount = static_cast<int>(std::min<std::int64_t>(lines, 1'000'000'000));
  // Only the issue text is searched for an OPDATE line, and only its first occurrence is kept;
  // lines after it are split into a date column and text.
  if (issueText) {
    for (int n = 0; n < text.lineCount; ++n) {
      if (text.line(n).rfind("OPDATE", 0) == 0) {
        text.updatesLine = n;
        break;
      }
    }
  }
  return text;
}

void printAt(State& s, int x, int y, std::string text) {
  s.kit.textX = x;
  s.kit.textY = y;
  s.kit.textToPrint = std::move(text);
  printText(s.kit);
}

// Fills base-unit rows y1..y2 across the page, both edges included.
void fillPageBand(State& s, int y1, int y2, int colour) {
  // The +1 on the far edges makes the box reach through row y2 and column 639, as the function
  // comment states.
  fillBox(s.kit, 0, scaled(s.kit, y1), scaled(s.kit, 639) + 1, scaled(s.kit, y2) + 1, colour);
}

// Each row band is cleared from y−7 to y+5 before printing, so rows past the last line stay blank.
// The text settings are set again for every row.
void drawInformationPage(State& s, const InfoText& text, int top, int largestTop) {
  fillPageBand(s, 0, 5, 15);
  for (int i = 0; i < kPageRows; ++i) {
    const int y = 11 + 12 * i;
    fillPageBand(s, y - 7, y + 5, 15);
    const int n = top + i;
    if (n >= text.lineCount) continue;
    s.kit.textFont = s.kit.font28;
    s.kit.textColour = 10;
    s.kit.letterSpacing = 1;
    s.kit.spaceWidth = 3;
    s.kit.textDirection = 1;
    const std::string line = text.line(n);
    if (text.updatesLine && n > *text.updatesLine) {
      printAt(s, 5, y, withoutTrailingBlanks(line.substr(0, kDateColumns)));
      printAt(s, 75, y, withoutTrailingBlanks(line.size() > kDateColumns ? line.substr(kDateColumns) : ""));
    } else {
      printAt(s, 5, y, withoutTrailingBlanks(line));
    }
  }

  fillPageBand(s, 460, 479, 8);
  s.kit.letterSpacing = 1;
  s.kit.spaceWidth = 3;
  s.kit.textDirection = 1;
  s.kit.textX = 10;
  s.kit.textY = 473;
  s.kit.textToPrint = "Esc";
  drawKeyCap(s.kit);
  // The Retur and scroll hints print in colour 15 on the band filled with 8; each hint appears
  // only when scrolling in that direction is possible.
  s.kit.textColour = 15;
  printAt(s, 44, 473, "Retur");
  if (top > 0) printAt(s, 540, 473, "\x18  PgUp");
  if (top < largestTop) printAt(s, 590, 473, "\x19  PgDn");
}

// ------------------------------------------------------------ help footers

constexpr int kFooterFirstBaseline = 406;
constexpr int kFooterLineStep = 10;
constexpr int kFooterLines = 8;
// The text starts 4 bytes into a footer record and runs 156 bytes, which is exactly the 160-byte
// record.
constexpr std::int64_t kFooterTextOffset = 4;
constexpr std::size_t kFooterTextLength = 156;

struct Box {
  int x1, y1, x2, y2;
};

// Where a footer line comes from.
enum class LineSource { Record, Empty, Version, VersionAndCredit, Credit, NoteRecord };

struct FooterLine {
  LineSource source;
  int record;  // footer record number for Record / NoteRecord
};

struct FooterLayout {
  FooterKind kind;
  // Each box is filled with colour 15 before the lines are printed; drawHelpFooter skips empty
  // lines, so these fills are what wipe old text.
  std::array<Box, 2> clear;  // boxes with x1 == x2 are unused
  int centreX;
  std::array<FooterLine, kFooterLines> lines;
};

constexpr FooterLine rec(int n) { return {LineSource::Record, n}; }
constexpr FooterLine note(int n) { return {LineSource::NoteRecord, n}; }
constexpr FooterLine empty() { return {LineSource::Empty, 0}; }
constexpr FooterLine versionAndCredit() { return {LineSource::VersionAndCredit, 0}; }
constexpr FooterLine version() { return {LineSource::Version, 0}; }
constexpr FooterLine credit() { return {LineSource::Credit, 0}; }
constexpr Box none() { return {0, 0, 0, 0}; }

// The composite screens' box reaches down to 460 (not 450) so that the third
// note line, whose baseline is 456, is wiped when the note goes away.
const std::array<FooterLayout, 4> kFooters = {{
    {FooterKind::Search, {none(), none()}, 320,
     {rec(1), rec(2), rec(3), rec(4), rec(5), rec(6), rec(7), rec(8)}},
    {FooterKind::PrintingView, {Box{100, 408, 540, 419}, Box{0, 418, 640, 480}}, 320,
     {rec(9), rec(10), rec(11), rec(12), rec(13), rec(14), rec(15), versionAndCredit()}},
    {FooterKind::FlawList, {Box{90, 408, 549, 480}, none()}, 320,
     {rec(17), rec(18), rec(19), rec(20), rec(21), rec(22), rec(23), versionAndCredit()}},
    {FooterKind::CompositesAndTypes, {Box{440, 418, 639, 460}, none()}, 534,
     {empty(), empty(), empty(), note(28), note(29), note(30), version(), credit()}},
}};

// A kind that is not in the table falls back to the Search layout, which is the first entry.
const FooterLayout& footerLayout(FooterKind kind) {
  for (const auto& f : kFooters) {
    if (f.kind == kind) return f;
  }
  return kFooters[0];
}

// The note counts as shown only in types screen mode 2 and when it is neither empty nor two
// blanks.
bool sheetNoteShown(const State& s) {
  return s.shell.typesScreenMode == 2 && !s.flaws.sheetNote.empty() && s.flaws.sheetNote != "  ";
}

// Records are numbered from 1: record 9 starts at 160 × 8 + 4 = 1284 bytes into the section. A
// missing section gives an empty line.
std::string footerRecord(const std::optional<SectionReader>& section, int record) {
  if (!section) return {};
  const std::int64_t at = section->start() + kTextRecord * (record - 1) + kFooterTextOffset;
  return withoutTrailingBlanks(section->slice(at, kFooterTextLength));
}

// Empty lines print nothing, and NoteRecord lines print only while the sheet note is shown, so the
// third note line disappears together with the note.
std::string footerLineText(const State& s, const std::optional<SectionReader>& section, FooterLine line) {
  switch (line.source) {
    case LineSource::Record:
      return footerRecord(section, line.record);
    case LineSource::NoteRecord:
      return sheetNoteShown(s) ? footerRecord(section, line.record) : std::string();
    case LineSource::Version:
      return s.shell.versionLine;
    case LineSource::VersionAndCredit:
      return s.shell.versionLine + "    " + s.shell.creditLine;
    case LineSource::Credit:
      return s.shell.creditLine;
    case LineSource::Empty:
      break;
  }
  return {};
}

}  // namespace

// The window is saved before the page is drawn and restored afterwards. Enter or Esc leaves the
// viewer, the moving keys keep top within 0..largestTop, and any other key beeps. With 100 lines
// largestTop is 64, so PgDn from 50 stops at 64. frontPageDrawn is reset to force a full
// front-page redraw.
void showInformationPage(State& s) {
  const WindowImage saved = saveWindowImage(s.kit);
  s.shell.lastKey.clear();
  clearWindow(s.kit);
  const InfoText text = openInfoText(s);
  const int largestTop = std::max(0, text.lineCount - kPageStep);
  int top = 0;
  while (true) {
    drawInformationPage(s, text, top, largestTop);
    const std::string key = waitKey(s.kit);
    if (key == keys::kEnter || key == keys::kEsc) break;
    if (key == keys::kHome) {
      top = 0;
    } else if (key == keys::kEnd) {
      top = largestTop;
    } else if (key == keys::kUp) {
      top = std::max(0, top - 1);
    } else if (key == keys::kDown) {
      top = std::min(largestTop, top + 1);
    } else if (key == keys::kPgUp) {
      top = std::max(0, top - kPageStep);
    } else if (key == keys::kPgDn) {
      top = std::min(largestTop, top + kPageStep);
    } else {
      beep(s.kit);
    }
  }
  s.shell.frontPageDrawn = 0;
  restoreWindowImage(s.kit, saved);
}

// Lines are printed at baselines 406 + 10 × i, from 406 to 476. In the composites layout, note
// records 28–30 fall at 436, 446 and 456, and the version and credit lines at 466 and 476.
void drawHelpFooter(State& s, FooterKind kind) {
  const FooterLayout& layout = footerLayout(kind);
  for (const Box& b : layout.clear) {
    if (b.x1 == b.x2) continue;
    fillBox(s.kit, scaled(s.kit, b.x1), scaled(s.kit, b.y1), scaled(s.kit, b.x2), scaled(s.kit, b.y2), 15);
  }

  // A missing footer section shows empty lines.
  const std::optional<SectionReader> section = openSection(s.data.bytes, s.cat.issueLetter + "INFOF0");

  s.kit.textFont = s.kit.font25;
  s.kit.textColour = 10;
  s.kit.letterSpacing = 1;
  s.kit.spaceWidth = 2;
  s.kit.textDirection = 0;
  for (int i = 0; i < kFooterLines; ++i) {
    const std::string line = footerLineText(s, section, layout.lines[static_cast<std::size_t>(i)]);
    if (line.empty()) continue;
    printAt(s, layout.centreX, kFooterFirstBaseline + kFooterLineStep * i, line);
  }
}

}  // namespace velmora
