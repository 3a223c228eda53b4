// The level editor for every screen and every hand: a phone's landscape
// screen, the keyboard alone (the Tab order, the cell cursor, focus across
// Play), and files and links of any size, each answered within seconds.
//   node --test tests/web/editor-reach.test.mjs   with MAZECASTER_SITE set
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { deflateRawSync } from "node:zlib";
import { servedSite, until } from "./harness.mjs";
import { levelBmp } from "./level-pictures.mjs";

const served = servedSite();
const work = mkdtempSync(join(tmpdir(), "mazecaster-reach-"));
after(() => rmSync(work, { recursive: true, force: true }));

const PHONE = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const DESKTOP = { width: 1280, height: 800 };

async function openEditor(viewport, query = "") {
  const page = await served.browser.newPage();
  page.problems = [];
  page.on("pageerror", (e) => page.problems.push(e.message));
  await page.setViewport(viewport);
  await page.goto(served.base + "editor.html" + query);
  await until(page, "the editor never got ready", () => window.editor && window.editor.ready, 30);
  return page;
}

const status = (page) => page.$eval("#status", (s) => s.textContent);
const cell = (page, x, y) => page.evaluate((x, y) => { const g = window.editor.grid(); return g.cells[y * g.side + x]; }, x, y);

async function generate(page, side) {
  await page.$eval("#gen-size", (e, n) => (e.value = n), side);
  const was = await page.evaluate(() => window.editor.version());
  await page.click("#generate");
  await until(page, "Generate made no maze", (v) => window.editor.version() > v && !document.getElementById("generate").disabled, 60, was);
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

// The ids (or what stands in for them) that Tab reaches, once round the page.
async function tabOrder(page) {
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const seen = [];
  for (let i = 0; i < 80; i++) {
    await page.keyboard.press("Tab");
    const id = await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || (e.name ? `${e.name}=${e.value}` : e.tagName.toLowerCase() + ":" + (e.textContent || "").trim().slice(0, 12));
    });
    if (seen.includes(id)) break;
    seen.push(id);
  }
  return seen;
}

