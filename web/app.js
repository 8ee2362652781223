// The page as an app, before anything else of it runs: its language, title and
// description follow the language the toy will show, the service worker that lets it play
// offline is registered once the toy has what it needs, and the browser is asked to keep
// its storage (a parent's settings) at the first touch.
"use strict";
(function () {
    // The toy speaks Japanese when the browser's first language is Japanese, else English
    // (SDL reads navigator.languages; game/frame/gmDatInit.cpp decides).
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const lang = first.toLowerCase().split("-")[0] === "ja" ? "ja" : "en";
    const texts = {
        ja: {
            title: "エレベーターあそび",
            description:
                "小さな子のためのエレベーターのおもちゃ。ボタンをおすとランプがついて、ドアがしまり、エレベーターが うごきます。",
        },
        en: {
            title: "Elevator Toy",
            description:
                "A play elevator for small children: press a floor button, the doors close, the car rides and a chime greets the floor.",
        },
    };
    document.documentElement.lang = lang;
    document.title = texts[lang].title;
    const description = document.querySelector('meta[name="description"]');
    if (description) description.content = texts[lang].description;

    // The worker fills its cache from the browser's own (the build's files carry their
    // hash and are kept for a year), so it is registered once the page has fetched them,
    // and never competes with the first frame for a slow line.
    function register() {
        if (!("serviceWorker" in navigator)) return;
        navigator.serviceWorker
            .register("sw.js")
            .catch((e) => console.warn("offline play: the service worker cannot be registered (" + e + ")"));
    }
    let registered = false;
    function whenLoaded(e) {
        if (registered || e.detail.loaded < e.detail.total) return;
        registered = true;
        register();
    }
    // The page's last progress (loaded == total) comes once everything is in, packs or none.
    window.addEventListener("elevator-progress", whenLoaded);

    // Persistent storage keeps the settings when the browser clears space; a browser may
    // ask the parent, so it is asked at a touch, not at load.
    function persist() {
        window.removeEventListener("pointerup", persist);
        if (navigator.storage && navigator.storage.persist)
            navigator.storage
                .persisted()
                .then((kept) => kept || navigator.storage.persist())
                .catch(() => {});
    }
    window.addEventListener("pointerup", persist);
})();
