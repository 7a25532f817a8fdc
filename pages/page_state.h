#pragma once
// Type and watermark pages part of the program state.
namespace velmora {

struct PageState {
  int pageIndex = 0;  // reset at every full front-page redraw
};

}  // namespace velmora
