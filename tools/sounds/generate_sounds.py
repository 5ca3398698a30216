#!/usr/bin/env python3
"""Makes the app's sound clips with sox: the interface effects and the looped background music.

Every note is a sox synth tone with its own envelope; this script only places the notes in time and
adds them up. Clips land in <out>/Sounds/<key>.ogg (the resource store finds "Sounds/<key>" there).

  generate_sounds.py --out DIR --config Sounds/SoundsConfig.json --stamp FILE   build, skip when up to date
  generate_sounds.py --out DIR --config Sounds/SoundsConfig.json --check        measure the built clips
"""

import argparse
import array
import hashlib
import itertools
import json
import math
import operator
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from typing import Callable

RATE = 44100
SOX = "sox"

# Loudness limits the clips are held to: room below full scale for the mixer and the decoder.
PEAK_LIMIT_DB = -3.0
MUSIC_RMS_LIMIT_DB = -16.0


def fail(message: str) -> None:
    print(f"generate_sounds: {message}", file=sys.stderr)
    sys.exit(1)


def run_sox(args: list[str], stdin: bytes | None = None) -> bytes:
    result = subprocess.run([SOX, *args], input=stdin, capture_output=True)
    if result.returncode != 0:
        fail(f"sox {' '.join(args)} failed:\n{result.stderr.decode(errors='replace')}")
    return result.stdout


def midi(note: int) -> float:
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def fmt(value: float) -> str:
    return f"{value:.6f}".rstrip("0").rstrip(".")


# ---------------------------------------------------------------------------------------------
# Notes: one sox call each, giving interleaved stereo float samples.

@dataclass(frozen=True)
class Partial:
    freq: float
    weight: float
    wave: str = "sine"
    glide_to: float | None = None   # exponential glide reaching this frequency at the note's end


def pan_remix(pan: float) -> list[str]:
    """Mono to stereo at equal power, -1 left to 1 right."""
    angle = (pan + 1.0) * math.pi / 4.0
    return ["remix", f"1v{fmt(math.cos(angle) * math.sqrt(2))}", f"1v{fmt(math.sin(angle) * math.sqrt(2))}"]


def tone(seconds: float, partials: list[Partial], *, attack: float, decay_db_per_s: float = 0.0,
         release: float = 0.02, pan: float = 0.0, effects: tuple[str, ...] = ()) -> array.array:
    """A note with a soft attack, an exponential decay and a short release, panned -1 (left) to 1."""
    length = seconds
    if decay_db_per_s > 0:
        # sox's logarithmic fade falls 100 dB over its length; a longer render sets the slope.
        length = max(seconds, 100.0 / decay_db_per_s)
    args = ["-r", str(RATE), "-c", str(len(partials)), "-n", "-t", "f32", "-", "synth", fmt(length)]
    for p in partials:
        if p.glide_to is None:
            args += [p.wave, fmt(p.freq)]
        else:
            # sox glides over the whole render, which the decay may make longer than the note.
            end = p.freq * (p.glide_to / p.freq) ** (length / seconds)
            args += [p.wave, f"{fmt(p.freq)}-{fmt(end)}"]  # "-" is sox's exponential sweep
    args += ["remix", ",".join(f"{i + 1}v{fmt(p.weight)}" for i, p in enumerate(partials))]
    if decay_db_per_s > 0:
        args += ["fade", "l", "0", fmt(length), fmt(length)]
    args += ["trim", "0", fmt(seconds)]
    args += list(effects)
    args += ["fade", "q", fmt(attack), fmt(seconds), fmt(min(release, seconds - attack))]
    args += pan_remix(pan)
    data = array.array("f")
    data.frombytes(run_sox(args))
    return data


def noise(seconds: float, colour: str, effects: tuple[str, ...], pan: float = 0.0) -> array.array:
    args = ["-r", str(RATE), "-c", "1", "-n", "-t", "f32", "-", "synth", fmt(seconds), colour, *effects]
    args += pan_remix(pan)
    data = array.array("f")
    data.frombytes(run_sox(args))
    return data


