// Runs before the program in the browser: the folder SDL gives a program for its
// preferences on the web (/libsdl/<organisation>/<program>) is kept in IndexedDB.
// It is filled from there before main() starts, so the first read of the settings
// sees what the last visit saved; a store that cannot be read leaves an empty
// folder (the settings start from their defaults) and says so, never stops the page.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('saved-settings');
    FS.syncfs(true, function(err) {
        if (err) console.warn('IndexedDB: the saved settings cannot be read (' + err + '); starting without them');
        removeRunDependency('saved-settings');
    });
});
