// Injected by the test driver before any script of the page runs. It hands the game its test options
// (seed, input script, frames, report) through the page's Module object, counts the game's frames, times
// them, and reads the report the game writes when it stops. Everything it offers is on window.quorvelTest.
(function () {
  'use strict';
  const config = window.quorvelTestConfig || {};
  const inputFile = '/tmp/quorvel-input.txt';
  const reportFile = '/tmp/quorvel-report.json';
  const replayFile = '/tmp/quorvel-replay.qrun';
  const state = { frames: 0, started: false, stamps: [], work: [], lastStamp: -1 };

  // With config.stepped the game holds still once its frame count reaches `holdFrom` (its first frame, at
  // first) until the driver moves the mark on: a touch sent while it holds is seen by exactly the next
  // frame, as the game's own input script feeds it, and a screenshot shows exactly the frame asked for.
  let holdFrom = config.stepped ? 1 : Infinity;

  // Every browser frame in which the game's loop ran counts once, however many callbacks it had.
  const nativeRaf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return nativeRaf(function run(stamp) {
      if (state.started && window.quorvelTest.frame() >= holdFrom) {
        nativeRaf(run);
        return;
      }
      const begin = performance.now();
      callback(stamp);
      if (!state.started || stamp === state.lastStamp) return;
      state.lastStamp = stamp;
      state.frames += 1;
      state.stamps.push(stamp);
      state.work.push(performance.now() - begin);
    });
  };

  // The WebGL context the game asks for, and for a measurement the attributes it is made with instead.
  const nativeGetContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    if (/webgl/.test(String(kind))) {
      state.glAsked = Object.assign({}, attributes);
      if (config.glAttributes) attributes = Object.assign({}, attributes, config.glAttributes);
    }
    return nativeGetContext.call(this, kind, attributes);
  };

  function gameArguments() {
    const args = [];
    if (config.seed !== undefined) args.push('--seed', String(config.seed));
    if (config.frames !== undefined) args.push('--frames', String(config.frames));
    if (config.input !== undefined) args.push('--input', inputFile);
    if (config.report) args.push('--report', reportFile);
    if (config.lang) args.push('--lang', config.lang);
    if (config.scene) args.push('--scene', config.scene);
    if (config.mode) args.push('--mode', config.mode);
    if (config.autoplay) args.push('--autoplay');
    if (config.invulnerable) args.push('--invulnerable');
    if (config.fixedStep) args.push('--fixed-step');
    if (config.replay) args.push('--replay', replayFile);
    return args;
  }

  function fileSystem(module) {
    return module.FS || window.FS;
  }

  function install(module) {
    module.arguments = (module.arguments || []).concat(gameArguments());
    const preRun = [].concat(module.preRun || []);
    preRun.push(function () {
      module.FS_createPath('/', 'tmp', true, true);
      if (config.input !== undefined)
        module.FS_createDataFile('/tmp', 'quorvel-input.txt', config.input, true, false, false);
      // A run log arrives as base64, since it is binary.
      if (config.replay !== undefined)
        module.FS_createDataFile('/tmp', 'quorvel-replay.qrun', Uint8Array.from(atob(config.replay), (c) => c.charCodeAt(0)),
          true, false, false);
    });
    module.preRun = preRun;
    const initialised = module.onRuntimeInitialized;
    module.onRuntimeInitialized = function () {
      state.started = true;
      if (initialised) initialised.apply(this, arguments);
    };
    return module;
  }

  // The page's own `var Module = {...}` goes through this setter, so the options join whatever it sets.
  let current = install({});
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: function () { return current; },
    set: function (value) {
      current = value === current ? value : install(Object.assign(value || {}, {
        arguments: (value && value.arguments) || [],
      }));
    },
  });

  function percentile(sorted, p) {
    if (sorted.length === 0) return null;
    return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
  }

  window.quorvelTest = {
    // Game frames run so far: the game's own counter where the build exports it, else the browser frames
    // in which its loop ran. The export exists as soon as the game's script has run, but calling it before
    // the module has started throws, so it is asked only once the runtime is up.
    frame: function () {
      const own = current._quorvel_frame_count;
      if (!state.started) return 0;
      return typeof own === 'function' ? own() : state.frames;
    },
    // Lets a stepped game run until its frame count reaches `frame` (Infinity lets it run on).
    holdFrom: function (frame) {
      holdFrom = frame;
    },
    // Frame-to-frame times and the loop's own work per frame over the last `count` frames, in ms.
    frameTimes: function (count) {
      const stamps = state.stamps.slice(-(count + 1));
      const gaps = [];
      for (let i = 1; i < stamps.length; ++i) gaps.push(stamps[i] - stamps[i - 1]);
      const work = state.work.slice(-count);
      const sortedGaps = gaps.slice().sort((a, b) => a - b);
      const sortedWork = work.slice().sort((a, b) => a - b);
      return {
        frames: gaps.length,
        interval: { p50: percentile(sortedGaps, 50), p95: percentile(sortedGaps, 95) },
        work: { p50: percentile(sortedWork, 50), p95: percentile(sortedWork, 95) },
      };
    },
    // The attributes the game asked its WebGL context for.
    glAsked: function () {
      return state.glAsked || null;
    },
    // The report the game wrote when it stopped, or null while it has not.
    report: function () {
      const fs = fileSystem(current);
      if (!fs || !fs.analyzePath(reportFile).exists) return null;
      return fs.readFile(reportFile, { encoding: 'utf8' });
    },
  };
})();
