#pragma once
// Composite-cliché and cliché-type drawings of the demo catalogue.
//
// A composite cliché is drawn as the block of sheet positions it printed: the
// value's own stamp picture, reduced, once per position, the heavy edge of the
// composite cliché around the block, the joins of the single clichés inside
// it, and under every stamp its position, type number and the flaws the
// series shows there, each flaw ringed on the stamp. Positions, types and
// flaws come from the plating model, so the drawings agree with the printing
// view and the flaw list.
//
// A cliché-type drawing (1864 2 and 4 skilling) shows one type number of the
// value on a single enlarged stamp, with the positions of the first printing
// that carry it.
//
// Every drawing is 980 rows high and placed for its issue's start row and
// horizontal shift, so that it fills the screen's drawing area.
#include <string>
#include <vector>

#include "data/gen/common/drawing_canvas.h"
#include "data/gen/common/drawing_text.h"
#include "data/gen/common/plating_model.h"
#include "datafile/picture.h"

namespace velmora::gen {

struct CompositeDrawing {
  std::string section;  // code page 865, as the screen builds it (e.g. "AF2s1-C")
  MonoImage image;      // 980 rows
};

// One group of drawings: every drawing of it, in index order.
struct CompositeGroup {
  std::string issue;
  std::string valueCode;  // code page 865
  bool types = false;     // cliché types instead of composite clichés
  int series = 1;
  std::vector<CompositeDrawing> drawings;
};

// A group of composite clichés of one series: `count` blocks of `columns` x
// `rows` sheet positions, taken in sheet order, `perPane` blocks to a pane.
struct CompositeBlockPlan {
  int series = 1;
  int count = 1;
  int columns = 2;
  int rows = 2;
  int perPane = 25;
  // No flaws are registered for the value: none is marked, and the top of
  // the drawing is left free for the note the screen prints there.
  bool withoutFlaws = false;
};

// The drawings of one such group, in index order. The two-coloured issue's
// drawings show the oval centres with their oval types and flaws.
std::vector<MonoImage> compositeBlockDrawings(TextFace& face, const ValuePlating& value, const CompositeBlockPlan& plan);

// A dashed line of `thickness` from a to b (the joins of single clichés).
void dashedLine(Canvas& c, Point a, Point b, double thickness);

// Every group of the demo catalogue, drawn from `plating`.
std::vector<CompositeGroup> compositeGroups(TextFace& face, const std::vector<ValuePlating>& plating);

// The section bytes of one drawing: the group's drawing count, then the rows.
std::string compositeSectionBytes(const MonoImage& image, int groupSize);

}  // namespace velmora::gen
