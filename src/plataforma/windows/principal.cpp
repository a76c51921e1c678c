// The Vorlane desktop shell's entry point on Windows: builds the platform's port objects and hands
// them to the application core. Reads no arguments and no environment.
#include <windows.h>
#include <objbase.h>

#include <iostream>
#include <memory>

#include "conexao/regras.hpp"
#include "configuracao.hpp"
#include "inicio/aplicacao.hpp"
#include "pacote/servidor.hpp"
#include "plataforma/windows/abridor_windows.hpp"
#include "plataforma/windows/area_de_transferencia_windows.hpp"
#include "plataforma/windows/bandeja_windows.hpp"
#include "plataforma/windows/cofre_credenciais.hpp"
#include "plataforma/windows/dialogo_de_salvar_windows.hpp"
#include "plataforma/windows/gravador_de_arquivo_windows.hpp"
#include "plataforma/windows/host_webview2.hpp"
#include "plataforma/windows/https_winhttp.hpp"
#include "plataforma/windows/instancia_unica_windows.hpp"
#include "plataforma/windows/janela_conexao_webview2.hpp"
#include "plataforma/windows/laco_windows.hpp"
#include "plataforma/windows/pastas_windows.hpp"
#include "plataforma/windows/processo_windows.hpp"
#include "plataforma/windows/relogio_windows.hpp"
#include "plataforma/windows/webview2.hpp"

namespace vorlane::windows {
namespace {

// Built only after the single-instance guard: a second launch touches nothing else.
struct PlataformaWindows final : Plataforma {
  explicit PlataformaWindows(InstanciaUnicaWindows& guarda)
      : processo(caminho_do_executavel(), [&guarda] { guarda.liberar(); }) {}

  PastasWindows pastas{std::string(config::kIdentificador)};
  RelogioWindows relogio;
  ProcessoWindows processo;
  HttpsWinHttp https;
  BandejaWindows bandeja;  // its balloon carries the notifications too
  AreaDeTransferenciaWindows area_de_transferencia;
  HostWebView2 webview;
  DialogoDeSalvarWindows dialogo_de_salvar{[] { return GetActiveWindow(); }};
  GravadorDeArquivoWindows gravador;
  AbridorWindows abridor;
  CofreDeCredenciais cofre{std::string(config::kIdentificador), "sessao"};
  // The fenced WhatsApp connection window; at exit it goes without an announcement.
  JanelaConexaoWebView2 conexao{
      {host_da_origem(config::kOrigemWeb), std::string(config::kDominioLoginMeta), pastas.dados_da_conexao()}};

  PortasDaAplicacao portas() override {
    return {exigir_webview2,
            versao_do_webview2().value_or(""),
            icone_embutido(),
            pastas,
            relogio,
            processo,
            https,
            bandeja,
            bandeja,
            area_de_transferencia,
            dialogo_de_salvar,
            gravador,
            abridor,
            cofre,
            conexao,
            webview};
  }
};

}  // namespace
}  // namespace vorlane::windows

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace vorlane;
  // WebView2, the save dialog and ShellExecuteW want a single-threaded apartment on the UI thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  windows::LacoWindows laco;
  windows::InstanciaUnicaWindows guarda{std::string(config::kIdentificador)};
  Aplicacao aplicacao(
      {guarda, laco, [&guarda] { return std::make_unique<windows::PlataformaWindows>(guarda); }, std::cerr});
  return aplicacao.executar();
}
