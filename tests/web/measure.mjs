// The browser build's numbers for docs/benchmarks.md: load time to the
// title, and the level 10 demo replayed as fast as it goes (its frame rate),
// in headless Chromium; then the same timedemo in the desktop build, headless.
//   node tests/web/measure.mjs [SITE] [DESKTOP_BINARY]
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { dirname, join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const desktop = resolve(process.argv[3] || "build/mazecaster");
const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] });
try {
  // A first visit, in a fresh profile each time, fetches everything; a
  // visit after it takes the service worker's kept copy.
  const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(0);
  const title = async (page) => {
    await page.goto(base);
    await page.waitForFunction(() => Module.mazecaster && Module.mazecaster.firstFrameMs !== null, { timeout: 30000 });
    return page.evaluate(() => Module.mazecaster.firstFrameMs);
  };
  const first = [], again = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    first.push(await title(page));
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready) && navigator.serviceWorker.controller, { timeout: 30000 });
    again.push(await title(page));
    await context.close();
  }
  console.log(`load to the title (page start to first frame, local server), median of 5: first visit ${median(first)} ms, from the kept copy ${median(again)} ms`);
  for (let i = 0; i < 3; i++) {
    const page = await browser.newPage();
    await page.goto(base + "?timedemo=demos/10.demo");
    await page.waitForFunction(() => Module.mazecaster.timedemo, { timeout: 120000 });
    console.log("browser timedemo 10:", await page.evaluate(() => Module.mazecaster.timedemo));
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
const env = { ...process.env, SDL_VIDEODRIVER: "dummy" };
delete env.DISPLAY;
for (let i = 0; i < 3; i++)
  console.log("desktop timedemo 10:", String(execFileSync(desktop, ["--timedemo", "assets/Demos/10.demo"], { env })).trim());
for (const file of ["mazecaster.wasm", "mazecaster.js", "mazecaster.data"]) {
  const bytes = readFileSync(join(site, file));
  console.log(`${file}: ${(bytes.length / 1024).toFixed(0)} KB, ${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(0)} KB gzipped`);
}