class Timeline:
    """Stereo float buffer that notes are added into; with `loop` set, what runs past the end wraps
    to the start, so the clip repeats without a seam."""

    def __init__(self, frames: int, loop: bool = False):
        self.frames = frames
        self.loop = loop
        self.samples = array.array("f", bytes(8 * frames))

    def add(self, at_seconds: float, note: array.array, gain: float = 1.0) -> None:
        if gain != 1.0:
            note = array.array("f", map(operator.mul, note, itertools.repeat(gain)))
        start = 2 * round(at_seconds * RATE)
        total = 2 * self.frames
        offset = 0
        while offset < len(note):
            if start >= total:
                if not self.loop:
                    return
                start -= total
            count = min(len(note) - offset, total - start)
            segment = slice(start, start + count)
            self.samples[segment] = array.array("f", map(operator.add, self.samples[segment],
                                                         note[offset:offset + count]))
            offset += count
            start += count


# ---------------------------------------------------------------------------------------------
# Interface effects.

def click() -> Timeline:
    """A soft bubble pop: a short upward sine sweep with a rounded tail."""
    t = Timeline(round(0.09 * RATE))
    body = tone(0.07, [Partial(420, 0.8, glide_to=980), Partial(840, 0.12, glide_to=1960)], attack=0.002,
                decay_db_per_s=420, release=0.03, effects=("lowpass", "2800"))
    t.add(0.0, body)
    return t


def whoosh(rising: bool) -> Timeline:
    """Soft filtered air whose colour glides up (a window sliding in) or down (sliding out)."""
    seconds = 0.42
    t = Timeline(round((seconds + 0.05) * RATE))
    cents = "+900" if rising else "-900"
    lead = 0.08  # bend fades its output in over its first frames; that part is cut off
    air = noise(seconds + lead, "pinknoise",
                ("highpass", "250", "lowpass", "2200" if rising else "1800",
                 "bend", f"{fmt(lead + 0.02)},{cents},{fmt(seconds - 0.08)}", "trim", fmt(lead),
                 "fade", "h", fmt(0.2 if rising else 0.08), fmt(seconds), fmt(0.22 if rising else 0.3)))
    hum = tone(seconds, [Partial(260, 1.0, glide_to=620) if rising else Partial(560, 1.0, glide_to=240)],
               attack=0.12 if rising else 0.05, release=0.2)
    t.add(0.0, air, 0.55)
    t.add(0.0, hum, 0.12)
    return t


def chime_note(note: int, seconds: float, pan: float) -> array.array:
    f = midi(note)
    return tone(seconds, [Partial(f, 0.72), Partial(2 * f, 0.2), Partial(3 * f, 0.06),
                          Partial(4.2 * f, 0.02)],
                attack=0.004, decay_db_per_s=34, release=0.12, pan=pan, effects=("lowpass", "6000"))


def favourite_chime() -> Timeline:
    """Two bright, rising bell notes: a fourth up, G5 then C6."""
    t = Timeline(round(1.05 * RATE))
    t.add(0.0, chime_note(79, 0.9, -0.15), 0.8)
    t.add(0.14, chime_note(84, 0.9, 0.15), 1.0)
    return t


def error_note(note: int, seconds: float) -> array.array:
    f = midi(note)
    # A rounded, woody tone; the upper partials let a phone speaker carry the low note.
    return tone(seconds, [Partial(f, 0.62), Partial(2 * f, 0.24), Partial(3 * f, 0.1),
                          Partial(4 * f, 0.04)],
                attack=0.012, decay_db_per_s=30, release=0.1, effects=("lowpass", "1800"))


def error_tone() -> Timeline:
    """A gentle low "uh-oh": two soft notes falling a minor third, D4 then B3."""
    t = Timeline(round(0.62 * RATE))
    t.add(0.0, error_note(62, 0.24), 0.9)
    t.add(0.2, error_note(59, 0.4), 1.0)
    return t


# ---------------------------------------------------------------------------------------------
# Background music: a calm tune in C major, 90 beats a minute, 12 bars of 4/4 (32 s), looped.

BEAT = 60.0 / 90.0
BAR = 4 * BEAT

