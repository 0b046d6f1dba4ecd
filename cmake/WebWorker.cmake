# Writes the page's service worker: cmake -DFOLDER=<page folder> -DTEMPLATE=<...js.in> -P this.
# Its version is the hash of the files it keeps, so each build that changes them changes it.
set(hashes "")
foreach(name cortado.html cortado.js cortado.wasm cortado.data manifest.webmanifest)
  file(SHA256 ${FOLDER}/${name} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 BUILD_HASH "${hashes}")
string(SUBSTRING ${BUILD_HASH} 0 16 BUILD_HASH)
configure_file(${TEMPLATE} ${FOLDER}/service-worker.js @ONLY)  # rewritten only when it changes
