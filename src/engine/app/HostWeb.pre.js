// Runs before the program in the browser: the folder SDL gives a program for its
// preferences on the web (/libsdl/<organisation>/<program>) is kept in IndexedDB, in
// the records emscripten's IDBFS reads and writes.
// - The page fills it from there (elevatorReadStore) once this tab holds the toy
//   (web/page.js), just before main(): the first read of the settings sees what the
//   last save of any tab left.
// - Each save writes the files that changed in one IndexedDB transaction issued at the
//   save itself (elevatorPersist, from HostWeb.cpp): a reload or a closed tab right
//   after it keeps it, where IDBFS's own sync would first read the database back.
// - Each saved file is also copied into localStorage at once: a page that goes away
//   a moment after a save can leave its IndexedDB write unfinished, and the next read
//   takes the newer copy.
// - A tab another tab took the toy from writes nothing any more (elevatorHandOver).
// A browser without IndexedDB (emscripten's IDBFS would stop the program) or a store
// that cannot be read leaves a folder in memory only: the settings start from their
// defaults and last until the page closes, and each save says so; the page goes on.
(function() {
    var folder = '/libsdl';
    // The files (and folders) IndexedDB holds: path -> {time, bytes}; null when not
    // known (before the read, after a failed write), so the next save syncs it all.
    var kept = null;
    var handedOver = false;
    var syncing = {running: false, again: false};

    var synced = function(ok) { Module['_elevator_user_data_synced'](ok ? 1 : 0); };

    Module['preRun'] = [].concat(Module['preRun'] || [], function() {
        FS.mkdir(folder);
        if (typeof indexedDB === 'undefined' || !indexedDB) {
            console.warn('IndexedDB: not in this browser; the settings last until the page closes');
            return;
        }
        FS.mount(IDBFS, {}, folder);
        Module['elevatorStore'] = true;
    });

    // Every file and folder below the folder, as it is in memory now.
    function present() {
        var found = {};
        var walk = function(dir) {
            FS.readdir(dir).forEach(function(name) {
                if (name === '.' || name === '..') return;
                var path = dir + '/' + name;
                var stat = FS.stat(path);
                var bytes = null;
                if (FS.isDir(stat.mode))
                    walk(path);
                else if (FS.isFile(stat.mode))
                    bytes = MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node);
                else
                    return;
                found[path] = {time: stat.mtime, mode: stat.mode, bytes: bytes};
            });
        };
        walk(folder);
        return found;
    }

    function same(a, b) {
        if (!a || a.time.getTime() !== b.time.getTime() || !a.bytes !== !b.bytes) return false;
        if (!a.bytes) return true;
        if (a.bytes.length !== b.bytes.length) return false;
        for (var i = 0; i < a.bytes.length; i++)
            if (a.bytes[i] !== b.bytes[i]) return false;
        return true;
    }

    // What is in memory, as copies: a file written later must not change them.
    function snapshot() {
        var now = present();
        Object.keys(now).forEach(function(path) {
            if (now[path].bytes) now[path].bytes = new Uint8Array(now[path].bytes);
        });
        return now;
    }

    // A copy of each saved file in localStorage, written at once, for the write a page
    // that goes away a moment after a save leaves unfinished: the browser drops an
    // IndexedDB transaction still running then, but keeps localStorage. The read takes a
    // copy newer than what IndexedDB holds and writes it there.
    var copyPrefix = 'elevator-toy:';
    var copyLimit = 256 * 1024;

    function copyOut(path, e) {
        if (!e.bytes || e.bytes.length > copyLimit) return;
        try {
            var text = '';
            for (var i = 0; i < e.bytes.length; i += 8192)
                text += String.fromCharCode.apply(null, e.bytes.subarray(i, i + 8192));
            var copy = {time: e.time.getTime(), data: btoa(text)};
            localStorage.setItem(copyPrefix + path, JSON.stringify(copy));
        } catch (err) {
            // No localStorage, or it is full: IndexedDB alone then.
        }
    }

    function copyGone(path) {
        try {
            localStorage.removeItem(copyPrefix + path);
        } catch (err) {
            // As above.
        }
    }

    function copiesIn() {
        var newer = 0;
        try {
            for (var i = 0; i < localStorage.length; i++) {
                var key = localStorage.key(i);
                if (key.indexOf(copyPrefix) !== 0) continue;
                var path = key.slice(copyPrefix.length);
                var copy = JSON.parse(localStorage.getItem(key));
                var have = FS.analyzePath(path);
                if (have.exists && FS.stat(path).mtime.getTime() >= copy.time) continue;
                var text = atob(copy.data);
                var bytes = new Uint8Array(text.length);
                for (var k = 0; k < text.length; k++) bytes[k] = text.charCodeAt(k);
                FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
                FS.writeFile(path, bytes);
                FS.utime(path, copy.time, copy.time);
                newer++;
            }
        } catch (err) {
            console.warn('localStorage: the copy of the settings cannot be read (' + err + ')');
        }
        return newer;
    }

    Module['elevatorReadStore'] = function(done) {
        if (!Module['elevatorStore']) return done();
        FS.syncfs(true, function(err) {
            if (err)
                console.warn('IndexedDB: the saved settings cannot be read (' + err + '); starting without them');
            kept = err ? null : snapshot();
            if (copiesIn()) {
                console.warn('IndexedDB: the last save had not arrived; taken from its copy');
                Module['elevatorPersist']();
            }
            done();
        });
    };

    Module['elevatorHandOver'] = function() { handedOver = true; };

    // IDBFS's sync, one at a time: where what IndexedDB holds is not known.
    function syncAll() {
        if (syncing.running) {
            syncing.again = true;
            return;
        }
        syncing.running = true;
        var started = snapshot();
        Object.keys(started).forEach(function(path) { copyOut(path, started[path]); });
        var done = function(err) {
            if (err) console.warn('IndexedDB: ' + err);
            synced(!err);
            if (syncing.again) {
                syncing.again = false;
                started = snapshot();
                return FS.syncfs(false, done);
            }
            syncing.running = false;
            kept = err ? null : started;
        };
        FS.syncfs(false, done);
    }

    Module['elevatorPersist'] = function() {
        if (handedOver) return;
        if (!Module['elevatorStore']) return synced(false);
        var db = IDBFS.dbs[folder];
        if (!kept || !db || syncing.running) return syncAll();
        var now = snapshot();
        var tx;
        try {
            tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            var files = tx.objectStore(IDBFS.DB_STORE_NAME);
            Object.keys(now).forEach(function(path) {
                if (same(kept[path], now[path])) return;
                var e = now[path];
                copyOut(path, e);
                files.put(e.bytes ? {timestamp: e.time, mode: e.mode, contents: e.bytes}
                                  : {timestamp: e.time, mode: e.mode}, path);
            });
            Object.keys(kept).forEach(function(path) {
                if (path in now) return;
                copyGone(path);
                files.delete(path);
            });
        } catch (err) {
            console.warn('IndexedDB: ' + err);
            kept = null;
            return synced(false);
        }
        kept = now;
        tx.oncomplete = function() { synced(true); };
        tx.onabort = function() {
            console.warn('IndexedDB: the save did not complete (' + tx.error + ')');
            kept = null;
            synced(false);
        };
        // Sent now, not when this task ends: the page may be going away.
        if (tx.commit) tx.commit();
    };
})();
