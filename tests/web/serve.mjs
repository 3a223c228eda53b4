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

// `mounts` maps a path prefix ("/extra/") to another folder served there.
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
    let size = -1;
    try {
      if (file === root || file.startsWith(root + sep)) {
        const info = statSync(file);
        if (info.isFile()) size = info.size;
      }
    } catch {}
    if (size < 0) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
    });
    createReadStream(file).pipe(response);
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
