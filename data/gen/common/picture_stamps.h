#pragma once
// The front page's line drawings: a stamp picture for every value the front
// page can show, the frame pictures of the two-coloured issue and the title
// picture. Drawn at full size (one picture unit per pixel of the largest
// window), one image row per picture row of the issue.
#include <string>
#include <vector>

#include "data/gen/common/drawing_text.h"
#include "datafile/picture.h"

namespace velmora::gen {

// A rectangle in picture units: x from the picture's horizontal origin, y from
// its first row.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
};

// Where the stamp of an issue stands within its picture, so that it fills the
// front page's picture area (square stamps square, the others upright).
Box stampBox(char issue);

struct PictureJob {
  std::string section;  // section name (UTF-8), e.g. "T5ø"
  std::string file;     // file name without folder, plain ASCII
  char issue = 0;       // stamp and frame pictures: the issue whose rows they have
  std::string value;    // stamp pictures: the value code (UTF-8)
};

// Every picture of the front page, in a fixed order.
std::vector<PictureJob> frontPagePictureJobs();
MonoImage drawPictureJob(TextFace& face, const PictureJob& job);

MonoImage stampPicture(TextFace& face, char issue, const std::string& value);

// Where the parts of a stamp picture stand, in picture units, as the drawing
// code placed them: what an enlarged detail needs to put a flaw on a real line
// or next to a real numeral.
enum class OutlineShape { Oval, Circle, Diamond };
struct StampOutline {
  OutlineShape shape = OutlineShape::Oval;
  std::vector<Point> path;  // closed, along the middle of the drawn line
  double line = 0;          // width of the drawn line
};
enum class MarkKind { Numeral, Lettering, Crown, Arms };
struct StampMark {
  MarkKind kind = MarkKind::Numeral;
  Box box;
  std::string text;  // numerals and lettering: the text drawn (UTF-8)
};
struct StampLayout {
  Box frame;  // outer edge of the heavy frame line
  double frameLine = 0;
  Box innerFrame;  // outer edge of the fine inner line
  double innerLine = 0;
  std::vector<StampOutline> outlines;
  std::vector<StampMark> marks;  // in drawing order
};
StampLayout stampLayout(TextFace& face, char issue, const std::string& value);

// The stamp picture of a value enlarged `scale` times and cut to a `width` x
// `height` image whose top-left corner is the picture point `origin`. The
// shapes are drawn at the larger size, not blown up pixel by pixel, so lines
// and lettering stay clean.
MonoImage stampDetail(TextFace& face, char issue, const std::string& value, Point origin, double scale, int width,
                      int height);
// Where the centre of the two-coloured issue (the oval the oval plates
// printed) stands within its picture.
Box twoColourOvalBox();

// "THGR1" (48 skilling), "THGR2" (the other values), "THGR4" (5 øre).
MonoImage framePicture(TextFace& face, const std::string& name);
// A frame picture enlarged or reduced as stampDetail does a stamp picture.
MonoImage frameDetail(TextFace& face, const std::string& name, Point origin, double scale, int width, int height);
MonoImage titlePicture(TextFace& face);

}  // namespace velmora::gen
