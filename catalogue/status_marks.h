#pragma once
// What a position's status character puts in its sheet cell, on the screen
// and on the printing chart alike: shading, a frame, a star and "o" marks
// towards the neighbours. The chart differs in one status, as the table says.
namespace velmora {

struct StatusMarks {
  bool shading = false;
  bool frame = false;
  bool star = false;
  bool rightO = false;   // an "o" between the position and its right-hand neighbour
  bool bottomO = false;  // an "o" between the position and the one below
};

enum class MarkMedium { Screen, Chart };

// The marks of a status character; none for any character the table lacks.
StatusMarks statusMarks(char status, MarkMedium medium);

}  // namespace velmora
