"""Reads back what the generator wrote and reports every way it disagrees with the lists.

Pure standard library: MP4, PNG and JPEG headers are parsed here rather than by ffprobe, so the check
runs wherever the generator runs.
"""

import os
import struct


class Problems:
    def __init__(self):
        self.items = []

    def add(self, text: str):
        self.items.append(text)

    def __bool__(self):
        return bool(self.items)


def _read(path: str) -> bytes:
    with open(path, "rb") as f:
        return f.read()


def _boxes(data: bytes, start: int = 0, end: int = None):
    """Yields (type, payload start, box end) of the boxes laid one after another in data[start:end]."""
    end = len(data) if end is None else end
    pos = start
    while pos + 8 <= end:
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        header = 8
        if size == 1:
            if pos + 16 > end:
                return
            size = struct.unpack(">Q", data[pos + 8:pos + 16])[0]
            header = 16
        elif size == 0:
            size = end - pos
        if size < header or pos + size > end:
            return
        yield kind.decode("latin-1"), pos + header, pos + size
        pos += size


def mp4_facts(path: str) -> dict:
    data = _read(path)
    top = list(_boxes(data))
    kinds = [k for k, _, _ in top]
    facts = {"top": kinds, "duration": None, "width": None, "height": None, "video": False, "audio": False}
    moov = next(((s, e) for k, s, e in top if k == "moov"), None)
    if moov is None:
        return facts
    for kind, start, _ in _boxes(data, *moov):
        if kind == "mvhd":
            if data[start] == 1:
                timescale, duration = struct.unpack(">IQ", data[start + 20:start + 32])
            else:
                timescale, duration = struct.unpack(">II", data[start + 12:start + 20])
            facts["duration"] = duration / timescale if timescale else None
    body = data[moov[0]:moov[1]]
    avc = body.find(b"avc1")
    if avc >= 0:
        facts["video"] = True
        # Visual sample entry: 6 reserved, data reference index, 16 bytes of pre-defined fields, then the size.
        facts["width"], facts["height"] = struct.unpack(">HH", body[avc + 4 + 24:avc + 4 + 28])
    facts["audio"] = b"mp4a" in body
    return facts


def png_size(path: str):
    data = _read(path)[:24]
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def jpeg_size(path: str):
    data = _read(path)
    if data[:2] != b"\xff\xd8":
        return None
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            return None
        marker = data[pos + 1]
        if marker in (0xD8, 0x01) or 0xD0 <= marker <= 0xD7:
            pos += 2
            continue
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    return None


def check_size(problems: Problems, path: str, expected: int, what: str):
    if not os.path.isfile(path):
        problems.add(f"{what}: missing file {path}")
        return
    actual = os.path.getsize(path)
    if actual != expected:
        problems.add(f"{what}: size field {expected} but {path} is {actual} bytes")


def check_video(problems: Problems, path: str, width: int, height: int, seconds: float):
    if not os.path.isfile(path):
        return  # reported by the size check
    facts = mp4_facts(path)
    top = facts["top"]
    if not top or top[0] != "ftyp":
        problems.add(f"{path}: does not start with ftyp ({top[:3]})")
    if "moov" not in top or "mdat" not in top or top.index("moov") > top.index("mdat"):
        problems.add(f"{path}: moov is not before mdat (not fast-start): {top}")
    if facts["duration"] is None or abs(facts["duration"] - seconds) > 0.25:
        problems.add(f"{path}: duration {facts['duration']} s, expected {seconds} s")
    if not facts["video"] or not facts["audio"]:
        problems.add(f"{path}: expected H.264 video and AAC audio (avc1 {facts['video']}, mp4a {facts['audio']})")
    if (facts["width"], facts["height"]) != (width, height):
        problems.add(f"{path}: frame {facts['width']}x{facts['height']}, expected {width}x{height}")


def check_picture(problems: Problems, path: str, width: int, height: int, file_format: str):
    if not os.path.isfile(path):
        problems.add(f"missing picture {path}")
        return
    size = png_size(path) if file_format == "png" else jpeg_size(path)
    if size is None:
        problems.add(f"{path}: not a {file_format.upper()} file")
    elif tuple(size) != (width, height):
        problems.add(f"{path}: {size[0]}x{size[1]}, expected {width}x{height}")
