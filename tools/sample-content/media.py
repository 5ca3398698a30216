"""ffmpeg command lines for the sample videos and pictures.

Every command is built to give the same bytes on every run with the same ffmpeg: bit-exact flags keep
version strings and times out of the files, and x264 gets a fixed thread count because its output depends
on it.
"""

import os
import re
import subprocess
from dataclasses import dataclass

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# drawtext reads its texts from files, so that no title needs filter escaping; the paths themselves are
# put into the filter unescaped and must stay plain.
_PLAIN_PATH = re.compile(r"^[A-Za-z0-9_./+-]+$")

_BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1"]


@dataclass(frozen=True)
class Job:
    """One ffmpeg run that writes one file."""
    output: str
    args: tuple


def _plain(path: str) -> str:
    if not _PLAIN_PATH.match(path):
        raise ValueError(f"path not usable inside an ffmpeg filter: {path!r}")
    return path


def fitted_font_size(text: str, width: int, largest: int, em_per_char: float = 0.68) -> int:
    # DejaVu Sans Bold averages about 0.68 em per character (capitals nearer 0.8); keep a margin of a
    # tenth of the width.
    if not text:
        return largest
    return max(8, min(largest, int(width * 0.9 / (em_per_char * len(text)))))


class TextFiles:
    """Writes the texts that drawtext reads into one folder, one file per distinct text."""

    def __init__(self, folder: str):
        self._folder = _plain(os.path.abspath(folder))
        self._names = {}
        os.makedirs(self._folder, exist_ok=True)

    def path(self, text: str) -> str:
        name = self._names.get(text)
        if name is None:
            name = f"t{len(self._names):04d}.txt"
            with open(os.path.join(self._folder, name), "w", encoding="utf-8") as f:
                f.write(text)
            self._names[text] = name
        return os.path.join(self._folder, name)


def _drawtext(textfile: str, size: int, y: str, font: str = FONT_BOLD, border: int = 0, x: str = "(w-text_w)/2",
              colour: str = "white") -> str:
    parts = [f"fontfile={_plain(font)}", f"textfile={_plain(textfile)}", f"fontsize={size}",
             f"fontcolor={colour}", f"x={x}", f"y={y}"]
    if border:
        parts += [f"borderw={border}", "bordercolor=black"]
    return "drawtext=" + ":".join(parts)


def video_job(ffmpeg: str, output: str, texts: TextFiles, *, width: int, height: int, colour: str,
              number: int, title: str, label: str, tone_hz: int, seconds: int) -> Job:
    """A season-coloured clip with the episode number and title drawn large, a moving test pattern in a
    corner so that playback visibly runs, and a sine tone."""
    inset_w, inset_h = width // 4, height // 4
    title_size = fitted_font_size(title, width, height // 10)
    number_size = height * 2 // 5
    chain = ",".join([
        f"[0:v][1:v]overlay=x=W-w-{width // 32}:y=H-h-{height // 18}",
        _drawtext(texts.path(title), title_size, "h*0.12", border=max(2, height // 180)),
        _drawtext(texts.path(str(number)), number_size, "(h-text_h)/2+h/20", border=max(3, height // 90)),
        _drawtext(texts.path(label), height // 24, "h/40", font=FONT_REGULAR, x="w/64"),
        "format=yuv420p",
    ])
    args = [
        ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
        "-f", "lavfi", "-i", f"color=c={colour}:s={width}x{height}:r=25:d={seconds}",
        "-f", "lavfi", "-i", f"testsrc2=s={inset_w}x{inset_h}:r=25:d={seconds}",
        "-f", "lavfi", "-i", f"sine=frequency={tone_hz}:sample_rate=44100:duration={seconds}",
        "-filter_complex", chain + "[v]", "-map", "[v]", "-map", "2:a",
        "-c:v", "libx264", "-preset", "veryfast", "-crf", "30", "-profile:v", "main", "-g", "50",
        "-threads", "2",
        "-c:a", "aac", "-b:a", "48k", "-ac", "1",
        "-t", str(seconds), "-movflags", "+faststart", *_BITEXACT, "-flags:a", "+bitexact",
        "-f", "mp4", output,
    ]
    return Job(output, tuple(args))


def picture_job(ffmpeg: str, output: str, texts: TextFiles, *, width: int, height: int, colour: str,
                big_text: str, title: str = "", file_format: str) -> Job:
    """A flat coloured picture with a big centred text and, when the picture is large enough, a title
    near the top. file_format is "jpg" or "png"."""
    filters = [f"drawbox=x=0:y=0:w=iw:h=ih:color=white@0.55:t={max(1, height // 24)}"]
    small = width < 64
    if small:
        big_size = fitted_font_size(big_text, int(width * 0.85), height * 2 // 3, em_per_char=0.8)
    else:
        big_size = fitted_font_size(big_text, width, height * 2 // 5, em_per_char=0.8)
    filters.append(_drawtext(texts.path(big_text), big_size,
                             "(h-text_h)/2+h/12" if title and not small else "(h-text_h)/2",
                             border=0 if small else max(2, height // 100)))
    if title and not small:
        filters.append(_drawtext(texts.path(title), fitted_font_size(title, width, height // 9), "h*0.1",
                                 border=max(1, height // 170)))
    if file_format == "jpg":
        codec = ["-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p"]
    elif file_format == "png":
        codec = ["-c:v", "png", "-pix_fmt", "rgb24"]
    else:
        raise ValueError(file_format)
    args = [
        ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
        "-f", "lavfi", "-i", f"color=c={colour}:s={width}x{height}:d=1",
        "-vf", ",".join(filters), "-frames:v", "1", *codec, *_BITEXACT,
        "-f", "image2", "-update", "1", output,
    ]
    return Job(output, tuple(args))


def run(job: Job) -> str:
    os.makedirs(os.path.dirname(job.output), exist_ok=True)
    result = subprocess.run(job.args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.isfile(job.output):
        raise RuntimeError(f"ffmpeg failed for {job.output} (exit {result.returncode}):\n{result.stderr.strip()}")
    return job.output


def ffmpeg_version(ffmpeg: str) -> str:
    result = subprocess.run([ffmpeg, "-hide_banner", "-version"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    if result.returncode != 0:
        raise RuntimeError(f"cannot run {ffmpeg}: {result.stderr.strip()}")
    return result.stdout.splitlines()[0] if result.stdout else ""
