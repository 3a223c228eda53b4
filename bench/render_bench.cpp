// Benchmarks of the renderer, run by scripts/bench.
//
//   march/literal, march/fast  one frame's 320 rays at each of a fixed set of
//                              poses, marched one step at a time and with the
//                              fast march (MarchRay)
//   frame                      one whole frame as the game runs it (RunFrame, then
//                              the presenter) on the headless platform: count and
//                              caption, clear PB, move (no key held), DrawView,
//                              the view doubled into the window's drawing
//   memcpy                     a memcpy of a 640 x 480 x 4-byte frame
//   timedemo                   the committed demo of level 10 replayed through
//                              the whole game headless, as fast as it goes
//
// The map is the largest shipped level (assets/Levels/*.bmp) when there is
// one, else a 64 x 64 open map with walls around. After the benchmarks it
// prints the cores and load average, then the two ratios, each the median
// over the repetitions of this run of the per-repetition ratio of CPU times,
// with its quartiles and range:
//   march speedup: N.Nx ...     (literal / fast)
//   frame vs memcpy: N.Nx ...   (frame / memcpy)
// and the timedemo's frames a second, with its time a frame against memcpy:
//   timedemo level 10: N frames, F fps ...
//   timedemo frame vs memcpy: N.Nx ...

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/frame.h"
#include "core/render.h"
#include "platform/scripted/scripted.h"
#include "tests/support/literal_march.h"
#include "tests/support/test_maps.h"
#include "tools/demos/headless_game.h"
#include "ui/demo/run_demo.h"
#include "ui/session.h"

