# Sanitizer and fuzzing builds, each in a build folder of its own (scripts/sanitize, scripts/fuzz).
#   BRELMO_SANITIZE=address  AddressSanitizer with UndefinedBehaviorSanitizer, no recovery: the
#                            first report ends the process, so a test cannot pass over one.
#   BRELMO_SANITIZE=thread   ThreadSanitizer.
#   BRELMO_FUZZ=ON           clang only: every library carries libFuzzer's coverage hooks and
#                            fuzz/ adds one libFuzzer executable per input format.
set(BRELMO_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, address (with undefined) or thread")
set_property(CACHE BRELMO_SANITIZE PROPERTY STRINGS "" address thread)
option(BRELMO_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)

if(BRELMO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(BRELMO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT BRELMO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "BRELMO_SANITIZE must be empty, address or thread, not \"${BRELMO_SANITIZE}\"")
endif()

if(BRELMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRELMO_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # The hooks without libFuzzer's main, so the test executables of the same build still link.
  add_compile_options(-fsanitize=fuzzer-no-link)
  # clang 14 cannot emit UBSan's function-type check in coroutines that carry coverage hooks
  # ("cannot represent a difference across sections"); the other checks stay.
  if(BRELMO_SANITIZE STREQUAL "address")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
