// Runs inside the game's module before main: the user data folder /save lives in IndexedDB. It is read in
// before the game starts, and written back whenever the game makes a file durable (its fsync after a save,
// the local board's commit), so a tab closed after a finished save keeps it.
//
// The write-back is issued inside the fsync call itself: the files that changed since the last write-back
// are read and handed to IndexedDB in one committed transaction before the game's frame goes on. A tab
// closed a moment after a save therefore finds the transaction already on its way, where a round trip to
// read the stored set first (as a whole-folder sync does) would still be waiting.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountSave() {
  FS.mkdir('/save');
  var mount = FS.mount(IDBFS, {}, '/save').mount;
  // What IndexedDB holds, as this tab has written it: each path's modification time in ms. Null until the
  // save has been read in, since a write-back before that would delete what the storage holds.
  var stored = null;

  function timestamps(set) {
    var out = {};
    Object.keys(set.entries).forEach(function (path) { out[path] = set.entries[path].timestamp.getTime(); });
    return out;
  }

  addRunDependency('quorvel-save');
  FS.syncfs(true, function (error) {
    if (error) {
      err('Cannot read the save from the browser\'s storage: ' + error);
    } else {
      IDBFS.getLocalSet(mount, function (localError, local) {
        if (!localError) stored = timestamps(local);
      });
    }
    removeRunDependency('quorvel-save');
  });

  // The storage's own record, read again after a failed write-back, whose outcome is unknown.
  function reread(then) {
    IDBFS.getRemoteSet(mount, function (error, remote) {
      if (!error) stored = timestamps(remote);
      then(error);
    });
  }

  function writeBack(retry) {
    if (!stored) return;
    IDBFS.getLocalSet(mount, function (error, local) {
      if (error) {
        err('Cannot list the save folder for the browser\'s storage: ' + error);
        return;
      }
      var now = timestamps(local);
      var changed = Object.keys(now).filter(function (path) { return stored[path] !== now[path]; }).sort();
      var gone = Object.keys(stored).filter(function (path) { return !(path in now); }).sort().reverse();
      if (!changed.length && !gone.length) return;
      IDBFS.getDB(mount.mountpoint, function (dbError, db) {
        if (dbError) {
          err('Cannot open the browser\'s storage for the save: ' + dbError);
          return;
        }
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        // Folders come before the files inside them; files go before their folders.
        changed.forEach(function (path) {
          IDBFS.loadLocalEntry(path, function (loadError, entry) {
            if (!loadError) store.put(entry, path);
          });
        });
        gone.forEach(function (path) { store.delete(path); });
        // Later write-backs compare with what this one writes; IndexedDB runs them in this order.
        stored = now;
        transaction.oncomplete = function () { Module.flushedSaves = (Module.flushedSaves || 0) + 1; };
        transaction.onabort = function () {
          var why = transaction.error || 'aborted';
          reread(function (readError) {
            if (!retry && !readError) writeBack(true);
            else err('Cannot write the save to the browser\'s storage: ' + why);
          });
        };
        if (transaction.commit) transaction.commit();
      });
    });
  }
  // Files and folders below /save share these operation tables with every in-memory file.
  function onFsync(stream) {
    var path = stream.path || '';
    if (path === '/save' || path.indexOf('/save/') === 0) writeBack(false);
    return 0;
  }
  MEMFS.ops_table.file.stream.fsync = onFsync;
  MEMFS.ops_table.dir.stream.fsync = onFsync;
});