namespace mc {
namespace {

struct Ray {
  Long x, y;
  Integer dx, dy;
};

struct Pose {
  double x, y;
  int angle;
};

struct World {
  std::string map_name;
  std::unique_ptr<GameState> state;
  std::vector<Pose> poses;
  std::vector<std::vector<Ray>> frames;  // each pose's 320 rays
  WallPictures walls;
  long rays = 0;        // in the benchmark's frames
  long checked = 0;     // rays compared between the two marches
  long mismatches = 0;
};

void Compare(World& w, Long x, Long y, Integer dx, Integer dy) {
  const CellMap& map = w.state->Form.Map;
  ++w.checked;
  if (!(MarchRay(map, x, y, dx, dy) == LiteralMarch(map, x, y, dx, dy))) ++w.mismatches;
}

// Textures made in code: a different pattern per picture and band.
WallPictures MakeWalls() {
  WallPictures walls;
  for (int k = 0; k < 8; ++k) {
    Surface& s = walls[static_cast<std::size_t>(k)];
    s = Surface(500, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 500; ++x)
        s.SetPixel(x, y, MakePixel(static_cast<unsigned>(30 * k + (x % 100)), static_cast<unsigned>(2 * y),
                                   static_cast<unsigned>(((x / 10) ^ (y / 10)) & 1 ? 200 : 40)));
  }
  return walls;
}

// PB as the game makes it: 640 x 480 with a 320 x 240 gradient as its
// background picture and a fill colour for the rest.
Surface MakeViewPicture() {
  Surface pb(640, 480);
  pb.SetFillColor(MakePixel(0x20, 0x20, 0x20));
  Picture gradient(320, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      gradient.At(x, y) = y < 120 ? MakePixel(0, 0, static_cast<unsigned>(255 - y)) : MakePixel(static_cast<unsigned>(y - 120), static_cast<unsigned>(y - 120), 0);
  pb.SetPicture(std::move(gradient), false);
  return pb;
}

World& TheWorld() {
  static World world = [] {
    World w;
    auto levels = test::ShippedLevels();
    if (!levels.empty()) {
      auto largest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return a.state->Form.Map.Side() < b.state->Form.Map.Side();
      });
      w.map_name = largest->path + " (" + std::to_string(largest->state->Form.Map.Side()) + " x " +
                   std::to_string(largest->state->Form.Map.Side()) + ")";
      w.state = std::move(largest->state);
      const CellMap& map = w.state->Form.Map;
      // The start, then open cells spread over the map.
      w.poses.push_back({w.state->Mod.PlayerX, w.state->Mod.PlayerY, 0});
      std::vector<std::pair<int, int>> open;
      for (int x = 0; x < map.Side(); ++x)
        for (int y = 0; y < map.Side(); ++y)
          if (map(x, y) == cell::kOpen) open.emplace_back(x, y);
      for (int i = 1; i < 8 && !open.empty(); ++i) {
        const auto [x, y] = open[open.size() * static_cast<std::size_t>(i) / 8];
        w.poses.push_back({x + 0.5, y + 0.5, i * 240});
      }
    } else {
      w.map_name = "64 x 64 open map (no shipped level yet)";
      w.state = test::NewState();
      test::SetMap(*w.state, test::BorderedMap(64, 1));
      w.poses = {{32.5, 32.5, 0},   {10.3, 50.7, 240}, {5.5, 5.5, 480},   {60.2, 3.9, 720},
                 {32.0, 60.0, 960}, {45.6, 20.1, 1200}, {2.5, 31.5, 1440}, {31.5, 2.5, 1680}};
    }
    // Every pose's rays, and the check that both marches agree on each of
    // them and on every table angle from each pose.
    for (const Pose& p : w.poses) {
      w.state->Mod.PlayerX = p.x;
      w.state->Mod.PlayerY = p.y;
      w.state->Mod.Angle = static_cast<Integer>(p.angle);
      std::vector<Ray> rays;
      for (int c = 0; c < kViewWidth; ++c) {
        const ColumnPlan plan = PlanColumn(*w.state, c);
        if (plan.outcome == ColumnOutcome::kStartOffMap || plan.outcome == ColumnOutcome::kNoMap) continue;
        const Ray r{plan.start_x, plan.start_y, plan.dx, plan.dy};
        rays.push_back(r);
        ++w.rays;
        Compare(w, r.x, r.y, r.dx, r.dy);
      }
      const RayStart start = RayStartOf(*w.state);
      if (start.fault == StartFault::kNone)
        for (int a = AngleTable::kLow; a <= AngleTable::kHigh; ++a) {
          const StepDeltas d = StepDeltasOf(w.state->Mod, a);
          Compare(w, start.x, start.y, d.dx, d.dy);
        }
      w.frames.push_back(std::move(rays));
    }
    w.walls = MakeWalls();
    return w;
  }();
  return world;
}

template <MarchResult (*March)(const CellMap&, Long, Long, Integer, Integer)>
void MarchFrames(benchmark::State& st) {
  World& w = TheWorld();
  const CellMap& map = w.state->Form.Map;
  long steps = 0;
  for (auto _ : st) {
    for (const auto& frame : w.frames)
      for (const Ray& r : frame) {
        const MarchResult m = March(map, r.x, r.y, r.dx, r.dy);
        steps += m.steps;
        benchmark::DoNotOptimize(m);
      }
  }
  st.counters["frames"] = benchmark::Counter(static_cast<double>(st.iterations() * static_cast<long>(w.frames.size())),
                                             benchmark::Counter::kIsRate);
  st.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(st.iterations()) /
                               static_cast<double>(w.frames.size());
}

void BM_MarchLiteral(benchmark::State& st) { MarchFrames<LiteralMarch>(st); }
void BM_MarchFast(benchmark::State& st) { MarchFrames<MarchRay>(st); }

void SetPose(World& w, std::size_t& pose) {
  const Pose& p = w.poses[pose];
  pose = (pose + 1) % w.poses.size();
  w.state->Mod.PlayerX = p.x;
  w.state->Mod.PlayerY = p.y;
  w.state->Mod.Angle = static_cast<Integer>(p.angle);
}

void BM_Frame(benchmark::State& st) {
  World& w = TheWorld();
  Surface pb = MakeViewPicture();
  ScriptedPlatform machine;
  const FrameIo io{machine.keys, machine.window, pb, w.walls};
  std::size_t pose = 0;
  for (auto _ : st) {
    SetPose(w, pose);
    if (RunFrame(*w.state, io) == FrameEnd::kDrawn)
      machine.presenter.ShowFrame({pb, kViewWidth, kViewHeight, kViewScale});
    benchmark::DoNotOptimize(machine.window.DrawingSurface().Row(0));
    benchmark::ClobberMemory();
  }
}

// The parts of a frame, to see where its time goes.
void BM_FramePlans(benchmark::State& st) {
  World& w = TheWorld();
  std::size_t pose = 0;
  for (auto _ : st) {
    SetPose(w, pose);
    for (int c = 0; c < kViewWidth; ++c) benchmark::DoNotOptimize(PlanColumn(*w.state, c));
  }
}

void BM_FrameClearAndDraw(benchmark::State& st) {
  World& w = TheWorld();
  Surface pb = MakeViewPicture();
  std::size_t pose = 0;
  for (auto _ : st) {
    SetPose(w, pose);
    pb.Clear();
    DrawView(*w.state, w.walls, pb);
    benchmark::ClobberMemory();
  }
}

void BM_FramePresent(benchmark::State& st) {
  Surface pb = MakeViewPicture();
  Surface window(640, 480);
  for (auto _ : st) {
    PresentView(pb, window);
    benchmark::ClobberMemory();
  }
}

void BM_Memcpy(benchmark::State& st) {
  constexpr std::size_t kBytes = 640 * 480 * 4;
  std::vector<unsigned char> from(kBytes, 0x5A), to(kBytes, 0);
  for (auto _ : st) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * static_cast<std::int64_t>(kBytes));
}

