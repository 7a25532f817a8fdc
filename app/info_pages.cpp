// Interim: replaced by the information viewer and the help footers.
#include "app/info_pages.h"

namespace velmora {
void showInformationPage(State&) {}
void drawHelpFooter(State&, FooterKind) {}
}  // namespace velmora
