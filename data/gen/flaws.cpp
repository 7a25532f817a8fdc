// Writes the flaw records of the demo catalogue: for every flaw number the
// plating model uses, a section with a drawing of the flaw on an enlarged
// detail of the value's stamp picture, a short Danish description with
// numbered lines, labels and edge markers, the type number of the cliché and
// the list of printings and positions where the flaw occurs (taken from the
// same model, so it always agrees with the plating).
// A few flaw numbers have no record and a few records have no drawing, so that
// the screens' empty cases can be seen.
// Run as: gen_flaws OUTDIR
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "data/gen/common/flaw_drawings.h"
#include "data/gen/common/flaw_record_writer.h"
#include "data/gen/common/plating_model.h"
#include "data/gen/common/records.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/flaw_record.h"

namespace {

namespace gen = velmora::gen;

int paneCountOf(const gen::ValuePlating& value, const std::string& printingCode) {
  for (const auto& p : value.printings) {
    if (p.code == printingCode) return p.paneCount;
  }
  return 1;
}

std::string remarkFor(const gen::PlatedFlaw& flaw) {
  std::set<std::string> printings;
  for (const auto& o : flaw.occurrences) printings.insert(o.printingCode);
  if (printings.size() == 1) return "Kendes kun fra tryk " + velmora::utf8FromCp865(*printings.begin());
  return "Kendes fra " + std::to_string(printings.size()) + " tryk";
}

gen::FlawRecordPlan recordFor(gen::TextFace& face, const gen::ValuePlating& value, const gen::PlatedFlaw& flaw,
                              std::uint32_t seed, bool withDrawing) {
  gen::FlawRecordPlan plan;
  // The drawing is a detail of this value's own stamp picture.
  const gen::FlawCard card = gen::makeFlawCard(face, value.issue.at(0), velmora::utf8FromCp865(value.valueCode),
                                               seed, remarkFor(flaw));
  plan.lines = card.lines;
  if (withDrawing) {
    plan.labels = card.labels;
    plan.markers = card.markers;
    plan.drawing = gen::storedFlawDrawing(card);
  }
  plan.typeNumber = flaw.type;
  for (const auto& o : flaw.occurrences) {
    gen::OccurrencePlan occurrence;
    occurrence.valueCode = value.valueCode;
    occurrence.printingCode = o.printingCode;
    occurrence.half = paneCountOf(value, o.printingCode) > 1 ? static_cast<char>('A' + o.pane) : 0;
    occurrence.position = o.position;
    plan.occurrences.push_back(occurrence);
  }
  gen::fitOccurrences(plan);
  return plan;
}

}  // namespace

int main(int argc, char** argv) {
  return gen::runGenerator(argc, argv, "gen_flaws", [](const std::filesystem::path& out) {
    gen::FlawRecordFiles files(out, "flaws",
                               "# Flaw records, written by gen_flaws: one section per catalogued flaw with\n"
                               "# its drawing, description, type number and occurrence list.\n");
    gen::TextFace face;
    int flaws = 0;
    for (const auto& value : gen::demoPlating()) {
      for (const auto& flaw : value.flaws) {
        ++flaws;
        const std::string name = velmora::encodeFlawSectionName(
            velmora::flawSectionBaseName(value.issue, value.valueCode, flaw.text));
        files.write(name, [&](std::uint32_t seed, bool withDrawing) {
          return recordFor(face, value, flaw, seed, withDrawing);
        });
      }
    }
    gen::writeFile(out / "flaws.manifest", files.manifest);
    std::cout << "gen_flaws: " << flaws << " flaw numbers, " << files.records << " flaw records (" << files.withoutDrawing
              << " without drawing), " << files.without << " flaw numbers without record, " << files.clashes
              << " name clashes skipped\n";
  });
}