// A fifth of a second a repetition: many short repetitions, interleaved,
// show more of how the machine varies than a few long ones.
constexpr double kMinTime = 0.2;

// The timedemo of level 10: the committed demo replayed through the whole
// game headless, as fast as it goes (one iteration is the whole demo).
const std::string kTimedemo = std::string(MAZECASTER_ASSETS_DIR) + "/Demos/10.demo";
long timedemo_frames = 0;

void BM_Timedemo(benchmark::State& st) {
  demo::HeadlessGame decoder(MAZECASTER_ASSETS_DIR);
  auto pictures = LoadBuiltinPictures(decoder);
  if (!pictures) {
    st.SkipWithError(pictures.error().c_str());
    return;
  }
  for (auto _ : st) {
    demo::HeadlessGame game(MAZECASTER_ASSETS_DIR);
    const demo::ReplayResult result = demo::ReplayDemo(game.Services(), *pictures, kTimedemo, false);
    if (result.status != 0) {
      st.SkipWithError(result.error.c_str());
      return;
    }
    timedemo_frames = result.frames;
  }
  st.counters["frames"] = static_cast<double>(timedemo_frames);
}
BENCHMARK(BM_MarchLiteral)->Name("march/literal")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(BM_MarchFast)->Name("march/fast")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(BM_Frame)->Name("frame")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(BM_Memcpy)->Name("memcpy")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(BM_FramePlans)->Name("frame part/plans")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(BM_FrameClearAndDraw)->Name("frame part/clear+draw")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);
BENCHMARK(BM_Timedemo)->Name("timedemo")->Unit(benchmark::kMillisecond)->MinTime(kMinTime);
BENCHMARK(BM_FramePresent)->Name("frame part/present")->Unit(benchmark::kMicrosecond)->MinTime(kMinTime);

