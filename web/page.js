// The page around the app: the loading screen and its progress bar, the command line from the
// address (?walk=URL, ?position=LON,LAT, ?headless=1, ?catalogue=demo), the data folder in IndexedDB, and the
// results a walk leaves for whoever drives the page (window.brelmo).
'use strict';

(function() {
  var query = new URLSearchParams(location.search);
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var args = [];
  if (query.get('walk')) args.push('--walk', '/walk/script.txt');
  if (query.get('position')) args.push('--position', query.get('position'));
  if (query.get('headless')) args.push('--headless');
  // Only the bundle's demo edition: the address names no file of its own.
  if (query.get('catalogue') === 'demo') args.push('--catalogue', '/bundle/data/demo/catalogue.json');

  // What a driver reads: times, the walk's end and its files.
  var brelmo = window.brelmo = {
    firstFrameAt: null,
    walk: null,
    syncs: 0,
    // The visible nodes now, as JSON lines.
    dump: function() {
      if (brelmo.firstFrameAt === null) return '';
      Module._brelmo_dump();
      return FS.readFile('/live-dump.jsonl', {encoding: 'utf8'});
    },
  };

  var syncing = false;
  function syncData() {
    if (syncing) return;
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn('brelmo: the data folder could not be stored: ' + error);
      else brelmo.syncs++;
    });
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

  // The device's position from navigator.geolocation, watched once asked for. A site the user has
  // already allowed watches from the start, before the app's start-up asks, so it does not ask twice.
  var geo = {
    state: 0,  // 0 not asked, 1 asking, 2 granted, 3 denied or unavailable
    fix: null,
    request: function(done) {
      if (geo.state === 1 || geo.state === 2) return;
      if (!navigator.geolocation) {
        geo.state = 3;
        return;
      }
      geo.state = 1;
      navigator.geolocation.watchPosition(function(position) {
        geo.state = 2;
        geo.fix = [position.coords.longitude, position.coords.latitude];
        if (done) done();
        done = null;
      }, function() {
        if (geo.state !== 2) geo.state = 3;
        if (done) done();
        done = null;
      }, {enableHighAccuracy: true, maximumAge: 10000});
    },
  };

  window.Module = {
    brelmoGeo: geo,
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    setStatus: function(text) {
      // "Downloading data... (loaded/total)" while the bundle's files arrive.
      var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) fill.style.width = (100 * progress[1] / progress[2]) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)/, '');
    },
    preRun: [function() {
      // The data folder lives in IndexedDB: read it before main, write it back after changes.
      FS.mkdir('/persistent');
      FS.mount(FS.filesystems.IDBFS, {}, '/persistent');
      addRunDependency('brelmo-data');
      FS.syncfs(true, function(error) {
        if (error) console.warn('brelmo: the data folder could not be read: ' + error);
        removeRunDependency('brelmo-data');
      });
      setInterval(syncData, 500);
      if (navigator.permissions && navigator.geolocation) {
        addRunDependency('brelmo-position');
        var started = false;
        var start = function() {
          if (!started) removeRunDependency('brelmo-position');
          started = true;
        };
        setTimeout(start, 3000);
        navigator.permissions.query({name: 'geolocation'}).then(function(permission) {
          if (permission.state === 'granted') geo.request(start);
          else start();
        }, start);
      }
      document.addEventListener('visibilitychange', function() { if (document.hidden) syncData(); });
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
        fill.style.width = '100%';
        document.getElementById('loading').classList.add('gone');
      },
      walkDone: function(code, message) {
        var files = {};
        try { walkFiles('/walk', files); } catch (e) { console.warn('brelmo: ' + e); }
        delete files['script.txt'];
        brelmo.walk = {code: code, message: message, files: files};
        console.log('walk-done: ' + code + (message ? ' ' + message : ''));
      },
    },
  };

  if ('serviceWorker' in navigator && !query.get('walk')) {
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('brelmo: no offline start: ' + error);
    });
  }
})();
