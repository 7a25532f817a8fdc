// Writes the seed corpora and the dictionary of the fuzz targets from the demo
// data file's sections: make_seeds DEMO_DATA SMALL_DATA OUT_FOLDER.
// OUT_FOLDER/<target>/ gets the seeds of each target, OUT_FOLDER/velmora.dict
// the tokens the readers look for.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell/settings.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/key_script.h"
#include "tests/support/container_builder.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A path that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Seeds {
 public:
  // The demo bytes go into demo_'s data so that section can look sections up in them.
  Seeds(fs::path out, const std::vector<std::uint8_t>& demo) : out_(std::move(out)) { useDataBytes(demo_.data, demo); }

  std::string section(const std::string& name) {
    auto reader = openSection(demo_.data.bytes, name);
    // A missing section stops the program with status 1 rather than writing an incomplete corpus.
    if (!reader) {
      std::cerr << "make_seeds: the demo data has no section " << name << "\n";
      std::exit(1);
    }
    return reader->takeUpTo(static_cast<std::size_t>(reader->remaining()));
  }

  void write(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(out_ / target);
    // The temporary stream writes and closes at the end of the statement and replaces any existing
    // seed of that name.
    std::ofstream(out_ / target / name, std::ios::binary) << bytes;
  }

  // A set, so repeated tokens collapse and the dictionary comes out sorted.
  void token(const std::string& bytes) { tokens_.insert(bytes); }

  void writeDictionary() {
    std::ofstream dict(out_ / "velmora.dict", std::ios::binary);
    for (const auto& t : tokens_) {
      dict << '"';
      for (const unsigned char c : t) {
        static const char* hex = "0123456789ABCDEF";
        // Printable ASCII other than the quote and the backslash is written as is; any other byte
        // becomes \xHH, e.g. 0x1B gives "\x1B" and 0xFF gives "\xFF".
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
          dict << c;
        } else {
          dict << "\\x" << hex[c >> 4] << hex[c & 15];
        }
      }
      dict << "\"\n";
    }
  }

 private:
  fs::path out_;
  State demo_;
  std::set<std::string> tokens_;
};

