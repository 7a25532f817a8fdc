#pragma once
// The large drawings of the two-coloured issue's F7 screen, drawn from the
// two-coloured model so that they agree with the printing view and the flaw
// screens:
//  - oval composite clichés: blocks of the oval plates (the centres, reduced,
//    with their oval types and oval flaws), one group per oval series;
//  - frame settings: blocks of 2 x 2 frame clichés of a stored setting, pane
//    A first, then pane B, every frame drawn the way round and as heavy as
//    it stood, with its frame type and frame flaw.
// A printing that used one pane of its setting only sees only that pane's
// drawings on the screen; the setting's split between the panes is made to
// fit those printings.
#include <vector>

#include "data/gen/common/composite_drawings.h"
#include "data/gen/common/two_coloured_model.h"

namespace velmora::gen {

// How many drawings pane A of a stored setting's group holds (the rest are
// pane B's).
struct SettingSplit {
  int stored = 0;
  int paneA = 2;
  int paneB = 2;
};
std::vector<SettingSplit> frameSettingSplits(const TwoColouredIssue& issue);

// Every group: the oval composite clichés (issue "T", valueCode set) and the
// frame settings (valueCode empty, series = stored setting).
std::vector<CompositeGroup> twoColouredCompositeGroups(TextFace& face, const TwoColouredIssue& issue);

}  // namespace velmora::gen
