// Linked into the game's module (emcc --pre-js), so it sees the module's file
// system: the data folder kept in the browser's persistent storage, its sync
// after every save, one game per origin (a Web Lock), and the page's life
// cycle (hidden, shown, first touch).
// The node build links it too and finds no page: it then does nothing.

var clawStorage = { ok: false, busy: false, again: false, told: false, aborted: null, tx: null };
var CLAW_DATA_DIR = '/data';

// Said once per page: the game plays on, and what it already stored stays stored.
function clawStorageProblem(why) {
  if (clawStorage.told) return;
  clawStorage.told = true;
  var text = 'Progress cannot be kept in this browser (' + why + '): it lasts until the page is closed.';
  err('[warning] ' + text);
  if (Module['onStorageProblem']) Module['onStorageProblem'](text);
}

// One game per origin: two tabs on one storage would each keep their own copy
// of the progress, and the last to sync would silently undo the other's. The
// tab holding the game's Web Lock is the only one that reads or writes the
// storage. A second tab waits, saying so, until the first lets go; the first
// lets go only while it is in the background and another tab asks, once its
// last save has reached the storage. From then on it writes nothing, and
// when it comes to the front again it reloads, to start from what the other
// tab stored (waiting its turn as a second tab would).
var CLAW_LOCK = 'clawcrane-game';
var clawLock = { held: false, letGo: false, release: null, channel: null };

function clawHoldLock(then) {
  return new Promise(function (resolve) {
    clawLock.held = true;
    clawLock.release = resolve;
    then();
  });
}

function clawTakeLock(then) {
  var locks = typeof navigator !== 'undefined' ? navigator.locks : null;
  if (typeof BroadcastChannel !== 'undefined') {
    clawLock.channel = new BroadcastChannel(CLAW_LOCK);
    clawLock.channel.onmessage = function (e) {
      if (e.data === 'want' && document.visibilityState === 'hidden') clawLetGo();
    };
  }
  if (!locks || !locks.request) {
    then();  // a browser without Web Locks: one tab is all it can guard
    return;
  }
  locks.request(CLAW_LOCK, { ifAvailable: true }, function (lock) {
    if (lock) return clawHoldLock(then);
    var text = 'The game is open in another tab. It starts here once that tab is closed or in the background.';
    err('[warning] ' + text);
    if (Module['onWaitForOtherTab']) Module['onWaitForOtherTab'](text);
    if (clawLock.channel) clawLock.channel.postMessage('want');
    locks.request(CLAW_LOCK, function () { return clawHoldLock(then); });
  });
}

// Lets another tab have the game, once what this one saved is in the storage.
function clawLetGo() {
  if (!clawLock.held || clawLock.letGo) return;
  clawLock.letGo = true;
  var wait = function () {
    if (clawStorage.busy || clawStorage.again) {
      setTimeout(wait, 50);
      return;
    }
    clawStorage.ok = false;  // nothing more is written from this tab
    clawLock.held = false;
    var release = clawLock.release;
    clawLock.release = null;
    if (release) release();
  };
  wait();
}

// Hidden: should another tab be waiting for the game, it gets it now.
function clawOfferLock() {
  if (!clawLock.held || typeof navigator === 'undefined' || !navigator.locks || !navigator.locks.query) return;
  navigator.locks.query().then(function (state) {
    var waiting = (state.pending || []).some(function (l) { return l.name === CLAW_LOCK; });
    if (waiting && document.visibilityState === 'hidden') clawLetGo();
  }, function () { /* no answer: keep it */ });
}

function clawOpenStorage() {
  addRunDependency('claw-lock');
  clawTakeLock(function () {
    clawOpenStorageNow();
    removeRunDependency('claw-lock');
  });
}

function clawOpenStorageNow() {
  try { FS.mkdir(CLAW_DATA_DIR); } catch (e) { /* there already */ }
  var idb = null;
  try { idb = typeof indexedDB !== 'undefined' ? indexedDB : null; } catch (e) { idb = null; }
  if (!idb) {
    clawStorageProblem('its storage is switched off');
    return;
  }
  try {
    FS.mount(IDBFS, {}, CLAW_DATA_DIR);
  } catch (e) {
    clawStorageProblem('its storage cannot be opened');
    return;
  }
  addRunDependency('claw-storage');
  var settled = false;
  var timer = 0;
  var finish = function (e) {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    // A store that could not be read is never written: a sync now would put
    // an empty folder over the progress it holds.
    if (e) clawStorageProblem('its storage could not be read');
    else clawStorage.ok = clawWatchWrites();
    removeRunDependency('claw-storage');
  };
  timer = setTimeout(function () { finish(new Error('no answer')); }, 10000);
  try {
    FS.syncfs(true, finish);
  } catch (e) {
    finish(e);
  }
}

