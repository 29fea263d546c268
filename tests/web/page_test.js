// The web edition's page in headless Chromium: the title shows, Enter
// starts a game, a held key moves the ship, play is paced at one frame per
// 20 ms, and a watched recording held at a frame equals, pixel for pixel,
// what zekra-replay --pictures draws for that frame.
// A long recorded game, watched in challenge mode (as fast as the browser
// goes), ends on the desktop's picture too. The menus and dialogs
// (page_menus.js), the controller and fullscreen (page_input.js) run beside
// these, each in a browser of its own.
//   node page_test.js SITE_DIR ZEKRA_REPLAY REPLAYS_DIR ZEKRA_LONG_GAMES [SCREENSHOT_DIR]
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readPng } = require('./png');
const { config, failures, check, waitFor, newPage, dialogOpen, launchBrowser } = require('./page_support');
const { testMenus } = require('./page_menus');
const { testController, testFullscreen } = require('./page_input');

const [site, nativeTool, replays, longGames, shots] = process.argv.slice(2).map((p) => p && path.resolve(p));
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zekra-page-'));
Object.assign(config, { tmp, shots });
const figures = {};

// A static server of Debian's python on a port of its choosing, in a
// folder of this run's own: the site and the recordings.
async function startServer(www) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', www],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  server.stdout.on('data', (d) => { output += d; });
  const port = await waitFor('the server', () => (output.match(/port (\d+)/) || [])[1]);
  return { server, base: `http://127.0.0.1:${port}/` };
}

function prepareFolder() {
  const www = path.join(tmp, 'www');
  fs.cpSync(site, www, { recursive: true });
  fs.mkdirSync(path.join(www, 'recordings'));
  const variants = { '': '', simple: 'sprites simple\n', stars: 'background on\nstars 12345\n' };
  const made = [];
  for (const name of ['death_and_respawn', 'power_up_laser', 'wall_single_shot']) {
    for (const [suffix, lines] of Object.entries(variants)) {
      const file = `${name}${suffix ? '.' + suffix : ''}.replay`;
      fs.writeFileSync(path.join(www, 'recordings', file), fs.readFileSync(path.join(replays, `${name}.replay`)) + lines);
      made.push(file);
    }
  }
  return { www, recordings: made };
}

function pictureOf(www, recording, frame) {
  const folder = path.join(tmp, `pictures-${recording}-${frame}`);
  execFileSync(nativeTool, [path.join(www, 'recordings', recording), '--pictures', folder, '--from', `${frame}`,
    '--to', `${frame}`]);
  return readPng(fs.readFileSync(path.join(folder, `f${String(frame).padStart(6, '0')}.png`)));
}

const canvasPixels = (page) => page.evaluate(() => {
  const c = document.getElementById('playfield');
  return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
});

// The ship's left edge: the first lit column in its rows near the bottom.
const shipLeft = (pixels) => {
  for (let x = 0; x < 320; ++x) {
    for (let y = 383; y < 415; ++y) {
      const i = (y * 320 + x) * 4;
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 0) return x;
    }
  }
  return -1;
};

