// Plays the browser build in headless Chromium the way a child's fingers do, with touch
// events only: splash, title, start, a trip, the parents' long press into the options,
// a door design chosen there, a reload that must keep it. What the toy does is read from
// its trace, which the page prints as one JSON object per console message. Then the page as
// an app: Chromium finds it installable, a reload with the network off still plays, and a
// new build's service worker waits for the old build's page to close, then drops its cache.
// The site is served by the build's own server (src/web/serve.py). Also measures the
// download (wasm + js, compressed), the first frame (here, and on a 9 and a 1.6 Mbps line
// under Chromium's network emulation) and takes a screenshot of the elevator
// (build/web/elevator.png; `--screenshot docs/web-elevator.png` renews the README's picture).
//
//   node browser_test.mjs [--site DIR] [--chromium PATH] [--screenshot FILE]
//
// Exit code 0 when every step passed; otherwise 1 with the failed step, why, and the
// last console lines of the page.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const limits = { downloadBytes: 1_500_000, firstFrameSeconds: 3 };

// Home lines for the first frame, as Chromium's network emulation makes them: its
// throughput (bits a second) and round trip; the page opened in a fresh profile each time.
const lines = [
    { name: "9 Mbps", bitsPerSecond: 9e6, latencyMs: 40, limitSeconds: 3 },
    { name: "1.6 Mbps", bitsPerSecond: 1.6e6, latencyMs: 150, limitSeconds: 10 },
];

// A landscape tablet-sized touch screen: the toy's screen at launch has this shape.
const viewport = {
    width: 1136,
    height: 640,
    deviceScaleFactor: 1,
    isMobile: true,
    hasTouch: true,
    isLandscape: true,
};

// Where the toy's buttons are at this screen's shape, in design coordinates (960 x 640,
// origin top-left, y down): the centres a headless dump of the native build reports
// (`--screen 1136x640`, field `world`). Every tap is checked against the position the toy
// itself reports, so a wrong table or a wrong touch mapping fails loudly.
const at = {
    splash: [480, 320],
    start: [370, 404], // title: btn_start
    floor2: [686, 360], // elevator: numN2, one floor up from the first
    wall: [120, 320], // elevator: the car's wall, where the long press begins
    optionButton: [100, 100], // elevator: btn_option, shown while a finger is held
    doorOption: [632, 202], // options panel: opt_ev_door
    closePanel: [884, 70], // options panel: btn_close
};

// ---------------------------------------------------------------- arguments

function options(argv) {
    const o = {
        site: path.join(repo, "build/web/site"),
        chromium: process.env.CHROMIUM || "/usr/bin/chromium",
        screenshot: path.join(repo, "build/web/elevator.png"),
    };
    for (let i = 0; i < argv.length; i++) {
        const key = argv[i].replace(/^--/, "");
        if (!(key in o) || i + 1 >= argv.length) {
            console.error(
                `usage: browser_test.mjs [--site DIR] [--chromium PATH] [--screenshot FILE] (not: ${argv[i]})`,
            );
            process.exit(2);
        }
        o[key] = path.resolve(argv[++i]);
    }
    return o;
}

// ---------------------------------------------------------------- failures

