/*
 * Keeps a notification-area icon alive on a hidden window and turns the shell's messages about it
 * into pointer events and menu choices, passed to the two callbacks given to criar. The window
 * carries a pointer to its object, through which the static window procedure finds the state. The
 * tip and icon are stored because the icon must be added again whenever the taskbar is recreated.
 * Until criar has succeeded, mostrar reports false.
 */
#include "plataforma/windows/bandeja_windows.hpp"

#include <windowsx.h>

#include <cstring>

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

constexpr UINT kMensagemDoIcone = WM_APP + 1;
// The shell identifies the icon by window and id together, so adding, changing and deleting must
// use the same pair.
constexpr UINT kIdDoIcone = 1;

NOTIFYICONDATAW dados_do_icone(HWND janela) {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof d;
  d.hWnd = janela;
  d.uID = kIdDoIcone;
  return d;
}

// Cuts text to fit the fixed shell buffers: a 64-unit title field keeps the first 63. wcsncpy
// writes no terminator when the text fills its limit, hence the explicit one.
template <std::size_t N>
void copiar_texto(wchar_t (&destino)[N], const std::wstring& texto) {
  wcsncpy(destino, texto.c_str(), N - 1);
  destino[N - 1] = L'\0';
}

}  // namespace

// The caller owns the returned handle and releases it with DestroyIcon. The pixel data must match
// the size exactly: a 16 x 16 image needs 16 * 16 * 4 = 1024 bytes.
HICON criar_icone(const Icone& icone) {
  if (icone.largura <= 0 || icone.altura <= 0 ||
      icone.rgba.size() != static_cast<std::size_t>(icone.largura) * static_cast<std::size_t>(icone.altura) * 4)
    return nullptr;
  BITMAPV5HEADER cabecalho{};
  cabecalho.bV5Size = sizeof cabecalho;
  cabecalho.bV5Width = icone.largura;
  cabecalho.bV5Height = -icone.altura;  // top-down, as the RGBA rows come
  cabecalho.bV5Planes = 1;
  cabecalho.bV5BitCount = 32;
  cabecalho.bV5Compression = BI_BITFIELDS;
  // The masks describe a little-endian 32-bit pixel, so its bytes lie in memory as blue, green,
  // red, alpha.
  cabecalho.bV5RedMask = 0x00FF0000;
  cabecalho.bV5GreenMask = 0x0000FF00;
  cabecalho.bV5BlueMask = 0x000000FF;
  cabecalho.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC tela = GetDC(nullptr);
  HBITMAP cor = CreateDIBSection(tela, reinterpret_cast<BITMAPINFO*>(&cabecalho), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, tela);
  if (!cor) return nullptr;
  auto* bgra = static_cast<std::uint8_t*>(bits);
  // Red and blue trade places: the bytes 10 20 30 255 are stored as 30 20 10 255.
  for (std::size_t i = 0; i < icone.rgba.size(); i += 4) {
    bgra[i] = icone.rgba[i + 2];
    bgra[i + 1] = icone.rgba[i + 1];
    bgra[i + 2] = icone.rgba[i];
    bgra[i + 3] = icone.rgba[i + 3];
  }
  // CreateIconIndirect requires a mask bitmap even when the colour bitmap has alpha.
  HBITMAP mascara = CreateBitmap(icone.largura, icone.altura, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mascara, cor};
  HICON r = CreateIconIndirect(&info);
  // The icon holds its own copies of both bitmaps, so the originals are released whether or not it
  // was created.
  DeleteObject(mascara);
  DeleteObject(cor);
  return r;
}

BandejaWindows::~BandejaWindows() {
  if (janela_) {
    auto d = dados_do_icone(janela_);
    // The icon goes before its window, since the window handle is part of what identifies it.
    Shell_NotifyIconW(NIM_DELETE, &d);
    DestroyWindow(janela_);
  }
  if (icone_) DestroyIcon(icone_);
}

Status BandejaWindows::criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
                             std::function<void(const EventoDoIcone&)> ao_icone) {
  dica_ = largo(espec.dica);
  itens_ = espec.itens;
  menu_no_clique_esquerdo_ = espec.menu_no_clique_esquerdo;
  ao_menu_ = std::move(ao_menu);
  ao_icone_ = std::move(ao_icone);
  // An unusable image gives nullptr, which is not an error: the icon is then added without a
  // picture.
  icone_ = criar_icone(espec.icone);
  // A hidden top-level window, not a message-only one: the menu needs a window that can take the foreground.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &BandejaWindows::procedimento;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"VorlaneBandeja";
  // The class stays registered for the life of the process, so a later criar finds it there and
  // carries on.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return erro_do_windows("classe da bandeja");
  janela_ = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, largo(espec.id).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, wc.hInstance, nullptr);
  if (!janela_) return erro_do_windows("janela da bandeja");
  // Messages sent during window creation arrive before this pointer is set and fall through to
  // DefWindowProcW.
  SetWindowLongPtrW(janela_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The number behind this name is assigned at run time, so it is kept in a field and compared in
  // the procedure.
  barra_recriada_ = RegisterWindowMessageW(L"TaskbarCreated");
  if (!acrescentar_icone()) {
    DestroyWindow(janela_);
    janela_ = nullptr;
    return Erro{"área de notificação indisponível"};
  }
  return Ok{};
}

