// The resize edges of the frameless main window. The webview covers the whole client area, so thin
// child windows lie above it along the edges and hand a press there to the window's own sizing loop.
#pragma once
#include <windows.h>

#include <array>

namespace vorlane::windows {

// The hit-test code of a point (screen coordinates) of a window whose edges resize it: HTLEFT,
// HTTOPRIGHT and so on, HTCLIENT away from the edges. Corners reach further than the edges.
LRESULT borda_no_ponto(POINT ponto, const RECT& janela, UINT dpi);

class BordasDeRedimensionar {
 public:
  explicit BordasDeRedimensionar(HWND janela);
  BordasDeRedimensionar(const BordasDeRedimensionar&) = delete;
  BordasDeRedimensionar& operator=(const BordasDeRedimensionar&) = delete;

  // After each size, DPI or state change, and once the webview exists (they must lie above it).
  // Hidden while the window is maximised or full screen: then nothing resizes it.
  void posicionar(bool ativas);

 private:
  static LRESULT CALLBACK procedimento(HWND alca, UINT mensagem, WPARAM w, LPARAM l);

  HWND janela_;
  std::array<HWND, 8> alcas_{};
};

}  // namespace vorlane::windows
