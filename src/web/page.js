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
// IndexedDB writes finish later, so a tab closed right after a save could lose it: the small
// save files are also copied into localStorage, synchronously, at every save. Each save has a
// number, kept both with that copy and (as a file of its own) with every IndexedDB write; at
// the start the newer of the two wins.
Module["preRun"] = (Module["preRun"] || []).concat(function () {
  const home = "/home/web_user";
  const mirrored = [".local/share/mirefang/prefs.json", ".local/share/mirefang/prefs.json.bak",
                    ".config/mirefang/settings.json", ".config/mirefang/settings.json.bak"];
  const mirrorKey = "mirefang-saves";
  const mirrorLimit = 256 * 1024;  // bytes a file may have to be copied; the saves are far smaller
  const marker = home + "/.save-number";
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  let saveNumber = 0;
  let syncing = false;
  let again = false;
  Module["savesSynced"] = 0;  // stores finished, for the page's own checks
  Module["savesInFlight"] = function () {
    return syncing || again;
  };

  function readMirror() {
    try {
      const record = JSON.parse(localStorage.getItem(mirrorKey) || "null");
      if (record && Number.isInteger(record.number) && record.files && typeof record.files === "object")
        return record;
      if (record) console.warn("mirefang: the saves copied in localStorage are not readable; left unused");
    } catch (error) {
      console.warn("mirefang: the saves copied in localStorage cannot be read: " + error);
    }
    return null;
  }
  function fileText(path) {
    try {
      const bytes = FS.readFile(path);
      if (bytes.length > mirrorLimit) return undefined;
      let text = "";
      for (let i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
      return text;
    } catch (error) {
      return null;  // not there
    }
  }
  // One byte a character, as written.
  function textBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }
  function mirror() {
    ++saveNumber;
    const files = {};
    for (const name of mirrored) {
      const text = fileText(home + "/" + name);
      if (text === undefined) continue;  // too large to copy: IndexedDB alone keeps it
      files[name] = text;
    }
    try {
      localStorage.setItem(mirrorKey, JSON.stringify({number: saveNumber, files: files}));
    } catch (error) {
      console.warn("mirefang: saves not copied to localStorage: " + error);
    }
  }
  // The copy is newer than what IndexedDB gave back: it goes into place before the game reads.
  function restoreMirror(record) {
    for (const name of mirrored) {
      if (!(name in record.files)) continue;
      const path = home + "/" + name;
      const text = record.files[name];
      try {
        if (text === null) {
          if (fileText(path) !== null) FS.unlink(path);
        } else if (typeof text === "string") {
          FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
          FS.writeFile(path, textBytes(text));
        }
      } catch (error) {
        console.warn("mirefang: " + name + " not taken from localStorage: " + error);
      }
    }
  }
  function storedNumber() {
    const text = fileText(marker);
    const number = text ? Number.parseInt(text, 10) : 0;
    return Number.isInteger(number) && number > 0 ? number : 0;
  }
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    try {
      FS.writeFile(marker, String(saveNumber));
    } catch (error) {
      console.warn("mirefang: the save number is not kept: " + error);
    }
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
  function saved() {
    mirror();
    sync();
  }
  function underHome(path) {
    return typeof path === "string" && path.indexOf(home + "/") === 0 && path !== marker;
  }
  // A save is a write closed or a file renamed into place: either one is stored at once.
  // Watched only once the saves are read back, which writes files of its own.
  function watchSaves() {
    const close = FS.close;
    FS.close = function (stream) {
      const written = stream && underHome(stream.path) && (stream.flags & 3) !== 0;
      const result = close.apply(this, arguments);
      if (written) saved();
      return result;
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (underHome(to)) saved();
      return result;
    };
    const unlink = FS.unlink;
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (underHome(path)) saved();
      return result;
    };
  }
  // A tab going away gets one more try at storing what is not stored yet.
  function flush() {
    if (syncing || again) return;
    saved();
  }
  window.addEventListener("pagehide", flush);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") flush();
  });

  addRunDependency("saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("mirefang: saves not read: " + error);
    const stored = storedNumber();
    const record = readMirror();
    saveNumber = Math.max(stored, record ? record.number : 0);
    if (record && record.number > stored) {
      restoreMirror(record);
      sync();
    }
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
