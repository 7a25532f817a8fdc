#pragma once
// The scrollable information pages and the help footers of the screens.
namespace velmora {

struct State;

enum class FooterKind { Search, PrintingView, FlawList, CompositesAndTypes };

void showInformationPage(State& s);
void drawHelpFooter(State& s, FooterKind kind);

}  // namespace velmora
