// Runs inside the game's module before main: the user data folder /save lives in IndexedDB. It is read in
// before the game starts, and written back whenever the game makes a file durable (its fsync after a save,
// the local board's commit), so a tab closed after a finished save keeps it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountSave() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('quorvel-save');
  FS.syncfs(true, function (error) {
    if (error) err('Cannot read the save from the browser\'s storage: ' + error);
    removeRunDependency('quorvel-save');
  });

  // One write-back at a time; a request during one runs once it ends. A write-back that fails because a
  // file changed under it (the save's temporary file renamed meanwhile) runs again before it is reported.
  var flushing = false;
  var again = false;
  function flush(retry) {
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error && !retry) {
        flush(true);
        return;
      }
      if (error) err('Cannot write the save to the browser\'s storage: ' + error);
      if (!error) Module.flushedSaves = (Module.flushedSaves || 0) + 1;
      if (again) {
        again = false;
        flush();
      }
    });
  }
  Module.flushSave = flush;
  // Files and folders below /save share these operation tables with every in-memory file.
  function onFsync(stream) {
    var path = stream.path || '';
    if (path === '/save' || path.indexOf('/save/') === 0) flush(false);
    return 0;
  }
  MEMFS.ops_table.file.stream.fsync = onFsync;
  MEMFS.ops_table.dir.stream.fsync = onFsync;
});
