# The Windows build (mingw-w64 cross build, preset `windows`): the platform-neutral core, the Win32 +
# WebView2 ports, the executable and its unit tests, which run under Wine. Included by CMakeLists.txt
# in place of the Linux part. The SDK folder is filled by packaging/windows/obter-sdk.sh.
set(SDK ${VORLANE_WINDOWS_SDK})
if(NOT EXISTS ${SDK}/prefixo/lib/libidn2.a)
  message(FATAL_ERROR "Falta o SDK do Windows em ${SDK}: rode packaging/windows/obter-sdk.sh")
endif()
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# One self-contained executable: no libstdc++/libgcc/winpthread DLLs beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

# Brotli from Debian's source (no mingw package): the decoder for the shell, the encoder for bundle-gen.
file(GLOB BROTLI_RAIZ LIST_DIRECTORIES true ${SDK}/fontes/brotli-*)
file(GLOB BROTLI_COMUM ${BROTLI_RAIZ}/c/common/*.c)
file(GLOB BROTLI_DEC ${BROTLI_RAIZ}/c/dec/*.c)
file(GLOB BROTLI_ENC ${BROTLI_RAIZ}/c/enc/*.c)
add_library(brotli_comum STATIC ${BROTLI_COMUM})
target_include_directories(brotli_comum SYSTEM PUBLIC ${BROTLI_RAIZ}/c/include)
target_compile_options(brotli_comum PRIVATE -w)
add_library(brotli_dec STATIC ${BROTLI_DEC})
add_library(brotli_enc STATIC ${BROTLI_ENC})
foreach(alvo brotli_dec brotli_enc)
  target_link_libraries(${alvo} PUBLIC brotli_comum)
  target_compile_options(${alvo} PRIVATE -w)
endforeach()

find_library(GCRYPT_LIB NAMES libgcrypt.a REQUIRED)
find_library(GPG_ERROR_LIB NAMES libgpg-error.a REQUIRED)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

# Under the names the Linux part uses, so cmake/pacote.cmake serves both builds.
add_library(PkgConfig::BROTLI INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BROTLI INTERFACE brotli_dec brotli_enc)
add_library(PkgConfig::IDN2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::IDN2 SYSTEM INTERFACE ${SDK}/prefixo/include)
target_link_libraries(PkgConfig::IDN2 INTERFACE ${SDK}/prefixo/lib/libidn2.a)
target_compile_definitions(PkgConfig::IDN2 INTERFACE IDN2_STATIC)
# libsodium's calls of the core, answered by libgcrypt.
add_library(sodium_gcrypt STATIC src/plataforma/windows/compat/sodium_gcrypt.cpp)
target_include_directories(sodium_gcrypt SYSTEM PUBLIC src/plataforma/windows/compat)
target_link_libraries(sodium_gcrypt PUBLIC ${GCRYPT_LIB} ${GPG_ERROR_LIB} ws2_32)
add_library(PkgConfig::SODIUM INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SODIUM INTERFACE sodium_gcrypt)
# nlohmann-json is header-only: its own folder, never the host's whole /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SDK}/prefixo/include-nlohmann)

include(cmake/nucleo.cmake)

# The Windows side of the ports.
file(GLOB WINDOWS_FONTES CONFIGURE_DEPENDS src/plataforma/windows/*.cpp)
list(FILTER WINDOWS_FONTES EXCLUDE REGEX "principal\\.cpp$")
add_library(vorlane_windows STATIC ${WINDOWS_FONTES})
target_link_libraries(vorlane_windows PUBLIC vorlane_nucleo advapi32 crypt32 dwmapi ole32 shell32 shlwapi user32 gdi32 winhttp)
# The runtime version this SDK was built against, which the environment options announce.
file(STRINGS ${SDK}/webview2/include/WebView2EnvironmentOptions.h VERSAO_ALVO
  REGEX "^#define CORE_WEBVIEW_TARGET_PRODUCT_VERSION L\"[0-9.]+\"$")
string(REGEX MATCH "[0-9.]+" VERSAO_ALVO "${VERSAO_ALVO}")
target_compile_definitions(vorlane_windows PRIVATE VORLANE_WEBVIEW2_VERSAO_ALVO=L"${VERSAO_ALVO}")

# bundle-gen is built for Windows too and runs under Wine (the crossing emulator) at build time.
include(cmake/pacote.cmake)

if(VORLANE_TESTS)
  enable_testing()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
  # The core's tests: every test file that reaches no Linux adapter and no GLib.
  file(GLOB TESTES_CANDIDATOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/*_test.cpp)
  list(FILTER TESTES_CANDIDATOS EXCLUDE REGEX "/tests/windows/")
  set(TESTES_DO_NUCLEO "")
  foreach(arquivo ${TESTES_CANDIDATOS})
    # Tests that ask host programs (bundle-gen, openssl, python) as oracles run on Linux only.
    file(STRINGS ${arquivo} linux REGEX "plataforma/linux|<gtk|<glib|<gio|<unistd|<sys/|laco_de_teste|openssl|pelo_python|VORLANE_BUNDLE_GEN|saida_de")
    if(NOT linux)
      list(APPEND TESTES_DO_NUCLEO ${arquivo})
    endif()
  endforeach()
  set(TESTES_DO_PACOTE ${TESTES_DO_NUCLEO})
  list(FILTER TESTES_DO_PACOTE INCLUDE REGEX "/tests/pacote/")
  list(FILTER TESTES_DO_NUCLEO EXCLUDE REGEX "/tests/pacote/")
  add_executable(testes_nucleo ${TESTES_DO_NUCLEO})
  target_link_libraries(testes_nucleo PRIVATE vorlane_nucleo gtest gmock gtest_main)
  add_executable(testes_pacote ${TESTES_DO_PACOTE})
  target_link_libraries(testes_pacote PRIVATE vorlane_nucleo vorlane_pacote_fixture gtest gmock gtest_main)
  # The Windows ports under Wine: tests/windows/rodar.sh starts these with the servers they need.
  file(GLOB TESTES_WINDOWS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*_test.cpp)
  add_executable(testes_windows ${TESTES_WINDOWS})
  # The WebView2 host serves the bundle: the small fixture build stands in for it.
  target_link_libraries(testes_windows PRIVATE vorlane_windows vorlane_pacote_fixture gtest gmock gtest_main)
  add_executable(sonda_windows tests/windows/sonda.cpp)
  target_link_libraries(sonda_windows PRIVATE vorlane_windows)
  foreach(alvo testes_nucleo testes_pacote testes_windows)
    target_include_directories(${alvo} PRIVATE tests)
    target_compile_definitions(${alvo} PRIVATE VORLANE_FONTE_DIR="${CMAKE_SOURCE_DIR}")
  endforeach()
  target_compile_definitions(testes_nucleo PRIVATE VORLANE_DIST_DIR="${VORLANE_WEB_DIST}")
  target_compile_definitions(testes_pacote PRIVATE VORLANE_DIST_DIR="${VORLANE_DIST_FIXTURE}")
endif()

# The executable: a GUI program with its icon, manifest (per-monitor DPI v2) and version.
set(ICONE ${CMAKE_BINARY_DIR}/vorlane.ico)
add_custom_command(OUTPUT ${ICONE}
  COMMAND convert ${CMAKE_SOURCE_DIR}/icons/32x32.png ${CMAKE_SOURCE_DIR}/icons/128x128.png ${ICONE}
  DEPENDS ${CMAKE_SOURCE_DIR}/icons/32x32.png ${CMAKE_SOURCE_DIR}/icons/128x128.png
  COMMENT "Windows icon" VERBATIM)
string(REPLACE "." "," VERSAO_VIRGULAS "${VORLANE_VERSION}.0")
configure_file(packaging/windows/vorlane.rc.in ${CMAKE_BINARY_DIR}/gerado/vorlane.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/gerado/vorlane.rc PROPERTIES OBJECT_DEPENDS
  "${ICONE};${CMAKE_SOURCE_DIR}/packaging/windows/vorlane.manifest")
add_executable(vorlane WIN32 src/plataforma/windows/principal.cpp ${CMAKE_BINARY_DIR}/gerado/vorlane.rc)
target_link_libraries(vorlane PRIVATE vorlane_windows vorlane_pacote_dados)
target_link_options(vorlane PRIVATE -municode $<$<CONFIG:Release>:-s>)  # wWinMain; no symbols in releases
# The WebView2 loader sits beside the executable; it is loaded at run time, never linked.
set(CARREGADOR ${SDK}/webview2/x64/WebView2Loader.dll)
target_include_directories(vorlane_windows SYSTEM PUBLIC ${SDK}/webview2/include)
add_custom_command(TARGET vorlane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CARREGADOR} ${CMAKE_BINARY_DIR}/WebView2Loader.dll)

# The NSIS installer, per user.
set(INSTALADOR ${CMAKE_BINARY_DIR}/Vorlane_${VORLANE_VERSION}_x64-setup.exe)
file(WRITE ${CMAKE_BINARY_DIR}/instalador.txt "${INSTALADOR}\n")
add_custom_command(OUTPUT ${INSTALADOR}
  COMMAND makensis -V2 -DVERSAO=${VORLANE_VERSION} -DEXECUTAVEL=$<TARGET_FILE:vorlane> -DCARREGADOR=${CARREGADOR}
    -DICONE=${ICONE} -DSAIDA=${INSTALADOR} ${CMAKE_SOURCE_DIR}/packaging/windows/instalador.nsi
  DEPENDS vorlane ${ICONE} ${CMAKE_SOURCE_DIR}/packaging/windows/instalador.nsi
  COMMENT "NSIS installer" VERBATIM)
add_custom_target(instalador DEPENDS ${INSTALADOR})
