# `cpack -G DEB` in the build folder makes wayloom_<version>_<arch>.deb from the same install rules as
# `cmake --install`. Its library dependencies are computed from the binaries (dpkg-shlibdeps); what
# the program needs at run time without linking it is named here: Qt's platform plugins, the Qt
# translations (the standard dialogs in Japanese) and a Japanese font (labels and slips are boxes
# without one). Recommended: Qt's image plugins, ffmpeg for video export, gpsbabel for the track
# formats read through it, xdg-utils for handing files to the desktop. No maintainer scripts: dpkg's own triggers update the MIME, desktop and icon caches
# for the files installed under share/.
set(WAYLOOM_MAINTAINER "Wayloom developers <wayloom@example.org>")

# The Debian documentation every package carries: the copyright and a compressed changelog.
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/wayloom)
# gzip -n keeps the name and the time out of the header: every build gives the same bytes.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog VERBATIM)
add_custom_target(wayloom_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${doc_folder})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wayloom)
set(CPACK_PACKAGE_VENDOR "The Wayloom developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${WAYLOOM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "replays the movements of objects over a map")
set(CPACK_PACKAGE_DESCRIPTION
    "Wayloom replays the recorded movements of many objects (vessels,\n\
vehicles, people) over a background map, played forwards or backwards\n\
at five speeds, with a time strip, labels, sticky notes, day and night\n\
tint, a time-series list with spreadsheet export and image capture.\n\
It reads route data containers (.txa), makes them from GPS tracks, and\n\
keeps the user's work as replay documents (.wlm). The user interface is\n\
in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://wayloom.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk | fonts-ipaexfont-gothic | fonts-vlgothic | fonts-takao-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, ffmpeg, gpsbabel, xdg-utils")
include(CPack)
