// The Vorlane desktop shell's entry point. Reads no arguments and no environment.
#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "atualizacao/comandos.hpp"
#include "atualizacao/maior_versao.hpp"
#include "cofre/comandos.hpp"
#include "comandos/gerais/comandos.hpp"
#include "comandos/eventos.hpp"
#include "conexao/comando.hpp"
#include "conexao/regras.hpp"
#include "comandos/operacoes_embutidas.hpp"
#include "comandos/ponte.hpp"
#include "configuracao.hpp"
#include "inicio/partida.hpp"
#include "janela/ciclo_de_vida.hpp"
#include "janela/estado_da_janela.hpp"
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
#include "plataforma/linux/ponte_webkit.hpp"
#include "plataforma/linux/processo_linux.hpp"
#include "plataforma/linux/relogio_linux.hpp"

namespace vorlane::linux {
namespace {

constexpr std::string_view kArquivoDeEstado = ".window-state.json";

// Asks the loaded library, not the headers, so the answer follows the WebKitGTK installed on the
// machine.
std::string versao_do_webkit() {
  return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

// Owns the Linux port objects as members and wires them to the shared start-up sequence. It passes
// itself to the commands in two roles: finder of windows by label and publisher of update status.
class Aplicacao final : public Janelas, public PublicadorDeStatus {
 public:
  Aplicacao()
      : guarda_(g_get_user_runtime_dir(), std::string(config::kIdentificador) + "-sim"),
        eventos_([this](std::string_view rotulo, std::string_view evento, std::string_view carga) {
          // principal_ is read when an event is sent, not when the lambda is built, because the
          // window is created much later. Events for another label, or sent before the window
          // exists, are dropped here.
          if (rotulo == kRotuloPrincipal && principal_) emitir_na_pagina(principal_->webview(), evento, carga);
        }),
        processo_(caminho_do_executavel()),
        notificacoes_(std::string(config::kProduto)),
        dialogo_de_salvar_([this] { return principal_ ? principal_->janela_gtk() : nullptr; }),
        cofre_(std::string(config::kIdentificador), "sessao") {}

  void publicar(std::string_view status_json) override { eventos_.emitir_texto("vorlane://atualizacao", status_json); }

  // Callers must expect null: it is returned for unknown labels and, until criar_janela_principal
  // succeeds, for the main window too.
  Janela* procurar(std::string_view rotulo) override {
    return rotulo == kRotuloPrincipal ? principal_.get() : nullptr;
  }

  // Describes the start-up as callbacks and lets executar_partida drive them. GTK comes first
  // among the facilities, and the saved states must be loaded before the window is created, since
  // its restore plan reads them.
  int executar() {
    Partida partida{
        .guarda = guarda_,
        .ao_receber_passagem = [this] { mostrar_janela_principal(*this); },
        .facilidades =
            {
                {"webview", [] { return iniciar_gtk(); }},
                {"estado das janelas", [this] { return carregar_estados(); }},
            },
        .registrar_comandos = [this] { registrar_comandos(); },
        .criar_janela_principal = [this] { return criar_janela_principal(); },
        .configurar = [this] { configurar_shell(); },
        .laco = laco_,
        .diagnostico = std::cerr,
    };
    int status = executar_partida(partida);
    // Without a main window, as after a failed creation, there is no geometry to save and
    // limpar_na_saida would dereference null. If the clean-up already ran, limpo_ makes this call
    // a no-op.
    if (principal_) limpar_na_saida();
    return status;
  }

 private:
  static Status iniciar_gtk() {
    // GTK cannot place windows on Wayland; XWayland can.
    gdk_set_allowed_backends("x11");
    // The backend choice above counts only if made before this call. Unlike gtk_init,
    // gtk_init_check reports a missing display instead of ending the process, so the failure can
    // travel back as a Status.
    if (!gtk_init_check(nullptr, nullptr)) return Erro{"não foi possível abrir a tela (X11)"};
    return Ok{};
  }

  // Lost geometry never stops the start: a missing or unreadable file leaves estados_ empty, and
  // the result is Ok either way.
  Status carregar_estados() {
    std::ifstream arquivo(pastas_.roaming() / kArquivoDeEstado);
    if (arquivo) {
      std::stringstream texto;
      texto << arquivo.rdbuf();
      estados_ = ler_estados(texto.str());
    }
    return Ok{};
  }

  // The handlers work on this object's own members, so the commands share one set of ports, one
  // event channel and one clean-up routine.
  void registrar_comandos() {
    registrar_operacoes_embutidas(ponte_, *this, eventos_);
    registrar_comandos_gerais(ponte_,
                              {notificacoes_, area_de_transferencia_, dialogo_de_salvar_, gravador_, abridor_},
                              versao_do_webkit());
    registrar_cofre(ponte_, cofre_, relogio_);
    registrar_conexao(ponte_, conexao_, eventos_);
    registrar_comandos_de_atualizacao(ponte_, {pastas_, relogio_, https_, processo_, laco_, *this,
                                               [this] { limpar_na_saida(); }});
    eventos_.ouvir("vorlane://primeira-pintura", [](const Json&) { std::cerr << "[vorlane] primeira pintura" << std::endl; });
  }

  Status criar_janela_principal() {
    // The plan is nullopt when nothing useful was saved. No close handler is given yet because it
    // needs principal_, which is set only after criar returns; configurar_shell attaches it.
    auto janela = JanelaPrincipalGtk::criar({
        .pastas = pastas_,
        .ponte = ponte_,
        .plano = plano_de_restauro(estados_, kRotuloPrincipal, monitores_conectados()),
        .ao_fechar = nullptr,
        .ao_mudar_tamanho = [this] { avisar_tamanho(); },
    });
    if (!janela) return janela.erro();
    principal_ = std::move(janela.valor());
    return Ok{};
  }

  // Needs principal_ to be set, since the close handler dereferences it. That handler reads
  // saindo_ at each request to tell quitting from an ordinary close, which only hides the window.
  void configurar_shell() {
    configurar({
        .registrar_maior_versao = [this] { registrar_maior_versao(pastas_, config::kVersao); },
        .registrar_saindo = [this] { saindo_.store(false); },
        .criar_bandeja =
            [this] {
              return bandeja_.criar(
                  espec_da_bandeja(icone_embutido()), [this](std::string_view id) { ao_escolher_no_menu(id, saida_, *this); },
                  [this](const EventoDoIcone& evento) { ao_evento_do_icone(evento, *this); });
            },
        .ligar_fechamento = [this] { principal_->ligar_fechamento([this] { return ao_pedir_fechar(saindo_, *principal_); }); },
        .diagnostico = std::cerr,
    });
  }

  // Resizes come in bursts while dragging an edge; the page hears the last one.
  void avisar_tamanho() {
    // The first resize of a burst queues one task and the rest return here. The task reads the
    // size when it runs, so widths 1000, 1010 and 1020 arriving before it give one event with
    // 1020. The flag is a plain bool, so calls must stay on the loop's thread.
    if (aviso_pendente_) return;
    aviso_pendente_ = true;
    laco_.no_laco([this] {
      // Cleared before the size is read, so a resize from here on queues a fresh notice and is not
      // lost.
      aviso_pendente_ = false;
      auto [largura, altura] = principal_->tamanho_logico();
      eventos_.emitir("vorlane://janela-redimensionada",
                      {{"largura", largura}, {"altura", altura}, {"maximizada", principal_->maximizada()}});
    });
  }

  // The exit clean-up: the window state is written for all windows, once.
  void limpar_na_saida() {
    if (limpo_) return;
    // Set before the work, so a second call returns at once, even if the write failed.
    limpo_ = true;
    // Only the main window's record is replaced; those read for other labels at start-up are
    // written back unchanged.
    estados_.insert_or_assign(std::string(kRotuloPrincipal), principal_->estado_atual());
    std::error_code erro;
    // The error_code overload keeps a failure from throwing during exit. If the folder cannot be
    // made, the stream below fails to open and writes nothing.
    std::filesystem::create_directories(pastas_.roaming(), erro);
    std::ofstream(pastas_.roaming() / kArquivoDeEstado, std::ios::trunc) << escrever_estados(estados_);
  }

  PastasXdg pastas_;
  RelogioLinux relogio_;
  InstanciaUnicaUnix guarda_;
  LacoGtk laco_;
  Ponte ponte_;
  CanalDeEventos eventos_;
  BandejaLinux bandeja_;
  ProcessoLinux processo_;
  HttpsCurl https_;
  NotificacoesGio notificacoes_;
  AreaDeTransferenciaGtk area_de_transferencia_;
  DialogoDeSalvarGtk dialogo_de_salvar_;
  GravadorDeArquivoPosix gravador_;
  AbridorGio abridor_;
  CofreSecret cofre_;
  EstadosDasJanelas estados_;
  // Null until criar_janela_principal succeeds. Declared after ponte_ and eventos_, so it is
  // destroyed before them.
  std::unique_ptr<JanelaPrincipalGtk> principal_;
  // The fenced WhatsApp connection window; at exit it goes without an announcement.
  JanelaConexaoGtk conexao_{{host_da_origem(config::kOrigemWeb), std::string(config::kDominioLoginMeta),
                             std::string(config::kCaExtra)}};
  // Atomic because ao_pedir_fechar takes it as one; saida_ keeps a reference to it, so both must
  // see this same object.
  std::atomic<bool> saindo_{false};
  Saida saida_{saindo_, laco_, [this] { limpar_na_saida(); }, [this](int status) { processo_.encerrar(status); }};
  bool aviso_pendente_ = false;
  bool limpo_ = false;
};

}  // namespace
}  // namespace vorlane::linux

int main() {
  // The members are constructed here, before executar initialises GTK, so a port's constructor
  // must not depend on an open display.
  vorlane::linux::Aplicacao aplicacao;
  return aplicacao.executar();
}
