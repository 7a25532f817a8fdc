// Interim: replaced by the run-length picture codec.
#include "datafile/picture.h"

namespace velmora {
std::string encodeRunLengthPicture(const MonoImage&) { return {}; }
void drawPicture(State&, std::string_view) {}
void drawTitlePicture(State&) {}
}  // namespace velmora