class Failure extends Error {}
const fail = (why) => {
    throw new Failure(why);
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---------------------------------------------------------------- the site

/// Serves `root` with the build's own server (src/web/serve.py: the precompressed files,
/// the cache lifetimes) on 127.0.0.1 at a free port.
function serve(root) {
    const server = spawn("python3", [path.join(repo, "src/web/serve.py"), root, "0", "--quiet"], {
        stdio: ["ignore", "pipe", "inherit"],
    });
    return new Promise((ready, broke) => {
        let out = "";
        server.once("error", broke);
        server.once("exit", (code) => broke(new Error(`src/web/serve.py ended (${code}): ${out}`)));
        server.stdout.on("data", (chunk) => {
            out += chunk;
            const m = /serving (http:\/\/[^ ]+\/)/.exec(out);
            if (m) ready({ url: m[1], server: { close: () => server.kill() } });
        });
    });
}

/// Bytes the browser fetches for the program itself (its .wasm and .js, compressed as a
/// server sends them: `ext` "gz" or "br"), the packed assets aside.
function downloadBytes(site, ext) {
    let total = 0;
    const program = new RegExp(`^elevator-toy\\.[0-9a-f]{16}\\.(wasm|js)\\.${ext}$`);
    for (const name of fs.readdirSync(site))
        if (program.test(name)) total += fs.statSync(path.join(site, name)).size;
    if (total === 0) fail(`no compressed program (elevator-toy.<hash>.wasm.${ext}, .js.${ext}) in ${site}`);
    return total;
}

// ---------------------------------------------------------------- the page's console

/// Every console message of the page, the trace's JSON objects parsed.
class Console {
    constructor(page) {
        this.lines = []; // { text, json }
        this.stopped = null; // why the program cannot go on
        page.on("console", (msg) => this.add(msg.text()));
        page.on("pageerror", (err) => {
            this.add("page error: " + err.message);
            this.stopped = this.stopped || "page error: " + err.message;
        });
    }
    add(text) {
        let json = null;
        if (text.startsWith("{"))
            try {
                json = JSON.parse(text);
            } catch {
                json = null;
            }
        if (text.startsWith("the program stopped")) this.stopped = this.stopped || text;
        this.lines.push({ text, json });
    }
    get end() {
        return this.lines.length;
    }
    /// The first line from index `from` on that `match` accepts, waiting for it up to
    /// `seconds`; fails with `what` otherwise. Returns { index, line }.
    async waitFor(what, match, seconds, from) {
        const until = Date.now() + seconds * 1000;
        let i = from;
        for (;;) {
            for (; i < this.lines.length; i++)
                if (match(this.lines[i])) return { index: i, line: this.lines[i] };
            if (this.stopped) fail(`${what}: never came, the program stopped (${this.stopped})`);
            if (Date.now() > until) fail(`${what}: not seen within ${seconds} s`);
            await sleep(25);
        }
    }
    last(n) {
        return this.lines.slice(-n).map((l) => l.text);
    }
}

const scene = (action, name) => (l) =>
    l.json && l.json.ev === "scene" && l.json.action === action && l.json.name === name;
const sound = (action, clip) => (l) =>
    l.json &&
    l.json.ev === "sound" &&
    l.json.action === action &&
    (clip instanceof RegExp ? clip.test(l.json.clip) : l.json.clip === clip);
const fingerDown = (l) => l.json && l.json.ev === "input" && l.json.action === "down";
const anyLanguage = (stem) => new RegExp(`^${stem}_(en|jp)$`);

// ---------------------------------------------------------------- touches

/// Page pixels of a design position. The game's screen keeps the canvas's shape at
/// launch (`launch`); a later resize letterboxes it inside the canvas (`now`), and the
/// 960 x 640 design area sits centred in the screen, as large as fits.
function toPage([dx, dy], launch, now) {
    const s = Math.min(now.width / launch.width, now.height / launch.height);
    const vx = now.x + (now.width - launch.width * s) / 2;
    const vy = now.y + (now.height - launch.height * s) / 2;
    const k = Math.min(launch.width / 960, launch.height / 640);
    return [
        vx + s * ((launch.width - 960 * k) / 2 + dx * k),
        vy + s * ((launch.height - 640 * k) / 2 + dy * k),
    ];
}

class Fingers {
    constructor(page, log) {
        this.page = page;
        this.log = log;
        this.launch = null;
    }
    async rect() {
        return this.page.$eval("#canvas", (c) => {
            const r = c.getBoundingClientRect();
            return { x: r.left, y: r.top, width: r.width, height: r.height };
        });
    }
    /// Remembers the canvas's shape: the game took its screen from it at launch.
    async launched() {
        this.launch = await this.rect();
        if (!(this.launch.width > 0 && this.launch.height > 0))
            fail(`the canvas has no size (${JSON.stringify(this.launch)})`);
    }
    async point(name) {
        const [x, y] = toPage(at[name], this.launch, await this.rect());
        return { x: Math.round(x), y: Math.round(y) };
    }
    /// The toy must report the finger where it was aimed (within 2 design units).
    async landed(name, from) {
        const { line } = await this.log.waitFor(`the touch on ${name} reaching the toy`, fingerDown, 5, from);
        const [x, y] = at[name];
        if (Math.abs(line.json.x - x) > 2 || Math.abs(line.json.y - y) > 2)
            fail(
                `a touch aimed at ${name} (${x}, ${y}) reached the toy at (${line.json.x}, ${line.json.y}):` +
                    " page and game disagree on where the canvas is",
            );
    }
    /// A finger down on `name` for a tenth of a second; returns the console's end before it.
    async tap(name) {
        const from = this.log.end;
        const p = await this.point(name);
        await this.page.touchscreen.touchStart(p.x, p.y);
        await sleep(100);
        await this.page.touchscreen.touchEnd();
        await this.landed(name, from);
        return from;
    }
    async down(name) {
        const from = this.log.end;
        const p = await this.point(name);
        await this.page.touchscreen.touchStart(p.x, p.y);
        await this.landed(name, from);
        return from;
    }
    async slideTo(name) {
        const p = await this.point(name);
        await this.page.touchscreen.touchMove(p.x, p.y);
    }
    async lift() {
        await this.page.touchscreen.touchEnd();
    }
}

// ---------------------------------------------------------------- the steps

/// From a fresh load to the elevator, skipping the splash with a tap. Returns the
/// first frame's mark in seconds since navigation start, or null.
async function toElevator(page, log, fingers, loadStart) {
    const shown = await log.waitFor("the splash scene", scene("activate", "SceneSplash"), 60, loadStart);
    const mark = await log.waitFor(
        "the first-frame mark (mark frame S)",
        (l) => /^mark frame [0-9.]+$/.test(l.text),
        30,
        loadStart,
    );
    await fingers.launched();
    await fingers.tap("splash");
    const title = await log.waitFor(
        "the title after a tap on the splash",
        scene("activate", "SceneTitle"),
        30,
        shown.index,
    );
    await sleep(1500); // the title's cover lifts
    const start = await fingers.tap("start");
    await log.waitFor("the start button's sound (se_ui_ok1)", sound("play", "se_ui_ok1"), 3, start);
    await log.waitFor("the elevator after start", scene("activate", "SceneElevator"), 30, title.index);
    await sleep(1000);
    return Number(mark.line.text.split(" ")[2]);
}

/// One floor up with the doors closed: returns the chime heard on arrival.
async function tripUp(log, fingers) {
    const from = await fingers.tap("floor2");
    const step = async (what, match, seconds, after) =>
        (await log.waitFor(what, match, seconds, after)).index;
    let i = await step("the trip's start (se_ev_move)", sound("play", "se_ev_move"), 5, from);
    const depart = log.lines[i].json.t;
    i = await step("the going-up announcement", sound("play", anyLanguage("se_voice_floor_up")), 3, i);
    i = await step("the hum (se_elevator_loop)", sound("play", "se_elevator_loop"), 5, i);
    const chime = await log.waitFor("the arrival chime", sound("play", /^se_chime_[a-z]+_up$/), 15, i);
    const took = chime.line.json.t - depart;
    // One floor: about 2 s at speed plus the 2 s of starting and stopping.
    if (took < 3 || took > 5.5)
        fail(`the one-floor trip took ${took.toFixed(2)} s of game time, not about 4`);
    i = await step("the hum stopping after arrival", sound("stop", "se_elevator_loop"), 3, chime.index);
    await step("the doors-opening voice", sound("play", anyLanguage("se_voice_door_open")), 4, chime.index);
    return chime.line.json.clip;
}

/// The saved settings as the browser's storage holds them (the IndexedDB database that
/// emscripten's IDBFS keeps for the folder /libsdl), or null before the first save.
function storedPrefs(page) {
    return page.evaluate(
        () =>
            new Promise((done) => {
                const open = indexedDB.open("/libsdl");
                open.onerror = () => done(null);
                open.onsuccess = () => {
                    const db = open.result;
                    if (!db.objectStoreNames.contains("FILE_DATA")) {
                        db.close();
                        done(null);
                        return;
                    }
                    const files = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
                    const all = files.openCursor();
                    let found = null;
                    all.onerror = () => done(null);
                    all.onsuccess = () => {
                        const c = all.result;
                        if (c && !String(c.key).endsWith("/prefs.json")) return c.continue();
                        if (c && c.value.contents)
                            found = new TextDecoder().decode(new Uint8Array(c.value.contents));
                        db.close();
                        done(found);
                    };
                };
            }),
    );
}

/// Waits until the browser's storage holds settings other than `before`.
async function settingsStored(page, log, before, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
        const now = await storedPrefs(page);
        if (now !== null && now !== before) return;
        if (log.stopped) fail(`the settings never reached the browser's storage: ${log.stopped}`);
        if (Date.now() > until)
            fail(`the changed settings did not reach the browser's storage (IndexedDB) within ${seconds} s`);
        await sleep(100);
    }
}

