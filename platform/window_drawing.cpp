#include "platform/window_drawing.h"

#include <algorithm>

#include "platform/widgets/toolkit.h"

namespace mc {

WindowDrawing::WindowDrawing(const Font& font) : font_(font) { surface_.SetFillColor(classic::kFace); }

void WindowDrawing::SetPicture(Picture picture) {
  SettleView();
  surface_.SetPicture(std::move(picture), false);
  print_y_ = 0;
}

void WindowDrawing::Print(const std::string& line) {
  SettleView();
  font_.DrawText(surface_, 0, print_y_, line, text_color_, {0, 0, surface_.Width(), surface_.Height()});
  print_y_ += font_.LineHeight();
}

void WindowDrawing::Clear() {
  view_kept_ = false;  // cleared away unseen
  surface_.Clear();
  print_y_ = 0;
}

bool WindowDrawing::KeepView(const Surface& picture, int width, int height, int factor) {
  if (!ScalesToFill(picture, width, height, surface_) || surface_.Width() != width * factor) return false;
  view_.Resize(width, height);
  for (int y = 0; y < height; ++y) std::copy_n(picture.Row(y), width, view_.Row(y));
  view_kept_ = true;
  return true;
}

void WindowDrawing::SettleView() const {
  if (!view_kept_) return;
  view_kept_ = false;
  StretchBlt(surface_, 0, 0, surface_.Width(), surface_.Height(), view_, 0, 0, view_.Width(), view_.Height());
}

WindowDrawing::Point WindowDrawing::BoxOrigin(const Surface& box) const {
  return {std::max(0, (surface_.Width() - box.Width()) / 2), std::max(0, (surface_.Height() - box.Height()) / 2)};
}

const Surface& WindowDrawing::Compose(const Overlay& overlay, const Surface* box, bool black_behind_box,
                                      const std::string& notice) {
  SettleView();
  const int width = surface_.Width(), height = surface_.Height();
  compose_.Resize(width, height);
  if (black_behind_box) {
    // Shown only for the box: the game's drawing is not the player's to see.
    compose_.Fill(MakePixel(0, 0, 0));
  } else {
    // Only the pixels: the surface's background picture is not needed here.
    for (int y = 0; y < height; ++y) std::copy_n(surface_.Row(y), width, compose_.Row(y));
    if (overlay.paint) overlay.paint(compose_);
  }
  if (box) {
    const Point at = BoxOrigin(*box);
    const int w = std::min(box->Width(), width - at.x);
    for (int y = 0; y < box->Height() && at.y + y < height; ++y)
      std::copy_n(box->Row(y), w, compose_.Row(at.y + y) + at.x);
  }
  // The volume over everything, a box on black too: its keys work there.
  PaintNotice(notice);
  return compose_;
}

const Surface& WindowDrawing::ComposeScaled(const Overlay& overlay, const Surface& picture, int width, int height,
                                            const std::string& notice) {
  compose_.Resize(surface_.Width(), surface_.Height());
  StretchBlt(compose_, 0, 0, compose_.Width(), compose_.Height(), picture, 0, 0, width, height);
  PaintOver(overlay, notice);
  return compose_;
}

void WindowDrawing::PaintOver(const Overlay& overlay, const std::string& notice) {
  if (overlay.paint) overlay.paint(compose_);
  PaintNotice(notice);
}

void WindowDrawing::PaintNotice(const std::string& notice) {
  if (!notice.empty()) PaintPlate(compose_, font_, Corner::kTopRight, notice, MakePixel(255, 255, 255));
}

}  // namespace mc

namespace mc {

void DrawingWindow::SetBox(const Surface* box, const std::string& title) {
  box_ = box;
  dirty_ = true;
  ShowCaption(box ? title : caption_);
  if (box && !on_screen_) {
    shown_for_box_ = true;
    Show();
  } else if (!box && shown_for_box_) {
    shown_for_box_ = false;
    Hide();
  }
}

WindowDrawing::Point DrawingWindow::BoxOrigin() const { return box_ ? drawing_.BoxOrigin(*box_) : WindowDrawing::Point{}; }

void DrawingWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (!box_) ShowCaption(caption);
}

void DrawingWindow::SetPicture(Picture picture) {
  drawing_.SetPicture(std::move(picture));
  dirty_ = true;
}

void DrawingWindow::Print(const std::string& line) {
  drawing_.Print(line);
  dirty_ = true;
}

void DrawingWindow::Clear() {
  drawing_.Clear();
  dirty_ = true;
}

void DrawingWindow::SetShown(bool shown) {
  on_screen_ = shown;
  if (!shown) return HideOnMachine();
  dirty_ = true;
  ShowOnMachine();
}

void DrawingWindow::Present() { PresentWhole(); }

void DrawingWindow::ShowNotice(std::string text, int milliseconds) {
  notice_ = std::move(text);
  notice_until_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  dirty_ = true;
}

void DrawingWindow::PresentWhole() {
  dirty_ = false;
  if (NoticeOver()) notice_.clear();
  if (!on_screen_ || !CanShow()) return;
  ShowPicture(drawing_.Compose(overlay_, box_, shown_for_box_, notice_));
  ++presents_;
}

void DrawingWindow::PresentScaled(const Surface& picture, int width, int height) {
  if (NoticeOver()) {
    notice_.clear();
    dirty_ = true;
  }
  // A kept view is the part already, and is not enlarged to find that out.
  const bool part_fills = on_screen_ && CanShow() && !box_ && !shown_for_box_ &&
                          (drawing_.ViewKept() || ScalesToFill(picture, width, height, drawing_.Drawing()));
  if (part_fills && Covered() && !ViewHidden()) {
    // A hint over the view: the part is not always the drawing's own (smooth
    // motion's pictures between frames are not), so it is enlarged here.
    ShowPicture(drawing_.ComposeScaled(overlay_, picture, width, height, notice_));
  } else if (!part_fills || Covered() || !ShowScaled(picture, width, height)) {
    // Not Present(): a backend that counts presents sees this one once.
    return PresentWhole();
  }
  dirty_ = false;
  ++presents_;
}

bool DrawingWindow::KeepView(const Surface& picture, int width, int height, int factor) {
  // Only while the view goes to the screen alone: otherwise the drawing is
  // composed into what the screen shows at this very present.
  return on_screen_ && CanShow() && !Covered() && drawing_.KeepView(picture, width, height, factor);
}

void DrawingWindow::SetOverlay(Overlay overlay) {
  overlay_ = std::move(overlay);
  dirty_ = true;
}

void DrawingWindow::OnClosed() {
  shown_for_box_ = false;
  Hide();
}

}  // namespace mc
