#include "tools/gen/sounds.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "tools/gen/rng.h"

namespace mc::gen {

namespace {

using Wave = std::vector<double>;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t SamplesIn(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSoundRate)); }
double TimeOf(std::size_t sample) { return static_cast<double>(sample) / kSoundRate; }

// A sine whose pitch glides exponentially from `from` to `to` Hz with time
// constant `glide`, decaying with time constant `decay` (seconds).
void AddGlidingSine(Wave& wave, double start, double from, double to, double glide, double decay, double level) {
  double phase = 0;
  for (std::size_t i = SamplesIn(start); i < wave.size(); ++i) {
    const double t = TimeOf(i) - start;
    const double hz = to + (from - to) * std::exp(-t / glide);
    wave[i] += level * std::exp(-t / decay) * std::sin(phase);
    phase += kTwoPi * hz / kSoundRate;
  }
}

void AddSine(Wave& wave, double start, double hz, double decay, double level) {
  AddGlidingSine(wave, start, hz, hz, 1.0, decay, level);
}

// White noise through two one-pole low-passes at `cutoff` Hz: a soft
// rustle or thud rather than a hiss.
void AddDullNoise(Wave& wave, std::uint64_t seed, double start, double cutoff, double decay, double level) {
  Rng rng(seed);
  const double a = 1.0 - std::exp(-kTwoPi * cutoff / kSoundRate);
  double y1 = 0, y2 = 0;
  // The filter's own loss at its cutoff, made up so `level` is what is heard.
  const double makeup = 1.0 / std::max(a, 0.05);
  for (std::size_t i = SamplesIn(start); i < wave.size(); ++i) {
    const double t = TimeOf(i) - start;
    y1 += a * (rng.Uniform(-1.0, 1.0) - y1);
    y2 += a * (y1 - y2);
    wave[i] += level * std::exp(-t / decay) * y2 * std::sqrt(makeup);
  }
}

// Raised-cosine ramps over the first `in` and the last `out` seconds: the
// first and last samples are exactly zero.
void Fade(Wave& wave, double in, double out) {
  const std::size_t n = wave.size();
  const std::size_t ramp_in = std::max<std::size_t>(1, SamplesIn(in));
  const std::size_t ramp_out = std::max<std::size_t>(1, SamplesIn(out));
  for (std::size_t i = 0; i < n; ++i) {
    double gain = 1.0;
    if (i < ramp_in) gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / ramp_in);
    const std::size_t from_end = n - 1 - i;
    if (from_end < ramp_out) gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(from_end) / ramp_out);
    wave[i] *= gain;
  }
}

// Scaled so its loudest sample is `peak` of full scale.
void Normalise(Wave& wave, double peak) {
  double most = 0;
  for (double v : wave) most = std::max(most, std::abs(v));
  if (most > 0)
    for (double& v : wave) v *= peak / most;
}

// How an effect begins and ends: its length, the fades at either end (so
// it starts and stops without a click) and its loudest sample.
struct Envelope {
  double seconds;
  double fade_in, fade_out;
  double peak;
};

// An effect of `envelope`'s length, its voices added by `voices`, faded and
// brought to its peak.
template <typename Voices>
Wave Shaped(const Envelope& envelope, Voices voices) {
  Wave w(SamplesIn(envelope.seconds));
  voices(w);
  Fade(w, envelope.fade_in, envelope.fade_out);
  Normalise(w, envelope.peak);
  return w;
}

// Peaks are set against each other: footsteps are the bed of the game and
// sit low, the turn's tick lower still, the bump and the chime above them.
// Nothing comes near full scale, so a few effects mixed together do not clip.

