#!/usr/bin/env python3
"""Makes the sample content: the served tree of the content server and the app's shipped copies.

    generate.py --served OUT_DIR --shipped RESOURCES_DIR [--ffmpeg PATH] [--jobs N] [--force]

OUT_DIR is laid out as the server's URL paths. In RESOURCES_DIR only the folders "DefaultResourcesVOD"
and "GamesImg" are written (replaced whole); other generators share that root. Nothing is done when the
stamp beside OUT_DIR holds the hash of this generator's sources and every file it lists is in place.
"""

import sys

sys.dont_write_bytecode = True  # CMake runs this from the source tree; keep it clean

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import tempfile

import media
import sample_data as data
import selfcheck

VIDEO_BASE = "wendle/cgi-bin"
CROSS_PROMO_BASE = "wendle/CrossPromo"
GAMES_BASE = "Games"
SHIPPED_VOD = "DefaultResourcesVOD"
SHIPPED_GAMES_IMG = "GamesImg"
SHIPPED_FOLDERS = (SHIPPED_VOD, SHIPPED_GAMES_IMG)

CATALOGUE_FILE = f"{VIDEO_BASE}/config.json"
CROSS_PROMO_FILE = f"{CROSS_PROMO_BASE}/CrossPromoConfig.json"
GAMES_FILE = f"{GAMES_BASE}/CfgGames.json"
SHIPPED_COPIES = {
    CATALOGUE_FILE: f"{SHIPPED_VOD}/DefaultVideoConfig.json",
    CROSS_PROMO_FILE: f"{SHIPPED_VOD}/DefaultCrossPromoConfig.json",
    GAMES_FILE: f"{SHIPPED_VOD}/DefaultGamesConfig.json",
}

STAMP_FORMAT = 1


# ----- where each file lives -----

def video_path(ep: data.Episode, quality_dir: str) -> str:
    return f"{VIDEO_BASE}/{ep.language}/{ep.season_dir}/{quality_dir}/{ep.id}"


def episode_preview_path(ep: data.Episode, size: str) -> str:
    return f"{VIDEO_BASE}/preview/{size}/{ep.preview_file_name}"


def shipped_small_preview_path(ep: data.Episode) -> str:
    return f"{SHIPPED_VOD}/PreviewLod/{ep.picture_stem}.png"


def cross_promo_preview_path(entry: data.CrossPromoEntry, size: str) -> str:
    return f"{CROSS_PROMO_BASE}/preview/{size}/{entry.id}.jpg"


def game_picture_path(game: data.Game, language: str = "en") -> str:
    return f"{GAMES_BASE}/preview/{game.bundle_id}_{language}.jpg"


def shipped_game_picture_path(game: data.Game) -> str:
    return f"{SHIPPED_GAMES_IMG}/{game.bundle_id}.png"


def square(size: str) -> int:
    return int(size.split("x")[0])


def plain_name(name: str) -> str:
    return name.replace("{0}", "").replace("{1}", "")


def initials(name: str) -> str:
    return "".join(word[0] for word in plain_name(name).split()[:2]).upper()


# ----- media jobs -----

def media_jobs(ffmpeg: str, served: str, shipped: str, texts: media.TextFiles) -> list:
    jobs = []
    for lang_index, pack in enumerate(data.catalogue()):
        for season in pack.seasons:
            for ep in season.episodes:
                for quality_dir, (w, h) in data.VIDEO_QUALITIES.items():
                    label = f"{ep.language.upper()} · {ep.season_dir} · {h}p"
                    jobs.append(media.video_job(
                        ffmpeg, os.path.join(served, video_path(ep, quality_dir)), texts, width=w, height=h,
                        colour=ep.colour, number=ep.number, title=ep.name, label=label,
                        tone_hz=220 + 40 * ep.number + 10 * lang_index, seconds=data.VIDEO_SECONDS))
                for size in data.PREVIEW_SIZES:
                    if size == "32x32" and ep.ships_small_preview:
                        continue
                    jobs.append(media.picture_job(
                        ffmpeg, os.path.join(served, episode_preview_path(ep, size)), texts, width=square(size),
                        height=square(size), colour=ep.colour, big_text=str(ep.number), title=ep.name,
                        file_format="jpg"))
                if ep.ships_small_preview:
                    jobs.append(media.picture_job(
                        ffmpeg, os.path.join(shipped, shipped_small_preview_path(ep)), texts, width=32, height=32,
                        colour=ep.colour, big_text=str(ep.number), file_format="png"))
    for entry in data.CROSS_PROMO:
        first_name = next(iter(entry.names.values()))
        for size in data.PREVIEW_SIZES:
            jobs.append(media.picture_job(
                ffmpeg, os.path.join(served, cross_promo_preview_path(entry, size)), texts, width=square(size),
                height=square(size), colour=entry.colour, big_text=initials(first_name), title=first_name,
                file_format="jpg"))
    gw, gh = data.GAME_PICTURE_SIZE
    for game in data.GAMES:
        jobs.append(media.picture_job(
            ffmpeg, os.path.join(served, game_picture_path(game)), texts, width=gw, height=gh, colour=game.colour,
            big_text=initials(game.name), title=plain_name(game.name), file_format="jpg"))
        jobs.append(media.picture_job(
            ffmpeg, os.path.join(shipped, shipped_game_picture_path(game)), texts, width=gw, height=gh,
            colour=game.colour, big_text=initials(game.name), title=plain_name(game.name), file_format="png"))
        for tr in game.translations:
            if tr.has_picture:
                jobs.append(media.picture_job(
                    ffmpeg, os.path.join(served, game_picture_path(game, tr.language)), texts, width=gw, height=gh,
                    colour=game.colour, big_text=tr.language.upper(), title=plain_name(tr.name), file_format="jpg"))
    return jobs