/// The parents' way in: a finger on the wall, slid onto the option button once it
/// shows and held there; then the door design is stepped on, the panel closed, and the
/// change waited for in the browser's storage.
async function chooseNextDoor(page, log, fingers) {
    const before = await storedPrefs(page);
    await fingers.down("wall");
    await sleep(700);
    const moved = log.end;
    await fingers.slideTo("optionButton");
    await log.waitFor(
        "the options panel opening (se_ui_ok1) after the long press",
        sound("play", "se_ui_ok1"),
        5,
        moved,
    );
    await fingers.lift();
    await sleep(800); // the option button's hop, then the panel takes touches
    const door = await fingers.tap("doorOption");
    await log.waitFor("the door option's sound (se_ui_ok2)", sound("play", "se_ui_ok2"), 3, door);
    const close = await fingers.tap("closePanel");
    await log.waitFor("the close button's sound (se_ui_back)", sound("play", "se_ui_back"), 3, close);
    await settingsStored(page, log, before, 10);
}

/// What the page itself promises a child's fingers: none of the browser's gestures
/// (scroll, pinch, double-tap zoom, the long-press menu) starts on the page, the page
/// is not zoomed, and the loading note is gone once the game draws.
async function gesturesStayOff(page) {
    const seen = await page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const allowed = [];
        // Bare events, sent past the canvas: the game's own touch handlers sit on it.
        for (const type of ["touchstart", "touchmove", "gesturestart", "contextmenu", "dblclick"]) {
            const e = new Event(type, { bubbles: true, cancelable: true });
            document.body.dispatchEvent(e);
            if (!e.defaultPrevented) allowed.push(type);
        }
        const style = getComputedStyle(canvas);
        return {
            allowed,
            touchAction: style.touchAction,
            callout: style.webkitTouchCallout,
            scale: window.visualViewport.scale,
            loading: !!document.getElementById("loading"),
        };
    });
    if (seen.allowed.length) fail(`the page lets the browser act on ${seen.allowed.join(", ")}`);
    if (seen.touchAction !== "none") fail(`the canvas's touch-action is ${seen.touchAction}, not none`);
    if (seen.scale !== 1) fail(`the taps zoomed the page to ${seen.scale}`);
    if (seen.loading) fail("the loading note still shows over the game");
}

