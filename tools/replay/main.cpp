// velmora-replay: runs the whole program headless on a key script and writes
// the window as a PNG and the program state as JSON.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/program.h"
#include "app/state/state.h"
#include "screen/host/png_writer.h"
#include "screen/host/scripted_platform.h"
#include "tools/replay/state_json.h"

namespace {

void usage() {
  std::cerr << "usage: velmora-replay --dir DIR [--keys \"K1 K2 ...\"] [--png FILE] [--state FILE]\n";
}

bool writeBytes(const std::string& path, const void* data, std::size_t n) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir, keys, png, statePath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string& target) {
      if (i + 1 >= argc) return false;
      target = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--dir") ok = value(dir);
    else if (arg == "--keys") ok = value(keys);
    else if (arg == "--png") ok = value(png);
    else if (arg == "--state") ok = value(statePath);
    else ok = false;
    if (!ok) {
      usage();
      return 2;
    }
  }
  if (dir.empty()) {
    usage();
    return 2;
  }

  std::vector<std::string> script;
  try {
    script = velmora::parseKeyScript(keys);
  } catch (const std::exception& e) {
    std::cerr << "velmora-replay: " << e.what() << "\n";
    return 2;
  }

  auto state = std::make_unique<velmora::State>();
  velmora::ScriptedPlatform platform(dir, std::move(script));
  bool snapshotTaken = false;
  bool writeFailed = false;
  const auto snapshot = [&] {
    if (snapshotTaken) return;
    snapshotTaken = true;
    if (!png.empty()) {
      const auto bytes = velmora::encodePng(state->kit.window);
      writeFailed |= !writeBytes(png, bytes.data(), bytes.size());
    }
    if (!statePath.empty()) {
      const std::string json = velmora::stateToJson(*state);
      writeFailed |= !writeBytes(statePath, json.data(), json.size());
    }
  };
  platform.onOutOfKeys = snapshot;
  velmora::runProgram(*state, platform);
  snapshot();
  if (writeFailed) {
    std::cerr << "velmora-replay: could not write the snapshot\n";
    return 1;
  }
  return 0;
}
