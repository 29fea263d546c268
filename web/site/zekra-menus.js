// The page's menu bar and option dialogs, with the desktop's items, access
// keys and texts in Japanese and English (the browser's language at first,
// then the one chosen, remembered).
'use strict';

(() => {
  const languageKey = 'zekra.language';
  let language = localStorage.getItem(languageKey) || (navigator.language.startsWith('ja') ? 'ja' : 'en');

  // "ｹﾞｰﾑ(&G)": the letter after & is the access key, underlined.
  function label(element, text) {
    element.replaceChildren();
    const at = text.indexOf('&');
    if (at < 0) {
      element.textContent = text;
      return;
    }
    element.append(text.slice(0, at));
    const key = document.createElement('u');
    key.textContent = text[at + 1];
    element.append(key, text.slice(at + 2));
  }
  function translate() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-ja]')) label(element, element.dataset[language]);
    window.zekra.language = language;
  }

  const menus = [...document.querySelectorAll('.menu')];
  let open = null;
  function close() {
    if (open) open.querySelector('.menu-items').hidden = true;
    open = null;
  }
  function show(menu) {
    close();
    open = menu;
    menu.querySelector('.menu-items').hidden = false;
    if (window.zekraGame) window.zekraGame.release();
  }
  for (const menu of menus) {
    menu.querySelector('.menu-title').addEventListener('click', (e) => {
      e.stopPropagation();
      if (open === menu) close();
      else show(menu);
    });
    for (const item of menu.querySelectorAll('.menu-items > *')) item.addEventListener('click', () => setTimeout(close));
  }
  document.addEventListener('click', close);

  // Alt and a menu's letter opens it; in an open menu an item's letter
  // chooses it and Escape closes it.
  addEventListener('keydown', (e) => {
    const letter = e.key.length === 1 ? e.key.toLowerCase() : '';
    if (e.altKey && letter) {
      const menu = menus.find((m) => m.querySelector('.menu-title').dataset.key === letter);
      if (menu) {
        show(menu);
        e.preventDefault();
        e.stopImmediatePropagation();
      }
      return;
    }
    if (!open) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (e.key === 'Escape') {
      close();
      return;
    }
    const item = [...open.querySelectorAll('.menu-items > *')].find((i) => i.dataset.key === letter);
    if (item) {
      close();
      item.click();
    }
  }, true);

  // The option dialogs: each choice takes effect as it is made, as on the
  // desktop; the dialog opens on the setting as it is.
  const choices = { difficulty: 0, background: 1, sprites: 2, challenge: 3 };
  for (const [name, which] of Object.entries(choices)) {
    const dialog = document.getElementById(name);
    for (const radio of dialog.querySelectorAll('input[type=radio]')) {
      radio.addEventListener('change', () => window.zekraGame.setSetting(which, Number(radio.value)));
    }
    document.querySelector(`[data-dialog=${name}]`).addEventListener('click', () => {
      const now = String(window.zekraGame.setting(which));
      for (const radio of dialog.querySelectorAll('input[type=radio]')) radio.checked = radio.value === now;
      window.zekraGame.release();
      dialog.showModal();
    });
  }

  for (const item of document.querySelectorAll('[data-dialog-plain]')) {
    item.addEventListener('click', () => {
      window.zekraGame.release();
      document.getElementById(item.dataset.dialogPlain).showModal();
    });
  }

  // The sound dialog: the music plays on at each new volume, an effect
  // sounds at its own once the slider rests; the mute as M and its menu item.
  const sound = {
    music: document.getElementById('music-volume'),
    effects: document.getElementById('effects-volume'),
    mute: document.getElementById('sound-mute'),
  };
  document.querySelector('[data-dialog-plain=sound]').addEventListener('click', () => {
    const now = window.zekraGame.sound();
    sound.music.value = now.music;
    sound.effects.value = now.effects;
    sound.mute.checked = now.muted;
    sound.music.focus();
  });
  sound.music.addEventListener('input', () => window.zekraGame.setSound({ music: Number(sound.music.value) }));
  sound.effects.addEventListener('input', () => window.zekraGame.setSound({ effects: Number(sound.effects.value) }));
  sound.effects.addEventListener('change', () => window.zekraGame.playEffect('au.wav'));
  sound.mute.addEventListener('change', () => window.zekraGame.setSound({ muted: sound.mute.checked }));
  document.getElementById('mute').addEventListener('click', () => {
    window.zekraGame.setSound({ muted: !window.zekraGame.sound().muted });
  });

  document.getElementById('language').addEventListener('click', () => {
    language = language === 'ja' ? 'en' : 'ja';
    localStorage.setItem(languageKey, language);
    translate();
    if (window.zekraGame) window.zekraGame.applySound();  // the title's word for the mute
  });
  translate();
})();

