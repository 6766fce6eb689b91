# The manual pages, compressed as Debian expects them.

# The date a generated page carries: the packager's SOURCE_DATE_EPOCH, else
# the last commit's time, else the top CMakeLists.txt's, so that the same
# sources give the same pages, whenever they are built.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(NEWTON3_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE NEWTON3_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT NEWTON3_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt NEWTON3_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()

find_program(NEWTON3_GZIP gzip REQUIRED)

# newton3_install_man_page(PAGE COMPONENT) compresses PAGE, a section 1
# page, with gzip -9n (no name or time in its header, so the same page gives
# the same bytes) when building all, and installs it as COMPONENT in
# share/man/man1.
function(newton3_install_man_page page component)
  get_filename_component(name ${page} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/man/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
    COMMAND ${NEWTON3_GZIP} -9nf ${copy}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()
