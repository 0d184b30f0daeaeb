// Drives headless Chromium over the DevTools protocol on a pipe
// (--remote-debugging-pipe: JSON messages ending in a NUL byte, the browser
// reading fd 3 and writing fd 4), with nothing but node's standard library.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The browser: $CHROMIUM (or $CHROME_BIN) when set, else the first of the
// usual names on PATH.
export function findChromium() {
  for (const v of ['CHROMIUM', 'CHROME_BIN']) {
    if (process.env[v]) return process.env[v];
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    try {
      const found = execFileSync('sh', ['-c', 'command -v "$0"', name], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM to the browser\'s path');
}

export class Browser {
  // `profile` names a folder to keep the browser's profile in (its storage
  // outlives this browser then); by default a temporary one is made and removed.
  static async launch({ extraArgs = [], profile = null } = {}) {
    const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'clawcrane-browser-'));
    const args = [
      '--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
      '--remote-debugging-pipe', `--user-data-dir=${userDataDir}`, ...extraArgs, 'about:blank',
    ];
    // Chromium's sandbox cannot start for root; anyone else keeps it.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const b = new Browser(child, profile ? null : userDataDir);
    await b.send('Target.setDiscoverTargets', { discover: true });
    return b;
  }

  constructor(child, userDataDir) {
    this.child = child;
    this.userDataDir = userDataDir;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Map(); // sessionId|method -> [fn]
    this.stderr = '';
    this.exited = false;
    let buffer = '';
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk;
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const text = buffer.slice(0, end);
        buffer = buffer.slice(end + 1);
        this.dispatch(JSON.parse(text));
      }
    });
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (t) => { this.stderr = (this.stderr + t).slice(-8000); });
    child.on('exit', (code, signal) => {
      this.exited = true;
      for (const { reject } of this.waiting.values()) {
        reject(new Error(`the browser ended (${signal || code}); its last words:\n${this.stderr}`));
      }
      this.waiting.clear();
    });
  }

  dispatch(msg) {
    if (msg.id !== undefined) {
      const w = this.waiting.get(msg.id);
      if (!w) return;
      this.waiting.delete(msg.id);
      if (msg.error) w.reject(new Error(`${w.method}: ${msg.error.message}${msg.error.data ? ' ' + msg.error.data : ''}`));
      else w.resolve(msg.result);
      return;
    }
    for (const key of [`${msg.sessionId || ''}|${msg.method}`, `*|${msg.method}`]) {
      for (const fn of this.listeners.get(key) || []) fn(msg.params, msg.sessionId);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited) return Promise.reject(new Error('the browser has ended'));
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  on(method, fn, sessionId = '*') {
    const key = `${sessionId}|${method}`;
    if (!this.listeners.has(key)) this.listeners.set(key, []);
    this.listeners.get(key).push(fn);
  }

  // A new tab; `background` leaves the current one in front.
  async newPage({ background = false } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', background });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.init();
    return page;
  }

  async close() {
    if (!this.exited) {
      const gone = new Promise((r) => this.child.once('exit', r));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await gone;
      clearTimeout(timer);
    }
    if (this.userDataDir) fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = []; // { type, text }
    this.errors = []; // exceptions and console errors, as text
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  on(method, fn) { this.browser.on(method, fn, this.sessionId); }

  async init() {
    this.on('Runtime.consoleAPICalled', (p) => {
      const text = p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.console.push({ type: p.type, text });
      if (p.type === 'error' || p.type === 'assert') this.errors.push(`console.${p.type}: ${text}`);
    });
    this.on('Runtime.exceptionThrown', (p) => {
      const d = p.exceptionDetails;
      this.errors.push(`exception: ${d.exception?.description || d.text} at ${d.url || ''}:${d.lineNumber}`);
    });
    this.on('Log.entryAdded', (p) => {
      if (p.entry.level === 'error') this.errors.push(`browser: ${p.entry.text} ${p.entry.url || ''}`);
    });
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Log.enable');
  }

  // A phone: CSS pixels, device pixels per CSS pixel, touch.
  async emulatePhone({ width = 390, height = 844, scale = 3, mobile = true } = {}) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    this.scale = scale;
  }

  async goto(url) {
    const loaded = this.waitFor('Page.loadEventFired', 30000);
    const r = await this.send('Page.navigate', { url });
    if (r.errorText) throw new Error(`cannot open ${url}: ${r.errorText}`);
    await loaded;
  }

  async reload() {
    const loaded = this.waitFor('Page.loadEventFired', 30000);
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  waitFor(method, ms) {
    return new Promise((resolve, reject) => {
      let done = false;
      const timer = setTimeout(() => { done = true; reject(new Error(`no ${method} within ${ms} ms`)); }, ms);
      this.on(method, (p) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        resolve(p);
      });
    });
  }

  // The value of a page expression; promises are awaited.
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      throw new Error(`page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  // Polls the expression until it is truthy; returns its value.
  async until(expression, ms, what = expression) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await this.evaluate(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // Fingers at CSS pixel positions: [{ x, y, id }]. Every finger still on
  // the screen is listed, as a real touch screen reports them.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}
