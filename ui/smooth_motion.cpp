#include "ui/smooth_motion.h"

#include <cmath>

namespace mc {

namespace {

// Two poses a frame's move could join: a step (0.1 cell, or taken back)
// and a turn (26 units, 134 over the wrap point). Anything farther (a new
// level, a game inside the game) is shown at once, not glided across.
bool OneFrameApart(const Pose& from, const Pose& to) {
  constexpr double kFarthestStep = 0.5;  // cells
  constexpr int kLargestTurn = 200;      // table units
  const int turn = std::abs(PoseBetween(from, to, 0.5).angle - from.angle) * 2;
  return std::abs(to.x - from.x) + std::abs(to.y - from.y) <= kFarthestStep && turn <= kLargestTurn;
}

}  // namespace

SmoothMotion::SmoothMotion(const GameState& state, const WallPictures& walls, const Surface& pb, Presenter& presenter)
    : state_(state), walls_(walls), pb_(pb), presenter_(presenter), previous_(PoseOf(state.Mod)), current_(previous_) {
  // A game started inside another starts from its own first frame: the
  // outer game's poses belong to a level no longer loaded.
  presenter_.EndFrames();
}

SmoothMotion::~SmoothMotion() { presenter_.EndFrames(); }

void SmoothMotion::FrameDrawn() {
  previous_ = current_;
  current_ = PoseOf(state_.Mod);
  if (!OneFrameApart(previous_, current_)) previous_ = current_;
  // PB's background is the game's to change (a screenshot becomes it): the
  // view follows it once a frame.
  if (view_.Width() != pb_.Width() || view_.Height() != pb_.Height()) view_.Resize(pb_.Width(), pb_.Height());
  if (!(view_.Background() == pb_.Background())) view_.SetBackground(pb_.Background());
  view_.SetFillColor(pb_.FillColor());
}

const Surface* SmoothMotion::PictureAt(double fraction) {
  if (previous_ == current_) return nullptr;
  if (fraction >= 1.0) return &pb_;
  view_.Clear();
  DrawView(state_.Form.Map, state_.Mod, PoseBetween(previous_, current_, fraction), walls_, view_);
  return &view_;
}

}  // namespace mc
