// The layer of DOM elements a screen reader reads instead of the canvas (accessibility_bridge.h).
// It lies over the canvas, transparent and untouchable, so fingers still reach the canvas; its
// elements are where the app's nodes are, so exploring by touch finds them.
mergeInto(LibraryManager.library, {
  $brelmoAccess: {
    layer: null,
    live: null,
    elements: {},
    // The element's tag and role attribute by the engine's role: text, heading, button, link,
    // text box, image, list.
    kinds: [['div', null], ['div', 'heading'], ['button', null], ['a', null], ['input', null], ['div', 'img'],
            ['div', 'list']],
    make: function(id, role) {
      var kind = brelmoAccess.kinds[role] || brelmoAccess.kinds[0];
      var element = document.createElement(kind[0]);
      if (kind[1]) element.setAttribute('role', kind[1]);
      if (role === 1) element.setAttribute('aria-level', '1');
      if (role === 2) element.type = 'button';
      if (role === 3) element.href = '#';
      if (role === 4) {
        element.type = 'text';
        element.setAttribute('autocomplete', 'off');
        element.setAttribute('enterkeyhint', 'search');
        // What is typed goes to the app as the hidden keyboard input's typing does; the element
        // keeps the field's text, so a screen reader reads it back.
        element.brelmoState = {sent: '', composing: false, keep: true};
        brelmoKeyboard.listen(element, element.brelmoState);
        element.brelmoTypes = true;
      }
      element.brelmoId = id;
      element.brelmoRole = role;
      element.style.cssText = 'position:fixed;margin:0;padding:0;border:0;overflow:hidden;box-sizing:border-box;' +
        'font-size:12px;white-space:nowrap;background:transparent;pointer-events:none';
      if (role === 2 || role === 3) {
        element.addEventListener('click', function(event) {
          event.preventDefault();
          Module._brelmo_a11y_activate(id);
        });
      }
      // The text box is tapped once it has the focus, so the app's field takes what is typed.
      element.addEventListener('focus', function() {
        Module._brelmo_a11y_focused(id);
        if (role === 4) Module._brelmo_a11y_activate(id);
      });
      return element;
    },
    // The element's place: in its list (inside a list item), or in the layer.
    home: function(element) {
      var list = element.brelmoList && brelmoAccess.elements[element.brelmoList];
      if (!list) return {parent: brelmoAccess.layer, node: element};
      if (!element.brelmoItem) {
        element.brelmoItem = document.createElement('div');
        element.brelmoItem.setAttribute('role', 'listitem');
        element.brelmoItem.appendChild(element);
      }
      return {parent: list, node: element.brelmoItem};
    },
    remove: function(element) {
      var node = element.brelmoItem || element;
      if (node.parentNode) node.parentNode.removeChild(node);
    },
  },

  brelmo_a11y_watch__deps: ['$brelmoAccess', '$brelmoKeyboard'],
  brelmo_a11y_watch: function() {
    var access = brelmoAccess;
    if (access.layer) return;
    // The canvas shows what the layer says; the loading page is gone once the app shows.
    Module.canvas.setAttribute('aria-hidden', 'true');
    var loading = document.getElementById('loading');
    if (loading) loading.setAttribute('aria-hidden', 'true');
    access.layer = document.createElement('main');
    access.layer.id = 'brelmo-access';
    access.layer.setAttribute('aria-label', document.title);
    // Seen by screen readers, not by eyes: the app draws itself and its focus ring.
    access.layer.style.cssText = 'position:fixed;inset:0;opacity:0;pointer-events:none;z-index:2;outline:none';
    access.live = document.createElement('div');
    access.live.setAttribute('role', 'status');
    access.live.setAttribute('aria-live', 'polite');
    access.live.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;opacity:0';
    document.body.appendChild(access.layer);
    document.body.appendChild(access.live);

    // The page's keys go to the app from here (SDL listens to the canvas alone, so Tab moves the
    // browser's focus): Escape is back; the arrows and + and - move the map or list (the engine's
    // NavigationKey numbers), unless a text field takes them; Enter and Space press the focused
    // element itself.
    var keys = {ArrowLeft: 3, ArrowRight: 4, ArrowUp: 5, ArrowDown: 6, '+': 7, '=': 7, '-': 8};
    document.addEventListener('keydown', function(event) {
      var target = event.target;
      var typing = target && (target.brelmoTypes || target.tagName === 'INPUT');
      if (event.key === 'Escape') {
        Module._brelmo_a11y_key(-1);
      } else if (!typing && keys[event.key] !== undefined && !event.ctrlKey && !event.metaKey && !event.altKey) {
        Module._brelmo_a11y_key(keys[event.key]);
      } else {
        return;
      }
      event.preventDefault();
    });

    // The reader's font sizes in the browser's settings: the default one (what "medium" is, 16 px
    // unless changed) and the minimum one (what a 1 px text is raised to; 1 px without one). The
    // app's text size follows them until the reader picks one in the app.
    var probe = document.createElement('div');
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:medium';
    document.body.appendChild(probe);
    var standard = parseFloat(getComputedStyle(probe).fontSize);
    probe.style.fontSize = '1px';
    var minimum = parseFloat(getComputedStyle(probe).fontSize);
    document.body.removeChild(probe);
    Module._brelmo_a11y_font_sizes(standard || 16, minimum || 0);

    var motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    if (motion) {
      Module._brelmo_a11y_reduced_motion(motion.matches ? 1 : 0);
      motion.addEventListener('change', function() { Module._brelmo_a11y_reduced_motion(motion.matches ? 1 : 0); });
    }
  },

  brelmo_a11y_put__deps: ['$brelmoAccess'],
  brelmo_a11y_put: function(id, role, name, value, x, y, width, height, list, flags) {
    var access = brelmoAccess;
    var element = access.elements[id];
    if (element && element.brelmoRole !== role) {
      access.remove(element);
      element = null;
    }
    var fresh = !element;
    if (fresh) element = access.elements[id] = access.make(id, role);
    var text = UTF8ToString(name);
    if (role === 4) {
      element.setAttribute('aria-label', text);
      // The field's text, focused or not; what the app has of it is what was sent.
      var state = element.brelmoState;
      var fieldText = UTF8ToString(value);
      if (element.value !== fieldText && !state.composing) {
        element.value = fieldText;
        state.sent = fieldText;
      }
    } else if (role === 5 || role === 6) {
      element.setAttribute('aria-label', text);
    } else if (element.textContent !== text) {
      element.textContent = text;
    }
    // Only what moved is written: a pointer following the map changes its left and top alone.
    var style = element.style;
    var place = {left: x + 'px', top: y + 'px', width: width + 'px', height: height + 'px'};
    for (var side in place) {
      if (style[side] !== place[side]) style[side] = place[side];
    }
    if (flags & 1) {
      if (flags & 2) element.setAttribute('aria-disabled', 'true');
      else element.removeAttribute('aria-disabled');
    }
    if (flags & 4) element.setAttribute('aria-pressed', (flags & 8) ? 'true' : 'false');
    else element.removeAttribute('aria-pressed');
    var moved = element.brelmoList !== list;
    element.brelmoList = list;
    if (fresh || moved) {
      var home = access.home(element);
      home.parent.appendChild(home.node);
    }
  },

  brelmo_a11y_remove__deps: ['$brelmoAccess'],
  brelmo_a11y_remove: function(id) {
    var element = brelmoAccess.elements[id];
    if (!element) return;
    brelmoAccess.remove(element);
    delete brelmoAccess.elements[id];
  },

  // Puts the elements in reading order (the order screen readers and Tab follow); only what is out
  // of place moves, so a focused element keeps its focus.
  brelmo_a11y_order__deps: ['$brelmoAccess'],
  brelmo_a11y_order: function(ids, count) {
    var access = brelmoAccess;
    var next = {};
    for (var i = 0; i < count; i++) {
      var element = access.elements[HEAPF64[(ids >> 3) + i]];
      if (!element) continue;
      var home = access.home(element);
      var key = home.parent === access.layer ? '' : home.parent.brelmoId;
      var after = next[key] === undefined ? home.parent.firstChild : next[key];
      if (after !== home.node) home.parent.insertBefore(home.node, after);
      next[key] = home.node.nextSibling;
    }
  },

  brelmo_a11y_announce__deps: ['$brelmoAccess'],
  brelmo_a11y_announce: function(text) {
    var live = brelmoAccess.live;
    var value = UTF8ToString(text);
    // Emptied first, so the same text said twice is said again.
    live.textContent = '';
    setTimeout(function() { live.textContent = value; }, 50);
  },

  brelmo_a11y_focus__deps: ['$brelmoAccess'],
  brelmo_a11y_focus: function(id) {
    var element = brelmoAccess.elements[id];
    if (element && document.activeElement !== element) element.focus({preventScroll: true});
  },

  brelmo_a11y_lang: function(tag) {
    var value = UTF8ToString(tag);
    if (value) document.documentElement.lang = value;
  },
});
