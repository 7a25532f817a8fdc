/*
 * Draws the type pages and runs their key loop: each page shows six type drawings in a grid of two
 * rows and three columns, and the pages are records of the issue's type table. showTypePages finds
 * the first record of the current value and draws it with drawTypePage. It then reads one key at a
 * time: handleTypeKey either moves s.pages.typeIndex or leaves with a screen code, and the loop
 * rereads and redraws the record at the new index. s.pages.lastTypeIndex starts at an assumed
 * bound and is pulled back to the real end whenever a read or search meets the end record. The
 * window image saved on entry is restored on leaving, also after the watermark page.
 */
#include "pages/type_pages.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/shell/info_pages.h"
#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/picture.h"
#include "datafile/text_util.h"
#include "flaws/screens/entry_field.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "screen/stamp_picture.h"
#include "screen/kit.h"

namespace velmora {
namespace {

constexpr int kInk = 1;
constexpr int kTwoColourFrameTypeColour = 8;
constexpr int kMissingTypeColour = 3;
constexpr int kHintColour = 10;
constexpr int kWatermarkTextColour = 10;

// Grid of two rows of three cells, 198 x 212 base units.
constexpr int kGridLeft = 23, kGridRight = 618, kGridTop = 23, kGridBottom = 447;
constexpr int kRowLines[] = {23, 235, 447};
constexpr int kColumnLines[] = {23, 221, 419, 617};
// The cell size is the spacing of the grid lines: 235 - 23 = 212 and 221 - 23 = 198.
constexpr int kCellWidth = 198, kCellHeight = 212;
constexpr int kCellTextLeft = 32;     // pictureLeft of the first column
constexpr int kDrawingInset = 8;      // the drawing starts this far right of pictureLeft
constexpr int kDrawingTop = 27;       // its first row lies just below this
constexpr int kLabelOrigin = 20;      // labelOriginY of the first row
constexpr int kCaptionOffsetX = 90, kCaptionY = 229;
constexpr int kMissingOffsetX = 89, kMissingY = 140;

constexpr int kMenuY = 468;
constexpr int kNoteX = 432;
constexpr int kNoteRowStep = 12;
constexpr int kNoteRowBase = 61;  // character code of the row letter that is row 0

// The value field of the V and R keys, and the hint beside it.
constexpr int kEntryOffset = 120;
constexpr int kEntryClearLeft = 220, kEntryClearTop = 456, kEntryClearRight = 520, kEntryClearBottom = 474;
constexpr int kHintX = 330;

// The watermark page.
constexpr const char* kWatermarkSection = "VELVM";
constexpr int kWatermarkRows = 749;
constexpr std::size_t kWatermarkRefill = 480;
constexpr std::size_t kTwoColourWatermarkRefill = 500;
constexpr int kWatermarkLeft = 35;     // base units, truncated
constexpr int kWatermarkTopQuarter = 75;  // pictureY = windowScale * 75 / 4
constexpr int kWatermarkBaselineCaption = 375;

// Values whose first type page carries note lines.
constexpr const char* kValuesWithNotes[] = {"2s", "4s", "16s", "3ø", "4ø", "8ø", "32ø"};

// The two-coloured issue is recognised only by issue letter "T". It decides the record size,
// section names, captions, colours and whether the R key works.
bool isTwoColoured(const State& s) { return s.cat.issueLetter == "T"; }

std::size_t recordSize(const State& s) {
  return isTwoColoured(s) ? kTwoColourTypeRecordSize : kTypeRecordSize;
}

// Pads with blanks up to `width`; longer text is returned whole, not cut.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A number written with leading blanks ("  1"); 0 when there is none.
int storedNumber(std::string_view field) {
  // Skips leading blanks and then reads digits up to the first non-digit, capping the running
  // value at 99999 so a long digit run cannot overflow. For example "  1" gives 1, " 12x" gives 12
  // and "   " gives 0.
  int n = 0;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) n = std::min(n * 10 + (field[i] - '0'), 99999);
  return n;
}

// Only the ASCII letters A-Z are changed; every other byte, including code page 865 letters, is
// kept as it is.
std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Frame-type pages exist only in the two-coloured issue, where their value field starts with "R"
// followed by the group digit.
bool isFrameTypePage(const State& s, const TypeRecord& r) {
  return isTwoColoured(s) && !r.valueField.empty() && r.valueField[0] == 'R';
}

// Converts base units to pixels at windowScale / 2 per unit and passes the result through
// roundHalfEven; scale 3 and base 27 give 40.5 before rounding.
int pixelsRounded(const State& s, int base) {
  return static_cast<int>(roundHalfEven(s.kit.windowScale * base / 2.0));
}

// ------------------------------------------------------------ page parts

void drawGrid(State& s) {
  // Three horizontal lines span the grid width and four vertical lines span its height, giving two
  // rows of three cells.
  for (const int y : kRowLines) drawLine(s.kit, scaled(s.kit, kGridLeft), scaled(s.kit, y), scaled(s.kit, kGridRight), scaled(s.kit, y), kInk);
  for (const int x : kColumnLines) {
    drawLine(s.kit, scaled(s.kit, x), scaled(s.kit, kGridTop), scaled(s.kit, x), scaled(s.kit, kGridBottom), kInk);
  }
}

// Writes its spacing and direction into the shared kit before drawing the key cap. These settings
// stay set afterwards, so later plain text passes its own look.
void keyCapAt(State& s, const char* label, int x) {
  s.kit.letterSpacing = 1;
  s.kit.spaceWidth = 3;
  s.kit.textDirection = 1;
  s.kit.textX = x;
  s.kit.textY = kMenuY;
  s.kit.textToPrint = label;
  drawKeyCap(s.kit);
}

void menuText(State& s, std::string_view text, int x) {
  printTextAt(s.kit, text, x, kMenuY, {s.kit.font28, kInk, 1, 3, 1});
}

void drawMenu(State& s) {
  struct MenuEntry {
    const char* cap;
    int capX;
    const char* label;
    int labelX;
  };
  static constexpr MenuEntry kEntries[] = {
      {"Esc", 23, "Retur", 58}, {"V", 120, "Ny værdi", 155}, {"W", 390, "Vandmærker", 425}};
  for (const auto& e : kEntries) {
    keyCapAt(s, e.cap, e.capX);
    menuText(s, cp865(e.label), e.labelX);
  }
  // The paging hints appear only where a move is possible. PgUp shows past the first page, and
  // PgDn shows before lastTypeIndex, which may still be the assumed bound.
  if (s.pages.typeIndex > 0) menuText(s, "\x18  PgUp", 526);
  if (s.pages.typeIndex < s.pages.lastTypeIndex) menuText(s, "\x19  PgDn", 576);
}

// The stamp colour of the record's value, found with the value code set to it
// for the moment.
int drawingColour(State& s, const TypeRecord& record) {
  // Frame-type pages use one fixed colour and leave the catalogue state untouched.
  if (isFrameTypePage(s, record)) return kTwoColourFrameTypeColour;
  // setTwoColourColours and setStampColour work on the catalogue's current value, so the value
  // code and both colours are saved here and put back after the stamp colour is read. The current
  // value's colours are therefore unchanged after a page is drawn.
  const std::string valueCode = s.cat.valueCode;
  const int stampColour = s.cat.stampColour, pictureColour = s.cat.pictureColour;
  s.cat.valueCode = trimRight(record.valueField);
  if (isTwoColoured(s)) {
    setTwoColourColours(s.cat);
  } else {
    setStampColour(s.cat);
  }
  const int colour = s.cat.stampColour;
  s.cat.valueCode = valueCode;
  s.cat.stampColour = stampColour;
  s.cat.pictureColour = pictureColour;
  return colour;
}

// One cell; false when the two-coloured page stops at a type that is missing.
bool drawTypeCell(State& s, const TypeRecord& record, int slot, int colour) {
  // Slots 0-2 form the top row and 3-5 the bottom row; slot 4 gives left = 198 * 1 + 32 = 230 and
  // top = 212.
  const std::string& code = record.typeCodes[static_cast<std::size_t>(slot)];
  // A blank code leaves this cell empty while the following cells are still drawn.
  if (trimRight(code).empty()) return true;
  const int left = kCellWidth * (slot % 3) + kCellTextLeft;
  const int top = slot < 3 ? 0 : kCellHeight;

  const auto section = openSection(s.data.bytes, typeSectionName(s, record, code));
  FlawRecordFields fields;
  if (section) fields = readFlawRecord(*section, kFlawDrawingRefill);
  // In the two-coloured issue a missing section or drawing prints the note in the cell and ends
  // the page, so later cells stay empty. Other issues still print the description and the caption
  // of a type that has no drawing.
  if (isTwoColoured(s) && (!section || !fields.hasDrawing)) {
    printTextAt(s.kit, "( Type ikke fundet )"_cp865, left + kMissingOffsetX, kMissingY + top,
                {s.kit.font28, kMissingTypeColour, 1, 3, 0});
    return false;
  }
  if (section && fields.hasDrawing) {
    FlawDrawingLines lines(*section, fields.drawingStart);
    drawFlawLines(s, lines, pixelsRounded(s, left + kDrawingInset), pixelsRounded(s, kDrawingTop + top), false,
                  colour);
  }
  s.flaws.flawDescription = fields.description;
  // Two-coloured descriptions drop their first character before they are drawn.
  if (isTwoColoured(s) && !s.flaws.flawDescription.empty()) s.flaws.flawDescription.erase(0, 1);
  // Cleared so that an upside-down value left by an earlier drawing does not affect this
  // description.
  s.flaws.flawUpsideDown = 0;
  drawFlawDescription(s, left, kLabelOrigin + top);

  // The caption prefix is "M." for single-coloured types, "RM." for frame types and "OM." for the
  // oval types of the two-coloured issue.
  const char* prefix = !isTwoColoured(s) ? "M." : isFrameTypePage(s, record) ? "RM." : "OM.";
  printTextAt(s.kit, prefix + trimRight(code), left + kCaptionOffsetX, kCaptionY + top, {s.kit.font28, kInk, 1, 3, 0});
  return true;
}

// Moves to `index` (clamped to the table), beeping when it cannot move.
void stepTo(State& s, int index) {
  // The upper bound may still be the assumed 49, and steps past the real end are caught in
  // showTypePages. Example: Up on index 0 clamps -1 back to 0, which equals the current index, so
  // it only beeps.
  const int clamped = std::clamp(index, 0, std::max(0, s.pages.lastTypeIndex));
  if (clamped == s.pages.typeIndex) beep(s.kit);
  s.pages.typeIndex = clamped;
}

// The V and R keys: asks for a value (or frame-type group) and looks for its
// first page from the start of the table.
void askForValue(State& s, const TypeRecord& record, bool frameGroup) {
  // The search starts at index 0, so the answer always finds the value's first page.
  s.pages.typeIndex = 0;
  fillBox(s.kit, scaled(s.kit, kEntryClearLeft), scaled(s.kit, kEntryClearTop), scaled(s.kit, kEntryClearRight),
          scaled(s.kit, kEntryClearBottom), 15);
  printTextAt(s.kit, "(For RM: Skriv R2, R4 eller R5)"_cp865, kHintX, kMenuY, {s.kit.font28, kHintColour, 1, 3, 1});
  // The entry field opens beside the V key and is preset with the current page's value field.
  s.cat.openingKey = "V";
  s.cat.fieldOffset = kEntryOffset;
  s.cat.fieldBaseline = kMenuY;
  s.cat.entryText = trimRight(record.valueField);
  editEntryField(s);
  // The answer is lower-cased like the stored value codes ("2s", "3ø"). In the two-coloured issue
  // a leading "r" is turned back into the capital "R" of frame-type records.
  std::string answer = lowerAscii(s.cat.entryText);
  if (isTwoColoured(s) && !answer.empty() && answer[0] == 'r') answer[0] = 'R';
  // R asks for the group digit; a group already named (the preset of a
  // frame-type page, kept by Esc or an empty Enter) is looked for as it is,
  // not as "RR2", which no page has.
  if (frameGroup && (answer.empty() || answer[0] != 'R')) answer = "R" + answer.substr(0, 3);
  // Keeping at most three characters lets the "R" fit the four-character field; typing 4 after R
  // gives "R4", searched as "R4  ".
  int endIndex = 0;
  // When the value is missing, the search has met the end record, so lastTypeIndex becomes the
  // record before it and the page falls back to index 0.
  if (const auto found = findTypeRecord(s, padded(answer, 4), 0, endIndex)) {
    s.pages.typeIndex = *found;
  } else {
    s.pages.lastTypeIndex = endIndex - 1;
    s.pages.typeIndex = 0;
    beep(s.kit);
  }
}

// Waits only for Esc. screenResult is then set to watermarkEntry, and handleTypeKey returns Leave,
// so closing the watermark page also leaves the type pages for the screen they were opened from.
void runWatermarkPage(State& s) {
  drawWatermarkPage(s);
  s.pages.watermarkShown = 1;
  while (true) {
    s.shell.lastKey = waitKey(s.kit);
    if (s.shell.lastKey == keys::kEsc) break;
  }
  s.pages.watermarkShown = 0;
  s.shell.screenResult = s.shell.watermarkEntry;
}

// Index of the table's end record.
int tableEndIndex(const State& s) {
  // Counts records until readTypeRecord reports an end, which happens at the "*" record or where
  // no whole record is left.
  int index = 0;
  while (!readTypeRecord(s, index).end) ++index;
  return index;
}

enum class Outcome { Stay, Leave };

Outcome leaveWith(State& s, int code) {
  s.shell.screenResult = code;
  return Outcome::Leave;
}

// One key of the type pages.
Outcome handleTypeKey(State& s, const std::string& key, const TypeRecord& record) {
  PageState& p = s.pages;
  struct ScreenKey {
    const std::string* key;
    int screen;
  };
  // F3, F5, F6 and F7 leave straight for their screens.
  const ScreenKey leaving[] = {{&keys::kF3, kScreenSearch},
                               {&keys::kF5, kScreenPrintingView},
                               {&keys::kF6, kScreenFlawList},
                               {&keys::kF7, kScreenComposites}};
  for (const auto& k : leaving) {
    if (key == *k.key) return leaveWith(s, k.screen);
  }
  // Esc returns to the screen named in watermarkEntry.
  if (key == keys::kEsc) return leaveWith(s, s.shell.watermarkEntry);
  // Enter leaves without setting screenResult; if screenResult still names this screen,
  // showTypePages turns it into 0, the front page.
  if (key == keys::kEnter) return Outcome::Leave;
  if (key == keys::kHome) {
    p.typeIndex = 0;
  } else if (key == keys::kEnd) {
    // lastTypeIndex may still be the assumed bound; an index that lands past the real end is
    // pulled back by the loop in showTypePages.
    p.typeIndex = p.lastTypeIndex;
  } else if (key == keys::kUp || key == keys::kLeft || key == keys::kPgUp) {
    stepTo(s, p.typeIndex - 1);
  } else if (key == keys::kDown || key == keys::kRight || key == keys::kPgDn) {
    stepTo(s, p.typeIndex + 1);
  } else if (key == "V") {
    askForValue(s, record, false);
  } else if (key == "R" && isTwoColoured(s)) {
    askForValue(s, record, true);
  } else if (key == "K") {
    // The page is drawn again below.
  } else if (key == "W") {
    runWatermarkPage(s);
    return Outcome::Leave;
  } else if (key == keys::kF1 || key == keys::kF2) {
    // F1 selects information page 1 and F2 page 2; the type page is drawn again once the
    // information page returns.
    s.shell.infoPageSelector = key == keys::kF1 ? 1 : 2;
    showInformationPage(s);
  } else {
    // Any other key beeps, including R outside the two-coloured issue.
    beep(s.kit);
  }
  return Outcome::Stay;
}

}  // namespace

