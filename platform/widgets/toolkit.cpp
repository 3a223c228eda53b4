/*
 * Draws classic bevelled widgets into a software Surface and manages a ControlSet, a flat list of
 * controls whose ids are their indexes and whose container ids link each control to an enclosing
 * control. Positions are relative to the container, so WindowRect and IsShown walk that chain up
 * to kNoControl. The focus lives in focus_ and is checked again through ValidFocus each time it is
 * used. MouseDown records pressed_, and MouseUp clicks only if the release lands on that same
 * control. Click updates option and check-box state before running the control's handler, and
 * Paint draws in id order.
 */
#include "platform/widgets/toolkit.h"

#include <algorithm>
#include <cmath>

#include "platform/keys.h"
#include "platform/surface.h"

namespace mc {

namespace {

constexpr int kBoxSide = 13;  // option circle and check box
constexpr int kBoxTextGap = 3;  // from the box to its caption
constexpr int kFrameCaptionInset = 9;  // from a frame's left edge to its caption

// Only these three kinds can hold the focus or be tab stops; frames and labels never do.
bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::kOptionButton || kind == ControlKind::kCheckBox ||
         kind == ControlKind::kCommandButton;
}

// Both ends are inclusive: HLine(s, 0, 11, ...) sets 12 pixels, one SetPixel each.
void HLine(Surface& s, int x0, int x1, int y, Pixel c) {
  for (int x = x0; x <= x1; ++x) s.SetPixel(x, y, c);
}
void VLine(Surface& s, int x, int y0, int y1, Pixel c) {
  for (int y = y0; y <= y1; ++y) s.SetPixel(x, y, c);
}

// The overlap of two rectangles; disjoint ones give zero width or height, so loops over the result
// draw nothing.
Rect Intersect(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The sunken round well of an option button, 12 pixels across, with its dot.
void DrawOptionCircle(Surface& s, int left, int top, bool selected) {
  // A centre at 5.5 lies between pixels 5 and 6. Distance then picks the colour: the rim beyond
  // 4.8, its outer ring beyond 5.4, and the dot within 2.0 when selected.
  const double c = 5.5;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const double dx = x - c, dy = y - c;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 6.0) continue;
      Pixel color = classic::kWindow;
      if (d > 4.8) {
        // The rim: dark to the top-left, light to the bottom-right.
        const bool upper_left = dx + dy < 0;
        color = upper_left ? (d > 5.4 ? classic::kShadow : classic::kDarkShadow)
                           : (d > 5.4 ? classic::kHighlight : classic::kLight);
      } else if (selected && d < 2.0) {
        color = classic::kText;
      }
      s.SetPixel(left + x, top + y, color);
    }
}

void DrawCheckBox(Surface& s, int left, int top, bool ticked) {
  const Rect box{left, top, kBoxSide, kBoxSide};
  FillRect(s, box, classic::kWindow);
  // Two-pixel sunken border: shadow and dark shadow on the top and left, highlight and light on
  // the bottom and right. The bottom and right lines are drawn later and win at the shared
  // corners.
  HLine(s, left, left + 11, top, classic::kShadow);
  VLine(s, left, top, top + 11, classic::kShadow);
  HLine(s, left + 1, left + 10, top + 1, classic::kDarkShadow);
  VLine(s, left + 1, top + 1, top + 10, classic::kDarkShadow);
  HLine(s, left, left + 12, top + 12, classic::kHighlight);
  VLine(s, left + 12, top, top + 12, classic::kHighlight);
  HLine(s, left + 1, left + 11, top + 11, classic::kLight);
  VLine(s, left + 11, top + 1, top + 11, classic::kLight);
  if (!ticked) return;
  // A tick three pixels thick: down to the bottom of the stroke, then up.
  const int xs[7] = {3, 4, 5, 6, 7, 8, 9};
  const int ys[7] = {5, 6, 7, 6, 5, 4, 3};
  for (int i = 0; i < 7; ++i) VLine(s, left + xs[i], top + ys[i], top + ys[i] + 2, classic::kText);
}

}  // namespace

