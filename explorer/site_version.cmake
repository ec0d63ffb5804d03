# Run at install, once the whole site is in place: writes the service
# worker with the list of every other file of the site and a version made
# from them, so that a changed site installs a new copy and the page offers it.
set(site "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB files "${site}/*")
set(digest "")
set(names "")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  if(NOT name STREQUAL "service-worker.js" AND NOT IS_DIRECTORY "${file}")
    file(SHA256 "${file}" one)
    string(APPEND digest "${name}:${one};")
    list(APPEND names "'${name}'")
  endif()
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
list(JOIN names ", " SITE_FILES)
configure_file("${CMAKE_CURRENT_LIST_DIR}/page/service-worker.js" "${site}/service-worker.js" @ONLY)
