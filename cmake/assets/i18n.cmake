# Translations: every assets/i18n/<area>.<locale>.po is merged into build/assets/i18n/<locale>.po, so each part of
# the game keeps its texts in a file of its own.
foreach(locale IN ITEMS en ru)
  file(GLOB po_parts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/i18n/*.${locale}.po")
  list(SORT po_parts)
  set(po_out "${QUORVEL_ASSETS_OUT}/i18n/${locale}.po")
  add_custom_command(
    OUTPUT "${po_out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${po_out} "-DPARTS=${po_parts}" -P "${CMAKE_SOURCE_DIR}/cmake/merge_po.cmake"
    DEPENDS ${po_parts} "${CMAKE_SOURCE_DIR}/cmake/merge_po.cmake"
    COMMENT "Merging ${locale} translations"
    VERBATIM)
  list(APPEND quorvel_po_outputs "${po_out}")
endforeach()
add_custom_target(quorvel_translations DEPENDS ${quorvel_po_outputs})
add_dependencies(quorvel_assets quorvel_translations)
