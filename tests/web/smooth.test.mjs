// Smooth motion in the browser: while turning, the canvas is given more
// pictures than the game counts frames, each a view between two frames;
// ?smooth=0 gives it one a frame; and a timedemo, which draws nothing
// between its frames, ends on the desktop's view CRC either way.
//   node --test tests/web/    as play.test.mjs
import assert from "node:assert/strict";
import { test } from "node:test";
import { frames, open as openAt, servedSite, startGame, until } from "./harness.mjs";

const served = servedSite();

const open = (query) => openAt(served.browser, served.base + query);

// Holds Left for `count` frames, counted by the caption, and returns the
// frames and what reached the canvas meanwhile: every picture, and those
// unlike the one before (a sample of their pixels).
async function turnFor(page, count) {
  await page.evaluate(() => {
    const m = Module.mazecaster;
    const show = m.showFrame;
    m.seen = { pictures: 0, changed: 0, last: null };
    m.showFrame = function (rgba, width, height) {
      let sample = 0;
      for (let i = 0; i < rgba.length; i += 4 * 97) sample = (sample * 31 + rgba[i] + (rgba[i + 1] << 8) + (rgba[i + 2] << 16)) >>> 0;
      this.seen.pictures++;
      if (sample !== this.seen.last) this.seen.changed++;
      this.seen.last = sample;
      return show.call(this, rgba, width, height);
    };
  });
  const from = await frames(page);
  await page.keyboard.down("ArrowLeft");
  await until(page, `Left was not held for ${count} frames`, (n) => Number(Module.mazecaster.caption) >= n, 20, from + count);
  await page.keyboard.up("ArrowLeft");
  const seen = await page.evaluate(() => Module.mazecaster.seen);
  return { frames: (await frames(page)) - from, pictures: seen.pictures, changed: seen.changed };
}

test("turning, the canvas gets more pictures than frames; with ?smooth=0 one a frame", async (t) => {
  const smooth = await open("");
  await startGame(smooth);
  const glided = await turnFor(smooth, 70);
  await smooth.close();
  t.diagnostic(`smooth: ${JSON.stringify(glided)}`);
  // About 60 a second against 35 frames; a loaded machine drops a few.
  assert.ok(glided.changed > glided.frames * 1.25, `smooth: ${JSON.stringify(glided)}`);

  const plain = await open("?smooth=0");
  await startGame(plain);
  const stepped = await turnFor(plain, 70);
  await plain.close();
  t.diagnostic(`?smooth=0: ${JSON.stringify(stepped)}`);
  // The frame counted before the key went down may show after it.
  assert.ok(stepped.pictures <= stepped.frames + 1, `?smooth=0: ${JSON.stringify(stepped)}`);
  assert.ok(stepped.changed >= stepped.frames - 1, `?smooth=0: ${JSON.stringify(stepped)}`);
});

test("the level 10 demo as a timedemo ends on the desktop's view CRC, smooth motion on or off", async () => {
  for (const query of ["?timedemo=demos/10.demo", "?timedemo=demos/10.demo&smooth=0"]) {
    const page = await open(query);
    await until(page, `${query}: the timedemo did not finish`, () => Module.mazecaster.timedemo, 180);
    const line = await page.evaluate(() => Module.mazecaster.timedemo);
    await page.close();
    assert.match(line, /^5265 frames, .* last view CRC-32 7db8f057$/, query);
  }
});
