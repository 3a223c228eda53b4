// The level editor (editor.html) in headless Chromium, used as a level
// maker would: painting with the pointer, the checks, the live view against
// the desktop renderer, Generate, Download, Play and Share, and every
// shipped level opened and saved unchanged.
//   node --test tests/web/    with MAZECASTER_SITE (build-web/site),
//   MAZECASTER_VIEWCRC (the desktop's build/tools/viewcrc) and
//   MAZECASTER_LEVELCHECK (build/tools/levelcheck) and MAZECASTER_ASSETS set.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { launchChromium } from "./chromium.mjs";
import { levelBmp } from "./level-pictures.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.env.MAZECASTER_SITE || "build-web/site");
const assets = resolve(process.env.MAZECASTER_ASSETS || "assets");
const viewcrc = resolve(process.env.MAZECASTER_VIEWCRC || "build/tools/viewcrc");
const levelcheck = resolve(process.env.MAZECASTER_LEVELCHECK || "build/tools/levelcheck");
const evidence = resolve(process.env.MAZECASTER_WEB_EVIDENCE || "build-web/evidence");
const work = mkdtempSync(join(tmpdir(), "mazecaster-editor-"));

let server, browser, base;

// ------------------------------------------------------------ pictures
// A level's colours, red green blue, and what the game makes of them.
const CODES = new Map([
  ["0,0,0", 0], ["0,255,255", 1], ["255,255,0", 2], ["0,0,255", 3], ["128,128,0", 4],
  ["192,192,192", 5], ["255,0,255", 6], ["255,255,255", 7], ["255,0,0", 8], ["0,255,0", 0],
]);

// An uncompressed 24- or 32-bit BMP: {width, height, rgb(x, y)}.
function readBmp(bytes) {
  assert.equal(bytes.toString("latin1", 0, 2), "BM", "not a BMP file");
  const offset = bytes.readUInt32LE(10), width = bytes.readInt32LE(18), rawHeight = bytes.readInt32LE(22);
  const bits = bytes.readUInt16LE(28), compression = bytes.readUInt32LE(30);
  assert.ok((bits === 24 && compression === 0) || bits === 32, `a ${bits}-bit picture (compression ${compression})`);
  const height = Math.abs(rawHeight), stride = Math.ceil((width * bits) / 32) * 4;
  return {
    width, height,
    rgb(x, y) {
      const row = rawHeight > 0 ? height - 1 - y : y;
      const at = offset + row * stride + (x * bits) / 8;
      return [bytes[at + 2], bytes[at + 1], bytes[at]];
    },
  };
}

// The level as the game reads a picture: square, column by column, the last
// green pixel the start, colours outside the legend and missing rows floor.
function gameReading(picture) {
  const side = picture.width, codes = [];
  let start = null;
  for (let x = 0; x < side; x++)
    for (let y = 0; y < side; y++) {
      const key = y < picture.height ? picture.rgb(x, y).join(",") : "none";
      codes[y * side + x] = CODES.get(key) ?? 0;
      if (key === "0,255,0") start = [x, y];
    }
  return { side, codes, start };
}

// An independent check of what a playable level needs: one start, an exit
// reached from it through side-by-side floor, no floor, start or exit on
// the edge.
function playable(picture) {
  const { side, codes } = gameReading(picture);
  const starts = [];
  for (let y = 0; y < side; y++)
    for (let x = 0; x < side; x++) {
      const key = picture.rgb(x, y).join(",");
      if (key === "0,255,0") starts.push([x, y]);
      const edge = x === 0 || y === 0 || x === side - 1 || y === side - 1;
      if (edge && (codes[y * side + x] === 0 || codes[y * side + x] === 8)) return `open edge at (${x}, ${y})`;
    }
  if (starts.length !== 1) return `${starts.length} starts`;
  const seen = new Set([starts[0].join()]), queue = [starts[0]];
  while (queue.length) {
    const [x, y] = queue.shift();
    for (const [nx, ny] of [[x + 1, y], [x - 1, y], [x, y + 1], [x, y - 1]]) {
      const code = codes[ny * side + nx];
      if (code === 8) return "ok";
      if (code === 0 && !seen.has(`${nx},${ny}`)) seen.add(`${nx},${ny}`), queue.push([nx, ny]);
    }
  }
  return "no exit reached";
}

