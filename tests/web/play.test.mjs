// The browser build played in headless Chromium as a player would: the
// title, the options, Start, walking, C (the downloaded Pic.bmp must be the
// very file the desktop game writes for the same keys), a game inside the
// game, a background tab pausing it, Esc and its two boxes, and the exit's
// question on a level set the page was pointed at.
//   node --test tests/web/    with MAZECASTER_SITE (build-web/site),
//   MAZECASTER_DESKTOP (the desktop game's binary) and MAZECASTER_ASSETS set.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";
import { levelBmp } from "./level-pictures.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.env.MAZECASTER_SITE || "build-web/site");
const desktop = resolve(process.env.MAZECASTER_DESKTOP || "build/mazecaster");
const assets = resolve(process.env.MAZECASTER_ASSETS || "assets");
const work = mkdtempSync(join(tmpdir(), "mazecaster-web-"));
const evidence = resolve(process.env.MAZECASTER_WEB_EVIDENCE || "build-web/evidence");

let server, browser, base;

before(async () => {
  // Level 1 of another set: the exit two cells ahead of the start.
  mkdirSync(join(work, "levels"));
  writeFileSync(join(work, "levels", "1.bmp"), levelBmp(["#####", "##E##", "#...#", "#.S.#", "#####"]));
  server = await serve(site, 0, { "/test-levels/": join(work, "levels") });
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // A page that stops answering fails its test in this time, not in minutes.
    protocolTimeout: 30000,
    // Root, as CI is, cannot use Chromium's sandbox.
    args: ["--no-sandbox", "--disable-gpu", "--mute-audio"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (process.env.KEEP_WEB !== "1") rmSync(work, { recursive: true, force: true });
});

// A page of the game with its downloads going to `downloads`.
async function open(query, downloads, viewport = { width: 900, height: 640 }) {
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
  await page.goto(base + query);
  await until(page, "the title never showed", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
  page.problems = problems;
  return page;
}

// Polls `fn` in the page until it is true, or fails with `what`.
async function until(page, what, fn, seconds = 10, ...args) {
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
async function untilHere(what, fn, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  while (!fn()) {
    if (Date.now() > deadline) throw new Error(`${what} (waited ${seconds} s)`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The options screen is up: Start's grey face and black bottom edge, as
// the desktop tests look for them.
function optionsShown() {
  const c = document.getElementById("screen").getContext("2d");
  const at = (x, y) => [...c.getImageData(x, y, 1, 1).data.slice(0, 3)].join(",");
  return at(230, 368) === "192,192,192" && at(250, 376) === "0,0,0" && at(96, 80) === "128,128,128";
}

// A click at a point of the 640 x 480 window, wherever the page put it.
async function clickWindow(page, x, y) {
  const box = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / c.width };
  });
  await page.mouse.click(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
}

const frames = (page) => page.evaluate(() => Number(Module.mazecaster.caption) || 0);

// Holds a key for `count` frames of play, counted by the caption.
async function holdFor(page, key, count) {
  const from = await frames(page);
  await page.keyboard.down(key);
  await until(page, `${key} was not held for ${count} frames`, (n) => Number(Module.mazecaster.caption) >= n, 10, from + count);
  await page.keyboard.up(key);
}

const untilCaption = (page, caption, seconds = 10) =>
  until(page, `the caption never became "${caption}"`, (c) => Module.mazecaster.caption === c, seconds, caption);

async function startGame(page) {
  await page.keyboard.press("s");
  await until(page, "the options screen never showed", optionsShown);
  await clickWindow(page, 250, 360);
  await until(page, "the game never counted frames", () => Number(Module.mazecaster.caption) > 3);
}

test("a session played in the browser saves the desktop game's Pic.bmp, and replays there", async () => {
  const downloads = join(work, "downloads");
  const page = await open("?record", downloads);
  await startGame(page);
  await holdFor(page, "ArrowUp", 12);
  await holdFor(page, "ArrowLeft", 6);
  await page.keyboard.press("c");
  const shot = join(downloads, "Pic.bmp");
  await untilHere("C offered no Pic.bmp download", () => existsSync(shot) && readFileSync(shot).length === 921654);

  // A game inside the game, and the tab in the background meanwhile.
  await startGame(page);
  await holdFor(page, "ArrowRight", 5);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const paused = await frames(page);
  await new Promise((r) => setTimeout(r, 400));  // what a paused game must not do in that time is count
  assert.ok((await frames(page)) <= paused + 1, "the game went on in a background tab");
  await page.evaluate(() => {
    delete document.hidden;
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await until(page, "the game did not carry on in the foreground", (n) => Number(Module.mazecaster.caption) > n + 3, 10, paused);

  await page.keyboard.press("Escape");
  await untilCaption(page, "Thanks 4 Playing!");
  await page.keyboard.press("Enter");
  await untilCaption(page, "Reverting to original screen res");
  await page.keyboard.press("Enter");
  await until(page, "the game did not end after Esc", () => Module.mazecaster.over === 0);
  assert.equal(await page.$eval("#thanks", (e) => e.hidden), false, "no thanks-for-playing screen");
  assert.deepEqual(await page.evaluate(() => Module.mazecaster.downloads), ["Pic.bmp"]);
  const demo = await page.evaluate(() => FS.readFile("/game/session.demo", { encoding: "utf8" }));
  assert.equal((demo.match(/ s 1 Real 0/g) || []).length, 2, "the demo does not hold both Starts");
  assert.deepEqual(page.problems, []);
  await page.close();

  // The desktop game, fed what the browser's game consumed, headless.
  writeFileSync(join(work, "session.demo"), demo);
  const app = join(work, "app");
  mkdirSync(app);
  cpSync(desktop, join(app, "mazecaster"));
  for (const folder of ["Levels", "Real", "Wierd"]) cpSync(join(assets, folder), join(app, folder), { recursive: true });
  const env = { ...process.env, SDL_VIDEODRIVER: "dummy" };
  delete env.DISPLAY;
  const line = execFileSync(join(app, "mazecaster"), ["--timedemo", join(work, "session.demo")], { env, cwd: work });
  assert.match(String(line), /frames, .* fps, last view CRC-32 [0-9a-f]{8}/);
  const desktopShot = readFileSync(join(app, "Pic.bmp"));
  assert.ok(desktopShot.equals(readFileSync(shot)), "the browser's Pic.bmp differs from the desktop game's");
});

test("the exit's question on a level set the page points at: Yes plays again, No says farewell", async () => {
  const page = await open("?levels=test-levels/");
  await startGame(page);
  await page.keyboard.down("ArrowUp");
  await untilCaption(page, "Level Complete");
  await page.keyboard.up("ArrowUp");
  await page.keyboard.press("y");
  await until(page, "Yes did not bring back the options screen", optionsShown);
  await clickWindow(page, 250, 360);
  await page.keyboard.down("ArrowUp");
  await untilCaption(page, "Level Complete");
  await page.keyboard.up("ArrowUp");
  await page.keyboard.press("n");
  await untilCaption(page, "Thanks 4 Playing!");
  await page.keyboard.press("Enter");
  await until(page, "the game did not end after No", () => Module.mazecaster.over === 0);
  await page.close();
});

test("the canvas is scaled by whole factors to fit the page", async () => {
  mkdirSync(evidence, { recursive: true });
  for (const [width, height, scale] of [[800, 600, 1], [1400, 1100, 2], [2000, 1600, 3]]) {
    const page = await open("", null, { width, height });
    await page.keyboard.press("s");
    await until(page, "the options screen never showed", optionsShown);
    const shown = await page.$eval("#screen", (c) => [c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
    assert.deepEqual(shown, [640 * scale, 480 * scale], `at ${width} x ${height}`);
    await page.screenshot({ path: join(evidence, `options-${width}x${height}.png`) });
    await page.close();
  }
});
