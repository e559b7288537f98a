# Pictures and fonts. Every assets/**.svg becomes x.png at the size it is shown on a 1920 x 1080 screen and
# x@2x.png at twice that, with x.png.units holding its view box (its size in scene units). The size shown is
# the view box times a scale hint: the nearest scale.json up the folders, {"scale": 0.35} for the folder and
# {"files": {"name.svg": 0.6}} for single files; 1 when nothing says otherwise. PNG and JSON files are copied
# as they are; the game fonts come from the system's font package.
find_program(QUORVEL_RSVG rsvg-convert REQUIRED)
set(quorvel_images_src "${CMAKE_SOURCE_DIR}/assets")
set(quorvel_image_outputs)

# The scale hint for one SVG: a per-file entry beats a folder entry, and nearer folders beat farther ones.
function(quorvel_svg_scale svg out)
  get_filename_component(dir "${svg}" DIRECTORY)
  get_filename_component(name "${svg}" NAME)
  set(result 1)
  while(TRUE)
    if(EXISTS "${dir}/scale.json")
      file(READ "${dir}/scale.json" hint)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dir}/scale.json")
      string(JSON per_file ERROR_VARIABLE no_file GET "${hint}" files "${name}")
      if(NOT no_file)
        set(result "${per_file}")
        break()
      endif()
      string(JSON folder ERROR_VARIABLE no_folder GET "${hint}" scale)
      if(NOT no_folder)
        set(result "${folder}")
        break()
      endif()
    endif()
    if(dir STREQUAL quorvel_images_src OR dir STREQUAL "/" OR dir STREQUAL "")
      break()
    endif()
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE quorvel_svgs CONFIGURE_DEPENDS "${quorvel_images_src}/*.svg")
foreach(svg IN LISTS quorvel_svgs)
  file(RELATIVE_PATH rel "${quorvel_images_src}" "${svg}")
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(out "${QUORVEL_ASSETS_OUT}/${rel_png}")
  string(REGEX REPLACE "\\.png$" "@2x.png" out_2x "${out}")
  quorvel_svg_scale("${svg}" scale)
  add_custom_command(OUTPUT "${out}" "${out_2x}" "${out}.units"
    COMMAND "${CMAKE_COMMAND}" "-DSVG=${svg}" "-DOUT=${out}" "-DSCALE=${scale}" "-DRSVG=${QUORVEL_RSVG}"
            "-DBANDS=$<TARGET_FILE:quorvel-png-bands>" -P "${CMAKE_SOURCE_DIR}/cmake/rasterise_svg.cmake"
    DEPENDS "${svg}" "${CMAKE_SOURCE_DIR}/cmake/rasterise_svg.cmake" quorvel-png-bands
    COMMENT "Rasterising ${rel}"
    VERBATIM)
  list(APPEND quorvel_image_outputs "${out}")
endforeach()

file(GLOB_RECURSE quorvel_copied CONFIGURE_DEPENDS "${quorvel_images_src}/*.png" "${quorvel_images_src}/*.json"
     "${quorvel_images_src}/*.ttf")
foreach(src IN LISTS quorvel_copied)
  get_filename_component(name "${src}" NAME)
  if(name STREQUAL "scale.json")
    continue()
  endif()
  file(RELATIVE_PATH rel "${quorvel_images_src}" "${src}")
  set(out "${QUORVEL_ASSETS_OUT}/${rel}")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${src}" "${out}"
    DEPENDS "${src}"
    COMMENT "Copying ${rel}"
    VERBATIM)
  list(APPEND quorvel_image_outputs "${out}")
endforeach()

# The game font covers Latin and Cyrillic (QUORVEL_FONT_DIR, set at the top). The build tree carries a copy;
# an installed game reads the system's.
foreach(font IN ITEMS DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${QUORVEL_FONT_DIR}/${font}")
    message(FATAL_ERROR "${QUORVEL_FONT_DIR}/${font} is missing (Debian: fonts-dejavu-core)")
  endif()
  set(out "${QUORVEL_ASSETS_OUT}/fonts/${font}")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${QUORVEL_FONT_DIR}/${font}" "${out}"
    DEPENDS "${QUORVEL_FONT_DIR}/${font}"
    COMMENT "Copying font ${font}"
    VERBATIM)
  list(APPEND quorvel_image_outputs "${out}")
endforeach()

add_custom_target(quorvel_images DEPENDS ${quorvel_image_outputs})
add_dependencies(quorvel_assets quorvel_images)