/// In portrait a note asks to turn the tablet; in landscape it is gone again.
async function portraitNote(page) {
    const note = () => page.$eval("#turn", (n) => getComputedStyle(n).display !== "none");
    await page.setViewport({
        ...viewport,
        width: viewport.height,
        height: viewport.width,
        isLandscape: false,
    });
    const portrait = await note();
    await page.setViewport(viewport);
    const landscape = await note();
    if (!portrait || landscape)
        fail(`the turn-the-tablet note shows in portrait: ${portrait}, in landscape: ${landscape}`);
}

/// What the server says of a file for a request with `accept` (an Accept-Encoding header).
function headersOf(url, accept) {
    return new Promise((done, broke) => {
        const request = http.get(url, { headers: { "Accept-Encoding": accept } }, (response) => {
            response.resume();
            done({ status: response.statusCode, ...response.headers });
        });
        request.on("error", broke);
    });
}

/// The build's server sends the precompressed files the browser accepts, keeps the
/// hashed names a year and has everything else checked again, as hosts are told to.
async function serverHeaders(url, site) {
    const wasm = fs.readdirSync(site).find((n) => /^elevator-toy\.[0-9a-f]{16}\.wasm$/.test(n));
    const cases = [
        { file: wasm, accept: "gzip, deflate, br", encoding: "br", cache: /immutable/ },
        { file: wasm, accept: "gzip", encoding: "gzip", cache: /max-age=31536000/ },
        { file: wasm, accept: "identity", encoding: undefined, cache: /immutable/ },
        { file: "index.html?args=x", accept: "br", encoding: "br", cache: /^no-cache$/ },
        { file: "sw.js", accept: "gzip", encoding: "gzip", cache: /^no-cache$/ },
        { file: "manifest.webmanifest", accept: "", encoding: undefined, cache: /^no-cache$/, type: /manifest\+json/ },
    ];
    for (const c of cases) {
        const h = await headersOf(url + c.file, c.accept);
        const wrong =
            h.status !== 200 ||
            h["content-encoding"] !== c.encoding ||
            !c.cache.test(h["cache-control"] || "") ||
            (c.type && !c.type.test(h["content-type"] || ""));
        if (wrong)
            fail(
                `${c.file} asked with Accept-Encoding "${c.accept}": status ${h.status}, Content-Encoding` +
                    ` ${h["content-encoding"]}, Cache-Control ${h["cache-control"]}, Content-Type ${h["content-type"]}`,
            );
    }
    const outside = await headersOf(url + "..%2f..%2fetc%2fpasswd", "");
    if (outside.status !== 404) fail(`a path out of the site answered ${outside.status}, not 404`);
}

