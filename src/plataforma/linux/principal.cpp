// The Vorlane desktop shell's entry point on Linux: builds the platform's port objects and hands
// them to the application core. Reads no arguments and no environment.
#include <gtk/gtk.h>

#include <iostream>
#include <memory>

#include "conexao/regras.hpp"
#include "configuracao.hpp"
#include "inicio/aplicacao.hpp"
#include "inicio/linha_do_tempo.hpp"
#include "pacote/servidor.hpp"
#include "plataforma/linux/abridor_gio.hpp"
#include "plataforma/linux/area_de_transferencia_gtk.hpp"
#include "plataforma/linux/bandeja_linux.hpp"
#include "plataforma/linux/cofre_secret.hpp"
#include "plataforma/linux/dialogo_de_salvar_gtk.hpp"
#include "plataforma/linux/gravador_de_arquivo_posix.hpp"
#include "plataforma/linux/https_curl.hpp"
#include "plataforma/linux/instancia_unica_unix.hpp"
#include "plataforma/linux/janela_conexao_gtk.hpp"
#include "plataforma/linux/janela_principal_gtk.hpp"
#include "plataforma/linux/laco_gtk.hpp"
#include "plataforma/linux/notificacoes_gio.hpp"
#include "plataforma/linux/pastas_xdg.hpp"
#include "plataforma/linux/processo_linux.hpp"
#include "plataforma/linux/relogio_linux.hpp"

namespace vorlane::linux {
namespace {

Status iniciar_gtk() {
  // GTK cannot place windows on Wayland; XWayland can.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return Erro{"não foi possível abrir a tela (X11)"};
  marcar_etapa("gtk pronto");
  return Ok{};
}

std::string versao_do_webkit() {
  return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

// Built only after the single-instance guard: a second launch opens no bus and no HTTPS library.
struct PlataformaLinux final : Plataforma {
  PastasXdg pastas;
  RelogioLinux relogio;
  ProcessoLinux processo{caminho_do_executavel()};
  HttpsCurl https;
  BandejaLinux bandeja;
  NotificacoesGio notificacoes{std::string(config::kProduto)};
  AreaDeTransferenciaGtk area_de_transferencia;
  HostDoWebviewGtk webview;
  DialogoDeSalvarGtk dialogo_de_salvar{[this] { return webview.janela_gtk(); }};
  GravadorDeArquivoPosix gravador;
  AbridorGio abridor;
  CofreSecret cofre{std::string(config::kIdentificador), "sessao"};
  // The fenced WhatsApp connection window; at exit it goes without an announcement.
  JanelaConexaoGtk conexao{
      {host_da_origem(config::kOrigemWeb), std::string(config::kDominioLoginMeta), std::string(config::kCaExtra)}};

  PortasDaAplicacao portas() override {
    return {iniciar_gtk,  versao_do_webkit(),    icone_embutido(),  pastas,   relogio, processo, https,   bandeja,
            notificacoes, area_de_transferencia, dialogo_de_salvar, gravador, abridor, cofre,    conexao, webview};
  }
};

}  // namespace
}  // namespace vorlane::linux

int main() {
  using namespace vorlane;
  marcar_etapa("main");
  // A first launch never returns here: it ends through _exit, without destructors.
  linux::LacoGtk laco;
  linux::InstanciaUnicaUnix guarda(g_get_user_runtime_dir(), std::string(config::kIdentificador) + "-sim");
  Aplicacao aplicacao({guarda, laco, [] { return std::make_unique<linux::PlataformaLinux>(); }, std::cerr});
  return aplicacao.executar();
}
