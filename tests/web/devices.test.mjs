// The browser build on the devices new players bring, in headless Chromium:
// a phone (touch viewport, on-screen keys, a tap on the picture), a gamepad
// (an object standing in for navigator.getGamepads()), sound (the page's
// Web Audio graph), the network off after one visit (the service worker),
// and every page size (the picture's rectangle and its crispness).
//   node --test tests/web/    as play.test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";
import { serve } from "./serve.mjs";
import {
  assets, clickWindow, desktop, frames, keptLater, open as openAt, optionsShown, servedSite, site, startGame, until, untilCaption,
  untilHere,
} from "./harness.mjs";

const work = mkdtempSync(join(tmpdir(), "mazecaster-devices-"));
const phone = { width: 844, height: 390, hasTouch: true, isMobile: true };
const pictureSize = 921654;  // Pic.bmp: 640 x 480 at 24 bits, and its headers

const served = servedSite();

after(() => {
  if (process.env.KEEP_WEB !== "1") rmSync(work, { recursive: true, force: true });
});

const open = (query, options) => openAt(served.browser, served.base + query, options);

// The centre of an element on the page, in CSS pixels.
async function centreOf(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

// Where a point of the 640 x 480 window is on the page.
async function pagePoint(page, x, y) {
  return page.$eval(
    "#screen",
    (c, x, y) => {
      const r = c.getBoundingClientRect(), scale = r.width / Module.mazecaster.picture.width;
      return { x: r.left + (x + 0.5) * scale, y: r.top + (y + 0.5) * scale };
    },
    x,
    y
  );
}

// The view (the picture's top 480 rows hold it, doubled) as a checksum.
const viewChecksum = (page) =>
  page.evaluate(() => {
    const data = Module.mazecaster.picture.getContext("2d").getImageData(0, 0, 640, 480).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 7) sum = (sum * 31 + data[i]) >>> 0;
    return sum;
  });

// The demo the page is recording (?record), as far as it has got.
const recorded = (page) => page.evaluate(() => FS.readFile("/game/session.demo", { encoding: "utf8" }));