// Returns a record with end = true for a negative index, for a record that would run past the
// table's end, or for one that starts with "*". Only a whole record without "*" is parsed: value
// 0-3, page 4-6, page count 7-9, and six codes of four characters from 12.
TypeRecord readTypeRecord(const State& s, int index) {
  TypeRecord r;
  const std::size_t size = recordSize(s);
  if (index < 0) return r;
  const SectionReader table(s.data.bytes, s.shell.typeTableStart, s.shell.typeTableEnd);
  // Computed in 64 bits so a large index cannot wrap before the bounds test. Index 2 of the
  // two-coloured table starts 2 * 36 = 72 bytes in.
  const std::int64_t at = table.start() + static_cast<std::int64_t>(size) * index;
  if (at < table.start() || at + static_cast<std::int64_t>(size) > table.end()) return r;
  r.text = table.slice(at, size);
  if (r.text.size() != size || r.text[0] == '*') return r;
  r.end = false;
  r.valueField = r.text.substr(0, 4);
  r.page = storedNumber(std::string_view(r.text).substr(4, 3));
  r.pageCount = storedNumber(std::string_view(r.text).substr(7, 3));
  // In a 36-byte record the six codes fill bytes 12-35 exactly.
  for (int k = 0; k < kTypeSlots; ++k) r.typeCodes[static_cast<std::size_t>(k)] = r.text.substr(12 + 4 * static_cast<std::size_t>(k), 4);
  return r;
}

