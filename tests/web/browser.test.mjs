// The built site in a real browser: headless Chromium on the software
// rasteriser, a phone emulated with touch. What is checked is read from the
// game's own state (Module.clawState) and its console, not from pixels.
//   node --test tests/web/            (after ./scripts/web.sh)
// CLAW_WEB_SITE names another site folder; screenshots go to
// CLAW_WEB_SHOTS (default build-web/shots).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from './cdp.mjs';
import { serveSite } from '../../scripts/web-serve.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = process.env.CLAW_WEB_SITE || path.join(repo, 'build-web', 'site');
const SHOTS = process.env.CLAW_WEB_SHOTS || path.join(repo, 'build-web', 'shots');
const PHONE = { width: 390, height: 844, scale: 3 };
// Slow machines draw the software rasteriser slowly; game time follows the clock.
const START_MS = 60000;

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')) && fs.existsSync(path.join(SITE, 'site.json')),
    `no built site in ${SITE}: build it with ./scripts/web.sh`);
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await serveSite(SITE);
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openGame(query = '', size = PHONE, setup = null, inBrowser = browser) {
  const page = await inBrowser.newPage();
  await page.emulatePhone(size);
  if (setup) await setup(page);
  await page.goto(server.url + withoutCalendar(query));
  return page;
}

// The page plays without the daily reward's panel unless a test gives it a
// date: no test waits on the day the machine's clock shows.
function withoutCalendar(query) {
  if (/[?&]date=/.test(query)) return query;
  return query + (query.includes('?') ? '&' : '?') + 'date=none';
}

function state(page) { return page.evaluate('window.Module && Module.clawState ? Module.clawState() : null'); }

async function waitPlaying(page) {
  await page.until('window.clawTimings && clawTimings.firstFrame > 0', START_MS, 'the first frame');
  await page.until('(function(){ var s = Module.clawState(); return s && s.playing; })()', START_MS, 'a playable level');
  // The loading overlay's fade.
  await new Promise((r) => setTimeout(r, 700));
}

// A point of the game's screen (its frame's pixels, y up) in CSS pixels of the page.
async function toPage(page, x, y) {
  return page.evaluate(`(function () {
    var s = Module.clawState(), c = document.getElementById('canvas');
    var dw = s.drawable[0], dh = s.drawable[1], f = s.gameFrame;
    return { x: (f[0] + ${x}) * c.clientWidth / dw, y: (dh - (f[1] + ${y})) * c.clientHeight / dh };
  })()`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function noErrors(page) {
  assert.deepEqual(page.errors, [], 'the console stays free of errors');
}

test('the page starts the game on a phone, with no console error', async (t) => {
  const page = await openGame();
  await waitPlaying(page);
  const timings = await page.evaluate('({ first: clawTimings.firstFrame, playable: clawTimings.playable })');
  t.diagnostic(`navigation to first frame ${timings.first.toFixed(0)} ms, to a playable level ${timings.playable.toFixed(0)} ms`);
  assert.equal(await page.evaluate('document.getElementById("loading").hidden'), true, 'the loading screen is gone');
  assert.equal(await page.evaluate('document.getElementById("problem").hidden'), true, 'no problem is shown');
  const s = await state(page);
  assert.deepEqual(s.drawable, [PHONE.width * PHONE.scale, PHONE.height * PHONE.scale], 'the canvas fills the phone');
  assert.equal(s.level, 0);
  noErrors(page);
  await page.send('Page.close');
});

test('a finger on the joystick moves the claw while another taps catch', async () => {
  const page = await openGame();
  await waitPlaying(page);
  let s = await state(page);
  const [sx, sy, sw] = s.stickAt;
  const centre = await toPage(page, sx, sy);
  const held = await toPage(page, sx + sw * 0.45, sy + sw * 0.45); // up and right, into the pit
  const before = s.claw;

  await page.touch('touchStart', [{ ...centre, id: 1 }]);
  await sleep(100);
  await page.touch('touchMove', [{ ...held, id: 1 }]);
  s = await page.until(`(function(){ var s = Module.clawState();
      return s.stickHeld && s.claw[0] > ${before[0] + 0.3} && s.claw[2] > ${before[2] + 0.3} ? s : null; })()`,
  20000, 'the claw to move with the held stick');
  assert.ok(s.stick[0] > 0.5 && s.stick[1] > 0.5, `the stick points up and right (${s.stick})`);
  assert.equal(s.catching, false);

  const button = await toPage(page, s.catchAt[0], s.catchAt[1]);
  await page.touch('touchStart', [{ ...held, id: 1 }, { ...button, id: 2 }]);
  s = await page.until('(function(){ var s = Module.clawState(); return s.catching ? s : null; })()', 5000,
    'the tap on the catch button to start a catch');
  await page.touch('touchMove', [{ ...held, id: 1 }]); // finger 2 lifts
  await sleep(300);
  s = await state(page);
  assert.equal(s.stickHeld, true, 'the first finger still holds the stick');
  assert.ok(s.moves >= 0);
  await page.touch('touchEnd', []);
  await page.until('(function(){ var s = Module.clawState(); return !s.stickHeld && s.stick[0] === 0; })()', 5000,
    'the stick to centre when the last finger lifts');
  noErrors(page);
  await page.send('Page.close');
});

test('the autoplay in the page prints its summary', async (t) => {
  // A small screen: the bot plays in game time, which on a slow machine's
  // software rasteriser follows the frame rate.
  const page = await openGame('?autoplay&levels=1&seed=3', { width: 240, height: 427, scale: 1 });
  const lines = () => page.console.map((c) => c.text);
  const end = Date.now() + 300000;
  while (!lines().some((l) => /^1 levels: \d+ won, \d+ lost/.test(l))) {
    assert.ok(Date.now() < end, `no autoplay summary; the console said:\n${lines().slice(-20).join('\n')}`);
    await sleep(250);
  }
  const levelLines = lines().filter((l) => /^level 1: (won|lost)/.test(l));
  t.diagnostic(lines().filter((l) => /^(level \d+|1 levels):/.test(l)).join(' | '));
  assert.equal(levelLines.length, 1, 'one line for the level played');
  noErrors(page);
  await page.send('Page.close');
});

test('a won level is kept: after a reload the game resumes at the next one', async () => {
  const SMALL = { width: 360, height: 640, scale: 1 };
  const page = await openGame('', SMALL);
  await waitPlaying(page);
  // Whatever the earlier tests left stored (the bot may have gone on already).
  const start = (await state(page)).level;
  // The developer's win: F1 opens the debug overlay, a middle click wins the level.
  for (const type of ['keyDown', 'keyUp']) {
    await page.send('Input.dispatchKeyEvent', { type, key: 'F1', code: 'F1', windowsVirtualKeyCode: 112 });
  }
  await sleep(300);
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x: 180, y: 320, button: 'middle', clickCount: 1 });
    await sleep(150);
  }
  for (const type of ['keyDown', 'keyUp']) {
    await page.send('Input.dispatchKeyEvent', { type, key: 'F1', code: 'F1', windowsVirtualKeyCode: 112 });
  }
  const s = await page.until('(function(){ var s = Module.clawState(); return s.won && s.ui["WinScreen/Card/Next"] ? s : null; })()',
    20000, 'the win screen');
  await sleep(800); // the screen fades in before its button takes taps
  // The win screen's button, by touch, as a player goes on.
  let next = s.ui['WinScreen/Card/Next'];
  for (let i = 0; i < 10 && (await state(page)).level === start; i++) {
    next = (await state(page)).ui['WinScreen/Card/Next'] || next;
    await tap(page, next);
    await sleep(500);
  }
  const reached = (await state(page)).level;
  assert.notEqual(reached, start, 'Next goes on to the following level');
  assert.ok(reached === start + 1 || reached === 0, `the following level (${start} -> ${reached})`);
  await page.until('!Module.clawState().savePending && Module.clawPersisted()', 10000, 'the level stored');
  noErrors(page);
  await page.reload();
  await waitPlaying(page);
  assert.equal((await state(page)).level, reached, 'the reload resumes at the level reached');
  noErrors(page);
  await page.send('Page.close');
});

