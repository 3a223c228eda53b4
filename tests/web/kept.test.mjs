// What the browser keeps between visits, in the page's local storage: the
// volume the player chose and the keys they bound are there again after a
// reload, a finished level's record too, and a value the game cannot use
// is named on the page's console and skipped.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { frames, open as openAt, servedSite, startGame, until, walkToExit } from "./harness.mjs";

const work = mkdtempSync(join(tmpdir(), "mazecaster-web-kept-"));
const served = servedSite({ testLevels: work });

after(() => {
  rmSync(work, { recursive: true, force: true });
});

const stored = (page, key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);
async function reload(page) {
  await page.reload();
  await until(page, "the title never showed again", () => Module.mazecaster && Module.mazecaster.frames > 0, 30);
}
// Each test starts from a page that keeps nothing yet.
async function openAfresh(query) {
  const page = await openAt(served.browser, served.base + query);
  await page.evaluate(() => localStorage.clear());
  return page;
}
const gain = (page) => page.evaluate(() => Module.mazecaster.audio.gain);

test("the volume and a key binding are kept across a reload", async () => {
  const page = await openAfresh("?levels=test-levels/");
  await page.evaluate(() => localStorage.setItem("mazecaster.settings", JSON.stringify({ keys: { walk: "W" } })));
  await reload(page);
  // Two steps quieter, and the file keeps the binding it was read with.
  await page.keyboard.press("-");
  await page.keyboard.press("-");
  await until(page, "the volume keys did nothing", () => Math.abs(Module.mazecaster.audio.gain - 0.8) < 1e-9);
  assert.deepEqual(await stored(page, "mazecaster.settings"), { volume: 80, keys: { walk: "W" } });
  await reload(page);
  assert.ok(Math.abs((await gain(page)) - 0.8) < 1e-9, `the volume was not kept: ${await gain(page)}`);
  // W walks now: straight to the exit two cells ahead.
  await walkToExit(page, "w");
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a finished level's record is kept across a reload", async () => {
  const page = await openAfresh("?levels=test-levels/");
  await reload(page);
  const key = "mazecaster.records " + served.base + "test-levels/";
  await walkToExit(page, "ArrowUp");
  const first = (await stored(page, key)).records["1 Real collision-off"];
  assert.ok(Number.isInteger(first) && first > 1, `no record: ${first}`);
  // A record no walk beats: after a reload the game must read it and keep it.
  await page.evaluate((k) => localStorage.setItem(k, JSON.stringify({ records: { "1 Real collision-off": 1 } })), key);
  await reload(page);
  await walkToExit(page, "ArrowUp");
  assert.deepEqual(await stored(page, key), { records: { "1 Real collision-off": 1 } });
  // The game's own levels keep theirs apart.
  assert.equal(await page.evaluate(() => localStorage.getItem("mazecaster.records")), null);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a value the game cannot use is named on the console and skipped", async () => {
  const cases = [
    // The text, what the console names, what still counts, and the text
    // after the next change (the mute key): only that value changed, the
    // skipped ones left for the player to mend, as the desktop's file
    // keeps its lines; what is no value at all cannot be written back.
    [{ volume: 55, mute: true }, "volume is a percentage in tens", { mute: true }, { volume: 55, mute: false }],
    [{ volume: 30, keys: { walk: "S" } }, "the game needs it", { volume: 30 },
      { volume: 30, keys: { walk: "S" }, mute: true }],
    [{ volume: 30, keys: [1] }, "keys is neither a value nor a section", { volume: 30 }, { volume: 30, mute: true }],
    [{ volume: 30, keys: { walk: ["W"] } }, "keys.walk is not a value", { volume: 30 }, { volume: 30, mute: true }],
    [{ colour: "blue", volume: 30 }, "no setting called 'colour'", { volume: 30 },
      { colour: "blue", volume: 30, mute: true }],
    ["{not json", "cannot read the settings", {}, { mute: true }],
  ];
  for (const [text, says, , after] of cases) {
    const page = await openAfresh("?levels=test-levels/");
    await page.evaluate(
      (t) => localStorage.setItem("mazecaster.settings", typeof t === "string" ? t : JSON.stringify(t)),
      text
    );
    page.problems.length = 0;
    await reload(page);
    assert.equal(page.problems.length, 1, `${JSON.stringify(text)}: ${page.problems.join(" | ")}`);
    assert.ok(page.problems[0].includes(says), page.problems[0]);
    assert.ok(page.problems[0].includes("mazecaster.settings"), page.problems[0]);
    // The mute key turns over the mute that counted.
    await page.keyboard.press("0");
    await until(page, "the settings were not written", (e) => {
      const now = JSON.parse(localStorage.getItem("mazecaster.settings") || "null");
      return now && JSON.stringify(now) === e;
    }, 10, JSON.stringify(after));
    await page.close();
  }
});

