// The page around the game: checks what the browser offers, downloads the
// game with a real progress bar, hands it the options from the address, sends
// what it prints to the console line by line, and says plainly when it cannot
// start. Everything the game needs inside its own module is in pre.js.
(function () {
  'use strict';

  var GAME = 'clawcrane';
  // Options that name files or folders of the game's own file system, or that
  // make no sense in a page: a link must not be able to point them elsewhere.
  var REFUSED = { 'data-dir': 1, 'assets': 1, 'screenshot': 1, 'headless': 1, 'size': 1 };
  var DOWNLOAD_SHARE = 0.8; // of the bar; the rest is start-up

  var bar = document.getElementById('bar-fill');
  var statusLine = document.getElementById('status');
  var loading = document.getElementById('loading');
  var canvas = document.getElementById('canvas');
  var failed = false;
  var started = false;
  var lastErrors = [];

  function setProgress(fraction, text) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    bar.style.width = pct + '%';
    bar.parentNode.setAttribute('aria-valuenow', String(pct));
    if (text !== undefined) statusLine.textContent = text;
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
    loading.hidden = true;
    canvas.style.visibility = 'hidden';
  }

  var noticeTimer = 0;
  function notice(text, seconds) {
    var box = document.getElementById('notice');
    box.textContent = text;
    box.hidden = false;
    box.style.opacity = '1';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      box.style.opacity = '0';
      noticeTimer = setTimeout(function () { box.hidden = true; }, 700);
    }, (seconds || 6) * 1000);
  }

  function hasWebGL2() {
    try {
      var gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  // "?autoplay&levels=2&seed=3" -> ["--autoplay", "--levels=2", "--seed=3"]:
  // a key alone is a switch, key=value an option with its value, exactly as
  // on the command line, so the game's own parser judges them.
  function argumentsFromQuery(search) {
    var args = [];
    search.replace(/^\?/, '').split('&').forEach(function (part) {
      if (!part) return;
      var eq = part.indexOf('=');
      var decode = function (s) { return decodeURIComponent(s.replace(/\+/g, ' ')); };
      var key, value = null;
      try {
        key = decode(eq < 0 ? part : part.slice(0, eq));
        if (eq >= 0) value = decode(part.slice(eq + 1));
      } catch (e) {
        console.warn('clawcrane: ignored a malformed part of the address: ' + part);
        return;
      }
      key = key.replace(/^-+/, '');
      if (!key) return;
      if (REFUSED[key]) {
        console.warn('clawcrane: the option "' + key + '" is not offered in the browser; ignored');
        return;
      }
      args.push(value === null ? '--' + key : '--' + key + '=' + value);
    });
    return args;
  }

  // One console message per line; the game's errors as errors, its warnings as warnings.
  function lineWriter(toErr) {
    return function (text) {
      String(text).split('\n').forEach(function (line) {
        if (/^\[error\]|^clawcrane: /.test(line)) {
          console.error(line);
          lastErrors.push(line);
          if (lastErrors.length > 6) lastErrors.shift();
        } else if (/^\[warning\]/.test(line) || (toErr && !/^\[info\]/.test(line))) {
          console.warn(line);
        } else {
          console.log(line);
        }
      });
    };
  }

  function fetchWithProgress(url, onBytes) {
    return fetch(url).then(function (res) {
      if (!res.ok) throw new Error(url + ' answered ' + res.status + ' ' + res.statusText);
      if (!res.body || !res.body.getReader) {
        return res.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
      }
      var reader = res.body.getReader();
      var chunks = [];
      var total = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var out = new Uint8Array(total);
            var at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          chunks.push(r.value);
          total += r.value.length;
          onBytes(r.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  function megabytes(n) { return (n / 1048576).toFixed(1); }

  function start(site) {
    var files = site.files || {};
    var names = Object.keys(files).filter(function (n) { return n.indexOf(GAME + '.') === 0; });
    if (names.indexOf(GAME + '.js') < 0) throw new Error('the site lists no ' + GAME + '.js');
    var total = names.reduce(function (s, n) { return s + (files[n] || 0); }, 0) || 1;
    var got = 0;
    var onBytes = function (n) {
      got += n;
      setProgress(DOWNLOAD_SHARE * Math.min(1, got / total),
        'Downloading ' + megabytes(Math.min(got, total)) + ' of ' + megabytes(total) + ' MB');
    };
    var buffers = {};
    return Promise.all(names.map(function (n) {
      return fetchWithProgress(n + '?v=' + encodeURIComponent(site.version || ''), onBytes)
        .then(function (b) { buffers[n] = b; });
    })).then(function () { run(buffers); });
  }

  function run(buffers) {
    setProgress(DOWNLOAD_SHARE, 'Starting…');
    var dependencies = 0;
    var Module = window.Module = {
      canvas: canvas,
      arguments: ['--data-dir=/data'].concat(argumentsFromQuery(location.search)),
      print: lineWriter(false),
      printErr: lineWriter(true),
      locateFile: function (path) { return new URL(path, location.href).href; },
      getPreloadedPackage: function (name) {
        var base = String(name).split('/').pop().split('?')[0];
        var b = buffers[base];
        delete buffers[base];
        return b || null;
      },
      monitorRunDependencies: function (left) {
        dependencies = Math.max(dependencies, left);
        var done = dependencies ? (dependencies - left) / dependencies : 1;
        setProgress(DOWNLOAD_SHARE + 0.1 * done);
      },
      onRuntimeInitialized: function () { setProgress(0.92, 'Starting the game…'); },
      // Called by the game when its first frame is on the screen.
      onFirstFrame: function () {
        started = true;
        setProgress(1);
        window.clawTimings.firstFrame = performance.now();
        loading.hidden = true;
        canvas.focus();
      },
      // After every frame: when the level became playable, and the recent
      // frames' times (the tests and the frame-time figure read them).
      onFrame: function () {
        var t = window.clawTimings;
        var now = performance.now();
        t.frames.push(now);
        if (t.frames.length > 1200) t.frames.shift();
        if (!t.playable) {
          var state = Module.clawState && Module.clawState();
          if (state && state.playing) t.playable = now;
        }
      },
      onAbort: function (what) {
        fail('The game stopped with an error' + (what ? ': ' + what : '') + '. Reloading the page may help.');
      },
      onExit: function (status) {
        if (status !== 0 && !started) {
          fail('The game could not start' + (lastErrors.length ? ': ' + lastErrors.join(' ') : '') + '.');
        }
      },
      // Another tab holds the game: this one waits its turn, saying so.
      onWaitForOtherTab: function (text) { setProgress(DOWNLOAD_SHARE, text); },
      // Shown once when the browser will not keep progress (private windows, full storage).
      onStorageProblem: function (text) { notice(text, 8); },
      notice: notice
    };
    if (buffers[GAME + '.wasm']) Module.wasmBinary = buffers[GAME + '.wasm'];
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([buffers[GAME + '.js']], { type: 'text/javascript' }));
    delete buffers[GAME + '.js'];
    script.onerror = function () { fail('The game\'s code could not be loaded. Reloading the page may help.'); };
    document.body.appendChild(script);
  }

  // Milliseconds since the navigation began (performance.now's origin).
  window.clawTimings = { firstFrame: 0, playable: 0, frames: [] };
  window.clawArgumentsFromQuery = argumentsFromQuery;

  window.addEventListener('error', function (e) {
    if (!started) fail('The game could not start: ' + (e.message || 'an error in its code') + '.');
  });
  window.addEventListener('unhandledrejection', function (e) {
    if (!started) fail('The game could not start: ' + (e.reason && e.reason.message || e.reason) + '.');
  });
  // No long-press menu, pinch or double-tap zoom on the game.
  ['contextmenu', 'gesturestart', 'dblclick', 'selectstart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the game is made of. A current Chrome, Firefox, Safari or Edge can.');
    return;
  }
  if (!hasWebGL2()) {
    fail('This browser or device offers no WebGL 2, which the game draws with. ' +
         'Turning on hardware acceleration, or a current Chrome, Firefox, Safari or Edge, may help.');
    return;
  }

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' ||
      location.hostname === 'localhost')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('clawcrane: the game cannot be kept for offline play: ' + e.message);
    });
  }

  setProgress(0, 'Loading…');
  fetch('site.json', { cache: 'no-cache' })
    .then(function (res) {
      if (!res.ok) throw new Error('site.json answered ' + res.status);
      return res.json();
    })
    .then(start)
    .catch(function (e) {
      fail('The game could not be downloaded (' + e.message + '). Check the connection and try again.');
    });
})();
