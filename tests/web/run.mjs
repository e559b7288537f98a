// The web build's browser tests: the page in headless Chromium, played by touch like a phone, against the
// desktop build on the same seed and script.
//
//   node tests/web/run.mjs [--web build/web] [--web-assets build/web-assets] [--desktop build/default]
//                          [--out build/web-test] [--bench]
//
// Each check prints PASS or FAIL with what it saw; the last line counts them. --bench measures the page's
// frame times instead (menu and run, 600 frames each) and writes them to OUT/frame-times.json.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { findChromium, launchBrowser, openTab } from './lib/browser.mjs';
import { desktopReport, desktopShots, missingFileLines, runDesktop } from './lib/desktop.mjs';
import { drawnShare, meanDifference, readPng, shapeDifference } from './lib/images.mjs';
import { reportDifferences, reportShapeFaults } from './lib/reports.mjs';
import { playInPage, readScenario, waitForFrame } from './lib/scenario.mjs';
import { startServer } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const options = parseOptions(process.argv.slice(2));
const game = join(options.desktop, 'quorvel');
const scenarioFile = join(here, 'scenario.txt');
const scenario = readScenario(scenarioFile);
const hooks = readFileSync(join(here, 'page-hooks.js'), 'utf8');
const seed = 7;
const mb = 1e6;
// The download goals: the first menu frame after at most this much, the whole game within the second.
const firstScreenGoal = 8 * mb;
const wholeGameGoal = 30 * mb;
// Screens compared by their outlines (see shapeDifference): the two builds draw through different renderers
// and the sky's tint drifts with time, but the same screen has its panels and buttons in the same places.
// Measured: the same screen 2.7 to 3.7 where both builds agree on the frame, another screen 6 to 12.
const shotTolerance = 4.5;
// The palette pictures of the first package against the desktop's full-colour ones.
const firstPackageTolerance = 2;
// A page frame that never comes ends its check instead of hanging it.
const frameWaitMs = 600000;

for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => process.exit(130));

const results = [];
function check(name, faults, detail = '') {
  const ok = faults.length === 0;
  results.push({ name, ok, faults, detail });
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  for (const fault of faults) console.log(`     ${fault}`);
}

function parseOptions(argv) {
  const o = {
    web: join(root, 'build', 'web'), webAssets: join(root, 'build', 'web-assets'),
    desktop: join(root, 'build', 'default'), out: join(root, 'build', 'web-test'), bench: false,
  };
  for (let i = 0; i < argv.length; ++i) {
    const key = { '--web': 'web', '--web-assets': 'webAssets', '--desktop': 'desktop', '--out': 'out' }[argv[i]];
    if (key && i + 1 < argv.length) o[key] = resolve(argv[++i]);
    else if (argv[i] === '--bench') o.bench = true;
    else {
      console.error(`run.mjs: unknown option ${argv[i]}`);
      process.exit(2);
    }
  }
  return o;
}

function pageErrors(console) {
  return console.filter((line) => line.type === 'error' || missingFileLines.test(line.text))
    .map((line) => `console ${line.type}: ${line.text}`);
}

async function waitForReport(page) {
  const deadline = Date.now() + frameWaitMs;
  for (;;) {
    const text = await page.evaluate('window.quorvelTest ? window.quorvelTest.report() : null');
    if (text) return JSON.parse(text);
    if (Date.now() > deadline) throw new Error('the page wrote no report');
    await new Promise((done) => setTimeout(done, 100));
  }
}

