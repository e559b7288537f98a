# Writes OUT/sw.js from TEMPLATE with the build's name: a hash of the files the page loads.
set(parts)
foreach(file IN ITEMS quorvel.js quorvel.wasm quorvel.data index.html page.js page.css late.bin late.json late-assets.js)
  file(SHA256 "${OUT}/${file}" hash)
  list(APPEND parts "${hash}")
endforeach()
string(SHA256 QUORVEL_WEB_BUILD "${parts}")
string(SUBSTRING "${QUORVEL_WEB_BUILD}" 0 16 QUORVEL_WEB_BUILD)
configure_file("${TEMPLATE}" "${OUT}/sw.js" @ONLY)
