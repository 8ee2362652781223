// The late pack: the pictures and sounds that neither the splash nor the title shows,
// fetched once the program's own files are here, its progress told to the page as
// window events "elevator-progress" ({loaded, total} in bytes). Once it is here, emscripten's
// loader for it (file_packager) writes its files under /late, and they are moved into
// place at once; the program waits for window.elevatorLate.state "ready" before the
// elevator (engine/app/LateAssets.h). A failed fetch is tried again, later and later.
// src/web/gather_site.py writes in PACK: the names of the pack and its loader, its size,
// and the program's files to fetch first.
"use strict";
(function () {
    const PACK = @LATE_PACK@;
    // Also read at any time (a listener that comes late): state, loaded, total.
    const late = (window.elevatorLate = { state: PACK ? "pending" : "ready", loaded: 0, total: 0 });
    if (!PACK) return; // a build with everything in its first pack
    late.total = PACK.bytes;
    window.elevatorAssetsPending = true;

    function progress(loaded, total) {
        late.loaded = loaded;
        window.dispatchEvent(new CustomEvent("elevator-progress", { detail: { loaded, total } }));
    }

    async function fetchPack() {
        const response = await fetch(PACK.data);
        if (!response.ok) throw new Error("HTTP " + response.status);
        if (!response.body) return response.arrayBuffer();
        const reader = response.body.getReader();
        const bytes = new Uint8Array(PACK.bytes);
        let loaded = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            if (loaded + value.length > bytes.length) throw new Error("larger than the build made it");
            bytes.set(value, loaded);
            loaded += value.length;
            progress(loaded, PACK.bytes);
        }
        if (loaded !== PACK.bytes) throw new Error(`${loaded} of ${PACK.bytes} bytes`);
        return bytes.buffer;
    }

    // Every file the loader wrote under /late, moved to the same path without it.
    function moveIntoPlace(FS) {
        const walk = (dir) => {
            for (const name of FS.readdir(dir)) {
                if (name === "." || name === "..") continue;
                const from = dir + "/" + name;
                const to = from.slice("/late".length);
                if (FS.isDir(FS.stat(from).mode)) {
                    FS.mkdirTree(to);
                    walk(from);
                } else {
                    FS.rename(from, to);
                }
            }
        };
        walk("/late");
    }

    function install(buffer) {
        const Module = window.Module;
        Module.getPreloadedPackage = (name) => (name.endsWith(PACK.data) ? buffer : null);
        const placed = () => {
            moveIntoPlace(window.FS);
            late.state = "ready";
            progress(PACK.bytes, PACK.bytes);
        };
        const script = document.createElement("script");
        script.src = PACK.loader;
        // The program runs (whenRunning), so the loader writes the files as it runs.
        script.onload = placed;
        script.onerror = () => console.warn("late pack: its loader " + PACK.loader + " cannot be loaded");
        document.head.appendChild(script);
    }

    // Once the program runs: a loader that came before would wait for its start, and
    // might miss it.
    function whenRunning(then) {
        if (window.Module && window.Module.calledRun) then();
        else setTimeout(() => whenRunning(then), 100);
    }

    let wait = 1000;
    function attempt() {
        fetchPack()
            .then((buffer) => whenRunning(() => install(buffer)))
            .catch((e) => {
                console.warn(`late pack: ${PACK.data} (${e.message}); trying again in ${wait / 1000} s`);
                setTimeout(attempt, wait);
                wait = Math.min(wait * 2, 30000);
            });
    }
    // The program's own files come first: on a slow line the pack would slow them down.
    // It is fetched once they are here (their resource timing entries exist), the program
    // runs, or the loaded page holds no program yet (one that starts it at a touch).
    function programFetched() {
        if (window.Module && window.Module.calledRun) return true;
        if (document.readyState === "complete" && !document.querySelector('script[src^="elevator-toy."]'))
            return true;
        const done = performance.getEntriesByType("resource").map((e) => e.name);
        return PACK.after.every((name) => done.some((url) => url.endsWith("/" + name)));
    }
    function start() {
        if (programFetched()) attempt();
        else setTimeout(start, 100);
    }
    progress(0, PACK.bytes);
    start();
})();