test("on a phone's landscape screen the picture and the keys fit, and touch plays the game", async () => {
  const downloads = join(work, "touch-downloads");
  const page = await open("?record", { downloads, viewport: phone });

  // Everything on the screen at once, nothing to scroll.
  const layout = await page.evaluate(() => {
    const inside = (r) => r.width > 0 && r.height > 0 && r.left >= 0 && r.top >= 0 &&
      r.right <= window.innerWidth + 0.5 && r.bottom <= window.innerHeight + 0.5;
    const buttons = [...document.querySelectorAll("button[data-key]")].map((b) => ({
      key: b.dataset.key,
      name: b.getAttribute("aria-label"),
      tag: b.tagName,
      visible: inside(b.getBoundingClientRect()) && getComputedStyle(b).visibility === "visible",
    }));
    const screen = document.getElementById("screen").getBoundingClientRect();
    return {
      buttons,
      screen: inside(screen),
      ratio: screen.width / screen.height,
      scrolls: document.scrollingElement.scrollHeight > window.innerHeight ||
        document.scrollingElement.scrollWidth > window.innerWidth,
      touchAction: getComputedStyle(document.body).touchAction,
      viewport: document.querySelector("meta[name=viewport]").content,
    };
  });
  assert.deepEqual(layout.buttons.map((b) => b.key).sort(),
    ["ArrowDown", "ArrowLeft", "ArrowRight", "ArrowUp", "Escape", "c", "m", "s"]);
  for (const b of layout.buttons) {
    assert.ok(b.visible, `the ${b.key} button is not on the screen`);
    assert.ok(b.name && b.name.length > 2, `the ${b.key} button has no accessible name`);
  }
  assert.ok(layout.screen, "the picture is not wholly on the screen");
  assert.ok(Math.abs(layout.ratio - 4 / 3) < 0.01, `the picture is ${layout.ratio}:1, not 4:3`);
  assert.equal(layout.scrolls, false, "the page scrolls");
  assert.equal(layout.touchAction, "none", "a double tap or a drag would zoom or scroll the page");
  assert.match(layout.viewport, /user-scalable=no/);

  const tap = async (selector) => {
    const at = await centreOf(page, selector);
    await page.touchscreen.tap(at.x, at.y);
  };
  await tap('button[data-key="s"]');
  await until(page, "S by touch did not show the options", optionsShown);
  const start = await pagePoint(page, 250, 360);
  await page.touchscreen.tap(start.x, start.y);
  await until(page, "a tap on Start did not start the game", () => Number(Module.mazecaster.caption) > 3);

  // Up held by one finger walks; a second finger on Left turns meanwhile.
  const before = await viewChecksum(page);
  const up = await centreOf(page, 'button[data-key="ArrowUp"]');
  const left = await centreOf(page, 'button[data-key="ArrowLeft"]');
  const walking = await page.touchscreen.touchStart(up.x, up.y);
  let from = await frames(page);
  await until(page, "holding up did not go on for 10 frames", (n) => Number(Module.mazecaster.caption) >= n, 10, from + 10);
  const turning = await page.touchscreen.touchStart(left.x, left.y);
  from = await frames(page);
  await until(page, "two fingers did not go on for 6 frames", (n) => Number(Module.mazecaster.caption) >= n, 10, from + 6);
  await turning.end();
  await walking.end();
  assert.notEqual(await viewChecksum(page), before, "the view did not move");
  const demo = await recorded(page);
  assert.match(demo, /h 38 -128/, "holding the up button never held the up arrow");
  assert.match(demo, /h 38 -128 .*h 37 -128/, "two fingers never held up and left at once");

  await tap('button[data-key="c"]');
  const shot = join(downloads, "Pic.bmp");
  await untilHere("C by touch offered no Pic.bmp", () => existsSync(shot) && statSync(shot).size === pictureSize);

  // A double tap on the picture zooms nothing.
  await page.touchscreen.tap(start.x, start.y - 100);
  await page.touchscreen.tap(start.x, start.y - 100);
  assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a phone held upright is asked to turn sideways; a desktop window is not", async () => {
  for (const [viewport, asked] of [
    [{ width: 390, height: 844, hasTouch: true, isMobile: true }, true],
    [{ width: 600, height: 900 }, false],
  ]) {
    const page = await open("", { viewport });
    const shown = await page.$eval("#turn", (e) => getComputedStyle(e).display !== "none" && e.textContent);
    assert.equal(Boolean(shown), asked, `at ${viewport.width} x ${viewport.height}`);
    if (asked) assert.match(shown, /[Tt]urn your phone/);
    await page.close();
  }
});

// A standard-mapping pad that the test presses, connected after the page
// has loaded as one plugged in during play is.
async function withPad(page) {
  await page.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    window.testPad = { id: "test pad", index: 0, connected: false, mapping: "standard", buttons, axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => [window.testPad.connected ? window.testPad : null, null, null, null];
  });
}

async function pressPad(page, button) {
  const set = (b, pressed) => page.evaluate((b, pressed) => {
    window.testPad.buttons[b].pressed = pressed;
    window.testPad.buttons[b].value = pressed ? 1 : 0;
  }, b, pressed);
  await set(button, true);
  await until(page, `the page never saw pad button ${button}`, (b) => Module.mazecaster.pads.buttons[b] === true, 10, button);
  await set(button, false);
  await until(page, `the page never saw pad button ${button} let go`, (b) => !Module.mazecaster.pads.buttons[b], 10, button);
}

