// The frameless main window on Win32 with its WebView2 controller filling it.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "WebView2.h"
#include "base/resultado.hpp"
#include "plataforma/janela_principal.hpp"
#include "plataforma/windows/bordas_de_redimensionar_windows.hpp"
#include "plataforma/windows/com.hpp"

namespace vorlane::windows {

// Use it on one thread: criar makes the native window first, then pumps that thread's messages
// until the asynchronous WebView2 start-up reports success or failure.
class JanelaPrincipalWebView2 final : public JanelaPrincipal {
 public:
  // Returns once the webview shows the app origin's root, or with the reason it could not.
  static Resultado<std::unique_ptr<JanelaPrincipalWebView2>> criar(OpcoesDaJanelaPrincipal opcoes);
  // The controller closes while its parent window still exists, and the window's user data is
  // cleared before DestroyWindow so that destruction messages no longer reach this object.
  ~JanelaPrincipalWebView2() override;
  JanelaPrincipalWebView2(const JanelaPrincipalWebView2&) = delete;
  JanelaPrincipalWebView2& operator=(const JanelaPrincipalWebView2&) = delete;

  void desminimizar() override;
  void mostrar() override;
  void focar() override;
  void esconder() override;
  void minimizar() override;
  void centralizar() override;
  void fechar() override;
  bool maximizada() const override;
  void alternar_maximizar() override;
  void definir_tamanho(int largura, int altura) override;
  void iniciar_arrasto() override;

  // Dropped while there is no view_ or the page shown is not the app's.
  void entregar(std::string_view evento, const Json& carga) override;
  EstadoDaJanela estado_atual() const override;
  std::pair<int, int> tamanho_logico() const override;
  void ligar_fechamento(std::function<DecisaoDeFechar()> ao_fechar) override { ao_fechar_ = std::move(ao_fechar); }

 private:
  explicit JanelaPrincipalWebView2(OpcoesDaJanelaPrincipal opcoes);
  Status criar_janela();
  Status criar_webview();
  HRESULT configurar_webview();
  // A plan's size is taken as physical pixels, while the defaults scale with DPI: at 144 DPI, 1280
  // becomes 1920.
  void aplicar(const std::optional<PlanoDeRestauro>& plano);
  void ajustar_webview();
  void acompanhar();
  RECT area_de_trabalho() const;  // physical pixels of the window's monitor
  UINT dpi() const { return GetDpiForWindow(janela_); }
  LRESULT tratar(UINT mensagem, WPARAM w, LPARAM l);
  static LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l);

  OpcoesDaJanelaPrincipal opcoes_;
  std::function<DecisaoDeFechar()> ao_fechar_;
  // Set during WM_NCCREATE, before CreateWindowExW returns, because tratar already needs it for
  // the creation messages that follow.
  HWND janela_ = nullptr;
  std::unique_ptr<BordasDeRedimensionar> bordas_;
  Com<ICoreWebView2Environment> ambiente_;
  Com<ICoreWebView2Controller> controlador_;
  Com<ICoreWebView2> view_;
  // x and y are the outer frame's corner, but width and height measure the client area.
  EstadoDaJanela estado_{};
  // Minimising leaves this unchanged.
  bool maximizada_ = false;
  bool tela_cheia_ = false;
};

}  // namespace vorlane::windows
