#pragma once
// Builds flaw record sections: orientation byte, description, type number,
// occurrence list, notes and the 383-line drawing, in the layout that
// flaws/flaw_record.h reads. Texts are code page 865 bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafile/picture.h"

namespace velmora::gen {

// A numbered description line (slot 1-9); the text may start with shift marks.
struct FlawLinePlan {
  int slot = 1;
  std::string text;
};

// A free label: letter h, v, o or n, percentages a (not 0) and b, the text.
struct FlawLabelPlan {
  char letter = 'h';
  int a = 0;
  int b = 0;
  std::string text;
};

// An edge marker: two letters (OV, OH, NV, NH, VO, VN, HO, HN) and the step k (0-99).
struct EdgeMarkerPlan {
  std::string code;
  int step = 0;
};

// One occurrence of the flaw: value code (an "ø" is stored as "o"), printing
// code, the sheet half letter (0 when the sheet has no halves), the position
// and up to four marks (two-coloured issue).
struct OccurrencePlan {
  std::string valueCode;
  std::string printingCode;
  char half = 0;
  int position = 0;
  std::string marks;
};

struct FlawRecordPlan {
  char orientation = 'R';  // 'U' or 'O' = the drawing is stored upside down
  // A frame flaw that its setting did not show on every printing: "+" and the
  // first printing that shows it, or "-" and the last one; the description's
  // first item. "" = none.
  std::string printingFilter;
  std::vector<FlawLinePlan> lines;
  std::vector<FlawLabelPlan> labels;
  std::vector<EdgeMarkerPlan> markers;
  std::string typeNumber;
  std::vector<OccurrencePlan> occurrences;
  std::string notes;
  std::optional<MonoImage> drawing;  // full-resolution units; rows past 383 are dropped
};

// "$+4ø27$1...$2...$h10,20,text$POV00NV03": the printing filter, lines in
// slot order, then labels, then markers.
std::string encodeFlawDescription(const FlawRecordPlan& plan);
// The 14-character occurrence record.
std::string encodeOccurrence(const OccurrencePlan& occurrence);
// 383 encoded lines (count byte + pairs), the image's first 383 rows padded with empty lines.
std::string encodeFlawDrawing(const MonoImage& image);

// The section bytes. Every text field is written, even when empty, before the
// drawing, so that no byte of the drawing can be taken for a field marker.
// Throws std::length_error when the text fields and the drawing marker do not
// fit into the bytes the reader searches, std::invalid_argument for texts that
// would break the layout (ESC bytes, "$" inside items, bad slots or codes).
std::string encodeFlawRecord(const FlawRecordPlan& plan);

// Drops occurrences from the end until the record's text fields fit; returns
// how many were dropped.
std::size_t fitOccurrences(FlawRecordPlan& plan);

// Writes flaw records as raw sections into one folder of the output and
// gathers the manifest lines that pack them. Out of every hundred flaw
// numbers (chosen by the hash of the name), a few get no record at all and a
// few more a record without drawing, so that the screens' empty cases can be
// seen. Names longer than eight characters can meet after the lookup's cut:
// the second of two such records is skipped.
struct FlawRecordFiles {
  static constexpr std::uint32_t kWithoutRecord = 4;
  static constexpr std::uint32_t kWithoutDrawing = 4;

  FlawRecordFiles(std::filesystem::path outFolder, std::string subfolder, std::string manifestHead)
      : out(std::move(outFolder)), folder(std::move(subfolder)), manifest(std::move(manifestHead)) {}

  std::filesystem::path out;
  std::string folder;    // below `out`, and as the manifest names it below $GEN
  std::string manifest;  // the lines so far, after the head the caller gave
  std::set<std::string> written;
  int records = 0, withoutDrawing = 0, without = 0, clashes = 0;

  // The record of flaw `name` (looked up as written), unless the roll leaves
  // it out; `make` builds it from the name's hash and whether it is drawn.
  void write(const std::string& name, const std::function<FlawRecordPlan(std::uint32_t seed, bool withDrawing)>& make);
};

}  // namespace velmora::gen
