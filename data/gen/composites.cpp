// Writes the composite-cliché and cliché-type drawings of the demo catalogue,
// and the oval composite clichés and frame settings of the two-coloured issue
// (one raw section per drawing), and the manifest lines that pack them. The
// drawings are made from the plating models, so the positions, type numbers and
// flaws they show agree with the printing view and the flaw list.
// Run as: gen_composites OUTDIR
#include <filesystem>
#include <iostream>
#include <string>

#include "data/gen/common/composite_drawings.h"
#include "data/gen/common/plating_model.h"
#include "data/gen/common/records.h"
#include "data/gen/common/two_coloured_composites.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"

int main(int argc, char** argv) {
  namespace gen = velmora::gen;
  return gen::runGenerator(argc, argv, "gen_composites", [](const std::filesystem::path& out) {
    gen::TextFace face;
    std::string manifest =
        "# Composite clichés and cliché types, written by gen_composites: one\n"
        "# section per drawing, its first byte the number of drawings of its group.\n";
    int drawings = 0;
    auto groups = gen::compositeGroups(face, gen::demoPlating());
    // The two-coloured issue's oval composite clichés and frame settings.
    for (auto& group : gen::twoColouredCompositeGroups(face, gen::demoTwoColoured())) groups.push_back(std::move(group));
    for (const auto& group : groups) {
      const int size = static_cast<int>(group.drawings.size());
      for (const auto& drawing : group.drawings) {
        const std::string name = gen::storedSectionName(drawing.section);
        const std::string file = gen::sectionFileName(name);
        gen::writeFile(out / "composites" / file, gen::compositeSectionBytes(drawing.image, size));
        manifest += "section " + velmora::utf8FromCp865(name) + " raw $GEN/composites/" + file + "\n";
        ++drawings;
      }
    }
    gen::writeFile(out / "composites.manifest", manifest);
    std::cout << "gen_composites: " << groups.size() << " groups, " << drawings << " drawings\n";
  });
}
