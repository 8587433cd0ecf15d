// Plays a site from its first page back to the map with touches, as a child would, at
// the places the pages' trace lines give ("layout"): the entrance by breaking the stones
// over its hole, the dig page by digging out every trench with a find, the cleaning page by
// rubbing each piece with each tool, the puzzle page by dragging every piece from the strip
// onto its place and washing the find with the sponge.
import assert from 'node:assert/strict';
import { finger, middle, sleep, tap, trace, waitForLine } from './harness.mjs';

const curtains = 2500;  // ms for a page's curtains to open
const frame = 25;       // ms between the moves of a finger, about a frame and a half

const soundIn = (lines, files) => lines.some((l) => l.type === 'sound' && files.includes(l.file));
const linesSince = async (page, count) => (await trace(page)).slice(count);
const nextPage = (page, count, timeout = 20000) =>
  waitForLine(page, (l) => l.type === 'page', { skip: count, timeout });

// Taps over the hole's core, nine points in turn (its middle, and just inside the middle
// half's edges), a tap every 0.4 s: the stones on it break, then the entrance itself is
// touched and leads on.
async function entrance(page, layout, count) {
  const [x, y, w, h] = layout.hole;
  const [cx, cy, dx, dy] = [x + w / 2, y + h / 2, w / 4 - 1, h / 4 - 1];
  const points = [[cx, cy], [cx - dx, cy - dy], [cx + dx, cy - dy], [cx + dx, cy + dy], [cx - dx, cy + dy],
    [cx, cy - dy], [cx + dx, cy], [cx, cy + dy], [cx - dx, cy]];
  for (let touch = 0; touch < 400; touch++) {
    await tap(page, points[touch % points.length]);
    await sleep(350);
    if ((await linesSince(page, count)).some((l) => l.type === 'page')) return;
  }
  assert.fail('the entrance did not lead on after 400 touches');
}

// Taps each trench with a find until the trace tells it was dug out (a trench made before it
// may lie over its middle and give way first), then waits for the prize button and taps it.
async function dig(page, layout) {
  const start = (await trace(page)).length;
  for (const [index, trench] of layout.trenches.entries()) {
    if (!trench.find) continue;
    const count = (await trace(page)).length;
    let out = false;
    for (let touch = 0; touch < 30 && !out; touch++) {
      await tap(page, middle(trench.rect));
      await sleep(400);  // past the pickaxe's swing
      out = (await linesSince(page, count)).some((l) => l.type === 'dug-out' && l.trench === index);
    }
    assert.ok(out, `trench ${index} of the dig page was not dug out`);
  }
  // The last find is caught 4.9 s after it shows, the prize grows 2 s later for 1 s.
  await waitForLine(page, (l) => l.type === 'sound' && l.file === 'applausi.mp3', { skip: start, timeout: 15000 });
  await sleep(3500);
  await tap(page, middle(layout.prize));
}

// One finger rubs the pieces in turn, a stroke a little after the last one's fade, until
// the tool is finished; then the next tool, which flies in by itself.
async function cleaning(page, layout) {
  const start = (await trace(page)).length;
  const pieces = layout.pieces.map(middle);
  for (let tool = 0; tool < 3; tool++) {
    const count = (await trace(page)).length;
    const hand = await finger(page);
    await hand.down(pieces[0]);
    let finished = false;
    for (let stroke = 1; stroke < 400 && !finished; stroke++) {
      await sleep(380);
      const [px, py] = pieces[stroke % pieces.length];
      await hand.move([px + (stroke % 2 ? 1 : -1), py]);
      finished = soundIn(await linesSince(page, count), ['StrumentoEnd.mp3', 'trombe.mp3']);
    }
    await hand.up();
    assert.ok(finished, `tool ${tool + 1} of the cleaning page never finished`);
    await sleep(1400);  // the next tool's icon flies in
  }
  await waitForLine(page, (l) => l.type === 'sound' && l.file === 'boing.mp3', { skip: start, timeout: 8000 });
  await sleep(1200);  // the prize button grows
  await tap(page, middle(layout.prize));
}

const canvasHeight = (page) => page.evaluate(() => document.getElementById('canvas').height);

