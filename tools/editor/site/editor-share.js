// A level in a link: version 1 is the side, then one byte a cell (the
// editor's marks), deflated and written in base64url, short enough for an
// address even at 255 x 255.
const VERSION = 1;
const START = 9;

async function through(bytes, stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

function toBase64Url(bytes) {
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64Url(text) {
  const plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

export async function packLevel(side, cells) {
  const packed = new Uint8Array(2 + cells.length);
  packed[0] = VERSION;
  packed[1] = side;
  packed.set(cells, 2);
  return toBase64Url(await through(packed, new CompressionStream("deflate-raw")));
}

// {side, cells}, or throws saying why the text is not a level.
export async function unpackLevel(text) {
  const packed = await through(fromBase64Url(text), new DecompressionStream("deflate-raw"));
  const side = packed[1];
  const cells = packed.slice(2);
  if (packed[0] !== VERSION || side < 1 || cells.length !== side * side || cells.some((m) => m > START) ||
      cells.filter((m) => m === START).length > 1)
    throw new Error("it is not a level");
  return { side, cells };
}