// zlib's CRC-32 over each pixel's red, green and blue, as the demos count it.
function crc32(bytes) {
  let crc = ~0;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (~crc >>> 0).toString(16).padStart(8, "0");
}

// ------------------------------------------------------------ the page
before(async () => {
  mkdirSync(join(work, "unseen"));
  server = await serve(site, 0, { "/shipped/": join(assets, "Levels"), "/unseen/": join(work, "unseen") });
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium({ protocolTimeout: 60000 });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (process.env.KEEP_WEB !== "1") rmSync(work, { recursive: true, force: true });
});

let pages = 0;
// The editor with `query`, its downloads going to a folder of its own.
async function openEditor(query = "", { touch = false } = {}) {
  const page = await browser.newPage();
  page.problems = [];
  page.on("pageerror", (e) => page.problems.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().includes("404")) page.problems.push(m.text());
  });
  await page.setViewport({ width: 1600, height: 1000, hasTouch: touch });
  page.downloads = join(work, `downloads-${++pages}`);
  mkdirSync(page.downloads);
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: page.downloads });
  await page.goto(base + "editor.html" + query);
  await until(page, "the editor never got ready", () => window.editor && window.editor.ready, 30);
  return page;
}

async function until(page, what, fn, seconds = 20, ...args) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 25 }, ...args);
  } catch (error) {
    mkdirSync(evidence, { recursive: true });
    await page.screenshot({ path: join(evidence, "editor-failure.png") }).catch(() => {});
    const status = await page.$eval("#status", (s) => s.textContent).catch(() => "?");
    throw new Error(`${what} (waited ${seconds} s; status "${status}"; screenshot in ${evidence})`);
  }
}

