#pragma once
// Writes value-data records for tests: each record is written as its 18
// decoded characters and stored inverted, as the data file holds it.
#include <string>
#include <string_view>
#include <vector>

#include "datafile/cp865.h"
#include "datafile/datafile.h"

namespace velmora::testing {

inline std::string fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// One record from its decoded text (UTF-8, padded or cut to 18 characters).
inline std::string record(std::string_view text) { return encodeInverted(fit(cp865(text), 18)); }

// A position record: position field (5), order ("<", ">" or blank), attribute,
// status mark, type (4) and flaw (6).
inline std::string entry(std::string_view position, std::string_view type, std::string_view flaw,
                         char status = ' ', char order = ' ', char attribute = ' ') {
  std::string text = fit(position, 5);
  text += order;
  text += attribute;
  text += status;
  text += fit(type, 4) + fit(flaw, 6);
  return encodeInverted(text);
}

inline std::string header(std::string_view printing) { return record("T" + std::string(printing)); }

// The records of a section followed by the end record "^F".
inline std::string valueSection(const std::vector<std::string>& records, bool withEnd = true) {
  std::string out;
  for (const auto& r : records) out += r;
  if (withEnd) out += record("^F");
  return out;
}

}  // namespace velmora::testing
