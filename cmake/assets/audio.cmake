# Sounds: effects are synthesised from parameter files (*.sfx), music is written as note data (*.notes),
# turned into MIDI, rendered with a General MIDI sound font, mastered and encoded to OGG Vorbis.
# Each output is remade only when its source (or the tool) changed.
set(quorvel_sound_src "${CMAKE_SOURCE_DIR}/assets/Custom/Sounds")
set(quorvel_sound_out "${QUORVEL_ASSETS_OUT}/Custom/Sounds")
set(quorvel_sound_work "${CMAKE_BINARY_DIR}/sound_work")
set(QUORVEL_SOUND_FONT "/usr/share/sounds/sf2/FluidR3_GM.sf2" CACHE FILEPATH "General MIDI sound font for the music")
find_program(QUORVEL_FLUIDSYNTH fluidsynth)
find_program(QUORVEL_SOX sox)

set(quorvel_sound_files)

file(GLOB quorvel_effect_sources CONFIGURE_DEPENDS "${quorvel_sound_src}/Effects/*.sfx")
foreach(src IN LISTS quorvel_effect_sources)
  get_filename_component(name "${src}" NAME_WE)
  set(out "${quorvel_sound_out}/Effects/${name}.wav")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${quorvel_sound_out}/Effects"
    COMMAND quorvel_synth effect "${src}" "${out}"
    DEPENDS "${src}" quorvel_synth
    COMMENT "Synthesising sound ${name}"
    VERBATIM)
  list(APPEND quorvel_sound_files "${out}")
endforeach()

file(GLOB quorvel_music_sources CONFIGURE_DEPENDS "${quorvel_sound_src}/Music/*.notes")
if(QUORVEL_FLUIDSYNTH AND QUORVEL_SOX AND EXISTS "${QUORVEL_SOUND_FONT}")
  foreach(src IN LISTS quorvel_music_sources)
    get_filename_component(name "${src}" NAME_WE)
    set(out "${quorvel_sound_out}/Music/${name}.ogg")
    set(work "${quorvel_sound_work}/${name}")
    add_custom_command(OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${quorvel_sound_out}/Music" "${quorvel_sound_work}"
      COMMAND quorvel_synth midi "${src}" "${work}.mid"
      COMMAND "${QUORVEL_FLUIDSYNTH}" -ni -q -r 48000 -g 0.5 -O s16 -T wav -F "${work}.raw.wav"
              "${QUORVEL_SOUND_FONT}" "${work}.mid"
      COMMAND quorvel_synth master "${src}" "${work}.raw.wav" "${work}.wav"
      COMMAND "${QUORVEL_SOX}" -q "${work}.wav" --comment "" -C 4 "${out}"
      DEPENDS "${src}" quorvel_synth "${QUORVEL_SOUND_FONT}"
      COMMENT "Rendering music ${name}"
      VERBATIM)
    list(APPEND quorvel_sound_files "${out}")
  endforeach()
else()
  message(WARNING "fluidsynth, sox or the sound font ${QUORVEL_SOUND_FONT} is missing: the music is not rendered "
                  "(Debian: fluidsynth fluid-soundfont-gm sox libsox-fmt-base)")
endif()

add_custom_target(quorvel_sounds DEPENDS ${quorvel_sound_files})
add_dependencies(quorvel_assets quorvel_sounds)
