// The level editor's picture in docs/levels-and-editor.md (doc/editor.png),
// taken in headless Chromium from the web build's site: level 4 of the game
// opened, the Realistic walls, the pointer over a cell and its view.
//   node tests/web/editor-screenshot.mjs [SITE] [OUT]
// (defaults build-web/site and doc/editor.png; scripts/web builds the site).
import { resolve } from "node:path";
import { launchChromium } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const out = resolve(process.argv[3] || "doc/editor.png");
const server = await serve(site, 0);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 860 });
  await page.goto(`http://127.0.0.1:${server.address().port}/editor.html`);
  await page.waitForFunction(() => window.editor && window.editor.ready, { timeout: 30000 });
  await page.select("#shipped", "4");
  await page.waitForFunction(() => window.editor.grid().side > 15 && window.editor.checked === window.editor.version(),
                             { timeout: 60000, polling: 50 });
  // The pointer on an open cell near the start, looking up the grid.
  const point = await page.evaluate(() => {
    const { side, cells } = window.editor.grid();
    const start = cells.indexOf(9);
    const sx = start % side, sy = Math.floor(start / side);
    let best = null;
    for (let y = 1; y < side - 1; y++)
      for (let x = 1; x < side - 1; x++)
        if (cells[y * side + x] === 0 && (!best || Math.abs(x - sx) + Math.abs(y - sy - 3) < best.d))
          best = { x, y, d: Math.abs(x - sx) + Math.abs(y - sy - 3) };
    const box = document.getElementById("marks").getBoundingClientRect();
    const size = box.width / side;
    return { x: box.left + (side - 1 - best.x + 0.5) * size, y: box.top + (best.y + 0.5) * size };
  });
  await page.mouse.move(point.x, point.y);
  await page.screenshot({ path: out });
  console.log(out);
} finally {
  await browser.close();
  server.close();
}
