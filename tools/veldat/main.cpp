// veldat: builds, lists, extracts and checks VEL501.DAT data files.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tools/veldat/container.h"
#include "tools/veldat/manifest.h"
#include "tools/veldat/sources.h"
#include "tools/veldat/tool_error.h"

namespace veldat {
namespace {

// Printed by the help command and again after every UsageError message, so a wrong call always
// shows the accepted forms.
constexpr const char* kUsage =
    "usage: veldat build MANIFEST -o FILE [--var NAME=VALUE ...]\n"
    "       veldat list FILE\n"
    "       veldat cat FILE NAME\n"
    "       veldat check FILE\n";

// A separate type only so that main can tell bad command lines from other failures and add the
// usage text; it must be caught before ToolError, which it derives from.
struct UsageError : ToolError {
  using ToolError::ToolError;
};

// Options may come in any order; the first word not starting with "-" is the manifest, and any
// further such word is an error. A repeated -o or a repeated --var NAME keeps the last value.
int build(const std::vector<std::string>& args) {
  std::string manifest, output;
  Variables variables;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o" || a == "--var") {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      const std::string& value = args[++i];
      if (a == "-o") {
        output = value;
        continue;
      }
      // The value is split at the first "=", so "--var A=b=c" sets A to "b=c", while "=x" (empty
      // name) and "A" (no "=") are rejected.
      const auto eq = value.find('=');
      if (eq == std::string::npos || eq == 0) throw UsageError("--var expects NAME=VALUE, not \"" + value + "\"");
      variables[value.substr(0, eq)] = value.substr(eq + 1);
    } else if (manifest.empty() && !a.empty() && a[0] != '-') {
      manifest = a;
    } else {
      throw UsageError("unexpected argument \"" + a + "\"");
    }
  }
  if (manifest.empty() || output.empty()) throw UsageError("build needs a manifest and -o FILE");

  // Every section is built in memory, in manifest order, before anything is written; the first
  // failing section throws, so no output file is written at all.
  std::vector<NamedSection> sections;
  for (const SectionPlan& plan : readManifest(manifest, variables)) {
    sections.push_back({plan.name, buildSection(plan), plan.origin});
  }
  writeFileAtomically(output, packContainer(sections));
  return 0;
}

int list(const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("list needs exactly one FILE");
  for (const DirectoryEntry& e : readDirectory(readBinaryFile(args[0]))) {
    std::string name = velmora::utf8FromCp865(e.name);
    // Strips the trailing spaces that pad stored names. For an all-space name, find_last_not_of
    // gives npos, and npos + 1 wraps to 0, so the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    std::cout << name << ' ' << e.start << ' ' << e.end << '\n';
  }
  return 0;
}

int cat(const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError("cat needs FILE and NAME");
  // The program's own lookup, so the tool and the viewer can never disagree.
  const std::vector<std::uint8_t> file = readBinaryFile(args[0]);
  // The name is converted to code page 865 so it compares byte for byte with stored names; a
  // character that code page lacks throws here.
  const std::string name = toCodePage(args[1], "the section name");
  const auto place = velmora::lookUpSection(file, name);
  if (!place) throw ToolError("section \"" + args[1] + "\" not found in " + args[0]);
  const velmora::SectionReader reader(file, place->start, place->end);
  // A reader span whose length differs from the looked-up range is reported as the section running
  // outside the file, not printed in part.
  if (reader.end() - reader.start() != place->end - place->start) {
    throw ToolError("section \"" + args[1] + "\" runs outside " + args[0] + " (" + std::to_string(place->start) +
                    " to " + std::to_string(place->end) + ")");
  }
  const std::string bytes = reader.slice(reader.start(), static_cast<std::size_t>(reader.end() - reader.start()));
  // Bytes go out unchanged, with no text conversion; checking fflush catches a failed write, since
  // fwrite's count is not checked.
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  if (std::fflush(stdout) != 0) throw ToolError("cannot write to standard output");
  return 0;
}

int check(const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("check needs exactly one FILE");
  // An empty result means no fault was found and the command exits with 0.
  if (const auto fault = findContainerFault(readBinaryFile(args[0]))) throw ToolError(args[0] + ": " + *fault);
  return 0;
}

int run(int argc, char** argv) {
  if (argc < 2) throw UsageError("no command given");
  const std::string command = argv[1];
  // Holds only the words after the command, so each command counts its own arguments from zero.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "build") return build(args);
  if (command == "list") return list(args);
  if (command == "cat") return cat(args);
  if (command == "check") return check(args);
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  throw UsageError("unknown command \"" + command + "\"");
}

}  // namespace
}  // namespace veldat

// Any caught error exits with status 1 after one "veldat:" line.
int main(int argc, char** argv) {
  try {
    return veldat::run(argc, argv);
  } catch (const veldat::UsageError& e) {
    std::cerr << "veldat: " << e.what() << "\n" << veldat::kUsage;
  } catch (const veldat::ToolError& e) {
    std::cerr << "veldat: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "veldat: " << e.what() << "\n";
  }
  return 1;
}