async function tap(page, gamePoint) {
  const at = await toPage(page, gamePoint[0], gamePoint[1]);
  await page.touch('touchStart', [{ ...at, id: 5 }]);
  await sleep(150);
  await page.touch('touchEnd', []);
}

test('settings changed by touch outlive the tab; the one still pending is written when the tab is hidden', async (t) => {
  const SMALL = { width: 360, height: 640, scale: 1 };
  const page = await openGame('', SMALL);
  await waitPlaying(page);
  let s = await state(page);
  assert.equal(s.sound, true);
  assert.equal(s.vibration, true);
  await tap(page, s.ui['Settings/Gear']);
  await page.until('(function(){ var s = Module.clawState(); return !!s.ui["Settings/VibrationButton"]; })()',
    10000, 'the settings to open');
  await sleep(600); // the buttons slide out
  s = await state(page);
  const soundAt = s.ui['Settings/SoundButton'];
  const vibrationAt = s.ui['Settings/VibrationButton'];
  await tap(page, soundAt);
  await page.until('Module.clawState().sound === false', 5000, 'sound off');
  // A change inside the save system's one-second cooldown waits in memory.
  // Each write starts a cooldown, so a quick second toggle lands in one,
  // unless frames are slower than the cooldown itself.
  const other = await browser.newPage({ background: true });
  let pending = false;
  for (let i = 0; i < 6 && !pending; i++) {
    const before = (await state(page)).vibration;
    await tap(page, vibrationAt);
    s = await page.until(`(function(){ var s = Module.clawState(); return s.vibration !== ${before} ? s : null; })()`,
      5000, 'the vibration switch');
    pending = s.savePending;
  }
  const expected = s.vibration;
  // Another tab comes to the front at once: this one is hidden, and then closed.
  await browser.send('Target.activateTarget', { targetId: other.targetId });
  await page.until('document.visibilityState === "hidden" && Module.clawPersisted()', 10000,
    'the hidden page to hand its saves to the browser\'s storage');
  if (pending) assert.equal((await state(page)).savePending, false, 'hiding wrote the pending save');
  else t.diagnostic('frames too slow to catch a save inside the cooldown; the hidden-tab write is not shown');
  noErrors(page);
  await browser.send('Target.closeTarget', { targetId: page.targetId });
  await other.send('Page.close');

  const again = await openGame('', SMALL);
  await waitPlaying(again);
  s = await state(again);
  assert.equal(s.sound, false, 'sound stays off');
  assert.equal(s.vibration, expected, 'the last vibration setting is kept');
  // Back as a fresh player would have it, for the tests after this one.
  await tap(again, s.ui['Settings/Gear']);
  await again.until('(function(){ var s = Module.clawState(); return !!s.ui["Settings/SoundButton"]; })()', 10000, 'settings');
  await sleep(600);
  await tap(again, soundAt);
  await again.until('Module.clawState().sound === true', 5000, 'sound on');
  if (!expected) {
    await tap(again, vibrationAt);
    await again.until('Module.clawState().vibration === true', 5000, 'vibration on');
  }
  await again.until('!Module.clawState().savePending && Module.clawPersisted()', 10000, 'the settings stored');
  noErrors(again);
  await again.send('Page.close');
});

