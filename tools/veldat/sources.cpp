/*
 * Turns one SectionPlan's source file into the bytes of its section. Raw sections copy the file as
 * it is. Line sections become fixed-width code page 865 records, one per text line, passed through
 * encodeInverted for the inverted kind. Pictures are parsed from PBM into a MonoImage and
 * run-length encoded, and fonts go to buildFontSection. buildSection is the entry point and
 * prefixes errors with the manifest line that planned the section.
 */
#include "tools/veldat/sources.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>

#include "datafile/datafile.h"
#include "tools/veldat/font_section.h"
#include "tools/veldat/tool_error.h"

namespace veldat {
namespace {

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() after the copy catches a read error part way through; an empty file gives an empty
  // string.
  if (in.bad()) throw ToolError("cannot read " + path.string());
  return bytes;
}

// Reads the header numbers of a PBM file: skips blanks and "#" comments.
class PbmScanner {
 public:
  // Keeps a reference to the name, so the caller's string must outlive the scanner.
  PbmScanner(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

  void skipSpaceAndComments() {
    while (pos_ < bytes_.size()) {
      const char c = bytes_[pos_];
      // A comment runs up to the newline; the newline itself is skipped on the next pass as a
      // space.
      if (c == '#') {
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else {
        return;
      }
    }
  }

  // Reads only unsigned decimal digits; the cap is checked after every digit, so the long cannot
  // overflow.
  int number(const char* what) {
    skipSpaceAndComments();
    long value = 0;
    std::size_t digits = 0;
    while (pos_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[pos_]))) {
      value = value * 10 + (bytes_[pos_++] - '0');
      if (value > 100000) throw ToolError(name_ + ": the " + what + " of the image is too large");
      ++digits;
    }
    if (digits == 0) throw ToolError(name_ + ": the image's " + what + " is missing");
    return static_cast<int>(value);
  }

  std::size_t pos_ = 0;
  std::string_view bytes_;
  const std::string& name_;
};

}  // namespace

// An empty source gives no records, and a final newline adds no extra record, but a blank line in
// the middle gives a record of spaces. Example at width 4: "ab" becomes "ab  "; "abcdef" becomes
// "abcd" with a warning.
std::string textRecords(std::string_view utf8, int width, bool inverted, const std::string& sourceName) {
  std::string out;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string line(utf8.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // byte-order mark
    const std::string where = sourceName + ":" + std::to_string(lineNumber);
    std::string record;
    try {
      record = toCodePage(line, "the line");
    } catch (const ToolError& e) {
      throw ToolError(where + ": " + e.what());
    }
    if (record.size() > static_cast<std::size_t>(width)) {
      // Cutting off only spaces is silent; a warning is printed only when the lost part holds
      // other characters.
      if (record.find_first_not_of(' ', static_cast<std::size_t>(width)) != std::string::npos) {
        std::cerr << "veldat: warning: " << where << ": line of " << record.size() << " characters cut to "
                  << width << "\n";
      }
      record.resize(static_cast<std::size_t>(width));
    }
    record.resize(static_cast<std::size_t>(width), ' ');
    out += inverted ? velmora::encodeInverted(record) : record;
  }
  return out;
}

// Accepts plain P1 text or raw P4 packed bits; in both, a set bit or "1" marks ink.
velmora::MonoImage readPbm(std::string_view bytes, const std::string& sourceName) {
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '1' && bytes[1] != '4')) {
    throw ToolError(sourceName + ": not a PBM image (P1 or P4)");
  }
  const bool plain = bytes[1] == '1';
  PbmScanner scan(bytes, sourceName);
  scan.pos_ = 2;
  velmora::MonoImage image;
  image.width = scan.number("width");
  image.height = scan.number("height");
  if (image.width == 0 || image.height == 0) throw ToolError(sourceName + ": the image is empty");
  image.ink.assign(static_cast<std::size_t>(image.width) * image.height, 0);

  if (plain) {
    // Each pixel is a single "0" or "1" character, so "0110" is four pixels, with or without
    // spaces between them.
    for (std::size_t i = 0; i < image.ink.size(); ++i) {
      scan.skipSpaceAndComments();
      if (scan.pos_ >= bytes.size()) throw ToolError(sourceName + ": the image data ends early");
      const char c = bytes[scan.pos_++];
      if (c != '0' && c != '1') throw ToolError(sourceName + ": image data holds \"" + std::string(1, c) + "\"");
      image.ink[i] = c == '1' ? 1 : 0;
    }
    return image;
  }
  // Raw: exactly one whitespace byte after the height, then packed rows.
  if (scan.pos_ >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[scan.pos_]))) {
    throw ToolError(sourceName + ": no image data after the header");
  }
  ++scan.pos_;
  // Rows are padded to whole bytes with the most significant bit first; for width 10, each row
  // takes 2 bytes and the last 6 bits are ignored.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 7) / 8;
  // Checking the length before the loop keeps every read inside the buffer; bytes after the last
  // row are ignored.
  if (bytes.size() - scan.pos_ < rowBytes * image.height) throw ToolError(sourceName + ": the image data ends early");
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto b = static_cast<unsigned char>(bytes[scan.pos_ + y * rowBytes + x / 8]);
      image.ink[static_cast<std::size_t>(y) * image.width + x] = (b >> (7 - x % 8)) & 1;
    }
  }
  return image;
}

// Only ToolError gets the manifest origin prefixed; other exceptions pass through unchanged.
std::string buildSection(const SectionPlan& plan) {
  try {
    switch (plan.kind) {
      case SectionKind::Raw:
        return readWholeFile(plan.path);
      case SectionKind::Lines:
      case SectionKind::Inverted:
        return textRecords(readWholeFile(plan.path), plan.width, plan.kind == SectionKind::Inverted,
                           plan.path.string());
      case SectionKind::Picture:
        return velmora::encodeRunLengthPicture(readPbm(readWholeFile(plan.path), plan.path.string()));
      case SectionKind::Font:
        return buildFontSection({plan.path.string(), plan.pixels, plan.recordSize, plan.widthScale});
    }
  } catch (const ToolError& e) {
    throw ToolError(plan.origin.text() + ": " + e.what());
  }
  // Reached only for a kind value outside the enumerators handled above.
  return {};
}

}  // namespace veldat
