#pragma once
// Flaw cards for the demo catalogue: an enlarged detail of the value's own
// stamp picture (a corner, a side, the middle of the top or bottom edge, or
// the middle of the stamp) with a cliché flaw drawn in — a spot, a break in a
// line or a retouch — and the Danish description lines, labels and edge
// markers that go with it. The drawing keeps the places of its texts clear.
#include <cstdint>
#include <string>
#include <vector>

#include "data/gen/common/drawing_canvas.h"
#include "data/gen/common/drawing_text.h"
#include "data/gen/common/flaw_record_writer.h"
#include "datafile/picture.h"

namespace velmora::gen {

// Size of a flaw drawing in full-resolution units: it fills the picture box
// from 5 base units right of its left edge.
inline constexpr int kFlawDrawingWidth = 360;

enum class FlawKind { Spot, Break, Retouch };

struct FlawCard {
  FlawKind kind = FlawKind::Spot;
  MonoImage drawing;                   // kFlawDrawingWidth x 383
  std::vector<FlawLinePlan> lines;     // code page 865
  std::vector<FlawLabelPlan> labels;   // code page 865
  std::vector<EdgeMarkerPlan> markers;
  // Where the drawing lies on the stamp picture: the picture point at its
  // top-left corner and the enlargement (drawing units per picture unit).
  Point origin;
  double scale = 1;
};

// The card of one flaw of a value: `issue` is the issue letter, `value` the
// value code in UTF-8 ("16s", "5ø"). The same arguments always give the same
// card. `remark` (UTF-8, may be empty) becomes the last numbered line.
FlawCard makeFlawCard(TextFace& face, char issue, const std::string& value, std::uint32_t seed,
                      const std::string& remark);

}  // namespace velmora::gen
