#!/usr/bin/env python3
"""Gathers the browser build into a folder any static host can serve.

    gather_site.py BUILD_DIR WEB_DIR SITE_DIR

From BUILD_DIR (the web preset's src/): the page (elevator-toy.html, made from
WEB_DIR/shell.html) as index.html, and the program's .js, .wasm and packed .data under names
that carry a hash of their bytes (elevator-toy.3f2a….wasm), so that a host may let browsers
keep them for a year: a new build has new names. From WEB_DIR: every other file as it is
(manifest, icons, the page's scripts), sw.js with this build's name and file list written in,
late-assets.js with the names of the late pack (the assets the title does not show).
Beside each file that compresses well, a .br (brotli) and a .gz of it (scripts/web's server sends
the one the browser accepts; a static host can do the same).
"""
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

PROGRAM = "elevator-toy"
# Extensions of the program's own files, hashed in their names; the .js last, as it names the others.
HASHED = (".wasm", ".data", ".js")
# What is worth a .gz: text and code, and the packs (mostly PNG pictures and Ogg sounds,
# compressed already, but their fonts and indexes are not). Written where it saves a
# kilobyte at least.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".txt")
# The late pack (emscripten's file_packager: the data and its loader), fetched by
# late-assets.js while the program starts.
LATE = f"{PROGRAM}-late"
# Files of WEB_DIR that are not copied as they are.
TEMPLATES = ("shell.html", "sw.js", "late-assets.js")


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


def hashed_name(name: str, data: bytes) -> str:
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{digest(data)}{dot}{ext}"


def brotli(data: bytes) -> bytes:
    return subprocess.run(["brotli", "-q", "11", "-c"], input=data, capture_output=True, check=True).stdout


def write_compressed(path: pathlib.Path) -> None:
    """NAME.gz and NAME.br beside the file, each where it saves a kilobyte."""
    data = path.read_bytes()
    # mtime 0: the same build gives the same bytes.
    for ext, packed in ((".gz", gzip.compress(data, compresslevel=9, mtime=0)), (".br", brotli(data))):
        if len(packed) <= len(data) - 1024:
            path.with_name(path.name + ext).write_bytes(packed)


def program_files(build: pathlib.Path, site: pathlib.Path) -> dict[str, str]:
    """Copies the program's files under hashed names; returns old name -> new name."""
    renamed: dict[str, str] = {}
    for ext in HASHED:
        for src in sorted(build.glob(f"{PROGRAM}*{ext}")):
            data = src.read_bytes()
            if ext == ".js":
                text = data.decode("utf-8")
                for old, new in renamed.items():
                    text = text.replace(f'"{old}"', f'"{new}"').replace(f"'{old}'", f"'{new}'")
                data = text.encode("utf-8")
            renamed[src.name] = hashed_name(src.name, data)
            (site / renamed[src.name]).write_bytes(data)
    return renamed


def page(build: pathlib.Path, site: pathlib.Path, renamed: dict[str, str]) -> None:
    """index.html, naming the hashed files, and asking for the program's .wasm and first
    pack at once (as its .js will, with the same mode), not only once the .js has run."""
    text = (build / f"{PROGRAM}.html").read_text(encoding="utf-8")
    for old, new in renamed.items():
        text = re.sub(rf'(src|href)="{re.escape(old)}"', rf'\1="{new}"', text)
    early = "".join(
        f'<link rel="preload" href="{renamed[name]}" as="fetch" crossorigin="anonymous">\n'
        for name in (f"{PROGRAM}.wasm", f"{PROGRAM}.data")
        if name in renamed
    )
    # First in the head (after the charset, which must come early), before the scripts.
    head = re.search(r"<meta charset=[^>]*>\n?", text) or re.search(r"<head[^>]*>\n?", text)
    if not head:
        raise SystemExit(f"gather_site: {PROGRAM}.html has no <head>")
    text = text[: head.end()] + early + text[head.end() :]
    (site / "index.html").write_text(text, encoding="utf-8")


def web_files(web: pathlib.Path, site: pathlib.Path) -> None:
    for src in sorted(web.rglob("*")):
        rel = src.relative_to(web)
        if src.is_file() and str(rel) not in TEMPLATES:
            (site / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(src, site / rel)


def fill(template: pathlib.Path, out: pathlib.Path, values: dict[str, object]) -> None:
    """The template with each @KEY@ replaced by its value as JSON."""
    text = template.read_text(encoding="utf-8")
    for key, value in values.items():
        if f"@{key}@" not in text:
            raise SystemExit(f"gather_site: {template} has no @{key}@")
        text = text.replace(f"@{key}@", json.dumps(value))
    out.write_text(text, encoding="utf-8")


def late_pack(web: pathlib.Path, site: pathlib.Path, renamed: dict[str, str]) -> None:
    """late-assets.js, told the late pack's names and size (null without a late pack)."""
    pack = None
    if f"{LATE}.data" in renamed:
        data = renamed[f"{LATE}.data"]
        pack = {
            "data": data,
            "loader": renamed[f"{LATE}.js"],
            "bytes": (site / data).stat().st_size,
            "after": [renamed[f"{PROGRAM}{ext}"] for ext in (".wasm", ".data") if f"{PROGRAM}{ext}" in renamed],
        }
    fill(web / "late-assets.js", site / "late-assets.js", {"LATE_PACK": pack})


def service_worker(web: pathlib.Path, site: pathlib.Path) -> str:
    """sw.js with the build's files (every file of the site) and a name tied to them."""
    files = sorted(
        str(p.relative_to(site)) for p in site.rglob("*") if p.is_file() and p.suffix not in (".gz", ".br")
    )
    build = hashlib.sha256()
    for name in files:
        build.update(name.encode() + b"\0" + (site / name).read_bytes())
    name = build.hexdigest()[:16]
    fill(web / "sw.js", site / "sw.js", {"BUILD": name, "FILES": files})
    return name


def main(argv: list[str]) -> int:
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    build, web, site = (pathlib.Path(a) for a in argv[1:])
    if not shutil.which("brotli"):
        print("gather_site: brotli is not installed (scripts/setup installs it)", file=sys.stderr)
        return 1
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    renamed = program_files(build, site)
    missing = [f"{PROGRAM}{ext}" for ext in (".js", ".wasm") if f"{PROGRAM}{ext}" not in renamed]
    if missing or not (build / f"{PROGRAM}.html").exists():
        print(f"gather_site: the build made no {', '.join(missing) or PROGRAM + '.html'}", file=sys.stderr)
        return 1
    page(build, site, renamed)
    web_files(web, site)
    late_pack(web, site, renamed)
    name = service_worker(web, site)
    for path in sorted(site.rglob("*")):
        if path.is_file() and path.suffix in COMPRESSED:
            write_compressed(path)
    print(f"gather_site: build {name}: " + ", ".join(sorted(renamed.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