// Every piece pulled sideways out of the strip and carried onto its place; the strip is
// scrolled when the next piece's icon is out of sight. Then the sponge washes the find
// until the page records it, and the back button (pressed twice: the activity pages ask
// for a second press) leads to the map.
async function puzzle(page, first) {
  let layout = first.layout;
  const placed = new Set();
  const height = await canvasHeight(page);
  for (let round = 0; round < 60; round++) {
    const waiting = layout.icons.filter((icon) => !icon.locked && !placed.has(icon.piece));
    if (!waiting.length) break;
    const inSight = waiting.find((icon) => {
      const [, y] = middle(icon.rect);
      return y > icon.rect[3] / 2 && y < height - icon.rect[3] / 2;
    });
    const count = (await trace(page)).length;
    const hand = await finger(page);
    if (!inSight) {
      // A swipe up the strip brings the icons below into sight.
      const [sx, sy, sw, sh] = layout.strip;
      const from = [sx + sw / 2, sy + sh * 0.25];
      await hand.down(from);
      for (let i = 1; i <= 10; i++) {
        await sleep(frame);
        await hand.move([from[0], from[1] + sh * 0.05 * i]);
      }
      await hand.up();
    } else {
      const target = layout.targets.find((t) => t.piece === inSight.piece);
      assert.ok(target, `no place for piece ${inSight.piece}`);
      const from = middle(inSight.rect);
      await hand.down(from);
      for (const dx of [10, 20]) {
        await sleep(frame);
        await hand.move([from[0] - dx, from[1]]);
      }
      for (let i = 1; i <= 5; i++) {
        await sleep(frame);
        await hand.move([from[0] - 20 + (target.x - from[0] + 20) * (i / 5), from[1] + (target.y - from[1]) * (i / 5)]);
      }
      await sleep(frame);
      await hand.up();
      placed.add(inSight.piece);
    }
    // The strip comes to rest and its page gives the icons' new places.
    try {
      layout = { ...layout, ...(await waitForLine(page, (l) => l.type === 'layout', { skip: count, timeout: 3000 })) };
    } catch {
      // Nothing moved in the strip: the places stand.
    }
  }
  await sleep(1500);  // the dirt is laid and the sponge grows

  const count = (await trace(page)).length;
  const [ox, oy, ow, oh] = layout.outline;
  let recorded = false;
  for (let pass = 0; pass < 12 && !recorded; pass++) {
    const hand = await finger(page);
    await hand.down([ox + ow * 0.05, oy + oh * 0.05]);
    for (let row = 0; row <= 10; row++) {
      const y = oy + oh * (0.05 + 0.09 * row);
      for (let step = 0; step <= 10; step++) {
        const along = row % 2 ? 1 - step / 10 : step / 10;
        await sleep(frame);
        await hand.move([ox + ow * (0.05 + 0.9 * along), y]);
      }
    }
    await hand.up();
    await sleep(1200);  // the page checks for dirt once a second
    recorded = (await linesSince(page, count)).some((l) => l.type === 'progress');
  }
  assert.ok(recorded, 'the washed find was never recorded');
  await sleep(4000);  // the celebration and the notebook
  for (let attempt = 0; attempt < 4; attempt++) {
    const before = (await trace(page)).length;
    await tap(page, middle(layout.back));
    await sleep(600);
    await tap(page, middle(layout.back));
    try {
      await nextPage(page, before, 5000);
      return;
    } catch {
      await page.keyboard.press('Escape');  // a panel in front: the back key closes it
      await sleep(1500);
    }
  }
  assert.fail('the puzzle page did not lead back to the map');
}

/**
 * From the page line `start` of a site's first page until the map's page line; returns
 * it. `shown(line)` is awaited on each page once its curtains are open.
 */
export async function playSite(page, start, shown = async () => {}) {
  let current = start;
  for (let pages = 0; pages < 10; pages++) {
    if (current.name === 'MapPageLayer') return current;
    const count = (await trace(page)).length;
    const layout = current.layout || {};
    await sleep(curtains);
    await shown(current);
    if (layout.hole) {
      await entrance(page, layout, count);
    } else if (layout.trenches) {
      await dig(page, layout);
    } else if (layout.pieces && layout.tools) {
      await cleaning(page, layout);
    } else if (layout.icons && layout.targets) {
      await puzzle(page, current);
    } else {
      assert.fail(`no way through ${current.name} from its page line: ${JSON.stringify(current)}`);
    }
    current = await nextPage(page, count, 30000);
  }
  assert.fail('the site did not lead back to the map');
}