/// Until `check` answers true in the page, for up to `seconds`; fails with `what` then.
async function until(page, what, check, seconds) {
    const end = Date.now() + seconds * 1000;
    while (!(await page.evaluate(check))) {
        if (Date.now() > end) fail(`${what}: not within ${seconds} s`);
        await sleep(200);
    }
}

/// A new build on the server (here: the same files under a new build name in sw.js):
/// its worker installs beside the playing page and waits, the old cache kept; once that
/// page is gone, a new one gets the new worker, which has dropped the old cache.
async function newBuildTakesOver(page, url, site, address) {
    const old = await page.evaluate(() => caches.keys());
    if (old.length !== 1 || !old[0].startsWith("elevator-toy-"))
        fail(`the worker's caches are ${JSON.stringify(old)}, not one named for the build`);
    const sw = path.join(site, "sw.js");
    const text = fs.readFileSync(sw, "utf8");
    const next = text.replace(/const BUILD = "([0-9a-f]+)"/, 'const BUILD = "$1next"');
    if (next === text) fail("sw.js names no build");
    fs.writeFileSync(sw, next);
    for (const ext of [".gz", ".br"]) fs.rmSync(sw + ext, { force: true });
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(page, "the new build's worker installed", () =>
        navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), 30);
    const kept = await page.evaluate(() => caches.keys());
    if (!kept.includes(old[0])) fail(`the old build's cache went while its page still plays: ${kept}`);
    // The app closed, then opened again.
    const context = page.browserContext();
    await page.close();
    await sleep(500);
    const fresh = await context.newPage();
    await fresh.goto(address, { waitUntil: "load", timeout: 60_000 });
    await until(fresh, "the old cache dropped", () =>
        caches.keys().then((k) => k.length === 1 && k[0].endsWith("next")), 30);
    await fresh.close();
}

