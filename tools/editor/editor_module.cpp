// The level editor's engine in the browser: the game's level rules, its
// renderer, its picture reading and writing and the maze generator,
// compiled to WebAssembly for the editor page (tools/editor/site/editor.js).
// The page writes the grid into memory this module owns and calls these
// functions; nothing here is written a second time in JavaScript.

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/render.h"
#include "platform/bmp_writer.h"
#include "platform/web/stb_pictures.h"
#include "tools/editor/editor_grid.h"
#include "tools/editor/live_view.h"
#include "tools/gen/levels.h"
#include "tools/levelrules/level_rules.h"
#include "ui/builtin_pictures.h"

namespace {

using mc::editor::Grid;
using mc::editor::JsonString;

// The texture sets and the shipped levels, preloaded into the module's
// folder before the page gets the module.
constexpr const char* kDataFolder = "/data";
constexpr const char* kSetFolders[mc::editor::kTextureSets] = {"Real", "Wierd"};

struct Engine {
  Grid grid;
  std::vector<std::uint8_t> file;  // a file opened or saved
  std::vector<std::uint8_t> rgba;  // the last view or texture, for the canvas
  std::string text;                // the last answer in words (JSON)
  std::array<std::array<mc::Picture, 8>, mc::editor::kTextureSets> textures;
  std::unique_ptr<mc::editor::LiveView> view;
  std::string failure;             // why the engine cannot draw, when it cannot
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

mc::Expected<mc::Picture, std::string> LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return mc::Fail(path + ": cannot be read");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto picture = mc::DecodeBmpFile(bytes);
  if (!picture) return mc::Fail(path + ": " + picture.error());
  return picture;
}

void CopyRgba(const mc::Picture& picture, std::vector<std::uint8_t>& rgba) {
  rgba.resize(picture.pixels.size() * 4);
  std::size_t at = 0;
  for (const mc::Pixel p : picture.pixels) {
    rgba[at++] = static_cast<std::uint8_t>(p >> 16);
    rgba[at++] = static_cast<std::uint8_t>(p >> 8);
    rgba[at++] = static_cast<std::uint8_t>(p);
    rgba[at++] = 255;
  }
}

const char* Answer(std::string json) {
  Engine& e = TheEngine();
  e.text = std::move(json);
  return e.text.c_str();
}

bool ValidSet(int set) { return set >= 0 && set < mc::editor::kTextureSets; }

}  // namespace

extern "C" {

// Loads the textures and the view's background; the page calls it once.
// Returns "" when ready, or why the engine cannot draw.
EMSCRIPTEN_KEEPALIVE const char* editor_start() {
  Engine& e = TheEngine();
  auto background = mc::DecodeBuiltinImage(mc::builtin::ViewBackgroundBmp());
  if (!background) return Answer("the view's background: " + background.error());
  e.view = std::make_unique<mc::editor::LiveView>(std::move(*background));
  for (int set = 0; set < mc::editor::kTextureSets; ++set) {
    for (int n = 1; n <= 8; ++n) {
      auto picture = LoadFile(std::string(kDataFolder) + "/" + kSetFolders[set] + "/" + std::to_string(n) + ".bmp");
      if (!picture) return Answer(picture.error());
      e.textures[static_cast<std::size_t>(set)][static_cast<std::size_t>(n - 1)] = std::move(*picture);
    }
    e.view->SetWalls(static_cast<mc::editor::TextureSet>(set), e.textures[static_cast<std::size_t>(set)]);
  }
  return Answer("");
}

// The grid's cells (side x side bytes, row by row), made `side` cells a
// side first when it is another size; the page paints into them.
EMSCRIPTEN_KEEPALIVE std::uint8_t* editor_cells(int side) {
  Engine& e = TheEngine();
  if (side < 1 || side > mc::editor::kLargestGrid) return nullptr;
  if (e.grid.side != side) e.grid = Grid(side);
  return e.grid.cells.data();
}

EMSCRIPTEN_KEEPALIVE int editor_side() { return TheEngine().grid.side; }

// The level rules on the grid, as JSON (tools/editor/editor_grid.h). The
// sight-line rule casts thousands of rays from every open cell, seconds on
// a large level: the page runs it apart (in a worker), the rest at once.
EMSCRIPTEN_KEEPALIVE const char* editor_check(int sight_lines) {
  mc::levels::SightOptions sight;
  sight.enabled = sight_lines != 0;
  return Answer(mc::editor::FindingsJson(mc::levels::CheckLevel(mc::editor::PictureOf(TheEngine().grid), sight)));
}

// The view from (x, y) facing `angle` with texture set `set`: 320 x 240
// RGBA bytes, or null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* editor_view(double x, double y, int angle, int set) {
  Engine& e = TheEngine();
  if (!e.view || !ValidSet(set) || e.grid.side < 1) return nullptr;
  const mc::Picture view = e.view->Render(e.grid, {x, y, angle}, static_cast<mc::editor::TextureSet>(set));
  CopyRgba(view, e.rgba);
  return e.rgba.data();
}