// The desktop game reads only the first package: the first launch and the menu (every screenshot up to the
// menu's) must show no missing file and look as with the full assets.
async function checkFirstPackage() {
  const first = join(options.webAssets, 'first');
  if (!existsSync(join(first, 'late-files.txt'))) {
    check('the first package carries the first screens', [`${first} is not built (scripts/web makes it)`]);
    return;
  }
  const dir = join(options.out, 'first-package');
  mkdirSync(dir, { recursive: true });
  const menu = scenario.shots.find((s) => s.name === 'menu');
  const shots = scenario.shots.filter((s) => s.frame <= menu.frame);
  const report = join(dir, 'report.json');
  for (const side of ['web-assets', 'desktop-assets']) mkdirSync(join(dir, side), { recursive: true });
  await Promise.all([
    runDesktop(game, ['--seed', String(seed), '--input', scenarioFile, '--frames', String(menu.frame), '--report', report],
      { QUORVEL_ASSET_DIR: first }),
    desktopShots(game, { seed, script: scenarioFile, shots, outDir: join(dir, 'web-assets'), env: { QUORVEL_ASSET_DIR: first } }),
    desktopShots(game, { seed, script: scenarioFile, shots, outDir: join(dir, 'desktop-assets') }),
  ]);
  const log = JSON.parse(readFileSync(report, 'utf8')).log.map((l) => l.text);
  const faults = log.filter((l) => missingFileLines.test(l));
  const diffs = {};
  for (const shot of shots) {
    const diff = meanDifference(readPng(join(dir, 'web-assets', `${shot.name}.png`)),
      readPng(join(dir, 'desktop-assets', `${shot.name}.png`)));
    diffs[shot.name] = Number(diff.toFixed(2));
    if (diff > firstPackageTolerance) faults.push(`${shot.name} differs from the desktop assets' by ${diff.toFixed(2)}`);
  }
  check('the first package carries the first screens', faults, `mean differences of 255: ${JSON.stringify(diffs)}`);
}

// A fresh profile plays the scenario by touch; its screenshots against the desktop's, its console clean,
// and what the server sent before the first frame and in all.
async function checkTouchScenario(browser, server, desktopDir) {
  const shotsDir = join(options.out, 'page');
  mkdirSync(shotsDir, { recursive: true });
  // The game stops a little after the scenario's last frame and writes its report: the cash it earned.
  const page = await openTab(browser, { hooks, config: { seed, frames: scenario.lastFrame + 30, report: true, fixedStep: true, stepped: true } });
  const startSent = server.sent.length;
  await page.goto(server.url);
  await waitForFrame(page, 1, frameWaitMs);
  const firstFrameAt = performance.now();
  const firstScreenBytes = server.sent.slice(startSent).filter((s) => s.at <= firstFrameAt)
    .reduce((sum, s) => sum + s.bytes, 0);
  const shotFaults = [];
  const diffs = {};
  await playInPage(page, scenario, {
    frameWaitMs,
    onShot: async (shot, png) => {
      writeFileSync(join(shotsDir, `${shot.name}.png`), png);
      const mine = readPng(png);
      const theirs = readPng(join(desktopDir, `${shot.name}.png`));
      const shape = shapeDifference(mine, theirs);
      diffs[shot.name] = { shape: Number(shape.toFixed(2)), mean: Number(meanDifference(mine, theirs).toFixed(1)) };
      if (drawnShare(mine) < 0.05) shotFaults.push(`${shot.name}: the page drew next to nothing`);
      if (shape > shotTolerance)
        shotFaults.push(`${shot.name}: its outlines differ from the desktop's by ${shape.toFixed(2)} (at most ${shotTolerance})`);
    },
  });
  check('touch scenario: screenshots match the desktop build', shotFaults, JSON.stringify(diffs));
  check('touch scenario: no error in the console', pageErrors(page.console));
  const earned = (await waitForReport(page)).G.CASH;
  await page.close();
  await new Promise((done) => setTimeout(done, 2000));
  const all = server.sent.slice(startSent).reduce((sum, s) => sum + s.bytes, 0);
  const faults = [];
  if (firstScreenBytes > firstScreenGoal) faults.push(`${(firstScreenBytes / mb).toFixed(2)} MB before the first frame`);
  if (all > wholeGameGoal) faults.push(`${(all / mb).toFixed(2)} MB in all`);
  if (!server.sent.some((s) => s.path.endsWith('/late.bin'))) faults.push('the late package was never fetched');
  const sizes = { firstScreen: firstScreenBytes, all, files: server.sent.slice(startSent) };
  writeFileSync(join(options.out, 'download.json'), JSON.stringify(sizes, null, 1));
  check('download within its goals', faults,
    `${(firstScreenBytes / mb).toFixed(2)} MB before the first frame, ${(all / mb).toFixed(2)} MB in all, compressed`);
  return earned;
}

