# The install layout of a desktop program: binaries, man pages, the menu
# entry, icons, AppStream metainfo and the documents.
include(GNUInstallDirs)

# Folders get 0755 whatever the builder's umask, as a package's must.
set(TREE_GALLERY_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${TREE_GALLERY_DIRECTORY_PERMISSIONS})

# One id for the desktop entry, the metainfo and the icon.
set(TREE_GALLERY_ID io.github.treegallery.TreeGallery)

install(TARGETS tree-gallery tree-gallery-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The icons are drawn at build time by the export tool from one of the
# gallery's figures, so no image is kept in the sources.
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${TREE_GALLERY_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND tree-gallery-export --icon ${size} ${icon}
    DEPENDS tree-gallery-export
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

# Man pages go in compressed, as Debian's policy asks; -n keeps the name and
# time out of the file, so builds are reproducible. Each names the project's
# version itself, so that `man man/PAGE` reads right in the sources too; the
# build stops when it names another.
find_program(GZIP gzip REQUIRED)
foreach(page tree-gallery.6 tree-gallery-export.1)
  file(STRINGS man/${page} heading REGEX "^\\.TH ")
  if(NOT heading MATCHES "\"tree-gallery ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "man/${page} names another version than ${PROJECT_VERSION}: ${heading}")
  endif()
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/man/${page} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}
    COMMENT "Compressing man page ${page}")
  list(APPEND man_files ${compressed})
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_files})

install(FILES applications/${TREE_GALLERY_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES metainfo/${TREE_GALLERY_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Where bash-completion looks for a command's completion, loading it when the
# command is first completed.
install(FILES completion/tree-gallery-export DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# Named for the package, not the CMake project.
set(TREE_GALLERY_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tree-gallery)
install(FILES README.md LICENSE DESTINATION ${TREE_GALLERY_DOCDIR})
# Where the README links it, with the pictures the two of them show.
file(GLOB doc_pictures CONFIGURE_DEPENDS docs/*.png)
install(FILES docs/guide.md ${doc_pictures} DESTINATION ${TREE_GALLERY_DOCDIR}/docs)