def run_jobs(jobs: list, workers: int):
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(media.run, job): job for job in jobs}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
            except Exception as error:  # collect them all, report at once
                failures.append(str(error))
    if failures:
        raise RuntimeError(f"{len(failures)} of {len(jobs)} ffmpeg runs failed:\n" + "\n".join(sorted(failures)))


# ----- the lists -----

def file_size(root: str, rel: str) -> int:
    return os.path.getsize(os.path.join(root, rel))


def catalogue_json(served: str) -> list:
    packs = []
    for pack in data.catalogue():
        seasons = []
        for season in pack.seasons:
            series = []
            for ep in season.episodes:
                series.append({
                    "Name": ep.name,
                    "ID": ep.id,
                    "NormalQualityVideoSize": file_size(served, video_path(ep, "Series_720p")),
                    "LowQualityVideoSize": file_size(served, video_path(ep, "Series_480p")),
                    "Preview512Size": file_size(served, episode_preview_path(ep, "512x512")),
                    "Preview256Size": file_size(served, episode_preview_path(ep, "256x256")),
                    "Preview32Size": 0 if ep.ships_small_preview else file_size(
                        served, episode_preview_path(ep, "32x32")),
                    "IsNew": ep.is_new,
                    "Desctription": ep.description,
                    "DesctriptionForSearch": ep.search_words,
                    "Duration": data.DURATION_TEXT,
                    "NextButtonPush": ep.next_button_push,
                })
            seasons.append({"Name": season.name, "DirName": season.dir_name, "Series": series})
        packs.append({"Name": pack.code, "DirName": pack.code, "Seasons": seasons})
    return packs


def cross_promo_json(served: str) -> dict:
    games = []
    for entry in data.CROSS_PROMO:
        games.append({
            "Id": entry.id,
            "LinkAppstore": entry.link_appstore,
            "LinkGooglePlay": entry.link_google_play,
            "Preview512Size": file_size(served, cross_promo_preview_path(entry, "512x512")),
            "Preview256Size": file_size(served, cross_promo_preview_path(entry, "256x256")),
            "Preview32Size": file_size(served, cross_promo_preview_path(entry, "32x32")),
            "DevBuildOnly": entry.dev_build_only,
            "NameText": dict(entry.names),
        })
    return {"CrossPromoGames": games}


def games_json(served: str) -> dict:
    defaults, translations = [], []
    for game in data.GAMES:
        defaults.append({
            "BundleId": game.bundle_id,
            "Name": game.name,
            "Brand": game.brand,
            "IsNew": game.is_new,
            "Mark": game.mark,
            "IsBuy": game.is_buy,
            "AppleId": game.apple_id,
            "Description": game.description,
            "PreviewSize": file_size(served, game_picture_path(game)),
            "OS": list(game.os),
        })
        for tr in game.translations:
            translations.append({
                "BundleId": game.bundle_id,
                "Name": tr.name,
                "Language": tr.language,
                "Description": tr.description,
                "PreviewSize": file_size(served, game_picture_path(game, tr.language)) if tr.has_picture else 0,
            })
    return {"DefaultGames": defaults, "LocalizationGames": translations}


def write_text(root: str, rel: str, text: str):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def dump(value) -> str:
    return json.dumps(value, ensure_ascii=False, indent=2) + "\n"


def write_lists(served: str, shipped: str):
    for rel, value in ((CATALOGUE_FILE, catalogue_json(served)), (CROSS_PROMO_FILE, cross_promo_json(served)),
                       (GAMES_FILE, games_json(served))):
        text = dump(value)
        write_text(served, rel, text)
        write_text(shipped, SHIPPED_COPIES[rel], text)


# ----- self-check: reads the written lists back and holds them against the files -----

