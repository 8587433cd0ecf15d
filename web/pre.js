// Runs inside the game's module before main(): the data folder kept in the page's
// IndexedDB, and the browser's back button as the game's back key.

// The saved game lives in /data (app/BrowserLaunch.h), a folder in memory that is a copy
// of the page's IndexedDB: main() waits until the last copy has been read back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('dunedig-data');
  FS.syncfs(true, function (error) {
    if (error) err('dunedig: the saved game could not be read from IndexedDB (' + error + '); starting a new one');
    removeRunDependency('dunedig-data');
  });
});

// Called by the game after each save (a crash-safe write in place, a file removed).
// Copies run one at a time; saves made during a copy are taken by one more copy after it.
Module.dunedigKeepData = (function () {
  var copying = false;
  var again = false;
  function copy() {
    copying = true;
    FS.syncfs(false, function (error) {
      if (error) err('dunedig: the saved game could not be written to IndexedDB (' + error + ')');
      copying = false;
      if (again) {
        again = false;
        copy();
      }
    });
  }
  var keep = function () {
    if (copying) {
      again = true;
    } else {
      copy();
    }
  };
  // True while a save has not reached IndexedDB yet (the browser tests wait on it).
  keep.pending = function () { return copying || again; };
  return keep;
})();

// The back button would leave the page: each press is taken back and given to the game
// as the Escape key, its own back key. Leaving is the game's quit box's business.
if (typeof window !== 'undefined' && window.history) {
  history.pushState({ dunedig: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ dunedig: true }, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27 }));
    });
  });
}
