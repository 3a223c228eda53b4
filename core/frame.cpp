#include "core/frame.h"

#include <string>

#include "core/movement.h"

namespace mc {

FrameEnd RunFrame(GameState& state, const FrameIo& io) {
  GameFields& form = state.Form;
  // The counter stops at the largest Integer rather than overflow.
  if (const auto next = AddInteger(form.FrameCount, 1)) form.FrameCount = *next;
  io.window.SetCaption(std::to_string(form.FrameCount));
  io.pb.Clear();
  MoveReport own_move;
  MoveReport& move = io.move ? *io.move : own_move;
  if (MovePlayer(state, io.keys, &move)) {
    if (io.observer) io.observer->OnFrame(state, move, FrameEnd::kLevelEnded);
    return FrameEnd::kLevelEnded;
  }
  DrawView(state, io.walls, io.pb);
  // While nothing shows over the view the screen gets the view itself, and
  // its doubling onto the window's drawing waits until something needs it.
  if (!io.window.KeepView(io.pb, kViewWidth, kViewHeight, kViewScale)) PresentView(io.pb, io.window.DrawingSurface());
  // Before the present: what follows the frame (the map) may draw over it.
  if (io.observer) io.observer->OnFrame(state, move, FrameEnd::kPresented);
  if (io.present)
    io.present();
  else
    io.window.PresentScaled(io.pb, kViewWidth, kViewHeight);
  return FrameEnd::kPresented;
}

}  // namespace mc
