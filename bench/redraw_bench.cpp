// Every screen redrawn at the largest window scale, against one clear of a
// window of that size. The program runs headless on the demo data; a key
// script brings it to the screen, and from then on a key that the screen
// refuses (or that changes nothing) makes it draw itself again, which is what
// is timed: from the key to the next wait for a key. Before timing, the
// window is overwritten once and must come back whole after one such key, so
// that a screen that redraws only a part of itself cannot pass for fast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "search/value_data.h"
#include "paired_timing.h"
#include "program_bench.h"
#include "screen/kit.h"

namespace velmora {
namespace {

using bench::PairedTiming;

constexpr Rgb kOverwritten = 0x123456;  // in no colour table

// The screen reached by `script` (after the key that chooses the largest
// window), redrawn by `redrawKey`, a key it refuses or that changes nothing.
void BM_Redraw(benchmark::State& state, const char* script, const char* redrawKey) {
  auto s = std::make_unique<State>();
  const std::string key = parseKeyScript(redrawKey).front();
  KitState cleared;
  cleared.windowScale = 4;
  setColourTable(cleared);
  cleared.window.resize(windowWidthFor(4), windowHeightFor(4), 0);

  PairedTiming timing;
  Framebuffer before;
  int phase = 0;  // 0 at the screen, 1 after the check's key, 2 timing
  std::string failure;
  double started = PairedTiming::now();
  bench::runProgramTo(*s, std::string("3 ") + script, [&](const Framebuffer& image) -> std::optional<std::string> {
    const double seconds = PairedTiming::now() - started;
    if (phase == 0) {
      if (s->kit.windowScale != 4) {
        failure = "not at the largest window scale";
        return std::nullopt;
      }
      before = image;
      // The window belongs to the program's state, which the benchmark owns.
      auto& window = const_cast<Framebuffer&>(image);
      std::fill(window.pixels.begin(), window.pixels.end(), kOverwritten);
      phase = 1;
      return key;
    }
    if (phase == 1) {
      if (image.pixels != before.pixels) {
        failure = "the key does not bring the whole screen back as it was";
        return std::nullopt;
      }
      phase = 2;
    } else {
      state.SetIterationTime(seconds);
      timing.addWork(seconds);
      timing.addYardstick(PairedTiming::seconds([&] {
        clearWindow(cleared);
        benchmark::ClobberMemory();
      }));
    }
    if (!state.KeepRunning()) return std::nullopt;
    started = PairedTiming::now();
    return key;
  });
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  timing.report(state, 20, 4);
}

// The screen that `enterKey` opens from the page that `script` leads to,
// drawn whole: from the key to the screen's first wait for a key; `leaveKey`
// goes back (not timed). Before timing, the window is overwritten once before
// the screen is opened, and the screen must then look exactly as it did.
// `prepare`, when given, sets the program's state up before the screen is
// first opened.
void BM_ScreenDrawn(benchmark::State& state, const char* script, const char* enterKey, const char* leaveKey,
                    void (*prepare)(State&) = nullptr) {
  auto s = std::make_unique<State>();
  const std::string enter = parseKeyScript(enterKey).front();
  const std::string leave = parseKeyScript(leaveKey).front();
  KitState cleared;
  cleared.windowScale = 4;
  setColourTable(cleared);
  cleared.window.resize(windowWidthFor(4), windowHeightFor(4), 0);

  PairedTiming timing;
  Framebuffer shown;
  int waits = 0;  // even: on the page the screen is opened from; odd: on the screen
  bool timing_ = false;
  std::string failure;
  double started = PairedTiming::now();
  bench::runProgramTo(*s, std::string("3 ") + script, [&](const Framebuffer& image) -> std::optional<std::string> {
    const double seconds = PairedTiming::now() - started;
    const int wait = waits++;
    if (s->kit.windowScale != 4) {
      failure = "not at the largest window scale";
      return std::nullopt;
    }
    if (wait % 2 == 1) {
      if (wait == 1) shown = image;
      if (wait == 3 && image.pixels != shown.pixels) {
        failure = "the screen does not draw the whole window";
        return std::nullopt;
      }
      if (timing_) {
        state.SetIterationTime(seconds);
        timing.addWork(seconds);
        timing.addYardstick(PairedTiming::seconds([&] {
          clearWindow(cleared);
          benchmark::ClobberMemory();
        }));
      }
      return leave;
    }
    if (wait == 0 && prepare) prepare(*s);
    if (wait == 2) {
      auto& window = const_cast<Framebuffer&>(image);  // the benchmark owns the program's state
      std::fill(window.pixels.begin(), window.pixels.end(), kOverwritten);
    }
    if (wait >= 4) {
      timing_ = true;
      if (!state.KeepRunning()) return std::nullopt;
    }
    started = PairedTiming::now();
    return enter;
  });
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  timing.report(state, 20, 4);
  state.counters["panes"] = s->cat.paneCount;
}

// The first printing of the issue's values whose sheet has four panes.
void chooseFourPanes(State& s) {
  for (const CatalogueValue* value : valuesOfIssue(s.cat.issueLetter[0])) {
    auto probe = std::make_unique<State>();
    probe->cat = s.cat;
    probe->cat.valueCode = value->code;
    refreshValue(probe->cat);
    const PlatingData d{s.data.bytes, probe->cat, probe->search};
    ensureValueData(d);
    rewindValueData(d);
    startPrintingFor(d, 1);
    while (readPrinting(d) != kDataEndPrinting && !probe->search.dataEnded) {
      if (probe->cat.paneCount != 4) continue;
      s.cat.valueCode = value->code;
      refreshValue(s.cat);
      s.cat.printingCode = probe->search.loadedPrintingText;
      return;
    }
  }
}

#define VELMORA_REDRAW(name, script, key) \
  BENCHMARK_CAPTURE(BM_Redraw, name, script, key)->UseManualTime()->Unit(benchmark::kMillisecond)
#define VELMORA_DRAWN(name, script, enter, leave, ...) \
  BENCHMARK_CAPTURE(BM_ScreenDrawn, name, script, enter, leave __VA_OPT__(, ) __VA_ARGS__)->UseManualTime()->Unit(benchmark::kMillisecond)

VELMORA_REDRAW(front_page, "", "3");
VELMORA_DRAWN(information_page, "", "F1", "Esc");
VELMORA_DRAWN(search_full_list, "A F3 Enter Esc", "F3", "Esc");
VELMORA_DRAWN(printing_view_two_panes, "A", "F5", "Esc");
VELMORA_DRAWN(printing_view_four_panes, "V", "F5", "Esc", chooseFourPanes);
VELMORA_DRAWN(flaw_list, "A", "F6", "Esc");
VELMORA_DRAWN(composite_screen, "A", "F7", "Esc");
VELMORA_DRAWN(type_pages, "A", "F8", "Esc");
VELMORA_DRAWN(two_coloured_search, "T F3 Enter Esc", "F3", "Esc");
VELMORA_DRAWN(two_coloured_view, "T", "F5", "Esc");
VELMORA_DRAWN(oval_frame_flaws, "T", "F6", "Esc");

}  // namespace
}  // namespace velmora
