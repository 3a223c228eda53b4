// sound_probe RAW WAV...: what a stream the game played through SDL's disk
// audio driver (16-bit stereo at 44100 samples a second, as the game opens
// the device) holds. Prints
//   samples N loud L onsets K
//   NAME M        (for each WAV: how many onsets are that sound)
// An onset is where sound starts after at least 10 ms of silence; it is
// that sound when its first 40 ms have the same shape as the file's
// (normalised correlation above 0.95 at the best alignment), whatever the
// volume the mixer played it at.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSilence = 441;  // 10 ms
constexpr std::size_t kShape = 1764;   // 40 ms
constexpr int kSlack = 64;             // samples either way to align
constexpr double kSame = 0.95;

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int16_t SampleAt(const std::vector<char>& bytes, std::size_t at) {
  const auto lo = static_cast<std::uint8_t>(bytes[at]);
  const auto hi = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// The left channel of the stream (the game's sounds are mono, so both
// channels carry the same).
std::vector<double> Stream(const std::string& path) {
  const auto bytes = Bytes(path);
  std::vector<double> left;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) left.push_back(SampleAt(bytes, at));
  return left;
}

// The samples of a canonical 16-bit mono WAV file (a 44-byte header).
std::vector<double> Wav(const std::string& path) {
  const auto bytes = Bytes(path);
  std::vector<double> samples;
  for (std::size_t at = 44; at + 2 <= bytes.size(); at += 2) samples.push_back(SampleAt(bytes, at));
  return samples;
}

double Correlation(const std::vector<double>& a, std::size_t from, const std::vector<double>& b, std::size_t n) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += a[from + i] * b[i];
    aa += a[from + i] * a[from + i];
    bb += b[i] * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

bool IsSoundAt(const std::vector<double>& stream, std::size_t onset, const std::vector<double>& sound) {
  const std::size_t n = std::min(kShape, sound.size());
  for (int shift = -kSlack; shift <= kSlack; ++shift) {
    const auto from = static_cast<std::ptrdiff_t>(onset) + shift;
    if (from < 0 || static_cast<std::size_t>(from) + n > stream.size()) continue;
    if (Correlation(stream, static_cast<std::size_t>(from), sound, n) > kSame) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sound_probe RAW [WAV...]\n");
    return 2;
  }
  const std::vector<double> stream = Stream(argv[1]);
  std::size_t loud = 0, quiet_run = kSilence;
  std::vector<std::size_t> onsets;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == 0) {
      ++quiet_run;
      continue;
    }
    ++loud;
    if (quiet_run >= kSilence) onsets.push_back(i);
    quiet_run = 0;
  }
  std::printf("samples %zu loud %zu onsets %zu\n", stream.size(), loud, onsets.size());
  for (int w = 2; w < argc; ++w) {
    const std::vector<double> sound = Wav(argv[w]);
    int matches = 0;
    for (const std::size_t onset : onsets) matches += IsSoundAt(stream, onset, sound) ? 1 : 0;
    std::string name = argv[w];
    name = name.substr(name.find_last_of('/') + 1);
    std::printf("%s %d\n", name.substr(0, name.find('.')).c_str(), matches);
  }
  return 0;
}
