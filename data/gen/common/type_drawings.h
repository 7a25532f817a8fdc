#pragma once
// Type pages of the demo catalogue: the type table of an issue (pages of six
// type codes per value, with note lines for some values) and one drawing per
// type, and the watermark drawing.
//
// A type drawing is the value's own stamp picture, reduced to fit a cell of
// the type pages, with the mark that tells the type: a dot at a place of the
// frame that the type number chooses, ringed, and for the lettered types
// ("2A", "3b") a second mark beside it. The type numbers come from the plating
// model, so every type the printing view and the flaw list show can be looked up.
#include <cstddef>
#include <string>
#include <vector>

#include "data/gen/common/drawing_text.h"
#include "data/gen/common/flaw_record_writer.h"
#include "data/gen/common/plating_model.h"
#include "datafile/picture.h"

namespace velmora::gen {

// The cell a type drawing fills on the type pages: 360 units wide, 383 rows,
// the stamp kept clear of the description's first line (above) and of its
// seventh and eighth lines (below).
inline constexpr int kTypeDrawingWidth = 360;
inline constexpr int kTypeDrawingRows = 383;
inline constexpr double kTypeStampTop = 36;
inline constexpr double kTypeStampBottom = 312;
inline constexpr double kTypeStampMaxWidth = 330;

// One page record of a type table, blank-padded to `recordSize`: the value
// field in four places, the page number and the page count right-aligned in
// three places each, then the page's six type codes in four places each.
std::string typePageRecord(const std::string& valueField, int page, int pages, const std::vector<std::string>& slots,
                           std::size_t recordSize);

// The type numbers a value's plating uses (positions, second states, extra
// stamps and flaws), in catalogue order: by number, then by letter.
std::vector<std::string> typesInUse(const ValuePlating& value);

// The flaw-record-like section of one type: description and drawing.
FlawRecordPlan typeRecord(TextFace& face, const ValuePlating& value, const std::string& type);

struct TypeSection {
  std::string name;  // code page 865, as the screen builds it ("A4sM2A")
  std::string bytes;
};

struct IssueTypes {
  std::string issue;
  std::string table;                  // the "…TYPER" section
  std::vector<TypeSection> sections;  // one per type drawing
  int pageRecords = 0;
  int noteRecords = 0;
  int typesWithoutDrawing = 0;
};

// The type table and drawings of one issue, from the plated values of that
// issue in `plating`.
IssueTypes issueTypes(TextFace& face, const std::vector<ValuePlating>& plating, const std::string& issue);

// "VELVM": a block of stamps crossed by the outlines of watermark letters,
// upright on the left and mirrored on the right, 749 rows.
MonoImage watermarkDrawing(TextFace& face);

}  // namespace velmora::gen