// A heel and then a toe on a hard floor: a low thump under a short scuff.
// The scuff carries it on small speakers, which give nothing below 150 Hz.
Wave Footstep() {
  return Shaped({0.13, 0.002, 0.02, 0.30}, [](Wave& w) {
    AddGlidingSine(w, 0.0, 150, 90, 0.02, 0.03, 0.5);
    AddDullNoise(w, 0xF007'57E9, 0.0, 2500, 0.02, 2.0);
    AddDullNoise(w, 0x70E5'0001, 0.045, 3000, 0.012, 0.8);
  });
}

// Walking into a wall: a deep, dull knock that drops in pitch, with no
// ring to it; its upper body (the knock at a few hundred hertz) is what
// small speakers give.
Wave Bump() {
  return Shaped({0.25, 0.003, 0.04, 0.50}, [](Wave& w) {
    AddGlidingSine(w, 0.0, 220, 70, 0.03, 0.06, 0.7);
    AddGlidingSine(w, 0.0, 420, 180, 0.02, 0.03, 0.8);
    AddDullNoise(w, 0xB0'B0'B0, 0.0, 900, 0.025, 1.2);
  });
}

// A soft tick, like a dial turning one notch.
Wave Turn() {
  return Shaped({0.03, 0.0008, 0.01, 0.12}, [](Wave& w) {
    AddSine(w, 0.0, 1900, 0.004, 1.0);
    AddDullNoise(w, 0x7124'0001, 0.0, 3000, 0.003, 0.5);
  });
}

// The exit: three bell notes rising through a major chord (C6, E6, G6),
// each with the inharmonic partials of a small bell, left to ring out.
Wave Chime() {
  return Shaped({1.8, 0.003, 0.25, 0.45}, [](Wave& w) {
    const double notes[] = {1046.50, 1318.51, 1567.98};
    for (int n = 0; n < 3; ++n) {
      const double start = 0.14 * n;
      AddSine(w, start, notes[n], 0.55, 1.0);
      AddSine(w, start, notes[n] * 2.76, 0.18, 0.22);
      AddSine(w, start, notes[n] * 5.40, 0.07, 0.07);
    }
  });
}

// A control pressed: short and crisp, brighter than the turn's tick.
Wave Click() {
  return Shaped({0.02, 0.001, 0.006, 0.22}, [](Wave& w) {
    AddSine(w, 0.0, 3200, 0.0025, 1.0);
    AddSine(w, 0.0, 900, 0.005, 0.5);
  });
}

std::vector<std::int16_t> Quantise(const Wave& wave) {
  std::vector<std::int16_t> samples(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(wave[i], -1.0, 1.0) * 32767.0));
  return samples;
}

// Writes `value` in `bytes` bytes, least significant first, at `at`, and
// moves `at` past them.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::size_t& at, std::uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out[at++] = static_cast<std::uint8_t>(value >> (8 * b));
}

void PutTag(std::vector<std::uint8_t>& out, std::size_t& at, const char (&four)[5]) {
  for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(four[i]);
}

}  // namespace

std::vector<std::int16_t> SynthesiseSound(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::kFootstep:
      return Quantise(Footstep());
    case SoundEffect::kBump:
      return Quantise(Bump());
    case SoundEffect::kTurn:
      return Quantise(Turn());
    case SoundEffect::kChime:
      return Quantise(Chime());
    case SoundEffect::kClick:
      return Quantise(Click());
  }
  return {};
}

std::string SoundFileName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::kFootstep:
      return "footstep.wav";
    case SoundEffect::kBump:
      return "bump.wav";
    case SoundEffect::kTurn:
      return "turn.wav";
    case SoundEffect::kChime:
      return "chime.wav";
    case SoundEffect::kClick:
      return "click.wav";
  }
  return {};
}

std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples) {
  constexpr std::uint32_t kHeaderBytes = 44;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> out(kHeaderBytes + data_bytes);
  std::size_t at = 0;
  PutTag(out, at, "RIFF");
  PutLittleEndian(out, at, kHeaderBytes - 8 + data_bytes, 4);
  PutTag(out, at, "WAVE");
  PutTag(out, at, "fmt ");
  PutLittleEndian(out, at, 16, 4);                           // the format chunk's size
  PutLittleEndian(out, at, 1, 2);                            // PCM
  PutLittleEndian(out, at, 1, 2);                            // mono
  PutLittleEndian(out, at, kSoundRate, 4);
  PutLittleEndian(out, at, kSoundRate * kBytesPerSample, 4);  // bytes a second
  PutLittleEndian(out, at, kBytesPerSample, 2);              // bytes a frame
  PutLittleEndian(out, at, 16, 2);                           // bits a sample
  PutTag(out, at, "data");
  PutLittleEndian(out, at, data_bytes, 4);
  for (std::int16_t s : samples) PutLittleEndian(out, at, static_cast<std::uint16_t>(s), 2);
  return out;
}

Expected<void, std::string> SaveWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const std::vector<std::uint8_t> bytes = WavFile(samples);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Fail(path + ": cannot be opened for writing: " + std::strerror(errno));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) return Fail(path + ": cannot be written");
  return {};
}

}  // namespace mc::gen
