#pragma once
// Where the program's picture goes in a window of any size: enlarged by the
// largest whole factor that fits, so that every pixel of the picture becomes
// a square of equal pixels and the picture stays sharp, and centred, the rest
// of the window left black.
namespace velmora {

struct PictureFit {
  int x = 0;  // top-left corner in the window's pixels
  int y = 0;
  int width = 0;
  int height = 0;
  int factor = 0;  // the whole factor; 0 when the window is smaller than the picture
};

// A picture of pictureWidth x pictureHeight shown in an area of
// areaWidth x areaHeight pixels. An area too small for the picture at its
// own size gets the picture reduced to the largest size of the same
// proportions that fits (factor 0), so that it is at least whole. Empty
// sizes give an empty fit.
PictureFit fitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

}  // namespace velmora
