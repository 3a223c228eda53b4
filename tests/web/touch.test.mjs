// Touch play on a phone, in headless Chromium: quick taps on the on-screen
// turn key each turn the view, the frames keep coming while a finger taps
// (the browser holds the page's timers back after a touch starts), and a
// finger sliding from one key onto the next moves the press with it.
//   node --test tests/web/    as play.test.mjs
import assert from "node:assert/strict";
import { test } from "node:test";
import { frames, open as openAt, optionsShown, servedSite, until } from "./harness.mjs";

const phone = { width: 844, height: 390, hasTouch: true, isMobile: true };
const served = servedSite();
const open = (query) => openAt(served.browser, served.base + query, { viewport: phone });
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function centreOf(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

// Into play by touch alone, recording the session.
async function playByTouch() {
  const page = await open("?record");
  const s = await centreOf(page, 'button[data-key="s"]');
  await page.touchscreen.tap(s.x, s.y);
  await until(page, "S by touch did not show the options", optionsShown);
  const start = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect(), scale = r.width / Module.mazecaster.picture.width;
    return { x: r.left + 250.5 * scale, y: r.top + 360.5 * scale };
  });
  await page.touchscreen.tap(start.x, start.y);
  await until(page, "a tap on Start did not start the game", () => Number(Module.mazecaster.caption) > 3);
  return page;
}

const afterFrames = (page, count) =>
  frames(page).then((from) =>
    until(page, `play did not go on for ${count} frames`, (n) => Number(Module.mazecaster.caption) >= n, 10, from + count));

// What each frame of play did with the arrows, from the demo being
// recorded: a line a frame, with the keys that went down (k) and up (u) in
// its pump, then the arrows it polled held or not.
async function polledFrames(page) {
  const demo = await page.evaluate(() => FS.readFile("/game/session.demo", { encoding: "utf8" }));
  return demo
    .split("\n")
    .filter((line) => line.startsWith("D ") && line.includes(" h 39 "))
    .map((line) => ({
      up: line.includes("h 38 -128"),
      right: line.includes("h 39 -128"),
      rightDown: / k 39 /.test(line),
      rightUp: / u 39 /.test(line),
    }));
}

// From the page: when each frame came (its caption) and when each touch
// started, on the page's clock.
function logFramesAndTouches() {
  const log = (window.frameLog = { frames: [], touches: [] });
  const setCaption = Module.mazecaster.setCaption.bind(Module.mazecaster);
  Module.mazecaster.setCaption = (text) => {
    setCaption(text);
    log.frames.push(performance.now());
  };
  window.addEventListener("pointerdown", () => log.touches.push(performance.now()), true);
}

test("eight 60 ms taps on the turn key each turn the view, and the frames keep coming", async () => {
  const page = await playByTouch();
  await page.evaluate(logFramesAndTouches);
  const right = await centreOf(page, 'button[data-key="ArrowRight"]');
  for (let i = 0; i < 8; ++i) {
    const finger = await page.touchscreen.touchStart(right.x, right.y);
    await pause(60);
    await finger.end();
    await afterFrames(page, 4);  // each tap its own press
  }
  const polled = await polledFrames(page);
  // Each press is held from the frame whose pump saw it go down until the
  // one that saw it come up, and for one frame at least.
  let presses = 0, due = 0, from = -1;
  polled.forEach((f, i) => {
    if (f.rightDown) from = i;
    if (f.rightUp && from >= 0) {
      ++presses;
      due += Math.max(1, i - from);
    }
  });
  const steps = polled.filter((f) => f.right).length;
  // A browser holds timers back for about a tenth of a second after a touch
  // starts: paced by them alone, the first frame came 81 to 116 ms after
  // each touch; the frame period is 29 ms.
  const waits = await page.evaluate(() => {
    const { frames, touches } = window.frameLog;
    return touches.map((t) => frames.find((f) => f > t) - t).sort((a, b) => a - b);
  });
  const median = waits[Math.floor(waits.length / 2)];
  console.log(`eight taps: ${presses} presses, ${steps} steps (${due} due); the first frame after a touch ` +
    `started came after ${waits.map(Math.round).join(", ")} ms`);
  assert.equal(presses, 8, "a tap turned nothing, or two ran together");
  assert.equal(steps, due, "a press was not held for the frames it lasted");
  assert.equal(waits.length, 8);
  assert.ok(median < 60, `the frames stalled after a touch started: ${median} ms (median)`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a finger sliding from the walk key onto the turn key turns", async () => {
  const page = await playByTouch();
  const up = await centreOf(page, 'button[data-key="ArrowUp"]');
  const right = await centreOf(page, 'button[data-key="ArrowRight"]');
  const finger = await page.touchscreen.touchStart(up.x, up.y);
  await afterFrames(page, 5);
  await finger.move(right.x, right.y);
  await afterFrames(page, 5);
  await finger.end();
  await afterFrames(page, 3);
  const polled = await polledFrames(page);
  const walkedAt = polled.findIndex((f) => f.up && !f.right);
  const turnedAt = polled.findIndex((f) => f.right && !f.up);
  assert.ok(walkedAt >= 0, "the walk key never walked");
  assert.ok(turnedAt > walkedAt, "sliding onto the turn key never turned");
  assert.ok(polled.slice(turnedAt).every((f) => !f.up), "the walk key stayed held after the finger left it");
  assert.ok(!polled.at(-1).right, "the turn key stayed held after the finger lifted");
  assert.equal(await page.$$eval(".pad button.held", (b) => b.length), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});
