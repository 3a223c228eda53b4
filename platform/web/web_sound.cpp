/*
 * Forwards the game's sound calls to the page's script through Emscripten's EM_JS bridge. Load
 * copies each clip's WAV bytes out of the module's heap (HEAPU8.slice makes a copy) for the page
 * to keep under the effect's number. Play and SetVolume pass only that number, or the gain.
 */
#include "platform/web/web_sound.h"

#include <emscripten.h>

#include <cstdint>

namespace mc {

namespace {

// The page's half is `Module.mazecaster.audio` (page.js); effects go by
// their number.
EM_JS(void, js_load_sound, (int effect, const std::uint8_t* wav, int size), {
  Module.mazecaster.audio.load(effect, HEAPU8.slice(wav, wav + size));
});

EM_JS(void, js_play_sound, (int effect), { Module.mazecaster.audio.play(effect); });

EM_JS(void, js_set_volume, (double gain), { Module.mazecaster.audio.setVolume(gain); });

}  // namespace

void WebSound::Load(std::span<const SoundClip> clips) {
  for (const SoundClip& clip : clips)
    js_load_sound(static_cast<int>(clip.effect), clip.wav.data(), static_cast<int>(clip.wav.size()));
}

void WebSound::Play(SoundEffect effect) { js_play_sound(static_cast<int>(effect)); }

void WebSound::SetVolume(double gain) { js_set_volume(gain); }

}  // namespace mc
