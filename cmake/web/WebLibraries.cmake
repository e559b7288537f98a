# The web build's stand-ins for the desktop build's pkg-config targets: the same names, pointing at the static
# libraries scripts/web-deps built from Debian's source packages.
set(quorvel_web_lib "${QUORVEL_WEB_DEPS}/lib")
set(quorvel_web_include "${QUORVEL_WEB_DEPS}/include")
if(NOT EXISTS "${quorvel_web_lib}/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from ${QUORVEL_WEB_DEPS}: run scripts/web-deps")
endif()

function(quorvel_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;DEPS;DEFINES")
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM arg_LIBS PREPEND "${quorvel_web_lib}/")
  set(includes "${quorvel_web_include}")
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${quorvel_web_include}/${dir}")
  endforeach()
  set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                        INTERFACE_LINK_LIBRARIES "${arg_LIBS};${arg_DEPS}"
                        INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

quorvel_web_library(SDL2 LIBS libSDL2.a INCLUDES SDL2)
quorvel_web_library(SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a INCLUDES SDL2 DEPS PkgConfig::SDL2)
quorvel_web_library(SDL2_IMAGE LIBS libSDL2_image.a INCLUDES SDL2 DEPS PkgConfig::SDL2)
quorvel_web_library(SPNG LIBS libspng.a libz.a DEFINES SPNG_STATIC)
quorvel_web_library(SODIUM LIBS libsodium.a)
quorvel_web_library(SQLITE3 LIBS libsqlite3.a)
# The board's HTTP client speaks through the browser's Fetch API on the web; nothing to link.
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${quorvel_web_include}")
# No threads in the web build: the engine's workers run on the main thread there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
