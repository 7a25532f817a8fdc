#pragma once
// The type pages: a value's cliché types as pages of six drawings, paged
// through the issue's type table, and the watermark page with drawings of
// upright and mirrored letter watermarks.
//
// Type table (section issue + "TYPER"): fixed-size text records, 64 bytes (36
// for the two-coloured issue); a record beginning with "*" ends it.
//   characters 1-4   value code, blank padded (two-coloured issue: "R" + the
//                    frame-type group digit on frame-type pages)
//   characters 5-7   page number of this value's type pages (0: no types)
//   characters 8-10  number of pages
//   characters 13-36 six type codes of four characters (blank: empty cell)
// Records from index 16 on whose first three characters are a value code
// padded to three hold the note lines of that value's first page: the text
// from character 6, on the row given by character 4.
//
// A type drawing is a flaw-record-like section: issue + value + "M" + type
// code (frame types: issue + "M" + type code), with a description and a
// 383-line drawing.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct State;

inline constexpr std::size_t kTypeRecordSize = 64;
inline constexpr std::size_t kTwoColourTypeRecordSize = 36;
inline constexpr int kTypeSlots = 6;
// The index of the last record before the end record is taken to be this
// until paging or a value search meets the end.
inline constexpr int kAssumedLastTypeIndex = 49;
inline constexpr int kFirstTypeNoteRecord = 16;

struct TypeRecord {
  bool end = true;         // the "*" record, or no whole record left in the table
  std::string valueField;  // characters 1-4 as stored
  int page = 0;
  int pageCount = 0;
  std::array<std::string, kTypeSlots> typeCodes;  // four characters each, as stored
  std::string text;        // the whole record
};

// Record `index` of the current issue's type table (bounded by the table).
TypeRecord readTypeRecord(const State& s, int index);

// The first record from `from` on whose value field is `valueField` (padded
// to four); nullopt when the end comes first, with `endIndex` set to the end
// record's index.
std::optional<int> findTypeRecord(const State& s, std::string_view valueField, int from, int& endIndex);

// The type section of one cell: issue + value + "M" + code, or for the
// two-coloured issue's frame-type pages issue + "M" + code.
std::string typeSectionName(const State& s, const TypeRecord& record, std::string_view typeCode);

// "Typer på 4 skilling 1864 Udgaven" and its two-coloured forms.
std::string typePageTitle(State& s, const TypeRecord& record);
// "Side 1 af 2", or the note that the value has no types.
std::string typePageCounter(const State& s, const TypeRecord& record);

// The note lines of the record's page: (row, text) pairs; none unless the
// record is the first page of a value that carries notes.
struct TypeNote {
  int y = 0;
  std::string text;
};
std::vector<TypeNote> typeNotes(const State& s, const TypeRecord& record);

// Draws the page of the record at s.pages.typeIndex.
void drawTypePage(State& s, const TypeRecord& record);
// Draws the watermark page (without waiting for a key).
void drawWatermarkPage(State& s);

// The screen (code 8). Entered with screenResult 8 and watermarkEntry naming
// the screen it was opened from; leaves with the code of the next screen.
void showTypePages(State& s);

}  // namespace velmora
