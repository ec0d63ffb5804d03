# Run by CPack on its staging tree before it packs it: strips the binaries
# and drops the .comment and .note sections, which only name the compiler.
foreach(binary ${CPACK_TREE_GALLERY_BINARIES})
  file(GLOB_RECURSE found "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/${binary}")
  if(NOT found)
    message(FATAL_ERROR "strip-package: ${binary} is not in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  endif()
  execute_process(
    COMMAND ${CPACK_TREE_GALLERY_STRIP} --remove-section=.comment --remove-section=.note ${found}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip-package: cannot strip ${found}")
  endif()
endforeach()