// A negative `from` is treated as 0. endIndex is written only when the end record is met.
std::optional<int> findTypeRecord(const State& s, std::string_view valueField, int from, int& endIndex) {
  // Padding makes "2s" match the stored "2s  "; a field longer than four characters can never
  // match the four characters read.
  const std::string wanted = padded(std::string(valueField), 4);
  for (int index = std::max(0, from);; ++index) {
    const TypeRecord r = readTypeRecord(s, index);
    if (r.end) {
      endIndex = index;
      return std::nullopt;
    }
    if (r.valueField == wanted) return index;
  }
}

// For example, code "3" on a "2s" page of issue "T" gives "T2sM3", while on a frame-type page it
// gives "TM3".
std::string typeSectionName(const State& s, const TypeRecord& record, std::string_view typeCode) {
  const std::string code = trimRight(typeCode);
  if (isFrameTypePage(s, record)) return s.cat.issueLetter + "M" + code;
  return s.cat.issueLetter + trimRight(record.valueField) + "M" + code;
}

std::string typePageTitle(State& s, const TypeRecord& record) {
  if (isFrameTypePage(s, record)) {
    // The group digit is the second character of the value field: "R4  " gives group 4.
    return "Rammetyper i hovedgruppe " + record.valueField.substr(1, 1);
  }
  const std::string name = valueName(trimRight(record.valueField));
  return cp865(isTwoColoured(s) ? "Ovaltyper på " : "Typer på ") + name + s.cat.issueTitle;
}

