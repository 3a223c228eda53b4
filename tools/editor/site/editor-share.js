// A level in a link: version 1 is the side, then one byte a cell (the
// editor's marks), deflated and written in base64url, short enough for an
// address even at 255 x 255.
const VERSION = 1;
const START = 9;
// The largest level a link holds: its version and side, then 255 x 255
// cells.
const MOST_PACKED = 2 + 255 * 255;
// Deflate never needs more than 5 bytes a 64 KB block over what it packs,
// and base64 writes 4 letters for 3 bytes: a longer text is no level.
export const LONGEST_LINK = Math.ceil(((MOST_PACKED + 5 * 2) * 4) / 3);

async function through(bytes, stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

function toBase64Url(bytes) {
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text))
    throw new Error("it is damaged (cut short or changed?): it has letters a level link never uses");
  let plain;
  try {
    plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  } catch {
    throw new Error("it is damaged (cut short or changed?): its length is not that of a level link");
  }
  return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

export async function packLevel(side, cells) {
  const packed = new Uint8Array(2 + cells.length);
  packed[0] = VERSION;
  packed[1] = side;
  packed.set(cells, 2);
  return toBase64Url(await through(packed, new CompressionStream("deflate-raw")));
}

// Link bytes handed to the inflater at a time: deflate inflates a byte to
// at most 1032, so a step makes at most about 264 KB before it is counted.
const STEP = 256;

// `bytes` inflated, fed a step at a time and given up past the largest
// level: a link of a few hundred KB may inflate to gigabytes, and the
// browser's inflater makes all it can of what it is handed at once.
async function inflateLevel(bytes) {
  const stream = new DecompressionStream("deflate-raw");
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const packed = new Uint8Array(MOST_PACKED);
  let size = 0;
  let over = false;
  const reading = (async () => {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      if (size + value.length > MOST_PACKED) {
        over = true;
        await reader.cancel();
        return;
      }
      packed.set(value, size);
      size += value.length;
    }
  })();
  try {
    for (let at = 0; at < bytes.length && !over; at += STEP) await writer.write(bytes.subarray(at, at + STEP));
    if (!over) await writer.close();
  } catch {
    // Bytes that are no deflate: the reading says so.
  }
  try {
    await reading;
  } catch {
    throw new Error("it is damaged (cut short or changed?): its level does not unpack");
  }
  if (over) throw new Error("it is not a level: it holds more than the largest level");
  return packed.subarray(0, size);
}

// {side, cells}, or throws saying why the text is not a level.
export async function unpackLevel(text) {
  if (!text) throw new Error("it holds no level");
  if (text.length > LONGEST_LINK) throw new Error("it is longer than the link of the largest level");
  const packed = await inflateLevel(fromBase64Url(text));
  if (packed.length < 2 || packed[0] !== VERSION)
    throw new Error("it is not a level of this editor (an unknown version)");
  const side = packed[1];
  const cells = packed.slice(2);
  if (side < 1 || cells.length !== side * side)
    throw new Error(`it is damaged: it says ${side} x ${side} cells but holds ${cells.length}`);
  if (cells.some((m) => m > START)) throw new Error("it is damaged: a cell holds no mark the editor knows");
  if (cells.filter((m) => m === START).length > 1) throw new Error("it holds more than one start");
  return { side, cells };
}