test("a gamepad plugged in while the page is open plays the game as the desktop's does", async () => {
  const downloads = join(work, "pad-downloads");
  const page = await open("", { downloads, prepare: withPad });
  await page.evaluate(() => {
    window.testPad.connected = true;
    window.dispatchEvent(new Event("gamepadconnected"));
  });
  await pressPad(page, 9);  // Start
  await until(page, "Start on the pad did not show the options", optionsShown);
  await pressPad(page, 5);  // right shoulder: the next control, Start
  await pressPad(page, 0);  // A presses it
  await until(page, "right shoulder and A did not start the game", () => Number(Module.mazecaster.caption) > 3);

  const before = await viewChecksum(page);
  await page.evaluate(() => (window.testPad.buttons[12].pressed = true));  // d-pad up
  const from = await frames(page);
  await until(page, "the d-pad was not held for 10 frames", (n) => Number(Module.mazecaster.caption) >= n, 10, from + 10);
  await page.evaluate(() => (window.testPad.buttons[12].pressed = false));
  assert.notEqual(await viewChecksum(page), before, "the d-pad did not walk");

  // The left stick pushed forward walks too.
  const still = await viewChecksum(page);
  await page.evaluate(() => (window.testPad.axes[1] = -0.9));
  const since = await frames(page);
  await until(page, "the stick was not held for 10 frames", (n) => Number(Module.mazecaster.caption) >= n, 10, since + 10);
  await page.evaluate(() => (window.testPad.axes[1] = 0));
  assert.notEqual(await viewChecksum(page), still, "the stick did not walk");

  await pressPad(page, 3);  // Y
  const shot = join(downloads, "Pic.bmp");
  await untilHere("Y on the pad offered no Pic.bmp", () => existsSync(shot) && statSync(shot).size === pictureSize);

  // Back quits; A answers the first box, B the second.
  await pressPad(page, 8);
  await untilCaption(page, "Thanks 4 Playing!");
  await pressPad(page, 0);
  await untilCaption(page, "Reverting to original screen res");
  await pressPad(page, 1);
  await until(page, "the game did not end after the pad's answers", () => Module.mazecaster.over === 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The units the recorded frames turned by the pointer and the right stick.
const turnedUnits = (demo) => (demo.match(/ t -?\d+/g) || []).reduce((sum, t) => sum + Number(t.slice(3)), 0);

test("with ?mouse-turning the locked pointer and the right stick turn by whole units", async () => {
  const page = await open("?mouse-turning=1&wall-sliding=1&record", { prepare: withPad });
  await startGame(page);
  // The browser locks the pointer only at a key or a click: a click on the
  // picture during play, as a player's first.
  await clickWindow(page, 320, 240);
  await until(page, "the page never locked the pointer", () => Module.mazecaster.pointer.locked());
  const centre = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.move(centre.x + 37, centre.y);
  await untilHere("the pointer's motion turned nothing", async () => turnedUnits(await recorded(page)) !== 0);
  const byPointer = turnedUnits(await recorded(page));
  assert.notEqual(byPointer % 26, 0, `the pointer turned ${byPointer} units, a key's steps`);

  // The right stick, pushed all the way: a key's step a frame.
  await page.evaluate(() => {
    window.testPad.connected = true;
    window.testPad.axes[2] = 1;
    window.dispatchEvent(new Event("gamepadconnected"));
  });
  await untilHere("the right stick turned nothing", async () => / t 26\n/.test(await recorded(page)));
  await page.evaluate(() => (window.testPad.axes[2] = 0));

  // The options let the pointer go.
  await page.keyboard.press("s");
  await until(page, "the options never showed", optionsShown);
  await until(page, "the options did not let the pointer go", () => !Module.mazecaster.pointer.locked());
  await page.keyboard.press("Escape");
  await untilCaption(page, "Thanks 4 Playing!");
  await page.keyboard.press("Enter");
  await untilCaption(page, "Reverting to original screen res");
  await page.keyboard.press("Enter");
  await until(page, "the game did not end", () => Module.mazecaster.over === 0);
  const demo = await recorded(page);
  assert.equal(demo.split("\n")[1], "o mouse-turning wall-sliding");
  assert.deepEqual(page.problems, []);
  await page.close();

  // The desktop game replays it with the demo's choices, none of its own.
  const demoFile = join(work, "turning.demo");
  writeFileSync(demoFile, demo);
  const app = mkdtempSync(join(work, "turning-app-"));
  cpSync(desktop, join(app, "mazecaster"));
  for (const folder of ["Levels", "Real", "Wierd"]) cpSync(join(assets, folder), join(app, folder), { recursive: true });
  const env = { ...process.env, SDL_VIDEODRIVER: "dummy" };
  delete env.DISPLAY;
  const line = execFileSync(join(app, "mazecaster"), ["--timedemo", demoFile], { env, cwd: work });
  assert.match(String(line), /frames, .* fps, last view CRC-32 [0-9a-f]{8}/);
});

const audioState = (page) =>
  page.evaluate(() => {
    const a = Module.mazecaster.audio;
    return { state: a.context && a.context.state, played: a.played, decoded: a.buffers.filter(Boolean).length };
  });

test("sound plays through Web Audio after the first key, and ?mute silences it", async () => {
  for (const [query, heard] of [["", true], ["?mute", false]]) {
    const page = await open(query);
    await startGame(page);
    await page.keyboard.down("ArrowUp");
    const from = await frames(page);
    await until(page, "walking did not go on", (n) => Number(Module.mazecaster.caption) >= n, 10, from + 30);
    await page.keyboard.up("ArrowUp");
    const audio = await audioState(page);
    assert.equal(audio.state, "running", `${query}: no running audio context`);
    assert.equal(audio.decoded, 5, `${query}: the five effects did not all decode`);
    if (heard) assert.ok(audio.played >= 2, `${query}: only ${audio.played} sounds played (a click and footsteps due)`);
    else assert.equal(audio.played, 0, `${query}: sounds played while muted`);
    const mute = await page.$eval("#mute", (b) => b.getAttribute("aria-pressed"));
    assert.equal(mute, String(!heard));
    await page.close();
  }
});

test("minus, equals and 0 set the game's volume, under the Sound button", async () => {
  const page = await open("");
  await startGame(page);
  const gain = () => page.evaluate(() => [Module.mazecaster.audio.gain, Module.mazecaster.audio.volume.gain.value]);
  const steps = [["Minus", 0.9], ["NumpadSubtract", 0.8], ["Equal", 0.9], ["NumpadAdd", 1], ["Digit0", 0], ["Digit0", 1]];
  for (const [key, want] of steps) {
    await page.keyboard.press(key);
    await until(page, `${key} did not set the volume to ${want}`,
                (w) => Math.abs(Module.mazecaster.audio.volume.gain.value - w) < 1e-6, 5, want);
  }
  const [game, graph] = await gain();
  assert.equal(game, 1);
  assert.equal(graph, 1);
  await page.close();
});

// The page's Sound button is the game's mute (the 0 key's): the two always
// agree, the button says which it is (its name is its text), and the
// choice is kept across a reload.
test("the Sound button and the 0 key are one mute, kept across a reload", async () => {
  const page = await open("");
  await page.evaluate(() => localStorage.removeItem("mazecaster.settings"));
  const restarted = async () => {
    await page.reload();
    await until(page, "the game never started again", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
  };
  await restarted();
  const button = () =>
    page.$eval("#mute", (b) => [b.textContent, b.getAttribute("aria-pressed"), b.getAttribute("aria-label")]);
  const keptMute = () => page.evaluate(() => JSON.parse(localStorage.getItem("mazecaster.settings") || "{}").mute);
  assert.deepEqual(await button(), ["Sound on", "false", null]);
  await page.click("#mute");
  await until(page, "the Sound button did not mute the game",
              () => Module.mazecaster.audio.muted && Module.mazecaster.audio.gain === 0, 5);
  assert.deepEqual(await button(), ["Sound off", "true", null]);
  assert.equal(await keptMute(), true);
  await restarted();
  assert.deepEqual(await button(), ["Sound off", "true", null], "the mute was not kept across the reload");
  await startGame(page);
  await page.keyboard.press("Digit0");
  await until(page, "0 did not unmute the game", () => !Module.mazecaster.audio.muted, 5);
  assert.deepEqual(await button(), ["Sound on", "false", null]);
  assert.equal(await keptMute(), false);
  await page.evaluate(() => localStorage.removeItem("mazecaster.settings"));
  await page.close();
});

test("a demo watched in the page sounds, a timedemo is silent", async () => {
  const watched = await open("?demo=demos/1.demo");
  await watched.click("footer");  // the gesture the browser waits for
  await until(watched, "the watched demo played no sound", () => Module.mazecaster.audio.played > 0, 30);
  await watched.close();

  const timed = await open("?timedemo=demos/1.demo");
  await timed.click("footer");
  await until(timed, "the timedemo did not finish", () => Module.mazecaster.timedemo, 60);
  assert.equal((await audioState(timed)).played, 0, "the timedemo played sounds");
  await timed.close();
});

// Every file of the built site, as the service worker's list names them.
function siteFiles(folder) {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(relative(folder, path));
    }
  };
  walk(folder);
  return files.filter((f) => f !== "sw.js" && !/\.(gz|br)$/.test(f)).sort();
}

// Writes a site's service worker as the build does; its cache's name.
const sourceDir = fileURLToPath(new URL("../../", import.meta.url));
function writeWorker(folder) {
  execFileSync("cmake", ["-DSITE=" + folder, "-DTEMPLATE=" + join(sourceDir, "platform/web/site/sw.js.in"),
    "-P", join(sourceDir, "platform/web/service_worker.cmake")]);
  const worker = readFileSync(join(folder, "sw.js"), "utf8");
  return { cache: /const CACHE = "([^"]+)"/.exec(worker)[1], worker };
}

test("after one visit the page loads and plays with the network off, and a new build replaces the kept copy", async () => {
  // A copy of the site on a server of its own, to be rebuilt and shut down.
  const copy = join(work, "offline-site");
  cpSync(site, copy, { recursive: true });
  const own = await serve(copy, 0);
  const url = `http://127.0.0.1:${own.address().port}/`;
  const page = await openAt(served.browser, url);
  const firstCache = writeWorker(copy).cache;
  // The game's files at once; the editor and the demos when first used.
  const later = keptLater(copy);
  const gameFiles = siteFiles(copy).filter((f) => !later(f));
  await until(page, "the service worker never kept the site", async (name, count) => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.length === 1 && names[0] === name && (await (await caches.open(name)).keys()).length > count;
  }, 30, firstCache, gameFiles.length);
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).filter(Boolean).sort();
  });
  assert.deepEqual([...new Set(kept)], gameFiles, "the worker does not keep exactly the game's files");

  // A new build: the next visit brings its worker, which takes over once
  // that page has loaded, and the old copy goes.
  writeFileSync(join(copy, "mazecaster.css"), readFileSync(join(copy, "mazecaster.css"), "utf8") + "\n/* rebuilt */\n");
  const secondCache = writeWorker(copy).cache;
  assert.notEqual(secondCache, firstCache);
  await page.reload();
  await until(page, "the new build's copy did not replace the old one", async (name) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === name;
  }, 30, secondCache);
  // The editor, used once, is kept for offline too.
  await page.goto(url + "editor.html");
  await until(page, "the editor never got ready", () => window.editor && window.editor.ready, 30);

  own.closeAllConnections();
  await new Promise((done) => own.close(done));
  await page.setOfflineMode(true);
  await page.reload();
  await until(page, "the editor never got ready offline", () => window.editor && window.editor.ready, 30);
  await page.goto(url);
  await until(page, "the title never showed offline", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
  await page.keyboard.press("s");
  await until(page, "the options screen never showed offline", optionsShown);
  await page.close();
});

