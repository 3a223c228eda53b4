// Hands `bytes` to the browser as a download called `name`: the game's
// screenshot (Pic.bmp) and the level editor's level both leave the page
// this way.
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
