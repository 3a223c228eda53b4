// From a key press to the first change of the picture on the screen, as a
// player feels it: presses a key through XTest at a random moment, then
// polls a band of the screen through shared memory until its pixels
// change. Prints each delay in milliseconds, then the median and quartiles.
// A benchmark tool for bench/window_bench.sh, never part of the test suite.
//   key_to_picture KEYSYM TRIALS [BAND_Y BAND_HEIGHT]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The band of the screen, read through shared memory: one request, no copy
// through the socket, so a poll costs a fraction of a millisecond.
class ScreenBand {
 public:
  ScreenBand(Display* display, int y, int height) : display_(display), y_(y) {
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                             ZPixmap, nullptr, &shm_, static_cast<unsigned>(DisplayWidth(display, screen)),
                             static_cast<unsigned>(height));
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height),
                        IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display, &shm_);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  }
  ~ScreenBand() {
    XShmDetach(display_, &shm_);
    shmdt(shm_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
  }
  std::vector<char> Read() {
    XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, y_, AllPlanes);
    return {image_->data, image_->data + static_cast<std::ptrdiff_t>(image_->bytes_per_line) * image_->height};
  }

 private:
  Display* display_;
  int y_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

// Presses `key` `trials` times and prints each delay, then the median and
// quartiles; 1 when the picture never changed.
int MeasureDelays(Display* display, KeyCode key, int trials, int band_y, int band_h) {
  ScreenBand band(display, band_y, band_h);
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause_us(150'000, 250'000);  // spread the press over the frame

  std::vector<double> delays;
  for (int trial = 0; trial < trials; ++trial) {
    std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
    const std::vector<char> before = band.Read();
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XFlush(display);
    const Clock::time_point pressed = Clock::now();
    bool changed = false;
    while (Clock::now() - pressed < std::chrono::milliseconds(500)) {
      if (band.Read() != before) {
        changed = true;
        break;
      }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    if (changed) {
      delays.push_back(ms);
      std::printf("%.1f\n", ms);
    }
  }
  if (delays.empty()) {
    std::fprintf(stderr, "key_to_picture: the picture never changed\n");
    return 1;
  }
  std::sort(delays.begin(), delays.end());
  const auto at = [&](double q) { return delays[static_cast<std::size_t>(q * static_cast<double>(delays.size() - 1) + 0.5)]; };
  std::printf("key to picture: median %.1f ms, quartiles %.1f-%.1f ms, %zu presses\n", at(0.5), at(0.25), at(0.75),
              delays.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: key_to_picture KEYSYM TRIALS [BAND_Y BAND_HEIGHT]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display || !XShmQueryExtension(display)) {
    std::fprintf(stderr, "key_to_picture: no X display with shared memory\n");
    return 1;
  }
  const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
  const int trials = std::atoi(argv[2]);
  const int height = DisplayHeight(display, DefaultScreen(display));
  const int band_y = argc > 3 ? std::atoi(argv[3]) : height / 2 - 8;
  const int band_h = argc > 4 ? std::atoi(argv[4]) : 16;
  const int status = MeasureDelays(display, key, trials, band_y, band_h);
  XCloseDisplay(display);
  return status;
}