test('without persistent storage the game plays on and says once that progress cannot be kept', async () => {
  const page = await openGame('', { width: 360, height: 640, scale: 1 }, (p) =>
    p.send('Page.addScriptToEvaluateOnNewDocument', {
      source: 'Object.defineProperty(window, "indexedDB", { get: function () { return undefined; } });',
    }));
  await waitPlaying(page);
  const noticeText = await page.evaluate('document.getElementById("notice").textContent');
  assert.match(noticeText, /Progress cannot be kept/);
  const warnings = page.console.filter((c) => /Progress cannot be kept/.test(c.text));
  assert.equal(warnings.length, 1, 'said once');
  noErrors(page);
  await page.send('Page.close');
});

test('the game fits phones and tablets of every shape, joystick and catch button on screen', async () => {
  const sizes = [
    { width: 360, height: 640, scale: 2 }, { width: 390, height: 844, scale: 3 },
    { width: 412, height: 915, scale: 2.625 }, { width: 768, height: 1024, scale: 2 },
  ];
  const page = await openGame('', sizes[0]);
  await waitPlaying(page);
  for (const size of sizes) {
    await page.emulatePhone(size);
    await page.until(`(function(){ var s = Module.clawState();
        return Math.abs(s.drawable[0] - ${size.width * size.scale}) <= 1; })()`, 10000, `the canvas at ${size.width}x${size.height}`);
    await sleep(1200);
    const s = await state(page);
    const [fx, fy, fw, fh] = s.gameFrame;
    assert.ok(fx >= 0 && fy >= 0 && fx + fw <= s.drawable[0] && fy + fh <= s.drawable[1], 'the frame lies on the canvas');
    const aspect = fw / fh;
    assert.ok(aspect <= 9 / 16 + 0.01 && aspect >= 9 / 21 - 0.01, `a portrait frame (${fw}x${fh})`);
    for (const [name, p] of [['stick', s.stickAt], ['catch button', s.catchAt]]) {
      assert.ok(p[0] > 0 && p[0] < fw && p[1] > 0 && p[1] < fh, `the ${name} is on screen at ${size.width}x${size.height}`);
    }
    await page.screenshot(path.join(SHOTS, `phone-${size.width}x${size.height}.png`));
  }
  noErrors(page);
  await page.send('Page.close');
});

test('after a first visit the page starts with no network', async () => {
  const page = await openGame();
  await waitPlaying(page);
  await page.until(`navigator.serviceWorker.ready.then(function () {
      return caches.keys().then(function (k) { return !!navigator.serviceWorker.controller && k.length > 0; }); })`,
  30000, 'the service worker to hold the site');
  // The last address opened on the network is another of the site's files:
  // it must not stand in for the game's page offline.
  await page.goto(server.url + 'site.json');
  const port = server.port;
  await server.close();
  server = null;
  await page.goto(`http://127.0.0.1:${port}/`);
  await waitPlaying(page);
  await page.reload();
  await waitPlaying(page);
  const s = await state(page);
  assert.equal(s.playing, true);
  assert.deepEqual(page.errors.filter((e) => !/ERR_CONNECTION_REFUSED|Failed to fetch|net::ERR/.test(e)), [],
    'no error beyond the refused network');
  await page.send('Page.close');
  server = await serveSite(SITE, port);
});

// --- Level 1 played by a thumb --------------------------------------------
// The test looks at the game through its state (as a player's eyes do) and
// acts only with fingers on the canvas, where the stick and the catch button
// are drawn: no keys, no mouse, no bot.

// The goal toy a player goes for: the highest one the claw can be steered
// over, past the toy marker (as the desktop's hand-played tests choose).
function reachableGoal(s) {
  const [xLeft, xRight, zForward, zBack] = s.bounds;
  const front = Math.max(s.markerZ + 0.08, zForward);
  const inReach = s.goalToysAt.filter(([x, , z]) => x >= xLeft && x <= xRight && z <= zBack && z > front);
  inReach.sort((a, b) => b[1] - a[1]);
  return inReach[0] || null;
}

// Holds the stick with one finger and pushes it towards the goal, less as
// the claw closes in, until the claw is over it; then lifts the finger.
async function steerOver(page, goal, { tolerance = 0.04, seconds = 30 } = {}) {
  let s = await state(page);
  const [sx, sy, sw] = s.stickAt;
  const finger = (p) => ({ ...p, id: 1 });
  await page.touch('touchStart', [finger(await toPage(page, sx, sy))]);
  const end = Date.now() + seconds * 1000;
  let distance = Infinity;
  while (Date.now() < end) {
    s = await state(page);
    if (s.ended) break;
    const aim = goal(s);
    if (!aim) break;
    const dx = aim[0] - s.claw[0];
    const dz = aim[2] - s.claw[2];
    distance = Math.hypot(dx, dz);
    if (distance <= tolerance) break;
    const reach = Math.min(1, distance * 4) * sw * 0.45;
    await page.touch('touchMove', [finger(await toPage(page, sx + (dx / distance) * reach, sy + (dz / distance) * reach))]);
    await sleep(30);
  }
  await page.touch('touchEnd', []);
  return distance;
}

async function tapAt(page, gamePoint, id = 2) {
  const at = await toPage(page, gamePoint[0], gamePoint[1]);
  await page.touch('touchStart', [{ ...at, id }]);
  return at;
}

