// The plating search over the whole printing range of the largest value (the
// value with the most value data), every position, pair or strip listed.
//
// BM_SearchEngine: the search alone, against one plain pass over the bytes of
// the value's data section and one copy of the bytes of the lines it lists.
// BM_SearchOnScreen: Enter on the search screen at the largest window scale up
// to the finished list drawn, progress included, against the search alone,
// for the largest value of every issue. BM_SearchOnScreenNewList: the same,
// but every Enter replaces the list on the screen by another one (shown for
// information, without a goal).
#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "paired_timing.h"
#include "program_bench.h"
#include "screen/key_codes.h"
#include "search/screens/two_coloured_data.h"
#include "search/search_engine.h"
#include "search/two_coloured_engine.h"
#include "search/value_data.h"

namespace velmora {
namespace {

using bench::PairedTiming;

const std::vector<std::uint8_t>& demoData() {
  static const std::vector<std::uint8_t> bytes = [] {
    auto b = bench::demoDataBytes();
    if (b.empty()) throw std::runtime_error("no demo data file at " VELMORA_DEMO_DATA);
    return b;
  }();
  return bytes;
}

// The value of the issue with the largest value-data section.
std::string largestValue(char issue) {
  std::string best;
  std::int64_t bestSize = -1;
  for (const CatalogueValue* v : valuesOfIssue(issue)) {
    const auto place = lookUpSection(demoData(), std::string(1, issue) + upperAscii(v->code) + "DAT");
    if (place && place->end - place->start > bestSize) {
      bestSize = place->end - place->start;
      best = v->code;
    }
  }
  return best;
}

// The largest value of every issue but the two-coloured one, whose search
// is timed on its own.
std::pair<char, std::string> largestOverall() {
  std::pair<char, std::string> best;
  std::int64_t bestSize = -1;
  for (const char issue : std::string("CPLAVMIJ")) {
    const std::string value = largestValue(issue);
    const auto place = lookUpSection(demoData(), std::string(1, issue) + upperAscii(value) + "DAT");
    if (place && place->end - place->start > bestSize) {
      bestSize = place->end - place->start;
      best = {issue, value};
    }
  }
  return best;
}

// Puts the search over the whole range of the value, every field "·".
void chooseSearch(State& s, char issue, const std::string& value, int mode) {
  s.cat.issueLetter = std::string(1, issue);
  s.cat.issueTitle = issueTitleOf(s.cat.issueLetter);
  s.cat.valueCode = value;
  refreshValue(s.cat);
  s.cat.valueKnown = 1;
  s.cat.printingCode = "1";
  s.cat.printingToCode = s.cat.printingCount;
  SearchState& r = s.search;
  for (auto* row : {&r.posCriteria, &r.typeCriteria, &r.flawCriteria, &r.frameKindCriteria, &r.frameMarkCriteria}) {
    row->fill(cp865("·"));
  }
  r.searchMode = mode;
  if (issue == 'T') {
    const auto frames = lookUpSection(s.data.bytes, "TRAMDAT");
    if (!frames) throw std::runtime_error("no frame settings in the demo data");
    s.shell.frameDataStart = frames->start;
    s.frames.frameDataEnd = frames->end;
    rewindFrameSettings(s);
  }
}

// The search alone, nothing drawn.
void searchAlone(State& s) {
  if (s.cat.issueLetter == "T") {
    searchTwoColouredPlating(twoColouredData(s));
  } else {
    searchPlating(platingData(s));
  }
}

// The value data's bytes summed once.
std::uint64_t passOver(ByteSpan bytes, std::int64_t start, std::int64_t end) {
  return std::accumulate(bytes.begin() + start, bytes.begin() + end, std::uint64_t{0});
}

// Argument: 1 single stamps, 2 pairs, 3 strips.
void BM_SearchEngine(benchmark::State& state, char issue) {
  auto s = std::make_unique<State>();
  useDataBytes(s->data, demoData());
  // Issue 0: the largest value of all.
  const auto [letter, value] = issue == 0 ? largestOverall() : std::pair{issue, largestValue(issue)};
  chooseSearch(*s, letter, value, static_cast<int>(state.range(0)));
  searchAlone(*s);
  // The lines the search lists, end to end, and a buffer to copy them into.
  std::string lines;
  for (int i = 1; i <= s->search.listLineCount; ++i) lines += s->search.resultLines[i];
  std::string copy(lines.size(), ' ');
  const auto start = s->search.valueDataStart, end = s->search.valueDataEnd;

  PairedTiming timing;
  for (auto _ : state) {
    timing.addWork(PairedTiming::seconds([&] { searchAlone(*s); }));
    benchmark::DoNotOptimize(s->search.foundCount);
    timing.addYardstick(PairedTiming::seconds([&] {
      benchmark::DoNotOptimize(passOver(s->data.bytes, start, end));
      std::memcpy(copy.data(), lines.data(), lines.size());
      benchmark::ClobberMemory();
    }));
  }
  timing.report(state, 10);
  state.counters["lines"] = s->search.foundCount;
  state.counters["data_bytes"] = static_cast<double>(end - start);
  state.counters["line_bytes"] = static_cast<double>(lines.size());
  state.SetLabel(std::string(1, letter) + utf8FromCp865(value));
}
BENCHMARK_CAPTURE(BM_SearchEngine, largest, char{0})->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchEngine, two_coloured, 'T')->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The program at the largest window scale on the search screen of the issue;
// each Enter searches and draws the list, and the search alone is timed
// between two Enters. With `alternate`, the search before each Enter is
// switched between single stamps and pairs, so that every Enter puts a new
// list on the screen in place of another; the search alone is then the one
// that Enter makes.
bool timeSearchOnScreen(benchmark::State& state, char issue, bool alternate, PairedTiming& timing) {
  auto s = std::make_unique<State>();
  const std::string value = largestValue(issue);
  bool timingEnter = false;
  int mode = 1;
  double started = PairedTiming::now();
  std::string failure;
  bench::runProgramTo(*s, std::string("3 ") + issue + " F3", [&](const Framebuffer&) -> std::optional<std::string> {
    if (timingEnter) {
      timing.addWork(PairedTiming::now() - started);
    } else {
      if (s->shell.currentScreen != 1 || s->kit.windowScale != 4) {
        failure = "the search screen at scale 4 was not reached";
        return std::nullopt;
      }
      chooseSearch(*s, issue, value, mode);
      timingEnter = true;
    }
    if (!state.KeepRunning()) return std::nullopt;
    if (alternate) {
      mode = 3 - mode;
      chooseSearch(*s, issue, value, mode);
    }
    timing.addYardstick(PairedTiming::seconds([&] { searchAlone(*s); }));
    started = PairedTiming::now();
    return keys::kEnter;
  });
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return false;
  }
  state.counters["lines"] = s->search.foundCount;
  state.SetLabel(std::string(1, issue) + utf8FromCp865(value));
  return true;
}

// The same search again, as a collector repeating a search does.
void BM_SearchOnScreen(benchmark::State& state, char issue) {
  PairedTiming timing;
  if (timeSearchOnScreen(state, issue, false, timing)) timing.report(state, 2);
}

// A new list each time, shown beside the figure above for information: the
// cost of drawing a whole new screenful of lines.
void BM_SearchOnScreenNewList(benchmark::State& state, char issue) {
  PairedTiming timing;
  if (timeSearchOnScreen(state, issue, true, timing)) timing.reportFigure(state);
}
BENCHMARK_CAPTURE(BM_SearchOnScreen, C, 'C')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, P, 'P')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, L, 'L')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, A, 'A')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, T, 'T')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, V, 'V')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, M, 'M')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, I, 'I')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreen, J, 'J')->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, C, 'C')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, P, 'P')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, L, 'L')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, A, 'A')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, T, 'T')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, V, 'V')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, M, 'M')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, I, 'I')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOnScreenNewList, J, 'J')->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
