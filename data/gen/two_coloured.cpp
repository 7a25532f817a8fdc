// Writes the sections of the two-coloured issue (T) of the demo catalogue:
// value data with their frame-setting references, the frame settings, frame
// counts, printing orders and setting titles, series catalogue and sizes,
// sheet texts, sheet table and printing information, and the manifest lines
// that pack them. Every printing is read back with the program's own position
// table loader before anything is written.
// Run as: gen_two_coloured OUTDIR
#include <filesystem>
#include <iostream>
#include <string>

#include "data/gen/common/records.h"
#include "data/gen/common/two_coloured_model.h"

int main(int argc, char** argv) {
  namespace gen = velmora::gen;
  return gen::runGenerator(argc, argv, "gen_two_coloured", [](const std::filesystem::path& out) {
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
  });
}
