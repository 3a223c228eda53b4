// The page's settings panel: what the player chooses there is kept in
// local storage and the game restarts with it; what the game would refuse
// is refused there with the game's own reason, and nothing is kept; Cancel
// and Esc keep nothing either; the game sees none of the keys typed into
// it; a phone can use it upright; a storage the browser refuses is said;
// and a watched demo still plays with its own choices.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { open as openAt, servedSite, startGame, until, walkToExit } from "./harness.mjs";

const work = mkdtempSync(join(tmpdir(), "mazecaster-web-settings-"));
const served = servedSite({ testLevels: work });

after(() => {
  rmSync(work, { recursive: true, force: true });
});

const phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
const kept = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("mazecaster.settings")));
const panelOpen = (page) => page.evaluate(() => document.getElementById("settings").open);
const field = (action) => `#settings input[name="keys.${action}"]`;
const problemOf = (page, action) => page.$eval(`#settings-problem-${action}`, (p) => p.textContent);

// A page of the game that keeps `settings` (none: nothing) when it loads.
async function openKeeping(settings, query = "?levels=test-levels/", options = {}) {
  const page = await openAt(served.browser, served.base + query, options);
  await page.evaluate((s) => {
    localStorage.clear();
    if (s) localStorage.setItem("mazecaster.settings", JSON.stringify(s));
  }, settings);
  // What the first load said was of what an earlier test kept.
  page.problems.length = 0;
  await reload(page);
  // Every event the page hands the game from here on, to see what it saw.
  await page.evaluate(() => {
    const push = Module.mazecaster.push;
    window.handedToGame = [];
    Module.mazecaster.push = function (event) {
      window.handedToGame.push(event);
      return push.call(this, event);
    };
  });
  return page;
}

