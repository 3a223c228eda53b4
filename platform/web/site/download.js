// Files in and out of the page. Out: hands `bytes` to the browser as a
// download called `name` (the game's screenshot, Pic.bmp, and the level
// editor's level). In: what the game and the editor fetch from an address
// the player was given, with limits.
"use strict";

function downloadFile(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // Kept a minute: the browser reads the file after the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The largest level picture: a side of at most 256 cells, 4 bytes a cell,
// behind the largest header a bitmap has (124 bytes and its 14) and a full
// palette.
const MOST_LEVEL_BYTES = 14 + 124 + 256 * 4 + 256 * 256 * 4;
// The largest demo the desktop game reads (ui/demo/run_demo.cpp).
const MOST_DEMO_BYTES = 256 * 1024 * 1024;
// Long enough for the largest file on a slow line, short enough that a
// server which never finishes does not leave the page waiting for ever.
const FETCH_SECONDS = 60;

function sizeText(bytes) {
  return bytes >= 1024 * 1024 ? `${Math.round(bytes / (1024 * 1024))} MB` : `${Math.round(bytes / 1024)} KB`;
}

// The bytes at `url`, read as they arrive and given up past `most` bytes
// or `seconds`: an address from a link may serve something huge, endless
// or slow. Throws an Error that names the address as it was given, its
// `reason` the why alone.
async function fetchLimited(url, most, seconds = FETCH_SECONDS) {
  const stop = new AbortController();
  let late = false;
  const timer = setTimeout(() => {
    late = true;
    stop.abort();
  }, seconds * 1000);
  const tooLarge = () => new Error(`it is larger than ${sizeText(most)}, more than the game reads`);
  try {
    const response = await fetch(url, { signal: stop.signal });
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
    // What the server says first, if it says; what arrives counts anyway.
    if (Number(response.headers.get("Content-Length")) > most) throw tooLarge();
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > most) {
        stop.abort();
        throw tooLarge();
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  } catch (error) {
    const why = late ? `it did not arrive within ${seconds} seconds` : (error && error.message) || String(error);
    throw Object.assign(new Error(`${url} cannot be used: ${why}`), { reason: why });
  } finally {
    clearTimeout(timer);
    stop.abort();
  }
}
