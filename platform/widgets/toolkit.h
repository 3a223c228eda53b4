#pragma once
// A small window toolkit in the classic desktop style: group boxes, labels,
// option buttons, check boxes and push buttons, with the keyboard and mouse
// behaviour players expect of them. It paints onto a Surface, so the same
// code draws the game's options screen and its message boxes, on screen or
// headless.

#include <functional>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/picture.h"

namespace mc {

class Surface;

enum class ControlKind { kFrame, kLabel, kOptionButton, kCheckBox, kCommandButton };

// The classic dialog palette.
namespace classic {
inline constexpr Pixel kFace = MakePixel(192, 192, 192);
inline constexpr Pixel kHighlight = MakePixel(255, 255, 255);
inline constexpr Pixel kLight = MakePixel(223, 223, 223);
inline constexpr Pixel kShadow = MakePixel(128, 128, 128);
inline constexpr Pixel kDarkShadow = MakePixel(0, 0, 0);
inline constexpr Pixel kText = MakePixel(0, 0, 0);
inline constexpr Pixel kWindow = MakePixel(255, 255, 255);
}  // namespace classic

inline constexpr int kNoControl = -1;

// Where a control's caption is written, in window pixels.
struct CaptionLayout {
  std::vector<std::string> lines;  // a label's wrapped lines; one line for the others
  Rect text;   // the lines' box: drawn from its top-left corner, as wide as the widest line
  Rect room;   // what the caption may cover without being cut
  // The whole caption shows: every line inside the room.
  bool Fits() const;
};

struct Control {
  std::string name;
  ControlKind kind = ControlKind::kLabel;
  std::string caption;
  Rect rect;                 // in pixels, within its container
  int container = kNoControl;  // a frame's id, or kNoControl for the window
  bool visible = true;
  bool value = false;        // selected option, ticked check box
  int tab_index = 0;
  bool is_default = false;   // a button drawn with the default border
  std::function<void()> on_click;
};

class ControlSet {
 public:
  int Add(Control control);
  Control& operator[](int id) { return controls_[static_cast<std::size_t>(id)]; }
  const Control& operator[](int id) const { return controls_[static_cast<std::size_t>(id)]; }
  int Count() const { return static_cast<int>(controls_.size()); }
  int Find(const std::string& name) const;

  // Where a control stands in the window, containers included.
  Rect WindowRect(int id) const;
  // Visible, and so are all its containers.
  bool IsShown(int id) const;
  bool AnyShown() const;

  // Does what a click does: an option button becomes the selected one of its
  // group (the option buttons that share its container), a check box flips,
  // and then the control's click handler runs.
  void Click(int id);
  void Select(int id);  // selects an option button without a click
  // Runs first in every click, whether the mouse, Space or an arrow key
  // made it, before the control's own handler (which may run a whole game).
  void SetClickListener(std::function<void(int id)> listener) { click_listener_ = std::move(listener); }

  // The controls Tab stops at, in order: shown option buttons (only the
  // selected one of each group), check boxes and buttons, by tab index.
  std::vector<int> TabStops() const;
  int Focus() const { return focus_; }
  void SetFocus(int id) { focus_ = id; }

  // Tab, Shift+Tab, Space, Enter and the arrow keys; true when the key was used.
  bool HandleKey(int virtualKey, bool shift);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  // The shown control a click at (x, y) lands on, or kNoControl.
  int ControlAt(int x, int y) const;

  // The one layout of a control's caption, used by the painter and by
  // whoever checks that captions fit.
  CaptionLayout LayOutCaption(int id, const Font& font) const;

  // Paints every shown control over what the surface already holds.
  void Paint(Surface& surface, const Font& font) const;

 private:
  std::vector<int> Group(int option) const;
  int ValidFocus() const;
  void PaintControl(Surface& surface, const Font& font, int id) const;

  std::vector<Control> controls_;
  int focus_ = kNoControl;
  int pressed_ = kNoControl;
  std::function<void(int id)> click_listener_;
};

// Painting primitives shared by the controls and the message box.
void FillRect(Surface& surface, const Rect& r, Pixel color);
void DrawBevel(Surface& surface, const Rect& r, bool raised);
void DrawFocusRect(Surface& surface, const Rect& r);
// Breaks text into lines no wider than `width`, at spaces where it can.
std::vector<std::string> WrapText(const Font& font, const std::string& text, int width);

}  // namespace mc
