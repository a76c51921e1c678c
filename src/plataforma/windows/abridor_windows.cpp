/*
 * Passes an address to the shell's "open" verb.
 */
#include "plataforma/windows/abridor_windows.hpp"

#include <windows.h>
#include <shellapi.h>

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {

bool AbridorWindows::abrir(const std::string& endereco) {
  auto r = ShellExecuteW(nullptr, L"open", largo(endereco).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // The returned handle is really a number: 32 and below are error codes.
  return reinterpret_cast<INT_PTR>(r) > 32;
}

}  // namespace vorlane::windows
