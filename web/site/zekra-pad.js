// The player's controller buttons in the page, with the desktop's names,
// defaults and rules: fire (a b x y), pause (back) and the shown button
// (start), each a set of buttons no other action holds, never the d-pad;
// the stick's dead zone (8000 of 32767, at most 32000). The controls
// dialog sets them; they are remembered in the browser's storage.
// Difference 71: the desktop's button names are its controller library's;
// the page reads the Gamepad API's standard layout, whose button numbers
// these names stand for. Buttons that layout has no place for (misc1, the
// paddles, the touchpad) cannot be chosen here.
'use strict';

window.zekraPad = (() => {
  const buttons = [
    ['a', 0], ['b', 1], ['x', 2], ['y', 3], ['back', 8], ['guide', 16], ['start', 9], ['leftstick', 10],
    ['rightstick', 11], ['leftshoulder', 4], ['rightshoulder', 5], ['dpup', 12], ['dpdown', 13], ['dpleft', 14],
    ['dpright', 15],
  ];
  const indexOf = Object.fromEntries(buttons);
  const names = buttons.map(([name]) => name);
  // In the order a button given to two of them is settled: the earlier keeps it.
  const actions = ['fire', 'pause', 'button'];
  const defaults = { fire: ['a', 'b', 'x', 'y'], pause: ['back'], button: ['start'], deadZone: 8000 };
  const largestDeadZone = 32000;
  const storageKey = 'zekra.pad';
  const isDpad = (name) => name.startsWith('dp');
  let choices = structuredClone(defaults);

  function save() { localStorage.setItem(storageKey, JSON.stringify(choices)); }
  // A kept entry that cannot be read gives the default; a button an earlier
  // action holds is left out of a later one.
  function load() {
    const kept = window.zekraKeys.readKept(storageKey);
    if (!kept) return;
    const taken = new Set();
    for (const action of actions) {
      const set = kept[action];
      const readable = Array.isArray(set) && set.every((n) => names.includes(n) && !isDpad(n));
      choices[action] = (readable ? set : defaults[action]).filter((n) => !taken.has(n));
      choices[action].forEach((n) => taken.add(n));
    }
    const zone = kept.deadZone;
    choices.deadZone = Number.isInteger(zone) && zone >= 0 && zone <= largestDeadZone ? zone : defaults.deadZone;
  }
  // A button pressed for an action: refused ('dpad', or the action holding
  // it already), taken out when the action has it (its last one stays), or
  // added. Returns { refused, other } or { changed }.
  function take(action, name) {
    if (isDpad(name)) return { refused: 'dpad' };
    const other = actions.find((a) => a !== action && choices[a].includes(name));
    if (other) return { refused: 'other', other };
    const own = choices[action];
    if (own.includes(name)) {
      if (own.length === 1) return { changed: false };
      own.splice(own.indexOf(name), 1);
    } else {
      own.push(name);
      own.sort((p, q) => names.indexOf(p) - names.indexOf(q));
    }
    save();
    return { changed: true };
  }
  function setDeadZone(value) {
    choices.deadZone = Math.min(largestDeadZone, Math.max(0, Math.round(Number(value) || 0)));
    save();
    return choices.deadZone;
  }
  function reset() {
    choices = structuredClone(defaults);
    save();
  }

  // The pads' state as the desktop's reading gives it: the d-pad and the
  // left stick (past the dead zone, in the stick's own 32767ths) steer (up
  // 1, down 2, right 4, left 8, fire 16); whether pause and the shown
  // button's buttons are held; and the buttons newly pressed since the last
  // reading, by name, for the dialog's cells.
  let down = new Set();
  function read(pads) {
    let bits = 0;
    const now = new Set();
    for (const pad of pads) {
      if (!pad) continue;
      names.forEach((name) => { if (pad.buttons[indexOf[name]] && pad.buttons[indexOf[name]].pressed) now.add(name); });
      const [x = 0, y = 0] = pad.axes.map((v) => Math.round(v * (v < 0 ? 32768 : 32767)));
      const dz = choices.deadZone;
      if (now.has('dpup') || y < -dz) bits |= 1;
      if (now.has('dpdown') || y > dz) bits |= 2;
      if (now.has('dpright') || x > dz) bits |= 4;
      if (now.has('dpleft') || x < -dz) bits |= 8;
    }
    const holds = (action) => choices[action].some((n) => now.has(n));
    if (holds('fire')) bits |= 16;
    const pressed = names.filter((n) => now.has(n) && !down.has(n));
    down = now;
    return { bits, pause: holds('pause'), start: holds('button'), pressed };
  }

  load();
  return {
    actions, take, setDeadZone, reset, read, largestDeadZone,
    buttonsOf: (action) => [...choices[action]],
    deadZone: () => choices.deadZone,
  };
})();
