#!/usr/bin/env python3
"""Draws the media of the maker's other apps that the cross-promotion shows.

    generate.py --shipped RESOURCES_DIR [--ffmpeg PATH]   (every build: the back-fill media shipped with the app)
    generate.py --served TREE [--ffmpeg PATH]             (by hand: the configuration servers' test tree)

The shipped media go to PYMO/Android/Crosspromo/BackFillPreCache/ (Banner.png, Interstitial.png, Icon.png,
Rewarded.mp4). The served ones go where the servers keep them, Android/{category}/AppsInfo/{app}/Resources/
(Banner/Banner_{lang}.png, Interstitial/Interstitial_{lang}.png, Rewarded/Rewarded_{lang}.mp4, IconBig.png,
IconSmall.png); tests/data/pymo/server holds a copy made with --served. Nothing is done when the stamp
beside the output holds the hash of this script and of the ffmpeg version.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import hashlib
import os
import subprocess
import tempfile
from dataclasses import dataclass

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1"]


@dataclass(frozen=True)
class App:
    bundle_id: str
    category: str
    names: dict      # language -> name
    taglines: dict   # language -> tagline
    top: str         # gradient colours
    bottom: str
    ink: str         # the outline of the texts
    motif: str       # "flowers" or "wagons"


APPS = (
    App("org.kidscartoons.colors", "kids",
        {"en": "Colour Garden", "ru": "Цветочный сад", "ar": "حديقة الألوان"},
        {"en": "Paint the garden", "ru": "Раскрась сад", "ar": "لوّن الحديقة"},
        "0x9be15d", "0x2e9e5b", "0x1d5e36", "flowers"),
    App("org.kidscartoons.letters", "learning",
        {"en": "Letter Train", "ru": "Поезд букв", "ar": "قطار الحروف"},
        {"en": "Learn the letters", "ru": "Учим буквы", "ar": "تعلّم الحروف"},
        "0x7fd3ff", "0x2f6fd6", "0x1d3e76", "wagons"),
)
LANGUAGES = ("en", "ru", "ar")
LETTERS = {"en": "ABC", "ru": "АБВ", "ar": "أبت"}
# The app that the back-fill units show when nothing has been downloaded.
SHIPPED_APP = APPS[0]


class Texts:
    """drawtext reads its texts from files, so no text needs filter escaping."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def path(self, text):
        self.count += 1
        path = os.path.join(self.folder, f"t{self.count:04d}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path


def drawtext(texts, text, size, x, y, colour="white", border=0, ink="black"):
    parts = [f"fontfile={FONT}", f"textfile={texts.path(text)}", f"fontsize={size}", f"fontcolor={colour}", f"x={x}", f"y={y}"]
    if border:
        parts += [f"borderw={border}", f"bordercolor={ink}"]
    return "drawtext=" + ":".join(parts)


def flower(texts, size, cx, cy, petals, centre="0xffe066"):
    """A flower whose middle is at (cx, cy): each glyph is centred on it by its own drawn box."""
    return [drawtext(texts, "✿", size, f"({cx})-text_w/2", f"({cy})-text_h/2", petals),
            drawtext(texts, "●", size * 0.36, f"({cx})-text_w/2", f"({cy})-text_h/2", centre)]


def motif(texts, app, language, w, h, moving=False):
    """The app's picture: flowers in a meadow, or a train of letter wagons."""
    s = h / 540
    drift = "+t*40" if moving else ""
    if app.motif == "flowers":
        spots = ((0.04, 0.48, 220, "0xff6fa8"), (0.21, 0.61, 160, "0xffd23f"), (0.73, 0.54, 190, "0xb57bff"),
                 (0.58, 0.70, 130, "0xff8c42"), (0.40, 0.76, 100, "0xffffff"))
        filters = []
        for fx, fy, size, colour in spots:
            filters += flower(texts, size * s, f"{fx * w + size * s / 2:.0f}{drift}", f"{fy * h + size * s / 2:.0f}", colour)
        return filters
    filters = [f"drawbox=x=0:y={0.86 * h:.0f}:w={w}:h={0.03 * h:.0f}:color=0x5b4636:t=fill"]
    colours = ("0xff6f61", "0xffd23f", "0x6bd66b")
    for i, letter in enumerate(LETTERS[language]):
        x0 = (0.10 + 0.24 * i) * w
        filters.append(f"drawbox=x={x0:.0f}{drift}:y={0.55 * h:.0f}:w={0.2 * w:.0f}:h={0.27 * h:.0f}:color={colours[i]}:t=fill")
        filters.append(drawtext(texts, letter, 110 * s, f"{x0 + 0.1 * w:.0f}-text_w/2{drift}", f"{0.57 * h:.0f}", "white", max(2, int(5 * s)), app.ink))
        for wheel in (0.04, 0.14):
            filters.append(drawtext(texts, "●", 60 * s, f"{x0 + wheel * w:.0f}{drift}", f"{0.79 * h:.0f}", "0x333333"))
    return filters


def gradient(app, w, h, seconds=1, rate=1):
    return (f"gradients=s={w}x{h}:c0={app.top}:c1={app.bottom}:x0=0:y0=0:x1=0:y1={h}:nb_colors=2:"
            f"d={seconds}:r={rate}:speed=0.00001")


def titles(texts, app, language, w, h, title_y=0.13, tagline=True):
    s = h / 540
    filters = [drawtext(texts, app.names[language], 92 * s, "(w-text_w)/2", f"{title_y * h:.0f}", "white", max(2, int(6 * s)), app.ink)]
    if tagline:
        filters.append(drawtext(texts, app.taglines[language], 46 * s, "(w-text_w)/2", f"{(title_y + 0.22) * h:.0f}", "0xfff6c2",
                                max(2, int(4 * s)), app.ink))
    return filters


def picture(ffmpeg, out, source, filters):
    return [ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i", source,
            "-vf", ",".join(filters), "-frames:v", "1", "-c:v", "png", "-pix_fmt", "rgb24", *BITEXACT,
            "-f", "image2", "-update", "1", out]


def interstitial(ffmpeg, texts, out, app, language):
    w, h = 960, 540
    return picture(ffmpeg, out, gradient(app, w, h), motif(texts, app, language, w, h) + titles(texts, app, language, w, h))


def banner(ffmpeg, texts, out, app, language):
    w, h = 960, 150
    filters = [drawtext(texts, app.names[language], 70, "(w-text_w)/2", "(h-text_h)/2", "white", 5, app.ink)]
    if app.motif == "flowers":
        filters = flower(texts, 120, "80", "h/2", "0xff6fa8") + flower(texts, 110, "w-80", "h/2", "0xb57bff") + filters
    else:
        filters = [f"drawbox=x=30:y=25:w=100:h=100:color=0xff6f61:t=fill", f"drawbox=x=w-130:y=25:w=100:h=100:color=0x6bd66b:t=fill"] + filters
    return picture(ffmpeg, out, gradient(app, w, h), filters)


def icon(ffmpeg, texts, out, app, size):
    s = size / 256
    if app.motif == "flowers":
        filters = flower(texts, 215 * s, "w/2", "h/2", "0xff6fa8")
    else:
        filters = [f"drawbox=x={40 * s:.0f}:y={40 * s:.0f}:w={176 * s:.0f}:h={150 * s:.0f}:color=0xff6f61:t=fill",
                   drawtext(texts, "A", 150 * s, "(w-text_w)/2", f"{45 * s:.0f}", "white", max(2, int(6 * s)), app.ink),
                   drawtext(texts, "●", 70 * s, f"{50 * s:.0f}", f"{170 * s:.0f}", "0x333333"),
                   drawtext(texts, "●", 70 * s, f"{140 * s:.0f}", f"{170 * s:.0f}", "0x333333")]
    filters.append(f"drawbox=x=0:y=0:w=iw:h=ih:color=white@0.8:t={max(2, int(8 * s))}")
    return picture(ffmpeg, out, gradient(app, size, size), filters)


def rewarded(ffmpeg, texts, out, app, language):
    w, h, seconds, rate = 480, 270, 3, 15
    filters = motif(texts, app, language, w, h, moving=True) + titles(texts, app, language, w, h) + ["format=yuv420p"]
    return [ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i", gradient(app, w, h, seconds, rate),
            "-vf", ",".join(filters), "-t", str(seconds), "-c:v", "libx264", "-preset", "veryfast", "-crf", "32", "-g", "45",
            "-threads", "2", "-an", "-movflags", "+faststart", *BITEXACT, "-f", "mp4", out]


def served_jobs(ffmpeg, texts, root):
    jobs = []
    for app in APPS:
        base = os.path.join(root, "Android", app.category, "AppsInfo", app.bundle_id, "Resources")
        for language in LANGUAGES:
            jobs.append(banner(ffmpeg, texts, os.path.join(base, "Banner", f"Banner_{language}.png"), app, language))
            jobs.append(interstitial(ffmpeg, texts, os.path.join(base, "Interstitial", f"Interstitial_{language}.png"), app, language))
            jobs.append(rewarded(ffmpeg, texts, os.path.join(base, "Rewarded", f"Rewarded_{language}.mp4"), app, language))
        jobs.append(icon(ffmpeg, texts, os.path.join(base, "IconBig.png"), app, 256))
        jobs.append(icon(ffmpeg, texts, os.path.join(base, "IconSmall.png"), app, 128))
    return jobs


def shipped_jobs(ffmpeg, texts, root):
    base = os.path.join(root, "PYMO", "Android", "Crosspromo", "BackFillPreCache")
    app = SHIPPED_APP
    return [banner(ffmpeg, texts, os.path.join(base, "Banner.png"), app, "en"),
            interstitial(ffmpeg, texts, os.path.join(base, "Interstitial.png"), app, "en"),
            icon(ffmpeg, texts, os.path.join(base, "Icon.png"), app, 256),
            rewarded(ffmpeg, texts, os.path.join(base, "Rewarded.mp4"), app, "en")]


def run(job):
    out = job[-1]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    result = subprocess.run(job, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.isfile(out):
        raise RuntimeError(f"ffmpeg failed for {out}:\n{result.stderr.strip()}")
    return out


def stamp_text(ffmpeg):
    version = subprocess.run([ffmpeg, "-hide_banner", "-version"], stdout=subprocess.PIPE, text=True).stdout.splitlines()[:1]
    with open(os.path.abspath(__file__), "rb") as f:
        return hashlib.sha256(f.read() + "".join(version).encode()).hexdigest()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shipped", help="the generated resources root")
    parser.add_argument("--served", help="the configuration servers' tree")
    parser.add_argument("--ffmpeg", default="ffmpeg")
    args = parser.parse_args(argv)
    if bool(args.shipped) == bool(args.served):
        parser.error("give one of --shipped and --served")
    root = os.path.abspath(args.shipped or args.served)
    stamp_path = os.path.join(root, "PYMO", "crosspromo-media.stamp") if args.shipped else None
    expected = stamp_text(args.ffmpeg)
    if stamp_path and os.path.isfile(stamp_path):
        with open(stamp_path, encoding="utf-8") as f:
            if f.read().strip() == expected:
                print("cross-promotion media: up to date")
                return 0
    with tempfile.TemporaryDirectory() as folder:
        texts = Texts(folder)
        jobs = shipped_jobs(args.ffmpeg, texts, root) if args.shipped else served_jobs(args.ffmpeg, texts, root)
        for job in jobs:
            run(job)
    if stamp_path:
        with open(stamp_path, "w", encoding="utf-8") as f:
            f.write(expected + "\n")
    print(f"cross-promotion media: {len(jobs)} files in {root}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
