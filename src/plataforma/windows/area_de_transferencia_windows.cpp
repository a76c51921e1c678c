/*
 * Puts text on the clipboard, preparing the memory block before opening it so that other programs
 * are locked out only for the hand-over.
 */
#include "plataforma/windows/area_de_transferencia_windows.hpp"

#include <cstring>

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

// Another program may hold the clipboard for a moment.
constexpr int kTentativas = 10;
// Ten tries with a 20 ms sleep after each give up after roughly 200 ms.
constexpr DWORD kIntervaloMs = 20;

// After true the caller must call CloseClipboard.
bool abrir_area() {
  for (int i = 0; i < kTentativas; ++i) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(kIntervaloMs);
  }
  return false;
}

}  // namespace

bool AreaDeTransferenciaWindows::copiar_texto(std::string_view texto) {
  std::wstring largo_ = largo(texto);
  // The terminator is included: "abc" takes 4 units, 8 bytes.
  std::size_t bytes = (largo_.size() + 1) * sizeof(wchar_t);
  HGLOBAL memoria = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memoria) return false;
  void* destino = GlobalLock(memoria);
  std::memcpy(destino, largo_.c_str(), bytes);
  GlobalUnlock(memoria);

  std::lock_guard g(trava_);
  if (!abrir_area()) {
    GlobalFree(memoria);
    return false;
  }
  bool copiou = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memoria);
  CloseClipboard();
  if (!copiou) GlobalFree(memoria);  // the clipboard owns it only once SetClipboardData succeeded
  return copiou;
}

}  // namespace vorlane::windows
