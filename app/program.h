#pragma once
// Start-up, the main loop and the screen dispatch.
namespace velmora {

struct State;
class Platform;

// Sets every field to its start value and the identity texts.
void initialiseState(State& s, Platform* platform);
// Runs the whole program on a platform until it ends. Returns the exit code.
int runProgram(State& s, Platform& platform);

// Screen codes.
inline constexpr int kScreenSearch = 3;
inline constexpr int kScreenPrintingView = 5;
inline constexpr int kScreenFlawList = 6;
inline constexpr int kScreenComposites = 7;
inline constexpr int kScreenTypePages = 8;

inline constexpr const char* kEnterOnFrontPage = "241245";

}  // namespace velmora
