// The desktop build run headless on the same seed and script: its screenshots and reports are what the
// page is compared with.
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function runDesktop(game, args, env = {}) {
  const dataDir = mkdtempSync(join(tmpdir(), 'quorvel-desktop-'));
  return new Promise((resolve, reject) => {
    execFile(game, ['--headless', '--data-dir', dataDir, ...args],
      { env: { ...process.env, ...env }, maxBuffer: 64 << 20, timeout: 600000 }, (error, stdout, stderr) => {
        rmSync(dataDir, { recursive: true, force: true });
        if (error) reject(new Error(`${game} ${args.join(' ')}: ${error.message} ${stderr}`));
        else resolve(stdout);
      });
  });
}

// One headless run per screenshot, all at once: the game takes one screenshot a run.
export async function desktopShots(game, { seed, script, shots, outDir, window = '1280x720', env }) {
  await Promise.all(shots.map((shot) => runDesktop(game, ['--seed', String(seed), '--input', script,
    '--window', window, '--frames', String(shot.frame), '--screenshot', join(outDir, `${shot.name}.png`)], env)));
  return Object.fromEntries(shots.map((shot) => [shot.name, join(outDir, `${shot.name}.png`)]));
}

export async function desktopReport(game, { seed, script, frames, out, env }) {
  await runDesktop(game, ['--seed', String(seed), '--input', script, '--frames', String(frames), '--report', out], env);
  return JSON.parse(readFileSync(out, 'utf8'));
}

// Log lines that mean a file the game needed was not there.
export const missingFileLines = /Missing resource|Cannot decode the picture|Cannot read the sound|No sound for/;
