// Prints the browser build's figures: the download's size (raw and gzipped), the time
// from the page's navigation to the game's first frame, and the map's frame time in
// headless Chromium with SwiftShader (CPU-drawn WebGL, so a slow GPU's figure). Each
// time figure is the median of RUNS fresh loads (default 5): the machine is shared.
//   node web/measure.mjs      (./web.sh --measure builds first)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { buildFolder, launchBrowser, openGame, sleep, startServer, tap, waitForPage, tracePath } from './tests/harness.mjs';

const runs = Number(process.env.RUNS || 5);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

let total = 0;
let totalGzip = 0;
for (const file of ['dunedig.wasm', 'dunedig.js', 'dunedig.data', 'dunedig.html']) {
  const bytes = fs.readFileSync(path.join(buildFolder, file));
  const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalGzip += gzipped;
  console.log(`size ${file.padEnd(13)} ${mb(bytes.length).padStart(9)}   gzipped ${mb(gzipped).padStart(9)}`);
}
console.log(`size total         ${mb(total).padStart(9)}   gzipped ${mb(totalGzip).padStart(9)}`);

const server = await startServer();
const browser = await launchBrowser();
const firstFrames = [];
const steps = [];
const rates = [];
try {
  for (let run = 0; run < runs; run++) {
    const context = await browser.createBrowserContext();  // nothing cached, nothing saved
    const page = await openGame(context, server.url, { query: `?seed=1&trace=${tracePath}` });
    firstFrames.push(await page.evaluate(() => Module.firstFrameAt));
    await waitForPage(page, 'GameSelectorPageLayer');
    await sleep(1500);
    await tap(page, [1024 * 0.5, 768 * 0.41]);
    await waitForPage(page, 'MapPageLayer');
    await sleep(5000);  // the glide to the pawn
    await page.evaluate(() => { Module.frameTimes.length = 0; });
    await sleep(5000);
    const times = await page.evaluate(() => Module.frameTimes.slice());
    steps.push(median(times));
    rates.push(times.length / 5);
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of ${runs} loads ` +
  `(${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);
// The step is the game's share of a frame on the page's thread (WebGL's drawing is the
// GPU process's); the frames a second say whether the whole keeps up with the display.
console.log(`map at 1024x768: median game step ${median(steps).toFixed(2)} ms a frame ` +
  `(runs: ${steps.map((t) => t.toFixed(2)).join(', ')}), median ${median(rates).toFixed(1)} frames/s ` +
  `(${(1000 / median(rates)).toFixed(1)} ms a frame)`);
