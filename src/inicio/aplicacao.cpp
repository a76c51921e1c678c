/*
 * Wires the platform's ports to the start-up sequence, the command bridge and the page's events.
 * executar hands closures to executar_partida, which mounts the platform, loads the window states,
 * registers the commands, creates the window and runs the loop. Work the first frame can do
 * without is queued in depois_da_pintura_, which the page's first-paint event or a deadline
 * releases. On the way out the window state is saved once, then the process is ended through its
 * port.
 */
#include "inicio/aplicacao.hpp"

#include <fstream>
#include <sstream>

#include "atualizacao/download.hpp"
#include "atualizacao/maior_versao.hpp"
#include "cofre/comandos.hpp"
#include "comandos/gerais/comandos.hpp"
#include "comandos/operacoes_embutidas.hpp"
#include "configuracao.hpp"
#include "conexao/comando.hpp"
#include "inicio/linha_do_tempo.hpp"
#include "inicio/partida.hpp"

namespace vorlane {

Aplicacao::Aplicacao(Inicio inicio)
    : inicio_(std::move(inicio)),
      eventos_([this](std::string_view rotulo, std::string_view evento, const Json& carga) {
        // Events for other labels, or sent before the main window exists, are dropped here.
        if (rotulo == kRotuloPrincipal && principal_) principal_->entregar(evento, carga);
      }),
      saida_{saindo_, [this] { limpar_na_saida(); }, [this](int status) { p_->processo.encerrar(status); }} {}

int Aplicacao::executar() {
  Partida partida{
      .guarda = inicio_.guarda,
      .ao_receber_passagem = [this] { mostrar_janela_principal(*this); },
      .montar =
          [this] {
            // plataforma_ must be kept as long as p_ is used, because p_ holds references to port
            // objects the platform owns.
            plataforma_ = inicio_.montar();
            p_.emplace(plataforma_->portas());
          },
      .facilidades =
          {
              {"webview", [this] { return p_->iniciar_interface(); }},
              {"estado das janelas", [this] { return carregar_estados(); }},
          },
      .registrar_comandos = [this] { registrar_comandos(); },
      .criar_janela_principal = [this] { return criar_janela_principal(); },
      .configurar = [this] { configurar_shell(); },
      .laco = inicio_.laco,
      .diagnostico = inicio_.diagnostico,
  };
  int status = executar_partida(partida);
  // p_ is still empty after a second launch or a guard failure: there is no state to save and no
  // process port to call.
  if (!p_) return status;
  limpar_na_saida();
  p_->processo.encerrar(status);
  return status;  // only where encerrar returns: in tests
}

// The main label also yields null until the window has been created.
Janela* Aplicacao::procurar(std::string_view rotulo) { return rotulo == kRotuloPrincipal ? principal_.get() : nullptr; }

void Aplicacao::publicar(std::string_view status_json) {
  // With exceptions turned off, malformed text becomes a discarded value instead of a throw.
  eventos_.emitir("vorlane://atualizacao", Json::parse(status_json, nullptr, false));
}

Status Aplicacao::carregar_estados() {
  // A missing or unreadable file is normal, as on a first run: the states stay empty and start-up
  // goes on.
  std::ifstream arquivo(p_->pastas.roaming() / kArquivoDeEstado);
  if (arquivo) {
    std::stringstream texto;
    texto << arquivo.rdbuf();
    estados_ = ler_estados(texto.str());
  }
  return Ok{};
}

void Aplicacao::registrar_comandos() {
  auto& p = *p_;
  // Must be filled before the commands below, which keep using these wrappers; they live in a
  // member so that they outlast this call.
  auto& a = adiadas_.emplace(PortasAdiadas{
      {p.cofre, depois_da_pintura_}, {p.notificacoes, depois_da_pintura_}, {p.https, depois_da_pintura_}});
  registrar_operacoes_embutidas(ponte_, *this, eventos_);
  registrar_comandos_gerais(
      ponte_, {a.notificacoes, p.area_de_transferencia, p.dialogo_de_salvar, p.gravador, p.abridor}, p.versao_do_motor);
  registrar_cofre(ponte_, a.cofre, p.relogio);
  registrar_conexao(ponte_, p.conexao, eventos_);
  registrar_comandos_de_atualizacao(
      ponte_, {p.pastas, p.relogio, a.https, p.processo, inicio_.laco, *this, [this] { limpar_na_saida(); }});
  // The timeline is written before the release, so the page's steps are on record before the
  // queued tasks run and add their own.
  eventos_.ouvir(std::string(kEventoPrimeiraPintura), [this](const Json& carga) {
    marcar_etapas_da_pagina(carga);
    inicio_.diagnostico << "[vorlane] primeira pintura" << std::endl;
    depois_da_pintura_.liberar();
  });
}

Status Aplicacao::criar_janela_principal() {
  auto janela = p_->webview.criar({
      .ponte = ponte_,
      .plano = plano_de_restauro(estados_, kRotuloPrincipal, p_->webview.monitores()),
      .dados_do_webview = p_->pastas.dados_do_webview(),
      .cache_do_webview = p_->pastas.cache_do_webview(),
      .ao_mudar_tamanho = [this] { avisar_tamanho(); },
  });
  // An error here makes executar_partida stop with a failure status, and principal_ stays null,
  // which limpar_na_saida checks.
  if (!janela) return janela.erro();
  principal_ = std::move(janela.valor());
  return Ok{};
}

void Aplicacao::configurar_shell() {
  configurar({
      .registrar_maior_versao = [this] { registrar_maior_versao(p_->pastas, config::kVersao); },
      .registrar_saindo = [this] { saindo_.store(false); },
      .criar_bandeja =
          [this] {
            return p_->bandeja.criar(
                espec_da_bandeja(p_->icone), [this](std::string_view id) { ao_escolher_no_menu(id, saida_, *this); },
                [this](const EventoDoIcone& evento) { ao_evento_do_icone(evento, *this); });
          },
      .ligar_fechamento =
          [this] { principal_->ligar_fechamento([this] { return ao_pedir_fechar(saindo_, *principal_); }); },
      .adiar = [this](std::function<void()> passo) { depois_da_pintura_.agendar(std::move(passo)); },
      .diagnostico = inicio_.diagnostico,
  });
  // The update engine's set-up: packages left by earlier runs go once the page has painted.
  depois_da_pintura_.agendar([this] { remover_pacotes_antigos(p_->pastas); });
  // Covers a page that never reports its first paint. If the event did come, this release finds
  // the work done and does nothing.
  depois_da_pintura_.liberar_apos(inicio_.laco, kPrazoDaPrimeiraPintura);
}

// Resizes come in bursts while dragging an edge; the page hears the last one.
void Aplicacao::avisar_tamanho() {
  // One notice per turn of the loop: ten resizes before the posted task runs give one event,
  // carrying the size read at that moment.
  if (aviso_pendente_) return;
  aviso_pendente_ = true;
  inicio_.laco.no_laco([this] {
    // Cleared before the size is read, so a resize during the emit queues a fresh notice.
    aviso_pendente_ = false;
    auto [largura, altura] = principal_->tamanho_logico();
    eventos_.emitir("vorlane://janela-redimensionada",
                    {{"largura", largura}, {"altura", altura}, {"maximizada", principal_->maximizada()}});
  });
}

// The exit clean-up: the window state is written for all windows, once.
void Aplicacao::limpar_na_saida() {
  // Several exit paths call this, and only the first one writes. Without a main window nothing is
  // written, so a failed start keeps the file from the previous run.
  if (limpo_ || !principal_) return;
  limpo_ = true;
  // Replaces the main window's entry only; entries loaded for other labels are written back as
  // they were.
  estados_.insert_or_assign(std::string(kRotuloPrincipal), principal_->estado_atual());
  // The error_code overload reports failure without throwing, and a stream that did not open
  // ignores the write, so a disk problem cannot hold up the exit.
  std::error_code erro;
  std::filesystem::create_directories(p_->pastas.roaming(), erro);
  std::ofstream(p_->pastas.roaming() / kArquivoDeEstado, std::ios::trunc) << escrever_estados(estados_);
}

}  // namespace vorlane
