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

// Width of a flaw drawing in full-resolution units, and how far right of the
// picture's origin it is stored. The printing chart and the flaw chart draw
// 19 pixels for every 14 units into cells about 456 pixels wide, with their
// edge markers 12 to 28 pixels inside either side: units 22 ... 315 become
// chart pixels 30 ... 428, clear of the markers, and lie in the middle of the
// screen's picture box.
inline constexpr int kFlawDrawingLeft = 22;
inline constexpr int kFlawDrawingWidth = 294;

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

// The card's drawing as the flaw record stores it: kFlawDrawingLeft blank
// units, then the drawing.
MonoImage storedFlawDrawing(const FlawCard& card);

// Which part of the stamp a card shows: any (chosen by the seed), the middle
// (the oval of the two-coloured issue) or an edge (its frame).
enum class StampPart { Any, Centre, Frame };

// The card of one flaw of a value: `issue` is the issue letter, `value` the
// value code in UTF-8 ("16s", "5ø"). The same arguments always give the same
// card. `remark` (UTF-8, may be empty) becomes the last numbered line.
FlawCard makeFlawCard(TextFace& face, char issue, const std::string& value, std::uint32_t seed,
                      const std::string& remark, StampPart part = StampPart::Any);

}  // namespace velmora::gen
