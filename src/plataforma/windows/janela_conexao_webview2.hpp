// The WhatsApp connection window on Win32 + WebView2: a framed window whose webview has an
// environment and user-data folder of its own, in private mode, with no bridge, fenced by the
// connection rules.
#pragma once
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "WebView2.h"
#include "plataforma/janela_de_conexao.hpp"

namespace vorlane::windows {

struct ConexaoAberta;  // the open window, its webview and Meta's pop-ups

// The core's decision on one top-level navigation of the connection window, applied to it.
// true: cancel the navigation; on completion a close request for janela is queued as well, never
// carried out while the runtime waits for the answer.
bool cancelar_navegacao(std::string_view endereco, std::string_view host_da_plataforma, HWND janela);

class JanelaConexaoWebView2 final : public JanelaDeConexao {
 public:
  // Starts making a runtime environment on that user-data folder; it answers through the message loop.
  using FabricaDeAmbiente = std::function<HRESULT(const std::filesystem::path& dados,
                                                  ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto)>;
  static HRESULT ambiente_do_runtime(const std::filesystem::path& dados,
                                     ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto);

  struct Opcoes {
    std::string host_da_plataforma;
    std::string dominio_meta;
    std::filesystem::path dados;  // never the main window's: nothing of its session is reachable here
    FabricaDeAmbiente ambiente = ambiente_do_runtime;
  };

  explicit JanelaConexaoWebView2(Opcoes opcoes);
  ~JanelaConexaoWebView2() override;  // at exit the window goes without an announcement
  JanelaConexaoWebView2(const JanelaConexaoWebView2&) = delete;
  JanelaConexaoWebView2& operator=(const JanelaConexaoWebView2&) = delete;

  void destruir() override;
  // true once the window shows; its webview arrives later, and if the runtime then fails the
  // window goes and is announced like any other end.
  bool abrir(const std::string& endereco, std::function<void()> ao_destruir) override;

 private:
  Opcoes opcoes_;
  std::shared_ptr<ConexaoAberta> aberta_;
};

}  // namespace vorlane::windows
