// The page's menus and its sound and controls dialogs, in both languages.
'use strict';
const path = require('path');
const { config, check, waitFor, dialogOpen, openOption, launchBrowser } = require('./page_support');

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
  if (config.shots) {
    await openSound();
    await page.screenshot({ path: path.join(config.shots, 'sound.png') });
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
  if (config.shots) await page.screenshot({ path: path.join(config.shots, 'controls.png') });
  await page.keyboard.press('Escape');
  // The help lists the keys as they are now, the controller's too.
  await page.evaluate(() => document.querySelector('[data-dialog-plain=help]').click());
  const listed = await page.evaluate(() => Array.from(document.querySelectorAll('#help-keys tr'),
    (r) => `${r.cells[0].textContent}: ${r.cells[1].textContent}`));
  const ja = await page.evaluate(() => window.zekra.language === 'ja');
  const wanted = ja ? ['左へ: Left, J, テンキー4', 'ダイアログを閉じる: Esc', '弾をうつ: ボタン a b x y']
    : ['Left: Left, J, keypad 4', 'Close a dialog: Esc', 'Fire: button a b x y'];
  check(listed.length === 14 && wanted.every((w) => listed.includes(w)), `the help lists the keys as chosen (${listed})`);
  if (config.shots) await page.screenshot({ path: path.join(config.shots, 'help.png') });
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

module.exports = { testMenus };
