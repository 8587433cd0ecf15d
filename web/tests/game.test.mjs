// The game in headless Chromium, played by trusted touches as a child would: it loads,
// the splash gives way to the main menu, the obelisk opens the map, two fingers zoom
// it, the first site's trench opens the site, which is played to its end by touches at
// the places its page lines give; the progress is still there after a reload and gone
// after the site's data is cleared; a touch starts the sound; and no error reaches the
// console. Steps run in order on one tab (the trace and the saved game carry over).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  audioState, dataKept, launchBrowser, loadGame, openGame, pagePoint, picture, pinch, repo, sleep, startServer, tap,
  trace, tracePath, waitForLine, waitForPage,
} from './harness.mjs';
import { playSite } from './site-player.mjs';

const shots = path.resolve(repo, process.env.DUNEDIG_WEB_SCREENSHOTS || 'build-web/screenshots');
// Pictures that only the test looks at.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'dunedig-web-'));
const size = { width: 1024, height: 768 };
// The first site's trench on the map at first entry, in window pixels (y up), as
// docs/screenshots/map_script_1024x768.txt taps it.
const firstTrench = [182, 140];
const query = `?seed=1&trace=${tracePath}`;

let server;
let browser;
let page;
let menuPicture;
let mapPicture;
let zoomAtFirstEntry;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// From the page load to the map, as a player gets there: the obelisk's touch.
async function toTheMap(p) {
  const menu = await waitForPage(p, 'GameSelectorPageLayer');
  const lines = (await trace(p)).length;
  await sleep(1500);  // the menu's entrance animation
  await tap(p, [size.width * 0.5, size.height * 0.41]);
  const map = await waitForPage(p, 'MapPageLayer', { skip: lines });
  await sleep(5000);  // the map's glide to the pawn
  return { menu, map, lines };
}

test('the page loads and draws at the page size times the device-pixel ratio, fitted on resize', async () => {
  const tab = await openGame(browser, server.url, { width: 640, height: 400, deviceScaleFactor: 2 });
  const canvas = () => tab.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { pixels: [c.width, c.height], shown: [r.width, r.height] };
  });
  assert.deepEqual((await canvas()).pixels, [1280, 800]);
  // A page of another shape keeps the game's pixels and its shape, letterboxed.
  await tab.setViewport({ width: 500, height: 400, deviceScaleFactor: 2, hasTouch: true });
  await sleep(300);
  const resized = await canvas();
  assert.deepEqual(resized.pixels, [1280, 800]);
  assert.ok(Math.abs(resized.shown[0] / resized.shown[1] - 1.6) < 0.01, `shown ${resized.shown}`);
  assert.ok(resized.shown[0] <= 500 && resized.shown[1] <= 400);
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

test('the splash gives way to the main menu, and the sound starts on the first touch', async () => {
  page = await openGame(browser, server.url, { query, ...size });
  await waitForPage(page, 'VORLA_Splash');
  await waitForPage(page, 'GameSelectorPageLayer');
  await sleep(1500);
  menuPicture = await picture(page, path.join(shots, 'web_menu_1024x768.png'));
  assert.ok(menuPicture.spread > 30, `the menu is drawn (grey spread ${menuPicture.spread})`);
  // A browser holds sound back until a gesture (headless Chromium does not, whatever its
  // autoplay flag says): held back as a tablet's browser would, it must start on the
  // first touch.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await audioState(page), 'suspended');
});

test('a touch on the obelisk plays its sound and opens the map', async () => {
  const before = (await trace(page)).length;
  await tap(page, [size.width * 0.5, size.height * 0.41]);
  await waitForLine(page, (l) => l.type === 'sound' && l.file === 'tap2_fase1.mp3', { skip: before });
  assert.equal(await audioState(page), 'running');
  const map = await waitForPage(page, 'MapPageLayer', { skip: before });
  assert.deepEqual(map.findsShown, []);
  await sleep(5000);
  mapPicture = await picture(page, path.join(shots, 'web_map_1024x768.png'), menuPicture);
  assert.ok(mapPicture.spread > 20, `the map is drawn (grey spread ${mapPicture.spread})`);
  assert.ok(mapPicture.changed > 0.5, `the map is not the menu (${mapPicture.changed} of the picture changed)`);
});

test("the browser's back button is the back key, and the mouse is a finger too", async () => {
  // The map's back key leads to the main menu; the page stays.
  let lines = (await trace(page)).length;
  await page.goBack();
  await waitForPage(page, 'GameSelectorPageLayer', { skip: lines });
  assert.ok(page.url().startsWith(server.url), 'the page stayed');
  // A click on the obelisk opens the map again.
  await sleep(1500);
  lines = (await trace(page)).length;
  const at = await pagePoint(page, [size.width * 0.5, size.height * 0.41]);
  await page.mouse.click(at.x, at.y);
  await waitForPage(page, 'MapPageLayer', { skip: lines });
  await sleep(5000);  // the map's glide to the pawn
});

