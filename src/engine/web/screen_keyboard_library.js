// The hidden <input> that brings up a phone's on-screen keyboard for the app's text fields (see
// screen_keyboard.h). It has the browser's focus while a field has the app's, lies over that field
// and stays empty: what a keyboard or an IME puts in it goes to the app as typed text and is taken
// out again. A composition (a word an IME is still forming) is shown in the field as it forms: the
// app gets the difference from what it has of it (backspaces, then the new end).
mergeInto(LibraryManager.library, {
  $brelmoKeyboard: {
    input: null,
    // Frames the app has to focus the field after a touch focused the input first.
    waiting: 0,
    composing: false,
    // What the app has of the composition.
    sent: '',
    type: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      Module._brelmo_keyboard_type(pointer);
      _free(pointer);
    },
    place: function(x, y, width, height) {
      var canvas = Module.canvas.getBoundingClientRect();
      var style = brelmoKeyboard.input.style;
      style.left = (canvas.left + x) + 'px';
      style.top = (canvas.top + y) + 'px';
      style.width = width + 'px';
      style.height = height + 'px';
    },
    // Hands the app what changed in the input since it was last looked at; state holds what the
    // app has of a composition.
    mirror: function(input, state) {
      var had = Array.from(state.sent);
      var now = Array.from(input.value);
      var same = 0;
      while (same < had.length && same < now.length && had[same] === now[same]) same++;
      for (var i = same; i < had.length; i++) Module._brelmo_keyboard_key(0);
      if (same < now.length) brelmoKeyboard.type(now.slice(same).join(''));
      state.sent = input.value;
      if (!state.composing && !state.keep) {
        input.value = '';
        state.sent = '';
      }
    },
    // Makes an input type into the app's focused field: this hidden one, or the text box a screen
    // reader sees (accessibility_library.js), which keeps the field's text (state.keep) so that it
    // is read back; the app's text is put in it as it changes.
    listen: function(input, state) {
      // The keys that edit go to the app as keys; printable ones fill the input (and come back as
      // text); the rest (Escape, the back key) go on to SDL's own handlers on the window.
      input.addEventListener('keydown', function(event) {
        if (event.isComposing || event.keyCode === 229) return;
        if (event.key === 'Backspace' || event.key === 'Enter') {
          Module._brelmo_keyboard_key(event.key === 'Backspace' ? 0 : 1);
          event.preventDefault();
          event.stopPropagation();
        } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
          event.stopPropagation();
        }
      });
      // SDL would turn a key press into text a second time.
      input.addEventListener('keypress', function(event) { event.stopPropagation(); });
      input.addEventListener('beforeinput', function(event) {
        if (state.composing) return;
        if (event.inputType === 'deleteContentBackward' || event.inputType === 'insertLineBreak') {
          Module._brelmo_keyboard_key(event.inputType === 'deleteContentBackward' ? 0 : 1);
          event.preventDefault();
        }
      });
      input.addEventListener('input', function() { brelmoKeyboard.mirror(input, state); });
      input.addEventListener('compositionstart', function() { state.composing = true; });
      input.addEventListener('compositionend', function() {
        state.composing = false;
        brelmoKeyboard.mirror(input, state);
      });
    },
  },

  brelmo_keyboard_watch__deps: ['$brelmoKeyboard', 'malloc', 'free'],
  brelmo_keyboard_watch: function() {
    var keyboard = brelmoKeyboard;
    if (keyboard.input) return;
    var input = keyboard.input = document.createElement('input');
    input.id = 'brelmo-keyboard';
    input.type = 'text';
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('spellcheck', 'false');
    input.setAttribute('enterkeyhint', 'search');
    input.setAttribute('aria-hidden', 'true');
    // Focused by the app alone: Tab passes it by (a screen reader's text box stands for the field).
    input.tabIndex = -1;
    // Invisible, untouchable (touches go to the canvas under it), 16 px so no phone zooms to it.
    input.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;' +
      'opacity:0;pointer-events:none;font-size:16px;background:transparent;color:transparent;' +
      'caret-color:transparent;outline:none;z-index:1';
    document.body.appendChild(input);

    // Focused inside the touch's own handler: the only place a phone lets focus() bring up the
    // keyboard. The app focuses the field on its next frame, from the same touch.
    Module.canvas.addEventListener('touchend', function(event) {
      var touch = event.changedTouches[0];
      if (!touch) return;
      var canvas = Module.canvas.getBoundingClientRect();
      var rect = Module._brelmo_keyboard_field_at(touch.clientX - canvas.left, touch.clientY - canvas.top);
      if (!rect) return;
      keyboard.place(HEAPF32[rect >> 2], HEAPF32[(rect >> 2) + 1], HEAPF32[(rect >> 2) + 2], HEAPF32[(rect >> 2) + 3]);
      keyboard.waiting = 10;
      input.focus({preventScroll: true});
    });

    keyboard.listen(input, keyboard);
  },

  // After each frame: focused says whether a field has the app's focus, the rest is its rectangle.
  brelmo_keyboard_sync__deps: ['$brelmoKeyboard'],
  brelmo_keyboard_sync: function(focused, x, y, width, height) {
    var keyboard = brelmoKeyboard;
    var input = keyboard.input;
    var has = document.activeElement === input;
    if (focused) {
      keyboard.waiting = 0;
      keyboard.place(x, y, width, height);
      // Focused by a hardware keyboard's or a mouse's path (no touch): a desktop browser types,
      // unless a screen reader's text box has the focus and types itself.
      var other = document.activeElement;
      if (!has && !(other && other.brelmoTypes)) input.focus({preventScroll: true});
      return;
    }
    if (!has) return;
    if (keyboard.waiting > 0) {
      keyboard.waiting--;
      return;
    }
    keyboard.composing = false;
    keyboard.sent = '';
    input.value = '';
    input.blur();
  },
});
