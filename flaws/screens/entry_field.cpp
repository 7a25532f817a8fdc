// The inline entry field. It accepts only the characters that catalogue codes
// contain and writes letters in the forms the codes use ("s", "ø", "c", "4a").
// The two-coloured issue has its own variant: its flaw numbers are always
// series.number and its values never carry Roman plate numerals.
#include "flaws/screens/entry_field.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/messages.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

enum class Action {
  Append,   // add `text`
  Replace,  // the working text becomes `text`
  Erase,    // remove the last character
  Ignore,   // nothing, silently
  Refuse,   // nothing, with a beep
};

struct KeyResult {
  Action action;
  std::string text;
};

constexpr std::string_view kSeparators = ",-.:;_";
constexpr std::string_view kPlateIssues = "RCPL";
constexpr std::string_view kRomanNumeralIssues = "CPL";
constexpr int kWatermarkScreen = 8;

struct ValueUnit {
  const char* key;
  const char* letter;
  std::string_view issues;
};
constexpr ValueUnit kValueUnits[] = {
    {"A", "a", "IJ"},
    {"R", "r", "R"},
};

bool isOneOf(const std::string& s, std::string_view letters) {
  return s.size() == 1 && letters.find(s[0]) != std::string_view::npos;
}

// Keys arrive as typed; codes are matched in upper case.
std::string upperCased(const std::string& key) {
  if (key.size() != 1) return key;
  static const std::string lowerNordic = "æøå"_cp865;
  static const std::string upperNordic = "ÆØÅ"_cp865;
  const auto nordic = lowerNordic.find(key[0]);
  if (nordic != std::string::npos) return std::string(1, upperNordic[nordic]);
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
}

bool isOreKey(const std::string& key) {
  static const std::string oreKeys = "ØøO°"_cp865;
  return key.size() == 1 && oreKeys.find(key[0]) != std::string::npos;
}

std::string lowerLetter(const std::string& key) {
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
}

bool isPositionField(const State& s) { return isOneOf(s.cat.openingKey, "PAB"); }
bool isFlawNumberField(const State& s) { return isOneOf(s.cat.openingKey, "CO"); }

// Keys that both variants treat alike.
std::optional<KeyResult> commonKey(const std::string& key) {
  static const std::string ore = "ø"_cp865;
  if (key == "\b") return KeyResult{Action::Erase, {}};
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return KeyResult{Action::Append, key};
  if (isOreKey(key)) return KeyResult{Action::Append, ore};
  if (key == "S") return KeyResult{Action::Append, "s"};
  return std::nullopt;
}

KeyResult handleKey(const State& s, const std::string& key, const std::string& text) {
  if (auto common = commonKey(key)) return *common;
  if (isOneOf(key, kSeparators)) {
    // Flaw numbers of the square issues are plate-position codes (II-12), the
    // others series.number (2.15).
    if (!isFlawNumberField(s)) return {Action::Refuse, {}};
    return {Action::Append, isOneOf(s.cat.issueLetter, kPlateIssues) ? "-" : "."};
  }
  if (isOneOf(key, "IV")) {
    if (isOneOf(s.cat.issueLetter, kRomanNumeralIssues)) return {Action::Append, key};
    return {Action::Ignore, {}};
  }
  // The unit letters "a" (issues I and J) and "r" (issue R) end a value typed
  // in the value field, as "s", "ø" and "c" do: without them those values
  // could not be entered at all.
  for (const auto& unit : kValueUnits) {
    if (key == unit.key && s.cat.openingKey == "V" && !text.empty() && isOneOf(s.cat.issueLetter, unit.issues)) {
      return {Action::Append, unit.letter};
    }
  }
  if (isOneOf(key, "ABCD")) {
    if (key == "C" && !text.empty()) return {Action::Append, "c"};
    if (s.cat.openingKey == "T") return {Action::Append, lowerLetter(key)};
    if (isPositionField(s) && text.empty()) return {Action::Replace, key};
  }
  return {Action::Refuse, {}};
}