C3, D3, E3, F3, G3, A3, B3 = 48, 50, 52, 53, 55, 57, 59
C4, D4, E4, F4, G4, A4, B4 = 60, 62, 64, 65, 67, 69, 71
C5, D5, E5, F5, G5, A5, B5 = 72, 74, 76, 77, 79, 81, 83
C6 = 84

# name, bass root, pad voicing, arpeggio tones
CHORDS = {
    "C": (36, (E3, G3, C4), (C4, G4, E4, G4, C5, G4, E4, G4)),
    "Am": (45, (E3, A3, C4), (A3, E4, C4, E4, A4, E4, C4, E4)),
    "F": (41, (F3, A3, C4), (F3, C4, A3, C4, F4, C4, A3, C4)),
    "G": (43, (D3, G3, B3), (G3, D4, B3, D4, G4, D4, B3, D4)),
}
PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Am", "G"]

# (note, beats) per bar; each bar adds up to four beats. The last bar leads back to the first.
MELODY = [
    [(C5, 1), (E5, 1), (G5, 1), (E5, 1)],
    [(A5, 1.5), (G5, 0.5), (E5, 2)],
    [(F5, 1), (A5, 1), (G5, 1), (F5, 1)],
    [(E5, 1), (D5, 1), (G5, 2)],
    [(C5, 1), (E5, 1), (G5, 1), (C6, 1)],
    [(B5, 1), (A5, 1), (E5, 2)],
    [(F5, 1), (A5, 1), (C6, 1), (A5, 1)],
    [(G5, 2), (F5, 1), (D5, 1)],
    [(A5, 1.5), (G5, 0.5), (F5, 1), (A5, 1)],
    [(G5, 1.5), (F5, 0.5), (D5, 2)],
    [(E5, 1), (A5, 1), (C6, 1), (B5, 1)],
    [(A5, 1), (G5, 1), (D5, 1), (B4, 1)],
]


def music_box(note: int, seconds: float) -> array.array:
    f = midi(note)
    return tone(seconds, [Partial(f, 0.78), Partial(2 * f, 0.16), Partial(3 * f, 0.04),
                          Partial(5.4 * f, 0.02)],
                attack=0.005, decay_db_per_s=16, release=0.25, pan=-0.2, effects=("lowpass", "5000"))


def pad(voicing: tuple[int, ...], seconds: float) -> array.array:
    # Each chord tone twice, a hair apart, for a slow, warm beating.
    partials = []
    for n in voicing:
        partials += [Partial(midi(n), 0.17), Partial(midi(n) * 1.0035, 0.13, "triangle")]
    return tone(seconds, partials, attack=0.5, release=0.9, effects=("lowpass", "1400"))


def bass(note: int, seconds: float) -> array.array:
    f = midi(note)
    return tone(seconds, [Partial(f, 0.6), Partial(2 * f, 0.3), Partial(3 * f, 0.1)],
                attack=0.015, decay_db_per_s=9, release=0.2, effects=("lowpass", "700"))


def harp(note: int, seconds: float, pan: float) -> array.array:
    f = midi(note)
    return tone(seconds, [Partial(f, 0.8), Partial(2 * f, 0.14), Partial(3 * f, 0.06)],
                attack=0.004, decay_db_per_s=30, release=0.15, pan=pan, effects=("lowpass", "3000"))


def background_music() -> Timeline:
    bars = len(PROGRESSION)
    t = Timeline(round(bars * BAR * RATE), loop=True)
    notes: dict[tuple, array.array] = {}

    def cached(key: tuple, make: Callable[[], array.array]) -> array.array:
        if key not in notes:
            notes[key] = make()
        return notes[key]

    for bar, name in enumerate(PROGRESSION):
        root, voicing, arpeggio = CHORDS[name]
        start = bar * BAR
        t.add(start, cached(("pad", name), lambda: pad(voicing, BAR + 0.8)), 0.55)
        t.add(start, cached(("bass", root), lambda: bass(root, 2 * BEAT + 0.3)), 0.5)
        fifth = root + 7
        t.add(start + 2 * BEAT, cached(("bass", fifth), lambda: bass(fifth, 2 * BEAT + 0.3)), 0.42)
        for i, n in enumerate(arpeggio):
            pan = 0.35 if i % 2 else 0.2
            t.add(start + i * BEAT / 2, cached(("harp", n, pan), lambda: harp(n, 0.7, pan)),
                  0.16 if i % 4 else 0.2)
        at = start
        for n, beats in MELODY[bar]:
            t.add(at, cached(("mel", n, beats), lambda: music_box(n, beats * BEAT + 0.35)), 0.5)
            at += beats * BEAT
        if abs(at - start - BAR) > 1e-9:
            fail(f"melody bar {bar + 1} does not add up to four beats")
    return t


