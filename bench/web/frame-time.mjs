// The web build's figures, beside the desktop program's in the same run:
//   node bench/web/frame-time.mjs        (after ./scripts/web.sh and ./scripts/build.sh)
// - navigation to the first drawn frame and to a playable level, cold (empty
//   browser profile) and warm (the same profile again, several times);
// - frame time of the shipped level in headless Chromium on the software
//   rasteriser: median and 95th percentile over 600 frames at 720x1280 pixels
//   (360x640 CSS pixels at scale 2), the browser's frame limit lifted, against
//   the desktop benchmark BM_FrameShippedLevel (720x1280, 600 frames);
// - the game's own frame on both, mean and 95th percentile: the frame's code
//   with its GL calls handed to the driver or the browser's GPU process, the
//   drawing itself not waited for (the previous frame's was): in the page from
//   the main loop's hook before the frame function to the frame's end, on the
//   desktop the engine's frame before its glFinish;
// - the download: every file the page fetches, raw and gzip-compressed.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { Browser } from '../../tests/web/cdp.mjs';
import { serveSite } from '../../scripts/web-serve.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = process.env.CLAW_WEB_SITE || path.join(repo, 'build-web', 'site');
const FRAMES = 600;
// Warm starts measured (CLAW_WEB_WARM_RUNS, default 5): one alone says little on a shared machine.
const WARM_RUNS = Math.max(1, Number(process.env.CLAW_WEB_WARM_RUNS) || 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function stats(ms) {
  const s = [...ms].sort((a, b) => a - b);
  return {
    median: s[Math.floor(s.length / 2)], p95: s[Math.min(s.length - 1, Math.floor(s.length * 0.95))],
    mean: s.reduce((a, b) => a + b, 0) / s.length,
  };
}

async function startTimes(browser, url) {
  const page = await browser.newPage();
  await page.emulatePhone({ width: 390, height: 844, scale: 3 });
  await page.goto(url);
  await page.until('window.clawTimings && clawTimings.playable > 0', 120000, 'a playable level');
  const t = await page.evaluate('({ first: clawTimings.firstFrame, playable: clawTimings.playable })');
  await page.send('Page.close');
  return t;
}

// `finish`: each frame waits for its drawing to be done, as the desktop
// benchmark's glFinish does: it reads one pixel back, a round trip to the
// browser's GPU process that waits for the frame's drawing (Chromium's WebGL
// finish does not wait). Without it a frame's interval is only what it takes
// to hand the drawing over, and the drawing's cost shows as the odd long stall.
async function webFrameTimes(browser, url, finish) {
  const page = await browser.newPage();
  await page.emulatePhone({ width: 360, height: 640, scale: 2 });
  await page.goto(url);
  await page.until('window.clawTimings && clawTimings.playable > 0', 120000, 'a playable level');
  if (finish) {
    // The game's own frame too: from the main loop's hook just before the
    // game's frame function to the frame's end (onFrame, after its swap),
    // before the drawing is waited for. As the previous frame's drawing is
    // done by then, the frame's GL calls never wait for a backlog.
    await page.evaluate(`(function () {
      var gl = Module.canvas.getContext('webgl2'), after = Module.onFrame, pixel = new Uint8Array(4), start = 0;
      window.clawOwnFrames = [];
      Module.preMainLoop = function () { start = performance.now(); };
      Module.onFrame = function () {
        clawOwnFrames.push(performance.now() - start);
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        after();
      };
    })()`);
  }
  await sleep(3000); // the toys have fallen into the pit
  const mark = await page.evaluate('if (window.clawOwnFrames) clawOwnFrames.length = 0; clawTimings.frames[clawTimings.frames.length - 1]');
  const frames = await page.until(`(function(){ var f = clawTimings.frames.filter(function (t) { return t >= ${mark}; });
      return f.length > ${FRAMES} ? f.slice(0, ${FRAMES + 1}) : null; })()`, 600000, `${FRAMES} frames`);
  const own = !finish ? null
    : await page.until(`clawOwnFrames.length >= ${FRAMES} ? clawOwnFrames.slice(0, ${FRAMES}) : null`, 600000, `${FRAMES} own frames`);
  const drawable = await page.evaluate('Module.clawState().drawable');
  await page.send('Page.close');
  const ms = frames.slice(1).map((t, i) => t - frames[i]);
  return { ...stats(ms), drawable, own: own && stats(own) };
}

function desktopFrameTimes() {
  const bench = path.join(repo, 'build', 'clawcrane_bench');
  if (!fs.existsSync(bench)) return null;
  const args = ['--benchmark_filter=^BM_FrameShippedLevel', '--benchmark_format=json'];
  const cmd = process.env.DISPLAY ? [bench, ...args] : ['xvfb-run', '-a', '-s', '-screen 0 1280x1400x24', bench, ...args];
  const out = JSON.parse(execFileSync(cmd[0], cmd.slice(1), { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  const b = out.benchmarks.find((x) => x.name.startsWith('BM_FrameShippedLevel'));
  return b ? {
    median: b.median_ms, p95: b.p95_ms, mean: b.mean_ms,
    own: { median: b.own_median_ms, p95: b.own_p95_ms, mean: b.own_mean_ms },
  } : null;
}

function downloadSize() {
  const site = JSON.parse(fs.readFileSync(path.join(SITE, 'site.json'), 'utf8'));
  const names = ['index.html', 'page.js', 'site.json', 'sw.js', 'manifest.webmanifest', ...Object.keys(site.files)];
  let raw = 0;
  let gz = 0;
  for (const n of names) {
    const b = fs.readFileSync(path.join(SITE, n));
    raw += b.length;
    gz += zlib.gzipSync(b, { level: 9 }).length;
  }
  return { raw, gz, names };
}

const server = await serveSite(SITE);
// The frame limit lifted, so a frame's interval is what it costs, not the display's rate.
const browser = await Browser.launch({ extraArgs: ['--disable-frame-rate-limit', '--disable-gpu-vsync'] });
try {
  const cold = await startTimes(browser, server.url);
  const warmRuns = [];
  for (let i = 0; i < WARM_RUNS; i++) warmRuns.push(await startTimes(browser, server.url));
  const web = await webFrameTimes(browser, server.url, true);
  const handedOver = await webFrameTimes(browser, server.url, false);
  const desktop = desktopFrameTimes();
  const size = downloadSize();
  const f = (x) => x.toFixed(1);
  console.log(`start, cold: first frame ${f(cold.first)} ms, playable ${f(cold.playable)} ms after navigation`);
  for (const [i, w] of warmRuns.entries()) {
    console.log(`start, warm ${i + 1}: first frame ${f(w.first)} ms, playable ${f(w.playable)} ms after navigation`);
  }
  const firsts = stats(warmRuns.map((w) => w.first));
  const playables = stats(warmRuns.map((w) => w.playable));
  console.log(`start, warm over ${WARM_RUNS}: first frame median ${f(firsts.median)} ms (worst ${f(Math.max(...warmRuns.map((w) => w.first)))}), ` +
    `playable median ${f(playables.median)} ms (worst ${f(Math.max(...warmRuns.map((w) => w.playable)))})`);
  // As the page runs, the mean (600 frames over their wall time) is the
  // honest figure: the median counts frames whose drawing is still queued.
  console.log(`web frame time, drawing finished each frame (${web.drawable.join('x')}, ${FRAMES} frames): median ${f(web.median)} ms, p95 ${f(web.p95)} ms, mean ${f(web.mean)} ms`);
  console.log(`web frame time, as the page runs (${handedOver.drawable.join('x')}, ${FRAMES} frames): median ${f(handedOver.median)} ms, p95 ${f(handedOver.p95)} ms, mean ${f(handedOver.mean)} ms`);
  const own = web.own;
  console.log(`web game's own frame (${FRAMES} frames): mean ${f(own.mean)} ms, p95 ${f(own.p95)} ms, median ${f(own.median)} ms`);
  if (desktop) {
    console.log(`desktop frame time, drawing finished each frame (720x1280, ${FRAMES} frames): median ${f(desktop.median)} ms, p95 ${f(desktop.p95)} ms, mean ${f(desktop.mean)} ms`);
    console.log(`desktop game's own frame (${FRAMES} frames): mean ${f(desktop.own.mean)} ms, p95 ${f(desktop.own.p95)} ms, median ${f(desktop.own.median)} ms`);
    console.log(`web / desktop (drawing finished on both): median ${(web.median / desktop.median).toFixed(2)}x, p95 ${(web.p95 / desktop.p95).toFixed(2)}x`);
    console.log(`web / desktop, the game's own frame: mean ${(own.mean / desktop.own.mean).toFixed(2)}x, p95 ${(own.p95 / desktop.own.p95).toFixed(2)}x`);
  } else {
    console.log('desktop frame time: build/clawcrane_bench is missing (./scripts/build.sh builds it)');
  }
  console.log(`download: ${(size.raw / 1048576).toFixed(2)} MB raw, ${(size.gz / 1048576).toFixed(2)} MB gzip (${size.names.join(', ')}, icons aside)`);
} finally {
  await browser.close();
  await server.close();
}
