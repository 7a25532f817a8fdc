#pragma once
// Shared pieces of the fuzz targets: an in-memory platform, the small data
// file the whole-program targets run on, and a state prepared for drawing.
//
// Every target defines LLVMFuzzerTestOneInput. Built with clang's fuzzer
// runtime it is a fuzzer; built without it (the normal and sanitizer builds)
// the same function is driven by replay_main.cpp over the saved inputs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/state.h"
#include "screen/platform.h"
#include "tests/support/container_builder.h"

namespace velmora::fuzz {

// A platform whose files live in memory and whose keys come from a list; no
// key left ends the program as a finished script does.
class MemoryPlatform : public Platform, public FileService {
 public:
  explicit MemoryPlatform(std::vector<std::string> keys = {});

  void openWindow(int, int, std::string_view, int, int) override {}
  void closeWindow() override {}
  void present(const Framebuffer&) override {}
  std::optional<std::string> waitKey(const Framebuffer&) override;
  void beep() override {}
  void drawSystemText(Framebuffer&, int, int, std::string_view, SystemFont, int, Rgb) override {}
  FileService& files() override { return *this; }

  std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) override;
  bool writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  bool renameFile(const std::string& from, const std::string& to) override;
  bool removeFile(const std::string& name) override;
  bool fileExists(const std::string& name) override { return files_.count(name) != 0; }
  std::string currentFolderName() override { return "~/velmora"; }
  CalendarDate today() override { return {2024, 5, 17}; }

  std::map<std::string, std::vector<std::uint8_t>> files_;
  // Called at every key the program waits for, before the key is given.
  std::function<void()> onKeyWait;
  std::size_t keysLeft() const { return keys_.size() - next_; }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
};

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The small data file of the whole-program targets (issue C, the scale-2
// fonts and the texts its screens show), read once.
const std::vector<std::uint8_t>& smallDataFile();

// The named sections of the small data file, as raw section contents.
std::vector<testing::TestSection> smallDataSections(const std::vector<std::string>& names);

// The window fonts of scale 2 from the small data file.
const std::vector<testing::TestSection>& windowFonts();

// The state of window scale `scale` (2, 3 or 4), made once: its colour table
// and window are set up on the first call and kept, since filling a window
// takes far longer than most runs. Each call gives it `sections` as its data
// file and loads their fonts; what the runs before drew stays in the window,
// and the lines of the search's result list stay as the last run left them.
State& prepared(int scale, const std::vector<testing::TestSection>& sections);

// What a whole-program run went through: the screens it waited for keys on
// (issue letter and screen code, "C5"), the files it left, the keys it left
// unused and whether the program ended by itself.
struct WholeRun {
  std::set<std::string> screens;
  std::set<std::string> files;
  std::size_t keysLeft = 0;
  bool ended = false;
};

// A state as a new one is, made once and reset at every call (a new state
// takes longer to make than most runs take); only the lines of the search's
// result list stay as the runs before left them.
State& fresh();

// Runs the whole program on `data` (and `settings` as VEL501.cfg when given)
// through the key script `keys` (velmora-replay key names).
WholeRun runWholeProgram(const std::vector<std::uint8_t>& data,
                         const std::optional<std::vector<std::uint8_t>>& settings, const std::string& keys);

// How many damaged files (and killed writes) each damage test tries: the
// default keeps the suite quick under the sanitizers; VELMORA_DAMAGE_SCALE=n
// tries about n times as many (n >= 6 tries every directory damage on every
// offset).
int damageScale();

// Splits an input at every occurrence of `separator` (at most `parts` parts;
// the last part keeps the rest): lets one input carry several sections.
std::vector<std::string> splitInput(std::string_view input, std::string_view separator, std::size_t parts);

}  // namespace velmora::fuzz