std::string typePageCounter(const State& s, const TypeRecord& record) {
  // Page 0 marks a value that has no types, and the counter then shows a note instead of "Side x
  // af y".
  if (record.page == 0) {
    return isTwoColoured(s) ? "( Ingen ovaltyper er registreret )" : "( Ingen typer er registreret )";
  }
  return "Side " + std::to_string(record.page) + " af " + std::to_string(record.pageCount);
}

std::vector<TypeNote> typeNotes(const State& s, const TypeRecord& record) {
  std::vector<TypeNote> notes;
  // Notes exist only on the first page of a single-coloured value listed in kValuesWithNotes.
  if (isTwoColoured(s) || record.end || record.page != 1) return notes;
  const std::string value = trimRight(record.valueField);
  const bool carriesNotes = std::any_of(std::begin(kValuesWithNotes), std::end(kValuesWithNotes),
                                        [&](const char* v) { return cp865(v) == value; });
  if (!carriesNotes) return notes;
  // The key is the value padded or cut to three characters ("2s" becomes "2s "). Every record from
  // kFirstTypeNoteRecord to the end is checked, so a value may have several note lines.
  const std::string key = padded(value, 3).substr(0, 3);
  for (int index = kFirstTypeNoteRecord;; ++index) {
    const TypeRecord r = readTypeRecord(s, index);
    if (r.end) break;
    if (r.text.compare(0, 3, key) != 0) continue;
    // The row is the code of character 4 minus 61, and each row lies 12 units lower; a code of 64
    // gives row 3 and y 36. The note text starts at character 6.
    const int row = static_cast<unsigned char>(r.text[3]) - kNoteRowBase;
    notes.push_back({kNoteRowStep * row, trimRight(std::string_view(r.text).substr(5))});
  }
  return notes;
}