// The same profile loaded again: the cash the scenario's run earned is still there.
async function checkCashKept(browser, cash, desktopCash) {
  const page = await openTab(browser, { hooks, config: { frames: 90, report: true, fixedStep: true } });
  const { url } = browser;
  await page.goto(url);
  const report = await waitForReport(page);
  await page.close();
  const faults = [];
  // The first launch's answers and the first run are kept whatever the run earned.
  for (const field of ['WAS_LANGUAGE_SELECTED', 'WAS_TRAINING_SHOWED'])
    if (report.G[field] !== true) faults.push(`${field} is ${report.G[field]} after a new load: the save was lost`);
  if (!(cash > 0)) faults.push(`the page's run earned no cash (${cash}): the cash proves nothing`);
  if (report.G.CASH !== cash) faults.push(`cash ${report.G.CASH} after a new load, ${cash} before it`);
  check('a new load of the page keeps the save and its cash', faults,
    `cash ${report.G.CASH}; the desktop's run of the same script earned ${desktopCash}`);
}

// A returning player earns cash with a rewarded advert and buys the 3D glasses; the tab is closed the moment
// the purchase is made, and the page opened again has them.
async function checkPurchaseKept(browser, cashBefore) {
  const purchase = readScenario(join(here, 'purchase.txt'));
  const page = await openTab(browser, { hooks, config: { seed, fixedStep: true, stepped: true } });
  await page.goto(browser.url);
  await playInPage(page, purchase, { frameWaitMs, onShot: async () => {} });
  // The game takes the Buy button's release in its next frame; the tab goes a moment after that.
  await waitForFrame(page, purchase.lastFrame + 3, frameWaitMs);
  await page.close();
  const again = await openTab(browser, { hooks, config: { frames: 60, report: true, fixedStep: true } });
  await again.goto(browser.url);
  const report = await waitForReport(again);
  await again.close();
  const glasses = report.G.PLAYER_MODS_DICT && report.G.PLAYER_MODS_DICT.The_3D;
  const faults = [];
  if (!glasses || glasses.Is_Bought !== true) faults.push('the 3D glasses are not bought after the tab was closed');
  const expected = cashBefore + 450 - 300;
  if (report.G.CASH !== expected) faults.push(`cash ${report.G.CASH}, ${expected} expected (${cashBefore} + 450 - 300)`);
  check('a purchase survives closing the tab at once', faults, `cash ${report.G.CASH}`);
}

// While one tab plays, a second tab of the same profile says that the game is open elsewhere and never
// starts its own game on the save.
async function checkSecondTabRefused(browser) {
  const first = await openTab(browser, { hooks, config: { fixedStep: true } });
  await first.goto(browser.url);
  await waitForFrame(first, 30, frameWaitMs);
  const second = await openTab(browser, { hooks, config: { fixedStep: true } });
  await second.goto(browser.url);
  const faults = [];
  const notice = await waitForNotice(second, 'stopped', 15000);
  if (!/another tab/.test(notice)) faults.push(`the second tab shows "${notice}" instead of the open-elsewhere notice`);
  if (await second.evaluate('typeof Module._quorvel_frame_count === "function"'))
    faults.push('the second tab loaded the game anyway');
  await second.close();
  // A tab in the background gets no animation frames; the first one plays on once it is in front again.
  await first.client.Page.bringToFront();
  const stillPlaying = await waitForFrame(first, (await first.evaluate('window.quorvelTest.frame()')) + 10, 60000);
  await first.close();
  check('a second tab is refused while the first plays', faults, `the first tab played on to frame ${stillPlaying}`);
}

