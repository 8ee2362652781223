#!/usr/bin/env python3
"""Gathers the browser build into a folder any static host can serve.

    gather_site.py BUILD_DIR WEB_DIR SITE_DIR

From BUILD_DIR (the web preset's src/): the page (elevator-toy.html, made from
WEB_DIR/shell.html) as index.html, and the program's .js, .wasm and packed .data under names
that carry a hash of their bytes (elevator-toy.3f2a….wasm), so that a host may let browsers
keep them for a year: a new build has new names. From WEB_DIR: every other file as it is
(manifest, icons, the page's scripts), sw.js with this build's name and file list written in,
delivery.js with the names of the program's code and of the packs it takes in while it plays
(the page asks for them itself, once it has painted its start card).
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
# The packs the program takes in while it plays (emscripten's file_packager: the data and its
# loader, PROGRAM-NAME.data and .js), in the order delivery.js fetches them.
PACKS = ("title", "late")
# Files of WEB_DIR that are not copied as they are.
TEMPLATES = ("shell.html", "sw.js", "delivery.js")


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


def page(build: pathlib.Path, site: pathlib.Path) -> str:
    """index.html without the program's script, which delivery.js adds once the page has
    painted its start card; returns the script's name."""
    text = (build / f"{PROGRAM}.html").read_text(encoding="utf-8")
    script = re.compile(rf'<script[^>]*src="({re.escape(PROGRAM)}\.js)"[^>]*></script>\n?')
    found = script.search(text)
    if not found:
        raise SystemExit(f"gather_site: {PROGRAM}.html has no script {PROGRAM}.js")
    (site / "index.html").write_text(script.sub("", text), encoding="utf-8")
    return found.group(1)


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


def delivery(web: pathlib.Path, site: pathlib.Path, renamed: dict[str, str], script: str) -> None:
    """delivery.js, told the program's script, its code and first pack, and each later
    pack, with their sizes (the first pack is null in a build without one)."""

    def file(name: str) -> dict[str, object]:
        return {"name": renamed[name], "bytes": (site / renamed[name]).stat().st_size}

    packs = [
        {
            "name": name,
            "data": renamed[f"{PROGRAM}-{name}.data"],
            "loader": renamed[f"{PROGRAM}-{name}.js"],
            "bytes": file(f"{PROGRAM}-{name}.data")["bytes"],
        }
        for name in PACKS
        if f"{PROGRAM}-{name}.data" in renamed
    ]
    build = {
        "program": renamed[script],
        "code": file(f"{PROGRAM}.wasm"),
        "first": file(f"{PROGRAM}.data") if f"{PROGRAM}.data" in renamed else None,
        "packs": packs,
    }
    fill(web / "delivery.js", site / "delivery.js", {"DELIVERY": build})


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
    script = page(build, site)
    web_files(web, site)
    delivery(web, site, renamed, script)
    name = service_worker(web, site)
    for path in sorted(site.rglob("*")):
        if path.is_file() and path.suffix in COMPRESSED:
            write_compressed(path)
    print(f"gather_site: build {name}: " + ", ".join(sorted(renamed.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