// Each ratio is taken per repetition, from CPU time. Random interleaving
// shuffles all benchmarks' repetitions together, so the i-th repetition of
// one benchmark and the i-th of another ran at about the same point of the
// run, and a stretch when the machine is busier falls on both; their ratio
// is one sample, and the median of the samples is quoted. Wall time would
// also count the time other programs held the core. The console shows each
// benchmark's aggregates; the repetitions themselves are only kept.
class SummaryReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate || r.repetitions <= 1) {
        shown.push_back(r);
        shown.back().run_name.min_time.clear();  // the same for all, said in the source
      }
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      cpu_[r.run_name.function_name][r.repetition_index] = r.GetAdjustedCPUTime();
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // The ratio numerator / denominator of every repetition both ran; the
  // numerator's time is divided by `per` first (e.g. a demo's frames).
  std::vector<double> Ratios(const std::string& numerator, const std::string& denominator, double per = 1) const {
    std::vector<double> ratios;
    const auto n = cpu_.find(numerator);
    const auto d = cpu_.find(denominator);
    if (n == cpu_.end() || d == cpu_.end() || per <= 0) return ratios;
    for (const auto& [repetition, top] : n->second) {
      const auto bottom = d->second.find(repetition);
      if (bottom != d->second.end() && bottom->second > 0) ratios.push_back(top / per / bottom->second);
    }
    return ratios;
  }
  // The CPU times of one benchmark's repetitions, in its unit.
  std::vector<double> Times(const std::string& name) const {
    std::vector<double> times;
    if (const auto it = cpu_.find(name); it != cpu_.end())
      for (const auto& [repetition, time] : it->second) times.push_back(time);
    return times;
  }

 private:
  std::map<std::string, std::map<std::int64_t, double>> cpu_;
};

// The q-quantile of sorted values, interpolating between neighbours.
double Quantile(const std::vector<double>& sorted, double q) {
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

void PrintRatio(const char* label, std::vector<double> ratios) {
  if (ratios.empty()) {
    std::printf("%s n/a (not run)\n", label);
    return;
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("%s %.1fx   (CPU time, median of %zu repetitions; quartiles %.1f-%.1fx, range %.1f-%.1fx)\n",
              label, Quantile(ratios, 0.5), ratios.size(), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
              ratios.front(), ratios.back());
}

// The cores this program may run on, as nproc counts them.
int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(std::thread::hardware_concurrency());
  return CPU_COUNT(&set);
}

std::string LoadAverage() {
  double load[3];
  if (getloadavg(load, 3) != 3) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
  return text;
}

}  // namespace
}  // namespace mc

int main(int argc, char** argv) {
  // Before anything of ours runs, so that it shows what else the machine is doing.
  const std::string load_before = mc::LoadAverage();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  mc::World& w = mc::TheWorld();
  std::printf("map: %s, %zu poses, %ld rays\n", w.map_name.c_str(), w.poses.size(), w.rays);
  std::printf("march mismatches (fast vs literal): %ld of %ld rays\n", w.mismatches, w.checked);
  std::fflush(stdout);

  mc::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\ncores: %d; load average (1, 5, 15 min): %s at start, %s at end\n", mc::Cores(),
              load_before.c_str(), mc::LoadAverage().c_str());
  mc::PrintRatio("march speedup:", reporter.Ratios("march/literal", "march/fast"));
  mc::PrintRatio("frame vs memcpy:", reporter.Ratios("frame", "memcpy"));
  // The timedemo's time is in ms, memcpy's in microseconds.
  if (std::vector<double> ms = reporter.Times("timedemo"); !ms.empty() && mc::timedemo_frames > 0) {
    std::sort(ms.begin(), ms.end());
    const double median = mc::Quantile(ms, 0.5);
    std::printf("timedemo level 10: %ld frames, %.0f fps (CPU time, median of %zu repetitions: %.0f ms a run)\n",
                mc::timedemo_frames, 1000.0 * static_cast<double>(mc::timedemo_frames) / median, ms.size(), median);
    mc::PrintRatio("timedemo frame vs memcpy:",
                   reporter.Ratios("timedemo", "memcpy", static_cast<double>(mc::timedemo_frames) / 1000.0));
  }
  return w.mismatches == 0 ? 0 : 1;
}
