// Pictures compared by their mean difference: two builds draw through different renderers, so their
// screenshots agree closely but not byte for byte.
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';

export function readPng(fileOrBuffer) {
  return PNG.sync.read(typeof fileOrBuffer === 'string' ? readFileSync(fileOrBuffer) : fileOrBuffer);
}

// The mean absolute difference of the red, green and blue channels, 0 (equal) to 255, over two pictures of
// one size.
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`the pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let total = 0;
  for (let i = 0; i < a.data.length; i += 4)
    total += Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
      Math.abs(a.data[i + 2] - b.data[i + 2]);
  return total / ((a.data.length / 4) * 3);
}

// The share of pixels that are not black: a screenshot of a page that drew nothing has none.
export function drawnShare(picture) {
  let drawn = 0;
  for (let i = 0; i < picture.data.length; i += 4)
    if (picture.data[i] + picture.data[i + 1] + picture.data[i + 2] > 24) drawn += 1;
  return drawn / (picture.data.length / 4);
}

// The picture's edges: the brightness change to the right and below neighbours of each pixel, blurred
// over a few pixels so that a shift by one or two does not count.
function edgeMap(picture) {
  const { width: w, height: h, data } = picture;
  const light = new Float32Array(w * h);
  for (let i = 0; i < w * h; ++i) light[i] = 0.299 * data[4 * i] + 0.587 * data[4 * i + 1] + 0.114 * data[4 * i + 2];
  const edges = new Float32Array(w * h);
  for (let y = 0; y < h - 1; ++y)
    for (let x = 0; x < w - 1; ++x) {
      const i = y * w + x;
      edges[i] = Math.min(255, Math.abs(light[i + 1] - light[i]) + Math.abs(light[i + w] - light[i]));
    }
  const cell = 4;
  const cw = Math.floor(w / cell), ch = Math.floor(h / cell);
  const cells = new Float32Array(cw * ch);
  for (let y = 0; y < ch * cell; ++y)
    for (let x = 0; x < cw * cell; ++x) cells[Math.floor(y / cell) * cw + Math.floor(x / cell)] += edges[y * w + x] / (cell * cell);
  return cells;
}

// How far apart the two pictures' outlines are, 0 (the same shapes in the same places) up: the tint of the
// whole picture (the menu's sky colour drifts with time) does not count, a panel or button out of place does.
export function shapeDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`the pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const ea = edgeMap(a), eb = edgeMap(b);
  let total = 0;
  for (let i = 0; i < ea.length; ++i) total += Math.abs(ea[i] - eb[i]);
  return total / ea.length;
}
