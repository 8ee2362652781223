#!/usr/bin/env python3
"""Every text the toy shows, in both languages, is drawn from the browser build's font subsets:
each of its characters is among those src/web/shown_chars.py collects for pyftsubset. The
texts are read from the toy itself, headless, from dumps of the splash, the title, the parents'
gate, the camera's error box and the options panel (every text object of those scenes, shown
or not yet).

    shown_text_test.py PROGRAM SRC_DIR OUT_DIR
"""
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "src/web"))
from shown_chars import shown_chars  # noqa: E402

# Each run: its options and script; every dump of it is read. The splash is skipped with a
# tap; the options open by the parents' long press (a finger held on the wall, then slid onto
# the gear); a stored camera mode with no camera shows the error box.
RUNS = {
    "title": (
        [],
        ["at 0.5 dump splash", "at 1.0 tap 480 320", "at 4.0 dump title", "at 4.2 tap @btn_webpage",
         "at 4.8 dump gate"],
        5.0,
    ),
    "camera": (["--start-scene", "SceneTitle", "--set", "212=3", "--camera", "none"], ["at 0.5 dump error"], 0.6),
    "options": (
        ["--start-scene", "SceneElevator"],
        ["at 0.5 down 0 120 320", "at 1.2 move 0 100 100", "at 2.8 up 0", "at 3.6 dump options"],
        3.8,
    ),
}


def texts_of(program: str, out: pathlib.Path, lang: str, name: str) -> dict[str, list[str]]:
    """The texts of each dump of one run, by the dump's label."""
    folder = out / f"{name}-{lang}"
    folder.mkdir(parents=True, exist_ok=True)
    options, script, seconds = RUNS[name]
    (folder / "run.script").write_text("\n".join(script) + "\n", encoding="utf-8")
    trace = folder / "trace.jsonl"
    cmd = [program, "--headless", "--fixed-dt", "0.0166667", "--seed", "3", "--lang", lang,
           "--seconds", str(seconds), "--data-dir", str(folder / "data"), "--script", str(folder / "run.script"),
           "--trace", str(trace), *options]
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(cmd)} ended with {done.returncode}:\n{done.stderr[-2000:]}")
    dumps: dict[str, list[str]] = {}
    for line in trace.read_text(encoding="utf-8").splitlines():
        event = json.loads(line)
        if event.get("ev") == "dump":
            dumps[event["label"]] = [o["text"] for o in event["objects"] if o.get("text")]
    return dumps


def main(argv: list[str]) -> int:
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    program, src, out = argv[1], pathlib.Path(argv[2]), pathlib.Path(argv[3])
    subset = set(shown_chars(src))
    failures = []
    seen = set()
    for lang in ("ja", "en"):
        for name, (_, script, _) in RUNS.items():
            dumps = texts_of(program, out, lang, name)
            for label in (s.split()[-1] for s in script if " dump " in s):
                texts = dumps.get(label)
                if not texts:
                    failures.append(f"{lang} {name}: the dump '{label}' holds no text (the run went elsewhere?)")
                    continue
                for text in texts:
                    seen.update(text)
                    missing = sorted({c for c in text if c not in subset and c != "\n"})
                    if missing:
                        failures.append(f"{lang} {label}: {text!r} has {''.join(missing)!r}, outside the subset")
    # The runs must have shown Japanese at all, or the check above proved nothing.
    if not any(ord(c) > 0x3000 for c in seen):
        failures.append("no Japanese text was seen in any dump")
    for f in failures:
        print("shown text: " + f, file=sys.stderr)
    if failures:
        return 1
    print(f"shown text: {len(seen)} different characters shown, all in the fonts' subset")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
