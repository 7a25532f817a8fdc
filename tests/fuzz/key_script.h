#pragma once
// The key scripts of the whole-program targets and damage tests, and the
// settings they start from.
namespace velmora::fuzz {

// Issue C at the smallest window; issue T on its 4 cents, the two-coloured
// value the small data file holds.
inline constexpr const char* kSmallDataSettings = "2\r\n\"C\"\r\n\"T\"\r\n\"4c\",\"1\",\"4\"\r\n";

// Every screen of both issues the small data file has content for: the front
// page, the search (run for single stamps, pairs and strips of three), the
// printing view, the flaw list, the composite clichés, the type pages and
// both information pages of issue C; then the printing view, the search and
// the oval and frame flaw screen (an oval flaw, a frame flaw, paging on) of
// the two-coloured issue, its F7 screen, its type pages (oval types, a frame
// type group) with the watermark page, and out.
inline constexpr const char* kVisitScreens =
    "Down Up F3 Enter F2 Enter F3 Enter Esc F5 Right Down Esc F6 Down Down Esc "
    "F7 Right Esc F8 PgDn Esc F1 Esc F2 Esc "
    "T Enter Right Down PgDn Esc F3 Enter F2 Enter Esc F6 O 1 Enter Right R 5 . 1 Enter Right Down Esc "
    "F7 Esc F8 PgDn R 1 Enter W Esc Esc";

// The same with the charts of issue C: the printing view's sheet chart and
// the flaw list's flaw chart. Drawing the charts takes a third of a run, so
// the fuzz targets leave them to the damage tests (the flaw record target
// draws flaw records on a chart page itself).
inline constexpr const char* kVisitScreensAndCharts =
    "Down Up F3 Enter F2 Enter F3 Enter Esc F5 Right Down F9 Enter Esc F6 Down Down F12 Enter Esc "
    "F7 Right Esc F8 PgDn Esc F1 Esc F2 Esc "
    "T Enter Right Down PgDn Esc F3 Enter F2 Enter Esc F6 O 1 Enter Right R 5 . 1 Enter Right Down Esc "
    "F7 Esc F8 PgDn R 1 Enter W Esc Esc";

}  // namespace velmora::fuzz
