// The Vorlane desktop shell's entry point. Reads no arguments and no environment.
#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "atualizacao/maior_versao.hpp"
#include "comandos/eventos.hpp"
#include "comandos/operacoes_embutidas.hpp"
#include "comandos/ponte.hpp"
#include "configuracao.hpp"
#include "inicio/partida.hpp"
#include "janela/ciclo_de_vida.hpp"
#include "janela/estado_da_janela.hpp"
#include "pacote/servidor.hpp"
#include "plataforma/linux/bandeja_linux.hpp"
#include "plataforma/linux/instancia_unica_unix.hpp"
#include "plataforma/linux/janela_principal_gtk.hpp"
#include "plataforma/linux/laco_gtk.hpp"
#include "plataforma/linux/pastas_xdg.hpp"
#include "plataforma/linux/ponte_webkit.hpp"
#include "plataforma/linux/relogio_linux.hpp"

namespace vorlane::linux {
namespace {

constexpr std::string_view kArquivoDeEstado = ".window-state.json";

class Aplicacao final : public Janelas {
 public:
  Aplicacao()
      : guarda_(g_get_user_runtime_dir(), std::string(config::kIdentificador) + "-sim"),
        eventos_([this](std::string_view rotulo, std::string_view evento, const Json& carga) {
          if (rotulo == kRotuloPrincipal && principal_) emitir_na_pagina(principal_->webview(), evento, carga);
        }) {}

  Janela* procurar(std::string_view rotulo) override {
    return rotulo == kRotuloPrincipal ? principal_.get() : nullptr;
  }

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
    if (principal_) limpar_na_saida();
    return status;
  }

 private:
  static Status iniciar_gtk() {
    // GTK cannot place windows on Wayland; XWayland can.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) return Erro{"não foi possível abrir a tela (X11)"};
    return Ok{};
  }

  Status carregar_estados() {
    std::ifstream arquivo(pastas_.roaming() / kArquivoDeEstado);
    if (arquivo) {
      std::stringstream texto;
      texto << arquivo.rdbuf();
      estados_ = ler_estados(texto.str());
    }
    return Ok{};
  }

  void registrar_comandos() {
    registrar_operacoes_embutidas(ponte_, *this, eventos_);
    eventos_.ouvir("vorlane://primeira-pintura", [](const Json&) { std::cerr << "[vorlane] primeira pintura" << std::endl; });
  }

  Status criar_janela_principal() {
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
    if (aviso_pendente_) return;
    aviso_pendente_ = true;
    laco_.no_laco([this] {
      aviso_pendente_ = false;
      auto [largura, altura] = principal_->tamanho_logico();
      eventos_.emitir("vorlane://janela-redimensionada",
                      {{"largura", largura}, {"altura", altura}, {"maximizada", principal_->maximizada()}});
    });
  }

  // The exit clean-up: the window state is written for all windows, once.
  void limpar_na_saida() {
    if (limpo_) return;
    limpo_ = true;
    estados_.insert_or_assign(std::string(kRotuloPrincipal), principal_->estado_atual());
    std::error_code erro;
    std::filesystem::create_directories(pastas_.roaming(), erro);
    std::ofstream(pastas_.roaming() / kArquivoDeEstado, std::ios::trunc) << escrever_estados(estados_);
  }

  PastasXdg pastas_;
  InstanciaUnicaUnix guarda_;
  LacoGtk laco_;
  Ponte ponte_;
  CanalDeEventos eventos_;
  BandejaLinux bandeja_;
  EstadosDasJanelas estados_;
  std::unique_ptr<JanelaPrincipalGtk> principal_;
  std::atomic<bool> saindo_{false};
  Saida saida_{saindo_, laco_, [this] { limpar_na_saida(); }, [](int status) { std::exit(status); }};
  bool aviso_pendente_ = false;
  bool limpo_ = false;
};

}  // namespace
}  // namespace vorlane::linux

int main() {
  vorlane::linux::Aplicacao aplicacao;
  return aplicacao.executar();
}
