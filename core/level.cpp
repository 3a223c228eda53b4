#include "core/level.h"

#include "platform/surface.h"

namespace mc {

std::optional<Byte> CellCodeOfColor(ColorRef color) {
  if (color == legend::kOpen) return cell::kOpen;
  for (int i = 0; i < 7; ++i)
    if (color == legend::kWalls[i]) return static_cast<Byte>(cell::kFirstWall + i);
  if (color == legend::kStart) return cell::kOpen;
  if (color == legend::kExit) return cell::kExit;
  return std::nullopt;
}

std::string LevelLoadError::Message() const {
  switch (fault) {
    case LevelLoadFault::kTooWide:
      return "the level picture is " + std::to_string(width) + " pixels wide; a level is 1 to " +
             std::to_string(kMaxLevelSide) + " pixels wide";
    case LevelLoadFault::kRowCounterOverflow:
      return "the level picture is 256 pixels wide; a level is at most " + std::to_string(kMaxLevelSide) +
             " pixels wide (only its first column was read)";
  }
  return "the level picture cannot be loaded";
}

Expected<void, LevelLoadError> LoadLevel(GameState& state, const Surface& level_pic) {
  KORVAN_MOD& mod = state.Mod;
  GameFields& form = state.Form;
  mod.Angle = 0;

  const int width = level_pic.Width();
  const std::optional<Byte> map_size = ToByte(std::int64_t{width} - 1);
  if (!map_size) return Fail(LevelLoadError{LevelLoadFault::kTooWide, width});
  form.Map = CellMap(*map_size);

  // Column by column, top to bottom, with Byte counters: each loop reads its
  // limit once, and a counter stepping past 255 is an overflow.
  const int last = *map_size;
  for (int x = 0; x <= last; ++x) {
    for (int y = 0; y <= last; ++y) {
      const ColorRef color = level_pic.GetPixel(x, y);
      if (const auto code = CellCodeOfColor(color)) form.Map(x, y) = *code;
      if (color == legend::kStart) {
        mod.PlayerX = x;
        mod.PlayerY = y;
      }
      // Only a 256-wide picture gets here with y = 255, in column 0.
      if (!ToByte(y + 1)) return Fail(LevelLoadError{LevelLoadFault::kRowCounterOverflow, width});
    }
  }
  return {};
}

Expected<std::unique_ptr<GameState>, LevelLoadError> MakeLevelState(const Picture& picture) {
  // Too wide is known from the size alone: no copy of a large picture first.
  if (!ToByte(std::int64_t{picture.width} - 1)) return Fail(LevelLoadError{LevelLoadFault::kTooWide, picture.width});
  auto state = std::make_unique<GameState>();
  BuildTables(state->Mod);
  Surface level_pic;
  level_pic.SetPicture(picture, true);
  if (auto loaded = LoadLevel(*state, level_pic); !loaded) return Fail(loaded.error());
  return state;
}

}  // namespace mc