KeyResult handleTwoColourKey(const State& s, const std::string& key, const std::string& text) {
  if (auto common = commonKey(key)) return *common;
  if (isOneOf(key, kSeparators)) {
    // Oval and frame flaw numbers are series.number and setting.number.
    if (isOneOf(s.cat.openingKey, "OR")) return {Action::Append, "."};
    return {Action::Refuse, {}};
  }
  if (isOneOf(key, "AB")) {
    if (s.cat.openingKey == "T") return {Action::Append, lowerLetter(key)};
    if (isPositionField(s) && text.empty()) return {Action::Replace, key};
    return {Action::Refuse, {}};
  }
  if (key == "C") return {Action::Append, "c"};
  if (key == "R") {
    // Frame-type pages are asked for as R2, R4, R5 on the watermark screen.
    if (s.shell.currentScreen == kWatermarkScreen && s.cat.openingKey == "V") return {Action::Replace, "R"};
    return {Action::Ignore, {}};
  }
  return {Action::Refuse, {}};
}

void print(State& s, const std::string& text, int x, int y, int colour, int direction, int spacing) {
  s.kit.textToPrint = text;
  s.kit.textFont = s.kit.font28;
  s.kit.textX = x;
  s.kit.textY = y;
  s.kit.textColour = colour;
  s.kit.textDirection = direction;
  s.kit.letterSpacing = spacing;
  printText(s.kit);
}

void drawField(State& s, const std::string& currentValue, bool twoColour) {
  const int x1 = scaled(s.kit, s.cat.fieldOffset + 154), y1 = scaled(s.kit, s.cat.fieldBaseline - 12);
  const int x2 = scaled(s.kit, s.cat.fieldOffset + 200), y2 = scaled(s.kit, s.cat.fieldBaseline + 5);
  // Lines leave out their end pixel: run them one further to close the corners.
  drawLine(s.kit, x1, y1, x2 + 1, y1, 8);
  drawLine(s.kit, x1, y2, x2 + 1, y2, 8);
  drawLine(s.kit, x1, y1, x1, y2 + 1, 8);
  drawLine(s.kit, x2, y1, x2, y2 + 1, 8);

  // A C-number of the square issues on a two-half sheet is a plate-position
  // code, written as the flaw list writes it (2.112 reads III·12).
  const std::string shown = !twoColour && isFlawNumberField(s) ? toPlateNotation(s.cat, currentValue) : currentValue;
  s.kit.spaceWidth = 3;
  print(s, "{ " + shown + " } :", s.cat.fieldOffset + 150, s.cat.fieldBaseline, 1, 2, 1);
}

void drawWorkingText(State& s, const std::string& text) {
  static const std::string blocks = "███"_cp865;
  print(s, blocks, s.cat.fieldOffset + 160, s.cat.fieldBaseline, 15, 1, 0);
  s.kit.spaceWidth = 2;
  print(s, text, s.cat.fieldOffset + 161, s.cat.fieldBaseline, 1, 1, 1);
}

}  // namespace

void editEntryField(State& s) {
  const bool twoColour = s.cat.issueLetter == "T";
  const std::string currentValue = s.cat.entryText;
  s.cat.entryCancelled = 0;
  drawField(s, currentValue, twoColour);

  // A position field opened with A or B already has its half letter.
  std::string text = isOneOf(s.cat.openingKey, "AB") ? s.cat.openingKey : std::string();
  for (;;) {
    print(s, "|", s.cat.fieldOffset + 157, s.cat.fieldBaseline - 1, 8, 1, s.kit.letterSpacing);
    const std::string key = upperCased(waitKey(s.kit));
    if (key == "\r") break;
    if (key == "\x1b") {
      s.cat.entryCancelled = 1;
      break;
    }
    const KeyResult result = twoColour ? handleTwoColourKey(s, key, text) : handleKey(s, key, text);
    switch (result.action) {
      case Action::Append:
        text += result.text;
        break;
      case Action::Replace:
        text = result.text;
        break;
      case Action::Erase:
        if (!text.empty()) text.pop_back();
        break;
      case Action::Ignore:
        break;
      case Action::Refuse:
        beep(s.kit);
        break;
    }
    drawWorkingText(s, text);
  }
  s.cat.entryText = (s.cat.entryCancelled == 1 || text.empty()) ? currentValue : text;
}

}  // namespace velmora
