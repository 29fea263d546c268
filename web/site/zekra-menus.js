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

// The controls dialog: a cell pressed waits for its key; a key the page
// keeps, or another action's, is refused with the reason; 標準に戻す gives
// the desktop's keys back.
(() => {
  const texts = {
    ja: {
      up: '上へ', down: '下へ', left: '左へ', right: '右へ', fire: '弾をうつ', pause: '一時停止', mute: '音を消す',
      fullscreen: '全画面表示', button: 'Start!／Retry', press: 'キーを押す…', again: 'そこにあるキーをもう一度押すと空きます。',
      numpad: 'テンキー', window: (k) => `${k} はウィンドウが使うキーです。`, other: (k, a) => `${k} はもう「${a}」のキーです。`,
    },
    en: {
      up: 'Up', down: 'Down', left: 'Left', right: 'Right', fire: 'Fire', pause: 'Pause', mute: 'Mute',
      fullscreen: 'Fullscreen', button: 'Start! / Retry', press: 'Press a key...', again: 'Press the key that is there to clear the cell.',
      numpad: 'keypad ', window: (k) => `${k} is the window's own key.`, other: (k, a) => `${k} is already the key of "${a}".`,
    },
  };
  const keys = window.zekraKeys;
  const table = document.getElementById('controls-table');
  const message = document.getElementById('controls-message');
  let armed = null;  // [action, slot] waiting for its key
  const text = () => texts[window.zekra.language === 'en' ? 'en' : 'ja'];
  function fill() {
    table.replaceChildren();
    for (const action of keys.actions) {
      const row = table.insertRow();
      row.dataset.action = action;
      row.insertCell().textContent = text()[action];
      const own = keys.keysOf(action);
      for (const slot of [0, 1]) {
        const cell = document.createElement('button');
        cell.type = 'button';
        cell.className = 'key';
        cell.textContent = own[slot] ? keys.displayName(own[slot]) : '';
        cell.addEventListener('click', () => arm(action, slot));
        row.insertCell().append(cell);
      }
      // The fixed keys as the desktop's dialog names them: テンキー8.
      row.insertCell().textContent = keys.fixedOf(action)
        .map((k) => (k.startsWith('Numpad') ? text().numpad + k.slice(6) : keys.displayName(k))).join(' ');
    }
  }
  function arm(action, slot) {
    fill();
    const fresh = table.querySelector(`tr[data-action=${action}]`).cells[slot + 1].firstChild;
    armed = [action, slot];
    message.textContent = fresh.textContent ? text().again : '';
    fresh.textContent = text().press;
    fresh.focus();
  }
  document.getElementById('controls').addEventListener('keydown', (e) => {
    if (!armed || e.code === 'Escape' || e.repeat) return;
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
  document.querySelector('[data-dialog-plain=controls]').addEventListener('click', () => {
    armed = null;
    message.textContent = '';
    fill();
  });
  document.getElementById('controls').addEventListener('close', () => { armed = null; });
  document.getElementById('controls-defaults').addEventListener('click', () => {
    keys.reset();
    armed = null;
    message.textContent = '';
    fill();
  });
})();
