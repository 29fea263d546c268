// The page's layer over the game (zekra.js, the WebAssembly build): it
// paces the frames from requestAnimationFrame (one play frame per 20 ms of
// the page's clock, whatever the display's rate), reads the keys, shows the
// client area at the largest whole scale and plays the effects.
//   index.html?watch=URL&hold=N  plays the recording at URL and holds after
//   frame N is shown; window.zekra.held and window.zekra.frame tell.
'use strict';

window.zekra = { held: false, frame: 0, mode: 'loading', sound: false, paused: false };

(async () => {
  const game = await createZekraModule();
  const call = {
    create: game.cwrap('zekra_create', null, ['number', 'number', 'number']),
    pixels: game.cwrap('zekra_pixels', 'number', []),
    titleFrame: game.cwrap('zekra_title_frame', null, []),
    start: game.cwrap('zekra_start', null, []),
    playFrame: game.cwrap('zekra_play_frame', 'number', ['number']),
    gameOverFrame: game.cwrap('zekra_game_over_frame', null, []),
    retry: game.cwrap('zekra_retry', null, ['number']),
    endGame: game.cwrap('zekra_end_game', 'number', []),
    watch: game.cwrap('zekra_watch', 'number', ['number', 'number']),
    watchFrame: game.cwrap('zekra_watch_frame', 'number', []),
    frames: game.cwrap('zekra_frames', 'number', []),
    effect: game.cwrap('zekra_effect', 'string', []),
    problem: game.cwrap('zekra_problem', 'string', []),
    tableBytes: game.cwrap('zekra_table_bytes', 'number', []),
    setTable: game.cwrap('zekra_set_table', null, ['number']),
    scoreRanks: game.cwrap('zekra_score_ranks', 'number', []),
    rank: game.cwrap('zekra_rank', 'number', ['string']),
    tableScore: game.cwrap('zekra_table_score', 'number', ['number']),
    tableName: game.cwrap('zekra_table_name', 'string', ['number']),
    recording: game.cwrap('zekra_recording', 'string', []),
    tableGames: game.cwrap('zekra_table_games', 'string', ['string']),
    keptGames: game.cwrap('zekra_kept_games', 'string', ['string']),
    score: game.cwrap('zekra_score', 'number', []),
    shipX: game.cwrap('zekra_ship_x', 'number', []),
    setSetting: game.cwrap('zekra_set_setting', null, ['number', 'number']),
    pauseMarker: game.cwrap('zekra_pause_marker', null, ['number', 'string']),
    setting: game.cwrap('zekra_setting', 'number', ['number']),
  };
  const canvas = document.getElementById('playfield');
  const context = canvas.getContext('2d');
  const picture = context.createImageData(320, 420);
  const buttons = {
    start: document.getElementById('start'),
    end: document.getElementById('end'),
    retry: document.getElementById('retry'),
  };
  const seed = () => (Math.random() * 4294967296) >>> 0;

  // The client area's 0xffRRGGBB words into the canvas's RGBA bytes.
  function show() {
    const words = new Uint32Array(game.HEAPU8.buffer, call.pixels(), 320 * 420);
    const out = picture.data;
    for (let i = 0, o = 0; i < words.length; ++i, o += 4) {
      const w = words[i];
      out[o] = (w >>> 16) & 255;
      out[o + 1] = (w >>> 8) & 255;
      out[o + 2] = w & 255;
      out[o + 3] = 255;
    }
    context.putImageData(picture, 0, 0);
  }

  // The largest whole number of device pixels per game pixel that fits
  // under the menu bar; in fullscreen, centred on black, as the desktop's.
  const client = document.getElementById('client');
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(innerWidth * ratio / 320, (innerHeight - 24) * ratio / 420)));
    const cssPixel = scale / ratio;
    canvas.style.width = `${320 * cssPixel}px`;
    canvas.style.height = `${420 * cssPixel}px`;
    const centred = document.fullscreenElement !== null;
    client.style.left = centred ? `${Math.floor((innerWidth - 320 * cssPixel) / 2)}px` : '0px';
    client.style.top = centred ? `${24 + Math.floor((innerHeight - 24 - 420 * cssPixel) / 2)}px` : '24px';
    for (const b of Object.values(buttons)) {
      b.style.left = `${b.dataset.left * cssPixel}px`;
      b.style.top = `${b.dataset.top * cssPixel}px`;
      b.style.width = `${b.dataset.width * cssPixel}px`;
      b.style.height = `${b.dataset.height * cssPixel}px`;
      b.style.fontSize = `${12 * cssPixel}px`;
    }
    window.zekra.scale = scale;
  }
  addEventListener('resize', fit);
  fit();
  // Difference 34's fullscreen, by F11 and the options menu: the page's,
  // which the browser grants to a key or a click; its menu item checked.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen().catch((e) => { window.zekra.fullscreenRefused = e.message; });
    }
  }
  document.addEventListener('fullscreenchange', () => {
    fit();
    document.getElementById('fullscreen').setAttribute('aria-checked', String(document.fullscreenElement !== null));
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  // Effects through Web Audio. Difference 63: browsers let a page sound
  // only after a key or a click, so the first one starts the sound.
  const sounds = { context: null, buffers: {} };
  // The music's and the effects' volumes (0 to 100) and the mute, as the
  // sound dialog and M set them, remembered in the browser's storage.
  const soundKey = 'zekra.sound';
  const level = { music: 100, effects: 100, muted: false, ...JSON.parse(localStorage.getItem(soundKey) || '{}') };
  // A square law, as the desktop's: 50 is about -12 dB.
  const gainOf = (volume) => (level.muted ? 0 : (volume / 100) ** 2);
  function applySound() {
    window.zekra.muted = level.muted;
    window.zekra.gains = { music: gainOf(level.music), effects: gainOf(level.effects) };
    if (sounds.context) {  // as the nodes have them, once they are there
      sounds.music.gain.value = window.zekra.gains.music;
      sounds.effects.gain.value = window.zekra.gains.effects;
      window.zekra.gains = { music: sounds.music.gain.value, effects: sounds.effects.gain.value };
    }
    const word = ` - ${(window.zekra.language || 'ja') === 'ja' ? '消音' : 'muted'}`;
    document.title = `Zekra for Windows${level.muted ? word : ''}`;
    const item = document.getElementById('mute');
    if (item) item.setAttribute('aria-checked', String(level.muted));
  }
  function setSound(changes) {
    Object.assign(level, changes);
    localStorage.setItem(soundKey, JSON.stringify(level));
    applySound();
  }
  function startSound() {
    if (sounds.context) return;
    sounds.context = new AudioContext();
    sounds.music = sounds.context.createGain();
    sounds.effects = sounds.context.createGain();
    sounds.music.connect(sounds.context.destination);
    sounds.effects.connect(sounds.context.destination);
    applySound();
    window.zekra.sound = true;
    loadMusic();
    for (const name of ['sini.wav', 'ohyeah.wav', 'au.wav', 'cong.wav', 'over.wav']) {
      fetch(name).then((r) => r.arrayBuffer()).then((b) => sounds.context.decodeAudioData(b))
        .then((decoded) => { sounds.buffers[name] = decoded; }).catch(() => {});
    }
  }
  // Difference 68: the tune, one loop of it rendered at build time; the
  // game restarts its music every 190 seconds, so the loop does.
  const music = { buffer: null, source: null, wanted: false, started: 0 };
  function loadMusic() {
    fetch('bgm.opus').then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('no music'))))
      .then((b) => sounds.context.decodeAudioData(b)).then((decoded) => {
        music.buffer = decoded;
        window.zekra.musicSeconds = decoded.duration;
        if (music.wanted) playMusic(true);
      }).catch(() => { window.zekra.music = 'none'; });
  }
  function playMusic(resume = false) {
    music.wanted = true;
    if (!resume) music.started = sounds.context ? sounds.context.currentTime : 0;
    if (!sounds.context || !music.buffer || music.source) return;
    music.source = sounds.context.createBufferSource();
    music.source.buffer = music.buffer;
    music.source.loop = true;
    music.source.loopEnd = Math.min(190, music.buffer.duration);
    music.source.connect(sounds.music);
    const into = (sounds.context.currentTime - music.started) % 190;
    music.source.start(0, into);
    window.zekra.music = 'playing';
  }
  function stopMusic() {
    music.wanted = false;
    if (music.source) music.source.stop();
    music.source = null;
    window.zekra.music = 'stopped';
  }
  function playEffect(name) {
    if (name) window.zekra.lastEffect = name;
    if (!name || !sounds.context || !sounds.buffers[name]) return;
    const source = sounds.context.createBufferSource();
    source.buffer = sounds.buffers[name];
    source.connect(sounds.effects);
    source.start();
  }

  // Keys as the player chose them (zekra-keys.js), the desktop's by
  // default: arrows, keypad 8 2 4 6, W A S D steer; Space fires; Enter
  // presses the shown button; P pauses; M mutes.
  const actionBits = { up: 1, down: 2, right: 4, left: 8, fire: 16 };
  const bitOf = (code) => actionBits[window.zekraKeys.actionOf(code)] || 0;
  let held = 0;
  let paused = false;
  // Enter and the controller's button press Start! or Retry, whichever
  // shows, as the desktop's: never End.
  function pressShownButton() {
    const shown = [buttons.start, buttons.retry].find((b) => !b.hidden);
    if (shown) shown.click();
  }
  const dialogOpen = () => document.querySelector('dialog[open]') !== null;
  addEventListener('keydown', (e) => {
    startSound();
    if (dialogOpen()) return;  // the dialog's own keys
    const action = window.zekraKeys.actionOf(e.code);
    if (!action || e.altKey) return;
    e.preventDefault();
    if (bitOf(e.code)) {
      held |= bitOf(e.code);
    } else if (e.repeat) {
      // a command acts once for a key held down
    } else if (action === 'button') {
      pressShownButton();
    } else if (action === 'pause') {
      setPaused(!paused);
    } else if (action === 'mute') {
      setSound({ muted: !level.muted });
    } else if (action === 'fullscreen') {
      toggleFullscreen();
    }
  });
  addEventListener('keyup', (e) => {
    held &= ~bitOf(e.code);
    if (dialogOpen()) held = 0;
  });
  addEventListener('blur', () => { held = 0; });
  addEventListener('mousedown', startSound);
  // Difference 64: a hidden tab pauses play until P, as another program
  // taking the keyboard pauses the desktop's.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      setPaused(true);
      held = 0;
    }
  });

  // Controllers through the Gamepad API, as the player chose their buttons
  // (zekra-pad.js): the d-pad and the left stick steer, the fire buttons
  // fire, the pause buttons pause, the shown button's press Start! or
  // Retry, whichever shows. While the controls dialog waits for a button,
  // a press goes to it instead.
  const padWas = { start: false, pause: false };
  function padKeys() {
    const pad = window.zekraPad.read(navigator.getGamepads ? navigator.getGamepads() : []);
    if (window.zekraPad.watch) pad.pressed.forEach(window.zekraPad.watch);
    if (pad.start && !padWas.start && !dialogOpen()) {
      startSound();
      pressShownButton();
    }
    if (pad.pause && !padWas.pause && !dialogOpen()) setPaused(!paused);
    padWas.start = pad.start;
    padWas.pause = pad.pause;
    return dialogOpen() ? 0 : pad.bits;
  }
  let padHeld = 0;

  // Paused play shows the marker, as the window does.
  // As the desktop's: only play pauses (the title, game over and a watch
  // never do), and whatever leaves play leaves the pause too.
  function setPaused(on) {
    if (on === paused || mode !== 'play') return;
    paused = on;
    window.zekra.paused = on;
    call.pauseMarker(on ? 1 : 0, (window.zekra.language || 'ja') === 'ja' ? 'P で再開' : 'P to go on');
    show();
  }

  let mode = 'title';
  // window.zekra.frame is the frames played of the game or the watch in
  // every mode: 0 on the title, the game's own in game over.
  function setMode(next) {
    mode = next;
    window.zekra.mode = next;
    window.zekra.frame = call.frames();
    if (next !== 'play') paused = window.zekra.paused = false;
    buttons.start.hidden = next !== 'title';
    buttons.end.hidden = next !== 'gameover';
    buttons.retry.hidden = next !== 'gameover' && !(next === 'watched' && !params.has('watch'));
  }
  buttons.start.addEventListener('click', () => {
    startSound();
    call.start();
    setMode('play');
    playMusic();
  });
  buttons.retry.addEventListener('click', () => { call.retry(seed()); setMode('title'); });
  buttons.end.addEventListener('click', () => { setMode('ended'); });
  // Difference 72: the Game menu's Exit cannot close a browser's tab; it
  // ends what runs (a game in play is recorded to where it got) and shows
  // the title, as a new start of the program would.
  document.getElementById('game-exit').addEventListener('click', () => {
    if (mode === 'play' && call.endGame()) keepRecording();
    stopMusic();
    setPaused(false);
    call.retry(seed());
    setMode('title');
  });

  // One step of the current mode; returns the milliseconds until the next.
  function step() {
    switch (mode) {
    case 'title':
      call.titleFrame();
      return 20;
    case 'play':
      if (paused) return 20;
      window.zekra.score = call.score();
      if (call.playFrame(held | padHeld) !== 0) {
        setMode('gameover');
        stopMusic();
        gameEnded();
      }
      playEffect(call.effect());
      window.zekra.frame = call.frames();
      window.zekra.shipX = call.shipX();
      return 20;
    case 'gameover':
      call.gameOverFrame();
      return 25;
    case 'watch':
      if (call.watchFrame() === 0) {
        setMode('watched');
      } else {
        playEffect(call.effect());
        window.zekra.frame = call.frames();
      }
      return 20;
    default:
      return 20;
    }
  }

  // The BEST 5 table in the browser's storage, as the 100 bytes of the
  // desktop's VELKORA.dta (Difference 65).
  const tableKey = 'zekra.VELKORA.dta';
  function tableToStorage() {
    const bytes = game.HEAPU8.slice(call.tableBytes(), call.tableBytes() + 100);
    localStorage.setItem(tableKey, btoa(String.fromCharCode(...bytes)));
    return bytes;
  }
  function tableFromBytes(bytes) {
    const at = game._malloc(100);
    game.HEAPU8.set(bytes, at);
    call.setTable(at);
    game._free(at);
  }
  function loadTable() {
    const kept = localStorage.getItem(tableKey);
    if (!kept) return;
    const bytes = Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
    if (bytes.length === 100) tableFromBytes(bytes);
  }
  const dialogs = { entry: document.getElementById('entry'), best5: document.getElementById('best5') };
  // Each place whose game is kept has a play button (a double click on its
  // row does the same): the game is watched in the playfield.
  function showBest5() {
    const table = document.getElementById('best5-table');
    table.replaceChildren();
    const kept = keptRecordings();
    const games = call.tableGames(storedTexts(kept)).split(',').map(Number);
    for (let k = 0; k < 5; ++k) {
      const row = table.insertRow();
      const cell = row.insertCell();
      cell.append(playButton(games[k] >= 0 ? kept[games[k]] : null), String(call.tableScore(k)));
      row.insertCell().textContent = call.tableName(k);
      if (games[k] >= 0) row.addEventListener('dblclick', () => watchKept(kept[games[k]]));
    }
    held = 0;
    dialogs.best5.showModal();
  }
  function playButton(kept) {
    const button = document.createElement('button');
    button.className = 'play';
    button.type = 'button';
    button.tabIndex = -1;  // OK keeps the focus, and Enter presses it
    button.innerHTML = '<svg width="10" height="12" viewBox="0 0 10 12"><polygon points="1,1 9,6 1,11" fill="#060"/></svg>';
    if (kept) {
      button.title = (window.zekra.language || 'ja') === 'ja' ? 'この記録を再生する' : 'Watch this game';
      button.addEventListener('click', () => watchKept(kept));
    } else {
      button.style.visibility = 'hidden';
    }
    return button;
  }
  // Difference 69: the watch takes the playfield's place.
  function watchKept(kept) {
    dialogs.best5.close();
    startWatch(new TextEncoder().encode(kept.text));
  }
  // Difference 66: the games in the browser's storage as the desktop's
  // folder keeps them (the last 50 and the table's), the newest
  // downloadable from the bar.
  const recordingsKey = 'zekra.recordings';
  const keptRecordings = () => JSON.parse(localStorage.getItem(recordingsKey) || '[]');
  // Only their opening comment lines, which say the game's score and names.
  const storedTexts = (kept) => kept.map((g) => g.text.match(/^(#[^\n\x1e]*\n)*/)[0]).join('\x1e');
  function keepRecording() {
    let kept = keptRecordings();
    kept.push({ when: new Date().toISOString(), text: call.recording() });
    const keep = call.keptGames(storedTexts(kept));
    kept = kept.filter((_, i) => keep[i] === '1');
    try {
      localStorage.setItem(recordingsKey, JSON.stringify(kept));
    } catch (e) { /* storage full: the table matters more */ }
    document.getElementById('recording-save').disabled = false;
  }
  // A game whose score enters the table is kept once its name is, which
  // its recording names as the desktop's do.
  function gameEnded() {
    if (!call.scoreRanks()) {
      keepRecording();
      return;
    }
    held = 0;
    const name = document.getElementById('entry-name');
    name.value = '';
    playEffect('cong.wav');
    dialogs.entry.showModal();
    name.focus();
  }
  dialogs.entry.addEventListener('cancel', (e) => e.preventDefault());  // Escape does nothing
  dialogs.entry.addEventListener('close', () => {
    const shows = call.rank(document.getElementById('entry-name').value);
    tableToStorage();
    keepRecording();
    if (shows) showBest5();
  });
  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  document.getElementById('best5-show').addEventListener('click', showBest5);
  document.getElementById('best5-export').addEventListener('click', () => download('VELKORA.dta', tableToStorage()));
  document.getElementById('best5-import').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    // A table file is exactly 100 bytes and names of at most 15 bytes.
    const names = [0, 1, 2, 3, 4].map((k) => bytes[20 + 16 * k]);
    if (bytes.length !== 100 || names.some((n) => n > 15)) {
      window.zekra.refused = file.name;
      alert(`${file.name}: BEST5 の表ではありません（VELKORA.dta は 100 バイトです）。表はそのままです。`);
      return;
    }
    tableFromBytes(bytes);
    tableToStorage();
    showBest5();
  });
  // Named by the game's start in UTC, as the desktop names its recordings:
  // 20261220-110140-123.replay.
  const recordingName = (when) => `${when.replace(/[-:]/g, '').replace('T', '-').replace('.', '-').slice(0, 19)}.replay`;
  // Every kept game, newest first, each downloadable.
  document.getElementById('recordings-show').addEventListener('click', () => {
    const list = document.getElementById('recordings-list');
    list.replaceChildren();
    const kept = JSON.parse(localStorage.getItem(recordingsKey) || '[]');
    for (const game of kept.slice().reverse()) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([game.text]));
      link.download = recordingName(game.when);
      link.textContent = `${game.when.slice(0, 19).replace('T', ' ')}  ${(game.text.match(/# score: (\d+)/) || [])[1] || ''}`;
      list.append(Object.assign(document.createElement('li'), { className: 'recording' }));
      list.lastChild.append(link);
    }
    held = 0;
    document.getElementById('recordings').showModal();
  });
  // A recording from this page, from the desktop or any replay file, watched.
  document.getElementById('recording-open').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file && !startWatch(new Uint8Array(await file.arrayBuffer()))) alert(`${file.name}: ${call.problem()}`);
  });
  document.getElementById('recording-save').addEventListener('click', () => {
    const kept = JSON.parse(localStorage.getItem(recordingsKey) || '[]');
    if (kept.length) download(recordingName(kept[kept.length - 1].when), kept[kept.length - 1].text);
  });

  const params = new URLSearchParams(location.search);
  const hold = params.has('hold') ? Number(params.get('hold')) : Infinity;
  function startWatch(text) {
    stopMusic();
    const at = game._malloc(text.length);
    game.HEAPU8.set(text, at);
    const status = call.watch(at, text.length);
    game._free(at);
    if (status === 0) {
      setMode('watch');
    } else {
      window.zekra.problem = call.problem();
    }
    return status === 0;
  }
  if (params.has('watch')) {
    call.create(seed(), 0, 1);
    if (!startWatch(new Uint8Array(await (await fetch(params.get('watch'))).arrayBuffer()))) setMode('watched');
  } else {
    call.create(seed(), 0, 1);
    loadTable();
    if (localStorage.getItem(recordingsKey)) document.getElementById('recording-save').disabled = false;
    setMode('title');
  }

  // The page's clock decides: a frame is due every 20 ms (25 in game over);
  // the display shows the last one drawn at its own pace.
  let due = performance.now();
  if (params.get('challenge') === '1') call.setSetting(3, 1);
  // For the menus (zekra-menus.js): the settings, and the keys let go.
  window.zekraGame = {
    setSetting: call.setSetting,
    setting: call.setting,
    release: () => { held = 0; },
    sound: () => ({ ...level }),
    setSound,
    applySound,
    playEffect: (name) => { startSound(); playEffect(name); },
  };
  applySound();
  // The help's picture of the power-up: its sprite, the sheet's left half.
  (() => {
    const w = game._zekra_power_width();
    const h = game._zekra_power_height();
    const words = new Uint32Array(game.HEAPU8.buffer, game._zekra_power_sheet(), w * h);
    const target = document.getElementById('help-power');
    target.width = w / 2;
    target.height = h;
    const c = target.getContext('2d');
    const image = c.createImageData(w / 2, h);
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w / 2; ++x) {
        const v = words[y * w + x];
        image.data.set([(v >>> 16) & 255, (v >>> 8) & 255, v & 255, 255], (y * (w / 2) + x) * 4);
      }
    }
    c.putImageData(image, 0, 0);
  })();
  // Challenge mode: as many play frames as the browser allows between two
  // displayed frames, leaving it time to show them.
  function runFlatOut(now) {
    let ran = 0;
    while (performance.now() - now < 12) {
      step();
      ++ran;
      if (mode === 'watch' && window.zekra.frame >= hold) {
        show();
        window.zekra.held = true;
        return -1;
      }
      if (mode !== 'play' && mode !== 'watch') break;
    }
    return ran;
  }
  function animate(now) {
    if (window.zekra.held) return;
    padHeld = padKeys();
    if (call.setting(3) && (mode === 'play' || mode === 'watch') && !paused) {
      if (runFlatOut(now) < 0) return;
      show();
      due = performance.now();
      requestAnimationFrame(animate);
      return;
    }
    let ran = 0;
    // Late frames are made up for only as far as a slow display's refresh
    // needs (three frames): after a longer stall the page goes on from now,
    // as the desktop's wait does, rather than running a burst of frames.
    if (now - due > 60) due = now - 60;
    while (now >= due && ran < 12) {
      due += step();
      ++ran;
      if (mode === 'watch' && window.zekra.frame >= hold) {
        show();
        window.zekra.held = true;
        return;
      }
    }
    if (ran > 0) {
      show();
      if (!window.zekra.firstFrame) window.zekra.firstFrame = performance.now();
    }
    requestAnimationFrame(animate);
  }
  requestAnimationFrame(animate);
})();
