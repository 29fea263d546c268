// The page's controller (a stubbed Gamepad API) with its rows of the
// controls dialog, and F11's fullscreen.
'use strict';
const path = require('path');
const { config, check, waitFor, newPage, openOptionItem, openOption, launchBrowser } = require('./page_support');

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
    if (config.shots) {
      await openOptionItem(page, 'Shift');  // no item's letter: the menu stays open
      await page.screenshot({ path: path.join(config.shots, 'menu.png') });
      await page.keyboard.press('Escape');
    }
    await page.keyboard.press('F11');
    await waitFor('fullscreen', async () => (await shown()).full)
      .catch(async (e) => { throw new Error(`${e.message}: ${await page.evaluate(() => window.zekra.fullscreenRefused)}`); });
    const full = await waitFor('the fullscreen scale', async () => { const v = await shown(); return v.whole && v.centred && v; });
    if (config.shots) await page.screenshot({ path: path.join(config.shots, 'fullscreen.png') });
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

module.exports = { testController, testFullscreen };
