# Makes one compressed manual page from a program's own --help with help2man, so the page says what
# the program says. Run as a script (cmake -P) after the program is built:
#   HELP2MAN, PROGRAM, NAME (the one-line summary), INCLUDE (sections of our own), OUTPUT (.1.gz),
#   EPOCH (the release's date: the page's date, and no time stamp in the gzip header),
#   SUBCOMMANDS (optional, ON: the sub-commands the program's --help lists, each with its own --help,
#   make the COMMANDS section).
set(page ${OUTPUT})
string(REGEX REPLACE "\\.gz$" "" page "${page}")
set(include_file ${page}.h2m)
file(READ ${INCLUDE} sections)

# Each sub-command's --help, as it prints it, under a heading of its own.
if(SUBCOMMANDS)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(program_name ${PROGRAM} NAME)
  string(REGEX MATCHALL "\n  ${program_name} [a-z][a-z-]*" lines "${usage}")
  set(commands)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".* " "" command "${line}")
    list(APPEND commands ${command})
  endforeach()
  string(APPEND sections "\n[COMMANDS]\n")
  foreach(command IN LISTS commands)
    execute_process(COMMAND ${PROGRAM} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status
                    ENCODING UTF-8)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${PROGRAM} ${command} --help ended with ${status}")
    endif()
    # roff: a backslash is written \e; a line beginning with a dot or a quote is not a request.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(REPLACE "-" "\\-" help "${help}")
    string(APPEND sections ".SS ${command}\n.nf\n${help}.fi\n")
  endforeach()
endif()
file(WRITE ${include_file} "${sections}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} QT_QPA_PLATFORM=offscreen
                        ${HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${NAME}
                        --include=${include_file} --output=${page} ${PROGRAM}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM} ended with ${status}")
endif()
# gzip -n: neither the name nor the time goes into the header, so equal pages give equal bytes.
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${page} ended with ${status}")
endif()
