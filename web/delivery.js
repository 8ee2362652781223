// The order in which the page's downloads come, so that a slow line shows something soon.
// Nothing heavy starts before the start card is on the screen: once it has been painted,
// the program's code and its first pack (what the splash shows) come, then the packs the
// program takes in while it plays, one after the other: "title" (the title's pictures,
// while the splash plays), then "late" (all the rest). The progress of it all goes to the
// page as window events "elevator-progress" ({loaded, total} in bytes, loaded == total once
// everything is in). Once a pack is here and the program runs, emscripten's loader for it
// (file_packager) writes its files under /arriving/NAME and they are moved into place at
// once; window.elevatorPacks tells the program which packs are "pending" and which "ready"
// (engine/app/LateAssets.h). A failed pack is tried again, later and later.
// src/web/gather_site.py writes in BUILD: the program's script, its code (.wasm) and first
// pack with their sizes, and each later pack's data, loader and size.
"use strict";
(function () {
    const BUILD = @DELIVERY@;
    const packs = (window.elevatorPacks = {});
    for (const pack of BUILD.packs) packs[pack.name] = "pending";

    // ------------------------------------------------------------ progress

    // Bytes come of the code, of the first pack, and of the later packs in turn.
    const have = { code: 0, first: 0, packs: 0 };
    const sizes = { code: BUILD.code.bytes, first: BUILD.first ? BUILD.first.bytes : 0 };
    const total = sizes.code + sizes.first + BUILD.packs.reduce((sum, pack) => sum + pack.bytes, 0);
    let packsIn = 0; // bytes of the packs in place

    function progress() {
        const loaded = Math.min(total, Math.round(have.code + have.first + have.packs));
        window.dispatchEvent(new CustomEvent("elevator-progress", { detail: { loaded, total } }));
    }

    // ------------------------------------------------------------ the program

    // Hands each chunk of a response's body to `take` as it arrives, so that its bytes
    // count as they come.
    async function eachChunk(response, take) {
        const reader = response.body.getReader();
        for (;;) {
            const { done, value } = await reader.read();
            if (done) return;
            take(value);
        }
    }

    // The code, fetched here so that its bytes count as they come, and compiled as they
    // come; emscripten's loader takes it through Module.instantiateWasm. A code that cannot
    // arrive rejects unhandled, which the page shows as a failed start (page.js).
    function fetchCode() {
        const coming = fetch(BUILD.code.name, { credentials: "same-origin" }).then((response) => {
            if (!response.ok) throw new Error(`${BUILD.code.name}: HTTP ${response.status}`);
            if (!response.body) return response;
            const counted = new ReadableStream({
                async start(out) {
                    await eachChunk(response, (chunk) => {
                        have.code = Math.min(sizes.code, have.code + chunk.length);
                        progress();
                        out.enqueue(chunk);
                    });
                    out.close();
                },
            });
            return new Response(counted, { headers: { "Content-Type": "application/wasm" } });
        });
        window.Module.instantiateWasm = (imports, receive) => {
            coming
                .then((response) =>
                    WebAssembly.instantiateStreaming
                        ? WebAssembly.instantiateStreaming(response, imports)
                        : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)),
                )
                .then((made) => receive(made.instance, made.module));
            return {}; // the exports come later, through `receive`
        };
    }

    function startProgram() {
        fetchCode();
        // emscripten's loader tells how its first pack comes along.
        const status = window.Module.setStatus;
        window.Module.setStatus = (text) => {
            const m = /\(([0-9.]+)\/([0-9.]+)\)/.exec(text || "");
            if (m && Number(m[2]) > 0) {
                have.first = sizes.first * Math.min(1, Number(m[1]) / Number(m[2]));
                progress();
            }
            if (status) status(text);
        };
        if (BUILD.first) {
            const link = document.createElement("link");
            link.rel = "preload";
            link.as = "fetch";
            link.crossOrigin = "anonymous"; // as the loader asks for it
            link.href = BUILD.first.name;
            document.head.appendChild(link);
        }
        const script = document.createElement("script");
        script.src = BUILD.program;
        document.head.appendChild(script);
    }

    // The card on the screen: the browser has reported its first paint (a frame may be
    // begun well before it is shown) and the frame after that has begun. A browser that
    // reports no paints, or a tab in the background that paints none, starts at the timer.
    function afterFirstPaint(then) {
        let started = false;
        const once = () => {
            if (started) return;
            started = true;
            then();
        };
        setTimeout(once, 1000);
        const painted = () => requestAnimationFrame(() => requestAnimationFrame(once));
        const kinds = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
        if (!kinds.includes("paint")) return painted();
        const seen = new PerformanceObserver((list) => {
            if (!list.getEntriesByName("first-contentful-paint").length) return;
            seen.disconnect();
            painted();
        });
        seen.observe({ type: "paint", buffered: true });
    }

    // ------------------------------------------------------------ the packs

    async function fetchPack(pack) {
        const response = await fetch(pack.data);
        if (!response.ok) throw new Error("HTTP " + response.status);
        if (!response.body) return response.arrayBuffer();
        const bytes = new Uint8Array(pack.bytes);
        let loaded = 0;
        await eachChunk(response, (chunk) => {
            if (loaded + chunk.length > bytes.length) throw new Error("larger than the build made it");
            bytes.set(chunk, loaded);
            loaded += chunk.length;
            have.packs = packsIn + loaded;
            progress();
        });
        if (loaded !== pack.bytes) throw new Error(`${loaded} of ${pack.bytes} bytes`);
        return bytes.buffer;
    }

    // Every file the loader wrote under `from`, moved to the same path without it.
    function moveIntoPlace(FS, from) {
        const walk = (dir) => {
            for (const name of FS.readdir(dir)) {
                if (name === "." || name === "..") continue;
                const path = dir + "/" + name;
                const to = path.slice(from.length);
                if (FS.isDir(FS.stat(path).mode)) {
                    FS.mkdirTree(to);
                    walk(path);
                } else {
                    FS.rename(path, to);
                }
            }
        };
        walk(from);
    }

    // The loader runs once the program does (a loader that came before would wait for its
    // start, and might miss it) and writes the files as it runs.
    function install(pack, buffer) {
        return new Promise((done, broke) => {
            window.Module.getPreloadedPackage = (name) => (name.endsWith(pack.data) ? buffer : null);
            const script = document.createElement("script");
            script.src = pack.loader;
            script.onload = () => {
                moveIntoPlace(window.FS, "/arriving/" + pack.name);
                done();
            };
            script.onerror = () => broke(new Error("its loader " + pack.loader + " cannot be loaded"));
            document.head.appendChild(script);
        });
    }

    const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
    const running = () => window.Module && window.Module.calledRun;

    async function until(test) {
        while (!test()) await sleep(100);
    }

    // The program's own files come first: on a slow line a pack would slow them down. The
    // packs come once they are here (their resource timing entries exist) or it runs.
    function programFetched() {
        if (running()) return true;
        const done = performance.getEntriesByType("resource").map((e) => e.name);
        const names = [BUILD.program, BUILD.code.name, ...(BUILD.first ? [BUILD.first.name] : [])];
        return names.every((name) => done.some((url) => url.endsWith("/" + name)));
    }

    async function deliver(pack) {
        for (let wait = 1000; ; wait = Math.min(wait * 2, 30000)) {
            try {
                const buffer = await fetchPack(pack);
                await until(running);
                await install(pack, buffer);
                break;
            } catch (e) {
                console.warn(`pack ${pack.name}: ${pack.data} (${e.message}); trying again in ${wait / 1000} s`);
                await sleep(wait);
            }
        }
        packs[pack.name] = "ready";
        packsIn += pack.bytes;
        have.packs = packsIn;
        progress();
    }

    async function deliverAll() {
        until(running).then(() => {
            [have.code, have.first] = [sizes.code, sizes.first];
            progress();
        });
        await until(programFetched);
        for (const pack of BUILD.packs) await deliver(pack);
    }

    const begin = () =>
        afterFirstPaint(() => {
            startProgram();
            deliverAll();
        });
    if (document.readyState === "complete") begin();
    else window.addEventListener("load", begin);
    progress();
})();