void drawTypePage(State& s, const TypeRecord& record) {
  clearWindow(s.kit);
  drawGrid(s);
  drawMenu(s);
  printTextAt(s.kit, typePageTitle(s, record), 24, 16, {s.kit.font28, kInk, 1, 3, 1});
  printTextAt(s.kit, cp865(typePageCounter(s, record)), 616, 16, {s.kit.font28, kInk, 1, 3, 2});
  // The colour is worked out once per page and used for all six cells.
  const int colour = drawingColour(s, record);
  for (int slot = 0; slot < kTypeSlots; ++slot) {
    // A false return ends the page at the missing two-coloured type.
    if (!drawTypeCell(s, record, slot, colour)) return;
  }
  for (const auto& note : typeNotes(s, record)) {
    printTextAt(s.kit, note.text, kNoteX, note.y, {s.kit.font28, kInk, 1, 3, 1});
  }
}

void drawWatermarkPage(State& s) {
  clearWindow(s.kit);
  keyCapAt(s, "Esc", 23);
  menuText(s, "Retur", 58);
  const int scale = s.kit.windowScale;
  // With scale 3 the picture starts at x = 105 / 2 = 52 (truncated) and at y = 225 / 4 = 56.25,
  // which is then rounded.
  s.kit.pictureX = scale * kWatermarkLeft / 2;
  s.kit.pictureY = static_cast<int>(roundHalfEven(scale * kWatermarkTopQuarter / 4.0));
  if (isTwoColoured(s)) {
    // The two-coloured issue takes its row count from pictureRowCount("T") and a refill of 500;
    // the other issues use 749 rows and 480.
    drawPicture(s.kit, s.data.bytes, kWatermarkSection, pictureRowCount("T"), kInk, kTwoColourWatermarkRefill);
  } else {
    drawPicture(s.kit, s.data.bytes, kWatermarkSection, kWatermarkRows, kInk, kWatermarkRefill);
  }
  const TextLook look{s.kit.font25, kWatermarkTextColour, 1, 2, 0};
  printTextAt(s.kit, "Retvendt vandmærke"_cp865, 170, kWatermarkBaselineCaption, look);
  printTextAt(s.kit, "Spejlvendt vandmærke"_cp865, 463, kWatermarkBaselineCaption, look);
  printTextAt(s.kit, "Tegninger til brug for positionsbestemmelse af mærker med dele af bogstavvandmærker."_cp865,
              320, 402, look);
  printTextAt(s.kit, "Vær opmærksom på, at vandmærkerne ofte er spejlvendte."_cp865, 320, 417, look);
  printTextAt(s.kit,
              "NB! Før 1881 (papirmøllens 27. leverance) står bogstavvandmærkerne meget uregelmæssigt; "
              "se bind I, side 136-139."_cp865,
              320, 432, look);
}