test('a touch on the first trench opens its site, which is played to its end', async () => {
  const before = (await trace(page)).length;
  await tap(page, firstTrench);
  const zoom = await waitForLine(page, (l) => l.type === 'setting' && l.key === 'Map_ZOOM', { skip: before });
  zoomAtFirstEntry = zoom.value;
  const site = await waitForLine(page, (l) => l.type === 'page', { skip: before });
  assert.equal(site.name, 'PiramidePageLayer');
  await sleep(2500);
  const sitePicture = await picture(page, path.join(shots, 'web_entrance_1024x768.png'), mapPicture);
  assert.ok(sitePicture.changed > 0.2, `the site page is not the map (${sitePicture.changed} changed)`);
  const pictured = [];
  const map = await playSite(page, site, async (line) => {
    const real = { CleanPageLayer: 'web_clean_1024x768.png', BonesPageLayer: 'web_puzzle_1024x768.png' }[line.name];
    if (!real) return;
    const shown = await picture(page, path.join(shots, real), mapPicture);
    assert.ok(shown.spread > 20 && shown.changed > 0.2, `${line.name} is drawn (${JSON.stringify(shown)})`);
    pictured.push(line.name);
  });
  assert.deepEqual(pictured, ['CleanPageLayer', 'BonesPageLayer'], 'the site went through its cleaning and puzzle pages');
  assert.deepEqual(map.findsShown, [1]);
  assert.equal(map.pawnPosition, 1);
});

test('after a reload the progress is still there', async () => {
  await dataKept(page);
  await loadGame(page, server.url + query);
  const { map } = await toTheMap(page);
  assert.deepEqual(map.findsShown, [1]);
  assert.equal(map.pawnPosition, 1);
});

test("clearing the site's data starts a fresh expedition", async () => {
  const session = await page.createCDPSession();
  await session.send('Storage.clearDataForOrigin', { origin: new URL(server.url).origin, storageTypes: 'all' });
  await session.detach();
  await loadGame(page, server.url + query);
  const { map } = await toTheMap(page);
  assert.deepEqual(map.findsShown, []);
  assert.equal(map.pawnPosition, 0);
});

test('two fingers spreading on the map zoom it in around them', async () => {
  const before = await picture(page, path.join(scratch, 'map_before_pinch.png'));
  // Spread around the first trench: the map point under the fingers stays under them.
  const [x, y] = firstTrench;
  await pinch(page, [[x - 40, y], [x + 40, y]], [[x - 160, y], [x + 160, y]]);
  await sleep(1500);
  const zoomed = await picture(page, path.join(scratch, 'map_after_pinch.png'), before);
  assert.ok(zoomed.changed > 0.15, `the pinch changed the map (${zoomed.changed} changed)`);
  const lines = (await trace(page)).length;
  await tap(page, firstTrench);
  const zoom = await waitForLine(page, (l) => l.type === 'setting' && l.key === 'Map_ZOOM', { skip: lines });
  assert.ok(zoom.value > zoomAtFirstEntry * 1.2, `zoom ${zoom.value} after the pinch, ${zoomAtFirstEntry} before`);
  await waitForPage(page, 'PiramidePageLayer', { skip: lines });
});

test('a hidden tab sends the game to the background, and showing it again brings it back', async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    // What the browser reports for a tab behind another one.
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const lines = (await trace(page)).length;
  await setHidden(true);
  const away = await waitForLine(page, (l) => l.type === 'background', { skip: lines });
  await setHidden(false);
  const back = await waitForLine(page, (l) => l.type === 'foreground', { skip: lines });
  assert.ok(back.t >= away.t);
});

test('the stored settings, the encrypted settings and a crash-safe file are kept across reloads', async () => {
  const context = await browser.createBrowserContext();  // an IndexedDB of its own
  const probe = await context.newPage();
  const lines = [];
  probe.on('console', (message) => lines.push(message.text()));
  const load = async () => {
    lines.length = 0;
    await probe.goto(server.url + 'storage_probe.html');
    await probe.waitForFunction(() => window.Module && Module.dunedigKeepData && !Module.dunedigKeepData.pending() &&
      Module.calledRun, { timeout: 20000 });
    await dataKept(probe);
    return lines.find((l) => l.startsWith('storage-probe:'));
  };
  assert.equal(await load(), "storage-probe: settings 0, encrypted 0, file '', sealed 1, written 1");
  assert.equal(await load(), "storage-probe: settings 1, encrypted 1, file '1', sealed 1, written 1");
  assert.equal(await load(), "storage-probe: settings 2, encrypted 2, file '2', sealed 1, written 1");
  // Sealed means sealed: the encrypted file does not show its keys.
  const sealedText = await probe.evaluate(() => new TextDecoder('latin1').decode(FS.readFile('/data/EncryptedSettings.dat')));
  assert.ok(!sealedText.includes('probe-round'), 'the encrypted settings are not plain text');
  await context.close();
});

test('no error reached the console', () => {
  assert.deepEqual(page.errors, []);
});
