// The web edition's page in headless Chromium: the title shows, Enter
// starts a game, a held key moves the ship, play is paced at one frame per
// 20 ms, and a watched recording held at a frame equals, pixel for pixel,
// what zekra-replay --pictures draws for that frame.
// A long recorded game, watched in challenge mode (as fast as the browser
// goes), ends on the desktop's picture too.
//   node page_test.js SITE_DIR ZEKRA_REPLAY REPLAYS_DIR ZEKRA_LONG_GAMES [SCREENSHOT_DIR]
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { readPng } = require('./png');

const [site, nativeTool, replays, longGames, shots] = process.argv.slice(2).map((p) => p && path.resolve(p));
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zekra-page-'));
const failures = [];
const figures = {};

function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

async function waitFor(what, condition, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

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

// A page whose browser speaks Japanese when pictures for docs/web are taken.
async function newPage(browser) {
  const page = await browser.newPage();
  if (shots) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' }));
  return page;
}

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
  // Pacing: no more than one frame per 20 ms of the page's clock.
  const [f0, t0] = await page.evaluate(() => [window.zekra.frame, performance.now()]);
  await new Promise((r) => setTimeout(r, 2000));
  const [f1, t1] = await page.evaluate(() => [window.zekra.frame, performance.now()]);
  figures.pacedFramesPerSecond = Math.round((f1 - f0) / ((t1 - t0) / 1000) * 10) / 10;
  check(f1 - f0 <= (t1 - t0) / 20 + 2 && f1 - f0 >= (t1 - t0) / 20 / 3,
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
async function compareHeldFrame(browser, base, www, recording, frame, extra = '') {
  const page = await browser.newPage();
  await page.goto(`${base}index.html?watch=recordings/${recording}&hold=${frame}${extra}`);
  await waitFor(`the watch of ${recording} held`, () => page.evaluate(() => window.zekra.held), 60);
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
    await compareHeldFrame(browser, base, www, 'long.replay', 20000, '&challenge=1');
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
const dialogOpen = (page, id) => page.evaluate((d) => document.getElementById(d).open, id);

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

// The menus: both languages, remembered; access keys open an option
// dialog whose choice takes effect.
async function testMenus(base) {
  const browser = await launchBrowser('profile-menus');
  try {
    const page = await browser.newPage();
    await page.goto(`${base}index.html`);
    await waitFor('the title', () => page.evaluate(() => window.zekra.mode === 'title'));
    const title = () => page.evaluate(() => document.querySelector('[data-key=o]').textContent);
    const first = await title();
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyO');
    await page.keyboard.up('Alt');
    await page.keyboard.press('KeyE');  // English / 日本語
    const switched = await title();
    check(new Set([first, switched]).size === 2 && [first, switched].includes('ｵﾌﾟｼｮﾝ(O)') &&
      [first, switched].includes('Options'), `the language switches (${first} / ${switched})`);
    await page.reload();
    await waitFor('the title again', () => page.evaluate(() => window.zekra.mode === 'title'));
    check(await title() === switched, 'the language chosen is remembered');

    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyO');
    await page.keyboard.up('Alt');
    await page.keyboard.press('KeyS');
    await waitFor('the sprites dialog', () => dialogOpen(page, 'sprites'));
    check(await page.evaluate(() => document.querySelector('#sprites input[value="1"]').checked),
      'the sprites dialog opens on full sprites');
    await page.click('#sprites input[value="0"]');
    check(await page.evaluate(() => window.zekraGame.setting(2) === 0), 'choosing simple sprites sets them');
    await page.keyboard.press('Escape');
    await page.evaluate(() => document.querySelector('[data-dialog=challenge]').click());
    await page.click('#challenge input[value="1"]');
    await page.keyboard.press('Escape');
    await page.evaluate(() => document.querySelector('[data-dialog=background]').click());
    await page.click('#background input[value="1"]');
    check(await page.evaluate(() => window.zekraGame.setting(3) === 1 && window.zekraGame.setting(1) === 0),
      'challenge mode keeps the background off');
    await page.keyboard.press('Escape');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyH');
    await page.keyboard.up('Alt');
    await page.keyboard.press('KeyP');
    await waitFor('the help', () => dialogOpen(page, 'help'));
    const help = await page.evaluate(() => document.getElementById('help').textContent);
    check(/ZEKRA|ＺＥＫＲＡ/.test(help) && /(space bar|スペースキー)/.test(help), 'the help opens from its menu');
    await page.keyboard.press('Escape');
    await waitFor('the help closed', async () => !(await dialogOpen(page, 'help')));
    await testSoundDialog(page);
    await testControlsDialog(page);
  } finally {
    await browser.close();
  }
}

const near = (a, b) => Math.abs(a - b) < 1e-6;

// An item of the options menu by its access key, and the dialog it opens.
async function openOptionItem(page, letter) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyO');
  await page.keyboard.up('Alt');
  await waitFor('the options menu', () => page.evaluate(() =>
    !document.querySelector('[data-key=o]').parentElement.querySelector('.menu-items').hidden));
  await page.keyboard.press(letter);
}
async function openOption(page, letter, dialog) {
  await openOptionItem(page, letter);
  await waitFor(`the ${dialog} dialog`, () => dialogOpen(page, dialog));
}

// The sound dialog: its texts in the language shown, the volumes taking
// effect as the sliders move (a square law), an effect once the effects'
// slider rests, the mute in the title and the menu; all kept across a reload.
async function testSoundDialog(page) {
  const openSound = () => openOption(page, 'KeyU', 'sound');
  await openSound();
  const [ja, text] = await page.evaluate(() => [window.zekra.language === 'ja', document.getElementById('sound').innerText]);
  const words = ja ? ['サウンド', '音楽', '効果音', '消音'] : ['Sound', 'Music', 'Effects', 'Mute'];
  check(words.every((w) => text.includes(w)), `the sound dialog's texts (${text.replace(/\s+/g, ' ')})`);
  for (let i = 0; i < 12; ++i) await page.keyboard.press('ArrowLeft');  // 100 down to 40 in steps of 5
  await page.evaluate(() => { window.zekra.lastEffect = ''; });
  await page.keyboard.press('Tab');
  for (let i = 0; i < 10; ++i) await page.keyboard.press('ArrowLeft');
  const moved = await page.evaluate(() => [window.zekra.gains, window.zekra.lastEffect, window.zekraGame.sound()]);
  check(near(moved[0].music, 0.16) && near(moved[0].effects, 0.25) && moved[1] === 'au.wav',
    `the sliders set the volumes as they move, an effect sounds at the new level (${JSON.stringify(moved)})`);
  await page.click('#sound-mute');
  const muted = await page.evaluate(() => [window.zekra.gains, document.title,
    document.getElementById('mute').getAttribute('aria-checked')]);
  check(muted[0].music === 0 && muted[0].effects === 0 && muted[1].endsWith(ja ? ' - 消音' : ' - muted') && muted[2] === 'true',
    `the mute silences both and shows in the title and the menu (${JSON.stringify(muted)})`);
  await page.keyboard.press('Escape');
  if (shots) {
    await openSound();
    await page.screenshot({ path: path.join(shots, 'sound.png') });
    await page.keyboard.press('Escape');
  }
  await page.reload();
  await waitFor('the title after the reload', () => page.evaluate(() => window.zekra.mode === 'title'));
  const kept = await page.evaluate(() => [window.zekraGame.sound(), document.title]);
  check(kept[0].music === 40 && kept[0].effects === 50 && kept[0].muted && kept[1] === muted[1],
    `the volumes and the mute are kept across a reload (${JSON.stringify(kept)})`);
  await page.keyboard.press('KeyM');
  const unmuted = await page.evaluate(() => [window.zekra.gains, document.title]);
  check(near(unmuted[0].music, 0.16) && near(unmuted[0].effects, 0.25) && unmuted[1] === 'Zekra for Windows',
    `M ends the mute at the kept volumes (${JSON.stringify(unmuted)})`);
}

// The controls dialog: the desktop's keys at first; a cell pressed takes
// the next key, a key of another action or of the page is refused with the
// reason; the keys chosen are kept across a reload and steer in play;
// 標準に戻す gives the desktop's back.
async function testControlsDialog(page) {
  const openControls = () => openOption(page, 'KeyK', 'controls');
  const cells = () => page.evaluate(() => Array.from(document.querySelectorAll('#controls-table tr'),
    (r) => [r.dataset.action, r.cells[1].textContent, r.cells[2].textContent]));
  const cell = (action, slot) => `#controls-table tr[data-action=${action}] td:nth-child(${slot + 2}) button`;
  const message = () => page.evaluate(() => document.getElementById('controls-message').textContent);
  await openControls();
  check(JSON.stringify(await cells()) === JSON.stringify([['up', 'Up', 'W'], ['down', 'Down', 'S'],
    ['left', 'Left', 'A'], ['right', 'Right', 'D'], ['fire', 'Space', ''], ['pause', 'P', ''], ['mute', 'M', ''],
    ['fullscreen', 'F11', ''], ['button', 'Return', '']]), `the nine actions with the desktop's keys (${await cells()})`);
  await page.click(cell('up', 0));
  await page.keyboard.press('KeyS');
  const taken = await message();
  await page.keyboard.press('Tab');
  const own = await message();
  check(/^S (はもう「下へ」のキーです。|is already the key of "Down"\.)$/.test(taken) &&
    /^Tab (はウィンドウが使うキーです。|is the window's own key\.)$/.test(own) && (await cells())[0][1] !== 'S',
    `another action's key and the page's own are refused, with the reason (${taken} / ${own})`);
  await page.click(cell('left', 1));
  await page.keyboard.press('KeyJ');
  check(JSON.stringify((await cells())[2]) === JSON.stringify(['left', 'Left', 'J']), 'a cell takes the key pressed');
  if (shots) await page.screenshot({ path: path.join(shots, 'controls.png') });
  await page.keyboard.press('Escape');
  // The help lists the keys as they are now, the controller's too.
  await page.evaluate(() => document.querySelector('[data-dialog-plain=help]').click());
  const listed = await page.evaluate(() => Array.from(document.querySelectorAll('#help-keys tr'),
    (r) => `${r.cells[0].textContent}: ${r.cells[1].textContent}`));
  const ja = await page.evaluate(() => window.zekra.language === 'ja');
  const wanted = ja ? ['左へ: Left, J, テンキー4', 'ダイアログを閉じる: Esc', '弾をうつ: ボタン a b x y']
    : ['Left: Left, J, keypad 4', 'Close a dialog: Esc', 'Fire: button a b x y'];
  check(listed.length === 14 && wanted.every((w) => listed.includes(w)), `the help lists the keys as chosen (${listed})`);
  if (shots) await page.screenshot({ path: path.join(shots, 'help.png') });
  await page.keyboard.press('Escape');
  await page.reload();
  await waitFor('the title after the reload', () => page.evaluate(() => window.zekra.mode === 'title'));
  check(JSON.stringify(await page.evaluate(() => window.zekraKeys.keysOf('left'))) === '["ArrowLeft","KeyJ"]',
    'the keys chosen are kept across a reload');
  await page.keyboard.press('KeyP');
  check(await page.evaluate(() => !window.zekra.paused), 'P on the title does not pause (only play pauses)');
  await page.keyboard.press('Enter');
  await waitFor('play', () => page.evaluate(() => window.zekra.mode === 'play' && window.zekra.frame > 2));
  const holdFor = async (code) => {
    const [x, from] = await page.evaluate(() => [window.zekra.shipX, window.zekra.frame]);
    await page.keyboard.down(code);
    await waitFor(`frames with ${code} held`, () => page.evaluate((n) => window.zekra.frame >= n + 10, from));
    await page.keyboard.up(code);
    return x - await page.evaluate(() => window.zekra.shipX);
  };
  const [byJ, byA] = [await holdFor('KeyJ'), await holdFor('KeyA')];
  check(byJ > 20 && byA === 0, `J steers left now, A no longer (moved ${byJ} and ${byA})`);
  await openControls();
  await page.click('#controls-defaults');
  check(JSON.stringify((await cells())[2]) === JSON.stringify(['left', 'Left', 'A']) &&
    JSON.stringify(await page.evaluate(() => window.zekraKeys.keysOf('left'))) === '["ArrowLeft","KeyA"]',
    'the defaults button gives the desktop\'s keys back');
  await page.keyboard.press('Escape');
}

// The keys of play frame n as a recording gives them.
function keysAt(text, n) {
  let bits = 0;
  for (const [, frame, value] of text.matchAll(/^keys (\d+) (\d+)/gm)) if (Number(frame) <= n) bits = Number(value);
  return bits;
}

// A controller (the Gamepad API, stood in for here), its buttons by the
// standard layout's numbers: Start presses Start!, the stick steers outside
// the dead zone, the face buttons fire, Back pauses; the controls dialog's
// rows choose the fire buttons and the dead zone (with the desktop's
// refusals), which then act and are kept across a reload.
async function testController(base) {
  const browser = await launchBrowser('profile-pad');
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.pad = { axes: [0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      navigator.getGamepads = () => [window.pad];
    });
    await page.goto(`${base}index.html`);
    await waitFor('the title', () => page.evaluate(() => window.zekra.mode === 'title'));
    // Two of the page's readings of the pad: a press or a release is seen.
    const seen = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const setButton = async (i, pressed) => {
      await page.evaluate((b, p) => { window.pad.buttons[b].pressed = p; }, i, pressed);
      await seen();
    };
    const tap = async (i) => { await setButton(i, true); await setButton(i, false); };
    await tap(9);
    await waitFor('play from the pad', () => page.evaluate(() => window.zekra.mode === 'play' && window.zekra.frame > 2));
    // Frames with a stick position or a button held: [first, last] frame.
    const holding = async (change, undo) => {
      await page.evaluate(change);
      const from = await page.evaluate(() => window.zekra.frame);
      await waitFor('frames held', () => page.evaluate((n) => window.zekra.frame >= n + 12, from));
      const to = await page.evaluate(() => window.zekra.frame);
      await page.evaluate(undo);
      await seen();
      return [from + 2, to - 2];
    };
    // What the frames held gave the game is read from the game's recording
    // in the end: a ship struck would not show it by moving.
    const inDeadZone = await holding('window.pad.axes[0] = 0.2', 'window.pad.axes[0] = 0');
    const pushed = await holding('window.pad.axes[0] = 0.9', 'window.pad.axes[0] = 0');
    const firedByA = await holding('window.pad.buttons[0].pressed = true', 'window.pad.buttons[0].pressed = false');

    await tap(8);  // Back
    check(await page.evaluate(() => window.zekra.paused), 'the pad\'s Back pauses');
    await openOption(page, 'KeyK', 'controls');
    const padRows = () => page.evaluate(() => Array.from(document.querySelectorAll('#controls-pad tr[data-pad]'),
      (r) => `${r.dataset.pad}: ${r.cells[1].textContent}`).concat(document.getElementById('controls-dead-zone').value));
    check(JSON.stringify(await padRows()) === JSON.stringify(['fire: a b x y', 'pause: back', 'button: start', '8000']),
      `the controller's rows with the desktop's buttons and dead zone (${await padRows()})`);
    const message = () => page.evaluate(() => document.getElementById('controls-message').textContent);
    const fireCell = '#controls-pad tr[data-pad=fire] button';
    await page.click(fireCell);
    await tap(12);  // the d-pad's up
    const dpad = await message();
    await tap(8);
    const other = await message();
    check(/^(十字キーは移動に使います。|The d-pad moves the ship\.)$/.test(dpad) &&
      /^back (はもう「一時停止」のボタンです。|is already the button of "Pause"\.)$/.test(other),
    `the d-pad and another action's button are refused, with the reason (${dpad} / ${other})`);
    // Left shoulder added, then a b x y taken out one by one.
    for (const button of [4, 0, 1, 2, 3]) {
      await page.click(fireCell);
      await tap(button);
    }
    await page.click('#controls-dead-zone', { clickCount: 3 });
    await page.keyboard.type('24000');
    await page.keyboard.press('Tab');
    check(JSON.stringify(await padRows()) === JSON.stringify(['fire: leftshoulder', 'pause: back', 'button: start', '24000']),
      `a cell takes the button pressed and gives back one it has (${await padRows()})`);
    await page.keyboard.press('Escape');
    await tap(8);
    check(await page.evaluate(() => !window.zekra.paused), 'Back plays on');
    const inWiderZone = await holding('window.pad.axes[0] = -0.5', 'window.pad.axes[0] = 0');
    const pushedFar = await holding('window.pad.axes[0] = -0.9', 'window.pad.axes[0] = 0');
    const firedByShoulder = await holding('window.pad.buttons[4].pressed = true', 'window.pad.buttons[4].pressed = false');
    const notByA = await holding('window.pad.buttons[0].pressed = true', 'window.pad.buttons[0].pressed = false');

    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyG');
    await page.keyboard.up('Alt');
    await page.keyboard.press('KeyX');
    await waitFor('the title after Exit', () => page.evaluate(() => window.zekra.mode === 'title'));
    const text = await page.evaluate(() => JSON.parse(localStorage.getItem('zekra.recordings'))[0].text);
    // Whether the frames held had the key bit: in all, some or none.
    const had = ([from, to], bit) => {
      const bits = [];
      for (let n = from; n <= to; ++n) bits.push(keysAt(text, n) & bit);
      return bits.every((b) => b) ? 'all' : bits.some((b) => b) ? 'some' : 'none';
    };
    const fired = [had(firedByA, 16), had(firedByShoulder, 16), had(notByA, 16)];
    check(JSON.stringify(fired) === '["all","all","none"]',
      `A fires by default; the left shoulder chosen fires, A no longer (frames firing: ${fired})`);
    const steered = [had(inDeadZone, 4), had(pushed, 4), had(inWiderZone, 8), had(pushedFar, 8)];
    check(JSON.stringify(steered.slice(0, 2)) === '["none","all"]',
      `the pad's Start plays; its stick steers outside the dead zone of 8000 (frames steering right at 0.2 and 0.9: ${steered.slice(0, 2)})`);
    check(JSON.stringify(steered.slice(2)) === '["none","all"]',
      `the stick steers outside the chosen dead zone of 24000 only (frames steering left at -0.5 and -0.9: ${steered.slice(2)})`);
    await page.reload();
    await waitFor('the title after the reload', () => page.evaluate(() => window.zekra.mode === 'title'));
    const kept = await page.evaluate(() => [window.zekraPad.buttonsOf('fire'), window.zekraPad.deadZone()]);
    check(JSON.stringify(kept) === '[["leftshoulder"],24000]', `the buttons and dead zone are kept across a reload (${kept})`);
    await openOption(page, 'KeyK', 'controls');
    await page.click('#controls-defaults');
    check(JSON.stringify(await padRows()) === JSON.stringify(['fire: a b x y', 'pause: back', 'button: start', '8000']),
      'the defaults button gives the desktop\'s buttons and dead zone back');
    // Kept choices read as the desktop reads its settings: an entry that
    // cannot be read gives the default, a button an earlier action holds is
    // left out of a later one; a damaged whole gives the defaults.
    const readBack = async (kept) => {
      await page.evaluate((k) => localStorage.setItem('zekra.pad', k), kept);
      await page.reload();
      await waitFor('the title after the reload', () => page.evaluate(() => window.zekra.mode === 'title'));
      return page.evaluate(() => JSON.stringify([...window.zekraPad.actions.map(window.zekraPad.buttonsOf),
        window.zekraPad.deadZone()]));
    };
    const mixed = await readBack(JSON.stringify({ fire: ['dpup'], pause: ['a', 'guide'], button: 'start', deadZone: 99999 }));
    const damaged = await readBack('{"fire": [');
    check(mixed === '[["a","b","x","y"],["guide"],["start"],8000]' && damaged === '[["a","b","x","y"],["back"],["start"],8000]',
      `kept choices are read with the desktop's rules (${mixed}, ${damaged})`);
  } finally {
    await browser.close();
  }
}

// F11 and the options menu's item put the page in fullscreen (the browser
// grants it to a key press, headless too), where the playfield shows at the
// largest whole scale that fits under the menu bar, centred; F11 leaves it.
// A small window on a large screen, so that the scale grows.
async function testFullscreen(base) {
  const browser = await launchBrowser('profile-fullscreen', {
    defaultViewport: null, extraArgs: ['--window-size=400,500', '--screen-info={1600x1200}'] });
  try {
    const page = await newPage(browser);
    await page.goto(`${base}index.html`);
    await waitFor('the title', () => page.evaluate(() => window.zekra.mode === 'title'));
    const shown = () => page.evaluate(() => {
      const r = document.getElementById('playfield').getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const fits = (s) => 320 * s / ratio <= innerWidth && 420 * s / ratio <= innerHeight - 24;
      return { full: document.fullscreenElement === document.documentElement, scale: window.zekra.scale,
        whole: r.width * ratio === 320 * window.zekra.scale && (window.zekra.scale === 1 || fits(window.zekra.scale)) &&
          !fits(window.zekra.scale + 1),
        centred: Math.abs(r.left - (innerWidth - r.width) / 2) <= 1 && Math.abs(r.top - 24 - (innerHeight - 24 - r.height) / 2) <= 1,
        atCorner: r.left === 0 && r.top === 24,
        checked: document.getElementById('fullscreen').getAttribute('aria-checked') === 'true' };
    });
    const windowed = await shown();
    if (shots) {
      await openOptionItem(page, 'Shift');  // no item's letter: the menu stays open
      await page.screenshot({ path: path.join(shots, 'menu.png') });
      await page.keyboard.press('Escape');
    }
    await page.keyboard.press('F11');
    await waitFor('fullscreen', async () => (await shown()).full)
      .catch(async (e) => { throw new Error(`${e.message}: ${await page.evaluate(() => window.zekra.fullscreenRefused)}`); });
    const full = await waitFor('the fullscreen scale', async () => { const v = await shown(); return v.whole && v.centred && v; });
    if (shots) await page.screenshot({ path: path.join(shots, 'fullscreen.png') });
    await page.keyboard.press('F11');
    await waitFor('the window again', async () => !(await shown()).full);
    const back = await waitFor('the window\'s scale', async () => { const v = await shown(); return v.atCorner && v; });
    check(windowed.whole && windowed.atCorner && full.scale > windowed.scale && full.checked && !back.checked &&
      back.scale === windowed.scale,
    `F11 toggles fullscreen: the largest whole scale, centred (${windowed.scale}x, ${full.scale}x, back to ${back.scale}x)`);
    await openOptionItem(page, 'KeyF');
    await waitFor('fullscreen from the menu', async () => (await shown()).full);
    check(true, 'the options menu\'s 全画面表示 puts the page in fullscreen');
  } finally {
    await browser.close();
  }
}

// Debian's Chromium, headless, with a fresh profile of this run's own.
function launchBrowser(profile, { defaultViewport, extraArgs = [] } = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(tmp, profile)}`, ...extraArgs];
  if (process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
    ...(defaultViewport === undefined ? {} : { defaultViewport }) });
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
