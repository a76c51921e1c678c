#include "plataforma/windows/janela_principal_webview2.hpp"

#include <dwmapi.h>
#include <windowsx.h>

#include <memory>
#include <string>
#include <system_error>

#include "configuracao.hpp"
#include "janela/tamanhos.hpp"
#include "plataforma/windows/downloads_webview2.hpp"
#include "plataforma/windows/esquema_app_webview2.hpp"
#include "plataforma/windows/ponte_webview2.hpp"
#include "plataforma/windows/webview2.hpp"
#include "plataforma/windows/win32.hpp"
#include "webview/regras.hpp"

namespace vorlane::windows {
namespace {

constexpr wchar_t kClasse[] = L"VorlaneJanelaPrincipal";

int fisico(int logico, UINT dpi) { return MulDiv(logico, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }
int logico(int fisico, UINT dpi) { return MulDiv(fisico, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi)); }

Erro erro_do_webview(HRESULT r) { return erro_do_windows("o WebView2 não iniciou", static_cast<DWORD>(r)); }

PedidoDePermissao tipo_do_pedido(COREWEBVIEW2_PERMISSION_KIND tipo) {
  switch (tipo) {
    case COREWEBVIEW2_PERMISSION_KIND_MICROPHONE:
      return PedidoDePermissao::SoMicrofone;
    case COREWEBVIEW2_PERMISSION_KIND_CAMERA:
      return PedidoDePermissao::ComCamera;
    default:
      return PedidoDePermissao::Outro;
  }
}

// The same rule as on Linux; a camera request comes as its own event and is refused, which fails
// a request for microphone and camera together, as there.
HRESULT ao_pedir_permissao(ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
  COREWEBVIEW2_PERMISSION_KIND tipo = COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION;
  args->get_PermissionKind(&tipo);
  TextoDoCom uri;
  bool da_app = SUCCEEDED(args->get_Uri(uri.receber())) && mostra_origem_do_app(estreito(uri.ver()));
  return args->put_State(conceder_permissao(tipo_do_pedido(tipo), da_app) ? COREWEBVIEW2_PERMISSION_STATE_ALLOW
                                                                          : COREWEBVIEW2_PERMISSION_STATE_DENY);
}

// Like Linux's create handler: nothing the page does opens another window. Links that ask for one
// go through the page's own opener command.
HRESULT ao_pedir_janela(ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
  return args->put_Handled(TRUE);
}

}  // namespace

JanelaPrincipalWebView2::JanelaPrincipalWebView2(OpcoesDaJanelaPrincipal opcoes) : opcoes_(std::move(opcoes)) {}

JanelaPrincipalWebView2::~JanelaPrincipalWebView2() {
  if (controlador_) controlador_->Close();
  if (janela_) {
    SetWindowLongPtrW(janela_, GWLP_USERDATA, 0);
    DestroyWindow(janela_);
  }
}

Resultado<std::unique_ptr<JanelaPrincipalWebView2>> JanelaPrincipalWebView2::criar(OpcoesDaJanelaPrincipal opcoes) {
  std::unique_ptr<JanelaPrincipalWebView2> janela(new JanelaPrincipalWebView2(std::move(opcoes)));
  if (auto feita = janela->criar_janela(); !feita) return feita.erro();
  if (auto feito = janela->criar_webview(); !feito) return feito.erro();
  return janela;
}

Status JanelaPrincipalWebView2::criar_janela() {
  HINSTANCE instancia = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &JanelaPrincipalWebView2::procedimento;
  wc.hInstance = instancia;
  wc.hIcon = LoadIconW(instancia, MAKEINTRESOURCEW(1));  // the built-in icon of vorlane.rc
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClasse;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return erro_do_windows("janela indisponível");
  // A normal overlapped window keeps snapping, the taskbar's commands and the minimise and maximise
  // animations; WM_NCCALCSIZE below gives its whole surface to the page.
  std::wstring titulo = largo(config::kProduto);
  janela_ = CreateWindowExW(0, kClasse, titulo.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 0, 0, nullptr, nullptr, instancia, this);
  if (!janela_) return erro_do_windows("janela indisponível");
  // One pixel of frame kept for DWM, so the frameless window still casts the system's shadow.
  MARGINS margens{0, 0, 1, 0};
  DwmExtendFrameIntoClientArea(janela_, &margens);
  bordas_ = std::make_unique<BordasDeRedimensionar>(janela_);
  aplicar(opcoes_.plano);
  return Ok{};
}

// Frame, position (already checked against the connected monitors), size, maximised, full screen.
void JanelaPrincipalWebView2::aplicar(const std::optional<PlanoDeRestauro>& plano) {
  const UINT d = dpi();
  int largura = plano ? static_cast<int>(plano->tamanho.first) : fisico(kTamanhoInicialDaPrincipal.largura, d);
  int altura = plano ? static_cast<int>(plano->tamanho.second) : fisico(kTamanhoInicialDaPrincipal.altura, d);
  Retangulo lugar =
      plano && plano->posicao ? Retangulo{plano->posicao->first, plano->posicao->second, largura, altura} : [&] {
        RECT a = area_de_trabalho();
        return centrada_na_area(largura, altura, {a.left, a.top, a.right - a.left, a.bottom - a.top});
      }();
  SetWindowPos(janela_, nullptr, static_cast<int>(lugar.x), static_cast<int>(lugar.y), static_cast<int>(lugar.largura),
               static_cast<int>(lugar.altura), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  acompanhar();
  // Visible and focused when created, whatever the saved "visible" said.
  ShowWindow(janela_, plano && plano->maximizada ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  if (plano && plano->tela_cheia) {
    tela_cheia_ = true;
    MONITORINFO info{sizeof info};
    GetMonitorInfoW(MonitorFromWindow(janela_, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& m = info.rcMonitor;
    SetWindowPos(janela_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_FRAMECHANGED);
  }
  SetForegroundWindow(janela_);
}

Status JanelaPrincipalWebView2::criar_webview() {
  std::error_code ignorado;
  std::filesystem::create_directories(opcoes_.dados_do_webview, ignorado);
  // The handlers may outlive this call when start-up gives up early: they share the outcome.
  auto fim = std::make_shared<std::optional<HRESULT>>();
  auto ao_criar_controlador = manipulador<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                          IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
      [this, fim](HRESULT r, ICoreWebView2Controller* controlador) -> HRESULT {
        if (SUCCEEDED(r) && !controlador) r = E_UNEXPECTED;
        if (SUCCEEDED(r)) {
          controlador_ = Com<ICoreWebView2Controller>::copiar(controlador);
          r = configurar_webview();
        }
        *fim = r;
        return S_OK;
      });
  auto ao_criar_ambiente = manipulador<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                       IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
      [this, fim, ao_criar_controlador](HRESULT r, ICoreWebView2Environment* ambiente) -> HRESULT {
        if (SUCCEEDED(r) && !ambiente) r = E_UNEXPECTED;
        if (SUCCEEDED(r)) {
          ambiente_ = Com<ICoreWebView2Environment>::copiar(ambiente);
          r = ambiente->CreateCoreWebView2Controller(janela_, ao_criar_controlador.get());
        }
        if (FAILED(r)) *fim = r;
        return S_OK;
      });
  auto opcoes = opcoes_do_ambiente();
  if (HRESULT r = criar_ambiente(opcoes_.dados_do_webview, opcoes.get(), ao_criar_ambiente.get()); FAILED(r))
    return erro_do_webview(r);
  // The controller arrives through the message loop; the port promises a ready window, so start-up
  // waits for it here.
  MSG msg;
  while (!*fim) {
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    if (r <= 0) {
      if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the main loop still has to see it
      return Erro{"o WebView2 não iniciou: o programa está terminando"};
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (FAILED(**fim)) return erro_do_webview(**fim);
  return Ok{};
}

HRESULT JanelaPrincipalWebView2::configurar_webview() {
  HRESULT r = controlador_->get_CoreWebView2(view_.receber());
  if (FAILED(r) || !view_) return FAILED(r) ? r : E_UNEXPECTED;
  Com<ICoreWebView2Settings> ajustes;
  if (FAILED(r = view_->get_Settings(ajustes.receber()))) return r;
  ajustes->put_AreDevToolsEnabled(config::kDevtools ? TRUE : FALSE);
  ajustes->put_AreHostObjectsAllowed(FALSE);
  ajustes->put_IsWebMessageEnabled(TRUE);
  ajustes->put_AreDefaultScriptDialogsEnabled(TRUE);  // confirm answers before the page goes on
  ajustes->put_IsStatusBarEnabled(FALSE);
  // The page's device labels recognise the desktop client by this token, as on Linux.
  if (auto ajustes2 = ajustes.consultar<ICoreWebView2Settings2>(IID_ICoreWebView2Settings2)) {
    TextoDoCom agente;
    if (SUCCEEDED(ajustes2->get_UserAgent(agente.receber()))) {
      std::wstring completo = std::wstring(agente.ver()) + L" VorlaneDesktop/" + largo(config::kVersao);
      ajustes2->put_UserAgent(completo.c_str());
    }
  }
  if (FAILED(r = instalar_ponte(view_.get(), opcoes_.ponte))) return r;
  if (FAILED(r = servir_esquema_do_app(view_.get(), ambiente_))) return r;
  EventRegistrationToken marca;
  auto janelas =
      manipulador<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler>(
          ao_pedir_janela);
  if (FAILED(r = view_->add_NewWindowRequested(janelas.get(), &marca))) return r;
  auto permissoes =
      manipulador<ICoreWebView2PermissionRequestedEventHandler, IID_ICoreWebView2PermissionRequestedEventHandler>(
          ao_pedir_permissao);
  if (FAILED(r = view_->add_PermissionRequested(permissoes.get(), &marca))) return r;
  if (FAILED(r = recusar_downloads(view_.get()))) return r;
  ajustar_webview();
  controlador_->put_IsVisible(TRUE);
  // "/" answers index.html, and the page's router starts at its root rather than at "/index.html".
  std::wstring raiz = largo(config::kOrigemApp) + L"/";
  return view_->Navigate(raiz.c_str());
}

void JanelaPrincipalWebView2::ajustar_webview() {
  if (controlador_) {
    RECT cliente;
    GetClientRect(janela_, &cliente);
    controlador_->put_Bounds(cliente);
  }
  if (bordas_) bordas_->posicionar(!maximizada_ && !tela_cheia_ && !IsIconic(janela_));
}

// The window-state record follows the normal placement; maximised and full-screen geometry never enters it.
void JanelaPrincipalWebView2::acompanhar() {
  if (maximizada_ || tela_cheia_ || IsIconic(janela_)) return;
  RECT fora, cliente;
  GetWindowRect(janela_, &fora);
  GetClientRect(janela_, &cliente);
  estado_.x = fora.left;
  estado_.y = fora.top;
  estado_.width = static_cast<std::uint32_t>(cliente.right);
  estado_.height = static_cast<std::uint32_t>(cliente.bottom);
}

RECT JanelaPrincipalWebView2::area_de_trabalho() const {
  MONITORINFO info{sizeof info};
  GetMonitorInfoW(MonitorFromWindow(janela_, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

LRESULT CALLBACK JanelaPrincipalWebView2::procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem == WM_NCCREATE) {
    auto* criacao = reinterpret_cast<CREATESTRUCTW*>(l);
    auto* self = static_cast<JanelaPrincipalWebView2*>(criacao->lpCreateParams);
    self->janela_ = janela;
    SetWindowLongPtrW(janela, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = dono_da_janela<JanelaPrincipalWebView2>(janela);
  return self ? self->tratar(mensagem, w, l) : DefWindowProcW(janela, mensagem, w, l);
}

LRESULT JanelaPrincipalWebView2::tratar(UINT mensagem, WPARAM w, LPARAM l) {
  switch (mensagem) {
    case WM_NCCALCSIZE:
      if (!w) break;
      // Frameless: the client area reaches the window's edges. Maximised, Windows places the frame
      // outside the monitor; the client area stays inside it.
      if (IsZoomed(janela_) && !tela_cheia_) {
        RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0];
        const UINT d = dpi();
        const int borda = GetSystemMetricsForDpi(SM_CXFRAME, d) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, d);
        InflateRect(&r, -borda, -borda);
      }
      return 0;
    case WM_NCHITTEST: {
      if (maximizada_ || tela_cheia_) return HTCLIENT;
      RECT r;
      GetWindowRect(janela_, &r);
      return borda_no_ponto({GET_X_LPARAM(l), GET_Y_LPARAM(l)}, r, dpi());
    }
    case WM_GETMINMAXINFO: {
      auto* limites = reinterpret_cast<MINMAXINFO*>(l);
      const UINT d = dpi();
      limites->ptMinTrackSize = {fisico(kTamanhoMinimoDaPrincipal.largura, d),
                                 fisico(kTamanhoMinimoDaPrincipal.altura, d)};
      return 0;
    }
    case WM_DPICHANGED: {
      // Per-monitor v2: the window keeps its logical size on the new monitor, where Windows suggests.
      const RECT& sugerido = *reinterpret_cast<RECT*>(l);
      SetWindowPos(janela_, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left,
                   sugerido.bottom - sugerido.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE: {
      const bool maximizada = w == SIZE_MAXIMIZED;
      if (w != SIZE_MINIMIZED) {
        if (maximizada && !maximizada_) {
          estado_.prev_x = estado_.x;
          estado_.prev_y = estado_.y;
        }
        maximizada_ = maximizada;
      }
      acompanhar();
      ajustar_webview();
      if (opcoes_.ao_mudar_tamanho) opcoes_.ao_mudar_tamanho();
      return 0;
    }
    case WM_MOVE:
      acompanhar();
      if (controlador_) controlador_->NotifyParentWindowPositionChanged();
      return 0;
    case WM_SETFOCUS:
      if (controlador_) controlador_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
      return 0;
    case WM_CLOSE:
      // Every close request (the page's button, Alt+F4, the taskbar) goes to the close handler.
      if (ao_fechar_ && ao_fechar_() == DecisaoDeFechar::Esconder) {
        ShowWindow(janela_, SW_HIDE);
        return 0;
      }
      DestroyWindow(janela_);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(janela_, mensagem, w, l);
}

void JanelaPrincipalWebView2::desminimizar() {
  if (IsIconic(janela_)) ShowWindow(janela_, SW_RESTORE);
}

void JanelaPrincipalWebView2::mostrar() { ShowWindow(janela_, SW_SHOW); }

void JanelaPrincipalWebView2::focar() {
  SetForegroundWindow(janela_);
  SetFocus(janela_);
}

void JanelaPrincipalWebView2::esconder() { ShowWindow(janela_, SW_HIDE); }
void JanelaPrincipalWebView2::minimizar() { ShowWindow(janela_, SW_MINIMIZE); }

void JanelaPrincipalWebView2::centralizar() {
  RECT janela, a = area_de_trabalho();
  GetWindowRect(janela_, &janela);
  Retangulo lugar = centrada_na_area(janela.right - janela.left, janela.bottom - janela.top,
                                     {a.left, a.top, a.right - a.left, a.bottom - a.top});
  SetWindowPos(janela_, nullptr, static_cast<int>(lugar.x), static_cast<int>(lugar.y), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void JanelaPrincipalWebView2::fechar() { SendMessageW(janela_, WM_CLOSE, 0, 0); }

bool JanelaPrincipalWebView2::maximizada() const { return maximizada_; }

void JanelaPrincipalWebView2::alternar_maximizar() {
  ShowWindow(janela_, IsZoomed(janela_) ? SW_RESTORE : SW_MAXIMIZE);
}

// A page asking for more than the screen holds gets the whole work area, never a window past its edges.
void JanelaPrincipalWebView2::definir_tamanho(int largura, int altura) {
  const UINT d = dpi();
  RECT a = area_de_trabalho();
  Retangulo cabe =
      centrada_na_area(fisico(largura, d), fisico(altura, d), {a.left, a.top, a.right - a.left, a.bottom - a.top});
  SetWindowPos(janela_, nullptr, 0, 0, static_cast<int>(cabe.largura), static_cast<int>(cabe.altura),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The page asks while its button is still down: the system's move loop takes over that press.
void JanelaPrincipalWebView2::iniciar_arrasto() {
  const int botao = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  if (!(GetAsyncKeyState(botao) & 0x8000) || tela_cheia_) return;
  POINT p;
  GetCursorPos(&p);
  ReleaseCapture();
  PostMessageW(janela_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
}

void JanelaPrincipalWebView2::entregar(std::string_view evento, const Json& carga) {
  if (view_) emitir_na_pagina(view_.get(), evento, carga);
}

EstadoDaJanela JanelaPrincipalWebView2::estado_atual() const {
  EstadoDaJanela e = estado_;
  e.maximized = maximizada_;
  e.fullscreen = tela_cheia_;
  e.visible = IsWindowVisible(janela_);
  e.decorated = false;
  return e;
}

std::pair<int, int> JanelaPrincipalWebView2::tamanho_logico() const {
  RECT cliente;
  GetClientRect(janela_, &cliente);
  const UINT d = dpi();
  return {logico(cliente.right, d), logico(cliente.bottom, d)};
}

}  // namespace vorlane::windows
