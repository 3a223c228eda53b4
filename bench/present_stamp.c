/* Notes when each picture reaches SDL: preloaded into the game
 * (LD_PRELOAD), it writes the monotonic time in nanoseconds of every
 * SDL_UpdateWindowSurface(Rects) and SDL_RenderPresent call, one a line, to
 * the file named by PRESENT_STAMPS. A benchmark's tool, never linked into
 * the game. Built by bench/present_gaps.sh. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE *stamps;

static void Stamp(void) {
  if (!stamps) {
    const char *path = getenv("PRESENT_STAMPS");
    if (!path || !(stamps = fopen(path, "w"))) return;
  }
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  /* Flushed at once: the game is ended by a signal. */
  fprintf(stamps, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  fflush(stamps);
}

int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int count) {
  static int (*real)(void *, const void *, int);
  if (!real) real = (int (*)(void *, const void *, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  Stamp();
  return real(window, rects, count);
}

int SDL_UpdateWindowSurface(void *window) {
  static int (*real)(void *);
  if (!real) real = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  Stamp();
  return real(window);
}

void SDL_RenderPresent(void *renderer) {
  static void (*real)(void *);
  if (!real) real = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  Stamp();
  real(renderer);
}
