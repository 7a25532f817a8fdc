// Writes the composite-cliché and cliché-type drawings of the demo catalogue,
// and the oval composite clichés and frame settings of the two-coloured issue
// (one raw section per drawing), and the manifest lines that pack them. The
// drawings are made from the plating models, so the positions, type numbers and
// flaws they show agree with the printing view and the flaw list.
// Run as: gen_composites OUTDIR
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/gen/common/composite_drawings.h"
#include "data/gen/common/plating_model.h"
#include "data/gen/common/records.h"
#include "data/gen/common/two_coloured_composites.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"

namespace {

// A plain-ASCII file name for a section whose name may hold bytes above 127.
std::string fileNameFor(const std::string& section) {
  std::string out;
  for (const unsigned char c : section) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    out += plain ? std::string(1, static_cast<char>(c)) : "_" + std::to_string(c) + "_";
  }
  return out + ".bin";
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_composites OUTDIR\n";
    return 2;
  }
  try {
    namespace gen = velmora::gen;
    const std::filesystem::path out = argv[1];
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
        const velmora::SectionKey key = velmora::normaliseSectionName(drawing.section);
        const std::string name = trimmed(key.group + key.section);
        const std::string file = fileNameFor(name);
        gen::writeFile(out / "composites" / file, gen::compositeSectionBytes(drawing.image, size));
        manifest += "section " + velmora::utf8FromCp865(name) + " raw $GEN/composites/" + file + "\n";
        ++drawings;
      }
    }
    gen::writeFile(out / "composites.manifest", manifest);
    std::cout << "gen_composites: " << groups.size() << " groups, " << drawings << " drawings\n";
  } catch (const std::exception& e) {
    std::cerr << "gen_composites: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
