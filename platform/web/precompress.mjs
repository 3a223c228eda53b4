// Writes FILE.gz and FILE.br beside each file of the built site that packs
// well, so that a server (scripts/web --serve's among them) sends the
// smaller copy to a browser that takes it, spending no time compressing.
// A copy newer than its file is kept: a rebuild compresses what changed.
//   node precompress.mjs SITE
import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

// Pictures in PNG are packed already; everything else of the site packs.
const PACKS = new Set([".html", ".js", ".css", ".wasm", ".data", ".webmanifest", ".demo", ".bmp", ".json", ".txt"]);
const SMALLEST = 1024;  // below a packet's size, packing saves no time

function* files(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* files(path);
    else if (PACKS.has(extname(entry.name))) yield path;
  }
}

const newer = (copy, than) => {
  try {
    return statSync(copy).mtimeMs >= statSync(than).mtimeMs;
  } catch {
    return false;
  }
};

const site = process.argv[2];
if (!site) {
  console.error("usage: node precompress.mjs SITE");
  process.exit(2);
}
const packers = {
  ".gz": (bytes) => gzipSync(bytes, { level: 9 }),
  ".br": (bytes) =>
    brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }),
};
for (const file of files(site)) {
  const bytes = readFileSync(file);
  if (bytes.length < SMALLEST) continue;
  for (const [suffix, pack] of Object.entries(packers)) {
    if (!newer(file + suffix, file)) writeFileSync(file + suffix, pack(bytes));
  }
}
