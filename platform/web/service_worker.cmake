# Writes the site's service worker (SITE/sw.js) from its template: the list
# of every file in the built site, whatever page or folder was added to it,
# each with a hash of its contents, and a version made from them all, so
# each build's worker differs from the last one's exactly when a file does.
#   cmake -DSITE=build-web/site -DTEMPLATE=platform/web/site/sw.js.in -P service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM files sw.js)
# The packed copies are the server's business: the browser unpacks them.
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(SORT files)
set(digests "")
set(listed "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(SUBSTRING ${digest} 0 16 short)
  string(APPEND listed "\n  \"${file}\": \"${short}\",")
  if(file STREQUAL "index.html")
    string(APPEND listed "\n  \"./\": \"${short}\",")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES "${listed}\n")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
