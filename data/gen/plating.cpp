// Writes the plating sections of the demo catalogue: value data, series
// catalogue, series sizes, sheet texts, printing information and sheet tables
// of every value of the issues C, P, L, A, V, M, I and J, and the manifest
// lines that pack them. Every value's data are read back with the program's
// own readers before they are written.
// Run as: gen_plating OUTDIR
#include <filesystem>
#include <iostream>
#include <string>

#include "data/gen/common/plating_model.h"
#include "data/gen/common/records.h"

int main(int argc, char** argv) {
  namespace gen = velmora::gen;
  return gen::runGenerator(argc, argv, "gen_plating", [](const std::filesystem::path& out) {
    const auto& values = gen::demoPlating();
    for (const auto& value : values) gen::checkValueData(value, gen::valueDataSection(value));
    std::string manifest =
        "# Plating data, written by gen_plating: value data, series catalogue and sizes,\n"
        "# sheet texts, printing information and sheet tables.\n";
    for (const auto& section : gen::platingSections(values)) {
      gen::writeFile(out / "plating" / (section.name + ".bin"), section.bytes);
      manifest += "section " + section.name + " raw $GEN/plating/" + section.name + ".bin\n";
    }
    gen::writeFile(out / "plating.manifest", manifest);
  });
}