bool BandejaWindows::acrescentar_icone() {
  auto d = dados_do_icone(janela_);
  // Under version 4 the standard tooltip stays hidden unless NIF_SHOWTIP asks for it.
  d.uFlags = NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP | (icone_ ? NIF_ICON : 0);
  d.uCallbackMessage = kMensagemDoIcone;
  d.hIcon = icone_;
  copiar_texto(d.szTip, dica_);
  if (!Shell_NotifyIconW(NIM_ADD, &d)) return false;
  d.uVersion = NOTIFYICON_VERSION_4;
  // The version has to be set after each add; the procedure's decoding of w and l depends on it.
  Shell_NotifyIconW(NIM_SETVERSION, &d);
  return true;
}

void BandejaWindows::mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) {
  if (!janela_) return ao_terminar(false);
  auto d = dados_do_icone(janela_);
  d.uFlags = NIF_INFO;
  d.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
  copiar_texto(d.szInfoTitle, largo(titulo));
  copiar_texto(d.szInfo, largo(corpo));
  // The callback runs before mostrar returns, and true means the shell accepted the balloon, not
  // that anyone saw it.
  ao_terminar(Shell_NotifyIconW(NIM_MODIFY, &d));
}

void BandejaWindows::abrir_menu(POINT onde) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  // Ids start at 1 because TrackPopupMenu returns 0 when nothing is chosen; id 1 stands for
  // itens_[0].
  for (std::size_t i = 0; i < itens_.size(); ++i) AppendMenuW(menu, MF_STRING, i + 1, largo(itens_[i].texto).c_str());
  // Without the foreground the menu would not close when the person clicks elsewhere.
  SetForegroundWindow(janela_);
  // This blocks in the menu's own message loop until a choice or a dismissal, and TPM_RETURNCMD
  // makes the choice the return value.
  UINT escolha =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, onde.x, onde.y, 0, janela_, nullptr);
  // An empty message after the menu closes keeps the next opening from vanishing at once.
  PostMessageW(janela_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (escolha >= 1 && escolha <= itens_.size() && ao_menu_) ao_menu_(itens_[escolha - 1].id);
}

LRESULT CALLBACK BandejaWindows::procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  auto* bandeja = dono_da_janela<BandejaWindows>(janela);
  // If registering the message failed, barra_recriada_ is 0, the same value as the WM_NULL posted
  // by abrir_menu; the zero test keeps that from adding the icon again.
  if (bandeja && mensagem == bandeja->barra_recriada_ && mensagem != 0) {
    bandeja->acrescentar_icone();  // Explorer restarted: the icon is gone with the old taskbar
    return 0;
  }
  if (!bandeja || mensagem != kMensagemDoIcone) return DefWindowProcW(janela, mensagem, w, l);
  // Version 4: the event in LOWORD(l), the anchor point in w.
  POINT onde{GET_X_LPARAM(w), GET_Y_LPARAM(w)};
  auto avisar = [bandeja](AcaoDoPonteiro acao, Botao botao) {
    if (bandeja->ao_icone_) bandeja->ao_icone_({acao, botao});
  };
  switch (LOWORD(l)) {
    case WM_LBUTTONDOWN:
      avisar(AcaoDoPonteiro::Pressionou, Botao::Esquerdo);
      break;
    case WM_LBUTTONUP:
      avisar(AcaoDoPonteiro::Soltou, Botao::Esquerdo);
      if (bandeja->menu_no_clique_esquerdo_) bandeja->abrir_menu(onde);
      break;
    case WM_LBUTTONDBLCLK:
      avisar(AcaoDoPonteiro::CliqueDuplo, Botao::Esquerdo);
      break;
    case WM_RBUTTONDOWN:
      avisar(AcaoDoPonteiro::Pressionou, Botao::Direito);
      break;
    case WM_RBUTTONUP:
      // No menu here: version 4 follows a right click with WM_CONTEXTMENU, and opening it in both
      // places would show it twice.
      avisar(AcaoDoPonteiro::Soltou, Botao::Direito);
      break;
    case WM_MBUTTONUP:
      avisar(AcaoDoPonteiro::Soltou, Botao::Meio);
      break;
    case WM_MOUSEMOVE:
      // Moving and hovering involve no button; Esquerdo merely fills the field.
      avisar(AcaoDoPonteiro::Moveu, Botao::Esquerdo);
      break;
    case NIN_POPUPOPEN:
      avisar(AcaoDoPonteiro::Entrou, Botao::Esquerdo);
      break;
    case NIN_POPUPCLOSE:
      avisar(AcaoDoPonteiro::Saiu, Botao::Esquerdo);
      break;
    // Also sent when the menu is asked for from the keyboard.
    case WM_CONTEXTMENU:
      bandeja->abrir_menu(onde);
      break;
    // Enter or space on the focused icon: what a left click does, for keyboard users.
    case NIN_KEYSELECT:
      avisar(AcaoDoPonteiro::Soltou, Botao::Esquerdo);
      break;
  }
  return 0;
}

}  // namespace vorlane::windows