void FillRect(Surface& s, const Rect& r, Pixel color) {
  // Clipped to the surface first, so only the part on it is filled; a rectangle wholly off it
  // fills nothing.
  const Rect c = Intersect(r, {0, 0, s.Width(), s.Height()});
  for (int y = c.y; y < c.Bottom(); ++y) std::fill(s.Row(y) + c.x, s.Row(y) + c.Right(), color);
}

// Two nested one-pixel rings. raised swaps which colour pair sits top-left, so the same rectangle
// drawn with raised false looks pressed in. The bottom and right lines come after the top and
// left, so they take the corners.
void DrawBevel(Surface& s, const Rect& r, bool raised) {
  const int x0 = r.x, y0 = r.y, x1 = r.Right() - 1, y1 = r.Bottom() - 1;
  const Pixel outer_lt = raised ? classic::kHighlight : classic::kShadow;
  const Pixel outer_rb = raised ? classic::kDarkShadow : classic::kHighlight;
  const Pixel inner_lt = raised ? classic::kLight : classic::kDarkShadow;
  const Pixel inner_rb = raised ? classic::kShadow : classic::kLight;
  HLine(s, x0, x1, y0, outer_lt);
  VLine(s, x0, y0, y1, outer_lt);
  HLine(s, x0, x1, y1, outer_rb);
  VLine(s, x1, y0, y1, outer_rb);
  HLine(s, x0 + 1, x1 - 1, y0 + 1, inner_lt);
  VLine(s, x0 + 1, y0 + 1, y1 - 1, inner_lt);
  HLine(s, x0 + 1, x1 - 1, y1 - 1, inner_rb);
  VLine(s, x1 - 1, y0 + 1, y1 - 1, inner_rb);
}

void DrawFocusRect(Surface& s, const Rect& r) {
  // Every other pixel, as the classic dotted focus rectangle.
  for (int x = r.x; x < r.Right(); x += 2) {
    s.SetPixel(x, r.y, classic::kText);
    s.SetPixel(x, r.Bottom() - 1, classic::kText);
  }
  for (int y = r.y; y < r.Bottom(); y += 2) {
    s.SetPixel(r.x, y, classic::kText);
    s.SetPixel(r.Right() - 1, y, classic::kText);
  }
}

