# The browser build (emscripten): the libraries the native build finds on the system come from the
# prefix scripts/web builds (BRELMO_WEB_PREFIX) or from the host's header-only packages, under the
# same target names, so the subsystems' CMake files do not change. No ICU, no libcurl: the culture
# service and the HTTP client are the browser's (src/engine/web).
if(NOT BRELMO_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs BRELMO_WEB_PREFIX, the prefix scripts/web builds the libraries into")
endif()

# Emscripten compiles exceptions out unless asked; the app reports errors with them. Coroutines
# hand over to each other in tail calls (every browser the app targets has them); no other call is
# made a tail call: this clang (14) frees the caller's stack frame before a tail call that passes a
# struct by value (GeoPosition) from a copy in that frame, so the callee reads its argument from
# memory it has already overwritten.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# A phone downloads the wasm before the map shows, then runs the app's start on its main thread: the
# link optimises for size (wasm-opt -Oz) and the code compiles at -O2, whose start blocks the page
# about 100 ms less than -Oz code for 70 kB more (brotli).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz" CACHE STRING "" FORCE)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)

function(brelmo_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBRARIES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBRARIES})
endfunction()

set(prefix ${BRELMO_WEB_PREFIX})
brelmo_web_library(SDL2::SDL2 INCLUDES ${prefix}/include/SDL2 LIBRARIES ${prefix}/lib/libSDL2.a)
brelmo_web_library(SDL2_image::SDL2_image INCLUDES ${prefix}/include/SDL2 LIBRARIES ${prefix}/lib/libSDL2_image.a)
brelmo_web_library(SDL2_ttf::SDL2_ttf INCLUDES ${prefix}/include/SDL2
                   LIBRARIES ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a)
brelmo_web_library(pugixml::pugixml INCLUDES ${prefix}/include LIBRARIES ${prefix}/lib/libpugixml.a)

# Header-only libraries from the host's packages, reached through a folder of their own so the
# host's other headers stay out of the build.
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann fmt)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
brelmo_web_library(nlohmann_json::nlohmann_json INCLUDES ${host_headers})
# fmt's headers are in the same folder as nlohmann's, so every target compiles it header-only.
add_compile_definitions(FMT_HEADER_ONLY=1)
brelmo_web_library(fmt::fmt INCLUDES ${host_headers})
# One thread: the browser's main loop runs everything; workers see one processor.
brelmo_web_library(Threads::Threads)

# GoogleTest from the host's sources, for the unit tests that run under node.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# Its CMake names the targets GTest::gtest, GTest::gtest_main and GTest::gmock, as the package does.
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
