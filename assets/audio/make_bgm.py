#!/usr/bin/env python3
"""Build bgm.mid, the in-game music: a driving A-minor tune at 150 bpm.

Form: intro (4 bars), A (hook twice, 16 bars), B (8 bars twice, the second
with harmony and arpeggio), A' (hook with harmony, 8 bars), ending (2 bars).
Python standard library only; the Standard MIDI File bytes are written here.
Run:  python3 make_bgm.py [output path, default bgm.mid beside this script]
"""

import os
import struct
import sys

PPQ = 480                 # ticks per quarter note
BPM = 150
BAR = 4 * PPQ
STEP = PPQ // 4           # one sixteenth
EIGHTH = PPQ // 2

# Channels and their General MIDI programs (zero-based program numbers).
LEAD, ECHO, BASS, PAD, ARP, HARM, DRUMS = 0, 1, 2, 3, 4, 5, 9
PROGRAMS = {
    LEAD: 80,   # Lead 1 (square)
    ECHO: 80,   # same voice, delayed and quiet: a cheap tape echo
    BASS: 38,   # Synth Bass 1
    PAD: 50,    # Synth Strings 1
    ARP: 81,    # Lead 2 (sawtooth)
    HARM: 62,   # Synth Brass 1
}
PAN = {LEAD: 64, ECHO: 96, BASS: 64, PAD: 40, ARP: 88, HARM: 30, DRUMS: 64}
REVERB = {LEAD: 40, ECHO: 60, BASS: 10, PAD: 70, ARP: 50, HARM: 40, DRUMS: 30}
VOLUME = {LEAD: 120, ECHO: 100, BASS: 100, PAD: 85, ARP: 90, HARM: 100, DRUMS: 110}

# General MIDI percussion keys.
KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE = 36, 38, 39, 42, 46, 49, 51
TOM_HI, TOM_MH, TOM_LM, TOM_LO = 50, 48, 47, 45

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'A4' -> 69, 'G#5' -> 80, 'Bb3' -> 58."""
    value = NOTE_BASE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        value += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


# Chords as (root pitch class, intervals above it).
CHORDS = {
    "Am": (9, (0, 3, 7)), "F": (5, (0, 4, 7)), "G": (7, (0, 4, 7)),
    "Em": (4, (0, 3, 7)), "E": (4, (0, 4, 7)), "Dm": (2, (0, 3, 7)),
    "C": (0, (0, 4, 7)),
}


def chord_classes(chord):
    root, intervals = CHORDS[chord]
    return [(root + i) % 12 for i in intervals]


class Song:
    def __init__(self):
        self.events = {}   # channel -> list of (tick, order, bytes)

    def _add(self, channel, tick, order, data):
        self.events.setdefault(channel, []).append((tick, order, bytes(data)))

    def note(self, channel, tick, length, key, velocity):
        velocity = max(1, min(127, int(velocity)))
        self._add(channel, tick, 1, (0x90 | channel, key, velocity))
        # Offs sort before ons at the same tick, so repeated keys re-strike.
        self._add(channel, tick + length, 0, (0x80 | channel, key, 0))

    def control(self, channel, tick, number, value):
        self._add(channel, tick, -1, (0xB0 | channel, number, value))

    def program(self, channel, tick, number):
        self._add(channel, tick, -2, (0xC0 | channel, number))


def play_line(song, channel, start, line, velocity, legato=0.92):
    """line: list of (note name or 'r', length in sixteenths)."""
    tick = start
    for name, steps in line:
        length = steps * STEP
        if name != "r":
            accent = 8 if (tick - start) % PPQ == 0 else 0
            song.note(channel, tick, int(length * legato), pitch(name),
                      velocity + accent)
        tick += length
    return tick


def parse(text):
    """'A4:2 C5:4 r:2' -> [('A4', 2), ('C5', 4), ('r', 2)] (sixteenths)."""
    out = []
    for item in text.split():
        name, steps = item.split(":")
        out.append((name, int(steps)))
    return out


# ---- The tune --------------------------------------------------------------

# The hook: a rising figure answered a step higher, then a fall.
HOOK = parse("""
    A4:2 A4:2 C5:2 E5:4 D5:2 C5:2 D5:2
    C5:6 A4:2 G4:2 A4:2 C5:4
    B4:2 B4:2 D5:2 G5:4 F5:2 E5:2 D5:2
    E5:8 D5:2 C5:2 B4:2 G4:2
""")
ANSWER_1 = parse("""
    A4:2 A4:2 C5:2 E5:4 D5:2 C5:2 D5:2
    F5:6 E5:2 D5:2 C5:2 D5:4
    D5:2 E5:2 F5:2 G5:4 F5:2 E5:2 D5:2
    E5:6 B4:2 G#4:4 E4:4
