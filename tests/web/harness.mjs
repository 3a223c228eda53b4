// What the browser tests share: the site served on 127.0.0.1, headless
// Chromium, and the moves of a player (keys, clicks, holding a key for so
// many frames) with waits that poll against a deadline.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before } from "node:test";
import { launchChromium } from "./chromium.mjs";
import { levelBmp } from "./level-pictures.mjs";
import { serve } from "./serve.mjs";
export { levelBmp };

export const site = resolve(process.env.MAZECASTER_SITE || "build-web/site");
export const desktop = resolve(process.env.MAZECASTER_DESKTOP || "build/mazecaster");
export const assets = resolve(process.env.MAZECASTER_ASSETS || "assets");
export const evidence = resolve(process.env.MAZECASTER_WEB_EVIDENCE || "build-web/evidence");

export function launchBrowser() {
  // A page that stops answering fails its test in this time, not in minutes.
  return launchChromium({ protocolTimeout: 30000 });
}

// The site on a port of its own and one browser, for the tests of a file:
// started before the first, closed after the last. With `testLevels`, a
// folder, level 1 of another set is written there and served at
// /test-levels/: the exit two cells ahead of the start.
export function servedSite({ testLevels } = {}) {
  const served = { server: null, browser: null, base: "" };
  before(async () => {
    const mounts = {};
    if (testLevels) {
      mkdirSync(join(testLevels, "levels"));
      writeFileSync(join(testLevels, "levels", "1.bmp"), levelBmp(["#####", "##E##", "#...#", "#.S.#", "#####"]));
      mounts["/test-levels/"] = join(testLevels, "levels");
    }
    served.server = await serve(site, 0, mounts);
    served.base = `http://127.0.0.1:${served.server.address().port}/`;
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.close();
  });
  return served;
}

// Whether the offline copy keeps `file` only once it is first used (the
// editor, the demos...), as the site's service worker says.
export function keptLater(folder) {
  const later = new RegExp(/const LATER = \/(.+)\/;/.exec(readFileSync(join(folder, "sw.js"), "utf8"))[1]);
  return (file) => later.test(file);
}

// A page of the game at `url`, with its downloads going to
// `downloads`; `prepare(page)` runs before the page loads.
export async function open(browser, url, { downloads = null, viewport = { width: 900, height: 640 }, prepare } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().includes("404")) problems.push(m.text());
  });
  await page.setViewport(viewport);
  if (downloads) {
    mkdirSync(downloads, { recursive: true });
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  if (prepare) await prepare(page);
  await page.goto(url);
  await until(page, "the title never showed", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
  page.problems = problems;
  return page;
}

// Polls `fn` in the page until it is true, or fails with `what`.
export async function until(page, what, fn, seconds = 10, ...args) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 20 }, ...args);
  } catch (error) {
    const caption = await page.evaluate(() => Module.mazecaster && Module.mazecaster.caption).catch(() => "?");
    mkdirSync(evidence, { recursive: true });
    await page.screenshot({ path: join(evidence, "failure.png") }).catch(() => {});
    throw new Error(`${what} (waited ${seconds} s; caption "${caption}"; screenshot in ${evidence})`);
  }
}

// Polls a condition in the test until it holds, or fails with `what`.
export async function untilHere(what, fn, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  while (!fn()) {
    if (Date.now() > deadline) throw new Error(`${what} (waited ${seconds} s)`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The options screen is up: Start's grey face and black bottom edge, as
// the desktop tests look for them.
export function optionsShown() {
  const c = Module.mazecaster.picture.getContext("2d");
  const at = (x, y) => [...c.getImageData(x, y, 1, 1).data.slice(0, 3)].join(",");
  return at(230, 368) === "192,192,192" && at(250, 376) === "0,0,0" && at(96, 80) === "128,128,128";
}

// A click at a point of the 640 x 480 window, wherever the page put it.
export async function clickWindow(page, x, y) {
  const box = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / Module.mazecaster.picture.width };
  });
  await page.mouse.click(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
}

export const frames = (page) => page.evaluate(() => Number(Module.mazecaster.caption) || 0);

// Holds a key for `count` frames of play, counted by the caption.
export async function holdFor(page, key, count) {
  const from = await frames(page);
  await page.keyboard.down(key);
  await until(page, `${key} was not held for ${count} frames`, (n) => Number(Module.mazecaster.caption) >= n, 10, from + count);
  await page.keyboard.up(key);
}

export const untilCaption = (page, caption, seconds = 10) =>
  until(page, `the caption never became "${caption}"`, (c) => Module.mazecaster.caption === c, seconds, caption);

export async function startGame(page) {
  await page.keyboard.press("s");
  await until(page, "the options screen never showed", optionsShown);
  await clickWindow(page, 250, 360);
  await until(page, "the game never counted frames", () => Number(Module.mazecaster.caption) > 3);
}


// Starts the game and holds `key` until the level is complete: on the
// test levels (servedSite's testLevels), the key that walks.
export async function walkToExit(page, key) {
  await startGame(page);
  await page.keyboard.down(key);
  await untilCaption(page, "Level Complete");
  await page.keyboard.up(key);
}
