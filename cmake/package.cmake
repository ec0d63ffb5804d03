# `cpack -G DEB` in the build folder: tree-gallery_<version>_<arch>.deb, laid
# out by the install rules under /usr.
set(CPACK_PACKAGE_NAME tree-gallery)
set(CPACK_PACKAGE_VENDOR "The tree-gallery developers")
set(CPACK_PACKAGE_CONTACT "The tree-gallery developers <tree-gallery@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gallery of the labelled trees on two to eight vertices")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The folders CPack makes itself (usr/ and the like), as the install rules do.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${TREE_GALLERY_DIRECTORY_PERMISSIONS})
# Stripped as dh_strip strips, the compiler's notes included; see
# strip-package.cmake.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/strip-package.cmake)
set(CPACK_TREE_GALLERY_STRIP ${CMAKE_STRIP})
set(CPACK_TREE_GALLERY_BINARIES tree-gallery tree-gallery-export)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/treegallery/tree-gallery)
# Depends from the libraries the binaries link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Below the summary line; CPack indents it and marks the empty line.
set(CPACK_PACKAGE_DESCRIPTION
"Tree Gallery draws every labelled tree on six vertices, one for each
Pruefer sequence, as small figures in an 800x600 window: 165 trees to a
page over eight pages. The colour of a tree's edges tells how many leaves
it has; any key turns the page.

tree-gallery-export writes the pages without a display, for the trees on
two to eight vertices, all of them or those of one shape or leaf count: as
PNG images or a PDF handout, for slides and print. It also writes a CSV
catalogue of the trees, graph6 lines, the counts beside their formulas,
pictures of the shapes and of the key, and a tree decoded from its Pruefer
sequence step by step.")

# The changelog and copyright file a Debian package keeps in its doc folder.
set(deb_files ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${deb_files}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${deb_files}
  COMMAND ${GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${deb_files}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${deb_files}/changelog.gz)
install(FILES ${deb_files}/changelog.gz packaging/copyright DESTINATION ${TREE_GALLERY_DOCDIR})

include(CPack)
