// The page's half of the web backend, run before the game's own code: the
// canvas and its scaling, listeners that queue the player's keys and clicks
// for the game's pump, the hand-backs the pump waits on, downloads, and the
// page parameters:
//   ?fps=N          the pace (10 to 1000 frames a second; 35 otherwise)
//   ?levels=URL     another set of levels: URL/1.bmp to URL/10.bmp
//   ?demo=URL       replay a demo at its own pace
//   ?timedemo=URL   replay a demo as fast as it goes, and show its frame rate
//   ?record         play, and keep the session as a demo (/game/session.demo)
//   ?play=URL       the level editor's Play: straight into the level at URL,
//                   with &set=Real|Wierd and &collision=1; Esc, and the
//                   game's end, go back to the editor around the page
"use strict";

var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const caption = document.getElementById("caption");
  const status = document.getElementById("status");
  const context = canvas.getContext("2d", { alpha: false });
  let image = null;

  // Virtual key codes, as the game knows them, for the keys a browser names.
  const namedKeys = {
    Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17, Alt: 18, Pause: 19, Escape: 27, " ": 32,
    PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
    Insert: 45, Delete: 46,
  };
  function virtualKey(e) {
    if (e.key && e.key.length === 1) {
      const c = e.key.toUpperCase().charCodeAt(0);
      if ((c >= 65 && c <= 90) || (c >= 48 && c <= 57)) return c;
    }
    if (e.key in namedKeys) return namedKeys[e.key];
    const f = /^F([1-9]|1[0-2])$/.exec(e.key);
    return f ? 111 + Number(f[1]) : 0;
  }

  const mazecaster = {
    events: [],          // [kind, a, b]: see platform/web/web_page.h
    waiters: [],
    caption: "",
    frames: 0,
    firstFrameMs: null,  // when the title first showed, from the page's start
    downloads: [],       // the names of the files offered, in order
    over: null,          // the game's exit status once it is over
    timedemo: null,

    push(event) {
      this.events.push(event);
      this.wake();
    },
    wake() {
      const waiters = this.waiters;
      this.waiters = [];
      for (const w of waiters) w();
    },
    waitForEvent(ms) {
      // Even with events waiting the browser gets its turn: a promise
      // already settled would hand back nothing.
      if (this.events.length) return this.handBack();
      return new Promise((resolve) => {
        const timer = setTimeout(done, ms);
        function done() {
          clearTimeout(timer);
          resolve();
        }
        this.waiters.push(done);
      });
    },
    // A message to ourselves comes back after the browser has had its turn,
    // without the clamped minimum delay of a timer.
    handBack() {
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          channel.port1.close();
          resolve();
        };
        channel.port2.postMessage(0);
      });
    },
    showFrame(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height || !image) {
        canvas.width = width;
        canvas.height = height;
        image = context.createImageData(width, height);
        fit();
      }
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      if (this.firstFrameMs === null) {
        this.firstFrameMs = performance.now();
        status.textContent = "";
      }
      this.frames++;
    },
    setCaption(text) {
      this.caption = text;
      caption.textContent = text;
    },
    offerDownload(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: "image/bmp" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      this.downloads.push(name);
    },
    gameOver(code) {
      this.over = code;
      if (fromEditor) return backToEditor();
      stage.hidden = true;
      document.getElementById("thanks").hidden = false;
      document.getElementById("again").focus();
    },
    timedemoDone(line) {
      this.timedemo = line;
      status.textContent = line;
      console.log(line);
    },
  };
  Module.mazecaster = mazecaster;

  // The canvas at the largest whole scale that fits the stage, crisp.
  function fit() {
    const roomWidth = stage.clientWidth;
    const roomHeight = stage.clientHeight - caption.offsetHeight;
    const scale = Math.max(1, Math.floor(Math.min(roomWidth / canvas.width, roomHeight / canvas.height)));
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
  }
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  fit();

  // Alt+Enter is the page's own: the browser lets a page take the whole
  // screen only while it handles the player's key.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  function windowPoint(e) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((e.clientX - box.left) * canvas.width) / box.width),
      Math.floor(((e.clientY - box.top) * canvas.height) / box.height),
    ];
  }

  // Played from the editor, which shows the game in a frame over itself.
  const fromEditor = params.has("play") && window.parent !== window;
  function backToEditor() {
    window.parent.postMessage({ mazecaster: "back" }, window.location.origin);
  }

  window.addEventListener("keydown", (e) => {
    if (mazecaster.over !== null) return;
    const key = virtualKey(e);
    if (fromEditor && key === 27) {
      e.preventDefault();
      backToEditor();
      return;
    }
    if (e.altKey && key === 13) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (!key || e.ctrlKey || e.metaKey) return;
    if (key < 112) e.preventDefault();  // not the browser's F keys
    mazecaster.push([1, key, e.shiftKey ? 1 : 0]);
  });
  window.addEventListener("keyup", (e) => {
    const key = virtualKey(e);
    if (key) mazecaster.push([2, key, 0]);
  });
  canvas.addEventListener("mousedown", (e) => {
    if (e.button !== 0) return;
    canvas.focus();
    mazecaster.push([3, ...windowPoint(e)]);
  });
  window.addEventListener("mouseup", (e) => {
    if (e.button === 0) mazecaster.push([4, ...windowPoint(e)]);
  });
  // Keys released while the page had no keyboard never say so.
  window.addEventListener("blur", () => mazecaster.push([5, 0, 0]));
  document.getElementById("again").addEventListener("click", () => window.location.reload());

  // What the page asks for, as the game's arguments; files to fetch first.
  const args = [];
  const fetches = [];
  const fps = params.get("fps");
  if (fps) args.push("--fps", fps);
  // Fetched before the game starts, and put in its folder by the game's
  // first step (installPageFiles), once the preloaded data is there to be
  // replaced.
  const pageFiles = [];
  function fetchInto(url, path) {
    fetches.push(
      fetch(url)
        .then((r) => {
          if (!r.ok) throw new Error(url + ": " + r.status + " " + r.statusText);
          return r.arrayBuffer();
        })
        .then((data) => pageFiles.push([path, new Uint8Array(data)]))
        .catch((error) => {
          // The game then says which file is missing, by name.
          console.error(String(error));
          pageFiles.push([path, null]);
        })
    );
  }
  mazecaster.installPageFiles = () => {
    for (const [path, bytes] of pageFiles) {
      try {
        if (bytes) FS.writeFile(path, bytes);
        else FS.unlink(path);
      } catch (e) {}
    }
  };
  for (const [param, option] of [["demo", "--playdemo"], ["timedemo", "--timedemo"]]) {
    const url = params.get(param);
    if (url) {
      args.push(option, "/game/replay.demo");
      fetchInto(url, "/game/replay.demo");
    }
  }
  if (params.has("record")) args.push("--record", "/game/session.demo");
  const play = params.get("play");
  if (play) {
    args.push("--play", "/game/play.bmp", "--set", params.get("set") === "Wierd" ? "Wierd" : "Real");
    if (params.get("collision") === "1") args.push("--collision");
    fetchInto(play, "/game/play.bmp");
  }
  const levels = params.get("levels");
  Module.arguments = args;
  Module.preRun = (Module.preRun || []).concat([
    () => {
      if (levels) {
        const base = levels.endsWith("/") ? levels : levels + "/";
        for (let n = 1; n <= 10; n++) fetchInto(base + n + ".bmp", "/game/Levels/" + n + ".bmp");
      }
      if (!fetches.length) return;
      addRunDependency("page-files");
      Promise.all(fetches).then(() => removeRunDependency("page-files"));
    },
  ]);
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => {
    console.error(text);
    status.textContent = text;
  };
  Module.setStatus = (text) => {
    if (mazecaster.firstFrameMs === null) status.textContent = text;
  };
})();
