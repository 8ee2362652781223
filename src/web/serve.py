#!/usr/bin/env python3
"""Serves a gathered site (gather_site.py) the way a good static host does:

    serve.py SITE_DIR PORT [--bind ADDRESS] [--headers FILE]    (ADDRESS 127.0.0.1 unless given)

- a file's precompressed .br or .gz, with its Content-Encoding, to a browser that accepts it
  (brotli first: the wasm is a fifth smaller so than with gzip);
- names that carry their content's hash (elevator-toy.3f2a….wasm) kept for a year, unasked
  (immutable); everything else (the page, sw.js, the manifest) checked again at every use;
- only GET and HEAD, only files inside the site; a query is ignored (index.html?args=…);
- with --headers, the "Name: value" lines of FILE (web/strict-headers) on every answer.
"""
import argparse
import http.server
import pathlib
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
YEAR = "public, max-age=31536000, immutable"


# The precompressed files, best first: their extension and their Content-Encoding.
ENCODINGS = ((".br", "br"), (".gz", "gzip"))


def accepted(header: str) -> set[str]:
    """The codings an Accept-Encoding header accepts ("*" stands for any)."""
    codings = set()
    for part in header.split(","):
        coding, _, q = part.strip().partition(";")
        if q.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            codings.add(coding.strip().lower())
    return codings


def header_lines(path: pathlib.Path) -> list[tuple[str, str]]:
    """The "Name: value" lines of a headers file; # starts a comment."""
    headers = []
    for line in path.read_text(encoding="utf-8").splitlines():
        name, colon, value = line.partition(":")
        if line.startswith("#") or not colon:
            continue
        headers.append((name.strip(), value.strip()))
    return headers


class Handler(http.server.BaseHTTPRequestHandler):
    site: pathlib.Path
    extra: list[tuple[str, str]] = []
    protocol_version = "HTTP/1.1"

    def do_HEAD(self) -> None:
        self.respond(body=False)

    def do_GET(self) -> None:
        self.respond(body=True)

    def end_headers(self) -> None:
        for name, value in self.extra:
            self.send_header(name, value)
        super().end_headers()

    def refuse(self, status: int) -> None:
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def file(self) -> pathlib.Path | None:
        rel = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in rel:
            return None
        if rel.endswith("/"):
            rel += "index.html"
        path = (self.site / ("." + rel)).resolve()
        if self.site not in path.parents or not path.is_file():
            return None
        return path

    def respond(self, body: bool) -> None:
        path = self.file()
        if path is None:
            self.refuse(404)
            return
        codings = accepted(self.headers.get("Accept-Encoding", ""))
        variants = [(path.with_name(path.name + ext), coding) for ext, coding in ENCODINGS]
        variants = [(p, coding) for p, coding in variants if p.is_file()]
        chosen = next(((p, c) for p, c in variants if c in codings or "*" in codings), (path, None))
        data = chosen[0].read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", YEAR if HASHED.search(path.name) else "no-cache")
        if variants:
            self.send_header("Vary", "Accept-Encoding")
        if chosen[1]:
            self.send_header("Content-Encoding", chosen[1])
        self.end_headers()
        if body:
            self.wfile.write(data)

    def do_POST(self) -> None:
        self.refuse(405)

    do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_POST

    def log_message(self, format: str, *args) -> None:  # noqa: A002 (the base class's name)
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address) -> None:
        # A browser that goes away mid-file (a closed tab, a reload) is no fault of ours.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description="Serves the browser build's site.")
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("port", type=int)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--headers", type=pathlib.Path, help="a file of headers sent with every answer")
    args = parser.parse_args(argv[1:])
    Handler.site = args.site.resolve()
    if args.headers:
        Handler.extra = header_lines(args.headers)
    server = Server((args.bind, args.port), Handler)
    server.verbose = not args.quiet
    print(f"web: serving http://{args.bind}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
