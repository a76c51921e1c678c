/*
 * Joins each per-user base directory reported by GLib with the application identifier, adding a
 * "webview" level for the two webview folders. It only builds paths: no directory is created or
 * checked here.
 */
#include "plataforma/linux/pastas_xdg.hpp"

#include <glib.h>

#include "configuracao.hpp"

namespace vorlane::linux {
namespace {
// GLib keeps ownership of base; the path takes its own copy.
std::filesystem::path com_identificador(const char* base) {
  return std::filesystem::path(base) / std::string(config::kIdentificador);
}
}  // namespace

std::filesystem::path PastasXdg::roaming() const { return com_identificador(g_get_user_config_dir()); }
std::filesystem::path PastasXdg::local() const { return com_identificador(g_get_user_state_dir()); }
std::filesystem::path PastasXdg::dados_do_webview() const {
  return com_identificador(g_get_user_data_dir()) / "webview";
}
std::filesystem::path PastasXdg::cache_do_webview() const {
  return com_identificador(g_get_user_cache_dir()) / "webview";
}

}  // namespace vorlane::linux