def verify(served: str, shipped: str) -> selfcheck.Problems:
    p = selfcheck.Problems()

    def load(root, rel):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            return json.load(f)

    for served_rel, shipped_rel in SHIPPED_COPIES.items():
        with open(os.path.join(served, served_rel), "rb") as a, open(os.path.join(shipped, shipped_rel), "rb") as b:
            if a.read() != b.read():
                p.add(f"shipped copy {shipped_rel} differs from served {served_rel}")

    packs = load(served, CATALOGUE_FILE)
    ids = set()
    episode_count = 0
    if [pk["DirName"] for pk in packs] != list(data.LANGUAGES):
        p.add(f"language packs {[pk['DirName'] for pk in packs]}, expected {list(data.LANGUAGES)}")
    for pack in packs:
        code = pack["DirName"]
        if pack["Name"] != code:
            p.add(f"pack {code}: Name {pack['Name']!r} differs from DirName")
        if len(pack["Seasons"]) < 3:
            p.add(f"pack {code}: only {len(pack['Seasons'])} seasons")
        for season in pack["Seasons"]:
            for s in season["Series"]:
                episode_count += 1
                sid = s["ID"]
                what = f"{code}/{season['DirName']}/{sid}"
                if sid in ids:
                    p.add(f"{what}: id used twice")
                ids.add(sid)
                if len(sid) < 5 or sid[-4] != ".":
                    p.add(f"{what}: id does not end in a dot and a three-character extension")
                try:
                    float(s["NextButtonPush"])
                except ValueError:
                    p.add(f"{what}: NextButtonPush {s['NextButtonPush']!r} is not a number")
                for quality_dir, key in (("Series_480p", "LowQualityVideoSize"), ("Series_720p", "NormalQualityVideoSize")):
                    path = os.path.join(served, VIDEO_BASE, code, season["DirName"], quality_dir, sid)
                    selfcheck.check_size(p, path, s[key], f"{what} {key}")
                    w, h = data.VIDEO_QUALITIES[quality_dir]
                    selfcheck.check_video(p, path, w, h, data.VIDEO_SECONDS)
                preview = sid[:-3] + "jpg"
                for size, key in (("512x512", "Preview512Size"), ("256x256", "Preview256Size"),
                                  ("32x32", "Preview32Size")):
                    path = os.path.join(served, VIDEO_BASE, "preview", size, preview)
                    if key == "Preview32Size" and s[key] == 0:
                        selfcheck.check_picture(p, os.path.join(shipped, SHIPPED_VOD, "PreviewLod", sid[:-4] + ".png"),
                                                32, 32, "png")
                        if os.path.exists(path):
                            p.add(f"{what}: Preview32Size 0 but a served 32x32 preview exists")
                        continue
                    selfcheck.check_size(p, path, s[key], f"{what} {key}")
                    selfcheck.check_picture(p, path, square(size), square(size), "jpg")
    if episode_count < 30:
        p.add(f"only {episode_count} episodes")

    promo = load(served, CROSS_PROMO_FILE)
    for entry in promo["CrossPromoGames"]:
        for size in data.PREVIEW_SIZES:
            path = os.path.join(served, CROSS_PROMO_BASE, "preview", size, entry["Id"] + ".jpg")
            selfcheck.check_size(p, path, entry[f"Preview{square(size)}Size"], f"cross-promotion {entry['Id']}")
            selfcheck.check_picture(p, path, square(size), square(size), "jpg")
    kinds = [(e["DevBuildOnly"], bool(e["LinkGooglePlay"])) for e in promo["CrossPromoGames"]]
    for wanted, text in (((False, True), "a normal entry"), ((True, True), "a debug-only entry")):
        if wanted not in kinds:
            p.add(f"cross-promotion list lacks {text}")
    if not any(not linked for _, linked in kinds):
        p.add("cross-promotion list lacks an entry with an empty link")

    games = load(served, GAMES_FILE)
    gw, gh = data.GAME_PICTURE_SIZE
    for game in games["DefaultGames"]:
        bundle = game["BundleId"]
        path = os.path.join(served, GAMES_BASE, "preview", f"{bundle}_en.jpg")
        selfcheck.check_size(p, path, game["PreviewSize"], f"game {bundle}")
        selfcheck.check_picture(p, path, gw, gh, "jpg")
        selfcheck.check_picture(p, os.path.join(shipped, SHIPPED_GAMES_IMG, bundle + ".png"), gw, gh, "png")
    for tr in games["LocalizationGames"]:
        path = os.path.join(served, GAMES_BASE, "preview", f"{tr['BundleId']}_{tr['Language']}.jpg")
        if tr["PreviewSize"] == 0:
            if os.path.exists(path):
                p.add(f"translation {tr['BundleId']}/{tr['Language']}: PreviewSize 0 but a picture is served")
            continue
        selfcheck.check_size(p, path, tr["PreviewSize"], f"translation {tr['BundleId']}/{tr['Language']}")
        selfcheck.check_picture(p, path, gw, gh, "jpg")
    return p