async function waitForNotice(page, id, waitMs) {
  const deadline = Date.now() + waitMs;
  const shown = `(() => { const n = document.getElementById(${JSON.stringify(id)});
      return n && !n.classList.contains('hidden') ? n.textContent.trim() : ''; })()`;
  for (;;) {
    const text = await page.evaluate(shown);
    if (text) return text;
    if (Date.now() > deadline) return '(no notice)';
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Log lines only a window writes (a headless run opens no sound device and presents no frame).
const windowLines = /^(Audio device open at|First frame presented)/;

// The page's report of a run against the desktop's, figure by figure; where each build keeps its save
// differs by design, every other figure and log line must agree.
function compareReports(name, file, desktop, report) {
  writeFileSync(join(options.out, `page-${file}.json`), JSON.stringify(report, null, 1));
  const gameLog = { ...report, log: (report.log || []).filter((l) => !windowLines.test(l.text)) };
  const differences = reportDifferences(desktop, gameLog).filter((d) => d.path !== 'G.SAVE_PATH');
  writeFileSync(join(options.out, `${file}-differences.json`), JSON.stringify(differences, null, 1));
  const shown = differences.slice(0, 12)
    .map((d) => `${d.path}: desktop ${JSON.stringify(d.desktop)}, page ${JSON.stringify(d.page)}`);
  const faults = reportShapeFaults(report);
  if (differences.length) faults.push(`${differences.length} figures differ: ${shown.join('; ')}`);
  check(name, faults, differences.length ? '' : `equal over ${report.frames} frames`);
}

// Tabs that only report play in a small page, of the same shape and so the same logical frame: the
// software WebGL draws a quarter of the pixels, which is most of a frame's time.
const reportSize = { width: 640, height: 360 };

async function pageReport(browser, server, config) {
  const page = await openTab(browser, { hooks, config: { report: true, fixedStep: true, ...config }, ...reportSize });
  await page.goto(server.url);
  const report = await waitForReport(page);
  await page.close();
  return report;
}

// A seeded scripted run in the page (the game's own input script) against the desktop's report, and a run
// log the desktop recorded, replayed in the page, against the desktop's replay of it.
async function checkReports(chromium, server, desktop, recorded) {
  const browser = await launchBrowser(chromium);
  try {
    const scripted = await pageReport(browser, server,
      { seed, frames: desktop.frames, input: readFileSync(scenarioFile, 'utf8') });
    compareReports('the page\'s report of the scripted run equals the desktop\'s', 'scripted', desktop, scripted);
    compareReports('a run recorded on the desktop replays in the page to the desktop\'s report', 'replay',
      recorded.replay, await pageReplay(chromium, server, recorded));
  } finally {
    await browser.close();
  }
}

// The desktop records the scenario's first run and replays it; a headless replay ends by itself.
async function desktopRecording(dir) {
  const log = join(dir, 'run.qrun');
  await runDesktop(game, ['--seed', String(seed), '--input', scenarioFile, '--frames', String(scenario.lastFrame + 1),
    '--record', log]);
  const out = join(dir, 'replay-report.json');
  await runDesktop(game, ['--replay', log, '--seed', String(seed), '--report', out]);
  return { log, replay: JSON.parse(readFileSync(out, 'utf8')) };
}

// In a window the replay holds its last picture until the person leaves: the page is left with Escape once
// it has reached the frame where the desktop's replay ended. Both replays start from an empty save, with the
// same seed for what the log does not hold (the menu's tips and colours).
async function pageReplay(chromium, server, recorded) {
  const browser = await launchBrowser(chromium);
  try {
    return await replayInTab(browser, server, recorded);
  } finally {
    await browser.close();
  }
}

async function replayInTab(browser, server, recorded) {
  const page = await openTab(browser, {
    hooks, config: { seed, report: true, fixedStep: true, replay: readFileSync(recorded.log).toString('base64') },
    ...reportSize,
  });
  await page.goto(server.url);
  await waitForFrame(page, recorded.replay.frames, frameWaitMs);
  for (const type of ['keyDown', 'keyUp'])
    await page.client.Input.dispatchKeyEvent({ type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
  const report = await waitForReport(page);
  await page.close();
  return report;
}

// The software WebGL's own floor at the page's size: a page that only clears its canvas each frame, and one
// that also draws `layers` blended, textured quads over the whole canvas (what a full-screen picture costs).
const floorPage = `(() => {
  const canvas = document.createElement('canvas');
  canvas.width = innerWidth; canvas.height = innerHeight;
  canvas.style.cssText = 'position:fixed;inset:0;width:100vw;height:100vh';
  document.body.style.margin = '0';
  document.body.appendChild(canvas);
  const gl = canvas.getContext('webgl', { antialias: false, depth: false, stencil: false, alpha: false });
  const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  const size = 1024, pixels = new Uint8Array(size * size * 4);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = (i * 2654435761) >>> 24;
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, size, size, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  gl.enable(gl.BLEND);
  gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  window.quorvelFloor = { stamps: [] };
  const frame = (stamp) => {
    gl.clear(gl.COLOR_BUFFER_BIT);
    for (let i = 0; i < LAYERS; ++i) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    window.quorvelFloor.stamps.push(stamp);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})()`;

function intervals(stamps, count) {
  const last = stamps.slice(-(count + 1));
  const gaps = last.slice(1).map((s, i) => s - last[i]).sort((a, b) => a - b);
  const at = (p) => gaps[Math.min(gaps.length - 1, Math.floor((p / 100) * gaps.length))];
  return { frames: gaps.length, interval: { p50: at(50), p95: at(95) } };
}

async function benchFloor(browser, layers) {
  const page = await openTab(browser, { hooks: '', config: {} });
  await page.goto('about:blank');
  await page.evaluate(floorPage.replace('LAYERS', String(layers)));
  const deadline = Date.now() + frameWaitMs;
  while ((await page.evaluate('window.quorvelFloor.stamps.length')) < 1201 && Date.now() < deadline)
    await new Promise((done) => setTimeout(done, 200));
  const result = intervals(await page.evaluate('window.quorvelFloor.stamps'), 600);
  await page.close();
  return result;
}

// The page's frame times in the menu and in a run, 600 frames after at least 600 of warm-up, on the real
// clock; QUORVEL_BENCH_GL (JSON) forces WebGL context attributes for a comparison. Then the software WebGL's
// floor at the same size: an empty page, and one, four and eight full-canvas pictures a frame.
async function benchFrameTimes(chromium, server) {
  const browser = await launchBrowser(chromium);
  const glAttributes = process.env.QUORVEL_BENCH_GL ? JSON.parse(process.env.QUORVEL_BENCH_GL) : undefined;
  const out = { glAttributes: glAttributes || 'as the game asks' };
  try {
    // The first launch and a first run played once, so the menu and the run show as a returning player
    // sees them (a fresh save's run starts with the training).
    const setup = await openTab(browser, {
      hooks, config: { seed, frames: scenario.lastFrame + 1, report: true, fixedStep: true,
        input: readFileSync(scenarioFile, 'utf8') }, ...reportSize,
    });
    await setup.goto(server.url);
    await waitForReport(setup);
    await setup.close();
    for (const [name, config] of [['menu', {}],
      ['run', { scene: 'run', mode: 'STORY', autoplay: true, invulnerable: true }]]) {
      const page = await openTab(browser, { hooks, config: { seed, glAttributes, ...config } });
      await page.goto(server.url);
      await waitForFrame(page, 1800, frameWaitMs);
      out[name] = await page.evaluate('window.quorvelTest.frameTimes(600)');
      out.glAsked = await page.evaluate('window.quorvelTest.glAsked()');
      console.log(`${name}: ${JSON.stringify(out[name])}`);
      await page.close();
    }
    for (const layers of [0, 1, 4, 8]) {
      out[`floor_${layers}`] = await benchFloor(browser, layers);
      console.log(`software WebGL, ${layers} full-canvas pictures: ${JSON.stringify(out[`floor_${layers}`])}`);
    }
    console.log(`the game's WebGL context: ${JSON.stringify(out.glAsked)}`);
  } finally {
    await browser.close();
  }
  writeFileSync(join(options.out, 'frame-times.json'), JSON.stringify(out, null, 1));
}

async function main() {
  mkdirSync(options.out, { recursive: true });
  if (!existsSync(game)) {
    console.error(`run.mjs: ${game} is missing: build the desktop game first (scripts/test builds it)`);
    process.exit(2);
  }
  const chromium = findChromium();
  const haveWeb = existsSync(join(options.web, 'index.html'));
  if (!options.bench) await checkFirstPackage();
  if (!chromium || !haveWeb) {
    check('the web build in headless Chromium', [!chromium ? 'chromium is not installed (Debian: chromium)'
      : `${options.web}/index.html is missing (scripts/web builds it)`]);
  } else {
    const server = await startServer(options.web);
    try {
      if (options.bench) {
        await benchFrameTimes(chromium, server);
        return;
      }
      const desktopDir = join(options.out, 'desktop');
      mkdirSync(desktopDir, { recursive: true });
      const frames = scenario.lastFrame + 1;
      const [, desktop, recorded] = await Promise.all([
        desktopShots(game, { seed, script: scenarioFile, shots: scenario.shots, outDir: desktopDir }),
        desktopReport(game, { seed, script: scenarioFile, frames, out: join(desktopDir, 'report.json') }),
        desktopRecording(desktopDir),
      ]);
      const browser = await launchBrowser(chromium);
      browser.url = server.url;
      try {
        const earned = await checkTouchScenario(browser, server, desktopDir);
        await checkCashKept(browser, earned, desktop.G.CASH);
        await checkPurchaseKept(browser, earned);
        await checkSecondTabRefused(browser);
      } finally {
        await browser.close();
      }
      await checkReports(chromium, server, desktop, recorded);
    } finally {
      await server.close();
    }
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((e) => {
  console.error(`run.mjs: ${e.stack || e.message}`);
  // The check that threw counts as failed.
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed + 1} failed`);
  process.exitCode = 1;
});
