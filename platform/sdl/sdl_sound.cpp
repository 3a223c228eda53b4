#include "platform/sdl/sdl_sound.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_handles.h"

namespace mc {

namespace {

// CD rate, 16 bits, stereo: what every device and driver takes as it is.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// 1024 frames is 23 ms: a footstep lands within a frame or so of its key.
constexpr int kBufferFrames = 1024;
// Enough that a chime, a click and a few footsteps overlap without one
// cutting another short.
constexpr int kMixChannels = 16;

std::size_t Slot(SoundEffect effect) { return static_cast<std::size_t>(effect); }

void IgnoreAlsaComplaint(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                         const char* /*format*/, ...) {}

// On a machine with no sound card, ALSA's library writes a dozen lines of
// its own to stderr while SDL tries to open the device; the game's one
// line says all a player needs. SDL has loaded the library by the time its
// ALSA driver is the current one, so it is only looked up, never loaded.
void QuietAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "alsa") != 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaComplaint);
  dlclose(alsa);
}

}  // namespace

std::unique_ptr<SdlSound> SdlSound::Open() {
  std::unique_ptr<SdlSound> sound(new SdlSound());
  std::string failure;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SdlError("no audio driver starts");
  } else {
    QuietAlsa();
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
      failure = SdlError("cannot open the audio device");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      Mix_AllocateChannels(kMixChannels);
      sound->open_ = true;
    }
  }
  if (!failure.empty()) std::fprintf(stderr, "mazecaster: playing without sound: %s\n", failure.c_str());
  return sound;
}

SdlSound::~SdlSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Expected<void, std::string> SdlSound::Load(std::span<const SoundClip> clips) {
  Expected<void, std::string> result;
  if (!open_) return result;
  for (const SoundClip& clip : clips) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.wav.data(), static_cast<int>(clip.wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      if (result) result = Fail(SdlError("a built-in sound does not decode"));
      continue;
    }
    Mix_FreeChunk(chunks_[Slot(clip.effect)]);
    chunks_[Slot(clip.effect)] = chunk;
  }
  return result;
}

void SdlSound::Play(SoundEffect effect) {
  Mix_Chunk* chunk = open_ ? chunks_[Slot(effect)] : nullptr;
  // With every channel busy the effect is simply not heard.
  if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void SdlSound::SetVolume(double gain) {
  if (!open_) return;
  const double clamped = gain < 0 ? 0 : gain > 1 ? 1 : gain;
  Mix_Volume(-1, static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5));
}

}  // namespace mc
