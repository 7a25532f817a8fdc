// Writes the flaw records of the two-coloured issue (T) of the demo catalogue:
// one oval flaw record per oval flaw of every value and series, and one frame
// flaw record per frame flaw of every frame setting. Each has a drawing of the
// flaw on an enlarged detail of the value's own stamp picture (the middle of
// the stamp for an oval flaw, an edge for a frame flaw), a short Danish
// description with numbered lines and labels, the type number of the cliché
// and the list of printings and positions where the flaw occurs, all taken
// from the issue's plating model so that the records agree with the value data
// and the frame settings.
//
// The frame record's first byte is the frame kind; an inverted frame ("O",
// "U") is shown upside down, so its labels are left out (they would point
// past the turned drawing). A few frame clichés that stood in several
// settings carry wandering notes ("$R", "$S", "$Q", "$N"). A few flaw numbers
// have no record and a few records have no drawing, as for the other issues.
// Run as: gen_two_coloured_flaws OUTDIR
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/gen/common/flaw_drawings.h"
#include "data/gen/common/flaw_record_writer.h"
#include "data/gen/common/records.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/flaw_record.h"

namespace {

namespace gen = velmora::gen;

// Out of every hundred frame clichés that stood in more than one setting, this
// many carry wandering notes.
constexpr std::uint32_t kWandering = 6;
constexpr std::size_t kWanderingEntries = 2;  // before and after, each
constexpr std::size_t kNoteEntryWidth = 6;
// Out of every hundred frame flaws of a setting that served three printings
// or more, this many came or went while the setting was in use: the record
// names the first printing that shows the flaw ("+") or the last ("-") and
// lists only the printings that show it.
constexpr std::uint32_t kCameOrWent = 10;
constexpr std::size_t kFewestPrintings = 3;

// Stored frame setting -> the setting the screens show.
int shownSetting(int stored) {
  static const std::map<int, int> kShown = {{18, 5},  {58, 28}, {59, 29}, {61, 31},
                                            {69, 39}, {71, 41}, {72, 42}, {73, 43}};
  const auto it = kShown.find(stored);
  return it == kShown.end() ? stored : it->second;
}

// Stored numbers of the second period of a setting used in two.
bool secondPeriod(int stored) {
  static const std::set<int> kSecond = {18, 31, 58, 59, 69, 71, 72, 73};
  return kSecond.count(stored) != 0;
}

char kindLetter(gen::FrameKind kind) {
  switch (kind) {
    case gen::FrameKind::Inverted:
      return 'O';
    case gen::FrameKind::ThickUpright:
      return 'T';
    case gen::FrameKind::ThickInverted:
      return 'U';
    case gen::FrameKind::Upright:
      break;
  }
  return ' ';
}

// One place of a flaw on a printing's sheet.
struct Place {
  std::string valueCode;
  std::string printingCode;
  char half = 0;
  int position = 0;
  std::string marks;
};

// The frame kind of the place, and "?" after it for an uncertain frame.
std::string marksOf(const gen::FrameEntry& frame) {
  std::string marks(1, kindLetter(frame.kind));
  marks += frame.status == '?' ? '?' : ' ';
  return marks;
}

std::string remarkFor(const std::vector<Place>& places) {
  std::set<std::string> printings;
  for (const auto& p : places) printings.insert(velmora::utf8FromCp865(p.valueCode + p.printingCode));
  if (printings.size() == 1) return "Kendes kun fra " + *printings.begin();
  return "Kendes fra " + std::to_string(printings.size()) + " tryk";
}

// An inverted frame's lines name the sides with the words a turned drawing
// swaps ("øvre" and "nedre"), so that a chart of the turned frame can name
// the sides as they lie there. Code page 865.
struct Rewording {
  const char* from;
  const char* to;
};
constexpr Rewording kInvertedFrameWords[] = {
    {"øverste ", "øvre "}, {"nederste ", "nedre "}, {"øverst til ", "øvre "}, {"nederst til ", "nedre "}};

std::string invertedFrameWording(std::string text) {
  for (const auto& w : kInvertedFrameWords) {
    const std::string from = velmora::cp865(w.from);
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), velmora::cp865(w.to));
  }
  return text;
}

