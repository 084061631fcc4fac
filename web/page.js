// The page around the app: it loads the app's three files once its loader shows (the wasm
// compiled while it arrives), says in the user's language what is wrong when something stops the
// start, keeps the data folder in IndexedDB (in memory when the browser has none), takes the command
// line from the address (?walk=URL, ?position=LON,LAT, ?headless=1, ?catalogue=demo), offers a new
// build when the service worker has one, and leaves the results a walk produces for whoever drives
// the page (window.brelmo).
'use strict';

(function() {
  var query = new URLSearchParams(location.search);
  var files = window.brelmoFiles;
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var args = [];
  if (query.get('walk')) args.push('--walk', '/walk/script.txt');
  if (query.get('position')) args.push('--position', query.get('position'));
  if (query.get('headless')) args.push('--headless');
  // Only the bundle's demo edition: the address names no file of its own.
  if (query.get('catalogue') === 'demo') args.push('--catalogue', '/bundle/data/demo/catalogue.json');

  // What the page says before the app can speak, in the browser's language.
  var texts = {
    en: {wasm: 'This browser cannot run Brelmo: it has no WebAssembly. Open the page in a current Chrome, Firefox, Safari or Edge.',
         file: 'Brelmo could not be downloaded completely. Check the connection and try again.',
         failed: 'Brelmo stopped while starting. Reload the page to try again.',
         retry: 'Try again', loading: 'Loading…'},
    pt: {wasm: 'Este navegador não consegue abrir o Brelmo: não tem WebAssembly. Abra a página num Chrome, Firefox, Safari ou Edge atual.',
         file: 'Não foi possível descarregar o Brelmo por completo. Verifique a ligação e tente de novo.',
         failed: 'O Brelmo parou ao arrancar. Recarregue a página para tentar de novo.',
         retry: 'Tentar de novo', loading: 'A carregar…'},
    de: {wasm: 'Dieser Browser kann Brelmo nicht ausführen: Ihm fehlt WebAssembly. Öffnen Sie die Seite in einem aktuellen Chrome, Firefox, Safari oder Edge.',
         file: 'Brelmo konnte nicht vollständig geladen werden. Prüfen Sie die Verbindung und versuchen Sie es erneut.',
         failed: 'Brelmo hat beim Start angehalten. Laden Sie die Seite neu, um es erneut zu versuchen.',
         retry: 'Erneut versuchen', loading: 'Wird geladen…'},
    fr: {wasm: 'Ce navigateur ne peut pas lancer Brelmo : il n’a pas WebAssembly. Ouvrez la page dans un Chrome, Firefox, Safari ou Edge récent.',
         file: 'Brelmo n’a pas pu être téléchargé entièrement. Vérifiez la connexion et réessayez.',
         failed: 'Brelmo s’est arrêté au démarrage. Rechargez la page pour réessayer.',
         retry: 'Réessayer', loading: 'Chargement…'},
    es: {wasm: 'Este navegador no puede abrir Brelmo: no tiene WebAssembly. Abra la página en un Chrome, Firefox, Safari o Edge actual.',
         file: 'No se pudo descargar Brelmo por completo. Compruebe la conexión y vuelva a intentarlo.',
         failed: 'Brelmo se detuvo al arrancar. Recargue la página para volver a intentarlo.',
         retry: 'Reintentar', loading: 'Cargando…'},
  };
  var language = ((navigator.languages && navigator.languages[0]) || navigator.language || 'en').slice(0, 2).toLowerCase();
  var text = texts[language] || texts.en;
  document.documentElement.lang = texts[language] ? language : 'en';
  status.textContent = text.loading;

  // What a driver reads: times, the walk's end and its files, what stopped the start.
  var brelmo = window.brelmo = {
    firstFrameAt: null,
    walk: null,
    syncs: 0,
    failure: null,
    storage: 'indexeddb',
    // Whether a change of the data folder is still to be stored.
    storing: function() { return dirty || syncing || syncTimer !== null; },
    // The visible nodes now, as JSON lines.
    dump: function() {
      if (brelmo.firstFrameAt === null) return '';
      Module._brelmo_dump();
      return FS.readFile('/live-dump.jsonl', {encoding: 'utf8'});
    },
  };

  // Stops the start with a message, once; the first cause is the one the user sees.
  function fail(kind, detail) {
    if (brelmo.failure || brelmo.firstFrameAt !== null) return;
    brelmo.failure = kind;
    console.error('brelmo: ' + kind + ': ' + detail);
    loading.classList.remove('gone');
    loading.classList.add('failed');
    status.textContent = text[kind];
    if (kind !== 'wasm') {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = text.retry;
      button.onclick = function() { location.reload(); };
      status.appendChild(document.createElement('br'));
      status.appendChild(button);
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('wasm', 'no WebAssembly');
    return;
  }
  window.addEventListener('error', function(event) { fail('failed', event.message); });
  window.addEventListener('unhandledrejection', function(event) { fail('failed', String(event.reason)); });

  // A start file, whole or not at all: a status other than 200 or a body of another size than the
  // build wrote is an error. Progress goes to the bar.
  var progress = {};
  function showProgress() {
    var loaded = 0;
    var total = 0;
    Object.keys(files.start).forEach(function(name) {
      if (name === 'page.js') return;
      loaded += progress[name] || 0;
      total += files.start[name].size;
    });
    fill.style.width = (100 * loaded / total) + '%';
  }
  function fetchWhole(name) {
    var file = files.start[name];
    return fetch(file.url).then(function(answer) {
      if (!answer.ok) throw new Error(file.url + ': HTTP ' + answer.status);
      var reader = answer.body.getReader();
      var received = 0;
      var body = new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(chunk) {
            if (chunk.done) {
              if (received !== file.size) controller.error(new Error(file.url + ': ' + received + ' of ' + file.size + ' bytes'));
              else controller.close();
              return;
            }
            received += chunk.value.length;
            progress[name] = received;
            showProgress();
            controller.enqueue(chunk.value);
          });
        },
      });
      return new Response(body, {headers: {'Content-Type': answer.headers.get('Content-Type') || ''}});
    });
  }
  function fileFailed(error) {
    fail('file', error);
    throw error;
  }

  // The compiled wasm and the bundle's bytes, asked for once the loader is on screen: its first
  // frame never waits behind the start files' fetches and their progress, and they lose a frame at
  // most. A hidden tab draws no frames, so it asks at once (or when it is shown, if sooner).
  var downloads = null;
  function download() {
    if (downloads) return downloads;
    var wasm = fetchWhole('brelmo.wasm').then(function(answer) {
      if (answer.headers.get('Content-Type') === 'application/wasm' && WebAssembly.compileStreaming) {
        return WebAssembly.compileStreaming(answer);
      }
      return answer.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
    }).catch(fileFailed);
    var data = fetchWhole('brelmo.data').then(function(answer) { return answer.arrayBuffer(); }).catch(fileFailed);
    downloads = Promise.all([wasm, data]);
    return downloads;
  }
  var downloaded = new Promise(function(resolve) {
    var go = function() { resolve(download()); };
    if (document.hidden) return go();
    requestAnimationFrame(function() { setTimeout(go, 0); });
    document.addEventListener('visibilitychange', go, {once: true});
  });

  // The data folder. In IndexedDB where the browser has it; a record IDBFS cannot read (a timestamp
  // that is not a date, a file without contents) would stop every later save, so such records go
  // before the folder is read, and the next save writes them anew. Without IndexedDB the folder
  // lives in memory: the settings last until the page closes, and the page says so once.
  var kMount = '/persistent';
  var persistent = true;
  var dirty = false;
  var syncing = false;
  var syncFailed = false;
  function noStorage(reason) {
    if (!persistent) return;
    persistent = false;
    brelmo.storage = 'memory';
    console.warn('brelmo: settings are kept in memory only, until the page closes: ' + reason);
  }
  function syncData() {
    if (!persistent || syncing || !dirty) return;
    syncing = true;
    dirty = false;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) {
        dirty = true;
        if (!syncFailed) console.warn('brelmo: the data folder could not be stored: ' + error);
        syncFailed = true;
        return;
      }
      syncFailed = false;
      brelmo.syncs++;
      if (dirty) scheduleSync();
    });
  }
  var syncTimer = null;
  function scheduleSync() {
    dirty = true;
    if (syncTimer === null) syncTimer = setTimeout(function() { syncTimer = null; syncData(); }, 300);
  }
  function openStore(done) {
    var request;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) return done(new Error('no IndexedDB'));
      request = indexedDB.open(kMount, 21);
    } catch (error) {
      return done(error);
    }
    request.onupgradeneeded = function() {
      var store = request.result.objectStoreNames.contains('FILE_DATA')
          ? request.transaction.objectStore('FILE_DATA') : request.result.createObjectStore('FILE_DATA');
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onerror = function() { done(request.error || new Error('IndexedDB refused')); };
    request.onblocked = function() { done(new Error('IndexedDB blocked')); };
    request.onsuccess = function() { done(null, request.result); };
  }
  function dropMalformed(db, done) {
    var dropped = 0;
    try {
      var transaction = db.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').openCursor().onsuccess = function(event) {
        var cursor = event.target.result;
        if (!cursor) return;
        var record = cursor.value;
        var isFile = record && typeof record.mode === 'number' && (record.mode & 61440) === 32768;
        var sound = record && record.timestamp instanceof Date && !isNaN(record.timestamp.getTime()) &&
                    typeof record.mode === 'number' &&
                    (!isFile || ArrayBuffer.isView(record.contents) || record.contents instanceof ArrayBuffer);
        if (!sound) {
          cursor.delete();
          dropped++;
        }
        cursor.continue();
      };
      transaction.oncomplete = function() {
        db.close();
        if (dropped) console.warn('brelmo: ' + dropped + ' damaged record(s) of the data folder dropped');
        done(null);
      };
      transaction.onerror = function() { db.close(); done(transaction.error); };
    } catch (error) {
      db.close();
      done(error);
    }
  }
  function mountDataFolder() {
    FS.mkdir(kMount);
    addRunDependency('brelmo-data');
    openStore(function(error, db) {
      if (error) {
        noStorage(error);
        removeRunDependency('brelmo-data');
        return;
      }
      dropMalformed(db, function(dropError) {
        if (dropError) {
          noStorage(dropError);
          removeRunDependency('brelmo-data');
          return;
        }
        try {
          FS.mount(FS.filesystems.IDBFS, {}, kMount);
        } catch (mountError) {
          noStorage(mountError);
          removeRunDependency('brelmo-data');
          return;
        }
        FS.syncfs(true, function(readError) {
          if (readError) console.warn('brelmo: the data folder could not be read: ' + readError);
          removeRunDependency('brelmo-data');
        });
      });
    });
    // A file written in the folder is stored shortly after it is closed.
    var close = FS.close;
    FS.close = function(stream) {
      var written = stream && stream.path && stream.path.indexOf(kMount + '/') === 0 && (stream.flags & 3) !== 0;
      var result = close.apply(this, arguments);
      if (written) scheduleSync();
      return result;
    };
    var rename = FS.rename;
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      if (String(to).indexOf(kMount + '/') === 0) scheduleSync();
      return result;
    };
    document.addEventListener('visibilitychange', function() { if (document.hidden) syncData(); });
    // The browser may clear a site's storage when it runs short; ask it to keep this one.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function(kept) { brelmo.persisted = kept; }, function() {});
    }
  }

  function walkFiles(folder, out) {
    FS.readdir(folder).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) walkFiles(path, out);
      else out[path.slice('/walk/'.length)] = FS.readFile(path);
    });
    return out;
  }

  // The device's position from navigator.geolocation, watched once asked for. The permission's state
  // comes from the browser: granted is granted before the first fix arrives, and a site the user has
  // denied is denied (the browser will not ask again; its site settings can allow it).
  var geo = {
    state: 0,  // 0 not asked, 1 asking, 2 granted, 3 denied or unavailable
    fix: null,
    watching: false,
    request: function() {
      if (!navigator.geolocation) {
        geo.state = 3;
        return;
      }
      if (geo.watching || geo.permission === 'denied') return;
      geo.watching = true;
      if (geo.state !== 2) geo.state = 1;
      navigator.geolocation.watchPosition(function(position) {
        geo.state = 2;
        geo.fix = [position.coords.longitude, position.coords.latitude];
      }, function(error) {
        if (error.code === 1) {
          geo.state = 3;
          geo.watching = false;
        } else if (geo.state === 1) {
          // No fix yet (no signal): the permission itself is known from the browser's state.
          geo.state = geo.permission === 'granted' ? 2 : 3;
        }
      }, {enableHighAccuracy: true, maximumAge: 10000});
    },
  };
  if (!navigator.geolocation) geo.state = 3;
  if (navigator.permissions && navigator.geolocation) {
    navigator.permissions.query({name: 'geolocation'}).then(function(permission) {
      var follow = function() {
        geo.permission = permission.state;
        if (permission.state === 'granted') {
          geo.state = 2;
          geo.request();
        } else if (permission.state === 'denied') {
          geo.state = 3;
        } else if (geo.state === 3 && !geo.watching) {
          geo.state = 0;
        }
      };
      follow();
      permission.onchange = follow;
    }, function() {});
  }

  function startApp(module, bytes) {
    window.Module = {
      brelmoGeo: geo,
      canvas: document.getElementById('canvas'),
      arguments: args,
      print: function(line) { console.log(line); },
      printErr: function(line) { console.warn(line); },
      locateFile: function(name) { return files.start[name] ? files.start[name].url : name; },
      getPreloadedPackage: function() { return bytes; },
      instantiateWasm: function(imports, receive) {
        WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); },
                                                      function(error) { fail('failed', error); });
        return {};
      },
      onAbort: function(reason) { fail('failed', reason); },
      preRun: [function() {
        mountDataFolder();
        // A walk's files (dumps, screenshots) are written relative to /walk.
        FS.mkdir('/walk');
        FS.chdir('/walk');
        if (query.get('walk')) {
          addRunDependency('brelmo-walk');
          fetch(query.get('walk')).then(function(answer) {
            if (!answer.ok) throw new Error('HTTP ' + answer.status);
            return answer.text();
          }).then(function(script) {
            FS.writeFile('/walk/script.txt', script);
          }).catch(function(error) {
            console.warn('brelmo: the walk could not be read: ' + error);
          }).then(function() { removeRunDependency('brelmo-walk'); });
        }
      }],
      brelmoPage: {
        firstFrame: function() {
          brelmo.firstFrameAt = performance.now();
          // The app draws its own loading screen: the page's goes at once, so one logo shows.
          loading.style.transition = 'none';
          loading.classList.add('gone');
          offerUpdates();
        },
        walkDone: function(code, message) {
          var out = {};
          try { walkFiles('/walk', out); } catch (e) { console.warn('brelmo: ' + e); }
          delete out['script.txt'];
          brelmo.walk = {code: code, message: message, files: out};
          console.log('walk-done: ' + code + (message ? ' ' + message : ''));
        },
      },
    };
    var script = document.createElement('script');
    script.src = files.start['brelmo.js'].url;
    script.onerror = function() { fail('file', script.src); };
    document.body.appendChild(script);
  }

  // The service worker, registered once the app runs, so its first caching finds the start files in
  // the HTTP cache instead of downloading them again. A new build's worker waits: the page offers
  // it ("A new version is ready — reload"), and a start that finds one waiting lets it take over.
  var workers = 'serviceWorker' in navigator && !query.get('walk') ? navigator.serviceWorker : null;
  function offerUpdates() {
    if (!workers) return;
    workers.register('sw.js').then(function(registration) {
      var offer = function(worker) {
        if (!workers.controller) return;
        var banner = document.getElementById('update');
        document.getElementById('update-text').textContent = Module._brelmo_text
            ? UTF8ToString(Module._brelmo_text()) : 'A new version is ready — reload';
        document.getElementById('update-button').onclick = function() { worker.postMessage('take-over'); };
        banner.classList.add('shown');
        brelmo.updateOffered = true;
      };
      var watch = function(worker) {
        if (worker.state === 'installed') return offer(worker);
        worker.addEventListener('statechange', function() { if (worker.state === 'installed') offer(worker); });
      };
      // A tab left open looks for a new build whenever it comes back into view.
      document.addEventListener('visibilitychange', function() {
        if (!document.hidden) registration.update().catch(function() {});
      });
      if (registration.waiting) offer(registration.waiting);
      if (registration.installing) watch(registration.installing);
      registration.addEventListener('updatefound', function() { watch(registration.installing); });
    }).catch(function(error) {
      console.warn('brelmo: no offline start: ' + error);
    });
  }

  var started = false;
  function start() {
    if (started) return;
    started = true;
    downloaded.then(function(loaded) { startApp(loaded[0], loaded[1]); }, function() {});
  }
  if (workers && workers.controller) {
    workers.addEventListener('controllerchange', function() { location.reload(); });
    workers.getRegistration().then(function(registration) {
      if (!registration || !registration.waiting) return start();
      registration.waiting.postMessage('take-over');
      // A worker that does not take over does not hold the start up.
      setTimeout(start, 3000);
    }, start);
  } else {
    start();
  }
})();
