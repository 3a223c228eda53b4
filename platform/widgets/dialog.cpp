/*
 * Lays out, paints and drives the in-game message box. The constructor does all the layout once:
 * it wraps the text, keeps or drops the icon, sizes the box around text, icon, caption and
 * buttons, and builds one OK or two Yes/No buttons in a ControlSet whose click handlers store
 * their answer in clicked_. KeyDown and MouseUp clear clicked_, pass the event on, and return
 * whatever a handler stored. An answer therefore belongs only to the event that chose it. Paint
 * redraws from the stored layout, and DrawMessageIcon paints the icon pixel by pixel.
 */
#include "platform/widgets/dialog.h"

#include <algorithm>
#include <cmath>

#include "platform/keys.h"
#include "platform/message_boxes.h"
#include "platform/surface.h"

namespace mc {

namespace {

// The box draws its own frame and title bar: it is shown inside the game's
// window, so no window manager decorates it.
constexpr int kFrame = 3;
constexpr int kTitleHeight = 18;
constexpr Pixel kTitleBar = MakePixel(0, 0, 128);
constexpr Pixel kTitleText = MakePixel(255, 255, 255);
constexpr int kMargin = 12;
constexpr int kIconSide = 32;
// Text wider than this wraps onto further lines; the box then fits the widest wrapped line, not
// this width.
constexpr int kMaxTextWidth = 420;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

// Lines of the text: its own line breaks, then wrapped to the text width.
std::vector<std::string> LayOut(const Font& font, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (true) {
    // With no further newline, end is npos and end - at reaches past the text, so substr takes the
    // rest. Empty text between two newlines still gives a blank line, because WrapText returns one
    // empty line for empty input.
    const std::size_t end = text.find('\n', at);
    for (std::string& line : WrapText(font, text.substr(at, end - at), kMaxTextWidth))
      lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Glyphs for the question and information icons, drawn 3 x 3 per cell.
constexpr const char* kQuestionGlyph[] = {
    ".###.", "#...#", "....#", "...#.", "..#..", "..#..", ".....", "..#..",
};
constexpr const char* kInfoGlyph[] = {
    "..#..", ".....", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.",
};

}  // namespace

// Only kStop gets the red disc and the cross; every other icon value gets the blue disc and,
// unless it is kQuestion, the information glyph.
void DrawMessageIcon(Surface& s, int x, int y, int icon) {
  const bool stop = icon == mb::kStop;
  const Pixel disc = stop ? MakePixel(200, 0, 0) : MakePixel(0, 0, 160);
  const Pixel rim = stop ? MakePixel(110, 0, 0) : MakePixel(0, 0, 90);
  const Pixel mark = MakePixel(255, 255, 255);
  for (int py = 0; py < kIconSide; ++py)
    for (int px = 0; px < kIconSide; ++px) {
      // The centre lies between pixels 15 and 16, so the disc is symmetric in the 32-pixel square;
      // pixels more than 14 from the centre form a rim about one and a half pixels wide.
      const double dx = px - 15.5, dy = py - 15.5;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d <= 15.5) s.SetPixel(x + px, y + py, d > 14.0 ? rim : disc);
    }
  if (stop) {
    // A white cross, three pixels thick.
    for (int i = 9; i <= 22; ++i)
      for (int t = -1; t <= 1; ++t) {
        s.SetPixel(x + i + t, y + i, mark);
        s.SetPixel(x + 31 - i + t, y + i, mark);
      }
    return;
  }
  const auto& glyph = icon == mb::kQuestion ? kQuestionGlyph : kInfoGlyph;
  // Each glyph cell becomes a 3 x 3 block, so the 5 x 8 glyph covers 15 x 24 pixels from (9, 4),
  // inside the disc.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col)
      if (glyph[row][col] == '#')
        for (int py = 0; py < 3; ++py)
          for (int px = 0; px < 3; ++px) s.SetPixel(x + 9 + col * 3 + px, y + 4 + row * 3 + py, mark);
}

MessageDialog::MessageDialog(const Font& font, const std::string& text, int style, const std::string& title)
    : font_(font), caption_(title.empty() ? kGameName : title), lines_(LayOut(font, text)) {
  const int icon = style & mb::kIconMask;
  // An icon value other than these three draws nothing, and 0 also moves the text back to the left
  // margin.
  icon_ = (icon == mb::kStop || icon == mb::kQuestion || icon == mb::kInformation) ? icon : 0;
  // Every button style other than Yes/No gets a single OK button.
  const bool yes_no = (style & mb::kButtonsMask) == mb::kYesNo;

  const int line = font.LineHeight();
  const int text_height = static_cast<int>(lines_.size()) * line;
  int text_width = 0;
  for (const std::string& l : lines_) text_width = std::max(text_width, font.TextWidth(l));
  const int left = kFrame, top = kFrame + kTitleHeight;  // the client area's corner
  icon_at_ = {left + kMargin, top + kMargin, kIconSide, kIconSide};
  text_x_ = left + (icon_ ? kMargin + kIconSide + kMargin : kMargin);
  // Text shorter than the icon is centred on it: one 16-pixel line beside the 32-pixel icon starts
  // 8 pixels lower.
  text_y_ = top + kMargin + (icon_ && text_height < kIconSide ? (kIconSide - text_height) / 2 : 0);

  const int count = yes_no ? 2 : 1;
  const int row_width = count * kButtonWidth + (count - 1) * kButtonGap;
  const int caption_width = font.TextWidth(caption_) + 2 * kMargin;
  // The widest of the text's right edge plus margin, the button row with its margins, the caption
  // and a 180-pixel floor; kFrame then adds the right border. A short OK box is 183 pixels wide.
  width_ = std::max({text_x_ + text_width + kMargin, row_width + 2 * kMargin, caption_width, 180}) + kFrame;
  const int content_bottom = std::max(icon_ ? icon_at_.Bottom() : 0, text_y_ + text_height);
  // The buttons sit a margin plus 4 pixels below the lower of the icon and the text.
  const int buttons_y = content_bottom + kMargin + 4;
  height_ = buttons_y + kButtonHeight + kMargin + kFrame;

  const char* captions[2] = {yes_no ? "Yes" : "OK", "No"};
  const int answers[2] = {yes_no ? mb::kYes : mb::kOk, mb::kNo};
  // The row is centred in the whole box: in a 183-pixel box, Yes starts at x 13 and No at 94.
  int x = (width_ - row_width) / 2;
  for (int i = 0; i < count; ++i) {
    Control button;
    button.name = captions[i];
    button.kind = ControlKind::kCommandButton;
    button.caption = captions[i];
    button.rect = {x, buttons_y, kButtonWidth, kButtonHeight};
    button.tab_index = i;
    const int answer = answers[i];
    // The handler only records the answer; KeyDown or MouseUp returns it.
    button.on_click = [this, answer] { clicked_ = answer; };
    buttons_.Add(std::move(button));
    x += kButtonWidth + kButtonGap;
  }
  buttons_.SetFocus(0);  // the first button is the default
  // Escape and closing the box answer No in a Yes/No box, and OK otherwise.
  cancel_answer_ = yes_no ? mb::kNo : mb::kOk;
  accept_answer_ = answers[0];
}

std::optional<int> MessageDialog::KeyDown(int virtualKey, bool shift) {
  // Cleared first, so an answer from an earlier event is never returned again.
  clicked_.reset();
  const int count = buttons_.Count();
  switch (virtualKey) {
    case vk::kReturn:
    case vk::kSpace:
      buttons_.Click(buttons_.Focus());
      break;
    case vk::kEscape:
      // Escape answers at once without clicking, so no button handler or click listener runs.
      return cancel_answer_;
    case vk::kLeft:
    case vk::kUp:
      // Adding count before the modulo wraps from the first button to the last; with one button
      // the focus stays put.
      buttons_.SetFocus((buttons_.Focus() + count - 1) % count);
      break;
    case vk::kRight:
    case vk::kDown:
      buttons_.SetFocus((buttons_.Focus() + 1) % count);
      break;
    case vk::kY:
    case vk::kN:
      // The buttons' mnemonics, as on the desktop's own message boxes.
      for (int id = 0; id < count; ++id)
        if (buttons_[id].caption[0] == virtualKey) buttons_.Click(id);
      break;
    default:
      // Tab and other keys go to the ControlSet, which moves the focus on Tab; a click it makes
      // sets clicked_ too.
      buttons_.HandleKey(virtualKey, shift);
  }
  return clicked_;
}

std::optional<int> MessageDialog::MouseUp(int x, int y) {
  clicked_.reset();
  // An answer comes only when the release lands on the same button that MouseDown pressed.
  buttons_.MouseUp(x, y);
  return clicked_;
}

Rect MessageDialog::TitleBar() const { return {kFrame, kFrame, width_ - 2 * kFrame, kTitleHeight}; }

void MessageDialog::Paint(Surface& s) const {
  const Rect box{0, 0, width_, height_};
  FillRect(s, box, classic::kFace);
  DrawBevel(s, box, true);
  const Rect bar = TitleBar();
  FillRect(s, bar, kTitleBar);
  // The caption is centred vertically in the bar and clipped to it.
  font_.DrawText(s, bar.x + 4, bar.y + (bar.h - font_.LineHeight()) / 2, caption_, kTitleText, bar);
  if (icon_) DrawMessageIcon(s, icon_at_.x, icon_at_.y, icon_);
  int y = text_y_;
  // The text is clipped to the client area, inside the frame and below the title bar.
  const Rect clip{kFrame, kFrame + kTitleHeight, width_ - 2 * kFrame, height_ - 2 * kFrame - kTitleHeight};
  for (const std::string& line : lines_) {
    font_.DrawText(s, text_x_, y, line, classic::kText, clip);
    y += font_.LineHeight();
  }
  // The focused button is the one Enter presses: it wears the default border.
  buttons_.Paint(s, font_);
}

}  // namespace mc
