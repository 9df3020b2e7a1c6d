# Writes the site's service worker: the template with the list of the site's files and
# the SHA-256 of each, so that any change to a file is a new worker.
#   cmake -DSITE=<folder> -DTEMPLATE=<service_worker.js> -DFILES=<name;...> -P site_worker.cmake
cmake_minimum_required(VERSION 3.25)
set(entries "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} sum)
  list(APPEND entries "\n  '${file}': '${sum}'")
endforeach()
list(JOIN entries "," SITE_FILES)
set(SITE_FILES "{${SITE_FILES},\n}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