std::string asText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A settings file as the program writes it for `issue` after `keys` changed it.
std::string writtenSettings(const std::vector<std::uint8_t>& data, const std::string& original) {
  fuzz::MemoryPlatform platform;
  platform.files_["VEL501.cfg"] = std::vector<std::uint8_t>(original.begin(), original.end());
  // readSettings reads the given text from VEL501.cfg and writeSettings writes it back, so the
  // result is the settings in the form the program itself writes; an empty original gives the file
  // written from the defaults.
  State s;
  initialiseState(s, &platform);
  useDataBytes(s.data, data);
  readSettings(s);
  writeSettings(s);
  return asText(platform.files_["VEL501.cfg"]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_seeds DEMO_DATA SMALL_DATA OUT_FOLDER\n";
    return 1;
  }
  const auto demo = readAll(argv[1]);
  const auto small = readAll(argv[2]);
  Seeds seeds(argv[3], demo);

  const std::vector<std::string> flaws = {"C3C-35", "C3C-3I", "C3C-4G", "C3C-5K", "C3C-72"};
  // Three sections built into one container, so the directory target starts from a well-formed
  // directory.
  seeds.write("directory", "three-sections",
              asText(testing::buildContainer({{"C3C0", seeds.section("C3C0")},
                                              {"CCSERIER", seeds.section("CCSERIER")},
                                              {"C3C-35", seeds.section("C3C-35")}})));
  seeds.write("directory", "empty-directory", std::string(6, ' '));
  for (const char* picture : {"C3C", "VELMORA", "T2S"}) seeds.write("picture", picture, seeds.section(picture));
  // Each glyphs seed is one leading byte followed by a font section; the two seeds differ in both
  // that byte and the font.
  seeds.write("glyphs", "0a028", std::string(1, '\x02') + seeds.section("0a028"));
  seeds.write("glyphs", "0a020-spaced", std::string(1, '\x4b') + seeds.section("0a020"));
  for (const auto& flaw : flaws) seeds.write("flaw_record", flaw, seeds.section(flaw));
  seeds.write("value_data", "C3CDAT", std::string(1, '\x00') + seeds.section("C3CDAT"));
  seeds.write("value_data", "C4CDAT-criteria", std::string(1, '\x5c') + seeds.section("C4CDAT"));
  // A leading byte, then three sections joined by "----", which is also given to the fuzzer as a
  // dictionary token.
  seeds.write("position_table", "C3CDAT",
              std::string(1, '\x01') + seeds.section("C3CDAT") + "----" + seeds.section("C3C0") + "----" +
                  seeds.section("CCSERIER"));
  seeds.write("position_table", "C4CDAT",
              std::string(1, '\x0a') + seeds.section("C4CDAT") + "----" + seeds.section("C4C0") + "----" +
                  seeds.section("CCSERIER"));
  // The two-coloured 4 cents with the first frame settings (all of them
  // would make every run slow).
  seeds.write("position_table", "T4CDAT",
              std::string(1, '\x41') + seeds.section("T4CDAT") + "----" + seeds.section("TRAMDAT").substr(0, 18 * 2000) +
                  "----" + seeds.section("TCSERIER"));
  const std::string defaults = writtenSettings(small, "");
  const std::string issueC = writtenSettings(small, fuzz::kSmallDataSettings);
  for (const char* target : {"settings", "settings_program"}) {
    seeds.write(target, "defaults", defaults);
    seeds.write(target, "issue-c", issueC);
    // find('\n') + 1 skips the first line of the defaults; if there were no newline, npos + 1
    // wraps to 0 and the whole text would be appended.
    seeds.write(target, "two-issues", issueC + defaults.substr(defaults.find('\n') + 1));
  }
  seeds.write("program_data", "small-data", asText(small));
  // The frame settings with the first printings of a value whose printings
  // refer to them (the whole value would make every run take seconds).
  const std::string frames = seeds.section("TRAMDAT");
  // substr keeps at most 18 * 1200 = 21600 bytes; a shorter section is kept whole.
  const std::string ovals = seeds.section("T4ODAT").substr(0, 18 * 1200);
  seeds.write("frame_settings", "TRAMDAT-T4ODAT", std::string(1, '\x00') + frames + "----" + ovals);
  // The same input as the seed above, with a different leading byte.
  seeds.write("frame_settings", "TRAMDAT-T4ODAT-pairs", std::string(1, '\x1d') + frames + "----" + ovals);

  for (const char* t : {"\x1b*d", "\x1b*m", "\x1b*t", "\x1b*v", "\x1b*b", "$P", "$", "----", "\r\n", "\"C\"",
                        "\",\"", "\"\"", "10000", "-32768", "32767", "2-3", "4b"}) {
    seeds.token(t);
  }
  seeds.token(cp865("·"));
  seeds.token(cp865("ø"));
  seeds.token(std::string(6, ' '));
  seeds.token(std::string(1, '\xff'));
  // Drops the first two characters, so "C3C-35" gives "C-35".
  for (const auto& flaw : flaws) seeds.token(flaw.substr(2));
  for (const char* key : {"C3C", "DAT", "C3CDAT", "VELMORA", "CSERIER", "0A028"}) seeds.token(key);
  // The records of the value data, decoded, hold the catalogue's own words.
  const std::string valueData = seeds.section("C3CDAT");
  // at + 18 <= size keeps only full 18-byte records and at < 720 caps them at 40, so a trailing
  // partial record is dropped.
  for (std::size_t at = 0; at + 18 <= valueData.size() && at < 18 * 40; at += 18) {
    seeds.token(valueData.substr(at, 18));
  }
  // Written last, once every token has been collected.
  seeds.writeDictionary();
  return 0;
}