test("on a phone's landscape screen the grid is wide and a maze is painted from the keyboard", async () => {
  const page = await openEditor(PHONE);
  await generate(page, 31);
  const width = await page.$eval("#marks", (c) => c.getBoundingClientRect().width);
  assert.ok(width >= 300, `the grid is ${width} px wide`);
  // The checks are one tap away from the status line, which stays in sight.
  await page.click("#to-checks");
  await until(page, "the checks never came into sight", () => {
    const r = document.getElementById("checks").getBoundingClientRect();
    return r.top >= 0 && r.top < window.innerHeight;
  });

  const order = await tabOrder(page);
  for (const id of ["new", "generate", "open-file", "shipped", "play", "zoom-fit", "marks", "to-checks", "angle"])
    assert.ok(order.includes(id), `Tab never reaches ${id}: ${order.join(" ")}`);

  await page.focus("#marks");
  // To the top corner the grid shows on the right, which mirrored is (0, 0),
  // then one cell in: (1, 1).
  await press(page, "ArrowUp", 40);
  await press(page, "ArrowRight", 40);
  await press(page, "ArrowDown");
  await press(page, "ArrowLeft");
  await press(page, "e");
  await press(page, " ");
  assert.equal(await cell(page, 1, 1), 8, "Space painted no exit under the cursor");

  const before = await Promise.all([2, 3, 4].map((y) => cell(page, 1, y)));
  await press(page, "5");
  await page.keyboard.down("Shift");
  await press(page, "ArrowDown", 3);
  await page.keyboard.up("Shift");
  assert.deepEqual(await Promise.all([2, 3, 4].map((y) => cell(page, 1, y))), [5, 5, 5], "Shift and arrows painted no line");
  await page.keyboard.down("Control");
  await press(page, "z");
  await page.keyboard.up("Control");
  assert.deepEqual(await Promise.all([2, 3, 4].map((y) => cell(page, 1, y))), before, "one undo did not take the line back");
  assert.equal(await cell(page, 1, 1), 8);

  // A rectangle: a corner at (1, 4), the other at (3, 6).
  await press(page, "r");
  await press(page, "2");
  await press(page, "Enter");
  await press(page, "ArrowDown", 2);
  await press(page, "ArrowLeft", 2);
  await press(page, "Enter");
  for (let y = 4; y <= 6; y++) for (let x = 1; x <= 3; x++) assert.equal(await cell(page, x, y), 2, `(${x}, ${y}) not in the rectangle`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("at 1280 x 800 the largest level fits, and the checks are in sight", async () => {
  const page = await openEditor(DESKTOP);
  await page.$eval("#new-size", (e) => (e.value = 255));
  await page.click("#new");
  await until(page, "no 255 x 255 level", () => window.editor.grid().side === 255);
  const fits = () => page.evaluate(() => {
    const grid = document.getElementById("marks").getBoundingClientRect();
    const box = document.getElementById("grid-box").getBoundingClientRect();
    return grid.right <= box.right && grid.bottom <= box.bottom && grid.width >= 255;
  });
  assert.ok(await fits(), "the new 255 x 255 level is cut off");
  await page.click("#zoom-in");
  await page.click("#zoom-in");
  assert.ok(!(await fits()), "zooming in changed nothing");
  await page.click("#zoom-fit");
  assert.ok(await fits(), "Fit did not show the whole level");
  const checksTop = await page.$eval("#checks", (c) => c.getBoundingClientRect().top);
  assert.ok(checksTop < 800 - 60, `the checks start at ${checksTop} px, below the screen`);
  await page.close();
});

test("Play refuses a level with no start in sight, and focus comes back after Esc", async () => {
  const page = await openEditor(DESKTOP);
  await page.click("#new");
  await page.focus("#play");
  await press(page, "Enter");
  assert.ok(await page.$eval("#play-box", (b) => b.hidden), "a level with no start was played");
  assert.match(await status(page), /needs a start/);
  const onTop = await page.$eval("#status", (s) => {
    const r = s.getBoundingClientRect();
    return document.elementFromPoint(r.left + 2, r.top + r.height / 2) === s;
  });
  assert.ok(onTop, "the reason is covered");

  await generate(page, 15);
  await page.focus("#play");
  await press(page, "Enter");
  await until(page, "the game never showed", () => !document.getElementById("play-box").hidden);
  const frame = await (await page.$("#play-frame")).contentFrame();
  await frame.waitForFunction(() => window.Module && Module.mazecaster && Module.mazecaster.frames > 0, { timeout: 30000, polling: 50 });
  await press(page, "Escape");
  await until(page, "Esc never came back", () => document.getElementById("play-box").hidden);
  assert.equal(await page.evaluate(() => document.activeElement.id), "play", "the focus was lost on the way back");
  await page.close();
});

// A picture wider than a level, one far taller than it needs (the game
// reads its top rows; an engine's heap grows to take it), no picture at
// all, and a file of 16 MB.
const FILES = [
  ["tall.bmp", () => levelBmp(Array.from({ length: 1000 }, () => "#".repeat(255))), /Opened tall\.bmp: 255 x 255/],
  ["wide.bmp", () => levelBmp(Array.from({ length: 300 }, () => "#".repeat(900))), /900 pixels wide/],
  ["photo.png", () => Buffer.from("\x89PNG\r\n\x1a\n" + "x".repeat(5000), "latin1"), /not a BMP picture/],
  ["film.bmp", () => Buffer.concat([Buffer.from("BM"), Buffer.alloc(16 << 20)]), /16\.0 MB, too large/],
];

test("a file of any size is answered within 2 s", async () => {
  const page = await openEditor(DESKTOP);
  for (const [name, make, answer] of FILES) {
    const path = join(work, name);
    writeFileSync(path, make());
    await page.evaluate(() => (document.getElementById("status").textContent = ""));
    const input = await page.$("#open-file");
    const t0 = Date.now();
    await input.uploadFile(path);
    await until(page, `${name} got no answer`, () => document.getElementById("status").textContent !== "", 10);
    const took = Date.now() - t0;
    assert.match(await status(page), answer, name);
    assert.ok(took < 2000, `${name} took ${took} ms`);
    assert.equal(await page.evaluate(() => 1 + 1), 2);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

const base64url = (bytes) => Buffer.from(bytes).toString("base64url");
const LINKS = [
  ["a 200 MB bomb", () => base64url(deflateRawSync(Buffer.alloc(200e6, 1))), /longer than the link of the largest level/],
  ["a 20 MB bomb", () => base64url(deflateRawSync(Buffer.alloc(20e6, 1))), /more than the largest level/],
  ["letters of no link", () => "not a level!", /letters a level link never uses/],
  ["a cut link", () => base64url(deflateRawSync(Buffer.from([1, 40, ...new Array(1600).fill(7)]))).slice(0, 6), /damaged/],
  ["a wrong size", () => base64url(deflateRawSync(Buffer.from([1, 9, 0, 0, 0]))), /says 9 x 9 cells but holds 3/],
];

test("a damaged or swollen share link says what is wrong within 2 s", async () => {
  const page = await served.browser.newPage();
  await page.setViewport(DESKTOP);
  for (const [what, make, answer] of LINKS) {
    const link = make();
    await page.goto(served.base + "editor.html?map=" + link);
    await until(page, `${what}: the editor never got ready`, () => window.editor && window.editor.ready, 30);
    const said = await status(page);
    assert.match(said, /cannot be opened/, what);
    assert.match(said, answer, what);
    // The link's own time, without the engine's start-up.
    const took = await page.evaluate(async (link) => {
      const { unpackLevel } = await import("./editor-share.js");
      const t0 = performance.now();
      await unpackLevel(link).catch(() => {});
      return performance.now() - t0;
    }, link);
    assert.ok(took < 2000, `${what} took ${took} ms`);
  }
  await page.close();
});
