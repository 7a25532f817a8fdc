#pragma once
// Flaw-catalogue part of the program state: position table, series, flaw records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct FlawState {
  std::string flawNumber;   // the flaw the position carries (of the first state when both carry one)
  std::string typeNumber;   // both states' type numbers ("1A/4") on a position with two states
  std::string flawStates;   // both states' C-numbers ("/17", "5/17"); empty for one state
  std::string positionStatus;
  int seriesCount = 0;
  std::array<std::int16_t, 21> seriesSizes{};  // entries 1-20: flaws per series
  std::int16_t seriesNumber = 0;                // the current series
  std::int16_t seriesFirstPrinting = 0;         // printing range of the current series
  std::int16_t seriesLastPrinting = 0;

  // --- Position table ------------------------------------------------------
  // Rows 0..400 (row 0 is a scrap row for out-of-range records), each with two
  // 12-character entries: column 0 the position's cliché entry, column 1 the
  // frame entry (two-coloured issue only). Kept between screens: a screen
  // entered later shows the printing loaded last.
  std::vector<std::array<std::string, 2>> positionTable =
      std::vector<std::array<std::string, 2>>(401);
  // Positions whose cliché was replaced while the printing ran have two
  // states: column 0 of positionTable holds the first, this table (rows
  // 0..400) the entry of the second. Empty for a position with one state.
  std::vector<std::string> secondStates = std::vector<std::string>(401);
  std::string frameSettingCode;  // two-coloured issue: setting of the printing loaded last (8 chars)
  std::string frameTypeNumber;   // two-coloured issue: from column 1 of the position
  std::string frameFlawNumber;   // setting + "." + number, as displayed
  std::string frameOrientation;  // " ", "O", "T" or "U"
  // Part-sheet note of the composite and frame-setting screens; the help
  // footer of those screens reads it ("" or two blanks: no note).
  std::string sheetNote;

  // What the flaw screens drew last; emptied to force a complete redraw.
  std::string drawnValue;
  std::string drawnFlawNumber;
  std::string drawnPrinting;

  // --- Flaw record and flaw picture ---------------------------------------
  // The flaw screens set the name and the mode; drawFlawPicture sets the rest
  // from the flaw record it reads.
  std::string flawSectionName;   // issue + value (+ series) + "-" + number, not yet encoded
  int flawListMode = 0;          // 0 position mode, 1 C-number (oval flaw) mode, 2 frame flaw mode
  int flawSectionPresent = 0;    // 1 unless the C-number mode found no drawing
  std::string flawOrientation;   // byte 1 of the record ("U" / "O" = stored upside down)
  std::string flawTypeNumber;    // field m
  std::string occurrenceList;    // field t: 14-character occurrence records
  std::string flawNotes;         // field v (two-coloured issue)
  std::string flawDescription;   // field d
  int flawUpsideDown = 0;        // the picture drawn last was stored upside down
  // Status of the position's frame entry (two-coloured issue); "?" tints the frame picture.
  std::string frameStatus;

  // --- Cliché flaw list ----------------------------------------------------
  // The C-number last loaded in C-number mode, blank padded to 6. While it is
  // not empty every change of printing moves to the position that carries it.
  std::string followedFlawNumber;
  std::string flawTitle;         // "C. " + the shown C-number (plate notation applied)
  // Redraw memory beside drawnValue / drawnFlawNumber / drawnPrinting: the
  // position last drawn ("" = forgotten) and the mode the menu lines were last
  // drawn for (-1 = forgotten).
  std::string drawnPosition;
  int menuDrawnMode = -1;
  // 1 while a range message of the flaw list is on screen; the next key
  // clears its row.
  int flawListMessageShown = 0;

  // --- Oval and frame flaws (two-coloured issue) ---------------------------
  // Both pictures read their records into the fields above; what each side
  // needs later in the pass is kept here.
  int frameSettingShown = 0;        // the displayed setting of frameFlawNumber
  std::string ovalRecordType;       // field m of the oval flaw record
  std::string ovalOccurrences;      // field t of the oval flaw record
  int ovalRecordPresent = 0;        // the oval flaw's record was found
  std::string frameRecordType;      // field m of the frame flaw record
  std::string frameNotes;           // field v of the frame flaw record
  // Setting, period and printing the printing-order column was drawn for
  // ("" = forgotten).
  std::string drawnPrintingOrder;
};

}  // namespace velmora
