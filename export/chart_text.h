#pragma once
// Small pieces shared by the chart layouts: text into the chart page and the
// key prompt that ends every chart.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Prints `text` into the open chart page at page pixel (x, y) with a chart
// font handle, letter spacing, space width and text direction.
void chartText(State& s, std::string_view text, int x, int y, std::int32_t font, int spacing, int space,
               int direction);

// Shows "Tryk en tast for at fortsætte" under the chart messages, waits for a
// key and returns it (also kept in lastKey).
std::string waitForChartKey(State& s);

}  // namespace velmora
