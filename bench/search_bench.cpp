// The plating search over the whole printing range of the demo catalogue's
// largest value (arms type 5 øre: 61 printings, some with four panes), for a
// criterion that lists every position, a selective one and a pair search; and
// the same for the two-coloured issue's largest value (4 øre), whose search
// also loads the frame setting of every printing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "catalogue/catalogue.h"
#include "search/screens/result_list.h"
#include "search/value_data.h"
#include "search/search_engine.h"
#include "search/screens/two_coloured_data.h"
#include "search/screens/two_coloured_search.h"

namespace velmora {
namespace {

std::unique_ptr<State> searchState() {
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) throw std::runtime_error("no demo data file at " VELMORA_DEMO_DATA);
  auto s = std::make_unique<State>();
  useDataBytes(s->data, std::move(bytes));
  s->cat.issueLetter = "V";
  s->cat.valueCode = cp865("5ø");
  s->cat.printingCode = "1";
  s->cat.printingToCode = "61";
  for (auto* criteria : {&s->search.posCriteria, &s->search.typeCriteria, &s->search.flawCriteria}) {
    criteria->fill(cp865("·"));
  }
  return s;
}

// Argument: 0 every position, 1 positions with a flaw, 2 pairs of any kind.
void BM_FullRangeSearch(benchmark::State& state) {
  auto s = searchState();
  s->search.searchMode = state.range(0) == 2 ? 2 : 1;
  if (state.range(0) == 1) s->search.flawCriteria[0] = "*";
  for (auto _ : state) {
    runSearch(*s);
    benchmark::DoNotOptimize(s->search.foundCount);
  }
  state.counters["lines"] = s->search.foundCount;
  state.SetLabel(state.range(0) == 0 ? "every position" : state.range(0) == 1 ? "with a flaw" : "pairs");
}
BENCHMARK(BM_FullRangeSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Argument: 0 every position, 1 thick inverted frames, 2 pairs of any kind.
void BM_TwoColouredFullRangeSearch(benchmark::State& state) {
  auto s = searchState();
  s->cat.issueLetter = "T";
  s->cat.valueCode = cp865("4ø");
  refreshValue(s->cat);
  s->cat.printingCode = "1";
  s->cat.printingToCode = s->cat.printingCount;
  for (auto* criteria : {&s->search.frameKindCriteria, &s->search.frameMarkCriteria}) criteria->fill(cp865("·"));
  const auto frames = lookUpSection(s->data.bytes, "TRAMDAT");
  if (!frames) throw std::runtime_error("no frame settings in the demo data");
  s->shell.frameDataStart = frames->start;
  s->frames.frameDataEnd = frames->end;
  s->search.searchMode = state.range(0) == 2 ? 2 : 1;
  if (state.range(0) == 1) s->search.frameKindCriteria[0] = "U";
  for (auto _ : state) {
    rewindFrameSettings(*s);
    runTwoColouredSearch(*s);
    benchmark::DoNotOptimize(s->search.foundCount);
  }
  state.counters["lines"] = s->search.foundCount;
  state.counters["printings"] = leadingNumber(s->cat.printingCount);
  state.SetLabel(state.range(0) == 0 ? "every position" : state.range(0) == 1 ? "thick inverted" : "pairs");
}
BENCHMARK(BM_TwoColouredFullRangeSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
