// The page's own script (web/shell.html). It keeps the browser's gestures off the toy,
// shows the start card, and starts the program at the first touch on its button: that
// touch asks for the whole screen and the landscape lock and unlocks the sound, and the
// program starts once the screen has its final shape, so its picture fills it. The
// program's code and packed files load meanwhile (emscripten's loader, which delivery.js
// adds to the page, finds `Module` here). A link may pass only the options that
// write nothing; one tab at a time plays, so no tab's save undoes another's.
"use strict";
(function () {
    const canvas = document.getElementById("canvas");
    const card = document.getElementById("card");
    const play = document.getElementById("play");
    const progressRing = document.getElementById("progress");
    const notes = document.getElementById("notes");
    const quiet = () => {};

    // ------------------------------------------------------------ the browser's gestures

    // No scroll, pinch, double-tap zoom, long-press menu or text selection on the page.
    const block = (e) => e.preventDefault();
    const gestures = ["touchstart", "touchmove", "gesturestart", "gesturechange", "contextmenu", "dblclick"];
    for (const type of gestures) document.addEventListener(type, block, { passive: false });
    document.addEventListener("selectstart", block);

    // ------------------------------------------------------------ notes on the card

    /// A note for the parent in both languages; `kind` "failed" makes it the card's message.
    function note(jp, en, kind) {
        const line = document.createElement("span");
        if (kind) line.className = kind;
        line.textContent = jp;
        const english = document.createElement("span");
        english.textContent = en;
        notes.append(line, english);
    }

    let failedOnce = false;
    function failed(why) {
        console.warn("the program could not go on: " + why);
        if (failedOnce) return;
        failedOnce = true;
        notes.replaceChildren();
        note("うまく うごきませんでした", "Something went wrong. Please reload the page.", "failed");
        card.classList.remove("gone", "starting");
        card.classList.add("failed");
    }

    // ------------------------------------------------------------ what a link may pass

    // The trace printed to the console and the timing marks write nothing and change no
    // play; every other option could (mute the toy for good, replace the saved settings,
    // freeze or race the clock), so ?args= with anything else is refused as a whole.
    const allowedOptions = [["--trace", "/dev/stdout"], ["--marks"]];

    function linkOptions() {
        const text = new URLSearchParams(location.search).get("args");
        const words = (text || "").split(" ").filter((w) => w !== "");
        const args = [];
        for (let i = 0; i < words.length; ) {
            const form = allowedOptions.find((f) => f.every((w, k) => words[i + k] === w));
            if (!form || args.includes(form[0])) return { args: [], refused: words.join(" ") };
            args.push(...form);
            i += form.length;
        }
        return { args, refused: "" };
    }

    const link = linkOptions();
    if (link.refused) {
        const shown = link.refused.length > 60 ? link.refused.slice(0, 60) + "…" : link.refused;
        console.warn("the link's options are refused: " + link.refused);
        note("リンクの オプションは つかいません", "The link's options are not used: " + shown);
    }

    // ------------------------------------------------------------ storage

    // The settings live in IndexedDB (HostWeb.pre.js); without it they last until the
    // page closes, which the parent should know before changing them.
    function probeStorage() {
        const notKept = () =>
            note("この ブラウザでは せっていが のこりません", "This browser will not keep the settings.");
        let open;
        try {
            open = window.indexedDB ? indexedDB.open("elevator-toy-probe") : null;
        } catch (e) {
            open = null;
        }
        if (!open) return notKept();
        open.onerror = (e) => {
            e.preventDefault();
            notKept();
        };
        open.onsuccess = () => {
            open.result.close();
            indexedDB.deleteDatabase("elevator-toy-probe");
        };
    }
    probeStorage();

    // ------------------------------------------------------------ one tab plays

    // The tab that plays holds this lock; a tab whose button is pressed takes it, and
    // the tab that had it stops saving and playing (its settings may be stale now).
    const lockName = "elevator-toy";
    let elsewhere = false;

    function holdToy(then) {
        if (!navigator.locks) return then();
        navigator.locks
            .request(lockName, { steal: true }, () => {
                then();
                return new Promise(quiet); // held while the page lives
            })
            .catch((e) => {
                if (e && e.name === "AbortError") playingElsewhere();
            });
    }

    function playingElsewhere() {
        elsewhere = true;
        if (Module.elevatorHandOver) Module.elevatorHandOver();
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        const ctx = soundContext();
        if (ctx && ctx.state === "running") ctx.suspend().catch(quiet);
        notes.replaceChildren();
        note("ほかの タブで あそんでいます", "The toy is playing in another tab. Press play to play here.");
        card.classList.remove("gone", "starting");
    }

    if (navigator.locks && navigator.locks.query)
        navigator.locks
            .query()
            .then((s) => {
                if (s.held.some((l) => l.name === lockName))
                    note("ほかの タブでも ひらいています", "The toy is open in another tab; playing here moves it here.");
            })
            .catch(quiet);

    // ------------------------------------------------------------ sound

    // The program's audio (SDL) takes the context it finds here, made and unlocked
    // in the first touch. Every touch resumes it after the system suspended it (a
    // call, the lock screen): these listeners stay for the page's life.
    const soundContext = () => window.Module && Module.SDL2 && Module.SDL2.audioContext;

    function unlockSound() {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (soundContext() || !Context) return;
        let ctx;
        try {
            ctx = new Context();
        } catch (e) {
            console.warn("no sound in this browser: " + e);
            return;
        }
        Module.SDL2 = Module.SDL2 || {};
        Module.SDL2.audioContext = ctx;
        // Some browsers unlock only for a sound started inside the touch: a silent one.
        const source = ctx.createBufferSource();
        source.buffer = ctx.createBuffer(1, 1, ctx.sampleRate);
        source.connect(ctx.destination);
        source.start(0);
    }

    function resumeSound() {
        const ctx = soundContext();
        if (ctx && !elsewhere && ctx.state !== "running" && ctx.state !== "closed") ctx.resume().catch(quiet);
    }
    for (const type of ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"])
        document.addEventListener(type, resumeSound, { capture: true, passive: true });

    // ------------------------------------------------------------ the screen

    const landscape = () => window.innerWidth > window.innerHeight;
    // The screen's size once it has held still for a moment (full screen and the turn
    // reach the window a few frames after the browser says they are done), within 1 s.
    const settled = () =>
        new Promise((done) => {
            const size = () => `${window.innerWidth}x${window.innerHeight}`;
            let last = size();
            let since = performance.now();
            const until = since + 1000;
            const look = (now) => {
                if (size() !== last) [last, since] = [size(), now];
                if (now - since >= 150 || now > until) done();
                else requestAnimationFrame(look);
            };
            requestAnimationFrame(look);
        });
    // A browser's answer, or none after `ms`: some never answer outside a gesture.
    const within = (promise, ms) =>
        Promise.race([Promise.resolve(promise).catch(quiet), new Promise((d) => setTimeout(d, ms))]);

    // The whole screen and landscape where the browser allows; a refusal is normal
    // (desktop, iOS) and changes nothing.
    function wholeScreen() {
        const el = document.documentElement;
        const full = el.requestFullscreen || el.webkitRequestFullscreen;
        let asked = null;
        try {
            asked = full && !document.fullscreenElement ? full.call(el, { navigationUI: "hide" }) : null;
        } catch (e) {
            asked = null;
        }
        const turn = screen.orientation;
        const lock = () => (turn && turn.lock ? turn.lock("landscape") : null);
        return within(asked, 1000).then(() => within(lock(), 500));
    }

    // Upright, the program waits until the tablet is turned: it takes its screen's
    // shape from the canvas when it starts.
    const sideways = () =>
        new Promise((done) => {
            const check = () => {
                if (!landscape()) return;
                window.removeEventListener("resize", check);
                done();
            };
            window.addEventListener("resize", check);
            check();
        });

    // ------------------------------------------------------------ the start

    let runtimeReady = false;
    let whenReady = null;
    let pressed = false;

    function press(e) {
        if (e.type === "keydown" && e.key !== "Enter" && e.key !== " ") return;
        if (elsewhere) return location.reload(); // the settings as the other tab left them
        if (pressed || failedOnce) return;
        pressed = true;
        card.classList.add("starting");
        unlockSound();
        wholeScreen()
            .then(sideways)
            .then(settled)
            .then(() => holdToy(() => ready(start)));
    }
    for (const type of ["pointerup", "touchend", "keydown"]) play.addEventListener(type, press);

    function ready(then) {
        if (runtimeReady) return then();
        whenReady = then;
    }

    function start() {
        const read = Module.elevatorReadStore || ((done) => done());
        read(() => {
            let code;
            try {
                code = Module.callMain(link.args);
            } catch (e) {
                return failed(String(e));
            }
            if (code !== 0) failed("the program ended with " + code);
        });
    }

    // The card goes when the game draws for the first time: the first draw call on the
    // canvas's context, after which the context is left as it was.
    const drawCalls = ["drawArrays", "drawElements", "putImageData", "drawImage"];
    const getContext = canvas.getContext;
    canvas.getContext = function (...args) {
        const ctx = getContext.apply(this, args);
        if (ctx && !ctx.__watched) {
            ctx.__watched = true;
            const shown = () => {
                for (const name of drawCalls) delete ctx[name];
                requestAnimationFrame(() => card.classList.add("gone"));
            };
            for (const name of drawCalls)
                if (typeof ctx[name] === "function") {
                    const call = ctx[name];
                    ctx[name] = function (...a) {
                        shown();
                        return call.apply(this, a);
                    };
                }
        }
        return ctx;
    };

    // How much of the download has come (delivery.js counts it).
    window.addEventListener("elevator-progress", (e) => {
        const { loaded, total } = e.detail || {};
        if (!(total > 0)) return;
        const part = Math.max(0, Math.min(1, loaded / total)) * 100;
        progressRing.setAttribute("stroke-dasharray", `${part} ${100 - part}`);
    });

    // Each line the program writes is one console message.
    const lines = (write) => (...parts) => {
        for (const line of parts.join(" ").split("\n")) write(line);
    };

    window.Module = {
        canvas: canvas,
        noInitialRun: true,
        print: lines((l) => console.log(l)),
        printErr: lines((l) => console.warn(l)),
        onRuntimeInitialized: () => {
            runtimeReady = true;
            if (whenReady) whenReady();
        },
        onAbort: (what) => failed("the program stopped: " + what),
    };
    // A file of the build that does not arrive (its error reaches only the capture phase).
    window.addEventListener(
        "error",
        (e) => {
            if (e.target && e.target !== window) {
                if (e.target.tagName === "SCRIPT") failed("cannot load " + e.target.src);
            } else if (!card.classList.contains("gone")) {
                failed("before the first picture: " + (e.message || e));
            } else {
                console.warn("page error: " + (e.message || e));
            }
        },
        true,
    );
    // The loader's fetch of the code rejects without a handler when it cannot arrive.
    window.addEventListener("unhandledrejection", (e) => {
        const why = "a step that failed: " + (e.reason && e.reason.message ? e.reason.message : e.reason);
        if (!card.classList.contains("gone")) failed(why);
        else console.warn(why);
    });
})();