async function testTitleStartAndKeys(browser, base) {
  const page = await newPage(browser);
  const loaded = Date.now();
  await page.goto(`${base}index.html`);
  await waitFor('the first title frame', () => page.evaluate(() => window.zekra.firstFrame !== undefined));
  figures.firstTitleFrameMs = await page.evaluate(() => Math.round(window.zekra.firstFrame));
  figures.loadToTitleMs = Date.now() - loaded;
  const title = await canvasPixels(page);
  let lit = 0;
  for (let y = 100; y <= 158; ++y) for (let x = 0; x < 320; ++x) lit += title[(y * 320 + x) * 4 + 3] && title[(y * 320 + x) * 4] + title[(y * 320 + x) * 4 + 1] + title[(y * 320 + x) * 4 + 2] > 0 ? 1 : 0;
  check(lit > 1000, `the title waves in rows 100 to 158 of #playfield (${lit} lit pixels)`);
  if (shots) await page.screenshot({ path: path.join(shots, 'title.png') });

  check(!(await page.evaluate(() => window.zekra.sound)), 'no sound before the first key');
  await page.keyboard.press('Enter');
  await waitFor('play', () => page.evaluate(() => window.zekra.mode === 'play' && window.zekra.frame > 2));
  check(await page.evaluate(() => window.zekra.sound), 'the first key started the sound');
  check(await page.evaluate(() => document.getElementById('start').hidden), 'Enter pressed Start!, which is hidden now');

  // While the ship cannot be struck (its first 120 frames): the ship as
  // the game has it and as the playfield shows it.
  const [before, shownBefore] = [await page.evaluate(() => window.zekra.shipX), shipLeft(await canvasPixels(page))];
  const heldFrom = await page.evaluate(() => window.zekra.frame);
  await page.keyboard.down('ArrowLeft');
  await waitFor('frames with the key held', () => page.evaluate((n) => window.zekra.frame >= n, heldFrom + 15));
  const [after, shownAfter] = [await page.evaluate(() => window.zekra.shipX), shipLeft(await canvasPixels(page))];
  await page.keyboard.up('ArrowLeft');
  check(after < before - 20 && shownAfter < shownBefore - 20,
    `a held left arrow moves the ship left (from x ${before} to ${after}, shown from ${shownBefore} to ${shownAfter})`);
  await waitFor('the music', () => page.evaluate(() => window.zekra.music !== undefined), 60);
  const tune = await page.evaluate(() => [window.zekra.music, window.zekra.musicSeconds]);
  check(tune[0] === 'playing' && Math.abs(tune[1] - 190) < 0.1, `the tune plays from Start, a loop of 190 s (${tune})`);
  // Pacing: no more than one frame per 20 ms of the page's clock, beside
  // the three late frames a refresh may make up for and the window's edges.
  const [f0, t0] = await page.evaluate(() => [window.zekra.frame, performance.now()]);
  await new Promise((r) => setTimeout(r, 2000));
  const [f1, t1] = await page.evaluate(() => [window.zekra.frame, performance.now()]);
  figures.pacedFramesPerSecond = Math.round((f1 - f0) / ((t1 - t0) / 1000) * 10) / 10;
  check(f1 - f0 <= (t1 - t0) / 20 + 5 && f1 - f0 >= (t1 - t0) / 20 / 3,
    `play runs at 50 frames a second at most (${f1 - f0} frames in ${Math.round(t1 - t0)} ms)`);

  if (shots) await page.screenshot({ path: path.join(shots, 'play.png') });

  // A hidden tab pauses until P.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const stopped = await page.evaluate(() => window.zekra.frame);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  check(await page.evaluate((n) => window.zekra.paused && window.zekra.frame === n, stopped),
    'a hidden tab pauses play');
  const marked = await canvasPixels(page);
  let framed = 0;  // the marker's aqua frame in the middle of the playfield
  for (let y = 150; y < 300; ++y) {
    for (let x = 60; x < 260; ++x) {
      const i = (y * 320 + x) * 4;
      framed += marked[i] === 0 && marked[i + 1] === 255 && marked[i + 2] === 255 ? 1 : 0;
    }
  }
  check(framed > 200, `the pause marker shows (${framed} aqua pixels)`);
  if (shots) await page.screenshot({ path: path.join(shots, 'pause.png') });
  await page.keyboard.press('KeyP');
  await waitFor('play after P', () => page.evaluate((n) => window.zekra.frame > n + 5, stopped));
  check(true, 'P plays on');

  // The Game menu's Exit: the game ends where it got, recorded, and the
  // title shows with Start!. Paused first, so that the frames played are
  // known: the recording's.
  await page.keyboard.press('KeyP');
  await waitFor('the pause', () => page.evaluate(() => window.zekra.paused));
  const playedFrames = await page.evaluate(() => window.zekra.frame);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyG');
  await page.keyboard.up('Alt');
  if (shots) await page.screenshot({ path: path.join(shots, 'game-menu.png') });
  await page.keyboard.press('KeyX');
  await waitFor('the title after Exit', () => page.evaluate(() => window.zekra.mode === 'title' &&
    !document.getElementById('start').hidden && window.zekra.music === 'stopped'));
  const left = await page.evaluate(() => JSON.parse(localStorage.getItem('zekra.recordings') || '[]').map((g) => g.text));
  check(left.length === 1 && new RegExp(`^# frames: ${playedFrames}$`, 'm').test(left[0]) &&
    await page.evaluate(() => window.zekra.frame === 0),
  `Exit ends the game in play and shows the title; the game is kept with its ${playedFrames} frames played`);
  if (left.length) verifyRecording(left[0], 'the game left by Exit');
  await page.close();
}

