/*
 * Launches a URI through GIO and returns only success or failure, without the error detail.
 */
#include "plataforma/linux/abridor_gio.hpp"

#include <gio/gio.h>

namespace vorlane::linux {

bool AbridorGio::abrir(const std::string& endereco) {
  return g_app_info_launch_default_for_uri(endereco.c_str(), nullptr, nullptr);
}

}  // namespace vorlane::linux
