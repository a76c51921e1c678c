/*
 * Makes a window resizable through eight child windows laid along its edges and corners. The
 * constructor creates them with no size and not yet visible; posicionar then places, raises and
 * shows or hides them from the current client area and DPI, so nothing can be grabbed before its
 * first call. Their window procedure asks borda_no_ponto which edge the pointer is on and forwards
 * presses to the parent.
 */
#include "plataforma/windows/bordas_de_redimensionar_windows.hpp"

#include <windowsx.h>

namespace vorlane::windows {
namespace {

constexpr int kEspessura = 5;  // logical pixels
constexpr int kCanto = 12;
constexpr wchar_t kClasse[] = L"VorlaneBordaDeRedimensionar";

// Where each handle lies: which edge, in the order N, S, W, E, then the corners above them.
constexpr LRESULT kCodigos[] = {HTTOP, HTBOTTOM, HTLEFT, HTRIGHT, HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};

// The corners are squares of side c and the edges fill the gaps between them, so nothing overlaps
// while the window is at least 2c wide and high. For 800 by 600 with e = 5 and c = 12, the top
// edge is {12, 0, 788, 5} and the top right corner {788, 0, 800, 12}.
RECT lugar_da_alca(LRESULT codigo, int largura, int altura, int e, int c) {
  switch (codigo) {
    case HTTOP:
      return {c, 0, largura - c, e};
    case HTBOTTOM:
      return {c, altura - e, largura - c, altura};
    case HTLEFT:
      return {0, c, e, altura - c};
    case HTRIGHT:
      return {largura - e, c, largura, altura - c};
    case HTTOPLEFT:
      return {0, 0, c, c};
    case HTTOPRIGHT:
      return {largura - c, 0, largura, c};
    case HTBOTTOMLEFT:
      return {0, altura - c, c, altura};
    default:
      return {largura - c, altura - c, largura, altura};
  }
}

}  // namespace

LRESULT borda_no_ponto(POINT p, const RECT& r, UINT dpi) {
  // MulDiv rounds to the nearest pixel: at 144 DPI, 5 becomes 7.5 and so 8, and 12 becomes 18.
  // posicionar must scale the same way, or the handles and this rule would disagree.
  const int e = MulDiv(kEspessura, static_cast<int>(dpi), 96);
  const int c = MulDiv(kCanto, static_cast<int>(dpi), 96);
  const bool esquerda = p.x < r.left + e, direita = p.x >= r.right - e;
  const bool cima = p.y < r.top + e, baixo = p.y >= r.bottom - e;
  const bool perto_da_esquerda = p.x < r.left + c, perto_da_direita = p.x >= r.right - c;
  const bool perto_de_cima = p.y < r.top + c, perto_de_baixo = p.y >= r.bottom - c;
  // Corners come before the plain edges, which would otherwise claim these points. A corner is
  // L-shaped: within e of one side and within c of the other.
  if ((cima && perto_da_esquerda) || (esquerda && perto_de_cima)) return HTTOPLEFT;
  if ((cima && perto_da_direita) || (direita && perto_de_cima)) return HTTOPRIGHT;
  if ((baixo && perto_da_esquerda) || (esquerda && perto_de_baixo)) return HTBOTTOMLEFT;
  if ((baixo && perto_da_direita) || (direita && perto_de_baixo)) return HTBOTTOMRIGHT;
  if (cima) return HTTOP;
  if (baixo) return HTBOTTOM;
  if (esquerda) return HTLEFT;
  if (direita) return HTRIGHT;
  return HTCLIENT;
}

BordasDeRedimensionar::BordasDeRedimensionar(HWND janela) : janela_(janela) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &BordasDeRedimensionar::procedimento;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClasse;
  RegisterClassExW(&wc);  // already registered on a second window: harmless
  for (HWND& alca : alcas_) {
    // Layered at the lowest opacity that still takes the pointer: invisible over the page.
    alca = CreateWindowExW(WS_EX_LAYERED | WS_EX_NOACTIVATE, kClasse, L"", WS_CHILD, 0, 0, 0, 0, janela, nullptr,
                           wc.hInstance, nullptr);
    if (alca) SetLayeredWindowAttributes(alca, 0, 1, LWA_ALPHA);
  }
}

void BordasDeRedimensionar::posicionar(bool ativas) {
  RECT cliente;
  GetClientRect(janela_, &cliente);
  const int dpi = static_cast<int>(GetDpiForWindow(janela_));
  const int e = MulDiv(kEspessura, dpi, 96);
  const int c = MulDiv(kCanto, dpi, 96);
  for (std::size_t i = 0; i < alcas_.size(); ++i) {
    // A handle that could not be created stays null and is passed over; the others keep their
    // place, since i pairs alcas_ with kCodigos.
    if (!alcas_[i]) continue;
    RECT r = lugar_da_alca(kCodigos[i], cliente.right, cliente.bottom, e, c);
    SetWindowPos(alcas_[i], HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | (ativas ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

LRESULT CALLBACK BordasDeRedimensionar::procedimento(HWND alca, UINT mensagem, WPARAM w, LPARAM l) {
  HWND janela = GetParent(alca);
  switch (mensagem) {
    case WM_NCHITTEST: {
      // The window's own rule, so the cursor shows the edge's direction.
      RECT r;
      GetWindowRect(janela, &r);
      // GET_X_LPARAM and GET_Y_LPARAM keep the sign, which points on a monitor left of or above
      // the primary one need.
      LRESULT codigo = borda_no_ponto({GET_X_LPARAM(l), GET_Y_LPARAM(l)}, r, GetDpiForWindow(janela));
      // The inner part of a corner square belongs to no edge: at 96 DPI the point (10, 10) gives
      // HTCLIENT, and HTTRANSPARENT passes it on to the windows beneath in this thread.
      return codigo == HTCLIENT ? HTTRANSPARENT : codigo;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // The window resizes, not the handle: its sizing loop starts from the same press.
      ReleaseCapture();
      // w already holds the edge code answered to WM_NCHITTEST and l the screen point, so both go
      // on unchanged.
      SendMessageW(janela, mensagem, w, l);
      return 0;
    default:
      return DefWindowProcW(alca, mensagem, w, l);
  }
}

}  // namespace vorlane::windows
