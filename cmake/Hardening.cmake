# Optimised builds (the default preset, the Clang build, the packages) are hardened as a distribution's own
# builds are: fortified string and memory calls, stack protector, relocations read-only and bound at start,
# position-independent executables. The sanitizer build goes without: it checks the same calls itself.
option(QUORVEL_HARDENING "Build with fortified calls, stack protector, full RELRO and PIE" ON)
if(QUORVEL_HARDENING AND NOT QUORVEL_SANITIZE)
  # _FORTIFY_SOURCE needs the optimiser; a Debug build (-O0) would only warn, and warnings are errors.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>" -fstack-protector-strong)
  # Every library here is static and ends up in an executable, so all code is built for a PIE (-fPIE, not
  # the slower -fPIC that CMake's POSITION_INDEPENDENT_CODE would give the libraries).
  add_compile_options(-fPIE)
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>" LINKER:-z,relro LINKER:-z,now)
endif()
