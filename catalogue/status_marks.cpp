/*
 * Maps a position's status character to the marks its sheet cell gets. kStatusRows is searched in
 * order for the character. The screen takes the stored marks as they are, and the chart adds
 * shading only for rows flagged shadedOnChart.
 */
#include "catalogue/status_marks.h"

namespace velmora {
namespace {

struct StatusRow {
  char status;
  StatusMarks marks;
  bool shadedOnChart;  // the chart shades the cell although the screen does not
};
// The arguments follow the field order of StatusMarks: shading, frame, star, right o, bottom o.
constexpr StatusMarks marks(bool shading, bool frame, bool star, bool rightO, bool bottomO) {
  return StatusMarks{shading, frame, star, rightO, bottomO};
}
constexpr StatusRow kStatusRows[] = {
    {'?', marks(true, false, false, false, false), false}, {'z', marks(true, false, false, false, false), false},
    {'o', marks(true, false, false, true, false), false},  {'p', marks(true, false, false, false, true), false},
    {'q', marks(true, false, false, true, true), false},   {'*', marks(false, true, false, false, false), false},
    {'!', marks(true, true, false, false, false), false},  {'Z', marks(true, true, false, false, false), false},
    {'O', marks(true, true, false, true, false), false},   {'P', marks(true, true, false, false, true), false},
    {'Q', marks(true, true, false, true, true), false},    {'n', marks(false, false, true, false, false), false},
    {'N', marks(true, false, true, false, false), false},  {'X', marks(false, false, true, false, false), true},
    {'F', marks(false, true, true, false, false), false},  {'U', marks(true, false, true, true, false), false},
    {'V', marks(true, false, true, false, true), false},   {'W', marks(true, false, true, true, true), false},
};

}  // namespace

StatusMarks statusMarks(char status, MarkMedium medium) {
  for (const auto& row : kStatusRows) {
    if (row.status != status) continue;
    StatusMarks m = row.marks;
    // Only 'X' is flagged, so on the chart it is both shaded and starred, while on the screen it
    // is only starred. A character missing from the table falls through to all-false marks.
    if (medium == MarkMedium::Chart && row.shadedOnChart) m.shading = true;
    return m;
  }
  return {};
}

}  // namespace velmora