async function untilHere(what, fn, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  while (!fn()) {
    if (Date.now() > deadline) throw new Error(`${what} (waited ${seconds} s)`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits for the checks, sight lines included, about the grid as it is.
const checksDone = (page) =>
  until(page, "the checks never finished", () => window.editor.checked === window.editor.version(), 60);

// Clicks Download and returns the file's bytes once it is complete.
async function download(page) {
  const before = new Set(readdirSync(page.downloads));
  await page.click("#download");
  let name = null;
  await untilHere("Download gave no file", () => {
    name = readdirSync(page.downloads).find((f) => !before.has(f) && f.endsWith(".bmp"));
    return name;
  });
  const file = join(page.downloads, name);
  let size = -1;
  await untilHere("the download never completed", () => {
    const now = readFileSync(file).length;
    const steady = now > 54 && now === size;
    size = now;
    return steady;
  });
  return readFileSync(file);
}

// The middle of cell (x, y) on the screen, the grid mirrored or not.
async function cellPoint(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const box = document.getElementById("marks").getBoundingClientRect();
      const side = window.editor.grid().side, size = box.width / side;
      const column = document.getElementById("mirrored").checked ? side - 1 - x : x;
      return { x: box.left + (column + 0.5) * size, y: box.top + (y + 0.5) * size };
    },
    x, y
  );
}

// A stroke through the cells given, with the brush chosen by its key.
async function paint(page, key, cells) {
  await page.keyboard.press(key);
  const first = await cellPoint(page, ...cells[0]);
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  for (const cell of cells.slice(1)) {
    const p = await cellPoint(page, ...cell);
    await page.mouse.move(p.x, p.y, { steps: 3 });
  }
  await page.mouse.up();
}

// Ctrl and a key.
async function chord(page, key) {
  await page.keyboard.down("Control");
  await page.keyboard.press(key);
  await page.keyboard.up("Control");
}

async function newLevel(page, side) {
  await page.$eval("#new-size", (e, side) => (e.value = side), side);
  await page.click("#new");
  await until(page, "no new grid", (side) => window.editor.grid().side === side, 10, side);
}

// ------------------------------------------------------------ tests
test("a level painted with the pointer is in the download, cell for cell", async () => {
  const page = await openEditor();
  await newLevel(page, 7);
  // Mirrored (the view's way): the picture's x = 1 is on the right.
  await paint(page, "s", [[1, 5]]);
  await paint(page, "e", [[5, 1]]);
  await paint(page, "3", [[1, 3], [4, 3]]);          // a wall stroke across
  await page.keyboard.press("r");
  await paint(page, "6", [[4, 4], [5, 5]]);          // a rectangle of four
  await page.keyboard.press("b");
  await paint(page, "s", [[2, 1]]);                  // a second start moves the first
  await paint(page, "0", [[4, 5]]);                  // and floor again
  await chord(page, "z");                            // undone
  await chord(page, "z");                            // the start back
  await chord(page, "y");                            // and forward again
  const level = gameReading(readBmp(await download(page)));
  const rows = [];
  for (let y = 0; y < 7; y++) rows.push(level.codes.slice(y * 7, y * 7 + 7).join(""));
  assert.deepEqual(rows, ["1111111", "1000081", "1000001", "1333301", "1000661", "1000661", "1111111"]);
  assert.deepEqual(level.start, [2, 1]);

  assert.deepEqual(page.problems, []);
  await page.close();

  // The picture's own orientation: x = 1 is on the left now, and painting
  // there reaches the same cell. (A new page: Chromium allows a page one
  // download until it navigates.)
  const unmirrored = await openEditor("", { touch: true });
  await newLevel(unmirrored, 7);
  await unmirrored.keyboard.press("m");
  await paint(unmirrored, "7", [[1, 2]]);
  // And a finger on a touch screen paints as the mouse does.
  await unmirrored.keyboard.press("5");
  const finger = await cellPoint(unmirrored, 3, 4);
  await unmirrored.touchscreen.tap(finger.x, finger.y);
  const again = gameReading(readBmp(await download(unmirrored)));
  assert.equal(again.codes[2 * 7 + 1], 7);
  assert.equal(again.codes[2 * 7 + 5], 0);
  assert.equal(again.codes[4 * 7 + 3], 5);
  await unmirrored.close();
});

test("the checks name an error at its cell and drop it once it is mended", async () => {
  const page = await openEditor();
  await newLevel(page, 9);
  await checksDone(page);
  let findings = await page.evaluate(() => window.editor.findings());
  assert.ok(findings.some((f) => f.rule === "start" && f.severity === "error"), "no start, and no error said so");
  assert.ok(findings.some((f) => f.rule === "exit" && f.severity === "error"));
  await paint(page, "s", [[4, 7]]);
  await paint(page, "e", [[4, 1]]);
  await paint(page, "0", [[8, 4]]);                  // a hole in the border
  await checksDone(page);
  findings = await page.evaluate(() => window.editor.findings());
  assert.deepEqual(findings.filter((f) => f.severity === "error").map((f) => [f.rule, f.x, f.y]), [["border", 8, 4]]);
  assert.equal(await page.$$eval("#findings li.error[data-x='8'][data-y='4']", (l) => l.length), 1);
  await paint(page, "2", [[8, 4]]);
  await checksDone(page);
  findings = await page.evaluate(() => window.editor.findings());
  assert.deepEqual(findings.filter((f) => f.severity === "error"), []);
  assert.ok(findings.some((f) => f.rule === "wall colours" && f.severity === "advice"));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("the live view is the desktop renderer's picture from the same pose", async () => {
  const page = await openEditor("?level=/shipped/3.bmp");
  const poses = [[5, 5, 480, "Real"], [8, 2, 1440, "Wierd"], [10, 11, 960, "Real"], [2, 2, 100, "Wierd"]];
  for (const [x, y, angle, set] of poses) {
    await page.click(`input[name="set"][value="${set}"]`);
    await page.$eval("#angle", (e, a) => { e.value = a; e.dispatchEvent(new Event("input")); }, angle);
    const p = await cellPoint(page, x, y);
    await page.mouse.move(p.x, p.y);
    await until(page, "the view is not from that cell", (x, y, a) => {
      const v = window.editor.view;
      return v && v.x === x && v.y === y && v.angle === a;
    }, 10, x, y, angle);
    const rgb = await page.evaluate(() => {
      const data = document.getElementById("view").getContext("2d").getImageData(0, 0, 320, 240).data;
      const out = [];
      for (let i = 0; i < data.length; i += 4) out.push(data[i], data[i + 1], data[i + 2]);
      return out;
    });
    const desktop = String(execFileSync(viewcrc, [join(assets, "Levels/3.bmp"), join(assets, set), x, y, angle].map(String))).trim();
    assert.equal(crc32(rgb), desktop, `the view from (${x}, ${y}) at ${angle} with ${set}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("Generate with a seed gives the same maze twice, and a playable one", async () => {
  // A page each: the same maze on another page load too.
  const files = [];
  let page;
  for (const seed of [5, 6, 5]) {
    await page?.close();
    page = await openEditor();
    await page.$eval("#gen-size", (e) => (e.value = 25));
    await page.$eval("#gen-seed", (e, s) => (e.value = s), seed);
    const was = await page.evaluate(() => window.editor.version());
    await page.click("#generate");
    await until(page, "Generate made no maze", (v) => window.editor.version() > v, 60, was);
    files.push(await download(page));
  }
  assert.ok(files[0].equals(files[2]), "seed 5 made two different mazes");
  assert.ok(!files[0].equals(files[1]), "seeds 5 and 6 made the same maze");
  const picture = readBmp(files[0]);
  assert.equal(picture.width, 25);
  assert.equal(playable(picture), "ok");
  const colours = new Set();
  for (let y = 0; y < 25; y++) for (let x = 0; x < 25; x++) colours.add(gameReading(picture).codes[y * 25 + x]);
  for (let wall = 1; wall <= 7; wall++) assert.ok(colours.has(wall), `wall colour ${wall} unused`);
  // The project's own checker agrees, and its robot walks it with collision on.
  writeFileSync(join(work, "generated.bmp"), files[0]);
  const report = String(execFileSync(levelcheck, ["--strict", "--walk", join(work, "generated.bmp")]));
  assert.match(report, /walked to the exit/);
  await checksDone(page);
  assert.deepEqual(await page.evaluate(() => window.editor.findings()), []);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("every shipped level, and levels made elsewhere, come back unchanged from Download", async () => {
  writeFileSync(join(work, "unseen", "odd.bmp"), levelBmp(["#######", "#E.?..#", "#.....#", "#..S..#", "#S....#", "#.....#", "#######", "???????"]));
  writeFileSync(join(work, "unseen", "walls.bmp"), levelBmp(["1234567", "7.....1", "6.E...2", "5.....3", "4..S..4", "3.....5", "2765432"]));
  const page = await openEditor();
  const sources = [];
  for (let n = 1; n <= 10; n++) sources.push([`/shipped/${n}.bmp`, join(assets, `Levels/${n}.bmp`)]);
  // As a paint program saves it: 16 colours from a palette (compared with
  // the 24-bit file it was made from).
  execFileSync("convert", [join(work, "unseen", "walls.bmp"), "-type", "Palette", "BMP3:" + join(work, "unseen", "walls-4bit.bmp")]);
  sources.push(["/unseen/odd.bmp", join(work, "unseen", "odd.bmp")], ["/unseen/walls.bmp", join(work, "unseen", "walls.bmp")],
               ["/unseen/walls-4bit.bmp", join(work, "unseen", "walls.bmp")]);
  for (const [url, file] of sources) {
    await page.goto(base + "editor.html?level=" + encodeURIComponent(url));
    await until(page, "the editor never got ready", () => window.editor && window.editor.ready, 30);
    const saved = gameReading(readBmp(await download(page)));
    const original = gameReading(readBmp(readFileSync(file)));
    assert.deepEqual(saved, original, url);
  }
  // What the grid could not keep is said.
  const notes = await page.goto(base + "editor.html?level=/unseen/odd.bmp").then(() =>
    until(page, "not ready", () => window.editor && window.editor.ready, 30)).then(() => page.$eval("#notes", (n) => n.textContent));
  assert.match(notes, /\(12, 34, 56\) is not in the legend/);
  assert.match(notes, /only the top 7 rows/);
  assert.match(notes, /one of 2 starts/);
  // What cannot be opened is said, and the grid stays as it was.
  writeFileSync(join(work, "unseen", "words.bmp"), "not a picture at all");
  const refusals = [["missing.bmp", /missing\.bmp cannot be opened: 404/], ["words.bmp", /words\.bmp cannot be opened: the game cannot read it/]];
  for (const [name, why] of refusals) {
    await page.goto(base + "editor.html?level=/unseen/" + name);
    await until(page, "not ready", () => window.editor && window.editor.ready, 30);
    assert.match(await page.$eval("#status", (s) => s.textContent), why);
    assert.equal(await page.evaluate(() => window.editor.grid().side), 15);
  }
  await page.close();
});

test("Play goes straight into the level's first view, and Esc comes back to the level as it was", async () => {
  const page = await openEditor();
  // The start looks up a long corridor: the sky shows above its far wall.
  await newLevel(page, 15);
  await page.keyboard.press("r");
  await paint(page, "4", [[1, 1], [6, 13]]);
  await paint(page, "4", [[8, 1], [13, 13]]);
  await page.keyboard.press("b");
  await paint(page, "s", [[7, 13]]);
  await paint(page, "e", [[7, 1]]);
  await page.click('input[name="set"][value="Wierd"]');
  const grid = await page.evaluate(() => window.editor.grid());
  await page.click("#play");
  const frame = await (await page.waitForSelector("#play-frame")).contentFrame();
  await frame.waitForFunction(() => window.Module && Module.mazecaster && Number(Module.mazecaster.caption) > 2, { timeout: 30000, polling: 25 });
  const top = await frame.evaluate(() => {
    const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 1).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
    return [...colours];
  });
  assert.ok(top.includes("119,43,26"), `no sky at the top of the game's canvas: ${top.slice(0, 5)}`);
  // Two frames apart, the same view: no title, no options, standing still.
  assert.equal(await frame.evaluate(() => document.getElementById("caption").textContent.match(/^\d+$/) !== null), true);
  await page.keyboard.press("Escape");
  await until(page, "Esc did not come back to the editor", () => document.getElementById("play-box").hidden);
  assert.deepEqual(await page.evaluate(() => window.editor.grid()), grid);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("Share puts the level in the address, and the link opens it", async () => {
  const page = await openEditor();
  await page.$eval("#gen-size", (e) => (e.value = 41));
  await page.$eval("#gen-seed", (e) => (e.value = 77));
  const was = await page.evaluate(() => window.editor.version());
  await page.click("#generate");
  await until(page, "Generate made no maze", (v) => window.editor.version() > v, 60, was);
  await paint(page, "7", [[20, 0]]);
  const grid = await page.evaluate(() => window.editor.grid());
  await page.click("#share");
  await until(page, "Share changed no address", () => window.location.search.startsWith("?map="));
  const link = await page.evaluate(() => window.location.href);
  assert.ok(link.length < 41 * 41, `the link is not compressed: ${link.length} characters`);
  const other = await openEditor(link.slice(link.indexOf("?")));
  assert.deepEqual(await other.evaluate(() => window.editor.grid()), grid);
  await other.goto(base + "editor.html?map=not-a-level");
  await until(other, "not ready", () => window.editor && window.editor.ready, 30);
  assert.match(await other.$eval("#status", (s) => s.textContent), /cannot be opened/);
  await page.close();
  await other.close();
});
