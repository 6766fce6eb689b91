# newton3_install_copyright(PACKAGE [PARAGRAPHS...]) installs, as the
# component PACKAGE, the machine-readable Debian copyright file
# share/doc/PACKAGE/copyright: our code under LICENSE, then each PARAGRAPHS
# file's Files and License paragraphs, for what else the package's programs
# contain.  Libraries linked as shared objects carry their own.
function(newton3_install_copyright package)
  set(sources ${PROJECT_SOURCE_DIR}/LICENSE ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE is not laid out as the MIT licence: title, copyright line, text")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  # A text in a field: each line indented by one space, an empty one as " .".
  string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
  string(REPLACE "\n" "\n " text "${text}")
  # The MIT licence is "Expat" among the format's short names.
  set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holders}
License: Expat
 ${text}
")
  foreach(paragraphs IN LISTS ARGN)
    file(READ ${paragraphs} more)
    string(APPEND copyright "\n${more}")
  endforeach()

  set(output ${CMAKE_CURRENT_BINARY_DIR}/copyright/${package}/copyright)
  file(WRITE ${output} "${copyright}")
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${package})
endfunction()
