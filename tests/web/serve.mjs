// Serves a static folder on 127.0.0.1 and prints its address on the first
// line of standard output: the web build's site for players (scripts/web
// --serve) and for the browser tests.
//   node serve.mjs FOLDER [PORT]     (port 0 or none: any free port; 8035 from scripts/web)
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".bmp": "image/bmp",
  ".demo": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The smaller copy a browser takes, written beside the file at build time
// (platform/web/precompress.mjs), best first.
const PACKED = [["br", ".br"], ["gzip", ".gz"]];

function sizeOf(path) {
  try {
    const info = statSync(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// `mounts` maps a path prefix ("/extra/") to another folder served there.
// Every answer carries validators (ETag, Last-Modified), so a browser that
// has a file asks whether it changed and gets a 304 with no body if not.
export function serve(folder, port = 0, mounts = {}) {
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    let root = resolve(folder);
    for (const [prefix, other] of Object.entries(mounts)) {
      if (path.startsWith(prefix)) {
        root = resolve(other);
        path = "/" + path.slice(prefix.length);
      }
    }
    // Nothing outside the folder, whatever the path says.
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const info = file === root || file.startsWith(root + sep) ? sizeOf(file) : null;
    if (!info) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
      return;
    }
    const takes = String(request.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]);
    let sent = file, packed = null, sentInfo = info;
    for (const [encoding, suffix] of PACKED) {
      const copy = sizeOf(file + suffix);
      // A copy older than its file is from an earlier build: never sent.
      if (takes.includes(encoding) && copy && copy.mtimeMs >= info.mtimeMs) {
        sent = file + suffix, packed = encoding, sentInfo = copy;
        break;
      }
    }
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${packed ? "-" + packed : ""}"`;
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      "Last-Modified": info.mtime.toUTCString(),
      Vary: "Accept-Encoding",
    };
    const match = request.headers["if-none-match"];
    const since = Date.parse(request.headers["if-modified-since"] || "");
    const unchanged = match !== undefined
      ? match.split(",").some((t) => t.trim().replace(/^W\//, "") === tag)
      : Number.isFinite(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since;
    if (unchanged) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    if (packed) headers["Content-Encoding"] = packed;
    headers["Content-Length"] = sentInfo.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(sent).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await serve(folder, Number(process.argv[3] || 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
