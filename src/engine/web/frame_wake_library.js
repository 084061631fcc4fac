// What resumes the stopped frame loop (web/frame_wake.h): the page's input, resizes and changes
// of visibility, caught before the page's own handlers, and the timer for the next due work.
mergeInto(LibraryManager.library, {
  brelmo_frames_watch: function() {
    var wake = function() { Module._brelmo_wake_frames(); };
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown', 'mousemove', 'mouseup',
     'touchstart', 'touchmove', 'touchend', 'touchcancel', 'wheel', 'keydown', 'keyup', 'input',
     'compositionend', 'resize', 'orientationchange', 'focus', 'blur', 'visibilitychange', 'popstate',
     'online', 'offline'].forEach(function(type) {
      window.addEventListener(type, wake, {capture: true, passive: true});
    });
  },
  brelmo_frames_sleep: function(milliseconds) {
    clearTimeout(Module.brelmoFrameTimer);
    Module.brelmoFrameTimer = setTimeout(function() { Module._brelmo_wake_frames(); }, milliseconds);
  },
  brelmo_frames_cancel_sleep: function() {
    clearTimeout(Module.brelmoFrameTimer);
  },
});
