// Writes the sections of the two-coloured issue (T) of the demo catalogue:
// value data with their frame-setting references, the frame settings, frame
// counts, printing orders and setting titles, series catalogue and sizes,
// sheet texts, sheet table and printing information, and the manifest lines
// that pack them. Every printing is read back with the program's own position
// table loader before anything is written.
// Run as: gen_two_coloured OUTDIR
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/gen/common/records.h"
#include "data/gen/common/two_coloured_model.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_two_coloured OUTDIR\n";
    return 2;
  }
  try {
    namespace gen = velmora::gen;
    const std::filesystem::path out = argv[1];
    const auto& issue = gen::demoTwoColoured();
    const auto sections = gen::twoColouredSections(issue);
    gen::checkTwoColoured(issue, sections);
    std::string manifest =
        "# The two-coloured issue, written by gen_two_coloured: value data, frame settings,\n"
        "# frame counts, printing orders, setting titles, series, sheet texts and printing information.\n";
    for (const auto& section : sections) {
      gen::writeFile(out / "two_coloured" / (section.name + ".bin"), section.bytes);
      manifest += "section " + section.name + " raw $GEN/two_coloured/" + section.name + ".bin\n";
    }
    gen::writeFile(out / "two_coloured.manifest", manifest);
  } catch (const std::exception& e) {
    std::cerr << "gen_two_coloured: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
