#!/usr/bin/env python3
"""Check the built audio against what the game needs from it.

Effects: 16-bit mono PCM at 22050 or 44100 Hz, a length in the range the
moment calls for, sound from the first 5 ms (the game's effect latency is
counted to the first audible sample), a healthy peak and no clipped runs.
Music: if fluidsynth and the General MIDI soundfont are present, bgm.mid is
rendered and must last 60-120 s and be audible from its start.
Exits non-zero and names every failure.  Run:  python3 check_audio.py
"""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"

# name: (shortest, longest) in seconds
EFFECTS = {
    "sini.wav": (0.6, 1.0),
    "ohyeah.wav": (0.2, 0.6),
    "au.wav": (0.1, 0.5),
    "cong.wav": (1.5, 3.0),
    "over.wav": (1.5, 3.0),
}
AUDIBLE = 10 ** (-50 / 20)      # -50 dBFS counts as sound
LEAD_IN_LIMIT = 0.005           # seconds
FULL_SCALE = 32767


def read_pcm(path):
    with wave.open(path, "rb") as w:
        params = w.getparams()
        frames = w.readframes(params.nframes)
    samples = array.array("h")
    if params.sampwidth == 2:
        samples.frombytes(frames)
        if sys.byteorder == "big":
            samples.byteswap()
    return params, samples


def first_audible(samples, channels):
    limit = AUDIBLE * FULL_SCALE
    for i, s in enumerate(samples):
        if abs(s) > limit:
            return i // channels
    return None


def longest_clipped_run(samples):
    run = best = 0
    for s in samples:
        run = run + 1 if abs(s) >= FULL_SCALE - 1 else 0
        best = max(best, run)
    return best


def check_effect(name, lo, hi):
    problems = []
    params, samples = read_pcm(os.path.join(HERE, name))
    if params.sampwidth != 2:
        return [f"{name}: {8 * params.sampwidth}-bit, not 16-bit"]
    if params.nchannels != 1:
        problems.append(f"{name}: {params.nchannels} channels, not mono")
    if params.framerate not in (22050, 44100):
        problems.append(f"{name}: {params.framerate} Hz")
    seconds = params.nframes / params.framerate
    if not lo <= seconds <= hi:
        problems.append(f"{name}: {seconds:.3f} s, outside {lo}-{hi} s")
    start = first_audible(samples, params.nchannels)
    if start is None:
        problems.append(f"{name}: silent")
    elif start / params.framerate > LEAD_IN_LIMIT:
        problems.append(f"{name}: first sound at {1000 * start / params.framerate:.1f} ms")
    peak = max(abs(s) for s in samples) / FULL_SCALE if samples else 0.0
    if peak < 0.5:
        problems.append(f"{name}: peak only {peak:.2f}")
    if longest_clipped_run(samples) > 2:
        problems.append(f"{name}: clipped")
    print(f"{name}: {seconds:.3f} s, {params.framerate} Hz, peak {peak:.3f}, "
          f"first sound at {1000 * (start or 0) / params.framerate:.2f} ms")
    return problems


def check_music():
    fluidsynth = shutil.which("fluidsynth")
    if not fluidsynth or not os.path.exists(SOUNDFONT):
        print("bgm.mid: fluidsynth or soundfont missing, render skipped")
        return []
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "bgm.wav")
        subprocess.run([fluidsynth, "-ni", SOUNDFONT, os.path.join(HERE, "bgm.mid"),
                        "-F", out, "-r", "44100"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        params, samples = read_pcm(out)
    problems = []
    seconds = params.nframes / params.framerate
    # The render includes the release tail of the last chord.
    if not 60 <= seconds <= 125:
        problems.append(f"bgm.mid: renders to {seconds:.1f} s")
    start = first_audible(samples, params.nchannels)
    if start is None:
        problems.append("bgm.mid: silent")
    elif start / params.framerate > 0.05:
        problems.append(f"bgm.mid: first sound at {start / params.framerate:.3f} s")
    # No long holes: every second of the tune up to the last bar must sound.
    per_second = params.framerate * params.nchannels
    for sec in range(int(seconds) - 6):
        chunk = samples[sec * per_second:(sec + 1) * per_second]
        if max(abs(s) for s in chunk) < AUDIBLE * FULL_SCALE:
            problems.append(f"bgm.mid: silent second at {sec} s")
    peak = max(abs(s) for s in samples) / FULL_SCALE
    print(f"bgm.mid: renders to {seconds:.1f} s, peak {peak:.3f}, "
          f"first sound at {1000 * (start or 0) / params.framerate:.1f} ms")
    return problems


def main():
    problems = []
    for name, (lo, hi) in EFFECTS.items():
        problems += check_effect(name, lo, hi)
    problems += check_music()
    for p in problems:
        print("FAIL", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
