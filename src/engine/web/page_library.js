// The page around the app (web/index.html) as the platform layer sees it: the viewport, the
// languages, the network, URL opening, the history's back button, the position, the data folder
// in IndexedDB and the results of a walk. The page's own script (web/page.js) sets up
// Module.brelmoPage and Module.brelmoGeo.
mergeInto(LibraryManager.library, {
  // The canvas's box, which the page's style fits to the window at the app's upright shape.
  brelmo_page_width: function() { return Math.floor(Module.canvas.getBoundingClientRect().width) || window.innerWidth; },
  brelmo_page_height: function() { return Math.floor(Module.canvas.getBoundingClientRect().height) || window.innerHeight; },
  brelmo_page_online: function() { return navigator.onLine ? 1 : 0; },

  brelmo_page_open_url: function(url, logOnly) {
    var text = UTF8ToString(url);
    console.log('open-url: ' + text);
    if (logOnly) return;
    if (/^https?:/i.test(text)) {
      window.open(text, '_blank', 'noopener');
    } else {
      window.location.href = text;
    }
  },

  // The phone's share sheet where the browser has one, else the clipboard; logged as "share: ..."
  // (new lines as \n) like a URL, and only logged in a test run.
  brelmo_page_share: function(text, logOnly) {
    var value = UTF8ToString(text);
    console.log('share: ' + value.replace(/\n/g, '\\n'));
    if (logOnly) return 1;
    if (navigator.share) {
      navigator.share({text: value}).catch(function() {});
      return 1;
    }
    if (navigator.clipboard) {
      navigator.clipboard.writeText(value).catch(function() {});
      return 1;
    }
    return 0;
  },

  // The phone's back button is the page's history: one pushed entry whose popstate is the back key.
  brelmo_page_watch_back: function() {
    history.pushState({brelmo: true}, '');
    window.addEventListener('popstate', function() {
      if (Module.brelmoLeaving) {
        history.back();
        return;
      }
      history.pushState({brelmo: true}, '');
      Module._brelmo_back_pressed();
    });
  },
  // Leaves the app the way a page can: back to what came before it.
  brelmo_page_leave: function() {
    Module.brelmoLeaving = true;
    history.back();
  },

  // The position comes from Module.brelmoGeo (web/page.js): 0 not asked, 1 asking, 2 granted,
  // 3 denied or unavailable.
  brelmo_page_position_state: function() { return Module.brelmoGeo.state; },
  brelmo_page_request_position: function() { Module.brelmoGeo.request(); },
  brelmo_page_position_blocked: function() { return Module.brelmoGeo.permission === 'denied' ? 1 : 0; },
  brelmo_page_position: function(longitude, latitude) {
    var fix = Module.brelmoGeo.fix;
    if (!fix) return 0;
    HEAPF64[longitude >> 3] = fix[0];
    HEAPF64[latitude >> 3] = fix[1];
    return 1;
  },

  brelmo_page_first_frame: function() {
    if (Module.brelmoPage) Module.brelmoPage.firstFrame();
  },
  brelmo_page_walk_done: function(code, message) {
    if (Module.brelmoPage) Module.brelmoPage.walkDone(code, UTF8ToString(message));
  },
});