// One watch held at one frame against the desktop tool's picture of it.
async function compareHeldFrame(browser, base, www, recording, frame, extra = '', seconds = 60) {
  const page = await browser.newPage();
  await page.goto(`${base}index.html?watch=recordings/${recording}&hold=${frame}${extra}`);
  await waitFor(`the watch of ${recording} held`, () => page.evaluate(() => window.zekra.held), seconds);
  const shown = await page.evaluate(() => window.zekra.frame);
  const pixels = await canvasPixels(page);
  await page.close();
  const want = pictureOf(www, recording, frame);
  let differing = 0;
  for (let i = 0; i < pixels.length; ++i) differing += pixels[i] !== want.rgba[i] ? 1 : 0;
  check(shown === frame && differing === 0,
    `${recording} held at frame ${shown} equals zekra-replay --pictures of frame ${frame} (${differing} bytes differ)`);
}

// Each recording's watches in a browser of its own, three browsers side by
// side: a browser gives its frames to the page in front only, and every
// watch plays in real time.
async function testHeldWatches(base, www, recordings) {
  const frames = { death_and_respawn: [1, 124, 176], power_up_laser: [60, 100], wall_single_shot: [2, 40] };
  const queue = [...recordings];
  const worker = async (n) => {
    const browser = await launchBrowser(`profile-watch-${n}`);
    try {
      for (let recording = queue.shift(); recording; recording = queue.shift()) {
        for (const frame of frames[recording.split('.')[0]]) await compareHeldFrame(browser, base, www, recording, frame);
      }
    } finally {
      await browser.close();
    }
  };
  await Promise.all([0, 1, 2].map(worker));
}

async function testLongChallengeWatch(base, www) {
  execFileSync(longGames, ['400', '4242', path.join(www, 'recordings', 'long.replay')], { stdio: 'ignore' });
  const browser = await launchBrowser('profile-long');
  try {
    const started = Date.now();
    // 20,000 frames take about 15 s; a small machine busy with other tests
    // may need several times that.
    await compareHeldFrame(browser, base, www, 'long.replay', 20000, '&challenge=1', 240);
    figures.challengeFramesPerSecond = Math.round(20000 / ((Date.now() - started) / 1000));
  } finally {
    await browser.close();
  }
}

const tableRows = (page) => page.evaluate(() =>
  Array.from(document.querySelectorAll('#best5-table tr'), (r) => Array.from(r.cells, (c) => c.textContent)));
// The tool tip of each place's play button, '' for one not shown.
const playButtons = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#best5-table .play'),
  (b) => (getComputedStyle(b).visibility === 'visible' ? b.title : '')));

