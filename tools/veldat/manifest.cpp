/*
 * Reads a manifest into an ordered list of SectionPlan, following include directives depth first
 * so included sections appear where the include line stands. Reader::read strips carriage returns
 * and a leading byte-order mark, and splits each line into words up to a "#" comment. It
 * substitutes variables in every word, then hands the words to directive, which either recurses
 * into an include or checks a section line against kKinds and parses its arguments. open_ holds
 * the files currently being read, so a cycle of includes is rejected while the same file may still
 * be included twice in sequence. Every error names the file and line it came from.
 */
#include "tools/veldat/manifest.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "datafile/cp865.h"
#include "tools/veldat/tool_error.h"

namespace veldat {
namespace fs = std::filesystem;
namespace {

// Depth 0 is the top manifest, so depths 0 to 32 are accepted and the 33rd nested include fails.
constexpr int kMaxIncludeDepth = 32;

[[noreturn]] void fail(const Origin& at, const std::string& message) {
  throw ToolError(at.text() + ": " + message);
}

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// Replaces $NAME and ${NAME} in one word; "$$" is a literal dollar sign.
std::string substitute(const std::string& word, const Variables& variables, const Origin& at) {
  std::string out;
  for (std::size_t i = 0; i < word.size();) {
    if (word[i] != '$') {
      out += word[i++];
      continue;
    }
    if (i + 1 < word.size() && word[i + 1] == '$') {
      out += '$';
      i += 2;
      continue;
    }
    std::string name;
    if (i + 1 < word.size() && word[i + 1] == '{') {
      // "${}" yields an empty name, which is rejected below, and characters inside the braces are
      // checked by the same name rules.
      const auto close = word.find('}', i + 2);
      if (close == std::string::npos) fail(at, "unclosed \"${\" in \"" + word + "\"");
      name = word.substr(i + 2, close - i - 2);
      i = close + 1;
    } else {
      std::size_t j = i + 1;
      while (j < word.size() && isNameChar(word[j])) ++j;
      name = word.substr(i + 1, j - i - 1);
      i = j;
    }
    if (name.empty() || !isNameStart(name[0])) fail(at, "\"$\" must be followed by a variable name in \"" + word + "\"");
    for (const char c : name) {
      if (!isNameChar(c)) fail(at, "bad variable name \"" + name + "\"");
    }
    const auto found = variables.find(name);
    if (found == variables.end()) fail(at, "variable \"" + name + "\" is not set (pass --var " + name + "=VALUE)");
    out += found->second;
  }
  return out;
}

// Words of a line, up to a comment: a "#" at the start of a word.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    // Only a word that starts with "#" ends the line, so "a#b" stays a word. Words are split
    // before substitution, so a variable value holding spaces still forms one word.
    if (word[0] == '#') break;
    words.push_back(word);
  }
  return words;
}

int parseCount(const std::string& text, const std::string& what, int minimum, const Origin& at) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Rejects empty text, trailing characters and out-of-range values; the cap of one million also
  // keeps the value inside int.
  if (text.empty() || *end != '\0' || errno != 0 || value < minimum || value > 1'000'000) {
    fail(at, what + " must be a whole number of at least " + std::to_string(minimum) + ", not \"" + text + "\"");
  }
  return static_cast<int>(value);
}

double parsePixels(const std::string& text, const Origin& at) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The negated comparison also rejects NaN, which strtod accepts from "nan" and which fails every
  // comparison.
  if (text.empty() || *end != '\0' || errno != 0 || !(value >= 1.0) || value > 1000.0) {
    fail(at, "the pixel height must be a number from 1 to 1000, not \"" + text + "\"");
  }
  return value;
}

// The horizontal scale of a font's glyphs: a factor of the face's own width,
// from half to twice that width.
double parseWidthScale(const std::string& text, const Origin& at) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno != 0 || !(value >= 0.5) || value > 2.0) {
    fail(at, "the width scale must be a number from 0.5 to 2, not \"" + text + "\"");
  }
  return value;
}

// One accepted section kind: a line must give between arguments - optional and arguments words
// after the kind word.
struct KindInfo {
  const char* word;
  SectionKind kind;
  int arguments;  // words after the kind
  int optional;   // of which this many may be left out at the end
  const char* usage;
};

constexpr KindInfo kKinds[] = {
    {"raw", SectionKind::Raw, 1, 0, "section NAME raw PATH"},
    {"lines", SectionKind::Lines, 2, 0, "section NAME lines WIDTH PATH"},
    {"inverted", SectionKind::Inverted, 2, 0, "section NAME inverted WIDTH PATH"},
    {"picture", SectionKind::Picture, 1, 0, "section NAME picture PATH"},
    {"font", SectionKind::Font, 4, 1, "section NAME font PIXELS RECORD FACE [WIDTHSCALE]"},
};

class Reader {
 public:
  explicit Reader(const Variables& variables) : variables_(variables) {}

