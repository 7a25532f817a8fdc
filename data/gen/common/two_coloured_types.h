#pragma once
// Type pages of the two-coloured issue (T) in the demo catalogue. The issue's
// stamps have two sets of types: oval types (the centre, per value, "OM.")
// and frame types (the frame, shared by every value, "RM."). The type table
// "TTYPER" holds the oval-type pages of every value in catalogue order, then
// the frame-type pages, one run of pages per main group: the record's value
// field is "R" and the group digit, and the group of a frame type is its type
// number (2A, 2B, R2 and R2a are group 2).
//
// Every type comes from the issue's model: the oval types from the positions,
// extra stamps and flaws of each value's printings, the frame types from the
// frame settings, written as the screens show them ("3`1" is 3h). So every
// type the printing view, the search and the flaw screens show has its page.
#include <string>
#include <vector>

#include "data/gen/common/drawing_text.h"
#include "data/gen/common/two_coloured_model.h"
#include "data/gen/common/type_drawings.h"

namespace velmora::gen {

struct FrameTypeGroup {
  int group = 0;
  std::vector<std::string> types;  // in page order
};

// The frame types of every setting, grouped and in page order.
std::vector<FrameTypeGroup> frameTypeGroups(const TwoColouredIssue& issue);

// A frame type as the screens write it: "3`1" is 3h, any other grave accent
// but a last one is dropped.
std::string shownFrameType(std::string type);

// The type table, the oval-type sections (issue + value + "M" + type) and the
// frame-type sections ("TM" + type) of the issue.
IssueTypes twoColouredTypes(TextFace& face, const TwoColouredIssue& issue);

}  // namespace velmora::gen
