# What the app ships besides its binary, laid out as installed: share/brelmo/ with data/,
# config/brelmo.json and fonts/ (the faces the skin names, with their licences). The build tree
# lays the same folder out next to build/brelmo (data and config as links to the source, so edits
# show at once; fonts copied), so the app finds its files the same way in both places.

include(${CMAKE_SOURCE_DIR}/cmake/fonts.cmake)
# BRELMO_SHIP_FONTS=OFF (the Debian package) installs none: the app then finds the same files in
# the system's font packages.
option(BRELMO_SHIP_FONTS "Install the fonts the app opens into share/brelmo/fonts" ON)

set(BRELMO_BUILD_SHARE "${CMAKE_BINARY_DIR}/share/brelmo")
file(MAKE_DIRECTORY "${BRELMO_BUILD_SHARE}/fonts")
foreach(link data config)
  if(NOT EXISTS "${BRELMO_BUILD_SHARE}/${link}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${link}" "${BRELMO_BUILD_SHARE}/${link}" SYMBOLIC)
  endif()
endforeach()
# Anew on every configure, so a face taken off the list leaves the build's folder too.
file(REMOVE_RECURSE "${BRELMO_BUILD_SHARE}/fonts")
foreach(font IN LISTS BRELMO_FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "The font ${font} is missing: scripts/setup installs fonts-roboto and fonts-dejavu-core")
  endif()
  file(COPY "${font}" DESTINATION "${BRELMO_BUILD_SHARE}/fonts")
endforeach()
foreach(entry IN LISTS BRELMO_FONT_LICENCES)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 family)
  list(GET pair 1 file)
  configure_file("${CMAKE_SOURCE_DIR}/licences/${file}" "${BRELMO_BUILD_SHARE}/fonts/LICENSE.${family}.txt" COPYONLY)
endforeach()

include(GNUInstallDirs)
install(TARGETS brelmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION ${CMAKE_INSTALL_DATADIR}/brelmo/data)
install(FILES "${CMAKE_SOURCE_DIR}/config/brelmo.json" DESTINATION ${CMAKE_INSTALL_DATADIR}/brelmo/config)
if(BRELMO_SHIP_FONTS)
  install(DIRECTORY "${BRELMO_BUILD_SHARE}/fonts/" DESTINATION ${CMAKE_INSTALL_DATADIR}/brelmo/fonts)
endif()
# Desktop integration under the AppStream id: the desktop file, the metainfo, the icon theme's sizes
# and the scalable icon (all drawn by tools/icons), and the manual page.
set(BRELMO_APP_ID example.brelmo.Brelmo)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/linux/${BRELMO_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/linux/${BRELMO_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/packaging/linux/icons/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/linux/brelmo.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licence texts of everything the app links and ships, with an index, made from data/credits.json.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BRELMO_LICENCES_DIR "${CMAKE_BINARY_DIR}/share/doc/licences")
file(GLOB BRELMO_LICENCE_TEXTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/licences/*.txt")
add_custom_command(OUTPUT "${BRELMO_LICENCES_DIR}/index.html"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/licences/licences.py" texts "${BRELMO_LICENCES_DIR}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/licences/licences.py" "${CMAKE_SOURCE_DIR}/data/credits.json" ${BRELMO_LICENCE_TEXTS}
  COMMENT "Licence texts")
add_custom_target(brelmo_licences ALL DEPENDS "${BRELMO_LICENCES_DIR}/index.html")
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/THIRD_PARTY.md" DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY "${BRELMO_LICENCES_DIR}/" DESTINATION ${CMAKE_INSTALL_DOCDIR}/licences)