  // depth counts include levels; includedFrom is the include directive's origin, or null for the
  // top manifest.
  void read(const fs::path& path, const Origin* includedFrom, int depth) {
    const std::string shown = path.lexically_normal().string();
    const auto failOpen = [&](const std::string& message) {
      // Failures to open an included file are reported at the include line; for the top manifest
      // the bare message is thrown.
      if (includedFrom) fail(*includedFrom, message);
      throw ToolError(message);
    };
    if (depth > kMaxIncludeDepth) failOpen("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " levels");
    std::error_code ec;
    // The canonical form makes different spellings of one file compare equal in open_.
    const fs::path key = fs::weakly_canonical(path, ec);
    if (open_.count(key.string())) failOpen("manifest " + shown + " includes itself");
    std::ifstream in(path, std::ios::binary);
    if (!in) failOpen("cannot read manifest " + shown);
    // A file is entered in open_ only after it opens and is removed when it is finished, so only a
    // file still being read counts as including itself.
    open_.insert(key.string());

    // Relative paths inside a manifest resolve against that manifest's folder, not the working
    // directory.
    const fs::path folder = path.parent_path();
    std::string line;
    Origin at{shown, 0};
    while (std::getline(in, line)) {
      ++at.line;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (at.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // byte-order mark
      const std::vector<std::string> raw = splitWords(line);
      if (raw.empty()) continue;
      std::vector<std::string> words;
      for (const auto& w : raw) words.push_back(substitute(w, variables_, at));
      // Each directive runs as soon as its line is read, so an include's sections land between the
      // sections written before and after it.
      directive(words, folder, at, depth);
    }
    open_.erase(key.string());
  }

  std::vector<SectionPlan> sections;

 private:
  static fs::path resolve(const fs::path& folder, const std::string& word) {
    const fs::path p(word);
    return p.is_absolute() ? p : folder / p;
  }

  void directive(const std::vector<std::string>& w, const fs::path& folder, const Origin& at, int depth) {
    if (w[0] == "include") {
      if (w.size() != 2) fail(at, "expected: include PATH");
      read(resolve(folder, w[1]), &at, depth + 1);
      return;
    }
    if (w[0] != "section") fail(at, "unknown directive \"" + w[0] + "\" (expected \"section\" or \"include\")");
    if (w.size() < 3) fail(at, "expected: section NAME KIND ...");
    const KindInfo* info = nullptr;
    for (const auto& k : kKinds) {
      if (w[2] == k.word) info = &k;
    }
    if (!info) fail(at, "unknown section kind \"" + w[2] + "\" (raw, lines, inverted, picture or font)");
    // Example: "section F font 12 40 face.ttf" has 3 words after the kind; font allows 4 - 1 = 3
    // up to 4, so it passes.
    const int given = static_cast<int>(w.size()) - 3;
    if (given > info->arguments || given < info->arguments - info->optional) {
      fail(at, std::string("expected: ") + info->usage);
    }

    SectionPlan plan;
    plan.origin = at;
    plan.kind = info->kind;
    // toCodePage's message has no location, so it is thrown again with this line's origin.
    try {
      plan.name = toCodePage(w[1], "section name");
    } catch (const ToolError& e) {
      fail(at, e.what());
    }
    switch (info->kind) {
      case SectionKind::Raw:
      case SectionKind::Picture:
        plan.path = resolve(folder, w[3]);
        break;
      case SectionKind::Lines:
      case SectionKind::Inverted:
        plan.width = parseCount(w[3], "the record width", 1, at);
        plan.path = resolve(folder, w[4]);
        break;
      case SectionKind::Font:
        plan.pixels = parsePixels(w[3], at);
        // At least 11, one byte more than the 10-byte glyph header.
        plan.recordSize = parseCount(w[4], "the glyph record size", 11, at);
        plan.path = resolve(folder, w[5]);
        // Without the optional fourth word, widthScale stays at its default of 1.
        if (w.size() > 6) plan.widthScale = parseWidthScale(w[6], at);
        break;
    }
    sections.push_back(std::move(plan));
  }

  const Variables& variables_;
  std::set<std::string> open_;
};

}  // namespace

// The byte count comes from the lead byte: below 0x80 is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx
// is 4, and anything else is taken as a single byte. Example: "ø" is C3 B8; C3 >> 5 is 6, so two
// bytes are converted together. A "?" result is accepted only for a literal "?".
std::string toCodePage(const std::string& utf8, const std::string& what) {
  // Convert one character at a time, so that a character the code page lacks
  // is reported instead of silently becoming "?".
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    const std::string character = utf8.substr(i, length);
    const std::string converted = velmora::cp865(character);
    if (converted.size() != 1 || (converted == "?" && character != "?")) {
      throw ToolError(what + " \"" + utf8 + "\" holds \"" + character + "\", which code page 865 cannot show");
    }
    out += converted;
    i += length;
  }
  return out;
}

// Returns every section of the manifest and its includes in the order they were read.
std::vector<SectionPlan> readManifest(const fs::path& path, const Variables& variables) {
  Reader reader(variables);
  reader.read(path, nullptr, 0);
  return std::move(reader.sections);
}

}  // namespace veldat
