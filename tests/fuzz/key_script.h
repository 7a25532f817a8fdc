#pragma once
// The key script of the whole-program targets and the settings they start from.
namespace velmora::fuzz {

// Issue C at the smallest window: the screens the small data file has content for.
inline constexpr const char* kSmallDataSettings = "2\r\n\"C\"\r\n";

// Front page, search (run for single stamps, pairs and strips of three),
// printing view, flaw list, both information pages, and out.
inline constexpr const char* kVisitScreens =
    "Down Up F3 Enter F2 Enter F3 Enter Esc F5 Right Down Esc F6 Down Down Esc F1 Esc F2 Esc Esc";

}  // namespace velmora::fuzz
