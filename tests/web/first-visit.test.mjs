// What a player on a slow line downloads: the first visit (the game once,
// its offline copy taken from what the page loaded), a return visit, and a
// return after one small file of the build changed. Counted at the server,
// byte for byte on the wire, whatever asked (the page or its worker).
//   node --test tests/web/first-visit.test.mjs   with MAZECASTER_SITE set
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";
import { keptLater, servedSite, site, until } from "./harness.mjs";
import { serve } from "./serve.mjs";

const served = servedSite();
const work = mkdtempSync(join(tmpdir(), "mazecaster-visit-"));
after(() => rmSync(work, { recursive: true, force: true }));
const sourceDir = fileURLToPath(new URL("../../", import.meta.url));

function files(folder) {
  const found = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else found.push(relative(folder, path));
    }
  };
  walk(folder);
  return found;
}

// The bytes every connection to `server` has carried to the browser.
function countBytes(server) {
  const sockets = [];
  server.on("connection", (s) => sockets.push(s));
  return () => sockets.reduce((sum, s) => sum + s.bytesWritten, 0);
}

test("a first visit downloads the game once, and an update only what changed", async (t) => {
  const copy = join(work, "site");
  cpSync(site, copy, { recursive: true, preserveTimestamps: true });
  const own = await serve(copy, 0);
  const sent = countBytes(own);
  const url = `http://127.0.0.1:${own.address().port}/`;
  const later = keptLater(copy);
  const game = files(copy).filter((f) => !later(f) && !/\.(gz|br)$/.test(f));
  const gameBytes = game.reduce((sum, f) => sum + statSync(join(copy, f)).size, 0);

  const context = await served.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 640 });
  // Everything the game needs kept, under the current worker.
  const allKept = () =>
    page.evaluate(async () => {
      const names = await caches.keys();
      if (!navigator.serviceWorker.controller || names.length !== 1) return false;
      const kept = await (await caches.open(names[0])).keys();
      return names[0] + " " + kept.length;
    });
  await page.goto(url);
  await until(page, "the title never showed", () => Module.mazecaster && Module.mazecaster.frames > 0, 60);
  await until(page, "the offline copy was never made", async (n) => {
    const names = await caches.keys();
    return navigator.serviceWorker.controller && names.length === 1 &&
      (await (await caches.open(names[0])).keys()).length >= n;
  }, 60, game.length);
  const first = sent();

  await page.reload();
  await until(page, "the title never showed again", () => Module.mazecaster && Module.mazecaster.frames > 0, 60);
  const back = sent() - first;

  // A new build in which one small file changed.
  const was = await allKept();
  writeFileSync(join(copy, "mazecaster.css"), readFileSync(join(copy, "mazecaster.css"), "utf8") + "\n/* rebuilt */\n");
  execFileSync("cmake", ["-DSITE=" + copy, "-DTEMPLATE=" + join(sourceDir, "platform/web/site/sw.js.in"),
    "-P", join(sourceDir, "platform/web/service_worker.cmake")]);
  const before = sent();
  await page.reload();
  await until(page, "the new build never took over", async (was) => {
    const names = await caches.keys();
    return navigator.serviceWorker.controller && names.length === 1 && !was.startsWith(names[0] + " ");
  }, 60, was);
  const update = sent() - before;

  t.diagnostic(`game files ${gameBytes} B; first visit ${first} B (${(first / gameBytes).toFixed(2)}x); ` +
    `return ${back} B; update of mazecaster.css ${update} B`);
  assert.ok(first <= 1.2 * gameBytes, `a first visit took ${first} B for ${gameBytes} B of game`);
  assert.ok(back < 100 * 1024, `a return visit took ${back} B`);
  assert.ok(update < 100 * 1024, `an update of one small file took ${update} B`);
  await context.close();
  own.closeAllConnections();
  own.close();
});

test("the server sends the packed copy a browser takes, and 304 for a file it has", async () => {
  const copy = join(work, "packed");
  cpSync(site, copy, { recursive: true, preserveTimestamps: true });
  const own = await serve(copy, 0);
  const url = `http://127.0.0.1:${own.address().port}/mazecaster.wasm`;
  const plain = statSync(join(copy, "mazecaster.wasm")).size;
  for (const [takes, encoding] of [["br, gzip", "br"], ["gzip", "gzip"], ["identity", null]]) {
    const response = await fetch(url, { headers: { "Accept-Encoding": takes } });
    assert.equal(response.headers.get("content-encoding"), encoding, takes);
    const length = Number(response.headers.get("content-length"));
    if (encoding) assert.ok(length < plain * 0.8, `${encoding}: ${length} of ${plain} B`);
    else assert.equal(length, plain);
    const tag = response.headers.get("etag");
    await response.arrayBuffer();
    const again = await fetch(url, { headers: { "Accept-Encoding": takes, "If-None-Match": tag } });
    assert.equal(again.status, 304, `${takes}: a file the browser has was sent again`);
  }
  // A copy older than its file, left from an earlier build, is never sent.
  writeFileSync(join(copy, "page.js"), readFileSync(join(copy, "page.js"), "utf8") + "\n// rebuilt\n");
  const stale = await fetch(url.replace("mazecaster.wasm", "page.js"), { headers: { "Accept-Encoding": "br, gzip" } });
  assert.equal(stale.headers.get("content-encoding"), null);
  assert.match(await stale.text(), /\/\/ rebuilt\n$/);
  own.closeAllConnections();
  own.close();
});
