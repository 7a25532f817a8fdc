#pragma once
// Flaw records: the data-file section of one catalogued cliché flaw, with its
// description, type number, occurrence list and an enlarged drawing of the flaw.
//
// The first half of this header decodes records without touching the window
// (section names, text fields, drawing lines, description items, occurrence
// records), so that the printable charts can draw the same records at their own
// scale. The second half draws the framed flaw picture and its description on
// the window.
//
// Record layout: byte 1 is the orientation letter of the drawing ("U" or "O" =
// stored upside down). Text fields follow in any order, each introduced by ESC
// "*" and a field letter and running up to the next ESC "*": d description,
// m type number, t occurrence list, v notes. The drawing field ESC "*" "b" comes
// last; its 383 lines use the row encoding of the run-length pictures (a count
// byte, then (start, end) pairs in full-resolution units).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/datafile.h"
#include "datafile/picture.h"

namespace velmora {

// The text fields are looked for in this many bytes from the section start.
inline constexpr std::size_t kFlawRecordHeadBytes = 560;
inline constexpr int kFlawDrawingLines = 383;
// While the lines are decoded the buffer is topped up by this many bytes.
inline constexpr std::size_t kFlawDrawingRefill = 480;
// A drawing counts only when at least this many section bytes follow its ESC byte.
inline constexpr std::int64_t kFlawDrawingMinimumBytes = 10;

inline constexpr char kFlawFieldEscape = 27;
inline constexpr char kFlawFieldStar = '*';

// ---------------------------------------------------------------------------
// Section names

// Issue letter + value code + series + "-" + number for a flaw number "2.15"
// (A4s2-15), or issue + value + "-" + number for a plain number (A4s-15).
std::string flawSectionBaseName(std::string_view issueLetter, std::string_view valueCode,
                                std::string_view flawNumber);
// Encodes the number after the first "-" as two characters q, r with
// number = 32q + r and r in 1..32 (0-9, then A, B, ...): A4s2-15 -> A4s2-0F,
// A4s-100 -> A4s-34. A name without "-" comes back unchanged.
std::string encodeFlawSectionName(std::string_view name);

// ---------------------------------------------------------------------------
// Record fields

struct FlawRecordFields {
  std::string orientation;     // byte 1 (empty for an empty section)
  std::string description;     // field d; empty unless at least 2 characters long
  std::string typeNumber;      // field m
  std::string occurrenceList;  // field t
  std::string notes;           // field v
  bool hasDrawingMarker = false;
  bool hasDrawing = false;          // marker present and enough bytes after it
  std::int64_t drawingStart = 0;    // absolute file offset of the first encoded line
};

// Text of one field (the bytes after ESC "*" letter up to the next ESC "*" or the
// end of `head`); nullopt when the field's marker is not in `head`.
std::optional<std::string> flawRecordField(std::string_view head, char letter);

// Reads the text fields of a flaw section from its first `headBytes` bytes
// (the whole section when shorter) and locates the drawing.
FlawRecordFields readFlawRecord(const SectionReader& section,
                                std::size_t headBytes = kFlawRecordHeadBytes);

// ---------------------------------------------------------------------------
// Drawing lines

// The encoded drawing lines of a record, read through a buffer that is topped up
// from the section whenever fewer than `refill` bytes remain. Every read stays
// inside the section.
class FlawDrawingLines {
 public:
  FlawDrawingLines(const SectionReader& section, std::int64_t firstLine,
                   std::size_t refill = kFlawDrawingRefill);
  // The runs of the next line; nullopt when the section ends before the line does.
  std::optional<std::vector<PictureSegment>> next();
  // The same into `runs`, reusing its storage line after line; false when the
  // section ends before the line does.
  bool next(std::vector<PictureSegment>& runs);

 private:
  RunLengthRows rows_;
};

// ---------------------------------------------------------------------------
// Description

// Edge marker code: two letters (upper-cased, "Ø"/"ø" as first letter read as
// "O") and the step k along the edge.
struct EdgeMarker {
  std::string code;
  int step = 0;
};

// Free label: letter h, v, o or n, the two percentages a and b and the text.
struct FlawLabel {
  char letter = 'h';
  double a = 0;
  double b = 0;
  std::string text;
};

struct FlawDescriptionItems {
  std::vector<EdgeMarker> markers;
  std::array<std::string, 10> lines;  // slots 1-9: the item after its digit; [0] unused
  std::vector<FlawLabel> labels;      // in description order; labels with a = 0, and labels
                                      // more than 1000 % away from their box, are dropped
};

enum class DescriptionForm {
  FlawList,     // items start after the first "$"; "$P" introduces edge markers
  TwoColoured,  // the first item starts at the beginning; no edge markers
};

FlawDescriptionItems parseFlawDescription(std::string_view description, DescriptionForm form);

// The four forms of a free label, by its letter: which percentage runs across
// and the text direction the label is printed in.
struct LabelForm {
  char letter;
  bool aAcross;   // a is the horizontal percentage (h, v) or the vertical one (o, n)
  int direction;  // text direction of printText
};
// nullptr for a letter that is no label's.
const LabelForm* labelForm(char letter);

// A numbered line with its leading shift marks counted: each ">" is one wide
// step right, "<" one wide step left, "≥" one narrow step right, "≤" one narrow
// step left.
struct ShiftedLine {
  int wideSteps = 0;
  int narrowSteps = 0;
  std::string text;
};
ShiftedLine takeShiftMarks(std::string_view line);

// The line slots of an upside-down drawing: each block of three slots moves to
// the opposite block with its used rows mirrored, keeping the lines' order.
std::array<std::string, 10> mirrorLineSlots(const std::array<std::string, 10>& lines);

// A line of an upside-down drawing names the sides the other way round: its
// first "øvre" becomes "nedre" (or, without one, its first "nedre" becomes
// "øvre"), and likewise its first "venstre" or "højre". Code page 865.
std::string turnedSideWords(std::string_view line);

// ---------------------------------------------------------------------------
// Occurrence records

inline constexpr std::size_t kOccurrenceRecordLength = 14;

struct OccurrenceRecord {
  std::string valueAndPrinting;       // characters 1-6 as stored
  std::string shownValueAndPrinting;  // trimmed, its first "o" shown as "ø"
  std::string half;                   // a half letter from `halfLetters`, or empty
  std::string position;               // trimmed
  std::string marks;                  // characters 11-14
};

// Splits an occurrence list into its complete 14-character records; a half
// letter is character 7 when it is one of `halfLetters`.
std::vector<OccurrenceRecord> splitOccurrenceList(std::string_view list,
                                                  std::string_view halfLetters = "ABCD");

}  // namespace velmora
