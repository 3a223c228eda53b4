// The browser build played in headless Chromium as a player would: the
// title, the options, Start, walking, C (the downloaded Pic.bmp must be the
// very file the desktop game writes for the same keys), a game inside the
// game, a background tab pausing it, Esc and its two boxes, and the exit's
// question on a level set the page was pointed at.
//   node --test tests/web/    with MAZECASTER_SITE (build-web/site),
//   MAZECASTER_DESKTOP (the desktop game's binary) and MAZECASTER_ASSETS set.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import {
  assets, clickWindow, desktop, frames, holdFor, open as openAt, optionsShown, servedSite, startGame, until,
  untilCaption, untilHere,
} from "./harness.mjs";

const work = mkdtempSync(join(tmpdir(), "mazecaster-web-"));

const served = servedSite({ testLevels: work });

after(() => {
  if (process.env.KEEP_WEB !== "1") rmSync(work, { recursive: true, force: true });
});

const open = (query, downloads, viewport) => openAt(served.browser, served.base + query, { downloads, viewport });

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
