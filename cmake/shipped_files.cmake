# What the app ships besides its binary, laid out as installed: share/brelmo/ with data/,
# config/brelmo.json and fonts/ (the faces the skin names, with their licences). The build tree
# lays the same folder out next to build/brelmo (data and config as links to the source, so edits
# show at once; fonts copied), so the app finds its files the same way in both places.

# The faces the skin and the fallback use, and each family's own regular, bold and italic faces.
set(BRELMO_FONTS
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Italic.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-BoldItalic.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Light.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-Italic.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-BoldItalic.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf"
)
# Each family's licence, as its Debian package states it: family name -> copyright file.
set(BRELMO_FONT_LICENCES
  "Roboto=/usr/share/doc/fonts-roboto-unhinted/copyright"
  "OpenSans=/usr/share/doc/fonts-open-sans/copyright"
  "DejaVu=/usr/share/doc/fonts-dejavu-core/copyright"
)

set(BRELMO_BUILD_SHARE "${CMAKE_BINARY_DIR}/share/brelmo")
file(MAKE_DIRECTORY "${BRELMO_BUILD_SHARE}/fonts")
foreach(link data config)
  if(NOT EXISTS "${BRELMO_BUILD_SHARE}/${link}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${link}" "${BRELMO_BUILD_SHARE}/${link}" SYMBOLIC)
  endif()
endforeach()
foreach(font IN LISTS BRELMO_FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "The font ${font} is missing: scripts/setup installs fonts-roboto, fonts-open-sans and "
                        "fonts-dejavu-core")
  endif()
  file(COPY "${font}" DESTINATION "${BRELMO_BUILD_SHARE}/fonts")
endforeach()
foreach(entry IN LISTS BRELMO_FONT_LICENCES)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 family)
  list(GET pair 1 file)
  configure_file("${file}" "${BRELMO_BUILD_SHARE}/fonts/LICENSE.${family}.txt" COPYONLY)
endforeach()

include(GNUInstallDirs)
install(TARGETS brelmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION ${CMAKE_INSTALL_DATADIR}/brelmo/data)
install(FILES "${CMAKE_SOURCE_DIR}/config/brelmo.json" DESTINATION ${CMAKE_INSTALL_DATADIR}/brelmo/config)
install(DIRECTORY "${BRELMO_BUILD_SHARE}/fonts/" DESTINATION ${CMAKE_INSTALL_DATADIR}/brelmo/fonts)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/linux/brelmo.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The mark is 360 pixels square, not one of the icon theme's sizes: pixmaps takes any.
install(FILES "${CMAKE_SOURCE_DIR}/data/images/ui/Brelmo.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps
        RENAME brelmo.png)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/THIRD_PARTY.md" DESTINATION ${CMAKE_INSTALL_DOCDIR})
