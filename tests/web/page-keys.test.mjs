// The page for a player with a keyboard alone: F6 reaches the page's own
// controls, Enter and Space press them, Esc gives the keys back to the
// game; and a key bound to the game is the game's, F keys included.
//   node --test tests/web/page-keys.test.mjs   with MAZECASTER_SITE set
import assert from "node:assert/strict";
import { test } from "node:test";
import { open, servedSite, startGame, until } from "./harness.mjs";

const served = servedSite();
const focused = (page) => page.evaluate(() => document.activeElement.id);

test("F6 reaches the page's controls, Enter and Space press them, Esc comes back", async () => {
  const page = await open(served.browser, served.base);
  await startGame(page);
  await page.keyboard.press("F6");
  assert.equal(await focused(page), "editor-link", "F6 did not reach the page's first control");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "mute");
  const was = await page.$eval("#mute", (b) => b.getAttribute("aria-pressed"));
  const frames = await page.evaluate(() => Module.mazecaster.frames);
  await page.keyboard.press("Space");
  await until(page, "Space did not press the Sound button", (was) => document.getElementById("mute").getAttribute("aria-pressed") !== was, 10, was);
  await page.keyboard.press("Enter");
  await until(page, "Enter did not press the Sound button", (was) => document.getElementById("mute").getAttribute("aria-pressed") === was, 10, was);
  assert.ok((await page.evaluate(() => Module.mazecaster.frames)) > frames, "the game stopped while the page had the keys");
  await page.keyboard.press("Escape");
  assert.equal(await focused(page), "screen", "Esc did not give the keys back to the game");
  assert.equal(await page.evaluate(() => Module.mazecaster.over), null, "Esc on a page control reached the game");
  await page.close();
});

// A synthetic key at the picture: whether the page kept it from the browser.
const kept = (page, key) =>
  page.evaluate((key) => {
    const event = new KeyboardEvent("keydown", { key, code: key, bubbles: true, cancelable: true });
    document.getElementById("screen").dispatchEvent(event);
    window.dispatchEvent(new KeyboardEvent("keyup", { key, code: key, bubbles: true }));
    return event.defaultPrevented;
  }, key);

test("an F key bound to the game is kept from the browser, an unbound one is not", async () => {
  const page = await open(served.browser, served.base);
  await page.evaluate(() => document.getElementById("screen").focus());
  assert.equal(await kept(page, "F5"), false, "an unbound F5 no longer reloads the page");
  assert.equal(await kept(page, "ArrowUp"), true);
  const bound = await page.evaluate(() => {
    const input = document.querySelector("#settings-keys input");
    if (!input) return false;
    input.value += ", F5";
    return true;
  });
  assert.ok(bound, "the settings panel has no key fields");
  assert.equal(await kept(page, "F5"), true, "a bound F5 reaches the browser");
  await page.close();
});