// Band 0 of WallPic(n) of a set, the nearest look of a wall: 100 x 100 RGBA.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* editor_texture(int set, int n) {
  Engine& e = TheEngine();
  if (!ValidSet(set) || n < 1 || n > 8) return nullptr;
  const mc::Picture& texture = e.textures[static_cast<std::size_t>(set)][static_cast<std::size_t>(n - 1)];
  const int side = mc::kTextureBandSide;
  if (texture.width < side || texture.height < side) return nullptr;
  mc::Picture band(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) band.At(x, y) = texture.At(x, y);
  CopyRgba(band, e.rgba);
  return e.rgba.data();
}

// A new maze in the grid: {"side":N,"attempts":N} or {"error":"..."}.
EMSCRIPTEN_KEEPALIVE const char* editor_generate(int side, double seed) {
  if (!(seed >= 0 && seed <= 4294967295.0 && seed == std::floor(seed)))
    return Answer("{\"error\":" + JsonString("a seed is a whole number from 0 to 4294967295") + "}");
  mc::gen::LevelStats stats;
  auto maze = mc::gen::MakeMaze(side, static_cast<std::uint64_t>(seed), &stats);
  if (!maze) return Answer("{\"error\":" + JsonString(maze.error()) + "}");
  auto opened = mc::editor::OpenPicture(*maze);
  if (!opened) return Answer("{\"error\":" + JsonString(opened.error()) + "}");
  TheEngine().grid = std::move(opened->grid);
  return Answer("{\"side\":" + std::to_string(side) + ",\"attempts\":" + std::to_string(stats.attempts) + "}");
}

// Room for a file of `size` bytes that the page is about to open.
EMSCRIPTEN_KEEPALIVE std::uint8_t* editor_file_buffer(int size) {
  Engine& e = TheEngine();
  if (size < 0) return nullptr;
  e.file.assign(static_cast<std::size_t>(size), 0);
  return e.file.data();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* editor_file() { return TheEngine().file.data(); }

// The file in the buffer read as the game reads a level: into the grid,
// {"side":N,"notes":["..."]}, or {"error":"..."} leaving the grid as it was.
EMSCRIPTEN_KEEPALIVE const char* editor_open() {
  Engine& e = TheEngine();
  auto picture = mc::DecodeBmpFile(e.file);
  if (!picture) return Answer("{\"error\":" + JsonString("the game cannot read it: " + picture.error()) + "}");
  auto opened = mc::editor::OpenPicture(*picture);
  if (!opened) return Answer("{\"error\":" + JsonString(opened.error()) + "}");
  e.grid = std::move(opened->grid);
  std::string json = "{\"side\":" + std::to_string(e.grid.side) + ",\"notes\":[";
  for (std::size_t i = 0; i < opened->notes.size(); ++i) json += (i ? "," : "") + JsonString(opened->notes[i]);
  return Answer(json + "]}");
}

// The grid as the level picture the game reads, a BMP in the file buffer;
// returns its size in bytes.
EMSCRIPTEN_KEEPALIVE int editor_save() {
  Engine& e = TheEngine();
  e.file = mc::EncodeBmp(mc::editor::PictureOf(e.grid));
  return static_cast<int>(e.file.size());
}

}  // extern "C"

int main() { return 0; }
