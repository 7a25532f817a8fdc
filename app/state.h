#pragma once
// The one program-state record. It lives for the whole run; every screen takes
// it by reference. Fields are grouped by the subsystem that owns them.
#include "app/shell_state.h"
#include "catalogue/catalogue_state.h"
#include "datafile/data_state.h"
#include "export/chart_state.h"
#include "flaws/composite_state.h"
#include "flaws/flaw_state.h"
#include "pages/page_state.h"
#include "screen/kit_state.h"
#include "search/search_state.h"
#include "search/two_coloured_state.h"
#include "views/view_state.h"

namespace velmora {

struct State {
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

}  // namespace velmora