test('level 1 is won by touch alone, and a reload resumes at level 2', async (t) => {
  // A phone's CSS size with touch, drawn at one device pixel per CSS pixel:
  // the software rasteriser draws a 390x844 canvas several times faster than
  // a 1170x2532 one, and the play needs the frames.
  const PLAY = { width: 390, height: 844, scale: 1 };
  const origin = new URL(server.url).origin;
  const page = await openGame('?seed=7', PLAY, (p) =>
    p.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' }));
  await waitPlaying(page);
  let s = await state(page);
  assert.equal(s.level, 0, 'a first visit starts at level 1');
  assert.deepEqual(s.drawable, [PLAY.width * PLAY.scale, PLAY.height * PLAY.scale], 'the canvas fills the phone');
  // The pit fills: wait until the goal toys have landed and lie still.
  let last = '';
  for (let still = 0, i = 0; still < 3 && i < 60; i++) {
    await sleep(500);
    s = await state(page);
    const now = JSON.stringify(s.goalToysAt.map((p) => p.map((v) => v.toFixed(2))));
    still = now === last && s.goalToysAt.length > 0 ? still + 1 : 0;
    last = now;
  }

  const end = Date.now() + 170000;
  const log = [];
  let catches = 0;
  let lost = 0;
  while (!s.won) {
    assert.ok(Date.now() < end, `level 1 not won in time: ${log.join('; ')}`);
    if (s.ended) {
      // Out of moves: the lose screen's button, by touch, and again.
      s = await page.until('(function(){ var s = Module.clawState(); return s.ui["LoseScreen/Card/Replay"] ? s : null; })()',
        20000, 'the lose screen');
      await sleep(800);
      for (let i = 0; i < 10 && (await state(page)).ended; i++) {
        const replay = (await state(page)).ui['LoseScreen/Card/Replay'];
        if (replay) {
          await tapAt(page, replay, 5);
          await sleep(150);
          await page.touch('touchEnd', []);
        }
        await sleep(600);
      }
      lost++;
      log.push('lost, replayed');
      s = await page.until('(function(){ var s = Module.clawState(); return s.playing && !s.ended ? s : null; })()',
        20000, 'the level again');
      await sleep(3000);
      s = await state(page);
      continue;
    }
    const first = reachableGoal(s);
    // Nothing in reach: the move is spent over the middle of the pit, as a
    // player would to stir the pile.
    const middle = [(s.bounds[0] + s.bounds[1]) / 2, 0, (Math.max(s.markerZ + 0.08, s.bounds[2]) + s.bounds[3]) / 2];
    let aimedAt = first || middle;
    // Follow the chosen toy as it shifts: the goal toy nearest to where it was.
    const follow = (now) => {
      if (!first) return middle;
      const near = now.goalToysAt.slice().sort((a, b) =>
        Math.hypot(a[0] - aimedAt[0], a[2] - aimedAt[2]) - Math.hypot(b[0] - aimedAt[0], b[2] - aimedAt[2]))[0];
      if (near) aimedAt = near;
      return aimedAt;
    };
    const off = await steerOver(page, follow);
    await sleep(300); // the claw comes to rest
    s = await state(page);
    if (s.ended) continue;
    const movesBefore = s.moves;
    await tapAt(page, s.catchAt);
    const started = await page.until('(function(){ var s = Module.clawState(); return s.catching || s.ended ? s : null; })()',
      5000, 'the tap on the catch button to start a catch').catch(() => null);
    await page.touch('touchEnd', []);
    if (!started || !started.catching) {
      log.push(`catch refused ${off.toFixed(3)} off`);
      s = await state(page);
      continue;
    }
    catches++;
    assert.equal(started.moves, movesBefore - 1, 'a catch spends a move');
    await page.until('(function(){ var s = Module.clawState(); return !s.catching || s.ended; })()', 60000,
      'the catch to end');
    // A caught toy drops through the chute before it counts.
    const goalsBefore = started.goalToys;
    s = await page.until(`(function(){ var s = Module.clawState();
        return s.ended || s.goalToys !== ${goalsBefore} ? s : null; })()`, 4000, 'a toy in the chute').catch(() => null)
      || await state(page);
    log.push(`catch ${catches} (${off.toFixed(3)} off): ${s.goalToys} goal toys left`);
    if (s.ended) {
      await sleep(300);
      s = await state(page);
    }
  }
  t.diagnostic(`${catches} catches, ${lost} levels lost: ${log.join('; ')}`);

  s = await page.until('(function(){ var s = Module.clawState(); return s.ui["WinScreen/Card/Next"] ? s : null; })()',
    20000, 'the win screen');
  await sleep(1200); // the win screen fades in
  await page.screenshot(path.join(SHOTS, 'touch-play-won.png'));
  await page.until('!Module.clawState().savePending && Module.clawPersisted()', 10000, 'the win stored');
  noErrors(page);

  await page.reload();
  await waitPlaying(page);
  s = await state(page);
  assert.equal(s.level, 1, 'the reload resumes at level 2');
  assert.equal(s.won, false);
  await sleep(1500);
  await page.screenshot(path.join(SHOTS, 'touch-play-resumed.png'));
  noErrors(page);
  await page.send('Page.close');
});

// --- Storage that fails or holds damage ---------------------------------
// The data folder as the browser keeps it: one IndexedDB entry per file of
// the game's /data folder, its bytes in `contents`.
function storedFile(page, file) {
  return page.evaluate(`new Promise(function (ok, no) {
    var open = indexedDB.open('/data');
    open.onerror = function () { no(open.error); };
    open.onsuccess = function () {
      var db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); ok(null); return; }
      var get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(${JSON.stringify(file)});
      get.onsuccess = function () {
        db.close();
        var v = get.result;
        ok(v && v.contents ? new TextDecoder().decode(v.contents) : null);
      };
      get.onerror = function () { db.close(); no(get.error); };
    };
  })`);
}

// Writes over a stored file's bytes, as a damaged disk or a bad write would.
function damageStoredFile(page, file, text) {
  return page.evaluate(`new Promise(function (ok, no) {
    var open = indexedDB.open('/data');
    open.onerror = function () { no(open.error); };
    open.onsuccess = function () {
      var db = open.result, tx = db.transaction('FILE_DATA', 'readwrite'), files = tx.objectStore('FILE_DATA');
      var get = files.get(${JSON.stringify(file)});
      get.onsuccess = function () {
        var entry = get.result;
        if (!entry) { no(new Error('nothing stored as ${file}')); return; }
        entry.contents = new TextEncoder().encode(${JSON.stringify(text)});
        entry.timestamp = new Date();
        files.put(entry, ${JSON.stringify(file)});
      };
      tx.oncomplete = function () { db.close(); ok(true); };
      tx.onerror = function () { db.close(); no(tx.error); };
    };
  })`);
}

const PREFS = '/data/prefs.json';
const SMALL = { width: 360, height: 640, scale: 1 };

async function freshGame(query = '') {
  const origin = new URL(server.url).origin;
  const page = await openGame(query, SMALL, (p) => p.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' }));
  await waitPlaying(page);
  return { page, origin };
}

async function openSettings(page) {
  await tap(page, (await state(page)).ui['Settings/Gear']);
  await page.until('(function(){ var s = Module.clawState(); return !!s.ui["Settings/VibrationButton"]; })()',
    10000, 'the settings to open');
  await sleep(600); // the buttons slide out
  return state(page);
}

const stored = (page) => page.until('!Module.clawState().savePending && Module.clawPersisted()', 15000, 'the store synced');

test('with the storage full the game plays on, says so once, and keeps what it had stored', async () => {
  // Chromium applies a quota to an origin's storage when the browser first
  // opens it: each step is a browser of its own on one profile, as a player
  // closes the browser and comes back.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'clawcrane-quota-'));
  const origin = new URL(server.url).origin;
  let other = null;
  try {
    // Progress the player has made and the browser holds: sound off.
    other = await Browser.launch({ profile });
    let page = await openGame('', SMALL, null, other);
    await waitPlaying(page);
    let s = await openSettings(page);
    await tap(page, s.ui['Settings/SoundButton']);
    await page.until('Module.clawState().sound === false', 5000, 'sound off');
    await stored(page);
    assert.match(await storedFile(page, PREFS), /"Data"/, 'the store is in the browser');
    noErrors(page);
    await other.close();

    // The storage is full: the game reads its store, and every write is refused.
    other = await Browser.launch({ profile });
    page = await openGame('', SMALL, (p) => p.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }), other);
    await waitPlaying(page);
    s = await openSettings(page);
    assert.equal(s.sound, false, 'the store is read while full');
    const vibrationAt = s.ui['Settings/VibrationButton'];
    const told = () => page.console.filter((c) => /Progress cannot be kept/.test(c.text));
    for (let i = 0; i < 3; i++) {
      const before = (await state(page)).vibration;
      await tap(page, vibrationAt);
      await page.until(`Module.clawState().vibration !== ${before}`, 5000, 'the vibration switch');
      // The save is made, handed to the storage, and refused.
      await page.until('!Module.clawState().savePending', 5000, 'the save');
      await page.until('Module.clawPersisted()', 15000, 'the refused sync to settle');
      if (i === 0) await page.until('!document.getElementById("notice").hidden', 15000, 'the notice');
    }
    assert.equal((await state(page)).vibration, false);
    assert.equal(told().length, 1, `said once: ${told().map((c) => c.text).join(' | ')}`);
    // The refusal itself is heard (not a wait for an answer that never comes).
    assert.match(await page.evaluate('document.getElementById("notice").textContent'),
      /Progress cannot be kept in this browser \(its storage is full or refused the save\)/);
    assert.match(await storedFile(page, PREFS), /"Data"/, 'the store is whole');
    await page.screenshot(path.join(SHOTS, 'storage-full.png'));

    // The game plays on: the stick still drives the claw.
    s = await state(page);
    const [sx, sy, sw] = s.stickAt;
    await page.touch('touchStart', [{ ...(await toPage(page, sx, sy)), id: 1 }]);
    await sleep(100);
    await page.touch('touchMove', [{ ...(await toPage(page, sx + sw * 0.45, sy)), id: 1 }]);
    await page.until(`Module.clawState().claw[0] > ${s.claw[0] + 0.2}`, 20000, 'the claw to move');
    await page.touch('touchEnd', []);
    noErrors(page);
    await other.close();

    // Room again.
    other = await Browser.launch({ profile });
    page = await openGame('', SMALL, null, other);
    await waitPlaying(page);
    s = await state(page);
    assert.equal(s.sound, false, 'what was stored before the storage filled is still there');
    assert.equal(s.vibration, true, 'the changes made while full were not kept, and did not tear the store');
    noErrors(page);
  } finally {
    await other?.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// As on the desktop: a store that is not JSON at all is moved aside whole; a
// store whose save document is damaged keeps that document under a key of
// its own. Either way the game starts afresh and never writes over the damage.
for (const { name, damage, kept } of [
  {
    name: 'a store that is not JSON',
    damage: () => '{"Data": "{\\"Game\\": {\\"Level\\": 4', // cut off mid-write
    kept: async (page, garbage) => assert.equal(await storedFile(page, PREFS + '.corrupt'), garbage, 'kept aside, byte for byte'),
  },
  {
    name: 'a damaged save document',
    damage: () => JSON.stringify({ Data: '{"Game": {"Level": [oops' }),
    kept: async (page) => {
      const store = JSON.parse(await storedFile(page, PREFS));
      assert.equal(store['Data.corrupt'], '{"Game": {"Level": [oops', 'the document kept under its own key');
    },
  },
]) {
  test(`${name} in the browser's storage is kept aside and the game starts`, async () => {
    const { page } = await freshGame();
    let s = await openSettings(page);
    await tap(page, s.ui['Settings/SoundButton']);
    await page.until('Module.clawState().sound === false', 5000, 'sound off');
    await stored(page);

    // Damaged while no game runs: from another document of the site.
    await page.goto(server.url + 'site.json');
    const garbage = damage();
    await damageStoredFile(page, PREFS, garbage);
    page.errors.length = 0;
    await page.goto(server.url + withoutCalendar(''));
    await waitPlaying(page);
    s = await state(page);
    assert.equal(s.level, 0, 'the game starts from a fresh document');
    assert.equal(s.sound, true);
    assert.ok(page.errors.length > 0 && page.errors.every((e) => /could not be read/.test(e)),
      `the damage is told, and nothing else goes wrong: ${page.errors.join(' | ')}`);

    // Played on, saved and reloaded: the damage is still kept, as it was.
    s = await openSettings(page);
    await tap(page, s.ui['Settings/SoundButton']);
    await page.until('Module.clawState().sound === false', 5000, 'sound off');
    await stored(page);
    await kept(page, garbage);
    page.errors.length = 0;
    await page.reload();
    await waitPlaying(page);
    assert.equal((await state(page)).sound, false, 'saving works again after the damage');
    await kept(page, garbage);
    noErrors(page);
    await page.send('Page.close');
  });
}

// --- Notches and home bars -----------------------------------------------
// The browser's safe-area insets, as a phone with a notch reports them to the
// page's CSS (env(safe-area-inset-*)): the game's frame, and with it the HUD,
// the joystick and the catch button, keeps clear of them.
for (const { name, size, insets, turned } of [
  { name: 'a portrait phone with a notch and a home bar', size: { width: 390, height: 844, scale: 2 },
    insets: { top: 47, bottom: 34, left: 0, right: 0 } },
  { name: 'the same phone turned, the notch at the left', size: { width: 844, height: 390, scale: 2 },
    insets: { top: 0, bottom: 21, left: 47, right: 47 }, turned: true },
  { name: 'a tall phone with a deep notch', size: { width: 412, height: 915, scale: 1 },
    insets: { top: 120, bottom: 40, left: 0, right: 0 } },
]) {
  test(`on ${name} the game keeps clear of the safe-area insets`, async () => {
    const page = await openGame('', size, (p) => p.send('Emulation.setSafeAreaInsetsOverride', { insets }));
    if (turned) {
      // Held sideways the phone asks to be turned; the frame under that screen still keeps clear.
      await page.until('document.getElementById("turn").hidden === false && Module.clawState && Module.clawState() && !!Module.clawState().gameFrame',
        START_MS, 'the turn screen');
    } else {
      await waitPlaying(page);
    }
    await sleep(500);
    const s = await state(page);
    const [w, h] = s.drawable;
    const [fx, fy, fw, fh] = s.gameFrame; // canvas pixels, y up
    const px = (css) => css * size.scale;
    assert.deepEqual([w, h], [px(size.width), px(size.height)], 'the canvas still covers the whole screen');
    assert.ok(fx >= px(insets.left) && fx + fw <= w - px(insets.right), `clear of the sides (${s.gameFrame})`);
    assert.ok(fy >= px(insets.bottom) && fy + fh <= h - px(insets.top), `clear of the top and bottom (${s.gameFrame})`);
    // As large as the room between the insets allows: it touches them on one axis.
    assert.ok(fw === w - px(insets.left + insets.right) || fh === h - px(insets.top + insets.bottom),
      `the frame fills the safe area on one side (${s.gameFrame})`);
    const aspect = fw / fh;
    assert.ok(aspect <= 9 / 16 + 0.01 && aspect >= 9 / 21 - 0.01, `a portrait frame (${fw}x${fh})`);
    if (turned) {
      await page.screenshot(path.join(SHOTS, `insets-${size.width}x${size.height}.png`));
      noErrors(page);
      await page.send('Page.close');
      return;
    }
    // The HUD, the stick and the catch button are points of the frame.
    for (const [what, p] of [['settings button', s.ui['Settings/Gear']], ['stick', s.stickAt], ['catch button', s.catchAt]]) {
      assert.ok(p && p[0] > 0 && p[0] < fw && p[1] > 0 && p[1] < fh, `the ${what} lies inside the frame (${p})`);
    }
    // A finger finds the stick where it is drawn, inside the insets.
    const centre = await toPage(page, s.stickAt[0], s.stickAt[1]);
    await page.touch('touchStart', [{ ...centre, id: 1 }]);
    await sleep(100);
    await page.touch('touchMove', [{ ...(await toPage(page, s.stickAt[0] + s.stickAt[2] * 0.45, s.stickAt[1])), id: 1 }]);
    await page.until('(function(){ var s = Module.clawState(); return s.stickHeld && s.stick[0] > 0.5; })()', 10000,
      'the stick to follow the finger');
    await page.touch('touchEnd', []);
    await page.screenshot(path.join(SHOTS, `insets-${size.width}x${size.height}.png`));
    noErrors(page);
    await page.send('Page.close');
  });
}

test('the level map opens from the HUD and scrolls by finger, wheel and keys', async () => {
  const page = await openGame('', { width: 390, height: 844, scale: 1 });
  await waitPlaying(page);
  let s = await state(page);
  assert.ok(s.ui['HUD/Map'], 'the map button is on screen');
  await tapAt(page, s.ui['HUD/Map'], 5);
  await sleep(150);
  await page.touch('touchEnd', []);
  s = await page.until('(function(){ var s = Module.clawState(); return s.mapOpen ? s : null; })()', 10000, 'the map');
  await sleep(400);
  await page.screenshot(path.join(SHOTS, 'level-map.png'));

  // A finger drags the path down: higher levels come into view.
  const before = s.mapScroll;
  const from = await toPage(page, s.gameFrame[2] / 2, s.gameFrame[3] * 0.35);
  await page.touch('touchStart', [{ ...from, id: 6 }]);
  for (let i = 1; i <= 6; i++) {
    await sleep(60);
    await page.touch('touchMove', [{ x: from.x, y: from.y + i * 25, id: 6 }]);
  }
  await page.touch('touchEnd', []);
  await sleep(800);
  s = await state(page);
  assert.ok(s.mapScroll > before + 40, `the drag scrolled the map (${before} to ${s.mapScroll})`);
  assert.ok(s.mapOpen, 'a drag is no tap');

  // The wheel, turned towards the user, shows lower levels.
  const afterDrag = s.mapScroll;
  await page.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: from.x, y: from.y, deltaX: 0, deltaY: 300 });
  await sleep(500);
  s = await state(page);
  assert.ok(s.mapScroll < afterDrag, `the wheel scrolled the map (${afterDrag} to ${s.mapScroll})`);

  // End goes to the last level; Escape closes the map.
  for (const [key, code] of [['End', 35], ['Escape', 27]]) {
    for (const type of ['keyDown', 'keyUp']) {
      await page.send('Input.dispatchKeyEvent', { type, key, code: key, windowsVirtualKeyCode: code });
    }
    await sleep(400);
    if (key === 'End') {
      const top = await state(page);
      assert.ok(top.mapMaxScroll > 0 && Math.abs(top.mapScroll - top.mapMaxScroll) < 1, `End scrolled to the top of the path (${top.mapScroll} of ${top.mapMaxScroll})`);
    }
  }
  s = await state(page);
  assert.equal(s.mapOpen, false, 'Escape closed the map');
  noErrors(page);
});

test('the claw machine opens on phones of every shape and turned, with no console error', async () => {
  const sizes = [
    { width: 390, height: 844, scale: 1 }, { width: 360, height: 640, scale: 1 },
    { width: 412, height: 915, scale: 1 }, { width: 844, height: 390, scale: 1 },
  ];
  const page = await openGame('?scene=ClawMachine', sizes[0]);
  await page.until('window.clawTimings && clawTimings.firstFrame > 0', START_MS, 'the first frame');
  for (const size of sizes) {
    await page.emulatePhone(size);
    await sleep(1500);
    await page.screenshot(path.join(SHOTS, `machine-${size.width}x${size.height}.png`));
  }
  // A touch on the pit: the page takes it as a touch, and the key line stays away.
  const at = { x: sizes[3].width / 2, y: sizes[3].height / 2, id: 3 };
  await page.touch('touchStart', [at]);
  await sleep(100);
  await page.touch('touchEnd', []);
  await page.emulatePhone(sizes[0]);
  await sleep(800);
  await page.screenshot(path.join(SHOTS, 'machine-touched.png'));
  noErrors(page);
  await page.send('Page.close');
});

// One game per origin: a second tab waits for the game until the first, in
// the background, lets go of it; the first writes nothing more and, shown
// again, reloads to start from what the second stored.
test('a second tab plays while the first is hidden; the first reloads after it and nothing is lost', async () => {
  const { page: first } = await freshGame();
  assert.equal((await state(first)).sound, true);
  const second = await openGame('', SMALL); // in front: the first is hidden now
  await waitPlaying(second);
  assert.equal(await first.evaluate('document.visibilityState'), 'hidden');
  assert.equal(await first.evaluate('clawLock.letGo && !clawLock.held'), true, 'the hidden tab let go of the game');
  const s = await openSettings(second);
  await tap(second, s.ui['Settings/SoundButton']);
  await second.until('Module.clawState().sound === false', 5000, 'sound off in the second tab');
  await stored(second);

  await first.evaluate('window.clawBeforeReload = true');
  await browser.send('Target.activateTarget', { targetId: first.targetId });
  await first.until('!window.clawBeforeReload && window.clawTimings && clawTimings.firstFrame > 0', START_MS,
    'the first tab to reload');
  await waitPlaying(first);
  assert.equal((await state(first)).sound, false, 'the second tab\'s change is kept');
  assert.equal(await second.evaluate('clawLock.letGo'), true, 'the second tab, hidden, let go in turn');
  noErrors(first);
  noErrors(second);

  // Back as a fresh player would have it, for the tests after this one.
  const again = await openSettings(first);
  await tap(first, again.ui['Settings/SoundButton']);
  await first.until('Module.clawState().sound === true', 5000, 'sound on');
  await stored(first);
  await second.send('Page.close');
  await first.send('Page.close');
});

test('the daily reward, the album and the golden claw work by touch and outlive a reload', async () => {
  const page = await openGame('?date=2027-01-02', { width: 390, height: 844, scale: 1 });
  await waitPlaying(page);
  let s = await page.until('(function(){ var s = Module.clawState(); return s.ui["DailyReward/Card/Take"] ? s : null; })()',
    10000, 'the daily reward');
  await sleep(400);
  await page.screenshot(path.join(SHOTS, 'daily-reward.png'));
  const coins = s.coins;
  for (let i = 0; i < 5 && (await state(page)).ui['DailyReward/Card/Take']; i++) {
    await tap(page, s.ui['DailyReward/Card/Take']);
    await sleep(500);
  }
  s = await state(page);
  assert.equal(s.dailyStreak, 1, 'day 1 of the streak taken');
  assert.ok(s.coins > coins, `the reward paid (${coins} -> ${s.coins})`);

  // The album from the HUD, and closed again.
  await tap(page, s.ui['HUD/AlbumButton']);
  s = await page.until('(function(){ var s = Module.clawState(); return s.ui["Album/Card/Close"] ? s : null; })()',
    10000, 'the album');
  await sleep(400);
  await page.screenshot(path.join(SHOTS, 'album.png'));
  await tap(page, s.ui['Album/Card/Close']);
  await sleep(600);
  s = await state(page);
  assert.equal(s.ui['Album/Card/Close'], undefined, 'the album closed');

  // A golden claw, where the diamonds are there for one.
  const bought = s.diamonds >= 2 && s.goldenClaw === 0;
  if (bought) {
    await tap(page, s.ui['HUD/Booster']);
    await sleep(300);
    s = await state(page);
    assert.equal(s.goldenClaw, 1, 'the golden claw waits for the next catch');
  }
  await page.until('!Module.clawState().savePending && Module.clawPersisted()', 10000, 'the rewards stored');
  const paid = s.coins;
  noErrors(page);

  await page.reload();
  await waitPlaying(page);
  await sleep(500);
  s = await state(page);
  assert.equal(s.ui['DailyReward/Card/Take'], undefined, 'the same day offers no second reward');
  assert.equal(s.coins, paid, 'the coins kept');
  if (bought) assert.equal(s.goldenClaw, 1, 'the golden claw kept');
  noErrors(page);
  await page.send('Page.close');
});

test('a tutorial passed with its first catch is not shown again after a reload', async () => {
  const { page } = await freshGame();
  let s = await state(page);
  assert.ok(s.ui['Tutorial/HoldToMove'], 'a new player sees the first hint');
  const [sx, sy, sw] = s.stickAt;
  const centre = await toPage(page, sx, sy);
  const up = await toPage(page, sx, sy + sw * 0.45); // into the pit
  await page.touch('touchStart', [{ ...centre, id: 1 }]);
  await sleep(100);
  await page.touch('touchMove', [{ ...up, id: 1 }]);
  await page.until('!!Module.clawState().ui["Tutorial/TapToCatch"]', 10000, 'the catch hint once the claw moves');
  await sleep(1200);
  await page.touch('touchEnd', []);
  await sleep(300); // the claw glides to a stop
  await page.screenshot(path.join(SHOTS, 'tutorial-tap-to-catch.png'));
  s = await state(page);
  const button = await toPage(page, s.catchAt[0], s.catchAt[1]);
  await page.touch('touchStart', [{ ...button, id: 2 }]);
  await sleep(100);
  await page.touch('touchEnd', []);
  s = await page.until('(function(){ var s = Module.clawState(); return s.catching ? s : null; })()', 5000,
    'the tap on the catch button to start a catch');
  assert.equal(s.ui['Tutorial/TapToCatch'], undefined, 'the catch ends the hints');
  await stored(page);
  noErrors(page);

  await page.reload();
  await waitPlaying(page);
  await sleep(1500);
  s = await state(page);
  assert.equal(s.level, 0, 'still the first level: it never ended');
  assert.equal(s.ui['Tutorial/HoldToMove'], undefined, 'no first hint after the reload');
  assert.equal(s.ui['Tutorial/TapToCatch'], undefined, 'no catch hint after the reload');
  noErrors(page);
  await page.send('Page.close');
});

test('a phone held sideways gets the turn screen over the paused game; a landscape desktop keeps its frame', async () => {
  const page = await openGame();
  await waitPlaying(page);
  const turnShown = 'document.getElementById("turn").hidden === false';
  assert.equal(await page.evaluate(turnShown), false, 'no turn screen upright');

  await page.emulatePhone({ width: 844, height: 390, scale: 3 });
  await page.until(turnShown, 10000, 'the turn screen on a phone held sideways');
  await sleep(500);
  const pausedAt = (await state(page)).frame;
  await sleep(1000);
  assert.equal((await state(page)).frame, pausedAt, 'the game waits under the turn screen');
  await page.screenshot(path.join(SHOTS, 'turn-844x390.png'));

  await page.emulatePhone(PHONE);
  await page.until(`!(${turnShown}) && Module.clawState().frame > ${pausedAt}`, 10000, 'the game on again upright');
  assert.equal((await state(page)).playing, true);

  // A desktop window of the same shape: a mouse, no touch, nothing to turn.
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  await page.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 1, mobile: false });
  await sleep(1500);
  assert.equal(await page.evaluate(turnShown), false, 'a desktop keeps its letterbox');
  const f = (await state(page)).frame;
  await sleep(500);
  assert.ok((await state(page)).frame > f, 'and plays on');
  await page.screenshot(path.join(SHOTS, 'desktop-844x390.png'));
  noErrors(page);
  await page.send('Page.close');
});
