# The build settings header and the platform-neutral core: everything under src/ except the
# platforms' ports and entry points. It links no GTK, WebKit, GLib, libsecret or Win32
# adapter, and its tests link nothing else, which keeps it so. Included by both builds once the
# libraries it needs exist under the Linux build's target names.
configure_file(cmake/configuracao.hpp.in ${CMAKE_BINARY_DIR}/gerado/configuracao.hpp @ONLY)

file(GLOB_RECURSE NUCLEO_FONTES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER NUCLEO_FONTES EXCLUDE REGEX "src/plataforma/(linux|windows)/")
add_library(vorlane_nucleo STATIC ${NUCLEO_FONTES})
target_include_directories(vorlane_nucleo PUBLIC src ${CMAKE_BINARY_DIR}/gerado)
target_link_libraries(vorlane_nucleo PUBLIC nlohmann_json::nlohmann_json PkgConfig::BROTLI PkgConfig::SODIUM PkgConfig::IDN2)