/// The first frame on a home line: the page opened in a fresh profile (nothing cached,
/// no service worker) under Chromium's network emulation. Seconds since navigation start.
async function firstFrameOn(browser, address, line) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport(viewport);
        const log = new Console(page);
        const cdp = await page.createCDPSession();
        await cdp.send("Network.enable");
        await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
        await cdp.send("Network.emulateNetworkConditions", {
            offline: false,
            latency: line.latencyMs,
            downloadThroughput: line.bitsPerSecond / 8,
            uploadThroughput: line.bitsPerSecond / 8,
        });
        await page.goto(address, { waitUntil: "domcontentloaded", timeout: 120_000 });
        const mark = await log.waitFor(
            `the first-frame mark at ${line.name}`,
            (l) => /^mark frame [0-9.]+$/.test(l.text),
            120,
            0,
        );
        return Number(mark.line.text.split(" ")[2]);
    } finally {
        await context.close();
    }
}

/// The late pack (what the title does not show) held back on its way: the title plays,
/// start covers it, and the elevator waits behind the cover until the pack is let
/// through; then it rides with the pack's sounds. The page tells its progress meanwhile.
async function elevatorWaitsForLatePack(browser, address) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport(viewport);
        const log = new Console(page);
        const fingers = new Fingers(page, log);
        let held = null;
        await page.setRequestInterception(true);
        page.on("request", (request) => {
            if (/\/elevator-toy-late\.[0-9a-f]{16}\.data$/.test(request.url())) held = request;
            else request.continue();
        });
        await page.evaluateOnNewDocument(() => {
            window.progressSeen = [];
            window.addEventListener("elevator-progress", (e) => window.progressSeen.push(e.detail));
        });
        await page.goto(address, { waitUntil: "load", timeout: 60_000 });
        const shown = await log.waitFor("the splash scene", scene("activate", "SceneSplash"), 60, 0);
        await fingers.launched();
        await fingers.tap("splash");
        await log.waitFor("the title", scene("activate", "SceneTitle"), 30, shown.index);
        await sleep(1500);
        const start = await fingers.tap("start");
        await log.waitFor("the start button's sound (se_ui_ok1)", sound("play", "se_ui_ok1"), 3, start);
        await sleep(3000);
        if (!held) fail("the page never asked for the late pack");
        if (log.lines.slice(start).some(scene("activate", "SceneElevator")))
            fail("the elevator came before the late pack it needs");
        const released = log.end;
        await held.continue();
        await log.waitFor("the elevator once the late pack is in", scene("activate", "SceneElevator"), 30, released);
        await sleep(1000);
        await tripUp(log, fingers);
        const seen = await page.evaluate(() => window.progressSeen);
        const last = seen[seen.length - 1];
        if (seen.length < 2 || !last || last.loaded !== last.total || !(last.total > 0))
            fail(`the page's progress events ended at ${JSON.stringify(last)} (${seen.length} events)`);
    } finally {
        await context.close();
    }
}

/// What keeps Chromium from offering to install the page; none once the service worker
/// is active (the manifest, its icons and the worker are what it checks).
async function installable(page) {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    await cdp.detach();
    if (installabilityErrors.length)
        fail(
            "Chromium finds the page not installable: " +
                installabilityErrors
                    .map((e) => e.errorId + (e.errorArguments.length ? ` (${JSON.stringify(e.errorArguments)})` : ""))
                    .join(", "),
        );
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    if (!controlled) fail("the service worker is active but does not control the page");
}

// ---------------------------------------------------------------- main

