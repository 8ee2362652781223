#!/usr/bin/env python3
"""The characters the toy can draw, for the browser build's font subsets.

Every text the program draws is written in its sources (the captions of both languages, the
dialogs, the number words of the parents' gate are put together from digits written there),
so the set is every character of the C++ sources beyond ASCII, with printable ASCII itself for
whatever is shown in Latin letters. A comment's character costs a glyph or two, never a missing
one. tests/web/shown_text_test.py checks what the toy really shows against this set.

    shown_chars.py SRC_DIR [OUT_FILE]   the characters, one line of UTF-8 (stdout without OUT_FILE)
"""
import pathlib
import re
import sys

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
SOURCES = (".cpp", ".h")
# Characters written as escapes in a literal ("\u200b", a break opportunity).
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def shown_chars(src: pathlib.Path) -> str:
    found = set(ASCII)
    for path in sorted(src.rglob("*")):
        if path.suffix in SOURCES and path.is_file():
            text = path.read_text(encoding="utf-8")
            found.update(c for c in text if ord(c) > 0x7E)
            found.update(chr(int(m.group(1) or m.group(2), 16)) for m in ESCAPE.finditer(text))
    return "".join(sorted(found))


def main(argv: list[str]) -> int:
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    chars = shown_chars(pathlib.Path(argv[1]))
    if len(argv) == 3:
        out = pathlib.Path(argv[2])
        # Written only when it changes, so that the subsets are made again only then.
        if not out.exists() or out.read_text(encoding="utf-8") != chars + "\n":
            out.write_text(chars + "\n", encoding="utf-8")
    else:
        print(chars)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