// Breaks only at spaces, and never inside a word: a word wider than width still gets a line of its
// own. Runs of spaces give empty words, which are joined back with their spaces, so spacing inside
// a line is kept.
std::vector<std::string> WrapText(const Font& font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::size_t end = space == std::string::npos ? text.size() : space;
    const std::string word = text.substr(at, end - at);
    const std::string joined = line.empty() ? word : line + " " + word;
    // The !line.empty() test keeps the first word of each line even when that word alone
    // overflows.
    if (!line.empty() && font.TextWidth(joined) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    at = end + 1;
  }
  // Empty text still gives one empty line, so every caller gets at least one line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

bool CaptionLayout::Fits() const {
  // True when the text's rectangle lies wholly inside the room, touching edges included.
  return text.x >= room.x && text.y >= room.y && text.Right() <= room.Right() && text.Bottom() <= room.Bottom();
}

CaptionLayout ControlSet::LayOutCaption(int id, const Font& font) const {
  const Control& c = (*this)[id];
  const Rect r = WindowRect(id);
  const int line = font.LineHeight();
  CaptionLayout layout;
  switch (c.kind) {
    case ControlKind::kFrame: {
      layout.lines = {c.caption};
      // A frame's caption is a single unwrapped line at its top-left, inset from the frame's edge.
      layout.text = {r.x + kFrameCaptionInset, r.y, font.TextWidth(c.caption), line};
      // On the top edge, as far in from the right as from the left.
      layout.room = {r.x + kFrameCaptionInset, r.y, r.w - 2 * kFrameCaptionInset, r.h};
      break;
    }
    case ControlKind::kLabel: {
      // Only labels wrap, to the control's own width; the text rectangle's height counts every
      // wrapped line.
      layout.lines = WrapText(font, c.caption, r.w);
      int widest = 0;
      for (const std::string& text : layout.lines) widest = std::max(widest, font.TextWidth(text));
      layout.text = {r.x, r.y, widest, static_cast<int>(layout.lines.size()) * line};
      layout.room = r;
      break;
    }
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox: {
      layout.lines = {c.caption};
      const int text_x = r.x + kBoxSide + kBoxTextGap;
      // The caption starts 16 pixels right of the control (the 13-pixel box plus the 3-pixel gap)
      // and is centred vertically: a 17-pixel control with a 13-pixel line puts it 2 pixels down.
      layout.text = {text_x, r.y + (r.h - line) / 2, font.TextWidth(c.caption), line};
      layout.room = {text_x, r.y, r.Right() - text_x, r.h};
      break;
    }
    case ControlKind::kCommandButton: {
      layout.lines = {c.caption};
      const int width = font.TextWidth(c.caption);
      // Centred both ways; a caption wider than the button gets a left edge outside it, and
      // drawing passes room as the clip.
      layout.text = {r.x + (r.w - width) / 2, r.y + (r.h - line) / 2, width, line};
      // Inside the bevel, and inside the default button's outline round it.
      layout.room = {r.x + 3, r.y + 3, r.w - 6, r.h - 6};
      break;
    }
  }
  return layout;
}

// The new control's id is its index; nothing in this file removes controls, so ids stay the same.
int ControlSet::Add(Control control) {
  controls_.push_back(std::move(control));
  return Count() - 1;
}

int ControlSet::Find(const std::string& name) const {
  // The first control with that name wins; kNoControl if none has it.
  for (int id = 0; id < Count(); ++id)
    if ((*this)[id].name == name) return id;
  return kNoControl;
}

// Adds each container's offset up the chain: a button at (5, 5) in a frame at (10, 20) lands at
// (15, 25). The chain must end in kNoControl.
Rect ControlSet::WindowRect(int id) const {
  Rect r = (*this)[id].rect;
  for (int c = (*this)[id].container; c != kNoControl; c = (*this)[c].container) {
    r.x += (*this)[c].rect.x;
    r.y += (*this)[c].rect.y;
  }
  return r;
}

// A control counts as hidden if it or any container above it is not visible.
bool ControlSet::IsShown(int id) const {
  for (int c = id; c != kNoControl; c = (*this)[c].container)
    if (!(*this)[c].visible) return false;
  return true;
}

bool ControlSet::AnyShown() const {
  for (int id = 0; id < Count(); ++id)
    if (IsShown(id)) return true;
  return false;
}

// The group is every option button sharing this one's container, itself included. It is in tab
// order, and stable_sort keeps id order for equal tab indexes.
std::vector<int> ControlSet::Group(int option) const {
  std::vector<int> group;
  for (int id = 0; id < Count(); ++id)
    if ((*this)[id].kind == ControlKind::kOptionButton && (*this)[id].container == (*this)[option].container)
      group.push_back(id);
  std::stable_sort(group.begin(), group.end(),
                   [&](int a, int b) { return (*this)[a].tab_index < (*this)[b].tab_index; });
  return group;
}

void ControlSet::Select(int id) {
  // Exactly id ends up selected; every other button in its group is cleared.
  for (int other : Group(id)) (*this)[other].value = other == id;
}

void ControlSet::Click(int id) {
  // The listener hears the click before any state changes.
  if (click_listener_) click_listener_(id);
  Control& c = (*this)[id];
  if (c.kind == ControlKind::kOptionButton) Select(id);
  if (c.kind == ControlKind::kCheckBox) c.value = !c.value;
  // Copied: the handler may run a whole game and change the controls.
  const auto handler = c.on_click;
  if (handler) handler();
}

std::vector<int> ControlSet::TabStops() const {
  std::vector<int> stops;
  for (int id = 0; id < Count(); ++id) {
    const Control& c = (*this)[id];
    if (!TakesFocus(c.kind) || !IsShown(id)) continue;
    // Only the selected option button of a group is a tab stop, and the arrows move within the
    // group. A group with nothing selected has no stop.
    if (c.kind == ControlKind::kOptionButton && !c.value) continue;
    stops.push_back(id);
  }
  std::stable_sort(stops.begin(), stops.end(),
                   [&](int a, int b) { return (*this)[a].tab_index < (*this)[b].tab_index; });
  return stops;
}

int ControlSet::ValidFocus() const {
  // focus_ can point at a control since hidden. Then this gives kNoControl without clearing
  // focus_, so the focus returns once the control is shown again.
  if (focus_ == kNoControl || !IsShown(focus_) || !TakesFocus((*this)[focus_].kind)) return kNoControl;
  return focus_;
}

bool ControlSet::HandleKey(int virtualKey, bool shift) {
  const std::vector<int> stops = TabStops();
  if (stops.empty()) return false;
  int focus = ValidFocus();
  if (virtualKey == vk::kTab) {
    // With no valid focus, Tab goes to the first stop, or to the last with Shift. Otherwise it
    // moves one stop and wraps at either end.
    auto at = std::find(stops.begin(), stops.end(), focus);
    if (at == stops.end()) {
      focus_ = shift ? stops.back() : stops.front();
    } else if (shift) {
      focus_ = at == stops.begin() ? stops.back() : *(at - 1);
    } else {
      focus_ = (at + 1 == stops.end()) ? stops.front() : *(at + 1);
    }
    return true;
  }
  // Every key other than Tab needs a valid focus.
  if (focus == kNoControl) return false;
  const Control& c = (*this)[focus];
  // Enter presses the focused control as Space does, as on every desktop
  // (a pad's A is Space).
  if (virtualKey == vk::kSpace || virtualKey == vk::kReturn) {
    Click(focus);
    return true;
  }
  const bool back = virtualKey == vk::kUp || virtualKey == vk::kLeft;
  const bool forward = virtualKey == vk::kDown || virtualKey == vk::kRight;
  // The arrows move to the neighbouring shown button of the group, wrapping, and click it so it
  // becomes selected. With three buttons and the first focused, Up gives (0 - 1 + 3) % 3 = 2, the
  // last.
  if ((back || forward) && c.kind == ControlKind::kOptionButton) {
    std::vector<int> group = Group(focus);
    std::erase_if(group, [&](int id) { return !IsShown(id); });
    auto at = std::find(group.begin(), group.end(), focus);
    if (at == group.end()) return false;
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t i = ((at - group.begin()) + (forward ? 1 : -1) + n) % n;
    focus_ = group[static_cast<std::size_t>(i)];
    Click(focus_);
    return true;
  }
  return false;
}

// Frames, labels and hidden controls never take the mouse, so a click passes through a frame to
// the controls inside it.
int ControlSet::ControlAt(int x, int y) const {
  // The last added control is on top; frames only hold others.
  for (int id = Count() - 1; id >= 0; --id) {
    const Control& c = (*this)[id];
    if (c.kind == ControlKind::kFrame || c.kind == ControlKind::kLabel || !IsShown(id)) continue;
    if (WindowRect(id).Contains(x, y)) return id;
  }
  return kNoControl;
}

void ControlSet::MouseDown(int x, int y) {
  pressed_ = ControlAt(x, y);
  // A press on empty space clears pressed_ and leaves the focus where it was.
  if (pressed_ != kNoControl) focus_ = pressed_;
}

void ControlSet::MouseUp(int x, int y) {
  const int pressed = pressed_;
  // Cleared before Click runs, so during and after the handler no control counts as pressed; a
  // release away from the pressed control clicks nothing.
  pressed_ = kNoControl;
  if (pressed != kNoControl && ControlAt(x, y) == pressed) Click(pressed);
}

void ControlSet::Paint(Surface& surface, const Font& font) const {
  // Containers first: a frame is added before what it holds.
  for (int id = 0; id < Count(); ++id)
    if (IsShown(id)) PaintControl(surface, font, id);
}

void ControlSet::PaintControl(Surface& s, const Font& font, int id) const {
  const Control& c = (*this)[id];
  const Rect r = WindowRect(id);
  const int line = font.LineHeight();
  // Painted as focused only while ValidFocus agrees, so a stale focus_ draws no focus mark.
  const bool focused = ValidFocus() == id;
  switch (c.kind) {
    case ControlKind::kFrame: {
      FillRect(s, r, classic::kFace);
      // An etched rectangle whose top edge runs through the caption's middle.
      const Rect etch{r.x, r.y + line / 2, r.w, r.h - line / 2};
      const int x0 = etch.x, y0 = etch.y, x1 = etch.Right() - 2, y1 = etch.Bottom() - 2;
      HLine(s, x0, x1, y0, classic::kShadow);
      VLine(s, x0, y0, y1, classic::kShadow);
      HLine(s, x0, x1, y1, classic::kShadow);
      VLine(s, x1, y0, y1, classic::kShadow);
      HLine(s, x0 + 1, x1 + 1, y0 + 1, classic::kHighlight);
      VLine(s, x0 + 1, y0 + 1, y1 + 1, classic::kHighlight);
      HLine(s, x0, x1 + 1, y1 + 1, classic::kHighlight);
      VLine(s, x1 + 1, y0, y1 + 1, classic::kHighlight);
      if (!c.caption.empty()) {
        const CaptionLayout caption = LayOutCaption(id, font);
        const Rect& t = caption.text;
        // The etched line stops two pixels short of the caption on each side.
        FillRect(s, Intersect({t.x - 2, t.y, t.w + 4, t.h}, r), classic::kFace);
        font.DrawText(s, t.x, t.y, caption.lines.front(), classic::kText, caption.room);
      }
      break;
    }
    case ControlKind::kLabel: {
      FillRect(s, r, classic::kFace);
      const CaptionLayout caption = LayOutCaption(id, font);
      int y = caption.text.y;
      for (const std::string& text : caption.lines) {
        font.DrawText(s, caption.text.x, y, text, classic::kText, caption.room);
        y += line;
      }
      break;
    }
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox: {
      FillRect(s, r, classic::kFace);
      const int box_top = r.y + (r.h - kBoxSide) / 2;
      if (c.kind == ControlKind::kOptionButton)
        DrawOptionCircle(s, r.x, box_top, c.value);
      else
        DrawCheckBox(s, r.x, box_top, c.value);
      const CaptionLayout caption = LayOutCaption(id, font);
      const Rect& t = caption.text;
      font.DrawText(s, t.x, t.y, caption.lines.front(), classic::kText, caption.room);
      if (focused) {
        // The focus rectangle starts 2 pixels left of the caption and is 3 wider than it, but it
        // never reaches past the control's right edge, and it is clipped to the control.
        const int width = std::min(t.w + 3, r.Right() - t.x + 1);
        DrawFocusRect(s, Intersect({t.x - 2, t.y, width, line}, r));
      }
      break;
    }
    case ControlKind::kCommandButton: {
      FillRect(s, r, classic::kFace);
      Rect bevel = r;
      if (focused || c.is_default) {
        // The default (or focused) button wears a black outline.
        HLine(s, r.x, r.Right() - 1, r.y, classic::kDarkShadow);
        HLine(s, r.x, r.Right() - 1, r.Bottom() - 1, classic::kDarkShadow);
        VLine(s, r.x, r.y, r.Bottom() - 1, classic::kDarkShadow);
        VLine(s, r.Right() - 1, r.y, r.Bottom() - 1, classic::kDarkShadow);
        // Inside the outline, the bevel shrinks by one pixel on each side.
        bevel = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
      }
      // pressed_ holds from MouseDown to MouseUp, so a held button draws sunken.
      const bool down = pressed_ == id;
      DrawBevel(s, bevel, !down);
      // A pressed button's caption moves down and right with the button.
      const int offset = down ? 1 : 0;
      const CaptionLayout caption = LayOutCaption(id, font);
      font.DrawText(s, caption.text.x + offset, caption.text.y + offset, caption.lines.front(), classic::kText,
                    caption.room);
      // The dotted focus rectangle sits 3 pixels inside the bevel.
      if (focused) DrawFocusRect(s, {bevel.x + 3, bevel.y + 3, bevel.w - 6, bevel.h - 6});
      break;
    }
  }
}

}  // namespace mc