// Emscripten's IndexedDB file system never calls back when its write
// transaction aborts (a full storage refuses it only when it commits), and a
// failed write inside it is swallowed while the others still commit. Every
// write transaction on the data folder's database is watched here instead: a
// failed write aborts the whole transaction, so the old store stays whole, and
// an abort ends the sync at once with its error.
function clawWatchWrites() {
  var db = IDBFS.dbs && IDBFS.dbs[CLAW_DATA_DIR];
  if (!db) return true;
  var open = db.transaction;
  db.transaction = function (stores, mode) {
    var tx = open.apply(db, arguments);
    if (mode === 'readwrite') {
      clawStorage.tx = tx;
      tx.addEventListener('error', function () {
        try { tx.abort(); } catch (e) { /* already ended */ }
      });
      tx.addEventListener('abort', function () {
        if (clawStorage.aborted) clawStorage.aborted(tx.error || new Error('the storage refused the save'));
      });
    }
    return tx;
  };
  return true;
}

var clawNoAnswer = new Error('no answer');

// Copies the data folder's changes to the browser's storage, one sync at a
// time (overlapping syncs would race); a request during a sync runs after it.
// The copy is one storage transaction: all of it lands, or none.
Module['clawPersist'] = function () {
  if (!clawStorage.ok) return;
  if (clawStorage.busy) {
    clawStorage.again = true;
    return;
  }
  clawStorage.busy = true;
  var settled = false;
  var timer = 0;
  var done = function (e) {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    clawStorage.busy = false;
    clawStorage.aborted = null;
    // A write that failed before reaching the storage: none of the others land either.
    if (e && clawStorage.tx) {
      try { clawStorage.tx.abort(); } catch (x) { /* already ended */ }
    }
    clawStorage.tx = null;
    if (e) clawStorageProblem(e === clawNoAnswer ? 'its storage does not answer' : 'its storage is full or refused the save');
    if (clawStorage.again) {
      clawStorage.again = false;
      Module['clawPersist']();
    }
  };
  clawStorage.aborted = done;
  // Should the storage never answer at all: give up waiting.
  timer = setTimeout(function () { done(clawNoAnswer); }, 10000);
  try {
    FS.syncfs(false, done);
  } catch (e) {
    done(e);
  }
};

// Whether the last requested sync has reached the storage (for tests).
Module['clawPersisted'] = function () { return clawStorage.ok && !clawStorage.busy && !clawStorage.again; };

// The screen's safe-area insets (notch, home bar) in the canvas's pixels, by
// edge: 0 left, 1 top, 2 right, 3 bottom.
Module['clawSafeAreaInset'] = function (edge) {
  if (typeof document === 'undefined') return 0;
  var probe = document.getElementById('safe-area');
  var canvas = Module['canvas'];
  if (!probe || !canvas || !canvas.clientWidth) return 0;
  var style = getComputedStyle(probe);
  var css = parseFloat([style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][edge]) || 0;
  var scale = edge % 2 ? canvas.height / canvas.clientHeight : canvas.width / canvas.clientWidth;
  return Math.round(css * scale);
};

// The running game's state as the browser tests read it.
Module['clawState'] = function () {
  if (!runtimeInitialized || !Module['_claw_state']) return null;
  return JSON.parse(UTF8ToString(Module['_claw_state']()));
};

function clawAudioContext() {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext ? sdl.audioContext : null;
}

function clawPageVisibility(hidden) {
  var audio = clawAudioContext();
  if (audio) {
    if (hidden && audio.state === 'running') audio.suspend();
    else if (!hidden && clawHeardGesture && audio.state === 'suspended') audio.resume();
  }
  if (!runtimeInitialized || !Module['_claw_page_visibility']) return;
  try {
    Module['_claw_page_visibility'](hidden ? 1 : 0);
  } catch (e) {
    if (e !== 'unwind') err('[error] while the page was ' + (hidden ? 'hidden' : 'shown') + ': ' + e);
  }
}

// Browsers start sound only after the player's gesture; a touch's end (not
// its start) counts as one on phones.
var clawHeardGesture = false;
function clawGesture() {
  clawHeardGesture = true;
  var audio = clawAudioContext();
  if (audio && audio.state === 'suspended' && document.visibilityState !== 'hidden') audio.resume();
}

if (typeof document !== 'undefined' && typeof window !== 'undefined') {
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(clawOpenStorage);
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (!hidden && clawLock.letGo) {
      // Another tab has played since: its progress is in the storage, not here.
      location.reload();
      return;
    }
    clawPageVisibility(hidden);
    if (hidden) clawOfferLock();
  });
  // Closing the tab or leaving the page: what is pending is written now.
  window.addEventListener('pagehide', function () { clawPageVisibility(true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) clawPageVisibility(false); });
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, clawGesture, { capture: true, passive: true });
  });
  // The game asks for its "turn your phone" screen while the phone is held
  // sideways, and waits under it; its sound waits too.
  Module['clawTurnScreen'] = function (show) {
    var cover = document.getElementById('turn');
    if (cover) cover.hidden = !show;
    var audio = clawAudioContext();
    if (audio) {
      if (show && audio.state === 'running') audio.suspend();
      else if (!show && clawHeardGesture && audio.state === 'suspended' && document.visibilityState !== 'hidden') audio.resume();
    }
  };
  // The settings' vibration switch, where the browser can vibrate.
  Module['clawVibrate'] = function (ms) {
    // Before the first gesture the browser refuses, with a console complaint.
    if (clawHeardGesture && navigator.vibrate) {
      try { navigator.vibrate(ms); } catch (e) { /* not allowed before a gesture */ }
    }
  };
}
