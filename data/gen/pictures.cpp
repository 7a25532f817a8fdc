// Writes the front page's pictures as PBM images and the manifest lines that
// pack them: the stamp picture of every value the front page can show, the
// frame pictures of the two-coloured issue and the title picture.
// Run as: gen_pictures OUTDIR
#include <filesystem>
#include <iostream>
#include <string>

#include "data/gen/common/drawing_canvas.h"
#include "data/gen/common/picture_stamps.h"
#include "data/gen/common/records.h"

int main(int argc, char** argv) {
  namespace gen = velmora::gen;
  return gen::runGenerator(argc, argv, "gen_pictures", [](const std::filesystem::path& out) {
    gen::TextFace face;
    std::string manifest =
        "# Front-page pictures, written by gen_pictures: stamp pictures per value,\n"
        "# the frame pictures of the two-coloured issue and the title picture.\n";
    for (const auto& job : gen::frontPagePictureJobs()) {
      gen::writeFile(out / "pictures" / job.file, gen::encodePbm(gen::drawPictureJob(face, job)));
      manifest += "section " + job.section + " picture $GEN/pictures/" + job.file + "\n";
    }
    gen::writeFile(out / "pictures.manifest", manifest);
  });
}
