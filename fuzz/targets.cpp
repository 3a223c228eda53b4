/*
 * Runs the fuzz entry points. Picture inputs are written to an in-memory file, loaded through the
 * game's own loader, held to the loader's limits, then made a level or wall textures and played
 * for a few scripted frames. The march target builds a small map and ray from the bytes and
 * compares the fast march with a literal one, and the demo target outlines a demo and replays it
 * headless. Default textures, the shipped level and built-in pictures are built on first use and
 * kept in statics, so the assets folder must be set before the first input.
 */
#include "fuzz/targets.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/frame.h"
#include "core/korvan_mod.h"
#include "core/level.h"
#include "core/render.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/scripted/scripted.h"
#include "platform/sdl/sdl_picture_files.h"
#include "platform/surface.h"
#include "tests/support/literal_march.h"
#include "tools/demos/headless_game.h"
#include "ui/demo/demo_player.h"
#include "ui/run_game.h"
#include "ui/session.h"

namespace mc::fuzz {

namespace {

// Aborting is what turns a broken rule into a libFuzzer finding; the function never returns.
[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
  std::abort();
}

// A function-local static exists before any target runs, whatever the order of static
// initialisation.
std::string& AssetsFolder() {
  static std::string folder;
  return folder;
}

// The input as a file the game can open by name, in memory: the load goes
// through LoadPicture's whole path, opening and checking included, with no
// disk writes between inputs.
class MemoryFile {
 public:
  // A short write is retried until every byte is in; a zero or failed write aborts rather than
  // loading a truncated input.
  MemoryFile(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("fuzz-picture", MFD_CLOEXEC)) {
    if (fd_ < 0) Broken("memfd_create failed");
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = write(fd_, data + done, size - done);
      if (n <= 0) Broken("cannot write the input to memory");
      done += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // The /proc path lets LoadPicture open the bytes by name like any file; it stays valid only
  // while this object lives.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// Loads the input as the game loads a picture file, and holds the result to
// what LoadPicture promises.
std::optional<Picture> LoadInput(const std::uint8_t* data, std::size_t size) {
  MemoryFile file(data, size);
  SdlPictureFiles files;
  auto loaded = files.LoadPicture(file.Path());
  if (!loaded) {
    // A refusal must name the very path it was given and give a reason.
    if (loaded.error().path != file.Path()) Broken("a refusal names another file: " + loaded.error().path);
    if (loaded.error().reason.empty()) Broken("a refusal gives no reason");
    return std::nullopt;
  }
  const Picture& p = *loaded;
  // The product is taken in 64 bits, so two large sides cannot overflow the pixel-count check.
  if (p.width < 1 || p.height < 1 || p.width > kMaxPictureSide || p.height > kMaxPictureSide ||
      std::int64_t{p.width} * p.height > kMaxPicturePixels)
    Broken("a picture of " + std::to_string(p.width) + " x " + std::to_string(p.height) + " pixels loaded");
  if (p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
    Broken("the pixels do not fill the picture");
  // Each pixel must keep its top byte clear, holding only 24 bits of colour.
  for (Pixel px : p.pixels)
    if (px > 0x00FFFFFFu) Broken("a pixel has bits above its colour");
  return std::move(*loaded);
}

// Textures of our own, for a tree without assets: a band of colour and a
// diagonal, so that a wrong source column shows.
Picture StandInTexture(int k) {
  // k from 0 to 7 gives red 0 to 210 and blue 255 to 45, so each texture differs; the white
  // diagonal shows which source column was drawn.
  Picture p(100, 100, MakePixel(static_cast<unsigned>(30 * k), 200, static_cast<unsigned>(255 - 30 * k)));
  for (int i = 0; i < 100; ++i) p.At(i, i) = MakePixel(255, 255, 255);
  return p;
}

const std::array<Picture, 8>& DefaultTextures() {
  // Each of 1.bmp to 8.bmp under Real is used when it loads, otherwise the texture of that index
  // made here, so a missing or bad file falls back without a word.
  static const std::array<Picture, 8> textures = [] {
    std::array<Picture, 8> t;
    SdlPictureFiles files;
    for (int k = 0; k < 8; ++k) {
      std::optional<Picture> shipped;
      if (!AssetsFolder().empty()) {
        auto loaded = files.LoadPicture(AssetsFolder() + "/Real/" + std::to_string(k + 1) + ".bmp");
        if (loaded) shipped = std::move(*loaded);
      }
      t[static_cast<std::size_t>(k)] = shipped ? std::move(*shipped) : StandInTexture(k);
    }
    return t;
  }();
  return textures;
}

// A level of our own for a tree without assets: a walled room of every
// wall colour, the start near one corner and the exit in the other.
Picture StandInLevel() {
  // The border cycles through the first seven wall colours with i % 7, so i = 7 repeats colour 0
  // and i = 11 uses colour 4.
  Picture p(12, 12, 0);
  for (int i = 0; i < 12; ++i) {
    const Pixel wall = FromColorRef(legend::kWalls[i % 7]);
    p.At(i, 0) = p.At(i, 11) = p.At(0, i) = p.At(11, i) = wall;
  }
  p.At(9, 9) = FromColorRef(legend::kStart);
  p.At(2, 1) = FromColorRef(legend::kExit);
  return p;
}

const Picture& ShippedLevel() {
  static const Picture level = [] {
    // The shipped first level when it loads, otherwise the level made here.
    if (!AssetsFolder().empty()) {
      auto loaded = SdlPictureFiles().LoadPicture(AssetsFolder() + "/Levels/1.bmp");
      if (loaded) return std::move(*loaded);
    }
    return StandInLevel();
  }();
  return level;
}

// Plays up to `frames` frames: walking forward, turning left, then right,
// then backing away, as a player exploring would.
void Play(GameState& state, const WallPictures& walls, int frames) {
  // PB is 640 x 480 with a 320 x 240 picture set, and every frame must leave that size unchanged.
  ScriptedPlatform machine;
  Surface pb(640, 480);
  pb.SetPicture(Picture(kViewWidth, kViewHeight, MakePixel(10, 20, 30)), false);
  for (int f = 0; f < frames; ++f) {
    machine.keys.ReleaseAll();
    // With 6 frames, Up is held for frames 0 to 3 and Down for 4 and 5; Left joins on frames 1 and
    // 5, Right on frame 3.
    machine.keys.Hold(f < frames * 3 / 4 ? vk::kUp : vk::kDown);
    if (f % 4 == 1) machine.keys.Hold(vk::kLeft);
    if (f % 4 == 3) machine.keys.Hold(vk::kRight);
    // Play stops early once the level ends.
    if (RunFrame(state, {machine.keys, machine.window, pb, walls}) == FrameEnd::kLevelEnded) break;
    if (pb.Width() != 640 || pb.Height() != 480) Broken("a frame resized the view picture");
  }
}

// Eight walls at the largest picture would hold 1 GiB (each surface keeps
// its picture twice), past the fuzzer's memory limit: a picture above this
// goes only on the wall most of the first view shows.
constexpr std::int64_t kEveryWallPixels = std::int64_t{1} << 21;

}  // namespace

void SetAssetsFolder(const std::string& folder) { AssetsFolder() = folder; }

int LevelPicture(const std::uint8_t* data, std::size_t size) {
  auto picture = LoadInput(data, size);
  if (!picture) return 0;
  auto state = MakeLevelState(*picture);
  if (!state) {
    if (state.error().Message().empty()) Broken("a level refusal gives no reason");
    return 0;
  }
  WallPictures walls;
  // Every wall index gets the default texture of the same index.
  for (std::size_t k = 0; k < walls.size(); ++k) walls[k].SetPicture(DefaultTextures()[k], true);
  (*state)->Form.CollisionOn = size % 2 == 1;
  // Collision was set from the input size's parity, so both settings get played across inputs.
  Play(**state, walls, 6);
  return 0;
}

int WallPicture(const std::uint8_t* data, std::size_t size) {
  auto picture = LoadInput(data, size);
  if (!picture) return 0;
  auto state = MakeLevelState(ShippedLevel());
  // The shipped or built level must always load; a failure here is a broken rule, not a bad input.
  if (!state) Broken("the shipped level does not load: " + state.error().Message());
  WallPictures walls;
  // Up to 2,097,152 pixels (1448 x 1448 fits) the input goes on all eight walls.
  if (std::int64_t{picture->width} * picture->height <= kEveryWallPixels) {
    for (Surface& wall : walls) wall.SetPicture(*picture, true);
  } else {
    // Slots 1 to 8 count the columns of the first view drawn from each wall; slot 0 stays unused.
    std::array<int, 9> hits{};
    for (int c = 0; c < kViewWidth; ++c) {
      const ColumnPlan plan = PlanColumn(**state, c);
      if (plan.Draws() && plan.wall >= 1 && plan.wall <= 8) ++hits[static_cast<std::size_t>(plan.wall)];
    }
    // max_element returns the first maximum, so ties go to the lowest wall, and with no column
    // drawn wall 1 takes the input.
    const auto most = static_cast<std::size_t>(std::max_element(hits.begin() + 1, hits.end()) - hits.begin());
    for (std::size_t k = 0; k < walls.size(); ++k)
      if (k + 1 != most) walls[k].SetPicture(DefaultTextures()[k], true);
    // The input is moved in last, after the loop has skipped its slot.
    walls[most - 1].SetPicture(std::move(*picture), true);
  }
  Play(**state, walls, 6);
  return 0;
}

int March(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  // Reads past the end give 0, so any length, even empty, yields a whole map and ray.
  const auto byte = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  const auto u16 = [&]() -> std::uint16_t {
    const std::uint16_t lo = byte();
    // Little-endian: the first byte is the low one.
    return static_cast<std::uint16_t>(lo | (byte() << 8));
  };
  const auto u32 = [&]() -> std::uint32_t {
    const std::uint32_t lo = u16();
    return lo | (std::uint32_t{u16()} << 16);
  };

  const int side = byte() % 16 + 1;
  const bool from_table = (byte() & 1) != 0;
  CellMap map(side - 1);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const std::uint8_t b = byte();
      // Bytes 0 to 127 make open cells and 128 to 255 make codes 1 to 128, so codes above 8 occur
      // too.
      map(x, y) = b < 128 ? cell::kOpen : static_cast<Byte>(b - 127);
    }
  // Any start inside the map: cell 0 also holds the units just below zero.
  const std::int64_t lowest = -(kUnitsPerCell - 1);
  // Starts run from -1,199,999 to side x 1,200,000 - 1; with side 1, from -1,199,999 to 1,199,999.
  const std::int64_t span = std::int64_t{side} * kUnitsPerCell - lowest;
  const auto wrap = [&](std::uint32_t raw) {
    const std::int64_t v = static_cast<std::int32_t>(raw);
    // The raw value is read as signed; adding span before the second modulo brings a negative
    // remainder back into range.
    return static_cast<Long>(lowest + ((v - lowest) % span + span) % span);
  };
  const Long x = wrap(u32());
  const Long y = wrap(u32());
  Integer dx = 0, dy = 0;
  int ray_angle = 0;
  if (from_table) {
    // The tables are built once and shared by every input.
    static const std::unique_ptr<KORVAN_MOD> mod = [] {
      auto m = std::make_unique<KORVAN_MOD>();
      BuildTables(*m);
      return m;
    }();
    // The angle is sign-extended from 16 bits, then mapped through TableAngleOf as the renderer
    // maps it.
    ray_angle = static_cast<std::int16_t>(u16());
    const StepDeltas d = StepDeltasOf(*mod, TableAngleOf(ray_angle));
    dx = d.dx;
    dy = d.dy;
  } else {
    dx = static_cast<Integer>(u16());
    dy = static_cast<Integer>(u16());
  }

  const MarchResult fast = MarchRay(map, x, y, dx, dy);
  const MarchResult literal = LiteralMarch(map, x, y, dx, dy);
  // Any difference in end, steps, tip or code aborts with both results spelled out.
  if (fast != literal) {
    const auto said = [](const MarchResult& r) {
      return std::to_string(static_cast<int>(r.end)) + " after " + std::to_string(r.steps) + " steps at (" +
             std::to_string(r.x) + ", " + std::to_string(r.y) + ") code " + std::to_string(int{r.code});
    };
    Broken("the march from (" + std::to_string(x) + ", " + std::to_string(y) + ") by (" + std::to_string(dx) +
           ", " + std::to_string(dy) + ")" + (from_table ? " (ray angle " + std::to_string(ray_angle) + ")" : "") +
           " on a " + std::to_string(side) + "-cell map ends " + said(fast) + "; taken literally, " +
           said(literal));
  }
  return 0;
}

int Demo(const std::uint8_t* data, std::size_t size) {
  // The bytes become the demo text as they are, zero bytes included.
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto outline = demo::OutlineDemo(demo::DemoReader::FromText(text));
  if (!outline) {
    // A refusal must begin with "line " or mention the empty file, and stay within 400 characters.
    if (outline.error().rfind("line ", 0) != 0 && outline.error().find("the file is empty") == std::string::npos)
      Broken("a refusal names no line: " + outline.error());
    if (outline.error().size() > 400) Broken("a refusal of " + std::to_string(outline.error().size()) + " characters");
    return 0;
  }
  // A headless backend with no asset folder builds these once; they are reused by every input.
  static const BuiltinPictures pictures = [] {
    demo::HeadlessGame backend("/nonexistent");
    auto built = LoadBuiltinPictures(backend);
    if (!built) Broken("no built-in pictures: " + built.error());
    return std::move(*built);
  }();
  // Without assets the game is pointed at a folder that does not exist.
  demo::HeadlessGame game(AssetsFolder().empty() ? std::string("/nonexistent") : AssetsFolder());
  demo::DemoPlayer player(game.Services(), demo::DemoReader::FromText(text), std::move(*outline),
                          demo::PlayOptions{"fuzz.demo", false});
  std::string error;
  GameRun run;
  run.attach = [&](GForm& form) { player.Attach(form); };
  run.ended = [&] { player.Finish(); };
  run.report = [&](const std::string& words) { error = words; };
  const int status = RunGame(player.Services(), pictures, run);
  // A status of 1 must say where the demo departed, and any report stays within 1000 characters.
  if (status != 0 && status != 1) Broken("a replay ended with status " + std::to_string(status));
  if (status == 1 && error.find(" of the demo)") == std::string::npos && error.find("line ") == std::string::npos)
    Broken("a departure says not where: " + error);
  if (error.size() > 1000) Broken("a departure of " + std::to_string(error.size()) + " characters");
  return 0;
}

}  // namespace mc::fuzz