# ---------------------------------------------------------------------------------------------
# The clip table and writing.

@dataclass(frozen=True)
class Clip:
    resource: str                # resource path without extension, as in SoundsConfig.json
    make: Callable[[], Timeline]
    channels: int                # channels of the written file
    min_seconds: float
    max_seconds: float
    peak_db: float = -6.0        # effects a little under full scale; the music lower, it sits behind
    loop: bool = False


CLIPS = [
    Clip("Sounds/ui_click", click, 1, 0.03, 0.2),
    Clip("Sounds/ui_popupShow", lambda: whoosh(True), 1, 0.2, 0.8),
    Clip("Sounds/ui_popupHide", lambda: whoosh(False), 1, 0.2, 0.8),
    Clip("Sounds/s_favouriteAdd", favourite_chime, 1, 0.3, 1.5),
    Clip("Sounds/s_downloadError", error_tone, 1, 0.3, 1.2),
    Clip("Sounds/bg_music1", background_music, 2, 20.0, 40.0, peak_db=-8.0, loop=True),
]
EXTENSION = ".ogg"
OTHER_EXTENSIONS = (".wav",)


def write_clip(clip: Clip, folder: str) -> str:
    timeline = clip.make()
    raw = timeline.samples.tobytes()
    source = ["-t", "f32", "-r", str(RATE), "-c", "2", "-"]
    effects: list[str] = []
    if clip.loop:
        # Reverb over two periods of the loop, keeping the second: its start already carries the
        # tail of the loop's end, so the joint is as smooth as any other moment.
        raw = raw + raw
        effects += ["lowpass", "6500", "reverb", "30", "75", "60", "60", "12", "-5",
                    "trim", f"{timeline.frames}s", f"{timeline.frames}s"]
    if clip.channels == 1:
        effects += ["remix", "1,2"]
    effects += ["gain", "-n", fmt(clip.peak_db)]
    path = os.path.join(folder, clip.resource + EXTENSION)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run_sox([*source, "-C", "6", path, *effects], stdin=raw)
    return path


def config_paths(config_file: str) -> list[tuple[str, str]]:
    try:
        with open(config_file, encoding="utf-8") as f:
            items = json.load(f)
    except (OSError, json.JSONDecodeError) as error:
        fail(f"cannot read {config_file}: {error}")
    if not isinstance(items, list):
        fail(f"{config_file} must hold a JSON array")
    return [(str(i.get("SoundId", "")), str(i.get("ClipResourcesPath", ""))) for i in items]


def check_config_covered(config_file: str) -> None:
    made = {c.resource for c in CLIPS}
    for key, path in config_paths(config_file):
        if "/ru/" in path:
            fail(f"{key}: per-language clips ({path}) are not generated here")
        if path not in made:
            fail(f"{key}: no clip is generated for {path!r}")


def fingerprint(config_file: str) -> str:
    digest = hashlib.sha256()
    with open(__file__, "rb") as f:
        digest.update(f.read())
    with open(config_file, "rb") as f:
        digest.update(f.read())
    return digest.hexdigest()


def outputs(out_root: str) -> list[str]:
    return [os.path.join(out_root, c.resource + EXTENSION) for c in CLIPS]


