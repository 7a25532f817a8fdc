#pragma once
// The codes of the screens the dispatch can enter, shared by the screens that
// hand over to one another.
namespace velmora {

inline constexpr int kScreenSearch = 3;
inline constexpr int kScreenPrintingView = 5;
inline constexpr int kScreenFlawList = 6;
inline constexpr int kScreenComposites = 7;
inline constexpr int kScreenTypePages = 8;

inline constexpr const char* kEnterOnFrontPage = "241245";

}  // namespace velmora
