# Writes the service worker with the hash of the bundle it caches.
set(hashes "")
foreach(file brelmo.js brelmo.wasm brelmo.data page.js index.html)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 bundle "${hashes}")
string(SUBSTRING ${bundle} 0 16 BRELMO_BUNDLE_HASH)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
