// The settings file VEL501.cfg: comma-separated text in code page 865, lines
// ended by CR LF. Line 1 holds the window scale; then every issue has a record
// of two lines: its letter, and 28 fields (value, printings, position, period,
// search mode and criteria, and the screens' remembered choices).
//
// The file is rewritten many times per session, so a write must never leave a
// half-written file behind: the new content goes to VEL501.XXX (flushed) and
// is renamed over VEL501.cfg in one atomic step. The file may also have been
// damaged by hand or by a crash of an older version; reading takes whatever is
// usable and falls back to the defaults for the rest.
#include "app/shell/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"

namespace velmora {
namespace {

constexpr std::string_view kIssueLetters = "RCPLATVMIJ";

// A text field longer than this cannot be anything the program wrote (values,
// printings, positions and criteria are a few characters; group names about
// ten): it is treated as missing.
constexpr std::size_t kMaxTextField = 32;
// A record line longer than this is damage, not settings: it is not carried
// over into the rewritten file.
constexpr std::size_t kMaxRecordLine = 1024;

// A sound settings file is a few kilobytes (ten records of a record line at
// most); of a file beyond this size only the start is read, so that a huge
// file in its place costs no more than a damaged small one.
constexpr std::size_t kMaxSettingsFile = std::size_t{16} << 20;

constexpr int kDefaultScale = 3;
constexpr char kFallbackIssue = 'T';

// Defaults of a new issue record; printingCount is set together with them.
struct IssueDefaults {
  char issue;
  const char* valueCode;
  const char* printingToCode;
  const char* printingCount;
};

constexpr std::array<IssueDefaults, 10> kIssueDefaults = {{
    {'R', "4r", "1", "1"},
    {'C', "3c", "1", "1"},
    {'P', "16s", "3", "3"},
    {'L', "4s", "7", "7"},
    {'A', "2s", "7", "7"},
    {'T', "2s", "3", "9"},
    {'V', "1ø", "6", "6"},
    {'M', "2s", "3", "3"},
    {'I', "2s", "1", "1"},
    {'J', "4s", "1", "1"},
}};

enum class FieldKind { Text, Number };

// What setting the defaults of an issue does to a field.
enum class OnDefaults {
  IssueValue,    // the issue's default value code
  IssueRangeEnd, // the issue's default end of the printing range
  Fixed,         // the fixed default below
  Kept,          // untouched: keeps the value read last
};

struct FieldRule {
  FieldKind kind;
  OnDefaults onDefaults;
  const char* defaultText;  // UTF-8, for Fixed text fields
  int defaultNumber;        // for Fixed number fields
  std::string& (*text)(State&);
  int& (*number)(State&);
};

using TextRef = std::string& (*)(State&);
using NumberRef = int& (*)(State&);

constexpr FieldRule textField(OnDefaults on, const char* fixed, TextRef ref) {
  return {FieldKind::Text, on, fixed, 0, ref, nullptr};
}
constexpr FieldRule numberField(OnDefaults on, int fixed, NumberRef ref) {
  return {FieldKind::Number, on, nullptr, fixed, nullptr, ref};
}

// Line B of a record, field by field in file order.
const std::array<FieldRule, 28> kFields = {{
    textField(OnDefaults::IssueValue, nullptr, [](State& s) -> std::string& { return s.cat.valueCode; }),
    textField(OnDefaults::Fixed, "1", [](State& s) -> std::string& { return s.cat.printingCode; }),
    textField(OnDefaults::IssueRangeEnd, nullptr, [](State& s) -> std::string& { return s.cat.printingToCode; }),
    textField(OnDefaults::Fixed, "1", [](State& s) -> std::string& { return s.cat.positionText; }),
    textField(OnDefaults::Fixed, "1", [](State& s) -> std::string& { return s.cat.period; }),
    numberField(OnDefaults::Fixed, 2, [](State& s) -> int& { return s.search.searchMode; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.posCriteria[0]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.posCriteria[1]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.posCriteria[2]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.typeCriteria[0]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.typeCriteria[1]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.typeCriteria[2]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.flawCriteria[0]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.flawCriteria[1]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.flawCriteria[2]; }),
    textField(OnDefaults::Fixed, "A", [](State& s) -> std::string& { return s.search.frameMarkCriteria[0]; }),
    textField(OnDefaults::Fixed, "B", [](State& s) -> std::string& { return s.search.frameMarkCriteria[1]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.frameMarkCriteria[2]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.frameKindCriteria[0]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.frameKindCriteria[1]; }),
    textField(OnDefaults::Fixed, "·", [](State& s) -> std::string& { return s.search.frameKindCriteria[2]; }),
    numberField(OnDefaults::Kept, 0, [](State& s) -> int& { return s.shell.printingInfoShown; }),
    textField(OnDefaults::Kept, nullptr, [](State& s) -> std::string& { return s.shell.lastCompositeGroup; }),
    textField(OnDefaults::Kept, nullptr, [](State& s) -> std::string& { return s.shell.lastSettingGroup; }),
    numberField(OnDefaults::Kept, 0, [](State& s) -> int& { return s.shell.typesScreenMode; }),
    // The two selection indexes are written, but every read resets them to 1.
    numberField(OnDefaults::Kept, 0, [](State& s) -> int& { return s.shell.compositeIndex; }),
    numberField(OnDefaults::Kept, 0, [](State& s) -> int& { return s.shell.settingIndex; }),
    numberField(OnDefaults::Kept, 0, [](State& s) -> int& { return s.search.includeUnknown; }),
}};

// ---------------------------------------------------------------- parsing

struct Field {
  std::string text;
  bool quoted = false;
};

// Splits at CR LF, and also at a lone LF or CR, so that a file edited on
// another system still reads line by line.
std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Comma-separated fields. A quoted field may hold commas (and a doubled quote
// stands for one quote); an unquoted field ends at a comma or the line end and
// loses its surrounding blanks. An unterminated quote runs to the line end.
std::vector<Field> parseFields(std::string_view line) {
  std::vector<Field> fields;
  if (line.empty()) return fields;
  std::size_t pos = 0;
  while (true) {
    Field field;
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos < line.size() && line[pos] == '"') {
      field.quoted = true;
      ++pos;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field.text += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field.text += line[pos++];
      }
      while (pos < line.size() && line[pos] != ',') ++pos;  // junk after the closing quote
    } else {
      const std::size_t start = pos;
      while (pos < line.size() && line[pos] != ',') ++pos;
      std::size_t end = pos;
      while (end > start && isBlank(line[end - 1])) --end;
      field.text = std::string(line.substr(start, end - start));
    }
    fields.push_back(std::move(field));
    if (pos >= line.size()) break;
    ++pos;  // the comma
  }
  return fields;
}

// A plain decimal integer (optional sign) that fits a 16-bit field.
std::optional<int> parseNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  std::size_t end = text.size();
  while (end > pos && isBlank(text[end - 1])) --end;
  bool negative = false;
  if (pos < end && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  if (pos == end) return std::nullopt;
  long value = 0;
  for (; pos < end; ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<char> issueOf(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  char c = text[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (kIssueLetters.find(c) == std::string_view::npos) return std::nullopt;
  return c;
}

// Line A of a record: the issue letter as the only field.
std::optional<char> issueLine(std::string_view line) {
  const auto fields = parseFields(line);
  if (fields.size() != 1) return std::nullopt;
  return issueOf(fields[0].text);
}

struct RawRecord {
  char issue = 0;
  std::optional<std::string_view> lineB;  // missing when the file ends after line A
};

// The records after line 1. A line that is not an issue line where one is
// expected (a lost or doubled line) is skipped, so that one damaged record does
// not shift every record after it.
std::vector<RawRecord> splitRecords(const std::vector<std::string_view>& lines) {
  std::vector<RawRecord> records;
  std::size_t i = 1;
  while (i < lines.size()) {
    const auto issue = issueLine(lines[i]);
    if (!issue) {
      ++i;
      continue;
    }
    RawRecord record{*issue, std::nullopt};
    if (i + 1 < lines.size() && !issueLine(lines[i + 1])) {
      record.lineB = lines[i + 1];
      i += 2;
    } else {
      i += 1;
    }
    records.push_back(record);
  }
  return records;
}

// ---------------------------------------------------------------- state

std::string settingsName(const State& s, const char* extension) {
  const std::string stem = s.shell.dataFileStem.empty() ? "VEL501" : s.shell.dataFileStem;
  return stem + extension;
}

const IssueDefaults& defaultsOf(char issue) {
  const IssueDefaults* fallback = &kIssueDefaults.front();
  for (const auto& d : kIssueDefaults) {
    if (d.issue == issue) return d;
    if (d.issue == kFallbackIssue) fallback = &d;
  }
  return *fallback;
}

void setIssueDefaults(State& s, char issue) {
  const IssueDefaults& d = defaultsOf(issue);
  for (const FieldRule& rule : kFields) {
    switch (rule.onDefaults) {
      case OnDefaults::IssueValue:
        rule.text(s) = cp865(d.valueCode);
        break;
      case OnDefaults::IssueRangeEnd:
        rule.text(s) = d.printingToCode;
        break;
      case OnDefaults::Fixed:
        if (rule.kind == FieldKind::Text) {
          rule.text(s) = cp865(rule.defaultText);
        } else {
          rule.number(s) = rule.defaultNumber;
        }
        break;
      case OnDefaults::Kept:
        break;
    }
  }
  s.cat.printingCount = d.printingCount;
}

// Stores the usable fields of one record; `keptOnly` limits it to the fields
// that setting the defaults leaves alone. Returns false when a field was
// missing or unusable.
bool applyFields(State& s, const std::vector<Field>& fields, bool keptOnly) {
  bool complete = fields.size() >= kFields.size();
  for (std::size_t i = 0; i < kFields.size() && i < fields.size(); ++i) {
    const FieldRule& rule = kFields[i];
    if (keptOnly != (rule.onDefaults == OnDefaults::Kept)) continue;
    if (rule.kind == FieldKind::Number) {
      if (const auto v = parseNumber(fields[i].text)) {
        rule.number(s) = *v;
      } else {
        complete = false;
      }
    } else if (fields[i].text.size() <= kMaxTextField) {
      rule.text(s) = fields[i].text;
    } else {
      complete = false;
    }
  }
  return complete;
}

// A position the sheets have: 1-100, with or without a sheet letter A-D, as
// the program writes it.
bool knownPosition(std::string_view text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'D') text.remove_prefix(1);
  if (text.empty() || text.size() > 3) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int n = leadingNumberOf(text);
  return n >= 1 && n <= 100;
}

bool validScale(int scale) { return scale >= 2 && scale <= 4; }

std::optional<char> currentIssue(const State& s) { return issueOf(s.cat.issueLetter); }

// What the catalogue does not know falls back: the value to the issue's
// default value with its default printing range, the printing to the first
// (refreshValue), the position to 1. Otherwise the screens would show an
// empty stamp and empty sheets that no key leads away from.
void finishReading(State& s, char issue) {
  s.shell.compositeIndex = 1;
  s.shell.settingIndex = 1;
  if (s.search.searchMode < 1 || s.search.searchMode > 3) s.search.searchMode = 1;
  if (!knownPosition(s.cat.positionText)) s.cat.positionText = "1";
  s.cat.positionNumber = positionNumberOf(s.cat.positionText);
  s.shell.errorFlag = 0;
  refreshValue(s.cat);
  if (s.cat.valueKnown == 0) {
    const IssueDefaults& d = defaultsOf(issue);
    s.cat.valueCode = cp865(d.valueCode);
    s.cat.printingCode = "1";
    s.cat.printingToCode = d.printingToCode;
    refreshValue(s.cat);
  }
}

// ---------------------------------------------------------------- writing

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\r' || c == '\n') {
      out += ' ';  // a line break inside a field would split the record
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string recordLineB(State& s) {
  std::string line;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (i > 0) line += ',';
    const FieldRule& rule = kFields[i];
    if (rule.kind == FieldKind::Number) {
      line += std::to_string(rule.number(s));
    } else {
      appendQuoted(line, rule.text(s));
    }
  }
  return line;
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void appendIssueLine(std::string& out, char issue) {
  std::string line;
  appendQuoted(line, std::string(1, issue));
  appendLine(out, line);
}

}  // namespace

void readSettings(State& s) {
  s.shell.errorFlag = 0;
  std::optional<std::vector<std::uint8_t>> content;
  if (s.kit.platform) content = s.kit.platform->files().readFileStart(settingsName(s, ".cfg"), kMaxSettingsFile);

  if (!content) {
    // No file yet: the issue in use keeps going with its defaults (issue T at
    // start-up); the window scale is only chosen when none is in use.
    if (!validScale(s.kit.windowScale)) s.kit.windowScale = kDefaultScale;
    const char issue = currentIssue(s).value_or(kFallbackIssue);
    s.cat.issueLetter = std::string(1, issue);
    setIssueDefaults(s, issue);
    finishReading(s, issue);
    return;
  }

  const std::string_view bytes(reinterpret_cast<const char*>(content->data()), content->size());
  const auto lines = splitLines(bytes);

  std::optional<int> scale;
  if (!lines.empty()) {
    const auto fields = parseFields(lines[0]);
    if (!fields.empty()) scale = parseNumber(fields[0].text);
  }
  if (scale) {
    s.kit.windowScale = *scale;
  } else {
    s.shell.errorFlag = 1;
    if (!validScale(s.kit.windowScale)) s.kit.windowScale = kDefaultScale;
  }

  std::optional<char> wanted = currentIssue(s);
  bool found = false;
  for (const RawRecord& record : splitRecords(lines)) {
    if (!wanted) wanted = record.issue;
    const auto fields = record.lineB ? parseFields(*record.lineB) : std::vector<Field>{};
    // Every record read passes its kept fields on, as far as the wanted one.
    if (!applyFields(s, fields, true)) s.shell.errorFlag = 1;
    if (record.issue == *wanted) {
      setIssueDefaults(s, record.issue);
      if (!applyFields(s, fields, false)) s.shell.errorFlag = 1;
      found = true;
      break;
    }
  }
  const char issue = wanted.value_or(kFallbackIssue);
  s.cat.issueLetter = std::string(1, issue);
  if (!found) setIssueDefaults(s, issue);
  finishReading(s, issue);
}

void writeSettings(State& s) {
  s.shell.errorFlag = 0;
  if (s.kit.platform) {
    FileService& files = s.kit.platform->files();
    const std::string cfgName = settingsName(s, ".cfg");
    const std::string tempName = settingsName(s, ".XXX");

    std::string out;
    appendLine(out, std::to_string(s.kit.windowScale));
    const std::optional<char> current = currentIssue(s);
    if (current) {
      appendIssueLine(out, *current);
      appendLine(out, recordLineB(s));
    }

    // The other issues follow in their earlier order, their field lines as
    // they were. Damaged records and repeated issues are not carried over.
    if (const auto old = files.readFileStart(cfgName, kMaxSettingsFile)) {
      const std::string_view bytes(reinterpret_cast<const char*>(old->data()), old->size());
      const auto lines = splitLines(bytes);
      std::string written = current ? std::string(1, *current) : std::string();
      for (const RawRecord& record : splitRecords(lines)) {
        if (written.find(record.issue) != std::string::npos) continue;
        if (!record.lineB || record.lineB->size() > kMaxRecordLine) continue;
        written += record.issue;
        appendIssueLine(out, record.issue);
        appendLine(out, *record.lineB);
      }
    }

    const std::vector<std::uint8_t> bytes(out.begin(), out.end());
    if (!files.writeFile(tempName, bytes) || !files.renameFile(tempName, cfgName)) {
      // The old settings file is still whole; the temporary file goes.
      files.removeFile(tempName);
      s.shell.errorFlag = 1;
    }
  }
  if (!validScale(s.kit.windowScale)) s.kit.windowScale = kDefaultScale;
}

}  // namespace velmora
