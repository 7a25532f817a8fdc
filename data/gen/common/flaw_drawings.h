#pragma once
// Flaw cards for the demo catalogue: an enlarged detail of a stamp-like line
// drawing (a frame corner, a side of the frame with its value tablet, or the
// band of the oval) with a cliché flaw drawn in — a spot, a break in a line or
// a retouched line — and the Danish description lines, labels and edge markers
// that go with it. The drawing keeps the places of its texts clear.
#include <cstdint>
#include <string>
#include <vector>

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
  std::vector<FlawLineSpec> lines;     // code page 865
  std::vector<FlawLabelSpec> labels;   // code page 865
  std::vector<EdgeMarkerSpec> markers;
};

// The same seed always gives the same card. `remark` (UTF-8, may be empty)
// becomes the last numbered line.
FlawCard makeFlawCard(std::uint32_t seed, const std::string& remark);

}  // namespace velmora::gen
