// The program as a whole, on the demo data in a folder of its own whose
// settings ask for the largest window (1280 x 960):
// - start-up to the first frame of the front page, in process time, run in
//   this process (up to the first wait for a key) and as a whole process of
//   the headless program (its own start, set-up and exit included);
// - the peak memory of the headless program while it makes its largest
//   charts, as the operating system counts it for the finished process.
// Each figure is an absolute goal: "ratio" holds the milliseconds or
// megabytes measured, "goal" the limit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "bench/bench_support.h"
#include "bench/figure.h"
#include "bench/paired_timing.h"
#include "screen/host/scripted_platform.h"

extern char** environ;

namespace velmora {
namespace {

constexpr double kStartUpGoalMs = 20;
constexpr double kPeakMemoryGoalMB = 48;

double processCpuMilliseconds() { return bench::clockSeconds(CLOCK_PROCESS_CPUTIME_ID) * 1e3; }

// A folder holding the demo data file and settings that choose the largest window.
struct ProgramFolder {
  bench::BenchFolder folder{"velmora-process-bench-"};
  bool ready = false;
  ProgramFolder() {
    std::error_code ec;
    std::filesystem::copy_file(VELMORA_DEMO_DATA, folder.path / "VEL501.DAT", ec);
    if (ec) return;
    auto s = std::make_unique<State>();
    ScriptedPlatform platform(folder.path, parseKeyScript("3 Esc"));
    runProgram(*s, platform);
    ready = std::filesystem::exists(folder.path / "VEL501.cfg");
  }
};

struct ChildRun {
  bool ok = false;
  double cpuMs = 0;
  double peakMB = 0;
};

// Runs the headless program on a key script and reads what the system
// counted for it, through the small process that starts it.
ChildRun runHeadless(const std::filesystem::path& folder, const std::string& keys) {
  const std::filesystem::path report = folder / "usage.txt";
  std::vector<std::string> args = {VELMORA_CHILD_USAGE, VELMORA_REPLAY, "--dir", folder.string(), "--keys", keys};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  ChildRun run;
  long peakKb = 0;
  int exitStatus = -1;
  std::ifstream in(report);
  in >> run.cpuMs >> peakKb >> exitStatus;
  std::filesystem::remove(report);
  run.ok = static_cast<bool>(in) && exitStatus == 0;
  run.peakMB = static_cast<double>(peakKb) / 1024.0;
  return run;
}

// In this process: a fresh program state and platform, the program run until
// it waits for the first key on the front page.
void BM_StartUpToFrontPage(benchmark::State& state) {
  const ProgramFolder program;
  if (!program.ready) {
    state.SkipWithError("cannot prepare the program's folder");
    return;
  }
  std::vector<double> cpuMs;
  for (auto _ : state) {
    const double start = processCpuMilliseconds();
    auto s = std::make_unique<State>();
    ScriptedPlatform platform(program.folder.path, {});
    runProgram(*s, platform);
    s.reset();
    cpuMs.push_back(processCpuMilliseconds() - start);
  }
  bench::reportFigure(state, bench::medianOf(cpuMs), kStartUpGoalMs);
  state.SetLabel("ms of process time");
}
BENCHMARK(BM_StartUpToFrontPage)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole headless program, started and ended at the front page.
void BM_StartUpWholeProcess(benchmark::State& state) {
  const ProgramFolder program;
  if (!program.ready) {
    state.SkipWithError("cannot prepare the program's folder");
    return;
  }
  std::vector<double> cpuMs;
  for (auto _ : state) {
    const ChildRun run = runHeadless(program.folder.path, "");
    if (!run.ok) state.SkipWithError("the headless program failed");
    cpuMs.push_back(run.cpuMs);
  }
  bench::reportFigure(state, bench::medianOf(cpuMs), kStartUpGoalMs);
  state.SetLabel("ms of process time");
}
BENCHMARK(BM_StartUpWholeProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// The largest charts of the demo data, each in a process of its own: a
// printing chart of the busiest sheet, the four-page flaw chart of C3c and
// the largest flaw series of P4s. The figure is the largest peak.
void BM_PeakMemoryLargestChart(benchmark::State& state) {
  const ProgramFolder program;
  if (!program.ready) {
    state.SkipWithError("cannot prepare the program's folder");
    return;
  }
  const std::vector<std::pair<std::string, std::string>> charts = {
      {"A Down Down Down Enter F9 x Esc Esc", "#A"},
      {"C F6 F12 x Esc Esc", "%C"},
      {"P F6 F12 x Esc Esc", "%P"},
  };
  double peak = 0;
  for (auto _ : state) {
    for (const auto& [keys, prefix] : charts) {
      const ChildRun run = runHeadless(program.folder.path, keys);
      bool made = false;
      for (const auto& entry : std::filesystem::directory_iterator(program.folder.path)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".BMP") {
          made = true;
          std::filesystem::remove(entry.path());
        }
      }
      if (!run.ok || !made) state.SkipWithError(("no chart made by the keys " + keys).c_str());
      peak = std::max(peak, run.peakMB);
    }
  }
  bench::reportFigure(state, peak, kPeakMemoryGoalMB);
  state.SetLabel("MB peak resident");
}
BENCHMARK(BM_PeakMemoryLargestChart)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace velmora
