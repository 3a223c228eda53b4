// Level pictures for the browser tests: a level drawn as text, written as
// the 24-bit BMP a level maker's paint program would save.

// '#' cyan wall, '1'..'7' the seven walls, '.' floor, 'S' start, 'E' exit,
// '?' a colour outside the legend.
const TEXT_COLOURS = {
  "#": [0, 255, 255], ".": [0, 0, 0], S: [0, 255, 0], E: [255, 0, 0], "?": [12, 34, 56],
  1: [0, 255, 255], 2: [255, 255, 0], 3: [0, 0, 255], 4: [128, 128, 0], 5: [192, 192, 192], 6: [255, 0, 255], 7: [255, 255, 255],
};

export function levelBmp(rows) {
  const width = rows[0].length, height = rows.length, stride = Math.ceil((width * 3) / 4) * 4;
  const bytes = Buffer.alloc(54 + stride * height);
  bytes.write("BM", 0);
  bytes.writeUInt32LE(bytes.length, 2);
  bytes.writeUInt32LE(54, 10);
  bytes.writeUInt32LE(40, 14);
  bytes.writeInt32LE(width, 18);
  bytes.writeInt32LE(height, 22);
  bytes.writeUInt16LE(1, 26);
  bytes.writeUInt16LE(24, 28);
  rows.forEach((row, y) =>
    [...row].forEach((cell, x) => {
      const [r, g, b] = TEXT_COLOURS[cell];
      const at = 54 + (height - 1 - y) * stride + x * 3;
      bytes[at] = b, bytes[at + 1] = g, bytes[at + 2] = r;
    })
  );
  return bytes;
}
