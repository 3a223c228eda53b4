#pragma once
// What every backend's window does alike with the game's drawing: it keeps
// it (the surface with its background picture, the printed lines and where
// the next one goes) and composes it for the screen, with the controls and
// a message box over it.

#include <string>

#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace mc {

class WindowDrawing {
 public:
  // The classic dialog grey shows wherever no picture is.
  explicit WindowDrawing(const Font& font);

  Surface& Drawing() { return surface_; }
  const Surface& Drawing() const { return surface_; }

  void SetPicture(Picture picture);
  void SetTextColor(Pixel color) { text_color_ = color; }
  // Prints one line at the print position and moves it to the next line.
  void Print(const std::string& line);
  // Removes what was printed and drawn; printing starts at the top again.
  void Clear();

  // Where a box of that size stands: centred over the drawing.
  struct Point {
    int x = 0, y = 0;
  };
  Point BoxOrigin(const Surface& box) const;
  // The picture for the screen: the drawing with the controls painted over
  // it, or black for a window shown only for a box, and the box on top.
  const Surface& Compose(const Overlay& overlay, const Surface* box, bool black_behind_box);

 private:
  const Font& font_;
  Surface surface_;
  Surface compose_;
  Pixel text_color_ = 0;
  int print_y_ = 0;
};

}  // namespace mc