gen::FlawRecordPlan recordFor(gen::TextFace& face, const std::string& valueCode, const std::string& type,
                              const std::vector<Place>& places, std::uint32_t seed, bool withDrawing,
                              gen::StampPart part, char orientation) {
  gen::FlawRecordPlan plan;
  plan.orientation = orientation;
  const gen::FlawCard card =
      gen::makeFlawCard(face, 'T', velmora::utf8FromCp865(valueCode), seed, remarkFor(places), part);
  plan.lines = card.lines;
  if (orientation == 'O' || orientation == 'U') {
    for (auto& line : plan.lines) line.text = invertedFrameWording(line.text);
  }
  if (withDrawing) {
    // A drawing shown upside down keeps its lines (the screen moves them to
    // the mirrored slots) but not its labels.
    if (orientation != 'O' && orientation != 'U') plan.labels = card.labels;
    plan.drawing = gen::storedFlawDrawing(card);
  }
  plan.typeNumber = type;
  for (const auto& p : places) {
    gen::OccurrencePlan o;
    o.valueCode = p.valueCode;
    o.printingCode = p.printingCode;
    o.half = p.half;
    o.position = p.position;
    o.marks = p.marks;
    plan.occurrences.push_back(o);
  }
  if (gen::fitOccurrences(plan) != 0) throw std::runtime_error("occurrence list of a flaw record cut short");
  return plan;
}

// The frames of every printing: per value, per printing (parallel to
// value.oval.printings). Worked out once, as every flaw looks them up.
using PrintingFrames = std::vector<std::vector<gen::FrameState>>;
PrintingFrames printingFrames(const gen::TwoColouredIssue& issue) {
  PrintingFrames out;
  for (const auto& value : issue.values) {
    out.emplace_back();
    for (const auto& reference : value.frames) out.back().push_back(gen::framesOfPrinting(issue, reference));
  }
  return out;
}

// Where every frame flaw stands on the printings' sheets, keyed by the
// stored flaw text ("58.7").
std::map<std::string, std::vector<Place>> framePlaces(const gen::TwoColouredIssue& issue,
                                                      const PrintingFrames& allFrames) {
  std::map<std::string, std::vector<Place>> out;
  for (std::size_t v = 0; v < issue.values.size(); ++v) {
    const auto& value = issue.values[v];
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      const gen::PrintingPlating& p = value.oval.printings[i];
      const gen::FrameState& frames = allFrames[v][i];
      const bool halves = p.paneCount == 2;
      for (int row = 1; row <= (halves ? 200 : 100); ++row) {
        const gen::FrameEntry& e = frames[static_cast<std::size_t>(row)];
        if (e.flaw.empty()) continue;
        Place place{value.oval.valueCode, p.code, 0, row, marksOf(e)};
        if (halves) {
          place.half = row > 100 ? 'B' : 'A';
          place.position = row > 100 ? row - 100 : row;
        }
        out[e.flaw].push_back(place);
      }
    }
  }
  return out;
}

// The oval flaws' places, with the frame kind of each place's frame.
std::vector<Place> ovalPlaces(const gen::TwoColouredValue& value, const std::vector<gen::FrameState>& frameStates,
                              const gen::PlatedFlaw& flaw) {
  std::vector<Place> out;
  for (const auto& o : flaw.occurrences) {
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      const gen::PrintingPlating& p = value.oval.printings[i];
      if (p.code != o.printingCode) continue;
      const gen::FrameState& frames = frameStates[i];
      const int row = o.pane * 100 + o.position;
      const bool halves = p.paneCount > 1;
      out.push_back({value.oval.valueCode, p.code, halves ? static_cast<char>('A' + o.pane) : '\0', o.position,
                     row <= 200 ? marksOf(frames[static_cast<std::size_t>(row)]) : std::string()});
      break;
    }
  }
  return out;
}

