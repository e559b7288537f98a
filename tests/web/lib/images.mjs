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
