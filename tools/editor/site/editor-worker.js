// The level editor's second engine, in a worker: the checks that take
// seconds on a large level (the sight-line rule) and the maze generator,
// so that painting and the live view never wait for them. Messages:
//   {kind: "check", id, side, cells}     -> {kind: "check", id, result}
//   {kind: "generate", id, side, seed}   -> {kind: "generate", id, result, cells}
"use strict";
importScripts("editor-engine.js");

const ready = createEditorEngine().then((engine) => ({
  engine,
  cells: engine.cwrap("editor_cells", "number", ["number"]),
  check: engine.cwrap("editor_check", "string", ["number"]),
  generate: engine.cwrap("editor_generate", "string", ["number", "number"]),
}));

onmessage = async (event) => {
  const w = await ready;
  const job = event.data;
  if (job.kind === "check") {
    w.engine.HEAPU8.set(job.cells, w.cells(job.side));
    postMessage({ kind: "check", id: job.id, result: JSON.parse(w.check(1)) });
  } else if (job.kind === "generate") {
    const result = JSON.parse(w.generate(job.side, job.seed));
    let cells = null;
    if (!result.error) {
      const at = w.cells(job.side);
      cells = w.engine.HEAPU8.slice(at, at + job.side * job.side);
    }
    postMessage({ kind: "generate", id: job.id, result, cells });
  }
};
