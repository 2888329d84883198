// Runs before the game's own script: the page's part of the game in the browser.

// Command-line options from the page address: ?level=3&offline gives --level 3 --offline.
Module["arguments"] = (function () {
  const args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  return args;
})();

// The game keeps its files under the home folder (prefs, settings, analytics). That folder
// lives in IndexedDB: read back before the game starts, written back after each save.
Module["preRun"] = (Module["preRun"] || []).concat(function () {
  const home = "/home/web_user";
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  let syncing = false;
  let again = false;
  Module["savesSynced"] = 0;  // stores finished, for the page's own checks
  Module["savesInFlight"] = function () {
    return syncing || again;
  };
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("mirefang: saves not stored: " + error);
      if (again) {
        again = false;
        sync();
      } else {
        Module["savesSynced"]++;
      }
    });
  }
  function underHome(path) {
    return typeof path === "string" && path.indexOf(home + "/") === 0;
  }
  // A save is a write closed or a file renamed into place: either one is stored at once.
  // Watched only once the saves are read back, which writes files of its own.
  function watchSaves() {
    const close = FS.close;
    FS.close = function (stream) {
      const written = stream && underHome(stream.path) && (stream.flags & 3) !== 0;
      const result = close.apply(this, arguments);
      if (written) sync();
      return result;
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (underHome(to)) sync();
      return result;
    };
  }
  addRunDependency("saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("mirefang: saves not read: " + error);
    watchSaves();
    removeRunDependency("saves");
  });
});

// Browsers start sound only after the player's first input.
(function () {
  function resume() {
    const sdl = Module["SDL2"];
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "keydown", "touchstart"].forEach(function (kind) {
    window.addEventListener(kind, resume, {capture: true});
  });
})();
