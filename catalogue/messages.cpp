// Interim: replaced by the message table and the plate notation.
#include "catalogue/messages.h"

namespace velmora {
bool validateValueEntry(State&, std::string_view) { return false; }
void showMessage(State&, int) {}
std::string toPlateNotation(std::string_view text) { return std::string(text); }
}  // namespace velmora