void showTypePages(State& s) {
  PageState& p = s.pages;
  s.shell.lastKey.clear();
  s.shell.currentScreen = kScreenTypePages;
  // Restored on leaving, so the calling screen reappears without being redrawn.
  const WindowImage image = saveWindowImage(s.kit);
  // Reset on every entry, because the real end is learnt again only when paging or a search meets
  // it.
  p.lastTypeIndex = kAssumedLastTypeIndex;
  // The index is kept only while the value stays the same: a value chosen
  // elsewhere in the meantime is looked for from the start of the table.
  const std::string value = s.cat.issueLetter + s.cat.valueCode;
  if (value != p.typeValue) p.typeIndex = 0;
  p.typeValue = value;

  int endIndex = 0;
  // The search starts at the kept index, so reopening the same value shows the page last viewed
  // when its record still holds that value.
  const auto first = findTypeRecord(s, padded(s.cat.valueCode, 4), p.typeIndex, endIndex);
  if (first) {
    p.typeIndex = *first;
    TypeRecord record = readTypeRecord(s, p.typeIndex);
    drawTypePage(s, record);
    while (true) {
      const std::string key = waitKey(s.kit);
      s.shell.lastKey = key;
      // Single-character keys are upper-cased, so "v" and "V" act alike.
      if (handleTypeKey(s, key.size() == 1 ? upperAscii(key) : key, record) == Outcome::Leave) break;
      record = readTypeRecord(s, p.typeIndex);
      if (record.end) {
        // The index may lie past the end record (End before the end is
        // known): the table's real end decides.
        p.lastTypeIndex = std::max(0, tableEndIndex(s) - 1);
        p.typeIndex = p.lastTypeIndex;
        beep(s.kit);
        record = readTypeRecord(s, p.typeIndex);
      }
      drawTypePage(s, record);
    }
  } else {
    // When the value is not in the table, nothing is drawn; the end found by the search becomes
    // the paging bound and the screen beeps.
    p.lastTypeIndex = endIndex - 1;
    p.typeIndex = 0;
    beep(s.kit);
  }

  restoreWindowImage(s.kit, image);
  // A screen result still naming this screen means the front page.
  if (s.shell.screenResult == kScreenTypePages) s.shell.screenResult = 0;
}

}  // namespace velmora
