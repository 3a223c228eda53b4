// The level editor's page: the grid and its painting, undo, zoom and the
// mirrored drawing; opening, saving, sharing and playing a level. Everything
// that knows the game's rules is in the engine (editor-engine.js, the game's
// own C++ compiled to WebAssembly): the checks, the live view, reading and
// writing the picture and the generator. Page parameters:
//   ?level=URL   open the level picture at URL
//   ?map=DATA    open a shared level (what Share puts in the address)
import { History } from "./editor-history.js";
import { packLevel, unpackLevel } from "./editor-share.js";

(async function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(window.location.search);
  const status = $("status");

  // What a cell holds (the engine's marks): the map's codes and the start.
  const FLOOR = 0, EXIT = 8, START = 9;
  const LEGEND = [
    [0, 0, 0], [0, 255, 255], [255, 255, 0], [0, 0, 255], [128, 128, 0],
    [192, 192, 192], [255, 0, 255], [255, 255, 255], [255, 0, 0], [0, 255, 0],
  ];
  const COLOUR_NAMES = ["black", "cyan", "yellow", "blue", "olive", "light grey", "magenta", "white", "red", "green"];
  const TEXTURE_NAMES = {
    Real: ["brick", "stone", "wood", "leather", "marble", "riveted steel", "hedge", "doorway"],
    Wierd: ["checks", "rings", "zigzag", "polka dots", "plasma", "candy stripes", "neon arcs", "doorway"],
  };
  const SETS = ["Real", "Wierd"];
  const VIEW_W = 320, VIEW_H = 240;
  const QUARTER = 480;  // a quarter turn in the game's angle units
  const FULL_TURN = 1920;
  const ZOOMS = [1, 2, 3, 4, 6, 8, 12, 16, 20, 24, 32];
  const LARGEST_CANVAS = 4096;  // pixels a side: two canvases of 64 MB each at most
  // The largest file a level picture needs: 255 x 255 pixels of 32 bits,
  // the longest headers (14 + 124 bytes) and a full palette, rounded up to
  // 1 MB for the odd trailing bytes. A larger file is refused before it is
  // read, so a film or a photograph costs nothing.
  const LARGEST_FILE = 1 << 20;

  function say(text, failure = false) {
    status.textContent = text;
    status.classList.toggle("failure", failure);
  }

  // ------------------------------------------------------------ the engine
  let engine;
  try {
    engine = await createEditorEngine();
  } catch (error) {
    say("The editor cannot start: " + error, true);
    return;
  }
  const api = {
    start: engine.cwrap("editor_start", "string", []),
    cells: engine.cwrap("editor_cells", "number", ["number"]),
    check: engine.cwrap("editor_check", "string", ["number"]),
    view: engine.cwrap("editor_view", "number", ["number", "number", "number", "number"]),
    texture: engine.cwrap("editor_texture", "number", ["number", "number"]),
    fileBuffer: engine.cwrap("editor_file_buffer", "number", ["number"]),
    file: engine.cwrap("editor_file", "number", []),
    open: engine.cwrap("editor_open", "string", []),
    save: engine.cwrap("editor_save", "number", []),
  };
  const failure = api.start();
  if (failure) {
    say("The editor cannot start: " + failure, true);
    return;
  }
  // Two workers, so that a maze never waits behind a long check.
  const checker = new Worker("editor-worker.js");
  const generator = new Worker("editor-worker.js");

  // ------------------------------------------------------------ the level
  let side = 0;
  let cells = new Uint8Array(0);
  let version = 0;  // counts changes, so a late answer about an old grid is known
  let fileName = "level.bmp";

  // The engine works on its own copy of the grid.
  function toEngine() {
    const at = api.cells(side);
    if (at) engine.HEAPU8.set(cells, at);
  }

  function startIndex() {
    return cells.indexOf(START);
  }

  // ------------------------------------------------------------ undo
  // Each step is a stroke ({changes: [[index, before, after]...]}) or a
  // whole new grid ({before, after}, each {side, cells}).
  const history = new History(() => {
    $("undo").disabled = !history.canUndo;
    $("redo").disabled = !history.canRedo;
  });
  const record = (step) => history.record(step);

  function apply(step, forward) {
    if (step.changes) {
      for (const [i, before, after] of step.changes) cells[i] = forward ? after : before;
      changed(step.changes.map(([i]) => i));
    } else {
      const grid = forward ? step.after : step.before;
      setGrid(grid.side, grid.cells.slice());
    }
  }
  function undo() {
    const step = history.undo();
    if (step) apply(step, false);
  }
  function redo() {
    const step = history.redo();
    if (step) apply(step, true);
  }

  // A whole new grid (new, generated, opened, shared, undone), undoable.
  function replaceGrid(newSide, newCells, name) {
    const before = side ? { side, cells: cells.slice() } : null;
    setGrid(newSide, newCells);
    if (name) fileName = name;
    if (before) record({ before, after: { side, cells: cells.slice() } });
  }

  function setGrid(newSide, newCells) {
    side = newSide;
    cells = newCells;
    hover = null;
    cursor = null;
    fitZoom();
    layout();
    changed(null);
  }

  // ------------------------------------------------------------ textures
  // Band 0 of each wall picture of both sets, for the palette and the grid.
  const textures = {};
  for (const [s, set] of SETS.entries()) {
    textures[set] = [null];
    for (let n = 1; n <= 8; n++) {
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = 100;
      const at = api.texture(s, n);
      if (at) {
        const image = new ImageData(new Uint8ClampedArray(engine.HEAPU8.slice(at, at + 100 * 100 * 4).buffer), 100, 100);
        canvas.getContext("2d").putImageData(image, 0, 0);
      }
      textures[set].push(canvas);
    }
  }
  const chosenSet = () => document.querySelector('input[name="set"]:checked').value;

  // ------------------------------------------------------------ palette
  let brush = 1;
  const brushButtons = [];
  function buildPalette() {
    const box = $("brushes");
    box.textContent = "";
    const set = chosenSet();
    const entries = [[FLOOR, "Floor", "black", "0 or F"]];
    for (let n = 1; n <= 7; n++) entries.push([n, TEXTURE_NAMES[set][n - 1], COLOUR_NAMES[n] + ", wall " + n, String(n)]);
    entries.push([EXIT, "Exit", "red, the " + TEXTURE_NAMES[set][7], "E"], [START, "Start", "green, one only", "S"]);
    brushButtons.length = 0;
    for (const [mark, name, detail, key] of entries) {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.mark = mark;
      button.title = `${name} (${key})`;
      const swatch = document.createElement("canvas");
      swatch.width = swatch.height = 28;
      paintSwatch(swatch.getContext("2d"), mark, 28);
      const words = document.createElement("span");
      words.textContent = name;
      const small = document.createElement("small");
      small.textContent = detail;
      words.append(small);
      button.append(swatch, words);
      button.addEventListener("click", () => chooseBrush(mark));
      box.append(button);
      brushButtons.push(button);
    }
    chooseBrush(brush);
  }
  function chooseBrush(mark) {
    brush = mark;
    for (const b of brushButtons) b.setAttribute("aria-pressed", String(Number(b.dataset.mark) === mark));
  }
  function colourOf(mark) {
    const [r, g, b] = LEGEND[mark];
    return `rgb(${r},${g},${b})`;
  }
  // A cell: its texture where there is room to see it, else its colour.
  function paintSwatch(ctx, mark, size, x = 0, y = 0) {
    const set = chosenSet();
    if (mark >= 1 && mark <= EXIT && size >= 6) {
      ctx.drawImage(textures[set][mark], 0, 0, 100, 100, x, y, size, size);
      if (mark === EXIT) {
        ctx.strokeStyle = colourOf(EXIT);
        ctx.lineWidth = Math.max(1, size / 8);
        ctx.strokeRect(x + ctx.lineWidth / 2, y + ctx.lineWidth / 2, size - ctx.lineWidth, size - ctx.lineWidth);
      }
      return;
    }
    ctx.fillStyle = colourOf(mark);
    ctx.fillRect(x, y, size, size);
    if (mark === START && size >= 6) {
      // The way the player faces at the start: the top of the grid.
      ctx.fillStyle = "#063";
      ctx.beginPath();
      ctx.moveTo(x + size / 2, y + size * 0.15);
      ctx.lineTo(x + size * 0.85, y + size * 0.8);
      ctx.lineTo(x + size * 0.15, y + size * 0.8);
      ctx.fill();
    }
  }

  // ------------------------------------------------------------ the grid
  const gridCanvas = $("grid"), marksCanvas = $("marks");
  const gridCtx = gridCanvas.getContext("2d", { alpha: false });
  const marksCtx = marksCanvas.getContext("2d");
  let zoom = 16;
  const mirrored = () => $("mirrored").checked;
  // The view shows the picture mirrored left to right: so does the grid,
  // unless the player asks for the picture's own orientation.
  const screenColumn = (x) => (mirrored() ? side - 1 - x : x);

  function largestZoom() {
    return ZOOMS.filter((z) => z * side <= LARGEST_CANVAS).pop() || ZOOMS[0];
  }
  // The largest whole number of pixels a cell that shows the whole maze,
  // whatever the screen: not one of the steps of + and -, which go on from
  // it to the next step either way.
  function fitZoom() {
    const box = $("grid-box");
    const margin = 2 * parseFloat(getComputedStyle($("grid-stack")).marginLeft);
    const room = Math.min(box.clientWidth, box.clientHeight) - margin;
    zoom = Math.max(1, Math.min(Math.floor(room / side), largestZoom(), ZOOMS[ZOOMS.length - 1]));
  }
  function setZoom(step) {
    const next = step > 0 ? ZOOMS.find((z) => z > zoom) : ZOOMS.filter((z) => z < zoom).pop();
    if (!next || next > largestZoom()) return;
    zoom = next;
    layout();
  }
  function layout() {
    for (const c of [gridCanvas, marksCanvas]) {
      c.width = c.height = side * zoom;
    }
    $("zoom-level").textContent = zoom + " px";
    drawGrid();
  }
  function drawCell(i) {
    const x = i % side, y = (i - x) / side;
    const gap = zoom >= 10 ? 1 : 0;
    gridCtx.fillStyle = "#2a2d33";
    gridCtx.fillRect(screenColumn(x) * zoom, y * zoom, zoom, zoom);
    paintSwatch(gridCtx, cells[i], zoom - gap, screenColumn(x) * zoom, y * zoom);
  }
  function drawGrid() {
    for (let i = 0; i < cells.length; i++) drawCell(i);
    drawMarks();
  }

  function cellAt(event) {
    const box = marksCanvas.getBoundingClientRect();
    const sx = Math.floor(((event.clientX - box.left) / box.width) * side);
    const y = Math.floor(((event.clientY - box.top) / box.height) * side);
    if (sx < 0 || y < 0 || sx >= side || y >= side) return null;
    return { x: mirrored() ? side - 1 - sx : sx, y };
  }

  // ------------------------------------------------------------ marks
  let findings = [];
  let hover = null;
  let rect = null;  // {from, to} while a rectangle is drawn
  let flash = null;
  let cursor = null;  // the keyboard's cell, shown while the grid has the focus

  function outline(x, y, colour, width = 2) {
    marksCtx.strokeStyle = colour;
    marksCtx.lineWidth = width;
    marksCtx.strokeRect(screenColumn(x) * zoom + width / 2, y * zoom + width / 2, zoom - width, zoom - width);
  }
  function drawMarks() {
    marksCtx.clearRect(0, 0, marksCanvas.width, marksCanvas.height);
    for (const f of findings) {
      if (f.x >= 0) outline(f.x, f.y, f.severity === "error" ? "#ff3b30" : "#ffb020", Math.max(2, zoom / 5));
    }
    if (rect) {
      const [x0, x1] = [Math.min(rect.from.x, rect.to.x), Math.max(rect.from.x, rect.to.x)];
      const [y0, y1] = [Math.min(rect.from.y, rect.to.y), Math.max(rect.from.y, rect.to.y)];
      const left = Math.min(screenColumn(x0), screenColumn(x1));
      marksCtx.fillStyle = "rgba(127, 200, 255, 0.35)";
      marksCtx.fillRect(left * zoom, y0 * zoom, (x1 - x0 + 1) * zoom, (y1 - y0 + 1) * zoom);
    }
    if (hover) outline(hover.x, hover.y, "#7fc8ff", 2);
    if (cursor && document.activeElement === marksCanvas) {
      outline(cursor.x, cursor.y, "#000000", Math.max(3, zoom / 4));
      outline(cursor.x, cursor.y, "#ffe14d", Math.max(2, zoom / 6));
    }
    if (flash) outline(flash.x, flash.y, "#ffffff", Math.max(3, zoom / 3));
  }

  // ------------------------------------------------------------ painting
  let stroke = null;  // Map index -> [before, after] while a stroke is drawn
  let last = null;
  let pan = null;

  function setCell(x, y, mark) {
    const i = y * side + x;
    if (cells[i] === mark) return;
    const touched = [];
    if (mark === START) {
      // One start only: the old one becomes floor.
      const old = startIndex();
      if (old >= 0) {
        remember(old, FLOOR);
        touched.push(old);
      }
    }
    remember(i, mark);
    touched.push(i);
    changed(touched);
  }
  function remember(i, mark) {
    const was = stroke.has(i) ? stroke.get(i)[0] : cells[i];
    stroke.set(i, [was, mark]);
    cells[i] = mark;
  }
  function finishStroke() {
    const changes = [...stroke].filter(([, [b, a]]) => b !== a).map(([i, [b, a]]) => [i, b, a]);
    stroke = null;
    if (changes.length) record({ changes });
  }
  // Every cell on the way from the last one, so a quick stroke has no gaps.
  function paintLine(from, to) {
    let { x, y } = from;
    const dx = Math.abs(to.x - x), dy = -Math.abs(to.y - y);
    const sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
    let err = dx + dy;
    for (;;) {
      setCell(x, y, brush);
      if (x === to.x && y === to.y) break;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
  }
  const tool = () => document.querySelector('input[name="tool"]:checked').value;

  marksCanvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    marksCanvas.setPointerCapture(e.pointerId);
    if (tool() === "pan") {
      pan = { x: e.clientX, y: e.clientY, left: $("grid-box").scrollLeft, top: $("grid-box").scrollTop };
      return;
    }
    const c = cellAt(e);
    if (!c) return;
    if (tool() === "rect" && brush !== START) {
      rect = { from: c, to: c };
      drawMarks();
      return;
    }
    stroke = new Map();
    last = c;
    setCell(c.x, c.y, brush);
  });
  marksCanvas.addEventListener("pointermove", (e) => {
    if (pan) {
      $("grid-box").scrollLeft = pan.left - (e.clientX - pan.x);
      $("grid-box").scrollTop = pan.top - (e.clientY - pan.y);
      return;
    }
    const c = cellAt(e);
    if (c && (!hover || c.x !== hover.x || c.y !== hover.y)) {
      hover = c;
      if (stroke && brush !== START) paintLine(last, c);
      else if (stroke) setCell(c.x, c.y, START);
      last = c;
      if (rect) rect.to = c;
      drawMarks();
      drawView();
    }
  });
  function pointerEnds() {
    pan = null;
    if (stroke) finishStroke();
    if (rect) {
      const [x0, x1] = [Math.min(rect.from.x, rect.to.x), Math.max(rect.from.x, rect.to.x)];
      const [y0, y1] = [Math.min(rect.from.y, rect.to.y), Math.max(rect.from.y, rect.to.y)];
      rect = null;
      stroke = new Map();
      for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) setCell(x, y, brush);
      finishStroke();
      drawMarks();
    }
  }
  marksCanvas.addEventListener("pointerup", pointerEnds);
  marksCanvas.addEventListener("pointercancel", pointerEnds);
  marksCanvas.addEventListener("pointerleave", (e) => {
    if (e.pointerType === "touch" || stroke || rect) return;
    hover = null;
    drawMarks();
    drawView();
  });
  $("grid-box").addEventListener("wheel", (e) => {
    if (!e.ctrlKey) return;
    e.preventDefault();
    setZoom(e.deltaY < 0 ? 1 : -1);
  }, { passive: false });

  // ------------------------------------------------------------ keyboard painting
  // A cell cursor that the arrow keys move the way the grid shows it
  // (mirrored or not), and Space or Enter to paint: a level can be made
  // with no pointer at all. Shift and an arrow paints on the way, one
  // stroke until Shift is let go, so one undo takes it back.
  const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  let keyStroke = false;

  function firstCursor() {
    const s = startIndex();
    if (s >= 0) return { x: s % side, y: Math.floor(s / side) };
    const middle = Math.floor(side / 2);
    return { x: middle, y: middle };
  }
  function scrollToCell(x, y) {
    const box = $("grid-box");
    const stack = $("grid-stack");
    const left = stack.offsetLeft + screenColumn(x) * zoom, top = stack.offsetTop + y * zoom;
    if (left < box.scrollLeft) box.scrollLeft = left - zoom;
    else if (left + zoom > box.scrollLeft + box.clientWidth) box.scrollLeft = left + 2 * zoom - box.clientWidth;
    if (top < box.scrollTop) box.scrollTop = top - zoom;
    else if (top + zoom > box.scrollTop + box.clientHeight) box.scrollTop = top + 2 * zoom - box.clientHeight;
  }
  function showCursor() {
    hover = cursor;
    drawMarks();
    drawView();
    scrollToCell(cursor.x, cursor.y);
  }
  function endKeyStroke() {
    if (keyStroke && stroke) finishStroke();
    keyStroke = false;
  }
  function moveCursor(dx, dy, painting) {
    const clamp = (n) => Math.max(0, Math.min(side - 1, n));
    cursor = { x: clamp(cursor.x + (mirrored() ? -dx : dx)), y: clamp(cursor.y + dy) };
    if (rect) rect.to = cursor;
    if (painting && tool() === "brush") {
      if (!keyStroke) stroke = new Map();
      keyStroke = true;
      setCell(cursor.x, cursor.y, brush);
    }
    showCursor();
  }
  function pressCell() {
    if (tool() === "pan") return;
    if (tool() === "rect" && brush !== START) {
      if (!rect) rect = { from: cursor, to: cursor };
      else {
        rect.to = cursor;
        pointerEnds();
      }
      drawMarks();
      return;
    }
    endKeyStroke();
    stroke = new Map();
    setCell(cursor.x, cursor.y, brush);
    finishStroke();
  }
  marksCanvas.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey || !side) return;
    if (!cursor) cursor = firstCursor();
    const arrow = ARROWS[e.key];
    if (arrow) moveCursor(arrow[0], arrow[1], e.shiftKey);
    else if (e.key === " " || e.key === "Enter") pressCell();
    else if (e.key === "Escape" && rect) {
      rect = null;
      drawMarks();
    } else return;
    e.preventDefault();
    e.stopPropagation();
  });
  marksCanvas.addEventListener("keyup", (e) => {
    if (e.key === "Shift") endKeyStroke();
  });
  marksCanvas.addEventListener("focus", () => {
    if (!cursor) cursor = firstCursor();
    showCursor();
  });
  marksCanvas.addEventListener("blur", () => {
    endKeyStroke();
    drawMarks();
  });

  // After any change of cells (`touched`, or null for all of them). The
  // checks run at most once a frame's time, however many cells a quick
  // stroke crossed (a timer, not the frame callback: that one waits while
  // the page is hidden).
  let checkPending = false;
  function changed(touched) {
    version++;
    if (touched) touched.forEach(drawCell);
    else drawGrid();
    toEngine();
    drawView();
    if (checkPending) return;
    checkPending = true;
    setTimeout(() => {
      checkPending = false;
      checkNow();
    }, 16);
  }

  // ------------------------------------------------------------ checks
  // The quick rules at once, on this page's engine; the sight-line rule,
  // which takes seconds on a large level, in a worker. The list shows the
  // worker's full answer once it is about the grid as it is.
  let checking = false, checkedVersion = -1, jobs = 0;
  const waiting = new Map();
  let quick = null;

  function checkNow() {
    quick = JSON.parse(api.check(0));
    showFindings(quick, false);
    if (!checking) askWorker();
  }
  function askWorker() {
    checking = true;
    const asked = version;
    post({ kind: "check", side, cells: cells.slice() }).then((answer) => {
      checking = false;
      if (asked === version) {
        checkedVersion = asked;
        showFindings(answer.result, true);
      } else {
        askWorker();
      }
    });
  }
  function post(job) {
    const id = ++jobs;
    (job.kind === "generate" ? generator : checker).postMessage({ ...job, id });
    return new Promise((resolve) => waiting.set(id, resolve));
  }
  for (const worker of [checker, generator]) {
    worker.onmessage = (e) => {
      const resolve = waiting.get(e.data.id);
      waiting.delete(e.data.id);
      if (resolve) resolve(e.data);
    };
    worker.onerror = (e) => say("The editor's engine stopped: " + e.message, true);
  }

  function showFindings(result, complete) {
    findings = result.findings;
    const list = $("findings");
    list.textContent = "";
    for (const f of findings) {
      const item = document.createElement("li");
      item.className = f.severity;
      const kind = document.createElement("b");
      kind.textContent = f.severity + " ";
      item.append(kind, `${f.rule}: ${f.text}`);
      if (f.x >= 0) {
        item.dataset.x = f.x;
        item.dataset.y = f.y;
        item.append(` (${f.x}, ${f.y})`);
        item.title = "Show the cell";
        item.tabIndex = 0;
        item.setAttribute("role", "button");
        item.addEventListener("click", () => showCell(f.x, f.y));
        item.addEventListener("keydown", (e) => {
          if (e.key !== "Enter" && e.key !== " ") return;
          e.preventDefault();
          showCell(f.x, f.y);
        });
      }
      list.append(item);
    }
    const state = complete
      ? result.errors
        ? `${result.errors} error${result.errors === 1 ? "" : "s"}, ${result.advice} advice`
        : result.advice
        ? `no errors, ${result.advice} advice`
        : "all rules kept"
      : "(looking at the lines of sight\u2026)";
    $("check-state").textContent = state;
    $("check-summary").textContent = state;
    window.editor.checked = complete ? version : -1;
    drawMarks();
  }
  function showCell(x, y) {
    const box = $("grid-box");
    box.scrollLeft = screenColumn(x) * zoom - box.clientWidth / 2;
    box.scrollTop = y * zoom - box.clientHeight / 2;
    flash = { x, y };
    cursor = { x, y };  // the keyboard goes on from the cell shown
    drawMarks();
    setTimeout(() => {
      flash = null;
      drawMarks();
    }, 900);
  }

  // ------------------------------------------------------------ live view
  const viewCtx = $("view").getContext("2d", { alpha: false });
  const viewImage = viewCtx.createImageData(VIEW_W, VIEW_H);
  // Facing, as the grid shows it: up is the way the start faces.
  function facingAngle(way) {
    const quarters = { up: 0, right: 1, down: 2, left: 3 }[way];
    // Mirrored, the grid's right is the view's right: the angle grows.
    return ((mirrored() ? quarters : (4 - quarters) % 4) * QUARTER) % FULL_TURN;
  }
  function angle() {
    const a = Math.round(Number($("angle").value));
    return Number.isFinite(a) ? ((a % FULL_TURN) + FULL_TURN) % FULL_TURN : 0;
  }
  function drawView() {
    let from = hover;
    if (!from) {
      const s = startIndex();
      if (s >= 0) from = { x: s % side, y: Math.floor(s / side) };
    }
    if (!from) {
      viewCtx.fillStyle = "#000";
      viewCtx.fillRect(0, 0, VIEW_W, VIEW_H);
      $("view-where").textContent = "Paint a start, or point at a cell, to see the view from it.";
      return;
    }
    const at = api.view(from.x, from.y, angle(), SETS.indexOf(chosenSet()));
    if (!at) return;
    viewImage.data.set(engine.HEAPU8.subarray(at, at + VIEW_W * VIEW_H * 4));
    viewCtx.putImageData(viewImage, 0, 0);
    $("view-where").textContent = `From (${from.x}, ${from.y})${hover ? "" : ", the start"}, angle ${angle()}`;
    window.editor.view = { x: from.x, y: from.y, angle: angle(), set: chosenSet() };
  }
  for (const radio of document.querySelectorAll('input[name="facing"]')) {
    radio.addEventListener("change", () => {
      $("angle").value = facingAngle(radio.value);
      drawView();
    });
  }
  $("angle").addEventListener("input", drawView);
  function turn(quarters) {
    $("angle").value = (((angle() + quarters * QUARTER) % FULL_TURN) + FULL_TURN) % FULL_TURN;
    for (const radio of document.querySelectorAll('input[name="facing"]'))
      radio.checked = facingAngle(radio.value) === angle();
    drawView();
  }

  // ------------------------------------------------------------ new, generate
  function newLevel(newSide) {
    const fresh = new Uint8Array(newSide * newSide);
    for (let y = 0; y < newSide; y++)
      for (let x = 0; x < newSide; x++)
        if (x === 0 || y === 0 || x === newSide - 1 || y === newSide - 1) fresh[y * newSide + x] = 1;
    return fresh;
  }
  function sizeFrom(input, smallest) {
    const n = Number(input.value);
    if (!Number.isInteger(n) || n < smallest || n > 255) {
      say(`A level is ${smallest} to 255 cells a side.`, true);
      return 0;
    }
    return n;
  }
  $("new").addEventListener("click", () => {
    const n = sizeFrom($("new-size"), 5);
    if (!n) return;
    replaceGrid(n, newLevel(n), "level.bmp");
    say(`A new level of ${n} x ${n} cells: paint a start and an exit.`);
  });
  $("dice").addEventListener("click", () => {
    $("gen-seed").value = Math.floor(Math.random() * 4294967296);
  });
  $("generate").addEventListener("click", async () => {
    const n = sizeFrom($("gen-size"), 7);
    const seed = Number($("gen-seed").value);
    if (!n) return;
    $("generate").disabled = true;
    say(`Generating a maze of ${n} x ${n} cells from seed ${seed}\u2026`);
    const answer = await post({ kind: "generate", side: n, seed });
    $("generate").disabled = false;
    if (answer.result.error) return say("No maze: " + answer.result.error, true);
    replaceGrid(n, answer.cells, `maze-${n}-${seed}.bmp`);
    say(`A maze of ${n} x ${n} cells from seed ${seed}: the same seed always gives this maze.`);
  });

  // ------------------------------------------------------------ open, save
  // A picture file's bytes, read by the game's own reading into the grid.
  function openBytes(bytes, name) {
    // The engine's memory may grow to make room: the heap is looked at after.
    const buffer = api.fileBuffer(bytes.length);
    engine.HEAPU8.set(bytes, buffer);
    const answer = JSON.parse(api.open());
    // The engine's grid is whatever it holds now; the page's copy decides.
    if (answer.error) {
      toEngine();
      return say(`${name} cannot be opened: ${answer.error}`, true);
    }
    const at = api.cells(answer.side);
    replaceGrid(answer.side, engine.HEAPU8.slice(at, at + answer.side * answer.side), name.replace(/^.*\//, ""));
    showNotes(answer.notes);
    say(`Opened ${name}: ${answer.side} x ${answer.side} cells.`);
  }
  function showNotes(notes) {
    const list = $("notes");
    list.textContent = "";
    for (const note of notes || []) {
      const item = document.createElement("li");
      item.textContent = "From the opened picture: " + note;
      list.append(item);
    }
  }
  async function openUrl(url) {
    try {
      // As the game fetches a level: never past the largest level's size,
      // never waiting for ever (download.js).
      openBytes(await fetchLimited(url, MOST_LEVEL_BYTES), url);
    } catch (error) {
      say(`${url} cannot be opened: ${error.reason || error.message}`, true);
    }
  }
  // A file's first bytes and its size say whether it can be a level
  // before the whole of it is read.
  async function openFile(file) {
    try {
      const head = new Uint8Array(await file.slice(0, 2).arrayBuffer());
      if (head.length < 2 || head[0] !== 0x42 || head[1] !== 0x4d)
        return say(`${file.name} cannot be opened: it is not a BMP picture (a level is one).`, true);
      if (file.size > LARGEST_FILE)
        return say(`${file.name} cannot be opened: it is ${megabytes(file.size)}, too large for a level ` +
          `picture (255 x 255 pixels at most, under ${megabytes(LARGEST_FILE)}).`, true);
      openBytes(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch (error) {
      say(`${file.name} cannot be opened: ${error.message}`, true);
    }
  }
  function megabytes(bytes) {
    return bytes >= 1 << 20 ? (bytes / (1 << 20)).toFixed(1) + " MB" : Math.ceil(bytes / 1024) + " KB";
  }
  $("open-file").addEventListener("change", (e) => {
    if (e.target.files[0]) openFile(e.target.files[0]);
    e.target.value = "";
  });
  for (let n = 1; n <= 10; n++) {
    const option = document.createElement("option");
    option.value = n;
    option.textContent = "Level " + n;
    $("shipped").append(option);
  }
  $("shipped").addEventListener("change", (e) => {
    const n = e.target.value;
    if (!n) return;
    openBytes(engine.FS.readFile(`/data/Levels/${n}.bmp`), `${n}.bmp`);
    e.target.value = "";
  });
  let dragging = 0;
  document.addEventListener("dragenter", (e) => {
    if (!e.dataTransfer.types.includes("Files")) return;
    dragging++;
    $("drop").hidden = false;
  });
  document.addEventListener("dragleave", () => {
    if (--dragging <= 0) $("drop").hidden = true;
  });
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    dragging = 0;
    $("drop").hidden = true;
    const file = e.dataTransfer.files[0];
    if (file) openFile(file);
  });

  // The level as the BMP file the game reads.
  function levelFile() {
    const size = api.save();
    const at = api.file();
    return engine.HEAPU8.slice(at, at + size);
  }
  function download() {
    downloadFile(fileName, levelFile(), "image/bmp");
    say(`Saved as ${fileName}: put it in a folder as 1.bmp to 10.bmp and play it with --levels.`);
  }
  $("download").addEventListener("click", download);

  // ------------------------------------------------------------ play
  let playUrl = null;
  let focusBeforePlay = null;
  function play() {
    if (!side) return;
    // The game would put the player wherever its start left off, inside a
    // wall as like as not: no start, no play.
    if (startIndex() < 0)
      return say("Play needs a start: paint one with the Start brush (S), then play.", true);
    const note = $("play-note");
    note.hidden = !(quick && quick.errors);
    note.textContent = "The checks list errors: the game may not play this level as you mean it.";
    focusBeforePlay = document.activeElement;
    playUrl = URL.createObjectURL(new Blob([levelFile()], { type: "image/bmp" }));
    const query = new URLSearchParams({ play: playUrl, set: chosenSet(), collision: $("collision").checked ? "1" : "0" });
    const frame = $("play-frame");
    frame.src = "index.html?" + query;
    $("play-box").hidden = false;
    frame.addEventListener("load", () => frame.contentWindow.focus(), { once: true });
    frame.focus();
  }
  function backFromPlay() {
    $("play-box").hidden = true;
    $("play-frame").src = "about:blank";
    if (playUrl) URL.revokeObjectURL(playUrl);
    playUrl = null;
    // Back where the player was: the Play button, the grid or a key's target.
    const back = focusBeforePlay && focusBeforePlay !== document.body && focusBeforePlay.isConnected
      ? focusBeforePlay : marksCanvas;
    focusBeforePlay = null;
    back.focus();
  }
  window.addEventListener("message", (e) => {
    if (e.origin === window.location.origin && e.data && e.data.mazecaster === "back") backFromPlay();
  });
  $("play").addEventListener("click", play);

  // ------------------------------------------------------------ share
  async function share() {
    const url = new URL(window.location.href);
    url.search = "?map=" + (await packLevel(side, cells));
    window.history.replaceState(null, "", url);
    $("share-box").hidden = false;
    $("share-link").value = url.href;
    $("share-link").select();
    try {
      await navigator.clipboard.writeText(url.href);
      say("The link is in the address bar and on the clipboard.");
    } catch {
      say("The link is in the address bar and below the buttons.");
    }
  }
  async function openShared(text) {
    try {
      const shared = await unpackLevel(text);
      replaceGrid(shared.side, shared.cells, "shared.bmp");
      say(`Opened the shared level: ${shared.side} x ${shared.side} cells.`);
    } catch (error) {
      say("The shared level in this link cannot be opened: " + error.message, true);
      replaceGrid(15, newLevel(15));
    }
  }
  $("share").addEventListener("click", share);

  // ------------------------------------------------------------ the rest
  for (const radio of document.querySelectorAll('input[name="set"]')) {
    radio.addEventListener("change", () => {
      buildPalette();
      drawGrid();
      drawView();
    });
  }
  function toolChanged() {
    marksCanvas.classList.toggle("pan", tool() === "pan");
  }
  for (const radio of document.querySelectorAll('input[name="tool"]')) radio.addEventListener("change", toolChanged);
  function chooseTool(name) {
    document.querySelector(`input[name="tool"][value="${name}"]`).checked = true;
    toolChanged();
  }
  $("mirrored").addEventListener("change", () => {
    for (const radio of document.querySelectorAll('input[name="facing"]'))
      radio.checked = facingAngle(radio.value) === angle();
    drawGrid();
    drawView();
  });
  $("undo").addEventListener("click", undo);
  $("redo").addEventListener("click", redo);
  $("zoom-in").addEventListener("click", () => setZoom(1));
  $("zoom-out").addEventListener("click", () => setZoom(-1));
  function fitMaze() {
    fitZoom();
    layout();
  }
  $("zoom-fit").addEventListener("click", fitMaze);
  $("to-checks").addEventListener("click", (e) => {
    e.preventDefault();
    $("checks").scrollIntoView({ block: "nearest" });
    $("checks").focus({ preventScroll: true });
  });

  document.addEventListener("keydown", (e) => {
    if (!$("play-box").hidden) {
      if (e.key === "Escape") backFromPlay();
      return;
    }
    if (e.target.matches("input[type=number], input[type=text], select")) return;
    const key = e.key;
    const ctrl = e.ctrlKey || e.metaKey;
    if (ctrl && (key === "z" || key === "Z")) e.shiftKey ? redo() : undo();
    else if (ctrl && (key === "y" || key === "Y")) redo();
    else if (ctrl && (key === "s" || key === "S")) download();
    else if (ctrl || e.altKey) return;
    else if (key >= "1" && key <= "7") chooseBrush(Number(key));
    else if (key === "0" || key === "f" || key === "F") chooseBrush(FLOOR);
    else if (key === "e" || key === "E") chooseBrush(EXIT);
    else if (key === "s" || key === "S") chooseBrush(START);
    else if (key === "b" || key === "B") chooseTool("brush");
    else if (key === "r" || key === "R") chooseTool("rect");
    else if (key === "h" || key === "H") chooseTool("pan");
    else if (key === "+" || key === "=") setZoom(1);
    else if (key === "-") setZoom(-1);
    else if (key === "z" || key === "Z") fitMaze();
    else if (key === "m" || key === "M") $("mirrored").click();
    else if (key === "[") turn(-1);
    else if (key === "]") turn(1);
    else if (key === "p" || key === "P") play();
    else return;
    e.preventDefault();
  });

  // The engine's calls, for tests/web/measure-editor.mjs to time.
  window.editorEngine = { check: api.check, view: api.view };

  // What the tests read: the grid and the state of the checks.
  window.editor = {
    grid: () => ({ side, cells: Array.from(cells) }),
    version: () => version,
    checked: -1,
    findings: () => findings,
    view: null,
  };

  buildPalette();
  const shared = params.get("map");
  const levelUrl = params.get("level");
  if (shared) await openShared(shared);
  else if (levelUrl) {
    replaceGrid(15, newLevel(15));
    await openUrl(levelUrl);
  } else {
    replaceGrid(15, newLevel(15));
    say("Paint with the mouse or a finger; the checks and the view follow as you draw.");
  }
  // Opening is not something to undo into.
  history.forget();
  window.editor.ready = true;
})();