async function main() {
    const o = options(process.argv.slice(2));
    if (!fs.existsSync(path.join(o.site, "index.html"))) {
        console.error(
            `browser test: no ${path.join(o.site, "index.html")} (build the site first: scripts/web --build-only)`,
        );
        return 1;
    }
    const figures = [];
    // The limit holds for a host that only has gzip; this one's server sends brotli.
    const bytes = downloadBytes(o.site, "gz");
    figures.push(
        `download: wasm + js ${bytes} bytes with gzip (limit ${limits.downloadBytes}),` +
            ` ${downloadBytes(o.site, "br")} with brotli`,
    );

    // A copy: a step makes a new build of it.
    const site = fs.mkdtempSync(path.join(os.tmpdir(), "elevator-toy-site-"));
    fs.cpSync(o.site, site, { recursive: true });
    const { url, server } = await serve(fs.realpathSync(site));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "elevator-toy-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: o.chromium,
        headless: true,
        userDataDir: profile,
        args: [
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            "--lang=en-US",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
        ],
    });
    let step = "opening the page";
    let log = null;
    try {
        const page = await browser.newPage();
        await page.setViewport(viewport);
        log = new Console(page);
        const fingers = new Fingers(page, log);
        const address = url + "index.html?args=--trace%20/dev/stdout%20--marks";

        step = "the server's encodings and cache lifetimes";
        await serverHeaders(url, site);

        step = "loading the page, then splash, title and start with touches";
        let loadStart = log.end;
        await page.goto(address, { waitUntil: "load", timeout: 60_000 });
        const firstFrame = await toElevator(page, log, fingers, loadStart);
        figures.push(
            `first frame: ${firstFrame.toFixed(3)} s after navigation start (limit ${limits.firstFrameSeconds})`,
        );

        step = "the page keeping the browser's gestures off";
        await gesturesStayOff(page);

        step = "a trip one floor up";
        const chimeBefore = await tripUp(log, fingers);
        await sleep(1500); // the doors finish opening
        fs.mkdirSync(path.dirname(o.screenshot), { recursive: true });
        await page.screenshot({ path: o.screenshot });
        figures.push(`screenshot: ${path.relative(process.cwd(), o.screenshot)}`);

        step = "the next door design chosen in the options panel";
        await chooseNextDoor(page, log, fingers);

        step = "reloading: the door design (and with it the chime) must be kept";
        loadStart = log.end;
        await page.reload({ waitUntil: "load", timeout: 60_000 });
        await toElevator(page, log, fingers, loadStart);
        const chimeAfter = await tripUp(log, fingers);
        if (chimeAfter === chimeBefore)
            fail(
                `the chime is ${chimeAfter} after the reload as before the door change: the choice was not kept`,
            );

        step = "the page as an installable app (manifest, icons, service worker)";
        await installable(page);

        step = "a reload with the network off: the title and a ride, from the service worker's cache";
        await page.setOfflineMode(true);
        loadStart = log.end;
        await page.reload({ waitUntil: "load", timeout: 60_000 });
        await toElevator(page, log, fingers, loadStart);
        await tripUp(log, fingers);
        await page.setOfflineMode(false);

        step = "the note asking to turn the tablet";
        await portraitNote(page);

        step = "a new build taking over from the service worker of the old";
        await newBuildTakesOver(page, url, site, address);

        step = "the elevator waiting for the late pack, held back on its way";
        await elevatorWaitsForLatePack(browser, address);

        step = "the first frame on home lines";
        for (const line of lines) {
            const seconds = await firstFrameOn(browser, address, line);
            figures.push(`first frame at ${line.name}: ${seconds.toFixed(2)} s (target ${line.limitSeconds} s)`);
            if (seconds > line.limitSeconds)
                figures.push(`NOTE: the first frame at ${line.name} is over its target (a measurement, not a failure)`);
        }

        step = "the size of the download";
        if (bytes > limits.downloadBytes)
            fail(`wasm + js are ${bytes} bytes, more than ${limits.downloadBytes}`);
        if (firstFrame > limits.firstFrameSeconds)
            figures.push(
                `NOTE: the first frame came after ${firstFrame.toFixed(3)} s,` +
                    ` over its ${limits.firstFrameSeconds} s target (a measurement, not a failure)`,
            );
        for (const f of figures) console.log("browser test: " + f);
        console.log(
            `browser test: passed (chime ${chimeBefore}, after the door change and reload ${chimeAfter})`,
        );
        return 0;
    } catch (err) {
        for (const f of figures) console.log("browser test: " + f);
        console.error(
            `browser test: FAILED while ${step}: ${err instanceof Failure ? err.message : err.stack}`,
        );
        if (log) console.error("last console lines of the page:\n  " + log.last(40).join("\n  "));
        return 1;
    } finally {
        await browser.close().catch(() => {});
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
        fs.rmSync(site, { recursive: true, force: true });
    }
}

process.exitCode = await main();
