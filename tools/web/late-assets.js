// Fetches the pictures and music the first screen does not need, while the player is in the menu, writes
// them into the game's asset folder and tells the game they are there. Until then the game draws those
// pictures empty and plays those sounds silent: nothing shows as missing.
(function () {
  'use strict';
  const here = document.currentScript ? document.currentScript.src : location.href;
  const attempts = 4;

  async function fetchChecked(name, kind) {
    const response = await fetch(new URL(name, here), { cache: 'no-cache' });
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return kind === 'json' ? response.json() : new Uint8Array(await response.arrayBuffer());
  }

  function writeFiles(module, assetDir, index, bytes) {
    for (const file of index.files) {
      if (file.offset + file.size > bytes.length) throw new Error('late.bin is shorter than its index says');
      const slash = file.path.lastIndexOf('/');
      const dir = assetDir + (slash > 0 ? '/' + file.path.slice(0, slash) : '');
      module.FS_createPath('/', dir.replace(/^\/+/, ''), true, true);
      const data = bytes.subarray(file.offset, file.offset + file.size);
      try {
        module.FS_createDataFile(dir, file.path.slice(slash + 1), data, true, false, false);
      } catch (e) {
        // Written by an earlier attempt that failed further on: the bytes are the same.
      }
    }
  }

  async function loadOnce(module, assetDir) {
    const index = await fetchChecked('late.json', 'json');
    const bytes = await fetchChecked('late.bin', 'bytes');
    if (bytes.length !== index.size) throw new Error('late.bin has ' + bytes.length + ' bytes, its index ' + index.size);
    writeFiles(module, assetDir, index, bytes);
    module._quorvel_late_files_arrived();
  }

  // Loads the late files into `assetDir` of the running game `module`; a failed fetch is tried again a few
  // times, further apart each time. Resolves to true when the game has its files.
  window.quorvelLoadLateAssets = async function (module, assetDir) {
    for (let attempt = 1; attempt <= attempts; ++attempt) {
      try {
        await loadOnce(module, assetDir);
        return true;
      } catch (e) {
        if (attempt === attempts) {
          console.error('The game could not fetch its remaining pictures and music: ' + e.message);
          return false;
        }
        await new Promise((done) => setTimeout(done, 1000 * attempt * attempt));
      }
    }
    return false;
  };
})();