test("the worker's cache is named for the build: a changed file changes it, and new pages are kept", () => {
  const copy = join(work, "site");
  cpSync(site, copy, { recursive: true });
  const first = writeWorker(copy);
  assert.equal(writeWorker(copy).cache, first.cache, "the same files got another name");
  writeFileSync(join(copy, "another-page.html"), "<!doctype html>");
  const second = writeWorker(copy);
  assert.notEqual(second.cache, first.cache);
  assert.match(second.worker, /"another-page.html"/);
  writeFileSync(join(copy, "another-page.html"), "<!doctype html><title>changed</title>");
  assert.notEqual(writeWorker(copy).cache, second.cache);
});

// The picture as the screen shows it, read back from a screenshot, set
// against the game's own 640 x 480 picture. Every screen pixel whose span
// lies inside one game pixel must be that pixel's colour; only a pixel that
// straddles a game pixel's edge may blend, so at most one row or column at
// each edge is blended.
async function crispness(page) {
  const rect = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(
    async (png, rect) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const shot = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      shot.drawImage(bitmap, 0, 0);
      const seen = shot.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const picture = Module.mazecaster.picture;
      const game = picture.getContext("2d").getImageData(0, 0, picture.width, picture.height).data;
      // Each axis has its own scale: the rectangle is 4:3 to the nearest pixel.
      const span = (at, scale) => [Math.floor(at / scale), Math.floor((at + 1) / scale - 1e-6)];
      const scaleX = rect.width / picture.width, scaleY = rect.height / picture.height;
      let inside = 0, wrong = 0, blended = 0;
      for (let y = 0; y < Math.round(rect.height); y++) {
        const [gy0, gy1] = span(y, scaleY);
        for (let x = 0; x < Math.round(rect.width); x++) {
          const [gx0, gx1] = span(x, scaleX);
          const s = ((Math.round(rect.top) + y) * bitmap.width + Math.round(rect.left) + x) * 4;
          if (gx0 !== gx1 || gy0 !== gy1) {
            blended++;
            continue;
          }
          inside++;
          const g = (gy0 * picture.width + gx0) * 4;
          if (Math.abs(seen[s] - game[g]) + Math.abs(seen[s + 1] - game[g + 1]) + Math.abs(seen[s + 2] - game[g + 2]) > 6)
            wrong++;
        }
      }
      return { inside, wrong, blended };
    },
    png,
    rect
  );
}

