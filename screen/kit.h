#pragma once
// The screen kit: the only way screens put pixels on the window and read keys.
// Coordinates of boxes, lines and pixels are window pixels; callers scale base
// units with `scaled`. Colours are colour-table numbers.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/framebuffer.h"
#include "screen/key_codes.h"
#include "screen/kit_state.h"

namespace velmora {

// Nearest integer, halves to the even neighbour.
long roundHalfEven(double v);
// windowScale * v / 2, halves to even.
int scaled(const KitState& k, int v);
int scaledBy(int scale, int v);

void setColourTable(KitState& k);
Rgb colourRgb(const KitState& k, int colour);

// Loads the bitmap-font handles of the current scale from the data file, which
// the kit reads its glyphs from from then on (a missing section keeps the
// previous handle).
void loadFonts(KitState& k, const ByteSpan& dataFile);
// The kit keeps a pointer to the span, which must outlive its use: no temporaries.
void loadFonts(KitState& k, ByteSpan&& dataFile) = delete;
void loadFonts(KitState& k, const std::vector<std::uint8_t>& dataFile) = delete;

// Window geometry of a scale: 640x480, 960x720 (also for any unknown scale), 1280x960.
int windowWidthFor(int scale);
int windowHeightFor(int scale);

void clearWindow(KitState& k);
void fillBox(KitState& k, int x1, int y1, int x2, int y2, int colour);
void drawLine(KitState& k, int x1, int y1, int x2, int y2, int colour);
void setPixel(KitState& k, int x, int y, int colour);

void printText(KitState& k);

// Everything of the text request except the text and its place. The request
// persists between calls; printTextAt sets every one of these fields, so a
// line drawn through it never inherits settings from the line before.
struct TextLook {
  std::int32_t font = 0;
  int colour = 0;
  int spacing = 0;    // letterSpacing
  int blank = 0;      // spaceWidth
  int direction = 0;  // textDirection
};
// The window fonts of the data file, by size, and the handle the kit loaded
// for each.
enum class ScreenFont { F20, F25, F28, F38 };
std::int32_t screenFont(const KitState& k, ScreenFont font);

// Sets the whole text request (text, x, y in base units, and the style) and prints it.
void printTextAt(KitState& k, std::string_view text, int x, int y, const TextLook& style);
void drawKeyCap(KitState& k);
// Sets the text and place of a key cap (base units) and draws it in the current style.
void drawKeyCapAt(KitState& k, std::string_view label, int x, int y);
void drawWideKeyCap(KitState& k);

// Measures text as printText would (pixels, after scaling).
int measureText(KitState& k, std::string_view text);

using WindowImage = Framebuffer;
WindowImage saveWindowImage(const KitState& k);
void restoreWindowImage(KitState& k, const WindowImage& image);

enum class GridFontChoice { Large, Medium, Small };
void setGridFont(KitState& k, GridFontChoice font);
void setGridColour(KitState& k, int colour);
void gridPrint(KitState& k, int column, int row, std::string_view text);
// The same with the first cell's top left corner at base position (x, y),
// which need not lie on the 8 x 16 grid.
void gridPrintAt(KitState& k, int x, int y, std::string_view text);

// Shows the window and waits for one key string (see key names below). Throws
// ProgramStop when the platform has no more keys (window closed, script ended).
std::string waitKey(KitState& k);
// Shows the window without waiting (progress displays).
void presentWindow(KitState& k);
void beep(KitState& k);

// A screen shows at most one picture per frame (60 a second): progress drawn
// more often than this is never seen.
inline constexpr std::int64_t kFrameMilliseconds = 16;
// Whether a progress picture is due: once a frame has passed on the
// platform's clock since the run began (`lastShown` empty: it begins now) or
// since the picture before; a run that ends within a frame shows its result
// at once and no progress at all. Without a clock every picture is due. A due
// picture's time is kept in `lastShown`.
bool progressDue(const KitState& k, std::optional<std::int64_t>& lastShown);


}  // namespace velmora
