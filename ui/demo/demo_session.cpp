/*
 * Computes CRC-32s of pictures, names controls for demo records, shortens picture paths, and
 * watches a game form. WatchedGame must be attached to a form before it reports anything: until
 * then Frame, Now and StartNow return zeros and empty records. Once attached, each presented view
 * bumps the frame count and is copied into LastView, whose CRC goes into checkpoints.
 */
#include "ui/demo/demo_session.h"

#include <array>
#include <vector>

namespace mc::demo {

namespace {

// zlib's CRC-32 (the reflected polynomial 0xEDB88320), computed here so the
// demos need no zlib on any target, the browser's included.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Shifts one bit at a time, xoring in the polynomial whenever the bit shifted out was set.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t UpdateCrc(std::uint32_t crc, const std::vector<std::uint8_t>& bytes) {
  // Inverting on entry and exit lets calls chain: feeding row after row gives the CRC of all the
  // rows joined.
  crc = ~crc;
  for (const std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

}  // namespace

std::uint32_t PictureCrc(const Pixel* pixels, int stride, int width, int height) {
  std::uint32_t crc = 0;
  // Hashes 3 bytes per pixel (red from bits 16–23, green from bits 8–15, blue from bits 0–7), so
  // any higher bits never affect the CRC.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    // `stride` counts Pixels, not bytes.
    const Pixel* from = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(from[x] >> 16);
      row[3 * x + 1] = static_cast<std::uint8_t>(from[x] >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(from[x]);
    }
    crc = UpdateCrc(crc, row);
  }
  return crc;
}

std::string DemoNameOf(const ControlSet& controls, int id) {
  const std::string& name = controls[id].name;
  // `index` is 1-based among same-named controls: with "Level" at ids 2, 5 and 9, id 5 becomes
  // "Level(2)". A unique name stays bare.
  int index = 0, count = 0;
  for (int other = 0; other < controls.Count(); ++other) {
    if (controls[other].name != name) continue;
    ++count;
    if (other <= id) ++index;
  }
  return count == 1 ? name : name + "(" + std::to_string(index) + ")";
}

int ControlByDemoName(const ControlSet& controls, const std::string& name) {
  for (int id = 0; id < controls.Count(); ++id)
    if (DemoNameOf(controls, id) == name) return id;
  return kNoControl;
}

std::string PathWithinGame(const std::string& path) {
  const std::size_t file = path.find_last_of('/');
  // "/x/Real/1.bmp" gives "Real/1.bmp". "1.bmp", "/1.bmp" and "Real/1.bmp" come back unchanged.
  if (file == std::string::npos || file == 0) return path;
  const std::size_t folder = path.find_last_of('/', file - 1);
  return folder == std::string::npos ? path : path.substr(folder + 1);
}

void LastView::Keep(const Surface& picture, int width, int height) {
  // Reallocates only when the size changes, then copies `width` pixels from each row.
  if (view_.width != width || view_.height != height) view_ = Picture(width, height);
  for (int y = 0; y < height; ++y)
    std::copy_n(picture.Row(y), width, view_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
}

long WatchedGame::Frame() const { return form_ ? form_->State().Form.FrameCount : 0; }

Checkpoint WatchedGame::Now() const {
  if (!form_) return Checkpoint{};
  const GameState& state = form_->State();
  return Checkpoint{state.Form.FrameCount, state.Mod.PlayerX, state.Mod.PlayerY, state.Mod.Angle, last_view_.Crc()};
}

Start WatchedGame::StartNow() const {
  if (!form_) return Start{};
  const GameFields& fields = form_->State().Form;
  return Start{fields.LevelNo, form_->TextureSet(), fields.CollisionOn};
}

void WatchedGame::Attach(GForm& form) {
  form_ = &form;
  // The pictures between frames are the screen's alone: a demo's frames
  // and checkpoints are the frames' own views, with smooth motion or without.
  form.SetViewListener([this](const Surface& view) { ViewPresented(view, kViewWidth, kViewHeight); });
}

void WatchedGame::ViewPresented(const Surface& picture, int width, int height) {
  ++frames_;
  last_view_.Keep(picture, width, height);
}

}  // namespace mc::demo
