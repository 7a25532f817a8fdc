#pragma once
// The one program-state record. It lives for the whole run; every screen takes
// it by reference. Fields are grouped by the subsystem that owns them.
#include "app/state/shell_state.h"
#include "catalogue/catalogue_state.h"
#include "datafile/data_state.h"
#include "app/state/chart_state.h"
#include "app/state/composite_state.h"
#include "flaws/flaw_state.h"
#include "app/state/page_state.h"
#include "screen/kit_state.h"
#include "search/search_state.h"
#include "search/two_coloured_state.h"
#include "search/value_data.h"
#include "app/state/view_state.h"

namespace velmora {

// The parts, each owned by its subsystem.
struct StateParts {
  ShellState shell;
  KitState kit;
  DataState data;
  CatalogueState cat;
  SearchState search;
  FrameSettingState frames;
  ViewState views;
  FlawState flaws;
  CompositeState composite;
  PageState pages;
  ChartState chart;
};

// The kit reads its glyphs from this record's data file; a copy reads from its own.
struct State : StateParts {
  State() { wire(); }
  State(const State& other) : StateParts(other) { wire(); }
  State& operator=(const State& other) {
    StateParts::operator=(other);
    wire();
    return *this;
  }

 private:
  void wire() { kit.fontFile = &data.bytes; }
};

// The parts of the record the value-data reader works on.
inline PlatingData platingData(State& s) { return {s.data.bytes, s.cat, s.search}; }

}  // namespace velmora
