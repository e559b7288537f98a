// Debian's Chromium, headless with its software WebGL, driven through the DevTools protocol: a fresh profile
// per launch (kept across reloads and reopened tabs within it), touch input, screenshots and the console.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import CDP from 'chrome-remote-interface';

const launchWaitMs = 30000;

export function findChromium() {
  const wanted = process.env.QUORVEL_CHROMIUM || 'chromium';
  if (wanted.includes('/')) return existsSync(wanted) ? wanted : null;
  try {
    return execFileSync('sh', ['-c', `command -v ${wanted}`], { encoding: 'utf8' }).trim() || null;
  } catch {
    return null;
  }
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function launchBrowser(executable) {
  const profile = mkdtempSync(join(tmpdir(), 'quorvel-chromium-'));
  const args = [
    '--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
    '--window-size=1280,720', 'about:blank',
  ];
  // Chromium's sandbox refuses to start as root; only then is it switched off.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  // A driver stopped from outside takes its browser along.
  const killOnExit = () => child.kill('SIGKILL');
  process.once('exit', killOnExit);
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  const portFile = join(profile, 'DevToolsActivePort');
  const deadline = Date.now() + launchWaitMs;
  while (!existsSync(portFile)) {
    if (child.exitCode !== null || Date.now() > deadline) {
      child.kill('SIGKILL');
      throw new Error(`Chromium did not start: ${stderr.trim().split('\n').slice(-3).join(' | ')}`);
    }
    await sleep(50);
  }
  let port = 0;
  while (!port && Date.now() < deadline) {
    port = Number(readFileSync(portFile, 'utf8').split('\n')[0]);
    if (!port) await sleep(50);
  }
  return {
    port,
    async close() {
      process.removeListener('exit', killOnExit);
      const exited = child.exitCode !== null ? Promise.resolve() : new Promise((done) => child.once('exit', done));
      child.kill('SIGTERM');
      await Promise.race([exited, sleep(5000)]);
      if (child.exitCode === null) child.kill('SIGKILL');
      await Promise.race([exited, sleep(5000)]);
      // Its helper processes may still be writing the profile for a moment; a profile left behind in the
      // temporary folder is untidy, not a failed test.
      try {
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch (e) {
        console.warn(`could not remove the browser profile ${profile}: ${e.message}`);
      }
    },
  };
}

// One tab of the browser with the page's console watched and the test hooks put in before its scripts.
export async function openTab(browser, { hooks, config, width = 1280, height = 720 }) {
  const target = await CDP.New({ port: browser.port, url: 'about:blank' });
  const client = await CDP({ port: browser.port, target });
  const { Page, Runtime, Emulation, Log } = client;
  const console = [];
  Runtime.consoleAPICalled(({ type, args }) => {
    console.push({ type, text: args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ') });
  });
  Runtime.exceptionThrown(({ exceptionDetails }) => {
    const e = exceptionDetails;
    console.push({ type: 'error', text: (e.exception && e.exception.description) || e.text });
  });
  Log.entryAdded(({ entry }) => console.push({ type: entry.level, text: `${entry.source}: ${entry.text} ${entry.url || ''}` }));
  await Promise.all([Page.enable(), Runtime.enable(), Log.enable()]);
  await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: false });
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  await Page.addScriptToEvaluateOnNewDocument({
    source: `window.quorvelTestConfig = ${JSON.stringify(config || {})};\n${hooks}`,
  });
  return {
    client,
    console,
    target,
    async evaluate(expression) {
      const { result, exceptionDetails } = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
      if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
      return result.value;
    },
    async goto(url) {
      const loaded = Page.loadEventFired();
      await Page.navigate({ url });
      await loaded;
    },
    async reload() {
      const loaded = Page.loadEventFired();
      await Page.reload({ ignoreCache: false });
      await loaded;
    },
    async screenshot() {
      const { data } = await Page.captureScreenshot({ format: 'png' });
      return Buffer.from(data, 'base64');
    },
    async close() {
      await client.close();
      await CDP.Close({ port: browser.port, id: target.id });
    },
  };
}