// The printing filter of a frame flaw, and the places that keep it: for a
// flaw standing in one setting only, whose printing list names each of the
// flaw's printings once, the flaw came with a later printing of the list or
// went after an earlier one, chosen by hash. Unchanged places and no filter
// otherwise.
struct CameOrWent {
  std::string filter;
  std::vector<Place> places;
};
CameOrWent cameOrWent(const gen::TwoColouredIssue& issue, const gen::FrameFlaw& f, const std::string& text,
                      const std::vector<Place>& places) {
  CameOrWent out{"", places};
  const std::uint32_t roll = gen::textHash32("kom/gik" + text);
  if (roll % 100 >= kCameOrWent || f.places.empty() || places.empty()) return out;
  for (const auto& [block, row] : f.places) {
    if (block != f.places.front().first) return out;
  }
  // The list as the loader keeps it: without the pane letter of one-sheet printings.
  std::vector<std::string> list;
  for (std::string entry : gen::frameBlockNamed(issue, f.places.front().first).printingList) {
    if (!entry.empty() && (entry[0] == 'A' || entry[0] == 'B')) entry.erase(0, 1);
    if (std::find(list.begin(), list.end(), entry) != list.end()) return out;
    list.push_back(entry);
  }
  if (list.size() < kFewestPrintings) return out;
  std::set<std::size_t> used;
  std::vector<std::size_t> indexOf;
  for (const auto& p : places) {
    const auto it = std::find(list.begin(), list.end(), p.valueCode + p.printingCode);
    if (it == list.end()) return out;
    indexOf.push_back(static_cast<std::size_t>(it - list.begin()));
    used.insert(indexOf.back());
  }
  if (used.size() < 2) return out;
  const std::vector<std::size_t> order(used.begin(), used.end());
  const bool came = (roll >> 8) % 2 == 0;
  // Came: with one of the later printings; went: after one of the earlier ones.
  const std::size_t pick = order[came ? 1 + (roll >> 9) % (order.size() - 1) : (roll >> 9) % (order.size() - 1)];
  out.filter = (came ? "+" : "-") + list[pick];
  out.places.clear();
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (came ? indexOf[i] >= pick : indexOf[i] <= pick) out.places.push_back(places[i]);
  }
  return out;
}

std::string noteEntry(const gen::FrameFlaw& f) {
  std::string entry = std::to_string(shownSetting(f.stored)) + "." + std::to_string(f.number);
  entry.resize(kNoteEntryWidth, ' ');
  return entry;
}