test("a storage the browser refuses is reported and the game plays on", async () => {
  // Private browsing in some browsers, or a full quota: every write throws.
  const page = await openAt(served.browser, served.base + "?levels=test-levels/", {
    prepare: (p) =>
      p.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException("the quota has been exceeded", "QuotaExceededError");
        };
      }),
  });
  page.problems.length = 0;
  await page.keyboard.press("-");
  await page.keyboard.press("-");
  await until(page, "the volume keys did nothing", () => Math.abs(Module.mazecaster.audio.gain - 0.8) < 1e-9);
  await walkToExit(page, "ArrowUp");
  // Each said once, however many times the volume changed.
  assert.equal(page.problems.length, 2, page.problems.join(" | "));
  assert.ok(page.problems[0].includes("the settings are not kept: cannot write mazecaster.settings"), page.problems[0]);
  assert.ok(page.problems[0].includes("quota"), page.problems[0]);
  assert.ok(page.problems[1].includes("the records are not kept"), page.problems[1]);
  await page.close();
});

test("a broken records text is set aside and the records start afresh", async () => {
  const page = await openAfresh("?levels=test-levels/");
  const key = "mazecaster.records " + served.base + "test-levels/";
  // Each beside the ones set aside before, never over them.
  const brokens = ['{"records": {"1 Real": "fast"}}', '{"records": [3]}', "[records]\n1 Real = 40\n"];
  for (const [n, broken] of brokens.entries()) {
    await page.evaluate((k, t) => localStorage.setItem(k, t), key, broken);
    page.problems.length = 0;
    await reload(page);
    assert.equal(page.problems.length, 1, page.problems.join(" | "));
    assert.ok(page.problems[0].includes("the records start afresh"), page.problems[0]);
    const aside = key + ".broken" + (n ? "." + (n + 1) : "");
    assert.ok(page.problems[0].includes(aside), page.problems[0]);
    for (const [m, earlier] of brokens.slice(0, n + 1).entries())
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), key + ".broken" + (m ? "." + (m + 1) : "")), earlier);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), null);
  }
  await page.close();
});

test("the page's parameters win over what is kept for their load", async () => {
  const cases = [
    // Kept, the page's parameters, whether mouse turning holds the pointer in play.
    [{ "mouse-turning": true }, "", true],
    [{ "mouse-turning": false }, "&mouse-turning=1", true],
    [{}, "", false],
  ];
  for (const [settings, query, held] of cases) {
    const page = await openAfresh("?levels=test-levels/" + query);
    await page.evaluate((s) => localStorage.setItem("mazecaster.settings", JSON.stringify(s)), settings);
    await reload(page);
    await startGame(page);
    // Ten frames into play, where mouse turning asks for the pointer.
    const from = await frames(page);
    await until(page, "play stopped", (n) => Number(Module.mazecaster.caption) >= n, 10, from + 10);
    assert.equal(await page.evaluate(() => Module.mazecaster.pointer.wanted), held, JSON.stringify([settings, query]));
    await page.close();
  }
});
