#include "tools/demos/walk_demo.h"

#include <algorithm>

#include "tools/demos/headless_game.h"
#include "tools/levelrules/walker.h"
#include "ui/demo/demo_recorder.h"
#include "ui/session.h"

namespace mc::demo {

Expected<WalkDemo, std::string> RecordWalkDemo(const std::string& game_folder, int level, const std::string& out) {
  if (level < 1 || level > 10) return Fail("there is no level " + std::to_string(level) + "; the game has 1 to 10");
  const std::string level_path = game_folder + "/Levels/" + std::to_string(level) + ".bmp";
  auto picture = SdlPictureFiles().LoadPicture(level_path);
  if (!picture) return Fail(picture.error().Message());
  const levels::WalkResult walk = levels::WalkToExit(*picture);
  if (!walk.reached_exit) return Fail(level_path + ": the automated player found no walk: " + walk.failure);
  HeadlessGame game(game_folder);
  auto pictures = LoadBuiltinPictures(game);
  if (!pictures) return Fail(pictures.error());
  auto writer = DemoWriter::Open(out);
  if (!writer) return Fail(writer.error());

  // A second at the options screen and at each box, for whoever watches.
  DemoRecorder recorder(game.Services(), std::move(*writer), RecordOptions{1000});
  const Platform& services = recorder.Services();
  GForm form(services, std::move(*pictures));
  recorder.Attach(form);
  auto click = [&](int id) {
    const Rect r = form.Controls().WindowRect(id);
    game.window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  };
  // Each frame holds the walk's key for it: before frame n + 1 the counter
  // stands at n.
  game.pump.EachCall([&](long) {
    game.keys.ReleaseAll();
    const auto frame = static_cast<std::size_t>(std::max<int>(0, form.State().Form.FrameCount));
    if (frame < walk.keys.size()) game.keys.Hold(walk.keys[frame]);
  });
  // The title screen waits as it does for a player who presses S at once.
  game.pump.SkipIdleCalls(true);
  game.pump.PostAt(1, [&] { game.window.PressKey(vk::kS); });
  game.boxes.Answer(mb::kNo);
  form.Form_Load();
  game.pump.Post([&] {
    click(form.LevelO[static_cast<std::size_t>(level)]);
    if (!form.Controls()[form.CollisionO].value) click(form.CollisionO);
    click(form.cmdStart);
  });
  while (!form.Ending()) services.pump.WaitEvents();
  recorder.Finish();

  const auto& shown = game.boxes.Shown();
  if (std::none_of(shown.begin(), shown.end(), [](const ShownMessage& m) { return m.title == text::kQuestionTitle; }))
    return Fail(level_path + ": the game did not reach \"" + text::kQuestionTitle + "\" on the walk");
  return WalkDemo{static_cast<long>(walk.keys.size())};
}

}  // namespace mc::demo