// Wandering notes of the frame flaws whose cliché stood in other settings
// too: where it stood before and after, and now and then a note line.
std::map<std::pair<int, int>, std::string> wanderingNotes(const gen::TwoColouredIssue& issue) {
  std::map<int, std::vector<const gen::FrameFlaw*>> byCliche;
  for (const auto& f : issue.frameFlaws) byCliche[f.cliche].push_back(&f);
  // In the order the settings were used: by displayed setting, the first
  // period before the second.
  const auto used = [](const gen::FrameFlaw* f) {
    return std::tuple(shownSetting(f->stored), secondPeriod(f->stored) ? 2 : 1, f->number);
  };
  for (auto& [cliche, flaws] : byCliche) {
    std::stable_sort(flaws.begin(), flaws.end(),
                     [&](const gen::FrameFlaw* a, const gen::FrameFlaw* b) { return used(a) < used(b); });
  }
  std::map<std::pair<int, int>, std::string> out;
  for (const auto& [cliche, flaws] : byCliche) {
    std::set<int> settings;
    for (const auto* f : flaws) settings.insert(shownSetting(f->stored));
    if (settings.size() < 2 || gen::textHash32("vandre" + std::to_string(cliche)) % 100 >= kWandering) continue;
    for (std::size_t k = 0; k < flaws.size(); ++k) {
      std::string notes;
      const std::uint32_t roll = gen::textHash32("note" + std::to_string(cliche) + "." + std::to_string(k)) % 3;
      if (roll == 1) notes += velmora::cp865("$QFlyttet i rammen");
      if (roll == 2) notes += velmora::cp865("$NB: samme kliché");
      // The screen's column holds six lines: its head, the flaw itself and
      // four more, a note line among them.
      const std::size_t entries = roll == 0 ? kWanderingEntries : kWanderingEntries - 1;
      for (std::size_t j = k > entries ? k - entries : 0; j < k; ++j) {
        notes += "$R" + noteEntry(*flaws[j]);
      }
      for (std::size_t j = k + 1; j < flaws.size() && j <= k + entries; ++j) {
        notes += "$S" + noteEntry(*flaws[j]);
      }
      out[{flaws[k]->stored, flaws[k]->number}] = notes;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  return gen::runGenerator(argc, argv, "gen_two_coloured_flaws", [](const std::filesystem::path& out) {
    const auto& issue = gen::demoTwoColoured();
    gen::TextFace face;
    gen::FlawRecordFiles w(out, "two_coloured_flaws",
                           "# Oval and frame flaw records of the two-coloured issue, written by gen_two_coloured_flaws.\n");
    const PrintingFrames allFrames = printingFrames(issue);
    int ovalFlaws = 0;
    for (std::size_t v = 0; v < issue.values.size(); ++v) {
      const auto& value = issue.values[v];
      for (const auto& flaw : value.oval.flaws) {
        ++ovalFlaws;
        const std::string name =
            velmora::encodeFlawSectionName(velmora::flawSectionBaseName("T", value.oval.valueCode, flaw.text));
        const std::vector<Place> places = ovalPlaces(value, allFrames[v], flaw);
        w.write(name, [&](std::uint32_t seed, bool withDrawing) {
          return recordFor(face, value.oval.valueCode, flaw.type, places, seed, withDrawing, gen::StampPart::Centre,
                           'R');
        });
      }
    }

    const auto placesOfFrames = framePlaces(issue, allFrames);
    const auto notes = wanderingNotes(issue);
    int wandering = 0, filtered = 0;
    for (const auto& f : issue.frameFlaws) {
      const std::string text = std::to_string(f.stored) + "." + std::to_string(f.number);
      const auto placed = placesOfFrames.find(text);
      const CameOrWent limited =
          cameOrWent(issue, f, text, placed == placesOfFrames.end() ? std::vector<Place>{} : placed->second);
      const std::vector<Place>& places = limited.places;
      filtered += limited.filter.empty() ? 0 : 1;
      // The drawing shows the frame of the first value printed from the setting.
      const std::vector<Place>& all = placed == placesOfFrames.end() ? places : placed->second;
      const std::string valueCode = all.empty() ? std::string("2s") : all.front().valueCode;
      const auto note = notes.find({f.stored, f.number});
      const char orientation = f.kind == gen::FrameKind::Upright ? 'R' : kindLetter(f.kind);
      w.write("T" + std::to_string(f.stored) + "-" + std::to_string(f.number),
              [&](std::uint32_t seed, bool withDrawing) {
                gen::FlawRecordPlan plan = recordFor(face, valueCode, f.type, places, seed, withDrawing,
                                                     gen::StampPart::Frame, orientation);
                if (note != notes.end()) plan.notes = note->second;
                plan.printingFilter = limited.filter;
                if (gen::fitOccurrences(plan) != 0) throw std::runtime_error("occurrence list cut short by notes");
                return plan;
              });
      wandering += note != notes.end() ? 1 : 0;
    }

    gen::writeFile(w.out / "two_coloured_flaws.manifest", w.manifest);
    std::cout << "gen_two_coloured_flaws: " << ovalFlaws << " oval flaws, " << issue.frameFlaws.size()
              << " frame flaws (" << wandering << " wandering, " << filtered << " not on every printing), "
              << w.records << " records (" << w.withoutDrawing << " without drawing), " << w.without
              << " without record, " << w.clashes << " name clashes skipped\n";
  });
}
