/*
 * Runs one frame in a fixed order: count, caption, clear PB, move, then draw unless the move ended
 * the level; the observer hears either outcome last.
 */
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
  // A local report is used when the caller gives none.
  MoveReport& move = io.move ? *io.move : own_move;
  if (MovePlayer(state, io.keys, &move)) {
    if (io.observer) io.observer->OnFrame(state, move, FrameEnd::kLevelEnded);
    return FrameEnd::kLevelEnded;
  }
  DrawView(state, io.walls, io.pb);
  if (io.observer) io.observer->OnFrame(state, move, FrameEnd::kDrawn);
  return FrameEnd::kDrawn;
}

}  // namespace mc