test("the picture fills the largest 4:3 rectangle of the page, crisp, and Start is clicked at every size", async () => {
  for (const [width, height] of [[1366, 768], [1280, 800], [1920, 1080], [2560, 1440], [3840, 2160]]) {
    const where = `at ${width} x ${height}`;
    const page = await open("", { viewport: { width, height } });
    await page.keyboard.press("s");
    await until(page, "the options screen never showed", optionsShown);
    const { shown, room } = await page.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      const room = document.getElementById("room").getBoundingClientRect();
      return {
        shown: { left: r.left, top: r.top, width: r.width, height: r.height },
        room: { left: room.left, top: room.top, width: room.width, height: room.height },
      };
    });
    assert.ok(Math.abs(shown.width * 3 - shown.height * 4) <= 4, `${where}: ${shown.width} x ${shown.height} is not 4:3`);
    assert.ok(Math.abs(shown.width - room.width) <= 1 || Math.abs(shown.height - room.height) <= 1,
      `${where}: ${shown.width} x ${shown.height} does not fill ${room.width} x ${room.height}`);
    assert.ok(shown.width <= room.width + 0.5 && shown.height <= room.height + 0.5, `${where}: larger than the page`);
    assert.ok(Math.abs(shown.left - room.left - (room.width - shown.width) / 2) <= 1, `${where}: not centred`);
    assert.ok(Math.abs(shown.top - room.top - (room.height - shown.height) / 2) <= 1, `${where}: not centred`);
    const crisp = await crispness(page);
    assert.equal(crisp.wrong, 0, `${where}: ${crisp.wrong} of ${crisp.inside} pixels inside a game pixel are blurred`);
    await clickWindow(page, 250, 360);
    await until(page, `${where}: a click on Start did not start the game`, () => Number(Module.mazecaster.caption) > 3);
    await page.close();
  }
});

test("in full screen the picture fills the screen's largest 4:3 rectangle", async () => {
  const page = await open("", { viewport: { width: 1366, height: 768 } });
  await page.keyboard.press("s");  // a still picture: the title's prompt blinks
  await until(page, "the options screen never showed", optionsShown);
  await page.keyboard.down("Alt");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Alt");
  await until(page, "Alt+Enter did not go full screen", () => document.fullscreenElement !== null);
  await until(page, "the picture is not 1024 x 768 in the middle of the screen", () => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return r.width === 1024 && r.height === 768 && r.left === 171 && r.top === 0;
  });
  const crisp = await crispness(page);
  assert.equal(crisp.wrong, 0, `${crisp.wrong} of ${crisp.inside} pixels inside a game pixel are blurred`);
  await page.close();
});