""")
ANSWER_2 = parse("""
    A4:2 A4:2 C5:2 E5:4 G5:2 A5:2 G5:2
    A5:6 G5:2 F5:2 E5:2 F5:4
    G5:2 F5:2 E5:2 D5:4 B4:2 C5:2 D5:2
    E5:6 D5:2 C5:2 B4:2 A4:4
""")
ANSWER_FINAL = parse("""
    A4:2 A4:2 C5:2 E5:4 G5:2 A5:2 G5:2
    A5:6 G5:2 F5:2 E5:2 F5:4
    B4:2 D5:2 G5:2 B5:4 A5:2 G5:2 F5:2
    E5:8 G#5:4 B5:4
""")
BRIDGE = parse("""
    C6:8 A5:4 F5:4
    D6:6 B5:2 G5:8
    B5:4 G5:4 E5:4 G5:4
    A5:12 E5:4
    F5:4 A5:4 D6:4 C6:4
    B5:6 A5:2 G5:4 D5:4
    C6:8 B5:4 C6:4
""")
BRIDGE_END_1 = parse("B5:8 G#5:4 E5:4")
BRIDGE_END_2 = parse("B5:4 G#5:4 E5:4 B4:4")
INTRO_PICKUP = parse("r:8 E4:2 G#4:2 B4:2 D5:2")

INTRO_CHORDS = ["Am", "F", "G", "E"]
A1_CHORDS = ["Am", "F", "G", "Em", "Am", "F", "G", "E"]
A2_CHORDS = ["Am", "F", "G", "Em", "Am", "F", "G", "Am"]
A3_CHORDS = ["Am", "F", "G", "Em", "Am", "F", "G", "E"]
B_CHORDS = ["F", "G", "Em", "Am", "Dm", "G", "C", "E"]

# Sections: (name, chords per bar).
FORM = [
    ("intro", INTRO_CHORDS),
    ("A1", A1_CHORDS),
    ("A2", A2_CHORDS),
    ("B1", B_CHORDS),
    ("B2", B_CHORDS),
    ("A3", A3_CHORDS),
    ("end", ["Am", None]),
]


def bass_root(chord):
    """Root in E1..D#2, the octave that keeps a synth bass punchy."""
    root = CHORDS[chord][0]
    key = 24 + root
    return key + 12 if key < 28 else key


def voice_chord(chord, low=55, high=67):
    keys = []
    for pc in chord_classes(chord):
        key = low + (pc - low) % 12
        keys.append(key if key < high else key - 12)
    return sorted(keys)


def harmony_under(key, chord):
    """The highest chord tone at least a minor third below the melody key."""
    classes = chord_classes(chord)
    for below in range(key - 3, key - 13, -1):
        if below % 12 in classes:
            return below
    return key - 12


def bass_bar(song, start, chord, section):
    root = bass_root(chord)
    if section.startswith("B"):
        shape = [0, 12, 0, 12, 7, 12, 0, 12]
    else:
        shape = [0, 0, 12, 0, 0, 12, 0, 12]
    for i, offset in enumerate(shape):
        velocity = 112 if i % 2 == 0 else 92
        song.note(BASS, start + i * EIGHTH, int(EIGHTH * 0.8), root + offset,
                  velocity)


def drum_bar(song, start, kind, fill=False, crash=False):
    """kind: 'sparse' (intro), 'rock' (A), 'drive' (B)."""
    def hit(step, key, velocity):
        song.note(DRUMS, start + step * STEP, STEP, key, velocity)

    if crash:
        hit(0, CRASH, 110)
    last = 8 if fill else 16
    for step in range(0, last, 2):
        if kind == "drive" and step % 4 == 0:
            continue
        key = OPEN_HAT if (step == 14 and not fill) else HAT
        hit(step, key, 80 if step % 4 == 0 else 62)
    if kind == "drive":
        for step in range(0, 16, 4):
            hit(step, RIDE, 75)
    if kind == "sparse":
        kicks, snares = [0, 8], []
    elif kind == "rock":
        kicks, snares = [0, 6, 8, 10], [4, 12]
    else:
        kicks, snares = [0, 4, 8, 12], [4, 12]
    for step in kicks:
        if step < last:
            hit(step, KICK, 115)
    for step in snares:
        if step < last:
            hit(step, SNARE, 105)
    if fill:
        toms = [TOM_HI, TOM_HI, TOM_MH, TOM_MH, TOM_LM, TOM_LM, TOM_LO, SNARE]
        for i, key in enumerate(toms):
            hit(8 + i, key, 90 + i * 4)
        hit(8, KICK, 115)


