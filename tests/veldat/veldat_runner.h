#pragma once
// Runs the built data tool as a separate program and captures what it prints.
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/replay.h"

namespace velmora::testing {

struct ToolRun {
  int status = -1;
  std::string out;  // standard output, raw bytes
  std::string err;  // standard error
};

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string shellQuote(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// A scratch folder for one test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() : path_(makeTempFolder()) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Runs `veldat ARGS...` with standard output and error caught in files of `scratch`.
inline ToolRun runVeldat(const ScratchFolder& scratch, const std::vector<std::string>& args) {
  std::string command = shellQuote(VELMORA_VELDAT);
  for (const auto& a : args) command += " " + shellQuote(a);
  const auto out = scratch / "tool-stdout", err = scratch / "tool-stderr";
  command += " >" + shellQuote(out.string()) + " 2>" + shellQuote(err.string());
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readText(out);
  run.err = readText(err);
  return run;
}

}  // namespace velmora::testing
