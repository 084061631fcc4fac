// The pictures the page lists in window.brelmoFiles.pictures (name -> hashed url, size, width and
// height), fetched on the app's first ask and written into the bundle's folder. 1: Read answers now
// (the file is here, failed, or is not one the page fetches); 0: on the way.
mergeInto(LibraryManager.library, {
  $brelmoAssets: {pending: {}, failed: {}},
  brelmo_assets_request__deps: ['$brelmoAssets'],
  brelmo_assets_request: function(folderPointer, namePointer) {
    var name = UTF8ToString(namePointer);
    var folder = UTF8ToString(folderPointer);
    var listed = window.brelmoFiles && window.brelmoFiles.pictures[name];
    if (!listed || brelmoAssets.failed[name]) return 1;
    var path = folder + '/' + name;
    if (FS.analyzePath(path).exists) return 1;
    if (brelmoAssets.pending[name]) return 0;
    brelmoAssets.pending[name] = true;
    var done = function() {
      delete brelmoAssets.pending[name];
      // The frame loop may have stopped while nothing moved (web/frame_wake.h).
      if (Module._brelmo_wake_frames) Module._brelmo_wake_frames();
    };
    fetch(listed.url).then(function(answer) {
      if (!answer.ok) throw new Error('HTTP ' + answer.status);
      return answer.arrayBuffer();
    }).then(function(bytes) {
      if (bytes.byteLength !== listed.size) throw new Error(bytes.byteLength + ' of ' + listed.size + ' bytes');
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(bytes));
      done();
    }).catch(function(error) {
      console.warn('brelmo: the picture ' + name + ' could not be loaded: ' + error);
      brelmoAssets.failed[name] = true;
      done();
    });
    return 0;
  },
  // 1 with the picture's width and height written out, as the site listed them; 0 when not listed.
  brelmo_assets_size: function(namePointer, widthPointer, heightPointer) {
    var listed = window.brelmoFiles && window.brelmoFiles.pictures[UTF8ToString(namePointer)];
    if (!listed || !(listed.width > 0 && listed.height > 0)) return 0;
    HEAP32[widthPointer >> 2] = listed.width;
    HEAP32[heightPointer >> 2] = listed.height;
    return 1;
  },
});
