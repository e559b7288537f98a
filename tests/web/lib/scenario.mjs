// The scenario file: an input script of the game's own format (taps, touches and drags by frame, in logical
// units), with "# shot FRAME NAME" lines naming the frames both builds take screenshots at.
import { readFileSync } from 'node:fs';

export function readScenario(file) {
  const events = [];
  const shots = [];
  readFileSync(file, 'utf8').split('\n').forEach((raw, i) => {
    const line = raw.trim();
    const shot = /^#\s*shot\s+(\d+)\s+(\w+)\s*$/.exec(line);
    if (shot) {
      shots.push({ frame: Number(shot[1]), name: shot[2] });
      return;
    }
    const text = line.replace(/#.*/, '').trim();
    if (!text) return;
    const f = text.split(/\s+/);
    const frame = Number(f[0]);
    const where = `${file}:${i + 1}`;
    if (f[1] === 'tap' && f.length === 4) {
      events.push({ frame, kind: 'down', finger: 0, x: Number(f[2]), y: Number(f[3]) });
      events.push({ frame: frame + 1, kind: 'up', finger: 0, x: Number(f[2]), y: Number(f[3]) });
    } else if (f[1] === 'touch' && f.length === 6 && (f[3] === 'down' || f[3] === 'up')) {
      events.push({ frame, kind: f[3], finger: Number(f[2]), x: Number(f[4]), y: Number(f[5]) });
    } else if (f[1] === 'drag' && f.length === 5) {
      events.push({ frame, kind: 'move', finger: Number(f[2]), x: Number(f[3]), y: Number(f[4]) });
    } else {
      throw new Error(`${where}: the browser driver plays taps, touches and drags only: ${text}`);
    }
    if (!Number.isFinite(frame)) throw new Error(`${where}: no frame number`);
  });
  events.sort((a, b) => a.frame - b.frame);
  shots.sort((a, b) => a.frame - b.frame);
  return { events, shots, lastFrame: Math.max(0, ...events.map((e) => e.frame), ...shots.map((s) => s.frame)) };
}

// Sends the scenario's touches to the page and takes the screenshots; `page` is an open tab of a stepped
// game (config.stepped with config.fixedStep): it is held after frame F - 1 while the touches of frame F are
// sent, so frame F sees them as the headless desktop run's frame F sees its script's, and held after frame F
// for the screenshot of frame F. The game runs on by itself once the scenario is over.
export async function playInPage(page, scenario, { onShot, frameWaitMs }) {
  const { Input } = page.client;
  const fingers = new Map();
  const rect = await page.evaluate(`(() => { const r = document.querySelector('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
  // The logical frame is 1080 units high and centred in the canvas.
  const scale = rect.height / 1080;
  const logicalWidth = rect.width / scale;
  const toPage = (x, y) => ({ x: rect.left + (x + (logicalWidth - 1920) / 2) * scale, y: rect.top + y * scale });
  const points = () => [...fingers.entries()].map(([id, p]) => ({ id, ...toPage(p.x, p.y), radiusX: 4, radiusY: 4, force: 1 }));
  const steps = [...scenario.events.map((e) => ({ frame: e.frame, event: e })),
    ...scenario.shots.map((s) => ({ frame: s.frame, shot: s }))].sort((a, b) => a.frame - b.frame);
  for (const step of steps) {
    const until = step.shot ? step.frame : step.frame - 1;
    await page.evaluate(`window.quorvelTest.holdFrom(${until})`);
    await waitForFrame(page, until, frameWaitMs);
    if (step.shot) {
      await onShot(step.shot, await page.screenshot());
      continue;
    }
    const e = step.event;
    if (e.kind === 'up') {
      fingers.delete(e.finger);
      await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: points() });
    } else {
      const known = fingers.has(e.finger);
      fingers.set(e.finger, { x: e.x, y: e.y });
      await Input.dispatchTouchEvent({ type: e.kind === 'down' && !known ? 'touchStart' : 'touchMove', touchPoints: points() });
    }
  }
  await page.evaluate('window.quorvelTest.holdFrom(Infinity)');
}

export async function waitForFrame(page, frame, waitMs) {
  const deadline = Date.now() + waitMs;
  for (;;) {
    const now = await page.evaluate('window.quorvelTest ? window.quorvelTest.frame() : -1');
    if (now >= frame) return now;
    if (Date.now() > deadline) throw new Error(`the page reached frame ${now} of ${frame} in ${waitMs / 1000} s`);
    await new Promise((done) => setTimeout(done, now >= frame - 2 ? 1 : 8));
  }
}
