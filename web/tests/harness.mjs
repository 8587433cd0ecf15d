// What the browser tests and the measuring script share: the page served from
// build-web/app on 127.0.0.1, Debian's Chromium with SwiftShader's WebGL driven by
// puppeteer-core, touches in the game's window pixels, the game's trace read through
// the page's file system, and pictures read back from screenshots.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const buildFolder = path.join(repo, 'build-web', 'app');
export const tracePath = '/tmp/trace.jsonl';

/** Serves `folder` on a free port of 127.0.0.1: { url, stop() }. */
export async function startServer(folder = buildFolder) {
  const server = spawn('python3', [path.join(repo, 'web', 'serve.py'), '--port', '0', folder], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(seen);
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py ended (${code}) before serving`)));
  });
  return { url, stop: () => server.kill() };
}

/**
 * Debian's Chromium, headless, with WebGL on SwiftShader.
 */
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', // as root on CI machines
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--mute-audio',
    ],
  });
}

/**
 * A tab on the game's page at `query` (for example '?seed=1'), `width` x `height` CSS
 * pixels at `deviceScaleFactor`, with a touch screen. Every console error and page error
 * is collected in page.errors.
 */
export async function openGame(browser, url, { query = '', width = 1024, height = 768, deviceScaleFactor = 1 } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport({ width, height, deviceScaleFactor, hasTouch: true });
  await loadGame(page, url + query);
  return page;
}

/** Loads (or reloads) the game and waits for its first frame. */
export async function loadGame(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt > 0, { timeout: 60000 });
}

/** The game's trace lines so far, parsed. */
export async function trace(page) {
  const text = await page.evaluate((file) => {
    try {
      return Module.FS.readFile(file, { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
  }, tracePath);
  return text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

/** Waits until a trace line after the first `skip` lines passes `match`, and returns it. */
export async function waitForLine(page, match, { skip = 0, timeout = 40000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = (await trace(page)).slice(skip);
    const found = lines.find(match);
    if (found) return found;
    if (Date.now() > end) {
      throw new Error(`no such trace line within ${timeout} ms; the last lines:\n` +
        lines.slice(-8).map((l) => JSON.stringify(l)).join('\n'));
    }
    await sleep(200);
  }
}

/** Waits for the page line of `name`, after the first `skip` trace lines. */
export function waitForPage(page, name, options) {
  return waitForLine(page, (l) => l.type === 'page' && l.name === name, options);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Where the game's window point (x, y), in canvas pixels with y up, is on the page. */
export async function pagePoint(page, [x, y]) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsX: c.width, pixelsY: c.height };
  });
  return {
    x: box.left + (x * box.width) / box.pixelsX,
    y: box.top + ((box.pixelsY - y) * box.height) / box.pixelsY,
  };
}

/** The middle of a trace rectangle [x, y, w, h]. */
export const middle = ([x, y, w, h]) => [x + w / 2, y + h / 2];

/** A trusted one-finger tap at the game's window point. */
export async function tap(page, point) {
  const at = await pagePoint(page, point);
  await page.touchscreen.tap(at.x, at.y);
}

/** One finger held on the page: down(point), move(point), up(), in the game's window pixels. */
export async function finger(page) {
  const session = await page.createCDPSession();
  let last = null;
  const send = async (type, point) => {
    if (point) last = await pagePoint(page, point);
    const touchPoints = type === 'touchEnd' ? [] : [{ x: last.x, y: last.y, id: 1 }];
    await session.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  return {
    down: (point) => send('touchStart', point),
    move: (point) => send('touchMove', point),
    up: async () => {
      await send('touchEnd');
      await session.detach();
    },
  };
}

/**
 * Two fingers on the game's window points `from` that move in `steps` frames to `to`
 * (pairs of points), then lift: a real two-finger pinch.
 */
export async function pinch(page, from, to, steps = 12) {
  const session = await page.createCDPSession();
  const touch = async (type, points) => {
    const touchPoints = [];
    for (const [i, p] of points.entries()) {
      const at = await pagePoint(page, p);
      touchPoints.push({ x: at.x, y: at.y, id: i + 1 });
    }
    await session.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  await touch('touchStart', from);
  for (let step = 1; step <= steps; step++) {
    const f = step / steps;
    await touch('touchMove', from.map((p, i) => [p[0] + (to[i][0] - p[0]) * f, p[1] + (to[i][1] - p[1]) * f]));
    await sleep(30);
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

/**
 * The page as the player sees it: a PNG, and the mean and spread of its grey levels and
 * how many of a grid of samples differ from `other` (the previous such picture).
 */
export async function picture(page, file, other = null) {
  const png = await page.screenshot({ path: file });
  const stats = await page.evaluate(async (data, previous) => {
    const load = async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const pixels = await load(data);
    const before = previous ? await load(previous) : null;
    let sum = 0, squares = 0, samples = 0, changed = 0;
    for (let y = 0; y < pixels.height; y += 8) {
      for (let x = 0; x < pixels.width; x += 8) {
        const i = (y * pixels.width + x) * 4;
        const grey = (pixels.data[i] + pixels.data[i + 1] + pixels.data[i + 2]) / 3;
        sum += grey;
        squares += grey * grey;
        samples++;
        if (before) {
          const d = Math.abs(pixels.data[i] - before.data[i]) + Math.abs(pixels.data[i + 1] - before.data[i + 1]) +
            Math.abs(pixels.data[i + 2] - before.data[i + 2]);
          if (d > 48) changed++;
        }
      }
    }
    const mean = sum / samples;
    return { mean, spread: Math.sqrt(squares / samples - mean * mean), changed: changed / samples };
  }, Buffer.from(png).toString('base64'), other ? Buffer.from(other.png).toString('base64') : null);
  return { png, ...stats };
}

/** The state of the page's Web Audio context ('suspended' until a gesture lets it run). */
export function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

/** Waits until every save has reached the page's IndexedDB. */
export function dataKept(page) {
  return page.waitForFunction(() => !Module.dunedigKeepData.pending(), { timeout: 10000 });
}