def arp_bar(song, start, chord, velocity=64):
    keys = voice_chord(chord, 64, 76)
    pattern = keys + [keys[0] + 12]
    for step in range(16):
        song.note(ARP, start + step * STEP, int(STEP * 0.7),
                  pattern[step % len(pattern)], velocity + (8 if step % 4 == 0 else 0))


def melody(song, start, line, chords, harmonise=False, velocity=96):
    steps = sum(n for _, n in line)
    assert steps == 16 * len(chords), f"melody of {steps} steps over {len(chords)} bars"
    play_line(song, LEAD, start, line, velocity)
    play_line(song, ECHO, start + 3 * STEP, line, velocity * 0.6)
    if not harmonise:
        return
    tick = start
    for name, steps in line:
        if name != "r":
            bar = (tick - start) // BAR
            under = harmony_under(pitch(name), chords[bar])
            song.note(HARM, tick, int(steps * STEP * 0.9), under, velocity - 28)
        tick += steps * STEP


def build():
    song = Song()
    for channel, number in PROGRAMS.items():
        song.program(channel, 0, number)
    for channel in PAN:
        song.control(channel, 0, 7, VOLUME[channel])
        song.control(channel, 0, 10, PAN[channel])
        song.control(channel, 0, 91, REVERB[channel])

    tick = 0
    for name, chords in FORM:
        start = tick
        bars = len(chords)
        for i, chord in enumerate(chords):
            bar_start = start + i * BAR
            last_bar = i == bars - 1
            if chord is None:
                continue
            if name == "end":
                # Final hit: everything lands on A and rings out.
                song.note(BASS, bar_start, BAR, bass_root(chord), 118)
                song.note(BASS, bar_start, BAR, bass_root(chord) + 12, 100)
                for key in voice_chord(chord):
                    song.note(PAD, bar_start, 2 * BAR, key, 80)
                song.note(LEAD, bar_start, BAR + BAR // 2, pitch("A5"), 108)
                song.note(HARM, bar_start, BAR + BAR // 2, pitch("E5"), 80)
                song.note(DRUMS, bar_start, STEP, CRASH, 120)
                song.note(DRUMS, bar_start, STEP, KICK, 120)
                continue
            bass_bar(song, bar_start, chord, name)
            for key in voice_chord(chord):
                song.note(PAD, bar_start, BAR - STEP // 2, key,
                          58 if name == "intro" else 66)
            if name == "intro":
                kind = "sparse" if i < 2 else "rock"
            elif name.startswith("B"):
                kind = "drive"
            else:
                kind = "rock"
            drum_bar(song, bar_start, kind, fill=last_bar,
                     crash=(i == 0 or (i == 4 and name != "intro")))
            if name in ("B2", "A3") or (name == "intro" and i >= 2):
                arp_bar(song, bar_start, chord)

        if name == "intro":
            play_line(song, LEAD, start + 3 * BAR, INTRO_PICKUP, 90)
        elif name == "A1":
            melody(song, start, HOOK + ANSWER_1, chords)
        elif name == "A2":
            melody(song, start, HOOK + ANSWER_2, chords)
        elif name == "B1":
            melody(song, start, BRIDGE + BRIDGE_END_1, chords)
        elif name == "B2":
            melody(song, start, BRIDGE + BRIDGE_END_2, chords, harmonise=True)
        elif name == "A3":
            melody(song, start, HOOK + ANSWER_FINAL, chords, harmonise=True)
        tick = start + bars * BAR
    return song, tick


# ---- Standard MIDI File writing -------------------------------------------

def vlq(value):
    """Variable-length quantity, most significant group first."""
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(groups))


def track_chunk(events, end_tick):
    body = bytearray()
    now = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += vlq(tick - now) + data
        now = tick
    body += vlq(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def meta(kind, payload):
    return bytes([0xFF, kind]) + vlq(len(payload)) + payload


def smf_bytes(song, end_tick):
    tempo = 60_000_000 // BPM
    conductor = [
        (0, 0, meta(0x03, b"Zekra BGM")),
        (0, 1, meta(0x58, bytes([4, 2, 24, 8]))),          # 4/4
        (0, 2, meta(0x59, bytes([0, 1]))),                 # A minor
        (0, 3, meta(0x51, tempo.to_bytes(3, "big"))),
    ]
    tracks = [track_chunk(conductor, end_tick)]
    for channel in sorted(song.events):
        tracks.append(track_chunk(song.events[channel], end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    return header + b"".join(tracks)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "bgm.mid")
    song, end_tick = build()
    data = smf_bytes(song, end_tick)
    with open(out, "wb") as f:
        f.write(data)
    seconds = end_tick / PPQ * 60 / BPM
    print(f"wrote {out}: {len(data)} bytes, {seconds:.1f} s at {BPM} bpm")


if __name__ == "__main__":
    main()
