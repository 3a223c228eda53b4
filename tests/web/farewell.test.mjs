// The farewell screen after Esc, on a desktop and on a phone: nothing of
// the play area left (the on-screen keys least of all), the message in the
// middle, "Play again" a finger's size and pressed by a pad's A; and the
// manifest an installing browser reads.
//   node --test tests/web/farewell.test.mjs   with MAZECASTER_SITE set
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { open, servedSite, site, until, untilCaption } from "./harness.mjs";

const served = servedSite();

async function sayFarewell(page) {
  await page.keyboard.press("Escape");
  await untilCaption(page, "Thanks 4 Playing!");
  await page.keyboard.press("Enter");
  await untilCaption(page, "Reverting to original screen res");
  await page.keyboard.press("Enter");
  await until(page, "the game did not end after Esc", () => Module.mazecaster.over === 0);
}

const SCREENS = [
  ["a desktop", { width: 1280, height: 800 }],
  ["a phone", { width: 844, height: 390, hasTouch: true, isMobile: true }],
];

for (const [what, viewport] of SCREENS) {
  test(`on ${what} the farewell stands alone in the middle, and a pad's A plays again`, async () => {
    const page = await open(served.browser, served.base, {
      viewport,
      prepare: (page) =>
        page.evaluateOnNewDocument(() => {
          const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
          window.testPad = { id: "test pad", index: 0, connected: true, mapping: "standard", buttons, axes: [0, 0, 0, 0] };
          navigator.getGamepads = () => [window.testPad, null, null, null];
        }),
    });
    await sayFarewell(page);
    const seen = await page.evaluate(() => {
      const shown = (e) => e.getClientRects().length > 0;
      const message = document.querySelector("#thanks h1").getBoundingClientRect();
      const again = document.getElementById("again").getBoundingClientRect();
      const footer = document.querySelector("footer").getBoundingClientRect();
      return {
        keys: [...document.querySelectorAll(".pad button")].filter(shown).length,
        middle: (message.top + again.bottom) / 2,
        roomMiddle: footer.top / 2,
        again: [again.width, again.height],
      };
    });
    assert.equal(seen.keys, 0, "on-screen keys are left on the farewell");
    assert.ok(Math.abs(seen.middle - seen.roomMiddle) < 24, `the farewell sits at ${seen.middle}, the middle is ${seen.roomMiddle}`);
    if (viewport.hasTouch) assert.ok(seen.again[0] >= 44 && seen.again[1] >= 44, `Play again is ${seen.again}`);

    const navigated = page.waitForNavigation();
    await page.evaluate(() => (window.testPad.buttons[0].pressed = true));
    await navigated;
    await until(page, "the game never started again", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
    await page.close();
  });
}

test("the page's buttons are a finger's size on a phone", async () => {
  const page = await open(served.browser, served.base, { viewport: { width: 844, height: 390, hasTouch: true, isMobile: true } });
  const sizes = await page.evaluate(() =>
    ["mute", "settings-open", "editor-link"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [id, Math.round(r.width), Math.round(r.height)];
    })
  );
  for (const [id, w, h] of sizes) assert.ok(w >= 44 && h >= 44, `${id} is ${w} x ${h} CSS px`);
  await page.close();
});

test("the manifest names the game for good, with a maskable icon and a screenshot of ours", () => {
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.id, "./");
  const maskable = manifest.icons.find((i) => (i.purpose || "").includes("maskable"));
  assert.ok(maskable, "no maskable icon");
  for (const picture of [maskable, ...manifest.screenshots]) {
    const png = readFileSync(join(site, picture.src));
    const [w, h] = picture.sizes.split("x").map(Number);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, h], `${picture.src} is not ${picture.sizes}`);
  }
});
