// Writes the type pages of the demo catalogue: for every plated issue and the
// two-coloured issue its type table ("…TYPER") and one section per type
// drawing, and the watermark drawing "VELVM". The type numbers come from the plating model, so every type the
// printing view and the flaw list show has its page; a few types are left
// without drawing and one value without registered types, so that the
// screen's empty cases can be seen.
// Run as: gen_types OUTDIR
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>

#include "data/gen/common/plating_model.h"
#include "data/gen/common/records.h"
#include "data/gen/common/two_coloured_types.h"
#include "data/gen/common/type_drawings.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"

int main(int argc, char** argv) {
  namespace gen = velmora::gen;
  return gen::runGenerator(argc, argv, "gen_types", [](const std::filesystem::path& out) {
    gen::TextFace face;
    std::string manifest =
        "# Type pages, written by gen_types: the type table of every plated issue and of T,\n"
        "# one section per type drawing, and the watermark drawing.\n";
    std::set<std::string> issues;
    for (const auto& v : gen::demoPlating()) issues.insert(v.issue);
    std::set<std::string> written;
    const auto section = [&](const std::string& name, const std::string& bytes) {
      const std::string stored = gen::storedSectionName(name);
      if (!written.insert(stored).second) throw std::runtime_error("two sections named " + stored);
      const std::string file = gen::sectionFileName(stored);
      gen::writeFile(out / "types" / file, bytes);
      manifest += "section " + velmora::utf8FromCp865(stored) + " raw $GEN/types/" + file + "\n";
    };
    int drawings = 0, without = 0;
    for (const auto& issue : issues) {
      const gen::IssueTypes types = gen::issueTypes(face, gen::demoPlating(), issue);
      section(issue + "TYPER", types.table);
      for (const auto& t : types.sections) section(t.name, t.bytes);
      drawings += static_cast<int>(types.sections.size());
      without += types.typesWithoutDrawing;
      std::cout << "gen_types: " << issue << "TYPER " << types.pageRecords << " pages, " << types.noteRecords
                << " note lines\n";
    }
    section("VELVM", velmora::encodeRunLengthPicture(gen::watermarkDrawing(face)));
    // The two-coloured issue last: its oval and frame types come from its own model.
    const gen::IssueTypes twoColoured = gen::twoColouredTypes(face, gen::demoTwoColoured());
    section("TTYPER", twoColoured.table);
    for (const auto& t : twoColoured.sections) section(t.name, t.bytes);
    drawings += static_cast<int>(twoColoured.sections.size());
    without += twoColoured.typesWithoutDrawing;
    std::cout << "gen_types: TTYPER " << twoColoured.pageRecords << " pages\n";
    gen::writeFile(out / "types.manifest", manifest);
    std::cout << "gen_types: " << drawings << " type drawings, " << without << " types without drawing\n";
  });
}
