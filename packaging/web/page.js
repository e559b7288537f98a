// The page around the game: it holds the save's lock, starts the game's module, shows its loading and the
// notices the game cannot draw itself (turn the phone, open in another tab, stopped), and turns the page's
// back gesture, and the fullscreen button into what the game expects (SDL wakes the sound on the first touch).
(function () {
  'use strict';

  const texts = {
    en: {
      loading: 'Loading Quorvel…',
      turn: 'Turn your phone sideways to play.',
      elsewhere: 'Quorvel is already open in another tab or window. Play there, or close it and reload this page.',
      stopped: 'Quorvel has stopped. Reload the page to play again.',
      closed: 'Quorvel is closed. Reload the page to play again.',
      noStorage: 'This browser keeps no saved games here (private mode?): progress will be lost when the tab closes.',
      fullscreen: 'Fullscreen',
    },
    ru: {
      loading: 'Загрузка Quorvel…',
      turn: 'Поверните телефон горизонтально, чтобы играть.',
      elsewhere: 'Quorvel уже открыт в другой вкладке или окне. Играйте там или закройте его и обновите эту страницу.',
      stopped: 'Quorvel остановился. Обновите страницу, чтобы играть снова.',
      closed: 'Quorvel закрыт. Обновите страницу, чтобы играть снова.',
      noStorage: 'Этот браузер не хранит здесь сохранения (приватный режим?): прогресс пропадёт, когда вкладка закроется.',
      fullscreen: 'Во весь экран',
    },
  };
  const lang = (navigator.language || 'en').toLowerCase().startsWith('ru') ? 'ru' : 'en';
  const say = texts[lang];
  document.documentElement.lang = lang;

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const stopped = document.getElementById('stopped');
  const fullscreen = document.getElementById('fullscreen');
  document.getElementById('loading-text').textContent = say.loading;
  document.getElementById('turn-text').textContent = say.turn;
  fullscreen.title = fullscreen.ariaLabel = say.fullscreen;

  function stop(message) {
    stopped.querySelector('p').textContent = message;
    stopped.classList.remove('hidden');
    loading.classList.add('hidden');
    fullscreen.classList.add('hidden');
  }

  // The board the build names; a page address cannot change it, since the game sends its key there.
  const leaderboard = '@QUORVEL_WEB_LEADERBOARD@';

  function gameArguments() {
    const w = Math.max(320, Math.min(7680, Math.round(window.innerWidth)));
    const h = Math.max(240, Math.min(4320, Math.round(window.innerHeight)));
    return ['--data-dir', '/save', '--window', w + 'x' + h, '--leaderboard', leaderboard];
  }

  // The page's back (a phone's back gesture, the browser's back button) is the game's back request; the page
  // keeps one history entry of its own so that back stays inside the game.
  function keepBackInGame() {
    history.pushState({quorvel: true}, '');
    window.addEventListener('popstate', function () {
      if (Module._quorvel_web_back) Module._quorvel_web_back();
      history.pushState({quorvel: true}, '');
    });
  }

  function setUpFullscreen() {
    const root = document.documentElement;
    const standalone = window.matchMedia('(display-mode: fullscreen)').matches;
    if (!root.requestFullscreen || standalone) return;
    fullscreen.classList.remove('hidden');
    fullscreen.addEventListener('click', function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      root.requestFullscreen({navigationUI: 'hide'}).then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
      }).catch(function () {});
      canvas.focus();
    });
  }

  function showProgress(status) {
    const parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || '');
    if (parts) bar.style.width = Math.min(100, (100 * Number(parts[1])) / Math.max(1, Number(parts[2]))) + '%';
  }

  function startGame() {
    window.Module = {
      canvas: canvas,
      arguments: gameArguments(),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.error(text); },
      setStatus: showProgress,
      postRun: [function () {
        // The pictures and music beyond the first screens arrive while the player is in the menu.
        if (window.quorvelLoadLateAssets) window.quorvelLoadLateAssets(Module, '/assets');
        loading.classList.add('hidden');
        setUpFullscreen();
        keepBackInGame();
        canvas.focus();
      }],
      onAbort: function (what) {
        if (Module._quorvel_web_crash_note) {
          try {
            Module.ccall('quorvel_web_crash_note', null, ['string'], [String(what)]);
          } catch (ignored) {
            // The module is gone too far to write the note; the console has the reason.
          }
        }
        stop(say.stopped);
      },
      onGameClosed: function () { stop(say.closed); },
    };
    const script = document.createElement('script');
    script.src = 'quorvel.js';
    document.body.appendChild(script);
  }

  // One tab at a time plays on the save: a second one says so instead of writing over it. The lock is held
  // until this tab closes; a reload asks a few times, since the page it replaces lets go of the lock only as
  // it goes.
  function startWhenAlone(triesLeft) {
    if (!navigator.locks) {
      startGame();
      return;
    }
    navigator.locks.request('quorvel-save', {ifAvailable: true}, function (lock) {
      if (!lock) {
        if (triesLeft > 0) setTimeout(function () { startWhenAlone(triesLeft - 1); }, 400);
        else stop(say.elsewhere);
        return undefined;
      }
      startGame();
      return new Promise(function () {});
    });
  }

  // The game starts once the service worker answers the page's requests, so that the worker keeps the game's
  // files as they arrive instead of fetching them a second time. A worker that cannot be had (no support, an
  // error, a reload that bypassed it) only delays the start a little.
  function whenOfflineReady(then) {
    let started = false;
    function go() {
      if (started) return;
      started = true;
      then();
    }
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') {
      go();
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', go);
    navigator.serviceWorker.register('sw.js').catch(go);
    navigator.serviceWorker.ready.then(function () {
      if (navigator.serviceWorker.controller) go();
      else setTimeout(go, 500);
    });
    setTimeout(go, 5000);
  }

  if (!window.indexedDB) console.warn(say.noStorage);
  whenOfflineReady(function () { startWhenAlone(4); });
})();