# ----- stamp -----

def source_hash(ffmpeg_version: str) -> str:
    here = os.path.dirname(os.path.abspath(__file__))
    digest = hashlib.sha256()
    for name in sorted(os.listdir(here)):
        if name.endswith(".py"):
            digest.update(name.encode())
            with open(os.path.join(here, name), "rb") as f:
                digest.update(f.read())
    digest.update(ffmpeg_version.encode())
    return digest.hexdigest()


def list_files(root: str, folders=None) -> dict:
    result = {}
    tops = [os.path.join(root, f) for f in folders] if folders else [root]
    for top in tops:
        for folder, _, files in os.walk(top):
            for name in files:
                path = os.path.join(folder, name)
                result[os.path.relpath(path, root)] = os.path.getsize(path)
    return dict(sorted(result.items()))


def up_to_date(stamp_path: str, expected: dict) -> bool:
    try:
        with open(stamp_path, encoding="utf-8") as f:
            stamp = json.load(f)
    except (OSError, ValueError):
        return False
    if any(stamp.get(k) != v for k, v in expected.items()):
        return False
    for key, root in (("served_files", expected["served"]), ("shipped_files", expected["shipped"])):
        files = stamp.get(key)
        if not files:
            return False
        for rel, size in files.items():
            path = os.path.join(root, rel)
            if not os.path.isfile(path) or os.path.getsize(path) != size:
                return False
    return True


def install(staging_served: str, staging_shipped: str, served: str, shipped: str):
    if os.path.isdir(served):
        shutil.rmtree(served)
    shutil.move(staging_served, served)
    os.makedirs(shipped, exist_ok=True)
    for folder in SHIPPED_FOLDERS:
        target = os.path.join(shipped, folder)
        if os.path.isdir(target):
            shutil.rmtree(target)
        shutil.move(os.path.join(staging_shipped, folder), target)


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--served", required=True, help="root of the content server's tree")
    parser.add_argument("--shipped", required=True, help="resource root that gets DefaultResourcesVOD and GamesImg")
    parser.add_argument("--ffmpeg", default="ffmpeg")
    parser.add_argument("--jobs", type=int, default=8, help="ffmpeg runs at a time")
    parser.add_argument("--force", action="store_true", help="generate even when the stamp says up to date")
    args = parser.parse_args(argv)

    served = os.path.abspath(args.served)
    shipped = os.path.abspath(args.shipped)
    stamp_path = served.rstrip(os.sep) + ".stamp"
    version = media.ffmpeg_version(args.ffmpeg)
    expected = {"format": STAMP_FORMAT, "source": source_hash(version), "served": served, "shipped": shipped}
    if not args.force and up_to_date(stamp_path, expected):
        print("sample content: up to date")
        return 0

    # A run cut short must not leave a stamp that still matches.
    if os.path.exists(stamp_path):
        os.remove(stamp_path)
    staging = served.rstrip(os.sep) + ".staging"
    if os.path.isdir(staging):
        shutil.rmtree(staging)
    staging_served = os.path.join(staging, "served")
    staging_shipped = os.path.join(staging, "shipped")
    os.makedirs(staging_served)
    os.makedirs(staging_shipped)
    text_dir = tempfile.mkdtemp(prefix="sample-content-")
    try:
        jobs = media_jobs(args.ffmpeg, staging_served, staging_shipped, media.TextFiles(text_dir))
        print(f"sample content: {len(jobs)} ffmpeg runs, {args.jobs} at a time")
        run_jobs(jobs, max(1, args.jobs))
        write_lists(staging_served, staging_shipped)
        problems = verify(staging_served, staging_shipped)
        if problems:
            print("sample content: self-check FAILED:", file=sys.stderr)
            for item in problems.items:
                print("  " + item, file=sys.stderr)
            return 1
        install(staging_served, staging_shipped, served, shipped)
    finally:
        shutil.rmtree(text_dir, ignore_errors=True)
        shutil.rmtree(staging, ignore_errors=True)

    stamp = dict(expected, served_files=list_files(served), shipped_files=list_files(shipped, SHIPPED_FOLDERS))
    with open(stamp_path, "w", encoding="utf-8") as f:
        json.dump(stamp, f, indent=1)
        f.write("\n")
    print(f"sample content: wrote {len(stamp['served_files'])} served and {len(stamp['shipped_files'])} shipped files")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (RuntimeError, OSError, ValueError) as error:
        print(f"sample content: {error}", file=sys.stderr)
        sys.exit(1)
