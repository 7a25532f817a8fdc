/*
 * Gives the fuzz targets a platform whose keys and files live in memory, the small data file read
 * once, and long-lived states that each run reuses. MemoryPlatform hands out script keys in order
 * and throws ProgramStop when none are left; runWholeProgram catches it, and its files_ map stands
 * in for the disk. fresh and prepared keep heap states for the whole process and reset them before
 * every run. They keep only the costly parts: the result lines, and for prepared also the window
 * and the chart page.
 */
#include "tests/fuzz/harness.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/program.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"

namespace velmora::fuzz {

MemoryPlatform::MemoryPlatform(std::vector<std::string> keys) : keys_(std::move(keys)) {}

std::optional<std::string> MemoryPlatform::waitKey(const Framebuffer&) {
  // The hook also runs for the wait that finds no key left, so the screen the script ends on is
  // recorded too.
  if (onKeyWait) onKeyWait();
  // Running out of keys throws instead of returning nullopt, which unwinds the program out of
  // runProgram.
  if (next_ >= keys_.size()) throw ProgramStop{StopReason::ScriptEnded};
  return keys_[next_++];
}

std::optional<std::vector<std::uint8_t>> MemoryPlatform::readFile(const std::string& name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryPlatform::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  files_[name] = bytes;
  return true;
}

bool MemoryPlatform::renameFile(const std::string& from, const std::string& to) {
  const auto it = files_.find(from);
  if (it == files_.end()) return false;
  // The bytes are copied to `to` before `from` is erased; an existing `to` is overwritten.
  files_[to] = it->second;
  files_.erase(from);
  return true;
}

// For a map, erase returns 0 or 1, so false means there was no such file.
bool MemoryPlatform::removeFile(const std::string& name) { return files_.erase(name) != 0; }

const std::vector<std::uint8_t>& smallDataFile() {
  // Built on the first call only; a file that cannot be opened gives an empty vector, because the
  // iterator range is empty.
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(VELMORA_FUZZ_DATA, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

std::vector<testing::TestSection> smallDataSections(const std::vector<std::string>& names) {
  std::vector<testing::TestSection> sections;
  for (const auto& name : names) {
    // Names that the small data file lacks are skipped, so the result can be shorter than `names`.
    if (auto reader = openSection(smallDataFile(), name)) {
      sections.push_back(testing::TestSection{name, reader->takeUpTo(static_cast<std::size_t>(reader->remaining()))});
    }
  }
  return sections;
}

const std::vector<testing::TestSection>& windowFonts() {
  static const std::vector<testing::TestSection> fonts = smallDataSections({"0a020", "0a025", "0a028", "0a038"});
  return fonts;
}

namespace {

// A new state without the lines of the search's result list.
const State& newState() {
  // Made once on the heap and never freed; with result lines set to ResultLines(0), copying this
  // state in reset does not copy the large list.
  static const State* const state = [] {
    auto* s = new State;
    s->search.resultLines = ResultLines(0);
    return s;
  }();
  return *state;
}

// Resets `s` to a new state but for the result list's lines, which keep their
// place and their text.
void reset(State& s) {
  // The lines are moved out before the copy-assignment overwrites `s` and moved back after it, so
  // they keep their contents.
  auto resultLines = std::move(s.search.resultLines);
  s = newState();
  s.search.resultLines = std::move(resultLines);
}

}  // namespace

State& fresh() {
  static State& s = *new State;
  reset(s);
  return s;
}

State& prepared(int scale, const std::vector<testing::TestSection>& sections) {
  // One slot per scale value, each made on first use and kept for the life of the process.
  static State* states[5] = {};
  State*& s = states[scale];
  if (!s) {
    s = new State;
    s->kit.windowScale = scale;
    setColourTable(s->kit);
    s->kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(s->kit, 15));
    s->chart.page.open();
  }
  // Everything but the window and the chart page starts afresh, so that a
  // run depends on its own input alone.
  // The result list's 26000 lines are kept as well (copying them would take
  // most of a run); a target that searches blanks them itself.
  Framebuffer window = std::move(s->kit.window);
  // The window and page are moved out around reset, which would otherwise replace them with the
  // new state's.
  ChartPage page = std::move(s->chart.page);
  reset(*s);
  s->kit.window = std::move(window);
  s->chart.page = std::move(page);
  // Re-pointed after reset at this state's own chart page, since reset leaves whatever the
  // new-state copy holds.
  s->kit.workFile = &s->chart.page;
  s->kit.windowScale = scale;
  setColourTable(s->kit);
  // The data is rebuilt from `sections` on every call, and the fonts are loaded from those bytes.
  useDataBytes(s->data, testing::buildContainer(sections));
  loadFonts(s->kit, s->data.bytes);
  return *s;
}

WholeRun runWholeProgram(const std::vector<std::uint8_t>& data,
                         const std::optional<std::vector<std::uint8_t>>& settings, const std::string& keys) {
  MemoryPlatform platform(parseKeyScript(keys));
  platform.files_["VEL501.DAT"] = data;
  if (settings) platform.files_["VEL501.cfg"] = *settings;
  // The state is large: on the heap, as the program keeps it.
  auto s = std::make_unique<State>();
  WholeRun run;
  // Each entry is the issue letter followed by the screen number, e.g. 'C' and 5 give "C5".
  platform.onKeyWait = [&] { run.screens.insert(s->cat.issueLetter + std::to_string(s->shell.currentScreen)); };
  try {
    // A ProgramStop ends the run normally; any other exception passes on to the caller.
    runProgram(*s, platform);
  } catch (const ProgramStop&) {
  }
  for (const auto& file : platform.files_) run.files.insert(file.first);
  run.keysLeft = platform.keysLeft();
  run.ended = s->shell.ended;
  return run;
}

int damageScale() {
  const char* text = std::getenv("VELMORA_DAMAGE_SCALE");
  // atoi gives 0 for text that is not a number, so an unset variable, "abc", "0" or a negative
  // value all give 1.
  const int n = text ? std::atoi(text) : 1;
  return n < 1 ? 1 : n;
}

std::vector<std::string> splitInput(std::string_view input, std::string_view separator, std::size_t parts) {
  std::vector<std::string> out;
  // Stops at parts-1 pieces, so the last piece keeps the rest, separators included: "a--b--c" with
  // "--" and 2 gives "a" and "b--c". resize pads missing parts with empty strings, and parts 0
  // gives an empty vector.
  while (out.size() + 1 < parts) {
    const std::size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    out.emplace_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  out.emplace_back(input);
  out.resize(parts);
  return out;
}

}  // namespace velmora::fuzz
