// Plays the browser build in headless Chromium the way a child's fingers do, with touch
// events only: the start card's button, splash, title, start, a trip, the parents' long
// press into the options, a door design chosen there, a reload that must keep it, Escape
// on the title, sound suspended by the system. Then the page as an app: Chromium finds it
// installable, a reload with the network off still plays, and a new build's service worker
// waits for the old build's page to close, then drops its cache. Then what a tablet and a
// parent meet: the picture filling the screen of a tablet and a phone first held upright,
// reloads and closed tabs right after the options close, two tabs, links with options, a
// browser without IndexedDB, a build file that never arrives. The site is served by the
// build's own server (src/web/serve.py: the precompressed files, the cache lifetimes) with
// the strict headers of web/strict-headers, and any violation of its content-security
// policy fails. What the toy does is read from its trace, which the page prints as one
// JSON object per console message. Also measures the download (wasm + js, compressed), the
// first frame (here, and on a 9 and a 1.6 Mbps line under Chromium's network emulation)
// and takes a screenshot of the elevator
// (build/web/elevator.png; `--screenshot docs/web-elevator.png` renews the README's picture).
//
//   node browser_test.mjs [--site DIR] [--chromium PATH] [--screenshot FILE] [--reloads N]
//
// --reloads: how many reloads or closed tabs follow a change of the options at a random
// moment (default 8; 50 for the measurement the README gives).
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
        reloads: 8,
    };
    for (let i = 0; i < argv.length; i++) {
        const key = argv[i].replace(/^--/, "");
        const value = argv[i + 1];
        const bad = !(key in o) || i + 1 >= argv.length || (key === "reloads" && !/^[0-9]+$/.test(value));
        if (bad) {
            console.error(
                "usage: browser_test.mjs [--site DIR] [--chromium PATH] [--screenshot FILE] [--reloads N]" +
                    ` (not: ${argv[i]})`,
            );
            process.exit(2);
        }
        o[key] = key === "reloads" ? Number(value) : path.resolve(value);
        i++;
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
/// the cache lifetimes) with the strict headers of web/strict-headers, on 127.0.0.1 at a
/// free port.
function serve(root) {
    const server = spawn("python3", [path.join(repo, "src/web/serve.py"), root, "0", "--quiet", "--headers", path.join(repo, "web/strict-headers")], {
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

// What any tab's content-security policy refused: the page must need nothing it forbids.
const violations = [];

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
        if (/^(the program could not go on|csp violation)/.test(text)) this.stopped = this.stopped || text;
        if (text.startsWith("csp violation")) violations.push(text);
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
// The first frame with something on it (the program's mark "shown"): not the first
// frame presented, which may hold only the scene's backdrop.
const firstShown = (l) => /^mark shown [0-9.]+$/.test(l.text);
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

/// A touch on the start card's play button: the program starts from it.
async function pressPlay(page) {
    const box = await page.$eval("#play", (b) => {
        const r = b.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2, shown: r.width > 0 };
    });
    if (!box.shown) fail("the start card shows no play button");
    await page.touchscreen.touchStart(box.x, box.y);
    await sleep(80);
    await page.touchscreen.touchEnd();
}

/// The notes the start card shows, as one text.
const cardNotes = (page) => page.$eval("#notes", (n) => n.textContent);

/// From a fresh load to the elevator through the start card, skipping the splash with
/// a tap; Escape on the title first when `escapeOnTitle`. Returns the first frame's mark
/// in seconds since navigation start.
async function toElevator(page, log, fingers, loadStart, { escapeOnTitle = false, played = false } = {}) {
    if (!played) await pressPlay(page);
    const shown = await log.waitFor("the splash scene", scene("activate", "SceneSplash"), 60, loadStart);
    const mark = await log.waitFor(
        "the first-frame mark (mark shown S)",
        firstShown,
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
    if (escapeOnTitle) await escapeKeepsPlaying(page, log);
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

/// Escape on the title (the back key): a page cannot close itself, so the toy must go
/// on as before, its canvas still there.
async function escapeKeepsPlaying(page, log) {
    const from = log.end;
    await page.keyboard.press("Escape");
    const back = (l) => l.json && l.json.ev === "input" && l.json.action === "back";
    await log.waitFor("the back key reaching the toy", back, 3, from);
    await sleep(1000);
    const canvas = await page.$eval("#canvas", (c) => ({ w: c.width, h: c.height }));
    if (!(canvas.w > 0 && canvas.h > 0))
        fail(`after Escape on the title the canvas is ${canvas.w} x ${canvas.h}`);
    if (log.lines.slice(from).some((l) => l.json && l.json.ev === "scene" && l.json.action === "deactivate"))
        fail("Escape on the title left the title");
}

/// A sound context the system suspended (a call, the lock screen) runs again after
/// the next touch.
async function soundResumesAtTouch(page, fingers) {
    const state = () => page.evaluate(() => Module.SDL2.audioContext.state);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    if ((await state()) !== "suspended") fail("the sound context could not be suspended for the test");
    await fingers.tap("wall");
    await sleep(300);
    const after = await state();
    if (after !== "running") fail(`after a touch the suspended sound context is ${after}, not running`);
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
/// shows and held there; then the door design is stepped on and the panel closed (the
/// close button's sound heard).
async function stepDoor(log, fingers) {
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
    await sleep(600); // the choice is made when the button's press animation ends
    const close = await fingers.tap("closePanel");
    await log.waitFor("the close button's sound (se_ui_back)", sound("play", "se_ui_back"), 3, close);
}

/// The next door design, then waiting for the change in the browser's storage.
async function chooseNextDoor(page, log, fingers) {
    const before = await storedPrefs(page);
    await stepDoor(log, fingers);
    await settingsStored(page, log, before, 10);
}

/// The settings of a stored settings text without the times the toy notes at saves,
/// as one comparable text; "" before the first save.
function choices(text) {
    if (!text) return "";
    const store = JSON.parse(text);
    const kept = [];
    for (const section of ["int", "float", "string"])
        for (const [k, v] of Object.entries(store[section] || {}))
            if (!k.startsWith("time_data")) kept.push([section, k, v]);
    return JSON.stringify(kept.sort());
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
            card: getComputedStyle(document.getElementById("card")).display !== "none",
        };
    });
    if (seen.allowed.length) fail(`the page lets the browser act on ${seen.allowed.join(", ")}`);
    if (seen.touchAction !== "none") fail(`the canvas's touch-action is ${seen.touchAction}, not none`);
    if (seen.scale !== 1) fail(`the taps zoomed the page to ${seen.scale}`);
    if (seen.card) fail("the start card still shows over the game");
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
/// no service worker) under Chromium's network emulation, the play button pressed at
/// once. Seconds since navigation start: the first frame presented (`frame`), the first
/// with something on it (`shown`), and the title once the splash has gone by itself
/// (`title`, read when the trace tells it, within a few hundredths).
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
        await pressPlay(page);
        const seconds = (l) => Number(l.text.split(" ")[2]);
        const shown = await log.waitFor(`the first-frame mark at ${line.name}`, firstShown, 120, 0);
        const frame = await log.waitFor("the first frame's mark", (l) => /^mark frame [0-9.]+$/.test(l.text), 1, 0);
        await log.waitFor(`the title at ${line.name}`, scene("activate", "SceneTitle"), 120, shown.index);
        const title = await page.evaluate(() => performance.now() / 1000);
        return { frame: seconds(frame.line), shown: seconds(shown.line), title };
    } finally {
        await context.close();
    }
}

/// The packs the program takes in while it plays, and the scene each holds back.
const heldPacks = [
    { pack: "title", scene: "SceneTitle" },
    { pack: "late", scene: "SceneElevator" },
];

/// A pack held back on its way: the splash plays without it, the scene that needs it
/// waits behind the cover until it is let through, then shows its pictures (none of them
/// a page still missing) and the elevator rides with the late pack's sounds. The page
/// tells its progress meanwhile, never going back, up to the whole.
async function sceneWaitsForPack(browser, address, { pack, scene: waiting }) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport(viewport);
        const log = new Console(page);
        const fingers = new Fingers(page, log);
        const packUrl = new RegExp(`/elevator-toy-${pack}\\.[0-9a-f]{16}\\.data$`);
        let held = null;
        await page.setRequestInterception(true);
        page.on("request", (request) => {
            if (packUrl.test(request.url())) held = request;
            else request.continue();
        });
        await page.evaluateOnNewDocument(() => {
            window.progressSeen = [];
            window.addEventListener("elevator-progress", (e) => window.progressSeen.push(e.detail));
        });
        await page.goto(address, { waitUntil: "load", timeout: 60_000 });
        await pressPlay(page);
        const shown = await log.waitFor("the splash scene", scene("activate", "SceneSplash"), 60, 0);
        await log.waitFor(`the splash drawn without the ${pack} pack`, firstShown, 10, 0);
        await fingers.launched();
        await fingers.tap("splash");
        const startRide = async (from) => {
            await log.waitFor("the title", scene("activate", "SceneTitle"), 30, from);
            await sleep(1500);
            const start = await fingers.tap("start");
            await log.waitFor("the start button's sound (se_ui_ok1)", sound("play", "se_ui_ok1"), 3, start);
            return start;
        };
        const asked = waiting === "SceneElevator" ? await startRide(shown.index) : shown.index;
        await sleep(3000);
        if (!held) fail(`the page never asked for the ${pack} pack`);
        if (log.lines.slice(asked).some(scene("activate", waiting)))
            fail(`${waiting} came before the ${pack} pack it needs`);
        const released = log.end;
        await held.continue();
        await log.waitFor(`${waiting} once the ${pack} pack is in`, scene("activate", waiting), 30, released);
        if (waiting === "SceneTitle") await startRide(released);
        await log.waitFor("the elevator", scene("activate", "SceneElevator"), 30, released);
        await sleep(1000);
        await tripUp(log, fingers);
        const missing = log.lines.find((l) => /texture: cannot load/.test(l.text));
        if (missing) fail(`a picture was drawn before its page came: ${missing.text}`);
        const seen = await page.evaluate(() => window.progressSeen);
        const last = seen[seen.length - 1];
        if (seen.length < 2 || !last || last.loaded !== last.total || !(last.total > 0))
            fail(`the page's progress events ended at ${JSON.stringify(last)} (${seen.length} events)`);
        const back = seen.findIndex((d, i) => i > 0 && (d.loaded < seen[i - 1].loaded || d.total !== last.total));
        if (back > 0)
            fail(`the page's progress went from ${JSON.stringify(seen[back - 1])} to ${JSON.stringify(seen[back])}`);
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

// ---------------------------------------------------------------- tabs

/// A new tab of the toy at `url`, its console watched from before the page's first
/// script (a content-security-policy violation says so there); `block` names build
/// files that never arrive.
async function openTab(browser, url, shape = viewport, block = null) {
    const page = await browser.newPage();
    await page.setViewport(shape);
    await page.evaluateOnNewDocument(() =>
        document.addEventListener("securitypolicyviolation", (e) =>
            console.warn(`csp violation: ${e.violatedDirective} ${e.blockedURI}`),
        ),
    );
    if (block) {
        await page.setRequestInterception(true);
        page.on("request", (r) => (block.test(r.url()) ? r.abort() : r.continue()));
    }
    const log = new Console(page);
    const fingers = new Fingers(page, log);
    await page.goto(url, { waitUntil: "load", timeout: 60_000 });
    return { page, log, fingers };
}

/// The part of a screenshot of `page` the toy's picture covers: the box around every
/// pixel that is not black (the letterbox bars are), over the whole screen.
async function filled(page, analyser) {
    const shot = await page.screenshot({ encoding: "base64" });
    return analyser.evaluate(async (png) => {
        const img = new Image();
        img.src = "data:image/png;base64," + png;
        await img.decode();
        const c = new OffscreenCanvas(img.width, img.height);
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        const d = g.getImageData(0, 0, img.width, img.height).data;
        let [x0, y0, x1, y1] = [img.width, img.height, -1, -1];
        for (let y = 0; y < img.height; y++)
            for (let x = 0; x < img.width; x++) {
                const i = (y * img.width + x) * 4;
                if (d[i] < 16 && d[i + 1] < 16 && d[i + 2] < 16) continue;
                x0 = Math.min(x0, x);
                x1 = Math.max(x1, x);
                y0 = Math.min(y0, y);
                y1 = Math.max(y1, y);
            }
        return x1 < 0 ? 0 : ((x1 - x0 + 1) * (y1 - y0 + 1)) / (img.width * img.height);
    }, shot);
}

// Screens the toy must fill, opened upright and then turned: a tablet and a phone
// (2340 x 1080 device pixels).
const screens = {
    tablet: { width: 1024, height: 768, deviceScaleFactor: 2 },
    phone: { width: 780, height: 360, deviceScaleFactor: 3 },
};
const minFill = 0.95;

/// Opened upright, the card waits under the turn picture; turned, the play button
/// starts the toy, whose splash must fill the screen, and still after turning upright
/// and back. Returns the two fills.
async function fillsTheScreen(browser, address, shape, analyser) {
    const sideways = { ...shape, isMobile: true, hasTouch: true, isLandscape: true };
    const upright = { ...sideways, width: shape.height, height: shape.width, isLandscape: false };
    const { page, log } = await openTab(browser, address, upright);
    try {
        if (!(await page.$eval("#turn", (n) => getComputedStyle(n).display !== "none")))
            fail("opened upright, the page does not ask to turn the tablet");
        await sleep(500);
        if (log.lines.some(scene("activate", "SceneSplash"))) fail("the toy started before the play button");
        await page.setViewport(sideways);
        await pressPlay(page);
        await log.waitFor("the splash scene", scene("activate", "SceneSplash"), 60, 0);
        await sleep(1000); // the splash fades in
        const first = await filled(page, analyser);
        await page.setViewport(upright);
        await sleep(500);
        await page.setViewport(sideways);
        await sleep(800);
        return [first, await filled(page, analyser)];
    } finally {
        await page.close();
    }
}

/// Reloads, and tabs closed and opened again, at a random moment 0-1000 ms after the
/// options close: the change made in them must be in the settings the toy reads at its
/// next start (which writes them back to the browser's storage). Returns how many were
/// lost.
async function reloadsKeepChanges(browser, address, count) {
    let tab = await openTab(browser, address);
    let from = 0;
    const started = async () => {
        from = tab.log.end;
        await pressPlay(tab.page);
        await tab.log.waitFor("the splash scene", scene("activate", "SceneSplash"), 60, from);
        await sleep(300); // what the start took from its copy reaches the storage
        return choices(await storedPrefs(tab.page));
    };
    let before = await started();
    let lost = 0;
    for (let k = 0; k < count; k++) {
        const { page, log, fingers } = tab;
        await toElevator(page, log, fingers, from, { played: true });
        await stepDoor(log, fingers);
        await sleep(Math.random() * 1000);
        if (k % 2) {
            await page.close({ runBeforeUnload: true });
            tab = await openTab(browser, address);
        } else {
            await page.reload({ waitUntil: "load", timeout: 60_000 });
        }
        const after = await started();
        if (after === before) lost++;
        before = after;
    }
    await tab.page.close();
    return lost;
}

/// Two tabs: the second says the toy is open elsewhere and takes it over; the first
/// then says so, takes no touch, and closing it undoes none of the second's change.
async function twoTabs(browser, address) {
    const first = await openTab(browser, address);
    await toElevator(first.page, first.log, first.fingers, 0);
    await chooseNextDoor(first.page, first.log, first.fingers);
    const second = await openTab(browser, address);
    const told = await cardNotes(second.page);
    if (!/open in another tab/.test(told))
        fail(`the second tab's card does not say the toy is open elsewhere (${told})`);
    await toElevator(second.page, second.log, second.fingers, 0);
    const firstNotes = await cardNotes(first.page);
    if (!/playing in another tab/.test(firstNotes))
        fail(`the first tab does not say it was taken over (${firstNotes})`);
    const afterFirst = choices(await storedPrefs(second.page));
    await chooseNextDoor(second.page, second.log, second.fingers);
    const afterSecond = choices(await storedPrefs(second.page));
    if (afterSecond === afterFirst) fail("the second tab's change did not reach the storage");
    const from = first.log.end;
    await first.page.bringToFront(); // a tab behind takes no input
    await first.page.touchscreen.tap(300, 300);
    await sleep(500);
    if (first.log.lines.slice(from).some(fingerDown)) fail("the tab taken over still takes touches");
    await first.page.close({ runBeforeUnload: true });
    await sleep(1000);
    await second.page.bringToFront();
    if (choices(await storedPrefs(second.page)) !== afterSecond)
        fail("closing the first tab undid the second's change");
    await second.page.close();
}

// Links with options that would change play or the saved settings: each refused.
const refusedLinks = [
    "--set 211=0",
    "--data-dir /libsdl/x",
    "--trace /libsdl/elevator/prefs.json",
    "--kiosk",
    "--camera test",
    "--fixed-dt 0.0001",
    "--start-scene SceneElevator",
    "--seconds 1",
    "--help",
    "--version",
    "--no-such-option",
    "--marks --set 211=0",
    "--trace /dev/stdout --trace /dev/stdout",
];

/// Each link with options is refused with a note on the card; played, `--set 211=0`
/// leaves the stored settings as they were.
async function linksRefused(browser, address) {
    for (const options of refusedLinks) {
        const { page } = await openTab(browser, `${address}?args=${encodeURIComponent(options)}`);
        const notes = await cardNotes(page);
        await page.close();
        if (!notes.includes("options are not used"))
            fail(`the link's options "${options}" are not refused (${notes})`);
    }
    const { page, log } = await openTab(browser, `${address}?args=--set%20211=0`);
    const before = await storedPrefs(page);
    await pressPlay(page);
    await cardGone(page, log, 30);
    await sleep(3000);
    await page.close({ runBeforeUnload: true }); // the page's hiding saves the settings
    await sleep(500);
    const later = await openTab(browser, address);
    const after = await storedPrefs(later.page);
    await later.page.close();
    if (choices(after) !== choices(before)) fail(`a refused --set 211=0 changed the stored settings: ${after}`);
}

/// Waits until the start card has gone: the toy drew its first picture.
async function cardGone(page, log, seconds) {
    const until = Date.now() + seconds * 1000;
    while (await page.$eval("#card", (c) => getComputedStyle(c).display !== "none")) {
        if (log.stopped || Date.now() > until) fail(`the toy did not start: ${log.stopped || "no picture"}`);
        await sleep(100);
    }
}

/// A browser without IndexedDB: the card tells the parent that the settings will not
/// be kept, and the toy plays all the same.
async function withoutStorage(browser, address) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    const log = new Console(page);
    await page.goto(address, { waitUntil: "load", timeout: 60_000 });
    try {
        const notes = await cardNotes(page);
        if (!notes.includes("will not keep the settings"))
            fail(`without IndexedDB the card says only "${notes}"`);
        await pressPlay(page);
        await cardGone(page, log, 30);
    } finally {
        await page.close();
    }
}

/// A start whose code never arrives says so on the card instead of waiting for ever.
async function failedStartSays(browser, address) {
    // A profile of its own: the service worker would serve the code from its cache.
    const context = await browser.createBrowserContext();
    const { page } = await openTab(context, address, viewport, /elevator-toy\.[0-9a-f]{16}\.wasm$/);
    try {
        // The failure may come before the touch: then the button has gone already.
        if (await page.$eval("#play", (b) => b.getBoundingClientRect().width > 0)) await pressPlay(page);
        const until = Date.now() + 20_000;
        while (!/Something went wrong/.test(await cardNotes(page))) {
            if (Date.now() > until) fail("with its code missing, the card never says that the start failed");
            await sleep(200);
        }
    } finally {
        await context.close();
    }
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
        const address = url + "index.html?args=--trace%20/dev/stdout%20--marks";
        const tab = await openTab(browser, address);
        const { page, fingers } = tab;
        log = tab.log;

        step = "the server's encodings and cache lifetimes";
        await serverHeaders(url, site);

        step = "the start card, then splash, title and start with touches";
        const firstFrame = await toElevator(page, log, fingers, 0);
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

        step = "reloading: the door design (and with it the chime) must be kept; Escape on the title";
        const loadStart = log.end;
        await page.reload({ waitUntil: "load", timeout: 60_000 });
        await toElevator(page, log, fingers, loadStart, { escapeOnTitle: true });
        const chimeAfter = await tripUp(log, fingers);
        if (chimeAfter === chimeBefore)
            fail(
                `the chime is ${chimeAfter} after the reload as before the door change: the choice was not kept`,
            );

        step = "the page as an installable app (manifest, icons, service worker)";
        await installable(page);

        step = "a reload with the network off: the title and a ride, from the service worker's cache";
        await page.setOfflineMode(true);
        const offlineStart = log.end;
        await page.reload({ waitUntil: "load", timeout: 60_000 });
        await toElevator(page, log, fingers, offlineStart);
        await tripUp(log, fingers);
        await page.setOfflineMode(false);

        step = "a suspended sound context resuming at the next touch";
        await soundResumesAtTouch(page, fingers);

        step = "the note asking to turn the tablet";
        await portraitNote(page);

        step = "a new build taking over from the service worker of the old";
        await newBuildTakesOver(page, url, site, address);

        for (const held of heldPacks) {
            step = `the ${held.pack} pack held back on its way: ${held.scene} waits for it`;
            await sceneWaitsForPack(browser, address, held);
        }

        step = "the first frame on home lines";
        for (const line of lines) {
            const times = await firstFrameOn(browser, address, line);
            figures.push(
                `first frame at ${line.name}: ${times.shown.toFixed(2)} s with something on it (target` +
                    ` ${line.limitSeconds} s; presented first at ${times.frame.toFixed(2)} s), the title at` +
                    ` ${times.title.toFixed(2)} s`,
            );
            if (times.shown > line.limitSeconds)
                figures.push(`NOTE: the first frame at ${line.name} is over its target (a measurement, not a failure)`);
        }

        step = `${o.reloads} reloads or closed tabs 0-1000 ms after the options close`;
        log = null;
        const lost = await reloadsKeepChanges(browser, address, o.reloads);
        figures.push(
            `settings: ${lost} of ${o.reloads} changes lost by a reload or a closed tab` +
                " 0-1000 ms after the options close",
        );
        if (lost) fail(`${lost} of ${o.reloads} changes were lost right after the options closed`);

        step = "two tabs";
        await twoTabs(browser, address);

        step = "links with options";
        await linksRefused(browser, url + "index.html");

        step = "a browser without IndexedDB";
        await withoutStorage(browser, address);

        step = "a start whose code never arrives";
        await failedStartSays(browser, address);

        step = "the picture filling screens first held upright";
        const analyser = await browser.newPage();
        for (const [name, shape] of Object.entries(screens)) {
            const [first, again] = await fillsTheScreen(browser, address, shape, analyser);
            figures.push(
                `${name} ${shape.width}x${shape.height}: the picture fills ${(first * 100).toFixed(1)} %,` +
                    ` ${(again * 100).toFixed(1)} % after turning upright and back (limit ${minFill * 100} %)`,
            );
            if (Math.min(first, again) < minFill)
                fail(`on the ${name} the picture fills ${(Math.min(first, again) * 100).toFixed(1)} % of it`);
        }

        step = "the strict headers";
        if (violations.length) fail(`the content-security policy refused: ${[...new Set(violations)].join("; ")}`);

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
