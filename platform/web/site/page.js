// The page's half of the web backend, run before the game's own code: the
// canvas and its scaling, listeners that queue the player's keys, clicks,
// touches and gamepads for the game's pump, the hand-backs the pump waits
// on, downloads, sound, the offline copy, and the page parameters:
//   ?levels=URL     another set of levels: URL/1.bmp to URL/10.bmp
//   ?demo=URL       replay a demo at its own pace
//   ?timedemo=URL   replay a demo as fast as it goes, and show its frame rate
//   ?record         play, and keep the session as a demo (/game/session.demo)
//   ?play=URL       the level editor's Play: straight into the level at URL,
//                   with &set=Real|Wierd and &collision=1; Esc, and the
//                   game's end, go back to the editor around the page
// and the settings the game's table (ui/setting_table.cpp) takes from the
// address for this visit, which the game reads from the address itself. What the player chose is kept in
// local storage (mazecaster.settings, the records under
// mazecaster.records), under the address's. The Settings button's panel
// changes what is kept.
"use strict";

var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  const params = new URLSearchParams(window.location.search);
  // The game's 640 x 480 picture is drawn on `picture`, off the page; what
  // the player sees is `canvas`, the picture enlarged (see fit()).
  const canvas = document.getElementById("screen");
  const picture = document.createElement("canvas");
  picture.width = canvas.width;
  picture.height = canvas.height;
  const stage = document.getElementById("stage");
  const caption = document.getElementById("caption");
  const room = document.getElementById("room");
  const status = document.getElementById("status");
  const context = picture.getContext("2d", { alpha: false });
  const screenContext = canvas.getContext("2d", { alpha: false });
  let image = null;
  // The view before it is enlarged onto `picture`.
  const view = document.createElement("canvas");
  const viewContext = view.getContext("2d", { alpha: false });
  let viewImage = null;
  function sizePicture(width, height) {
    if (picture.width === width && picture.height === height) return;
    picture.width = width;
    picture.height = height;
    image = null;
    fit();
  }

  // Virtual key codes, as the game knows them, for the keys a browser names.
  const namedKeys = {
    Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17, Alt: 18, Pause: 19, Escape: 27, " ": 32,
    PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
    Insert: 45, Delete: 46, CapsLock: 20, PrintScreen: 44, ScrollLock: 145, NumLock: 144, ContextMenu: 93,
  };
  // Keys with no letter or name of their own: the keypad's by where they
  // are, the punctuation by what it is (the player's keys take them).
  const keypadKeys = { NumpadAdd: 107, NumpadSubtract: 109, NumpadMultiply: 106, NumpadDivide: 111, NumpadDecimal: 110 };
  const punctuation = {
    ";": 186, "=": 187, "+": 187, ",": 188, "-": 189, ".": 190, "/": 191, "`": 192, "[": 219, "\\": 220, "]": 221, "'": 222,
  };
  function virtualKey(e) {
    if (e.code in keypadKeys) return keypadKeys[e.code];
    const keypadDigit = /^Numpad([0-9])$/.exec(e.code || "");
    if (keypadDigit && /^[0-9]$/.test(e.key)) return 96 + Number(keypadDigit[1]);
    if (e.key in punctuation) return punctuation[e.key];
    if (e.key && e.key.length === 1) {
      const c = e.key.toUpperCase().charCodeAt(0);
      if ((c >= 65 && c <= 90) || (c >= 48 && c <= 57)) return c;
    }
    if (e.key in namedKeys) return namedKeys[e.key];
    if (e.code === "MetaLeft" || e.code === "MetaRight") return e.code === "MetaLeft" ? 91 : 92;
    const f = /^F([1-9]|1[0-9]|2[0-4])$/.exec(e.key);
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
    whenLoaded() {},     // set once the offline copy is registered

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
    // The game's waits between frames. A browser holds the page's timers
    // back for about a tenth of a second after a touch starts, while
    // animation frames keep coming: once the page has been touched, the
    // refreshes end a wait too, so a tap on an on-screen key never stalls
    // the frames around it.
    touched: false,
    sleep(ms) {
      return new Promise((resolve) => {
        const until = performance.now() + ms;
        let timer = 0;
        const done = () => {
          clearTimeout(timer);
          timer = -1;
          resolve();
        };
        timer = setTimeout(done, ms);
        if (!this.touched) return;
        const refresh = (at) => {
          if (timer === -1) return;
          if (at >= until || performance.now() >= until) done();
          else requestAnimationFrame(refresh);
        };
        requestAnimationFrame(refresh);
      });
    },
    // The browser's next refresh of the page, where smooth motion draws;
    // a tab that is not painted has none, so a timer stands in.
    nextRefresh() {
      return new Promise((resolve) => {
        const timer = setTimeout(() => resolve(performance.now()), 100);
        requestAnimationFrame((at) => {
          clearTimeout(timer);
          resolve(at);
        });
      });
    },
    picture,
    showFrame(rgba, width, height) {
      sizePicture(width, height);
      if (!image) image = context.createImageData(width, height);
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      this.shown();
    },
    // The view alone, nothing over it: a quarter of the pixels cross from
    // the game, and the canvas enlarges them, each a square block.
    showEnlarged(rgba, width, height, shownWidth, shownHeight) {
      if (view.width !== width || view.height !== height || !viewImage) {
        view.width = width;
        view.height = height;
        viewImage = viewContext.createImageData(width, height);
      }
      viewImage.data.set(rgba);
      viewContext.putImageData(viewImage, 0, 0);
      sizePicture(shownWidth, shownHeight);
      context.imageSmoothingEnabled = false;
      context.drawImage(view, 0, 0, shownWidth, shownHeight);
      this.shown();
    },
    shown() {
      enlargeSoon();
      if (this.firstFrameMs === null) {
        this.firstFrameMs = performance.now();
        status.textContent = refusedFiles.join("; ");  // what was refused stays said
        this.whenLoaded();
      }
      this.frames++;
    },
    setCaption(text) {
      this.caption = text;
      caption.textContent = text;
    },
    offerDownload(name, bytes) {
      downloadFile(name, bytes, "image/bmp");
      this.downloads.push(name);
    },
    gameOver(code) {
      this.over = code;
      if (fromEditor) return backToEditor();
      // The whole play area goes, the on-screen keys with it: they would
      // press nothing, and the farewell gets the middle of the page.
      document.getElementById("play").hidden = true;
      document.getElementById("thanks").hidden = false;
      document.getElementById("again").focus();
      pressAgainFromPad();
    },
    timedemoDone(line) {
      this.timedemo = line;
      status.textContent = line;
      console.log(line);
    },
  };
  Module.mazecaster = mazecaster;

  // The picture fills the largest 4:3 rectangle of the stage (the page
  // below the caption, or the whole screen in full screen), crisp at any
  // size: it is first enlarged by a whole factor, every game pixel a square
  // block (nearest neighbour), to at least the size shown, and that is then
  // drawn down the last fraction with linear filtering onto the canvas, one
  // canvas pixel to a screen pixel. A step down by less than one block
  // blends at most the one row or column at each block's edge, so every
  // game pixel stays a sharp block and the blocks look even; nearest
  // neighbour alone would make some blocks a pixel wider than others, which
  // shimmer as the view turns. Below 1 (a phone's height) the factor is 1
  // and the linear step shrinks the picture itself, smoothly: each screen
  // pixel is a blend of neighbouring game pixels, where dropping whole rows
  // and columns would break the options screen's thin letters.
  const enlarged = document.createElement("canvas");
  const enlargedContext = enlarged.getContext("2d", { alpha: false });
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const box = room.getBoundingClientRect();
    // In device pixels, so that the canvas's pixels are the screen's.
    const roomLeft = Math.ceil(box.left * ratio), roomTop = Math.ceil(box.top * ratio);
    const roomWidth = Math.floor(box.right * ratio) - roomLeft, roomHeight = Math.floor(box.bottom * ratio) - roomTop;
    let width = roomWidth, height = Math.round((roomWidth * picture.height) / picture.width);
    if (height > roomHeight) {
      height = roomHeight;
      width = Math.round((roomHeight * picture.width) / picture.height);
    }
    width = Math.max(1, width);
    height = Math.max(1, height);
    const factor = Math.max(1, Math.ceil(Math.max(width / picture.width, height / picture.height) - 1e-9));
    if (enlarged.width !== picture.width * factor || enlarged.height !== picture.height * factor) {
      enlarged.width = picture.width * factor;
      enlarged.height = picture.height * factor;
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const left = roomLeft + Math.floor((roomWidth - width) / 2), top = roomTop + Math.floor((roomHeight - height) / 2);
    canvas.style.left = left / ratio - box.left + "px";
    canvas.style.top = top / ratio - box.top + "px";
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    enlarge();
  }
  // The screen shows one picture a display frame: a timedemo presents
  // hundreds a second, and enlarging each would cost more than the game.
  let enlarging = false;
  function enlargeSoon() {
    if (enlarging) return;
    enlarging = true;
    requestAnimationFrame(() => {
      enlarging = false;
      enlarge();
    });
  }
  function enlarge() {
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = "low";  // linear, nothing wider
    screenContext.drawImage(enlarged, 0, 0, canvas.width, canvas.height);
  }
  // Whatever changes the room (the window, full screen, the on-screen
  // keys) fits the picture again.
  new ResizeObserver(fit).observe(room);
  window.addEventListener("resize", fit);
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
      Math.floor(((e.clientX - box.left) * picture.width) / box.width),
      Math.floor(((e.clientY - box.top) * picture.height) / box.height),
    ];
  }

  // While the settings panel is open, the keys typed into it are its own.
  const settingsDialog = document.getElementById("settings");
  const settingsOpen = () => settingsDialog.open;
  // Keys pressed in the panel, whose release (the Esc that closed it) is
  // the panel's too.
  const panelKeys = new Set();

  // Played from the editor, which shows the game in a frame over itself.
  const fromEditor = params.has("play") && window.parent !== window;
  function backToEditor() {
    window.parent.postMessage({ mazecaster: "back" }, window.location.origin);
  }

  // The keyboard's way to the page's own controls: F6 (as browsers use it
  // to go between a page's parts) goes to the footer, and Esc there comes
  // back to the picture. While a control of the page has the focus, its
  // keys are its own: Enter and Space press it, Tab goes on to the next.
  const pageKey = "F6";
  const onPageControl = (e) => e.target instanceof Element && e.target.closest("footer") !== null;
  // The F keys bound to the game's actions in the settings (F5, say): the
  // game's while it has the focus, never the browser's.
  function boundFunctionKeys() {
    const bound = new Set();
    for (const input of Object.values(panel.keyInputs))
      for (const name of input.value.split(",")) if (/^F\d+$/.test(name.trim())) bound.add(name.trim());
    return bound;
  }

  window.addEventListener("keydown", (e) => {
    if (settingsOpen()) panelKeys.add(e.code);
    if (mazecaster.over !== null || settingsOpen()) return;
    if (e.key === pageKey && !e.ctrlKey && !e.altKey && !e.metaKey && !boundFunctionKeys().has(pageKey)) {
      e.preventDefault();
      if (onPageControl(e)) canvas.focus();
      else document.querySelector("footer a[href], footer button:not([disabled])").focus();
      return;
    }
    if (onPageControl(e)) {
      if (e.key === "Escape") {
        e.preventDefault();
        canvas.focus();
      }
      return;
    }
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
    // The browser's F keys stay the browser's, unless the game was given one.
    if (key < 112 || key > 123 || boundFunctionKeys().has(e.key)) e.preventDefault();
    mazecaster.push([1, key, e.shiftKey ? 1 : 0]);
  });
  window.addEventListener("keyup", (e) => {
    if (panelKeys.delete(e.code) || settingsOpen()) return;
    const key = virtualKey(e);
    if (key) mazecaster.push([2, key, 0]);
  });
  // Mouse turning: the game asks for the pointer while the player plays.
  // The browser locks it only while the page handles the player's key or
  // click, so it is taken at the next one; the browser lets it go on Esc
  // and when the tab loses the focus, and the next key or click during
  // play takes it again. Its sideways motion goes to the game in whole
  // pixels, the fractions a high-density screen reports kept for the next.
  const pointer = {
    wanted: false,
    fraction: 0,
    locked: () => document.pointerLockElement === canvas,  // the tests read it too
    hold(wanted) {
      this.wanted = wanted;
      if (wanted) this.take();
      else if (this.locked()) document.exitPointerLock();
    },
    take() {
      if (!this.wanted || this.locked() || !canvas.requestPointerLock || settingsOpen()) return;
      try {
        const asked = canvas.requestPointerLock();
        if (asked && asked.catch) asked.catch(() => {});  // not now: the next key or click asks again
      } catch (e) {}
    },
  };
  mazecaster.pointer = pointer;
  for (const gesture of ["keydown", "pointerdown"]) window.addEventListener(gesture, () => pointer.take(), true);
  document.addEventListener("mousemove", (e) => {
    if (!pointer.locked()) return;
    pointer.fraction += e.movementX || 0;
    const whole = Math.trunc(pointer.fraction);
    pointer.fraction -= whole;
    if (whole) mazecaster.push([8, whole, 0]);
  });

  // A click, or a tap, on the picture is a click there for the game.
  let clickingPointer = null;
  canvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 || clickingPointer !== null) return;
    e.preventDefault();  // no mouse events made up after a tap, no text selected
    canvas.focus();
    clickingPointer = e.pointerId;
    mazecaster.push([3, ...windowPoint(e)]);
  });
  function endClick(e) {
    if (e.pointerId !== clickingPointer) return;
    clickingPointer = null;
    mazecaster.push([4, ...windowPoint(e)]);
  }
  window.addEventListener("pointerup", endClick);
  window.addEventListener("pointercancel", endClick);
  // Keys released while the page had no keyboard never say so.
  window.addEventListener("blur", () => mazecaster.push([5, 0, 0]));
  window.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "touch") mazecaster.touched = true;
  }, true);
  document.getElementById("again").addEventListener("click", () => window.location.reload());
  // The game reads the pads only while it runs: on the farewell a pad's
  // A (or Start) presses "Play again", once let go and pressed anew, so the
  // press that ended the game does not start the next.
  function pressAgainFromPad() {
    if (!navigator.getGamepads) return;
    const pressed = () =>
      [...navigator.getGamepads()].some((pad) => pad && [0, 9].some((b) => pad.buttons[b] && pad.buttons[b].pressed));
    let wasPressed = pressed();
    const look = () => {
      const now = pressed();
      if (now && !wasPressed) return document.getElementById("again").click();
      wasPressed = now;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  // The on-screen keys, shown on touch screens: each holds its key for the
  // game while a finger stays on it, as a keyboard's key does, so one
  // finger can walk while another turns. A finger that slides from one key
  // onto another moves the press with it (a thumb rolling from walking onto
  // turning); one that slides off every key keeps the last, as it did.
  const touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches;
  if (touchScreen) document.body.classList.add("touch");
  const padKeys = new Map();  // each on-screen key's button, and its virtual key code
  for (const button of document.querySelectorAll(".pad button[data-key]"))
    padKeys.set(button, virtualKey({ key: button.dataset.key }));
  const fingers = new Map();  // pointer id -> the button it holds
  const holding = (button) => [...fingers.values()].includes(button);
  function holdWith(pointerId, button) {
    const was = fingers.get(pointerId);
    if (was === button) return;
    if (button) {
      const first = !holding(button);
      fingers.set(pointerId, button);
      if (first) {
        button.classList.add("held");
        mazecaster.push([1, padKeys.get(button), 0]);
      }
    } else {
      fingers.delete(pointerId);
    }
    if (was && !holding(was)) {
      was.classList.remove("held");
      mazecaster.push([2, padKeys.get(was), 0]);
    }
  }
  function padKeyAt(x, y) {
    const under = document.elementFromPoint(x, y);
    const button = under && under.closest(".pad button[data-key]");
    return button && padKeys.has(button) ? button : null;
  }
  for (const [button, key] of padKeys) {
    button.addEventListener("pointerdown", (e) => {
      e.preventDefault();  // the picture keeps the keyboard
      if (mazecaster.over !== null) return;
      // A touch is captured by the key it starts on; the page follows the
      // finger itself, so that another key can take it.
      if (button.hasPointerCapture(e.pointerId)) button.releasePointerCapture(e.pointerId);
      holdWith(e.pointerId, button);
    });
    button.addEventListener("contextmenu", (e) => e.preventDefault());
    // Pressed from the keyboard or by assistive technology: a press and
    // a release, as a tap.
    button.addEventListener("click", (e) => {
      if (e.detail !== 0 || mazecaster.over !== null) return;
      mazecaster.push([1, key, 0]);
      mazecaster.push([2, key, 0]);
    });
  }
  window.addEventListener("pointermove", (e) => {
    if (!fingers.has(e.pointerId)) return;
    const under = padKeyAt(e.clientX, e.clientY);
    if (under && mazecaster.over === null) holdWith(e.pointerId, under);
  });
  for (const end of ["pointerup", "pointercancel"])
    window.addEventListener(end, (e) => holdWith(e.pointerId, null));

  // Sound through the page's Web Audio graph: the game hands over its WAV
  // files (platform/web/web_sound.cpp) and names an effect to play. A
  // browser lets a page start its audio only on the player's key, tap or
  // click, so it starts on the first; effects before that are not heard.
  const muteButton = document.getElementById("mute");
  const audio = {
    context: null,
    volume: null,
    wavs: [],
    buffers: [],
    muted: false,  // the game's mute, as it says (its key and the Sound button)
    gain: 1,       // the game's volume, 0 while muted
    played: 0,  // sources started, for the tests to see
    load(effect, bytes) {
      this.wavs[effect] = bytes;
      if (this.context) this.decode(effect);
    },
    start() {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      if (!this.context) {
        this.context = new AudioContext();
        this.volume = this.context.createGain();
        this.volume.connect(this.context.destination);
        this.wavs.forEach((_, effect) => this.decode(effect));
        this.showMuted();
      }
      if (this.context.state === "suspended") this.context.resume().catch(() => {});
    },
    decode(effect) {
      // decodeAudioData takes the buffer over: it gets a copy.
      this.context.decodeAudioData(this.wavs[effect].slice().buffer).then(
        (buffer) => (this.buffers[effect] = buffer),
        (error) => console.warn(`sound effect ${effect} does not decode: ${error}`)
      );
    },
    play(effect) {
      const buffer = this.buffers[effect];
      if (this.muted || !buffer || this.context.state !== "running") return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.volume);
      source.start();
      this.played++;
    },
    setMuted(muted) {
      this.muted = muted;
      this.showMuted();
    },
    setVolume(gain) {
      this.gain = gain;
      this.showMuted();
    },
    showMuted() {
      if (this.volume) this.volume.gain.value = this.muted ? 0 : this.gain;
      // Its name is its text, and both say what is true.
      muteButton.textContent = this.muted ? "Sound off" : "Sound on";
      muteButton.setAttribute("aria-pressed", String(this.muted));
    },
  };
  mazecaster.audio = audio;
  audio.showMuted();
  muteButton.addEventListener("pointerdown", (e) => e.preventDefault());  // the picture keeps the keyboard
  // The game's own mute (the mute key's): the game toggles it, keeps it,
  // shows it, and tells the button (setMuted).
  muteButton.addEventListener("click", () => {
    audio.start();
    mazecaster.push([10, 0, 0]);
  });
  for (const gesture of ["keydown", "pointerdown"]) window.addEventListener(gesture, () => audio.start(), true);

  // Gamepads, by the Gamepad API's standard mapping: the page reports each
  // change of a button (by its index there) and of the left stick past its
  // dead zone (the game says how far: stickDeadZone), and the game gives
  // them their meaning (platform/web/web_gamepads.cpp). Pads are looked at
  // while any is connected; one plugged in later starts the looking.
  const pads = {
    stickDeadZone: null,
    buttons: [],
    stick: [false, false, false, false],  // up, down, left, right
    rightX: 0,  // the right stick sideways, in thousandths
    timer: null,
    poll() {
      const list = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
      const connected = list.filter((pad) => pad && pad.connected && pad.mapping === "standard");
      const buttons = [];
      const stick = [false, false, false, false];
      let rightX = 0;
      for (const pad of connected) {
        pad.buttons.forEach((b, i) => (buttons[i] = buttons[i] || b.pressed));
        // The right stick turns, for a player who chose mouse turning: the
        // pad that pushes it furthest, in thousandths of the way.
        const turn = Math.round(Math.max(-1, Math.min(1, pad.axes[2] || 0)) * 1000);
        if (Math.abs(turn) > Math.abs(rightX)) rightX = turn;
        const zone = this.stickDeadZone;
        if (zone === null || pad.axes.length < 2) continue;
        const [x, y] = pad.axes;
        stick[0] ||= y <= -zone;
        stick[1] ||= y >= zone;
        stick[2] ||= x <= -zone;
        stick[3] ||= x >= zone;
      }
      const count = Math.max(buttons.length, this.buttons.length);
      for (let i = 0; i < count; i++)
        if (!!buttons[i] !== !!this.buttons[i]) mazecaster.push([6, i, buttons[i] ? 1 : 0]);
      stick.forEach((pushed, d) => {
        if (pushed !== this.stick[d]) mazecaster.push([7, d, pushed ? 1 : 0]);
      });
      if (rightX !== this.rightX) mazecaster.push([9, rightX, 0]);
      this.buttons = buttons;
      this.stick = stick;
      this.rightX = rightX;
      if (!connected.length) this.stop();
    },
    watch() {
      if (this.timer === null) this.timer = setInterval(() => this.poll(), 16);
      this.poll();
    },
    stop() {
      clearInterval(this.timer);
      this.timer = null;
    },
  };
  mazecaster.pads = pads;
  window.addEventListener("gamepadconnected", () => pads.watch());
  window.addEventListener("gamepaddisconnected", () => pads.poll());
  pads.watch();

  // What the game keeps between visits (the settings, the records), in the
  // page's local storage as JSON, read and written by the browser's own
  // JSON. The game and the page trade values as ["v", section, name,
  // value] (section "" for none), each field ended by \x1f and each value
  // by \x1e; a text for the game waits in `pending` until it is taken. A
  // storage the browser refuses (private browsing, a full quota) is an
  // error for the game to report, never a crash.
  const fieldEnd = "\x1f", valueEnd = "\x1e";
  const kept = {
    pending: "",
    fail(error) {
      this.pending = String((error && error.message) || error).replace(/\s+/g, " ");  // one line on the console
      return -1;
    },
    read(key) {
      try {
        const text = window.localStorage.getItem(key);
        if (text === null) return 0;
        this.pending = text;
        return 1;
      } catch (error) {
        return this.fail(error);
      }
    },
    write(key, text) {
      try {
        window.localStorage.setItem(key, text);
        return 1;
      } catch (error) {
        return this.fail(error);
      }
    },
    // Moves a text the game cannot read to `to`, for the player to look at.
    move(key, to) {
      try {
        const text = window.localStorage.getItem(key);
        if (text !== null) window.localStorage.setItem(to, text);
        window.localStorage.removeItem(key);
        return 1;
      } catch (error) {
        return this.fail(error);
      }
    },
    // The values of a JSON text: {"volume": 70, "keys": {"walk": "Up, W"}}.
    // What is no value is handed over as ["!", why, "", ""], for the game
    // to tell; -1 when the text is no JSON object at all.
    values(text) {
      let object;
      try {
        object = JSON.parse(text);
      } catch (error) {
        return this.fail(error);
      }
      if (object === null || typeof object !== "object" || Array.isArray(object))
        return this.fail("it is not a JSON object");
      const out = [];
      const scalar = (v) => typeof v === "string" || typeof v === "number" || typeof v === "boolean";
      const clean = (t) => !t.includes(fieldEnd) && !t.includes(valueEnd);
      const show = (v) => JSON.stringify(v).slice(0, 40);
      const add = (section, name, value) => {
        const fields = ["v", section, name, String(value)];
        if (fields.every(clean)) out.push(fields);
        else out.push(["!", `cannot read ${show(name)}`, "", ""]);
      };
      for (const [name, value] of Object.entries(object)) {
        if (scalar(value)) add("", name, value);
        else if (value !== null && typeof value === "object" && !Array.isArray(value)) {
          for (const [inner, v] of Object.entries(value)) {
            if (scalar(v)) add(name, inner, v);
            else out.push(["!", `${name}.${inner} is not a value: ${show(v)}`, "", ""]);
          }
        } else out.push(["!", `${name} is neither a value nor a section: ${show(value)}`, "", ""]);
      }
      this.pending = out.map((fields) => fields.join(fieldEnd) + fieldEnd).join(valueEnd);
      return out.length;
    },
    // The JSON text of values handed over as values() hands them back:
    // true and false and whole numbers as JSON's own, the rest as strings.
    json(encoded) {
      const object = {};
      for (const value of encoded.split(valueEnd)) {
        if (!value) continue;
        const [, section, name, text] = value.split(fieldEnd);
        const v = text === "true" ? true : text === "false" ? false : /^(0|[1-9][0-9]{0,8})$/.test(text) ? Number(text) : text;
        if (section) (object[section] = object[section] || {})[name] = v;
        else object[name] = v;
      }
      this.pending = JSON.stringify(object, null, 1);
      return 1;
    },
  };
  mazecaster.kept = kept;
  // Each set of levels has records of its own, the game's own under
  // mazecaster.records and another (?levels) under its address; the
  // editor's Play keeps none, its level changing as it is drawn.
  const levelsParam = params.get("levels");
  kept.recordsKey = params.has("play") ? ""
    : levelsParam ? "mazecaster.records " + new URL(levelsParam, window.location.href).href : "mazecaster.records";
  kept.takeRecordsKey = () => {
    kept.pending = kept.recordsKey;
    return 1;
  };

  // The settings panel: what is kept in mazecaster.settings, for the
  // player to change. Every value goes through the game's own reading of
  // the settings (ui/web_settings_panel.cpp), which refuses what the game
  // would skip and says why, beside the field; the page adds no rules of
  // its own. Saving keeps the game's own text of them and restarts the
  // game with them (a reload), the simplest way for every setting to take.
  const settingsKey = "mazecaster.settings";
  const settingsForm = document.getElementById("settings-form");
  const settingsOpenButton = document.getElementById("settings-open");
  const settingsProblem = document.getElementById("settings-problem");
  const storageNote = document.getElementById("settings-storage");
  const skippedNote = document.getElementById("settings-skipped");
  const panel = {
    asked: "",        // the question for the game, and its answer (JSON)
    answer: "",
    defaults: {},     // each action's default keys, in the game's order
    settings: {},     // the game's settings the panel shows: {name: {kind, default, ...}}
    keyInputs: {},
    problemOf: {},    // where each field's reason is shown
    kept: {},         // what was kept when the panel opened, as the game reads it
    ask(gameFunction, text) {
      this.asked = text;
      gameFunction();
      return JSON.parse(this.answer);
    },
    // The game's verdict on settings as they are kept: {problems, kept}.
    check(object) {
      return this.ask(Module._mazecaster_check_settings, JSON.stringify(object));
    },
    // The panel's fields for the game's settings, by their groups, before
    // the keys.
    addSettings(rows) {
      const keysFieldset = document.getElementById("settings-keys");
      const groups = {};
      for (const [name, row] of Object.entries(rows)) {
        if (!row.page) continue;
        this.settings[name] = row;
        if (!groups[row.group]) {
          groups[row.group] = document.createElement("fieldset");
          const legend = document.createElement("legend");
          legend.textContent = row.group;
          groups[row.group].append(legend);
          settingsForm.insertBefore(groups[row.group], keysFieldset);
        }
        const label = document.createElement("label");
        const input = document.createElement("input");
        input.name = name;
        if (row.kind === "flag") {
          input.type = "checkbox";
          label.append(input, " " + row.label);
        } else {
          Object.assign(input, { type: "range", min: 0, max: 100, step: row.step });
          const shown = document.createElement("output");
          shown.id = `settings-${name}-shown`;
          label.className = `settings-${name}`;
          label.append(row.label + " ", input, " ", shown);
        }
        if (row.note) {
          const note = document.createElement("small");
          note.textContent = row.note;
          label.append(" ", note);
        }
        groups[row.group].append(label);
      }
    },
    showNumbers() {
      for (const [name, row] of Object.entries(this.settings))
        if (row.kind !== "flag") document.getElementById(`settings-${name}-shown`).textContent = settingsForm.elements[name].value + "%";
    },
    // The game's functions, once its code is running.
    ready() {
      const rows = this.ask(Module._mazecaster_setting_rows, "");
      this.addSettings(rows);
      this.noteAddress(rows);
      this.defaults = this.ask(Module._mazecaster_key_defaults, "");
      const fieldset = document.getElementById("settings-keys");
      for (const [action, keys] of Object.entries(this.defaults)) {
        const row = document.createElement("div");
        row.className = "settings-key";
        const label = document.createElement("span");
        label.id = "settings-label-" + action;
        label.textContent = action[0].toUpperCase() + action.slice(1).replace(/-/g, " ");
        const input = document.createElement("input");
        Object.assign(input, { type: "text", name: "keys." + action, autocomplete: "off", spellcheck: false });
        input.setAttribute("autocapitalize", "off");
        input.setAttribute("aria-labelledby", label.id);
        const reset = document.createElement("button");
        reset.type = "button";
        reset.textContent = "Default";
        reset.setAttribute("aria-label", `${label.textContent}: back to the default keys, ${keys}`);
        reset.addEventListener("click", () => {
          input.value = keys;
          this.recheck();
        });
        const problem = document.createElement("p");
        problem.className = "settings-problem";
        problem.id = "settings-problem-" + action;
        input.setAttribute("aria-describedby", problem.id);
        row.append(label, input, reset, problem);
        fieldset.append(row);
        this.keyInputs[action] = input;
        this.problemOf["keys." + action] = problem;
      }
      settingsOpenButton.disabled = false;
    },
    open() {
      // What is kept now, as the game reads it; a storage the browser
      // refuses is said, and the panel still shows the defaults.
      let text = null;
      storageNote.hidden = true;
      try {
        text = window.localStorage.getItem(settingsKey);
      } catch (error) {
        this.refused(error, "nothing is kept for this page, and nothing can be saved");
      }
      // The values the game skips (it named them on the console as it
      // started) are said here too, as the panel shows defaults for them.
      const verdict = this.ask(Module._mazecaster_check_settings, text === null ? "{}" : text);
      const skipped = Object.values(verdict.problems || {});
      skippedNote.textContent = `What was kept holds what the game skips: ${skipped.join("; ")}.`;
      skippedNote.hidden = !skipped.length;
      this.kept = JSON.parse(verdict.kept);
      const kept = this.kept;
      for (const [name, row] of Object.entries(this.settings)) {
        const input = settingsForm.elements[name];
        if (row.kind === "flag") input.checked = kept[name] ?? row.default;
        else input.value = kept[name] ?? row.default;
      }
      for (const [action, input] of Object.entries(this.keyInputs))
        input.value = (kept.keys && kept.keys[action]) || this.defaults[action];
      this.recheck();
      // Keys held down when the panel opened never say they were let go.
      mazecaster.push([5, 0, 0]);
      settingsDialog.showModal();
    },
    refused(error, meaning) {
      storageNote.textContent = `The browser refuses this page its storage (${(error && error.message) || error}): ${meaning}. Play goes on.`;
      storageNote.hidden = false;
    },
    // The panel's settings, over what else was kept (the desktop's window
    // settings): only what differs from the game's defaults or was kept
    // before, as the settings file keeps only what the player changed.
    values() {
      const out = { ...this.kept };
      for (const [name, row] of Object.entries(this.settings)) {
        const input = settingsForm.elements[name];
        const value = row.kind === "flag" ? input.checked : Number(input.value);
        if (value !== row.default || name in this.kept) out[name] = value;
        else delete out[name];
      }
      out.keys = {};
      for (const [action, input] of Object.entries(this.keyInputs)) out.keys[action] = input.value;
      return out;
    },
    // The game's verdict on the panel's values, each reason beside its field.
    recheck() {
      this.showNumbers();
      const verdict = this.check(this.values());
      const problems = verdict.problems || {};
      for (const [field, shown] of Object.entries(this.problemOf)) {
        shown.textContent = problems[field] || "";
        const input = settingsForm.elements[field];
        if (input) input.setAttribute("aria-invalid", String(field in problems));
      }
      const others = Object.entries(problems).filter(([field]) => !(field in this.problemOf));
      settingsProblem.textContent = others.map(([field, why]) => (field ? field + ": " : "") + why).join("; ");
      return verdict;
    },
    // The address's choices are for its load alone: said, so that a
    // player does not wonder why a saved choice seems not to hold.
    noteAddress(rows) {
      const chosen = Object.entries(rows)
        .filter(([name, row]) => row.address && params.has(name))
        .map(([name]) => `?${name}${params.get(name) ? "=" + params.get(name) : ""}`);
      if (!chosen.length) return;
      const note = document.getElementById("settings-address");
      note.textContent = `This page's address (${chosen.join(", ")}) chooses for this visit, over what is saved here.`;
      note.hidden = false;
    },
    // The panel's changes over what is kept now: only the values the
    // player changed since the panel opened, so that what another tab of
    // the game wrote meanwhile (its volume, its window) stays. The last
    // write of each value wins, never a whole stale copy.
    overNow(wanted) {
      let now = {};
      try {
        now = JSON.parse(window.localStorage.getItem(settingsKey)) || {};
      } catch {}
      if (typeof now !== "object" || Array.isArray(now)) now = {};
      const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
      const isSection = (v) => v !== null && typeof v === "object" && !Array.isArray(v);
      const merge = (into, was, want) => {
        for (const name of new Set([...Object.keys(was), ...Object.keys(want)])) {
          if (same(was[name], want[name])) continue;
          if (!(name in want)) delete into[name];
          else if (isSection(want[name]) && isSection(into[name]))
            merge(into[name], isSection(was[name]) ? was[name] : {}, want[name]);
          else into[name] = want[name];
        }
        return into;
      };
      return JSON.stringify(merge(now, this.kept, wanted), null, 1);
    },
    save() {
      const verdict = this.recheck();
      const problems = Object.keys(verdict.problems || {});
      if (problems.length) {
        const first = settingsForm.elements[problems[0]];
        if (first && first.focus) first.focus();
        return;
      }
      try {
        window.localStorage.setItem(settingsKey, this.overNow(JSON.parse(verdict.kept)));
      } catch (error) {
        this.refused(error, "the settings were not saved");
        return;
      }
      settingsDialog.close();
      window.location.reload();
    },
  };
  mazecaster.panel = panel;
  Module.onRuntimeInitialized = () => panel.ready();
  settingsOpenButton.addEventListener("pointerdown", (e) => e.preventDefault());  // the picture keeps the keyboard
  settingsOpenButton.addEventListener("click", () => panel.open());
  settingsForm.addEventListener("input", () => panel.recheck());
  settingsForm.addEventListener("submit", (e) => {
    e.preventDefault();
    panel.save();
  });
  document.getElementById("settings-cancel").addEventListener("click", () => settingsDialog.close());
  // Closed by Cancel, Esc or a save: the picture has the keyboard again.
  settingsDialog.addEventListener("close", () => canvas.focus());
  // Kept for playing offline after one visit, and installable: sw.js
  // keeps the site's files, in a cache named for the build.
  // A new build's worker takes over once this page has loaded all it
  // needs, and serves the next visit.
  let loaded = false;
  const offerTakeOver = (registration) => {
    if (loaded && registration.waiting) registration.waiting.postMessage("take over");
  };
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker
      .register("sw.js")
      .then((registration) => {
        mazecaster.whenLoaded = () => {
          loaded = true;
          offerTakeOver(registration);
        };
        if (mazecaster.firstFrameMs !== null) mazecaster.whenLoaded();
        registration.addEventListener("updatefound", () => {
          const worker = registration.installing;
          worker.addEventListener("statechange", () => {
            if (worker.state === "installed") offerTakeOver(registration);
          });
        });
      })
      .catch((error) => console.warn(`no offline copy: ${error}`));
  }

  // What the page asks for, as the game's arguments; files to fetch first.
  const args = [];
  const fetches = [];
  // The settings the address gives are the game's to read, by its table.
  if (window.location.search) args.push("--address", window.location.search);
  // Fetched before the game starts, and put in its folder by the game's
  // first step (installPageFiles), once the preloaded data is there to be
  // replaced.
  // Each with its limits (download.js): a file refused is named by the
  // address the player gave, on the page, and the game then says which of
  // its files is missing.
  const pageFiles = [];
  const refusedFiles = [];
  function fetchInto(url, path, most) {
    fetches.push(
      fetchLimited(url, most)
        .then((bytes) => pageFiles.push([path, bytes]))
        .catch((error) => {
          console.error(error.message);
          refusedFiles.push(error.message);
          status.textContent = refusedFiles.join("; ");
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
      fetchInto(url, "/game/replay.demo", MOST_DEMO_BYTES);
    }
  }
  if (params.has("record")) args.push("--record", "/game/session.demo");
  const play = params.get("play");
  if (play) {
    args.push("--play", "/game/play.bmp", "--set", params.get("set") === "Wierd" ? "Wierd" : "Real");
    if (params.get("collision") === "1") args.push("--collision");
    fetchInto(play, "/game/play.bmp", MOST_LEVEL_BYTES);
  }
  const levels = params.get("levels");
  Module.arguments = args;
  Module.preRun = (Module.preRun || []).concat([
    () => {
      if (levels) {
        const base = levels.endsWith("/") ? levels : levels + "/";
        for (let n = 1; n <= 10; n++) fetchInto(base + n + ".bmp", "/game/Levels/" + n + ".bmp", MOST_LEVEL_BYTES);
      }
      if (!fetches.length) return;
      addRunDependency("page-files");
      Promise.all(fetches).then(() => removeRunDependency("page-files"));
    },
  ]);
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  // A file refused before the game started stays said first: the game's
  // own message then names only its copy of it.
  const withRefused = (text) => refusedFiles.concat(text ? [text] : []).join("; ");
  Module.printErr = (text) => {
    console.error(text);
    status.textContent = withRefused(text);
  };
  Module.setStatus = (text) => {
    if (mazecaster.firstFrameMs === null) status.textContent = withRefused(text);
  };
})();
