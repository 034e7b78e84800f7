# Writes the page's service worker from its template: the build's name, a hash of every file
# the page loads, and each file's SHA-256 sum, so that the browser sees a new worker exactly
# when some file changed.
#   cmake -DFOLDER=<the page's folder> -DFILES=<names in it, by commas> -DTEMPLATE=sw.js.in
#         -DOUTPUT=<the worker> -P service_worker.cmake
foreach(variable FOLDER FILES TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "service_worker.cmake: ${variable} is not set")
  endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
list(SORT FILES)
set(sums "")
set(KUKU_WEB_FILES "")
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${FOLDER}/${name}")
    message(FATAL_ERROR "service_worker.cmake: ${FOLDER}/${name} is missing")
  endif()
  file(SHA256 "${FOLDER}/${name}" sum)
  string(APPEND sums "${name} ${sum}\n")
  string(APPEND KUKU_WEB_FILES "  '${name}': '${sum}',\n")
endforeach()
string(REGEX REPLACE ",\n$" "" KUKU_WEB_FILES "${KUKU_WEB_FILES}")
string(SHA256 build "${sums}")
string(SUBSTRING "${build}" 0 16 KUKU_WEB_BUILD)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
