#include "plataforma/windows/janela_conexao_webview2.hpp"

#include <system_error>
#include <utility>
#include <vector>

#include "conexao/regras.hpp"
#include "configuracao.hpp"
#include "janela/estado_da_janela.hpp"
#include "plataforma/windows/com.hpp"
#include "plataforma/windows/downloads_webview2.hpp"
#include "plataforma/windows/webview2.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

constexpr wchar_t kClasse[] = L"VorlaneJanelaDeConexao";

// One framed window with its webview: the connection window or one of Meta's pop-ups.
struct Vista {
  HWND janela = nullptr;
  Com<ICoreWebView2Controller> controlador;
  std::function<void()> ao_sumir;  // the window is being destroyed, whatever ended it

  Vista() = default;
  Vista(const Vista&) = delete;
  Vista& operator=(const Vista&) = delete;
  // A window that goes with its object goes quietly: the window no longer leads here.
  ~Vista() {
    if (controlador) controlador->Close();
    if (janela) {
      SetWindowLongPtrW(janela, GWLP_USERDATA, 0);
      DestroyWindow(janela);
    }
  }
};

LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem == WM_NCCREATE) {
    auto* vista = static_cast<Vista*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    vista->janela = janela;
    SetWindowLongPtrW(janela, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(vista));
  }
  auto* vista = dono_da_janela<Vista>(janela);
  if (!vista) return DefWindowProcW(janela, mensagem, w, l);
  switch (mensagem) {
    case WM_SIZE:
      if (vista->controlador) {
        RECT cliente;
        GetClientRect(janela, &cliente);
        vista->controlador->put_Bounds(cliente);
      }
      return 0;
    case WM_MOVE:
      if (vista->controlador) vista->controlador->NotifyParentWindowPositionChanged();
      break;
    case WM_DPICHANGED: {
      // Per-monitor v2: the same logical size on the new monitor, where Windows suggests.
      const RECT& sugerido = *reinterpret_cast<RECT*>(l);
      SetWindowPos(janela, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left,
                   sugerido.bottom - sugerido.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFOCUS:
      if (vista->controlador) vista->controlador->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
      return 0;
    case WM_DESTROY: {
      // The object may go inside ao_sumir: nothing below touches it.
      SetWindowLongPtrW(janela, GWLP_USERDATA, 0);
      vista->janela = nullptr;
      if (auto controlador = std::exchange(vista->controlador, {})) controlador->Close();
      if (auto ao_sumir = std::exchange(vista->ao_sumir, nullptr)) ao_sumir();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(janela, mensagem, w, l);
}

// An ordinary framed window, not yet shown, of that inner size at its monitor's scale, centred in
// the work area of the monitor that perto is on. An owned window goes with its owner.
bool criar_moldura(Vista& vista, const wchar_t* titulo, Tamanho tamanho, HWND perto, HWND dono) {
  HINSTANCE instancia = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedimento;
  wc.hInstance = instancia;
  wc.hIcon = LoadIconW(instancia, MAKEINTRESOURCEW(1));  // the built-in icon of vorlane.rc
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);  // until the webview paints
  wc.lpszClassName = kClasse;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  constexpr DWORD kEstilo = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  if (!CreateWindowExW(0, kClasse, titulo, kEstilo, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dono,
                       nullptr, instancia, &vista))
    return false;
  const UINT dpi = GetDpiForWindow(vista.janela);
  RECT fora{0, 0, MulDiv(tamanho.largura, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
            MulDiv(tamanho.altura, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
  AdjustWindowRectExForDpi(&fora, kEstilo, FALSE, 0, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(perto ? perto : vista.janela, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& a = monitor.rcWork;
  Retangulo lugar = centrada_na_area(fora.right - fora.left, fora.bottom - fora.top,
                                     {a.left, a.top, a.right - a.left, a.bottom - a.top});
  SetWindowPos(vista.janela, nullptr, static_cast<int>(lugar.x), static_cast<int>(lugar.y),
               static_cast<int>(lugar.largura), static_cast<int>(lugar.altura), SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void mostrar(HWND janela) {
  ShowWindow(janela, SW_SHOW);
  SetForegroundWindow(janela);
}

}  // namespace

struct ConexaoAberta {
  ConexaoAberta(const JanelaConexaoWebView2::Opcoes& o, std::string e) : opcoes(o), endereco(std::move(e)) {}
  const JanelaConexaoWebView2::Opcoes& opcoes;  // the owner outlives its open window
  std::string endereco;
  std::function<void()> ao_destruir;
  Com<ICoreWebView2Environment10> ambiente;
  Com<ICoreWebView2ControllerOptions> perfil;  // private mode; Meta's pop-ups must share it with their opener
  Vista vista;
  std::vector<std::shared_ptr<Vista>> popups;  // declared last: they go before the window they belong to
};

namespace {

using Fraca = std::weak_ptr<ConexaoAberta>;

void abrir_popup(const std::shared_ptr<ConexaoAberta>& aberta, ICoreWebView2NewWindowRequestedEventArgs* pedido);

// What every webview of the window gets, the connection's and the pop-ups': no bridge, no host
// objects, developer tools only where the build allows them, no permission, no download, and
// new windows only for Meta's login pages.
HRESULT cercar(ICoreWebView2* view, const Fraca& fraca) {
  Com<ICoreWebView2Settings> ajustes;
  HRESULT r = view->get_Settings(ajustes.receber());
  if (FAILED(r)) return r;
  ajustes->put_IsWebMessageEnabled(FALSE);
  ajustes->put_AreHostObjectsAllowed(FALSE);
  ajustes->put_AreDevToolsEnabled(config::kDevtools ? TRUE : FALSE);
  EventRegistrationToken marca;
  auto permissoes =
      manipulador<ICoreWebView2PermissionRequestedEventHandler, IID_ICoreWebView2PermissionRequestedEventHandler>(
          [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) -> HRESULT {
            return args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
          });
  if (FAILED(r = view->add_PermissionRequested(permissoes.get(), &marca))) return r;
  if (FAILED(r = recusar_downloads(view))) return r;
  auto janelas =
      manipulador<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler>(
          [fraca](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* pedido) -> HRESULT {
            auto aberta = fraca.lock();
            TextoDoCom uri;
            if (!aberta || FAILED(pedido->get_Uri(uri.receber())) ||
                !popup_permitido(estreito(uri.ver()), aberta->opcoes.dominio_meta))
              return pedido->put_Handled(TRUE);  // no window opens, window.open answers null
            abrir_popup(aberta, pedido);
            return S_OK;
          });
  return view->add_NewWindowRequested(janelas.get(), &marca);
}

// The controller fills its window and its webview gets the fence.
HRESULT preparar(Vista& vista, ICoreWebView2Controller* controlador, const Fraca& fraca, Com<ICoreWebView2>& view) {
  if (!controlador) return E_UNEXPECTED;
  vista.controlador = Com<ICoreWebView2Controller>::copiar(controlador);
  HRESULT r = controlador->get_CoreWebView2(view.receber());
  if (FAILED(r) || !view) return FAILED(r) ? r : E_UNEXPECTED;
  if (FAILED(r = cercar(view.get(), fraca))) return r;
  RECT cliente;
  GetClientRect(vista.janela, &cliente);
  controlador->put_Bounds(cliente);
  return controlador->put_IsVisible(TRUE);
}

// Meta's pages in a window of their own: no label, no grants and no navigation filter of the
// shell, but the same fence; it goes when they close it or when the connection window goes.
HRESULT preparar_popup(Vista& popup, ICoreWebView2* view) {
  EventRegistrationToken marca;
  HWND janela = popup.janela;
  auto fechar =
      manipulador<ICoreWebView2WindowCloseRequestedEventHandler, IID_ICoreWebView2WindowCloseRequestedEventHandler>(
          [janela](ICoreWebView2*, IUnknown*) -> HRESULT {
            PostMessageW(janela, WM_CLOSE, 0, 0);  // never destroyed inside its own webview's event
            return S_OK;
          });
  HRESULT r = view->add_WindowCloseRequested(fechar.get(), &marca);
  if (FAILED(r)) return r;
  auto titulo =
      manipulador<ICoreWebView2DocumentTitleChangedEventHandler, IID_ICoreWebView2DocumentTitleChangedEventHandler>(
          [janela](ICoreWebView2* v, IUnknown*) -> HRESULT {
            TextoDoCom texto;
            if (SUCCEEDED(v->get_DocumentTitle(texto.receber())))
              SetWindowTextW(janela, std::wstring(texto.ver()).c_str());
            return S_OK;
          });
  return view->add_DocumentTitleChanged(titulo.get(), &marca);
}

// The runtime waits, under a deferral, for the webview that will show the pop-up; refusing it
// takes Handled, or the runtime would open a browser window of its own.
void abrir_popup(const std::shared_ptr<ConexaoAberta>& aberta, ICoreWebView2NewWindowRequestedEventArgs* pedido_) {
  auto pedido = Com<ICoreWebView2NewWindowRequestedEventArgs>::copiar(pedido_);
  Com<ICoreWebView2Deferral> adiamento;
  if (FAILED(pedido->GetDeferral(adiamento.receber())) || !adiamento) {
    pedido->put_Handled(TRUE);
    return;
  }
  auto popup = std::make_shared<Vista>();
  HWND pai = aberta->vista.janela;
  if (!criar_moldura(*popup, L"", kTamanhoDoPopup, pai, pai)) {
    pedido->put_Handled(TRUE);
    adiamento->Complete();
    return;
  }
  Fraca fraca = aberta;
  popup->ao_sumir = [fraca, p = popup.get()] {
    if (auto a = fraca.lock()) std::erase_if(a->popups, [p](const auto& v) { return v.get() == p; });
  };
  aberta->popups.push_back(popup);
  auto pronto = manipulador<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                            IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
      [fraca, fraco = std::weak_ptr<Vista>(popup), pedido, adiamento](HRESULT r,
                                                                      ICoreWebView2Controller* controlador) -> HRESULT {
        auto popup = fraco.lock();
        Com<ICoreWebView2> view;
        if (SUCCEEDED(r) && !popup) r = E_ABORT;  // the user closed it, or the connection window went
        if (SUCCEEDED(r)) r = preparar(*popup, controlador, fraca, view);
        if (SUCCEEDED(r)) r = preparar_popup(*popup, view.get());
        if (SUCCEEDED(r)) r = pedido->put_NewWindow(view.get());
        if (SUCCEEDED(r)) {
          mostrar(popup->janela);
        } else {
          pedido->put_Handled(TRUE);
          if (popup && popup->janela)
            DestroyWindow(popup->janela);
          else if (controlador)
            controlador->Close();
        }
        adiamento->Complete();
        return S_OK;
      });
  if (FAILED(aberta->ambiente->CreateCoreWebView2ControllerWithOptions(popup->janela, aberta->perfil.get(),
                                                                       pronto.get()))) {
    DestroyWindow(popup->janela);
    pedido->put_Handled(TRUE);
    adiamento->Complete();
  }
}

// Asked before every top-level navigation, the first included.
HRESULT filtrar_navegacao(ICoreWebView2* view, HWND janela, std::string host_da_plataforma) {
  auto filtro =
      manipulador<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
          [janela, host_da_plataforma](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
            TextoDoCom uri;
            std::string endereco = SUCCEEDED(args->get_Uri(uri.receber())) ? estreito(uri.ver()) : std::string();
            return cancelar_navegacao(endereco, host_da_plataforma, janela) ? args->put_Cancel(TRUE) : S_OK;
          });
  EventRegistrationToken marca;
  return view->add_NavigationStarting(filtro.get(), &marca);
}

HRESULT ao_chegar_controlador(const Fraca& fraca, HRESULT r, ICoreWebView2Controller* controlador) {
  auto aberta = fraca.lock();
  if (!aberta) {
    if (controlador) controlador->Close();  // the window went while the runtime was busy
    return S_OK;
  }
  Com<ICoreWebView2> view;
  if (SUCCEEDED(r)) r = preparar(aberta->vista, controlador, fraca, view);
  if (SUCCEEDED(r)) r = filtrar_navegacao(view.get(), aberta->vista.janela, aberta->opcoes.host_da_plataforma);
  if (SUCCEEDED(r)) r = view->Navigate(largo(aberta->endereco).c_str());
  if (FAILED(r)) DestroyWindow(aberta->vista.janela);  // announced: the page learns the window is gone
  return S_OK;
}

// Private mode: the window's storage goes with its last webview, so nothing of one attempt
// reaches the next.
HRESULT ao_chegar_ambiente(const Fraca& fraca, HRESULT r, ICoreWebView2Environment* ambiente) {
  auto aberta = fraca.lock();
  if (!aberta) return S_OK;
  if (SUCCEEDED(r) && !ambiente) r = E_UNEXPECTED;
  if (SUCCEEDED(r)) {
    aberta->ambiente = Com<ICoreWebView2Environment>::copiar(ambiente).consultar<ICoreWebView2Environment10>(
        IID_ICoreWebView2Environment10);
    if (!aberta->ambiente) r = E_NOINTERFACE;
  }
  if (SUCCEEDED(r)) r = aberta->ambiente->CreateCoreWebView2ControllerOptions(aberta->perfil.receber());
  if (SUCCEEDED(r) && !aberta->perfil) r = E_UNEXPECTED;
  if (SUCCEEDED(r)) r = aberta->perfil->put_IsInPrivateModeEnabled(TRUE);
  if (SUCCEEDED(r)) {
    auto pronto = manipulador<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                              IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [fraca](HRESULT feito, ICoreWebView2Controller* controlador) {
          return ao_chegar_controlador(fraca, feito, controlador);
        });
    r = aberta->ambiente->CreateCoreWebView2ControllerWithOptions(aberta->vista.janela, aberta->perfil.get(),
                                                                  pronto.get());
  }
  if (FAILED(r) && aberta->vista.janela) DestroyWindow(aberta->vista.janela);
  return S_OK;
}

}  // namespace

bool cancelar_navegacao(std::string_view endereco, std::string_view host_da_plataforma, HWND janela) {
  switch (decidir_navegacao(endereco, host_da_plataforma)) {
    case Navegacao::Permitir:
      return false;
    case Navegacao::Concluir:
      // An ordinary close request, queued as its own main-loop task; a window already gone ignores it.
      PostMessageW(janela, WM_CLOSE, 0, 0);
      return true;
    case Navegacao::Recusar:
      break;
  }
  return true;
}

HRESULT JanelaConexaoWebView2::ambiente_do_runtime(const std::filesystem::path& dados,
                                                   ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto) {
  return criar_ambiente(dados, nullptr, pronto);  // no app scheme here: the app's origin does not exist for this page
}

JanelaConexaoWebView2::JanelaConexaoWebView2(Opcoes opcoes) : opcoes_(std::move(opcoes)) {}

JanelaConexaoWebView2::~JanelaConexaoWebView2() {
  if (aberta_) aberta_->vista.ao_sumir = nullptr;
}

void JanelaConexaoWebView2::destruir() {
  if (aberta_) DestroyWindow(aberta_->vista.janela);
}

bool JanelaConexaoWebView2::abrir(const std::string& endereco, std::function<void()> ao_destruir) {
  destruir();  // one window at a time, whoever asks
  auto aberta = std::make_shared<ConexaoAberta>(opcoes_, endereco);
  if (!criar_moldura(aberta->vista, largo(kTituloDaConexao).c_str(), kTamanhoDaConexao, GetActiveWindow(), nullptr))
    return false;
  std::error_code ignorado;
  std::filesystem::create_directories(opcoes_.dados, ignorado);
  Fraca fraca = aberta;
  auto pronto = manipulador<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                            IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
      [fraca](HRESULT r, ICoreWebView2Environment* ambiente) { return ao_chegar_ambiente(fraca, r, ambiente); });
  // Without a runtime this fails here, and the hidden window goes quietly with its object. A
  // runtime that answers at once with a failure has already destroyed it.
  if (FAILED(opcoes_.ambiente(opcoes_.dados, pronto.get())) || !aberta->vista.janela) return false;
  aberta->ao_destruir = std::move(ao_destruir);
  aberta->vista.ao_sumir = [this] {
    auto foi = std::move(aberta_);
    if (foi && foi->ao_destruir) foi->ao_destruir();
  };
  aberta_ = std::move(aberta);
  mostrar(aberta_->vista.janela);
  return true;
}

}  // namespace vorlane::windows
