#include "plataforma/windows/pastas_windows.hpp"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

// Empty when the folder cannot be had: the files under it then fail to open, which every
// user of these folders tolerates.
std::filesystem::path pasta_conhecida(REFKNOWNFOLDERID id) {
  PWSTR caminho = nullptr;
  std::filesystem::path r;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &caminho))) r = caminho;
  CoTaskMemFree(caminho);
  return r;
}

std::filesystem::path juntar(const std::filesystem::path& base, const std::string& identificador) {
  return base.empty() ? base : base / largo(identificador);
}

}  // namespace

PastasWindows::PastasWindows(std::string identificador)
    : roaming_(juntar(pasta_conhecida(FOLDERID_RoamingAppData), identificador)),
      local_(juntar(pasta_conhecida(FOLDERID_LocalAppData), identificador)) {}

}  // namespace vorlane::windows
