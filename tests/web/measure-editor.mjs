// The level editor's numbers: how long the page's engine takes to check a
// level (quick rules, and with the sight-line rule as the worker runs it),
// to draw the live view, and how long Generate takes, by size, in headless
// Chromium. Prints one line a size.
//   node tests/web/measure-editor.mjs [SITE]
import { resolve } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const server = await serve(site, 0);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/editor.html`);
  await page.waitForFunction(() => window.editor && window.editor.ready, { timeout: 30000 });
  for (const side of [31, 85, 255]) {
    const was = await page.evaluate(() => window.editor.version());
    const started = Date.now();
    await page.$eval("#gen-size", (e, n) => (e.value = n), side);
    await page.click("#generate");
    await page.waitForFunction((v) => window.editor.version() > v, { timeout: 600000, polling: 20 }, was);
    const generated = Date.now() - started;
    const times = await page.evaluate(() => {
      const engine = window.editorEngine;
      const time = (fn, n) => {
        const t0 = performance.now();
        for (let i = 0; i < n; i++) fn();
        return (performance.now() - t0) / n;
      };
      return {
        quick: time(() => engine.check(0), 5),
        full: time(() => engine.check(1), 1),
        view: time(() => engine.view(3, 3, 100, 0), 50),
      };
    });
    console.log(`${side} x ${side}: Generate ${generated} ms; checks ${times.quick.toFixed(1)} ms without the ` +
                `sight lines, ${times.full.toFixed(0)} ms with them; live view ${times.view.toFixed(2)} ms`);
  }
} finally {
  await browser.close();
  server.close();
}
