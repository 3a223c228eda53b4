// The level 10 demo replayed as fast as it goes in headless Chromium, in
// two or more builds of the site taken in turn, so that the machine's load
// falls on each alike; then the desktop build's own timedemo.
//   node tests/web/measure-timedemo.mjs [--runs N] [--desktop BINARY] SITE...
// Prints each run's frame rate and, per site, the median.
import { execFileSync } from "node:child_process";
import { resolve } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const args = process.argv.slice(2);
let runs = 5, desktop = null;
const sites = [];
while (args.length) {
  const arg = args.shift();
  if (arg === "--runs") runs = Number(args.shift());
  else if (arg === "--desktop") desktop = resolve(args.shift());
  else sites.push(resolve(arg));
}
if (!sites.length) sites.push(resolve("build-web/site"));

const fps = (line) => Number(/([\d.]+) fps/.exec(line)[1]);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const servers = await Promise.all(sites.map((site) => serve(site)));
const browser = await launchChromium();
const seen = sites.map(() => []);
try {
  for (let run = 0; run < runs; run++) {
    for (const [i, server] of servers.entries()) {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/?timedemo=demos/10.demo`);
      await page.waitForFunction(() => Module.mazecaster.timedemo, { timeout: 300000, polling: 250 });
      const line = await page.evaluate(() => Module.mazecaster.timedemo);
      seen[i].push(fps(line));
      console.log(`${sites[i]}: ${line}`);
      await page.close();
    }
  }
} finally {
  await browser.close();
  for (const server of servers) server.close();
}
for (const [i, site] of sites.entries())
  console.log(`${site}: median ${median(seen[i])} fps of ${runs} (${Math.min(...seen[i])} to ${Math.max(...seen[i])})`);
if (desktop) {
  const env = { ...process.env, SDL_VIDEODRIVER: "dummy" };
  delete env.DISPLAY;
  const lines = [];
  for (let run = 0; run < runs; run++)
    lines.push(String(execFileSync(desktop, ["--timedemo", "assets/Demos/10.demo"], { env })).trim());
  const rates = lines.map(fps);
  console.log(`desktop: median ${median(rates)} fps of ${runs} (${Math.min(...rates)} to ${Math.max(...rates)})`);
}
