#pragma once
// Small data files of the two-coloured issue for tests: a value-data section
// and a frame-setting section built record by record, loaded as issue T.
#include <cctype>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "search/search_engine.h"
#include "search/screens/two_coloured_data.h"
#include "search/value_data.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"

namespace velmora::testing {

// A frame position record: position, frame kind, frame type and flaw, status
// mark, order ("<", ">") and the extra mark of column 5.
inline std::string frame(std::string_view position, char kind, std::string_view type, std::string_view flaw = "",
                         char status = ' ', char order = ' ') {
  return entry(position, type, flaw, status, order, kind);
}

inline std::string settingHeader(std::string_view name) { return record("E" + std::string(name)); }

class TwoColouredData {
 public:
  TwoColouredData() {
    s.kit.windowScale = 2;
    setColourTable(s.kit);
    s.kit.window.resize(640, 480, 0);
    s.cat.issueLetter = "T";
  }
  // Installs the value data of `value` (UTF-8) and the frame settings.
  void load(const std::vector<std::string>& valueRecords, const std::vector<std::string>& frameRecords,
            const std::string& value = "2s") {
    std::string upper = cp865(value);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    useDataBytes(s.data, buildContainer({{"T" + upper + "DAT", valueSection(valueRecords)},
                                    {"TRAMDAT", valueSection(frameRecords)},
                                    {"ZZEND", "after the frames"}}));
    s.cat.valueCode = cp865(value);
    s.cat.printingCode = "1";
    s.cat.paneCount = 2;
    const auto frames = lookUpSection(s.data.bytes, "TRAMDAT");
    s.shell.frameDataStart = frames ? frames->start : 0;
    s.frames = FrameSettingState{};
    s.frames.frameDataEnd = frames ? frames->end : 0;
    rewindFrameSettings(s);
    ensureValueData(platingData(s));
    rewindValueData(platingData(s));
  }
  FrameRow& frameRow(int p) { return s.frames.frameTable[static_cast<std::size_t>(p)]; }
  State s;
};

}  // namespace velmora::testing