async function reload(page) {
  await page.reload();
  await until(page, "the game never started again", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
}

async function openPanel(page, { tap = false } = {}) {
  await until(page, "the Settings button never became ready", () => !document.getElementById("settings-open").disabled);
  if (tap) await page.tap("#settings-open");
  else await page.click("#settings-open");
  await until(page, "the panel never opened", () => document.getElementById("settings").open);
}

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

// Saves, and waits for the game to start again with what was saved.
async function saveAndRestart(page, press = (p) => p.click("#settings-save")) {
  await Promise.all([page.waitForNavigation(), press(page)]);
  await until(page, "the game never started again", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
}

const keysHandedToGame = (page) => page.evaluate(() => window.handedToGame.filter(([kind]) => kind === 1 || kind === 2));

test("wall sliding and W to walk are saved, and after the restart W walks", async () => {
  const page = await openKeeping(null);
  await openPanel(page);
  // The panel shows what is kept now: nothing, so the game's defaults.
  const shown = await page.evaluate(() => {
    const f = document.getElementById("settings-form").elements;
    return [f.smooth.checked, f["wall-sliding"].checked, f["mouse-turning"].checked, f.volume.value, f["keys.walk"].value];
  });
  assert.deepEqual(shown, [true, false, false, "100", "Up"]);
  await page.click('#settings input[name="wall-sliding"]');
  await typeInto(page, field("walk"), "W");
  assert.equal(await problemOf(page, "walk"), "");
  // Typed into the panel, S and W reached the game neither as the options
  // screen nor as a step.
  assert.deepEqual(await keysHandedToGame(page), []);
  await saveAndRestart(page);
  // Only what the player changed is kept: the defaults stay the game's.
  assert.deepEqual(await kept(page), { "wall-sliding": true, keys: { walk: "W" } });
  await walkToExit(page, "w");
  // The panel shows it kept, and Default puts walk back on Up.
  await openPanel(page);
  assert.equal(await page.$eval(field("walk"), (i) => i.value), "W");
  await page.click('#settings button[aria-label^="Walk:"]');
  assert.equal(await page.$eval(field("walk"), (i) => i.value), "Up");
  // Enter in a field saves, as in any form.
  await page.focus(field("back"));
  await saveAndRestart(page, (p) => p.keyboard.press("Enter"));
  assert.deepEqual(await kept(page), { "wall-sliding": true });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a binding the game refuses shows the game's reason and saves nothing", async () => {
  const cases = [
    // The action, what is typed, another action's keys typed first, and the game's reason.
    ["walk", "Up, Space", null, "Space cannot be walk: the game needs it, it answers the boxes"],
    ["map", "Hyperspace", null, "there is no key called 'Hyperspace'"],
    ["back", "Down, W", ["walk", "W"], "W is walk's already"],
    ["quit", "", null, "quit needs at least one key"],
  ];
  const page = await openKeeping({ volume: 80 });
  for (const [action, typed, before, says] of cases) {
    await openPanel(page);
    if (before) await typeInto(page, field(before[0]), before[1]);
    await typeInto(page, field(action), typed);
    await until(page, `"${typed}": no reason shown`, (a) => document.getElementById(`settings-problem-${a}`).textContent, 5, action);
    const reason = await problemOf(page, action);
    assert.ok(reason.startsWith(says), `${typed}: ${reason}`);
    assert.equal(await page.$eval(field(action), (i) => i.getAttribute("aria-invalid")), "true");
    // Save keeps the panel open, the page as it is, and the text as it was.
    await page.evaluate(() => (window.notReloaded = true));
    await page.click("#settings-save");
    assert.equal(await panelOpen(page), true, typed);
    assert.equal(await page.evaluate(() => window.notReloaded), true, typed);
    assert.deepEqual(await kept(page), { volume: 80 }, typed);
    await page.keyboard.press("Escape");
    await until(page, "Esc did not close the panel", () => !document.getElementById("settings").open);
  }
  assert.deepEqual(await keysHandedToGame(page), [], "the game saw keys typed into the panel");
  await page.close();
});

test("the panel says what the game skipped of what was kept, and what the address chooses", async () => {
  const page = await openKeeping({ volume: 55, keys: { walk: "W", map: "Hyperspace" } }, "?levels=test-levels/&wall-sliding=1");
  await openPanel(page);
  const note = (id) => page.$eval(id, (n) => (n.hidden ? "" : n.textContent));
  const skipped = await note("#settings-skipped");
  assert.ok(skipped.includes("volume is a percentage in tens"), skipped);
  assert.ok(skipped.includes("there is no key called 'Hyperspace'"), skipped);
  assert.ok((await note("#settings-address")).includes("?wall-sliding=1"), await note("#settings-address"));
  // What the game skipped shows its default; the rest what was kept.
  const shown = await page.evaluate(() => {
    const f = document.getElementById("settings-form").elements;
    return [f.volume.value, f["keys.walk"].value, f["keys.map"].value, f["wall-sliding"].checked];
  });
  assert.deepEqual(shown, ["100", "W", "M", false]);
  await page.close();
});

test("Cancel and Esc keep nothing of what was changed", async () => {
  const before = { volume: 80, keys: { walk: "W" } };
  const page = await openKeeping(before);
  for (const close of [(p) => p.click("#settings-cancel"), (p) => p.keyboard.press("Escape")]) {
    await openPanel(page);
    await page.click('#settings input[name="mouse-turning"]');
    await page.click('#settings input[name="mute"]');
    await typeInto(page, field("walk"), "Up, A");
    await page.$eval('#settings input[name="volume"]', (v) => {
      v.value = "30";
      v.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await close(page);
    await until(page, "the panel did not close", () => !document.getElementById("settings").open);
    assert.deepEqual(await kept(page), before);
    // Opened again, it shows what is kept, not what was typed.
    await openPanel(page);
    const shown = await page.evaluate(() => {
      const f = document.getElementById("settings-form").elements;
      return [f["mouse-turning"].checked, f.mute.checked, f.volume.value, f["keys.walk"].value];
    });
    assert.deepEqual(shown, [false, false, "80", "W"]);
    await page.click("#settings-cancel");
  }
  // Play goes on with the keys as they were: W walks.
  await walkToExit(page, "w");
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a phone held upright opens the panel, and what is tapped there is saved", async () => {
  const page = await openKeeping(null, "?levels=test-levels/", { viewport: phone });
  // The request to turn the phone covers the game, not the footer.
  await openPanel(page, { tap: true });
  const fits = await page.$eval("#settings", (d) => {
    const r = d.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= window.innerWidth && r.bottom <= window.innerHeight;
  });
  assert.ok(fits, "the panel does not fit the phone's screen");
  await page.tap('#settings input[name="wall-sliding"]');
  await page.tap('#settings input[name="mute"]');
  // Save stays in sight at the bottom however long the panel is.
  await saveAndRestart(page, (p) => p.tap("#settings-save"));
  assert.deepEqual(await kept(page), { mute: true, "wall-sliding": true });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a storage the browser refuses is said in the panel, and play goes on", async () => {
  const cases = [
    // How the browser refuses, and what the panel says as it opens.
    ["a full quota: every write throws", () => {
      Storage.prototype.setItem = () => {
        throw new DOMException("the storage is turned off", "QuotaExceededError");
      };
    }, ""],
    ["storage turned off: the page has none", () => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("the storage is turned off", "SecurityError");
        },
      });
    }, "nothing is kept for this page"],
  ];
  for (const [what, refuse, saysAtOnce] of cases) {
    const page = await openAt(served.browser, served.base + "?levels=test-levels/", {
      prepare: (p) => p.evaluateOnNewDocument(refuse),
    });
    await openPanel(page);
    const note = () => page.$eval("#settings-storage", (n) => (n.hidden ? "" : n.textContent));
    assert.ok((await note()).includes(saysAtOnce), `${what}: ${await note()}`);
    if (!saysAtOnce) assert.equal(await note(), "", what);
    await page.click('#settings input[name="wall-sliding"]');
    await page.evaluate(() => (window.notReloaded = true));
    await page.click("#settings-save");
    await until(page, `${what}: the panel said nothing`, () => document.getElementById("settings-storage").textContent.includes("the settings were not saved"));
    assert.ok((await note()).includes("the storage is turned off"), await note());
    assert.equal(await page.evaluate(() => window.notReloaded), true);
    await page.click("#settings-cancel");
    await startGame(page);
    await page.close();
  }
});

test("a demo watched after the comforts are saved plays with its own choices", async () => {
  const timedemo = async (page) => {
    await page.goto(served.base + "?timedemo=demos/1.demo");
    await until(page, "the timedemo did not finish", () => Module.mazecaster.timedemo, 120);
    const line = await page.evaluate(() => Module.mazecaster.timedemo);
    return line.replace(/, [0-9.]+ seconds, [0-9.]+ fps/, "");
  };
  const page = await openKeeping(null);
  const own = await timedemo(page);
  assert.match(own, /^\d+ frames, last view CRC-32 [0-9a-f]{8}$/);
  await page.goto(served.base);
  await until(page, "the game never started", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
  await openPanel(page);
  for (const comfort of ["mouse-turning", "wall-sliding", "smooth"]) await page.click(`#settings input[name="${comfort}"]`);
  await saveAndRestart(page);
  assert.deepEqual(await kept(page), { smooth: false, "mouse-turning": true, "wall-sliding": true });
  assert.equal(await timedemo(page), own);
  await page.close();
});
