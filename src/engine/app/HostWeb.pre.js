// Runs before the program in the browser: the folder SDL gives a program for its
// preferences on the web (/libsdl/<organisation>/<program>) is kept in IndexedDB.
// It is filled from there before main() starts, so the first read of the settings
// sees what the last visit saved. A browser without IndexedDB (emscripten's IDBFS
// would stop the program) or a store that cannot be read leaves a folder in memory
// only: the settings start from their defaults and last until the page closes, and
// each save says so (HostWeb.cpp); the page goes on.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    FS.mkdir('/libsdl');
    if (typeof indexedDB === 'undefined' || !indexedDB) {
        console.warn('IndexedDB: not in this browser; the settings last until the page closes');
        return;
    }
    FS.mount(IDBFS, {}, '/libsdl');
    Module['elevatorStore'] = true;
    addRunDependency('saved-settings');
    FS.syncfs(true, function(err) {
        if (err) console.warn('IndexedDB: the saved settings cannot be read (' + err + '); starting without them');
        removeRunDependency('saved-settings');
    });
});
