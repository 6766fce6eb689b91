# Writes the manual page of newton3-cli from its own help texts, with
# help2man: the top level's --help and --version, then each subcommand's
# --help, which the top level names only.  The date is SOURCE_DATE_EPOCH's,
# so that the same sources give the same page.
# usage: cmake -DPROGRAM=... -DHELP2MAN=... -DSOURCE_DATE_EPOCH=... -DOUTPUT=... -P man_page.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable PROGRAM HELP2MAN SOURCE_DATE_EPOCH OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "man_page.cmake needs -D${variable}=...")
  endif()
endforeach()
set(ENV{LC_ALL} C)
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})

function(help_text out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} --help
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff: a backslash and a minus are written out, and a line may not
# start with a control character.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One subcommand's help as a subsection: its usage as the heading, its
# options as tagged paragraphs, and what follows them as it is laid out (it
# holds formulas and lists that filling would run together).
function(subcommand_section out name)
  help_text(text ${name})
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(APPEND text "\n")
  set(roff "")
  set(part description)
  # Line by line, not as a list: a list would split at ';' and join at '['.
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    roff_text(line "${line}")
    if(part STREQUAL "description" AND line MATCHES "^Usage: (.*)$")
      string(PREPEND roff ".SS \"${CMAKE_MATCH_1}\"\n")
    elseif(part STREQUAL "description" AND line STREQUAL "Options:")
      set(part options)
    elseif(part STREQUAL "description" AND NOT line STREQUAL "")
      string(APPEND roff "${line}\n")
    elseif(part STREQUAL "options" AND line MATCHES "^  ([^ ].*[^ ]) +  ([^ ].*)$")
      string(APPEND roff ".TP\n\\fB${CMAKE_MATCH_1}\\fR\n${CMAKE_MATCH_2}\n")
    elseif(part STREQUAL "options" AND line MATCHES "^  ([^ ].*)$")
      string(APPEND roff ".TP\n\\fB${CMAKE_MATCH_1}\\fR\n")
    elseif(part STREQUAL "options" AND line MATCHES "^ +([^ ].*)$")
      string(APPEND roff "${CMAKE_MATCH_1}\n")
    elseif(part STREQUAL "options" AND line STREQUAL "")
      string(APPEND roff ".PP\n.nf\n")
      set(part notes)
    elseif(part STREQUAL "notes")
      string(APPEND roff "${line}\n")
    endif()
  endwhile()
  if(part STREQUAL "notes")
    string(APPEND roff ".fi\n")
  endif()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# The subcommands, in the order the top level lists them.
help_text(top)
string(REGEX REPLACE ".*\nSubcommands:\n" "" listing "${top}")
string(REGEX MATCHALL "(^|\n)  [a-z-]+ " names "${listing}")
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} --help lists no subcommands")
endif()
set(include "[SUBCOMMANDS]\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  subcommand_section(section ${name})
  string(APPEND include "${section}")
endforeach()
string(APPEND include "[SEE ALSO]\n.BR newton3 (1),\nthe window.\n")
file(WRITE ${OUTPUT}.include "${include}")

execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${OUTPUT}.include --output=${OUTPUT}
          "--name=solve a system of three nonlinear equations by Newton's method in x87 extended precision"
          ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${status}")
endif()
