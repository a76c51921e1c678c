# The web client's production build, embedded as a Brotli table with its script hashes and
# content policy. VORLANE_WEB_DIST may point at an existing build; otherwise it is built here.
set(VORLANE_WEB_DIST "" CACHE PATH "An existing web build to embed (empty: build apps/web)")

if(VORLANE_WEB_DIST STREQUAL "")
  set(VORLANE_WEB_DIST ${CMAKE_BINARY_DIR}/web-dist)
  file(GLOB_RECURSE WEB_FONTES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/apps/web/src/*
    ${CMAKE_SOURCE_DIR}/apps/web/public/*
    ${CMAKE_SOURCE_DIR}/apps/web/index.html
    ${CMAKE_SOURCE_DIR}/apps/web/vite.config.ts
    ${CMAKE_SOURCE_DIR}/apps/web/package.json)
  add_custom_command(
    OUTPUT ${VORLANE_WEB_DIST}/index.html
    COMMAND ${CMAKE_COMMAND} -E env
      VITE_API_URL=${VORLANE_API_ORIGIN}
      VITE_WEB_URL=${VORLANE_WEB_ORIGIN}
      VITE_APP_ENV=${VORLANE_APP_ENV}
      VITE_META_APP_ID=${VORLANE_META_APP_ID}
      VITE_META_CONFIG_ID=${VORLANE_META_CONFIG_ID}
      VITE_META_SDK_ORIGIN=${VORLANE_META_SDK_ORIGIN}
      VITE_CNPJ_API_ORIGIN=${VORLANE_CNPJ_API_ORIGIN}
      VITE_META_WEB_DOMAINS=${VORLANE_META_WEB_DOMAINS}
      VITE_META_GRAPH_VERSION=${VORLANE_META_GRAPH_VERSION}
      VITE_WHATSAPP_COEXISTENCE_ENABLED=$<IF:$<BOOL:${VORLANE_WHATSAPP_COEXISTENCE}>,true,false>
      npm --prefix ${CMAKE_SOURCE_DIR}/apps/web run build -- --outDir ${VORLANE_WEB_DIST} --emptyOutDir
    DEPENDS ${WEB_FONTES}
    COMMENT "Building the web client"
    VERBATIM)
  set(DIST_DEPENDENCIA ${VORLANE_WEB_DIST}/index.html)
else()
  file(GLOB_RECURSE DIST_DEPENDENCIA CONFIGURE_DEPENDS ${VORLANE_WEB_DIST}/*)
endif()

file(GLOB BUNDLE_GEN_FONTES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/bundle-gen/*.cpp)
find_package(ZLIB REQUIRED)
add_executable(bundle-gen ${BUNDLE_GEN_FONTES})
target_include_directories(bundle-gen PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/gerado)
target_link_libraries(bundle-gen PRIVATE vorlane_nucleo PkgConfig::BROTLI PkgConfig::SODIUM ZLIB::ZLIB)

# Generates a compiled-in bundle library from a web build folder.
function(vorlane_pacote alvo dist dependencias)
  set(gerado ${CMAKE_BINARY_DIR}/gerado/${alvo}.cpp)
  add_custom_command(
    OUTPUT ${gerado}
    COMMAND bundle-gen
      --dist ${dist}
      --saida ${gerado}
      --icone ${CMAKE_SOURCE_DIR}/icons/32x32.png
      --origem-api ${VORLANE_API_ORIGIN}
      --origem-cnpj ${VORLANE_CNPJ_API_ORIGIN}
      --origem-graph ${VORLANE_GRAPH_API_ORIGIN}
      --origem-senhas ${VORLANE_PWNED_ORIGIN}
    DEPENDS bundle-gen ${dependencias} ${CMAKE_SOURCE_DIR}/icons/32x32.png
    COMMENT "Embedding the web bundle ${dist}"
    VERBATIM)
  add_library(${alvo} STATIC ${gerado})
  target_link_libraries(${alvo} PUBLIC vorlane_nucleo)
endfunction()

vorlane_pacote(vorlane_pacote_dados ${VORLANE_WEB_DIST} "${DIST_DEPENDENCIA}")

# The bundle's own tests use a small fixture build whose every file they know.
set(VORLANE_DIST_FIXTURE ${CMAKE_SOURCE_DIR}/tests/fixtures/dist)
file(GLOB_RECURSE FIXTURE_DEPENDENCIA CONFIGURE_DEPENDS ${VORLANE_DIST_FIXTURE}/*)
vorlane_pacote(vorlane_pacote_fixture ${VORLANE_DIST_FIXTURE} "${FIXTURE_DEPENDENCIA}")
