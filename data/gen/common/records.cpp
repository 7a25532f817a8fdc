/*
 * Implements the shared generator helpers: fixed-width and right-aligned texts, ASCII capitals,
 * word splitting, little-endian 16-bit packing, writing a file together with its folders, the
 * stored and file-system forms of section names, the FNV-1a hashes with a bit spreader, and the
 * command-line frame that runs a generator's write step and turns a thrown exception into exit
 * code 1.
 */
#include "data/gen/common/records.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "datafile/datafile.h"

namespace velmora::gen {
namespace {

// FNV-1a over the bytes of `text`, as wide as the basis and prime given.
template <typename Hash>
Hash fnv1a(std::string_view text, Hash basis, Hash prime) {
  Hash h = basis;
  // Each byte is folded in by XOR and then a multiply; unsigned arithmetic wraps, so the hash
  // stays within the width of Hash.
  for (const unsigned char c : text) {
    h ^= c;
    h *= prime;
  }
  return h;
}

}  // namespace

std::string fixedRecord(std::string_view text, std::size_t width) {
  // substr cuts a longer text and resize pads a shorter one: "ab" at width 4 gives "ab  ", and
  // "abcdef" gives "abcd".
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string rightAligned(const std::string& text, std::size_t width) {
  // "7" at width 3 gives "  7".
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

std::string shortsOf(const std::vector<int>& values) {
  std::string out;
  for (const int v : values) {
    // Low byte first: 300 becomes 0x2C then 0x01; any bits above the sixteenth are dropped.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  }
  return out;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  // The folders are made first, so a write into an output tree that does not exist yet still
  // works.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked once after the write, so a failed open and a failed write both
  // throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string storedSectionName(const std::string& name) {
  const SectionKey key = normaliseSectionName(name);
  return withoutTrailingBlanks(key.group + key.section);
}

std::string sectionFileName(const std::string& section) {
  std::string out;
  for (const unsigned char c : section) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Letters and digits pass through; every other byte becomes its decimal value between
    // underscores, so a blank after "V5" gives "V5_32_.bin".
    out += plain ? std::string(1, static_cast<char>(c)) : "_" + std::to_string(c) + "_";
  }
  return out + ".bin";
}

// The standard 32-bit FNV offset basis and prime.
std::uint32_t textHash32(std::string_view text) { return fnv1a<std::uint32_t>(text, 2166136261u, 16777619u); }

std::uint32_t spreadBits(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

std::uint64_t textHash64(std::string_view text) {
  return fnv1a<std::uint64_t>(text, 0xCBF29CE484222325ULL, 0x100000001B3ULL);
}

int runGenerator(int argc, char** argv, const char* name, const std::function<void(const std::filesystem::path&)>& write) {
  if (argc != 2) {
    std::cerr << "usage: " << name << " OUTDIR\n";
    return 2;
  }
  try {
    write(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace velmora::gen
