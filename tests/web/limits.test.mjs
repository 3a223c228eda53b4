// Every address the page fetches from for the game (?levels, ?play,
// ?timedemo) and for the editor (?level, a shared link's level) may be
// hostile: huge, endless or slow. Each is given up within its limits, with
// a message naming the address as the player gave it, and the tab stays
// small.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { constants, deflateRawSync } from "node:zlib";
import { after, before, test } from "node:test";
import { servedSite, until } from "./harness.mjs";

const served = servedSite();
const MB = 1024 * 1024;
let hostile = null;
let bad = "";

// Zeros as fast as the page takes them, `total` bytes or for ever.
function pour(response, total) {
  const zeros = Buffer.alloc(MB);
  let sent = 0;
  let closed = false;
  response.on("close", () => (closed = true));
  const more = () => {
    while (!closed && (total === null || sent < total)) {
      sent += MB;
      if (!response.write(zeros)) return response.once("drain", more);
    }
    if (!closed) response.end();
  };
  more();
}

before(async () => {
  hostile = createServer((request, response) => {
    const kind = new URL(request.url, "http://x").pathname.split("/")[1];
    const headers = { "Access-Control-Allow-Origin": "*", "Content-Type": "application/octet-stream" };
    if (kind === "huge") {
      // Says what it holds: 300 MB.
      response.writeHead(200, { ...headers, "Content-Length": 300 * MB });
      pour(response, 300 * MB);
    } else if (kind === "endless") {
      response.writeHead(200, headers);  // no length: it never ends
      pour(response, null);
    } else if (kind === "slow") {
      response.writeHead(200, headers);
      response.write("BM");  // and nothing more, ever
    } else {
      response.writeHead(404, headers);
      response.end();
    }
  });
  await new Promise((done) => hostile.listen(0, "127.0.0.1", done));
  bad = `http://127.0.0.1:${hostile.address().port}/`;
});
after(() => {
  hostile?.closeAllConnections();
  hostile?.close();
});

// Polled from here: the browser's own wait ends at its protocol's 30 s.
async function untilStatus(page, selector, text, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (!(await page.$eval(selector, (s) => s.textContent).catch(() => "")).includes(text)) {
    if (Date.now() > deadline) throw new Error(`no message said "${text}" within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
const heapMB = async (page) => (await page.metrics()).JSHeapUsedSize / MB;
const statusOf = (page, selector) => page.$eval(selector, (s) => s.textContent);

for (const [param, address, why, seconds] of [
  ["levels", "huge/", "larger than", 5],
  ["levels", "endless/", "larger than", 5],
  ["play", "endless/1.bmp", "larger than", 5],
  ["timedemo", "huge/1.demo", "larger than", 5],
  // The one wait: a server that never finishes, given up at the deadline.
  ["timedemo", "slow/1.demo", "did not arrive within 60 seconds", 75],
]) {
  test(`?${param}=${address} is refused, naming the address`, async () => {
    const named = bad + address + (param === "levels" ? "1.bmp" : "");
    const started = Date.now();
    // Not waiting for the title: a timedemo without its demo never shows it.
    const page = await served.browser.newPage();
    await page.goto(served.base + `?${param}=${encodeURIComponent(bad + address)}`);
    await untilStatus(page, "#status", named + " cannot be used", seconds);
    assert.ok(Date.now() - started < seconds * 1000 + 15000, `the refusal took ${Date.now() - started} ms`);
    assert.match(await statusOf(page, "#status"), new RegExp(why));
    assert.ok((await heapMB(page)) < 500, `the page holds ${await heapMB(page)} MB`);
    await page.close();
  });
}

async function openEditor(query) {
  const page = await served.browser.newPage();
  await page.goto(served.base + "editor.html" + query);
  await until(page, "the editor never got ready", () => window.editor && window.editor.ready, 30);
  return page;
}

test("the editor's ?level= of an endless file is refused, naming the address", async () => {
  const page = await openEditor("?level=" + encodeURIComponent(bad + "endless/1.bmp"));
  await untilStatus(page, "#status", bad + "endless/1.bmp cannot be opened", 10);
  assert.match(await statusOf(page, "#status"), /larger than/);
  assert.ok((await heapMB(page)) < 500, `the page holds ${await heapMB(page)} MB`);
  await page.close();
});

test("a shared link that inflates to 1 GB stops at the largest level", async () => {
  // A megabyte of zeros deflated and flushed whole, so that the same bytes
  // repeated inflate to it again and again: 1024 times, then the last block.
  const megabyte = deflateRawSync(Buffer.alloc(MB), { level: 9, finishFlush: constants.Z_FULL_FLUSH });
  const link = Buffer.concat([...Array(1024).fill(megabyte), Buffer.from([3, 0])]).toString("base64url");
  // Handed to the editor's reading of a link directly: an address this
  // long is more than the test's server takes.
  const page = await openEditor("");
  const [ms, why] = await page.evaluate(async (text) => {
    const share = await import("./editor-share.js");
    const started = performance.now();
    try {
      await share.unpackLevel(text);
      return [performance.now() - started, "opened"];
    } catch (error) {
      return [performance.now() - started, error.message];
    }
  }, link);
  assert.match(why, /largest level/);
  assert.ok(ms < 5000, `the refusal took ${ms} ms`);
  assert.ok((await heapMB(page)) < 500, `the page holds ${await heapMB(page)} MB`);
  await page.close();
});
