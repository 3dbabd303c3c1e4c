# Installation and the Debian package: the programs, their manual pages and,
# with the desktop view, the desktop entry, the icons and the AppStream
# metainfo. Included from the top level after every target is defined.
include(GNUInstallDirs)

set(VORLIX_APP_ID org.vorlix.Vorlix)
set(VORLIX_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(VORLIX_DATA_BUILD_DIR ${CMAKE_BINARY_DIR}/data)

# The version is the one the main window's title shows.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/resources/ProgramResources.cpp VORLIX_VERSION_LINE
     REGEX "IDS_VERSION, \"- V[0-9.]+\"")
string(REGEX REPLACE ".*\"- V([0-9.]+)\".*" "\\1" VORLIX_VERSION "${VORLIX_VERSION_LINE}")
if(NOT VORLIX_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "No version text found in src/resources/ProgramResources.cpp")
endif()

# The programs; vorlix-render where it is built.
set(VORLIX_PROGRAMS vorlix)
if(TARGET vorlix-render)
  list(APPEND VORLIX_PROGRAMS vorlix-render)
endif()
install(TARGETS ${VORLIX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, one per program, with the version filled in and compressed
# as Debian installs them. Each is built and checked even while its program
# is not, so that it is ready when the program comes.
find_program(VORLIX_GZIP gzip REQUIRED)
set(VORLIX_MAN_PAGES "")
set(VORLIX_MAN_ARCHIVES "")
foreach(program vorlix vorlix-render)
  set(page ${VORLIX_DATA_BUILD_DIR}/man/${program}.1)
  configure_file(${VORLIX_DATA_DIR}/man/${program}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
                     COMMAND ${VORLIX_GZIP} -9nkf ${page}
                     DEPENDS ${page}
                     COMMENT "Compressing the manual page ${program}.1")
  list(APPEND VORLIX_MAN_PAGES ${page})
  list(APPEND VORLIX_MAN_ARCHIVES ${page}.gz)
  if(program IN_LIST VORLIX_PROGRAMS)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(vorlix_man_pages ALL DEPENDS ${VORLIX_MAN_ARCHIVES})

# The desktop integration belongs to the program with the view.
if(VORLIX_BUILD_VIEW)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icons ${CMAKE_BINARY_DIR}/tools/icons)

  # The icons in the hicolor theme's folders, drawn by vorlix-icons.
  set(VORLIX_ICON_SIZES 16 22 24 32 48 64 128 256)
  set(VORLIX_ICON_DIR ${VORLIX_DATA_BUILD_DIR}/icons)
  set(VORLIX_ICON_FILES ${VORLIX_ICON_DIR}/hicolor/scalable/apps/${VORLIX_APP_ID}.svg)
  foreach(size ${VORLIX_ICON_SIZES})
    list(APPEND VORLIX_ICON_FILES ${VORLIX_ICON_DIR}/hicolor/${size}x${size}/apps/${VORLIX_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${VORLIX_ICON_FILES}
                     COMMAND vorlix-icons ${VORLIX_ICON_DIR} ${VORLIX_APP_ID}
                     DEPENDS vorlix-icons
                     COMMENT "Drawing the icons")
  add_custom_target(vorlix_icons ALL DEPENDS ${VORLIX_ICON_FILES})
  install(DIRECTORY ${VORLIX_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  set(VORLIX_DESKTOP_FILE ${VORLIX_DATA_DIR}/${VORLIX_APP_ID}.desktop)
  install(FILES ${VORLIX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  set(VORLIX_PROVIDED_BINARIES "")
  foreach(program ${VORLIX_PROGRAMS})
    string(APPEND VORLIX_PROVIDED_BINARIES "    <binary>${program}</binary>\n")
  endforeach()
  set(VORLIX_METAINFO_FILE ${VORLIX_DATA_BUILD_DIR}/${VORLIX_APP_ID}.metainfo.xml)
  configure_file(${VORLIX_DATA_DIR}/${VORLIX_APP_ID}.metainfo.xml.in ${VORLIX_METAINFO_FILE} @ONLY)
  install(FILES ${VORLIX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# `cpack -G DEB` in the build folder: a package for Debian 12 whose library
# dependencies dpkg-shlibdeps reads off the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlix)
set(CPACK_PACKAGE_VERSION ${VORLIX_VERSION})
set(CPACK_PACKAGE_CONTACT "Vorlix developers <vorlix@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "explorer of the logistic map and the Mandelbrot set")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive explorer of the logistic map (bifurcation diagram with zoom,
Liapunov exponent, power spectrum, autocorrelation, invariant density,
animated cobweb construction) and of the Mandelbrot set, in 80-bit extended
precision, with a renderer of every analysis for the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# vorlix-render's axes find their font through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
if(VORLIX_BUILD_VIEW)
  # Qt finds its platform plugins at run time, so no library names them.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS hicolor-icon-theme)
endif()
include(CPack)

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${CMAKE_BINARY_DIR}/tests/install)
