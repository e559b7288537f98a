# The web build: Debian's Emscripten, with the C libraries that scripts/web-deps built into build/web-deps.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(QUORVEL_WEB_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(QUORVEL_WEB_DEPS "${QUORVEL_WEB_ROOT}/build/web-deps/prefix" CACHE PATH "The web build's C libraries")
list(APPEND CMAKE_FIND_ROOT_PATH "${QUORVEL_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${QUORVEL_WEB_DEPS}")

# The packaged compiler cache is read-only, so every compile and link uses the build's own copy (scripts/web-env
# seeds it), and the compiler's JavaScript parts find Debian's acorn whatever Node comes first on PATH.
set(QUORVEL_WEB_ENV env "EM_CACHE=${QUORVEL_WEB_ROOT}/build/web-deps/em-cache" EM_FROZEN_CACHE=0
    "NODE_PATH=/usr/share/nodejs")
find_program(QUORVEL_WEB_CCACHE ccache)
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER ${QUORVEL_WEB_ENV} ${QUORVEL_WEB_CCACHE})
  set(CMAKE_${lang}_LINKER_LAUNCHER ${QUORVEL_WEB_ENV})
endforeach()