// The controls dialog: a cell pressed waits for its key or its controller
// button; a key the page keeps, another action's key or button, or the
// d-pad is refused with the reason; the stick's dead zone; 標準に戻す gives
// the desktop's keys and buttons back. Every change acts and is kept at once.
(() => {
  const texts = {
    ja: {
      up: '上へ', down: '下へ', left: '左へ', right: '右へ', fire: '弾をうつ', pause: '一時停止', mute: '音を消す',
      fullscreen: '全画面表示', button: 'Start!／Retry', press: 'キーを押す…', again: 'そこにあるキーをもう一度押すと空きます。',
      numpad: 'テンキー', window: (k) => `${k} はウィンドウが使うキーです。`, other: (k, a) => `${k} はもう「${a}」のキーです。`,
      pad: 'コントローラー（十字キーと左スティックで移動）', padPress: 'ボタンを押す…',
      padAgain: 'そこにあるボタンを押すと外れます。', dpad: '十字キーは移動に使います。',
      otherButton: (b, a) => `${b} はもう「${a}」のボタンです。`, deadZone: 'スティックの遊び',
      close: 'ダイアログを閉じる', padMove: 'コントローラーで移動', padMoveBy: '十字キー, 左スティック',
      buttons: (b) => `ボタン ${b}`,
    },
    en: {
      up: 'Up', down: 'Down', left: 'Left', right: 'Right', fire: 'Fire', pause: 'Pause', mute: 'Mute',
      fullscreen: 'Fullscreen', button: 'Start! / Retry', press: 'Press a key...', again: 'Press the key that is there to clear the cell.',
      numpad: 'keypad ', window: (k) => `${k} is the window's own key.`, other: (k, a) => `${k} is already the key of "${a}".`,
      pad: 'Controller (the d-pad and the left stick move)', padPress: 'Press a button...',
      padAgain: 'Press a button that is there to take it out.', dpad: 'The d-pad moves the ship.',
      otherButton: (b, a) => `${b} is already the button of "${a}".`, deadZone: 'Stick dead zone',
      close: 'Close a dialog', padMove: 'Move (controller)', padMoveBy: 'd-pad, left stick',
      buttons: (b) => `button ${b}`,
    },
  };
  const keys = window.zekraKeys;
  const pad = window.zekraPad;
  const dialog = document.getElementById('controls');
  const table = document.getElementById('controls-table');
  const padTable = document.getElementById('controls-pad');
  const message = document.getElementById('controls-message');
  let armed = null;  // [action, slot] waiting for its key, or [action, 'pad'] for a button
  const text = () => texts[window.zekra.language === 'en' ? 'en' : 'ja'];
  function cellButton(label, onClick) {
    const cell = document.createElement('button');
    cell.type = 'button';
    cell.className = 'key';
    cell.textContent = label;
    cell.addEventListener('click', onClick);
    return cell;
  }
  function fill() {
    table.replaceChildren();
    for (const action of keys.actions) {
      const row = table.insertRow();
      row.dataset.action = action;
      row.insertCell().textContent = text()[action];
      const own = keys.keysOf(action);
      for (const slot of [0, 1]) {
        row.insertCell().append(cellButton(own[slot] ? keys.displayName(own[slot]) : '', () => arm(action, slot)));
      }
      row.insertCell().textContent = fixedNames(action).join(' ');
    }
    fillPad();
  }
  // The fixed keys as the desktop's dialog names them: テンキー8.
  const fixedNames = (action) => keys.fixedOf(action)
    .map((k) => (k.startsWith('Numpad') ? text().numpad + k.slice(6) : keys.displayName(k)));
  // The help's list, as the desktop's: every action with its keys (the
  // fixed ones too), Esc, then the controller's steering and buttons.
  function fillHelp() {
    const list = document.getElementById('help-keys');
    list.replaceChildren();
    const rows = keys.actions.map((a) => [text()[a], [...keys.keysOf(a).map(keys.displayName), ...fixedNames(a)].join(', ')]);
    rows.push([text().close, 'Esc'], [text().padMove, text().padMoveBy]);
    for (const action of pad.actions) rows.push([text()[action], text().buttons(pad.buttonsOf(action).join(' '))]);
    for (const [what, by] of rows) {
      const row = list.insertRow();
      row.insertCell().textContent = what;
      row.insertCell().textContent = by;
    }
  }
  document.querySelector('[data-dialog-plain=help]').addEventListener('click', fillHelp);
  function fillPad() {
    padTable.replaceChildren();
    padTable.createCaption().textContent = text().pad;
    for (const action of pad.actions) {
      const row = padTable.insertRow();
      row.dataset.pad = action;
      row.insertCell().textContent = text()[action];
      row.insertCell().append(cellButton(pad.buttonsOf(action).join(' '), () => arm(action, 'pad')));
    }
    const row = padTable.insertRow();
    row.insertCell().textContent = text().deadZone;
    const zone = Object.assign(document.createElement('input'), { id: 'controls-dead-zone', type: 'number', min: 0,
      max: pad.largestDeadZone, step: 500, value: pad.deadZone() });
    zone.addEventListener('change', () => { zone.value = pad.setDeadZone(zone.value); });
    row.insertCell().append(zone);
  }
  function arm(action, slot) {
    fill();
    const fresh = slot === 'pad' ? padTable.querySelector(`tr[data-pad=${action}] button`)
      : table.querySelector(`tr[data-action=${action}]`).cells[slot + 1].firstChild;
    armed = [action, slot];
    if (slot === 'pad') message.textContent = text().padAgain;
    else message.textContent = fresh.textContent ? text().again : '';
    fresh.textContent = slot === 'pad' ? text().padPress : text().press;
    fresh.focus();
  }
  dialog.addEventListener('keydown', (e) => {
    if (!armed || armed[1] === 'pad' || e.code === 'Escape' || e.repeat) return;
    e.preventDefault();
    e.stopPropagation();
    const [action, slot] = armed;
    const refusal = keys.bind(action, slot, e.code);
    if (!refusal) {
      armed = null;
      message.textContent = '';
      fill();
      return;
    }
    const name = keys.displayName(e.code);
    message.textContent = refusal === 'window' ? text().window(name) : text().other(name, text()[keys.actionOf(e.code)]);
  });
  // A controller button pressed while the dialog is open (the page's
  // polling calls this), for the armed button cell.
  function takeButton(name) {
    if (!armed || armed[1] !== 'pad') return;
    const taken = pad.take(armed[0], name);
    if (taken.refused) {
      message.textContent = taken.refused === 'dpad' ? text().dpad : text().otherButton(name, text()[taken.other]);
    } else if (taken.changed) {
      armed = null;
      message.textContent = '';
      fill();
    }
  }
  document.querySelector('[data-dialog-plain=controls]').addEventListener('click', () => {
    armed = null;
    message.textContent = '';
    fill();
    pad.watch = takeButton;
  });
  dialog.addEventListener('close', () => {
    armed = null;
    pad.watch = null;
  });
  document.getElementById('controls-defaults').addEventListener('click', () => {
    keys.reset();
    pad.reset();
    armed = null;
    message.textContent = '';
    fill();
  });
})();
