# Debian's hardening flags for the optimised builds: fortified functions (_FORTIFY_SOURCE), the
# stack protector, format checks, and a read-only relocation table bound at start (relro, bindnow),
# as dpkg-buildflags hands them to every Debian package. Sanitizer and fuzz builds go without: their
# runtimes replace the fortified functions. Debug builds go without: fortification needs -O.
option(WAYLOOM_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
if(WAYLOOM_HARDENING AND DPKG_BUILDFLAGS AND NOT WAYLOOM_SANITIZE AND NOT WAYLOOM_FUZZ
   AND build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE flags_${kind}
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # The build type keeps its own optimisation and debug information: -O2 and -g are left out here.
  string(REGEX REPLACE "(^| )-(O[0-9s]?|g)( |$)" " " flags_CXXFLAGS " ${flags_CXXFLAGS} ")
  string(REGEX REPLACE "(^| )-(O[0-9s]?|g)( |$)" " " flags_CXXFLAGS "${flags_CXXFLAGS}")
  string(STRIP "${flags_CPPFLAGS} ${flags_CXXFLAGS}" WAYLOOM_HARDENING_CXXFLAGS)
  string(APPEND CMAKE_CXX_FLAGS " ${WAYLOOM_HARDENING_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${flags_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${flags_LDFLAGS}")
  message(STATUS "Hardening: ${WAYLOOM_HARDENING_CXXFLAGS} ${flags_LDFLAGS}")
endif()
