// Difference 71: the player's keys in the page, with the desktop's rules: nine actions, up
// to two keys of the player's choice each, fixed keys that stay whatever is
// chosen (the keypad's moves, Pause, the keypad's Enter), keys the page keeps
// for itself (Alt, Tab, Esc). A key is a KeyboardEvent code. The controls
// dialog (キー設定) sets them; they are remembered in the browser's storage.
'use strict';

window.zekraKeys = (() => {
  const actions = ['up', 'down', 'left', 'right', 'fire', 'pause', 'mute', 'fullscreen', 'button'];
  const defaults = {
    up: ['ArrowUp', 'KeyW'], down: ['ArrowDown', 'KeyS'], left: ['ArrowLeft', 'KeyA'], right: ['ArrowRight', 'KeyD'],
    fire: ['Space'], pause: ['KeyP'], mute: ['KeyM'], fullscreen: ['F11'], button: ['Enter'],
  };
  const fixed = { up: ['Numpad8'], down: ['Numpad2'], left: ['Numpad4'], right: ['Numpad6'], pause: ['Pause'], button: ['NumpadEnter'] };
  const windowKeys = ['AltLeft', 'AltRight', 'Tab', 'Escape'];
  const storageKey = 'zekra.keys';
  let keys = structuredClone(defaults);

  const actionOf = (code) => actions.find((a) => keys[a].includes(code) || (fixed[a] || []).includes(code));
  // Why a key cannot be given to an action ('window', 'fixed', 'other'), or null.
  function refusalOf(action, code) {
    if (windowKeys.includes(code)) return 'window';
    const owner = actionOf(code);
    if (!owner) return null;
    if ((fixed[owner] || []).includes(code)) return 'fixed';
    return owner === action ? null : 'other';
  }
  // The key into the action's slot (or added past its keys); the key of
  // the slot given again leaves it, as long as another stays.
  function bind(action, slot, code) {
    const refusal = refusalOf(action, code);
    if (refusal) return refusal;
    const own = keys[action];
    const at = own.indexOf(code);
    if (at >= 0) {
      if (own.length > 1 && at === slot) own.splice(at, 1);
    } else if (slot < own.length) {
      own[slot] = code;
    } else if (own.length < 2) {
      own.push(code);
    } else {
      own[1] = code;
    }
    save();
    return null;
  }
  function save() { localStorage.setItem(storageKey, JSON.stringify(keys)); }
  // An object kept in the browser's storage, or null for none or a damaged one.
  function readKept(key) {
    try {
      const kept = JSON.parse(localStorage.getItem(key));
      return kept && typeof kept === 'object' ? kept : null;
    } catch (e) {
      return null;
    }
  }
  // Kept keys as far as they are free still: others are left out.
  function load() {
    const kept = readKept(storageKey);
    if (!kept) return;
    keys = Object.fromEntries(actions.map((a) => [a, []]));
    for (const action of actions) {
      for (const code of Array.isArray(kept[action]) ? kept[action] : []) {
        if (typeof code === 'string' && keys[action].length < 2 && !refusalOf(action, code)) keys[action].push(code);
      }
    }
  }
  function reset() {
    keys = structuredClone(defaults);
    save();
  }
  // "Up", "W", "Num+8", as the desktop names them.
  function displayName(code) {
    if (code.startsWith('Arrow')) return code.slice(5);
    if (/^(Key|Digit)./.test(code)) return code.replace(/^(Key|Digit)/, '');
    if (code.startsWith('Numpad')) return `Num+${code.slice(6)}`;
    return code === 'Enter' ? 'Return' : code;
  }
  load();
  return { readKept, actions, actionOf, refusalOf, bind, reset, displayName, keysOf: (a) => [...keys[a]], fixedOf: (a) => fixed[a] || [] };
})();