def build(out_root: str, config_file: str, stamp: str) -> None:
    check_config_covered(config_file)
    wanted = fingerprint(config_file)
    try:
        with open(stamp, encoding="utf-8") as f:
            current = f.read().strip()
    except OSError:
        current = ""
    if current == wanted and all(os.path.isfile(p) for p in outputs(out_root)):
        return
    # Build beside the target and move into place, so a failed run leaves the old clips whole.
    os.makedirs(out_root, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=out_root, prefix=".sounds-") as scratch:
        for clip in CLIPS:
            print(f"generate_sounds: {clip.resource}{EXTENSION}")
            write_clip(clip, scratch)
        for clip in CLIPS:
            target = os.path.join(out_root, clip.resource)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.replace(os.path.join(scratch, clip.resource + EXTENSION), target + EXTENSION)
            for ext in OTHER_EXTENSIONS:
                # A leftover clip of another format would shadow or double this one.
                if os.path.exists(target + ext):
                    os.remove(target + ext)
    os.makedirs(os.path.dirname(os.path.abspath(stamp)), exist_ok=True)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(wanted + "\n")


# ---------------------------------------------------------------------------------------------
# Checking the built clips.

def measure(path: str) -> dict[str, float]:
    result = subprocess.run([SOX, path, "-n", "stats"], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"cannot read {path}: {result.stderr}")
    values: dict[str, float] = {}
    for line in result.stderr.splitlines():
        match = re.match(r"^(Pk lev dB|RMS lev dB|Length s)\s+(-?[\d.]+|-inf)", line)
        if match:
            values[match.group(1)] = float(match.group(2))
    seconds = float(subprocess.run([SOX, "--i", "-D", path], capture_output=True, text=True).stdout or 0)
    values["seconds"] = seconds
    return values


def loop_joint(path: str) -> tuple[float, float]:
    """The sample step across the loop's joint, and the RMS of the steps inside the clip."""
    data = array.array("f")
    data.frombytes(run_sox([path, "-t", "f32", "-c", "1", "-"]))
    steps = sum((b - a) ** 2 for a, b in zip(data, itertools.islice(data, 1, None)))
    return abs(data[0] - data[-1]), math.sqrt(steps / (len(data) - 1))


def check(out_root: str, config_file: str) -> None:
    check_config_covered(config_file)
    problems = []
    for clip, path in zip(CLIPS, outputs(out_root)):
        if not os.path.isfile(path):
            problems.append(f"{path} is missing (build the 'sounds' target first)")
            continue
        m = measure(path)
        print(f"{clip.resource:24} {m['seconds']:6.2f} s  peak {m['Pk lev dB']:6.1f} dBFS  "
              f"RMS {m['RMS lev dB']:6.1f} dBFS")
        if not clip.min_seconds <= m["seconds"] <= clip.max_seconds:
            problems.append(f"{clip.resource}: {m['seconds']:.2f} s is outside "
                            f"{clip.min_seconds}-{clip.max_seconds} s")
        if m["Pk lev dB"] > PEAK_LIMIT_DB:
            problems.append(f"{clip.resource}: peak {m['Pk lev dB']} dBFS is above {PEAK_LIMIT_DB}")
        if clip.loop:
            if m["RMS lev dB"] > MUSIC_RMS_LIMIT_DB:
                problems.append(f"{clip.resource}: RMS {m['RMS lev dB']} dBFS is above {MUSIC_RMS_LIMIT_DB}")
            joint, inner = loop_joint(path)
            print(f"{'':24} loop joint step {joint:.5f} (RMS step inside {inner:.5f})")
            # A seam shows as a step far above the clip's usual sample-to-sample movement.
            if joint > 4 * inner:
                problems.append(f"{clip.resource}: the loop joint jumps by {joint:.4f}")
    if problems:
        fail("\n  ".join(["clip check failed:", *problems]))


def main() -> None:
    global SOX
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="resource root the Sounds folder is written under")
    parser.add_argument("--config", required=True, help="the sound list, Sounds/SoundsConfig.json")
    parser.add_argument("--stamp", help="file holding the fingerprint of the last build")
    parser.add_argument("--sox", default="sox", help="the sox program")
    parser.add_argument("--check", action="store_true", help="measure the built clips instead of building")
    args = parser.parse_args()
    SOX = args.sox
    if args.check:
        check(args.out, args.config)
    else:
        if not args.stamp:
            fail("--stamp is needed to build")
        build(args.out, args.config, args.stamp)


if __name__ == "__main__":
    main()