// A game played flat out to its end: the name entry, the table, the table
// kept across a reload; a damaged file refused, a good one taken.
async function testGameEndAndTable(base) {
  const browser = await launchBrowser('profile-table');
  try {
    const page = await newPage(browser);
    page.on('dialog', (d) => d.accept());
    await page.goto(`${base}index.html?challenge=1`);
    await waitFor('the title', () => page.evaluate(() => window.zekra.mode === 'title'));
    await page.keyboard.press('Enter');
    await waitFor('the name entry', () => dialogOpen(page, 'entry'), 120);
    check(await page.evaluate(() => window.zekra.mode === 'gameover' && !document.getElementById('retry').hidden),
      'the game ended: game over with Retry shown');
    const playedFrames = await page.evaluate(() => window.zekra.frame);
    await page.type('#entry-name', 'Zekra ゼクラ');
    await page.keyboard.press('Enter');
    await waitFor('the table', () => dialogOpen(page, 'best5'));
    const score = await page.evaluate(() => window.zekra.score);
    const rows = await tableRows(page);
    check(rows[0][1] === 'Zekra ゼクラ' && rows.slice(1).every((r) => r[0] === '0'),
      `the name entered heads the table (${JSON.stringify(rows[0])})`);
    const tip = await page.evaluate(() => (window.zekra.language === 'ja' ? 'この記録を再生する' : 'Watch this game'));
    check(JSON.stringify(await playButtons(page)) === JSON.stringify([tip, '', '', '', '']),
      `the place of the game just played has its play button, the others none (${await playButtons(page)})`);
    if (shots) await page.screenshot({ path: path.join(shots, 'best5.png') });
    await page.keyboard.press('Enter');
    await waitFor('the table closed', async () => !(await dialogOpen(page, 'best5')));
    const frames = Number(await page.evaluate(() =>
      JSON.parse(localStorage.getItem('zekra.recordings'))[0].text.match(/^# frames: (\d+)$/m)[1]));
    // Enter presses the table's OK (not a place's play button): game over
    // stays, and the frames played are the recording's.
    const after = await page.evaluate(() => [window.zekra.mode, window.zekra.frame]);
    check(after[0] === 'gameover' && after[1] === frames && playedFrames === frames,
      `Enter closes the table; window.zekra.frame is the challenge game's frames (${playedFrames} at its end, ` +
      `${after[1]} in ${after[0]} after the table, the recording ${frames})`);
    await page.keyboard.press('Enter');
    await waitFor('a button pressed by Enter', () => page.evaluate(() => window.zekra.mode !== 'gameover'));
    check(await page.evaluate(() => window.zekra.mode === 'title'), 'Enter in game over presses Retry (not End), as the desktop\'s');

    await page.reload();
    await waitFor('the title again', () => page.evaluate(() => window.zekra.mode === 'title'));
    await page.evaluate(() => document.getElementById('best5-show').click());
    const keptRows = await tableRows(page);
    check(JSON.stringify(keptRows) === JSON.stringify(rows), 'the table is kept across a reload');
    await page.click('#best5-table tr:first-child .play');
    await waitFor('the first place watched to its end', () => page.evaluate((n) => window.zekra.mode === 'watched' &&
      window.zekra.frame === n && !document.getElementById('best5').open, frames), 60)
      .catch(async (e) => { throw new Error(`${e.message}: ${await page.evaluate(() => JSON.stringify(window.zekra))}`); });
    check(true, `the first place's play button watches its game to its end (${frames} frames)`);
    await page.click('#retry');
    await page.evaluate(() => document.getElementById('best5-show').click());
    await page.click('#best5-table tr:first-child td:last-child', { clickCount: 2 });
    await waitFor('the double-clicked row watched', () => page.evaluate(() => window.zekra.mode === 'watch' ||
      window.zekra.mode === 'watched'));
    check(true, 'a double click on the row watches its game too');

    const damaged = path.join(tmp, 'damaged.dta');
    fs.writeFileSync(damaged, Buffer.alloc(99));
    await (await page.$('#best5-import')).uploadFile(damaged);
    await waitFor('the refusal', () => page.evaluate(() => window.zekra.refused === 'damaged.dta'));
    await page.evaluate(() => document.getElementById('best5-show').click());
    check(JSON.stringify(await tableRows(page)) === JSON.stringify(rows), 'a damaged file is refused, the table kept');
    await page.keyboard.press('Escape');

    const good = Buffer.alloc(100);
    good.writeInt32LE(4560, 0);
    good[20] = 3;
    good.write('ABC', 21, 'latin1');
    const file = path.join(tmp, 'VELKORA.dta');
    fs.writeFileSync(file, good);
    await (await page.$('#best5-import')).uploadFile(file);
    await waitFor('the imported table', () => dialogOpen(page, 'best5'));
    const imported = await tableRows(page);
    check(imported[0][0] === '4560' && imported[0][1] === 'ABC', `a table file is taken (${JSON.stringify(imported[0])})`);
    check((await playButtons(page)).every((t) => t === ''), 'no place of a table no kept game made has a play button');
    await page.keyboard.press('Escape');

    await page.evaluate(() => document.getElementById('recordings-show').click());
    const kept = await page.evaluate(() => Array.from(document.querySelectorAll('#recordings-list a'), (a) => a.download));
    check(kept.length === 1 && /^\d{8}-\d{6}-\d{3}\.replay$/.test(kept[0]), `the game is kept, downloadable (${kept})`);
    const downloaded = await page.evaluate(async () => (await fetch(document.querySelector('#recordings-list a').href)).text());
    await page.keyboard.press('Escape');
    verifyDownloaded(downloaded, score);
    await (await page.$('#recording-open')).uploadFile(path.join(replays, 'power_up_laser.replay'));
    // power_up_laser.replay plays 100 frames.
    await waitFor('the opened recording watched', () => page.evaluate(() => window.zekra.mode === 'watched' && window.zekra.frame === 100), 60)
      .catch(async (e) => { throw new Error(`${e.message}: ${await page.evaluate(() => JSON.stringify(window.zekra))}`); });
    check(true, 'a replay file opened from the menu is watched to its end');
  } finally {
    await browser.close();
  }
}

// The page's recording opens as the desktop's do (date, score, frames, the
// name entered) and the desktop's tool finds it plays to what it claims.
function verifyDownloaded(text, score) {
  const header = text.split('\n').filter((l) => l.startsWith('#'));
  check(header.some((l) => /^# date: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}$/.test(l)) &&
    header.includes(`# score: ${score}`) && header.some((l) => /^# frames: [1-9]\d*$/.test(l)) &&
    header.includes('# name: "Zekra ゼクラ"'), `the recording opens as the desktop's (${JSON.stringify(header)})`);
  verifyRecording(text, 'the page\'s recording');
}

function verifyRecording(text, what) {
  const file = path.join(tmp, `played-in-page-${Math.random().toString(36).slice(2)}.replay`);
  fs.writeFileSync(file, text);
  let status = 0;
  let out = '';
  try {
    out = execFileSync(nativeTool, ['--verify', file], { encoding: 'utf8' });
  } catch (e) {
    status = e.status;
    out = `${e.stdout}${e.stderr}`;
  }
  check(status === 0 && /: ok /.test(out), `zekra-replay --verify accepts ${what} (status ${status}: ${out.trim()})`);
}

(async () => {
  const { www, recordings } = prepareFolder();
  const { server, base } = await startServer(www);
  const browser = await launchBrowser('profile');
  try {
    let t = Date.now();
    await testTitleStartAndKeys(browser, base);
    figures.firstPartSeconds = (Date.now() - t) / 1000;
    t = Date.now();
    await Promise.all([testHeldWatches(base, www, recordings), testLongChallengeWatch(base, www),
      testGameEndAndTable(base), testMenus(base), testController(base), testFullscreen(base)]);
    figures.watchSeconds = (Date.now() - t) / 1000;
  } catch (e) {
    check(false, `${e.message}`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  console.log(`figures: ${JSON.stringify(figures)}`);
  if (failures.length) {
    console.log(`${failures.length} failed`);
    process.exit(1);
  }
})();
