// The shell above the ports: start-up order, command registration, window state, events to the
// page and the exit. A platform's entry point only builds its port objects and hands them over.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "atualizacao/comandos.hpp"
#include "comandos/eventos.hpp"
#include "comandos/ponte.hpp"
#include "inicio/depois_da_pintura.hpp"
#include "inicio/portas_adiadas.hpp"
#include "janela/ciclo_de_vida.hpp"
#include "janela/estado_da_janela.hpp"
#include "plataforma/abridor.hpp"
#include "plataforma/area_de_transferencia.hpp"
#include "plataforma/bandeja.hpp"
#include "plataforma/cofre_do_sistema.hpp"
#include "plataforma/dialogo_de_salvar.hpp"
#include "plataforma/https.hpp"
#include "plataforma/instancia_unica.hpp"
#include "plataforma/janela_de_conexao.hpp"
#include "plataforma/janela_principal.hpp"
#include "plataforma/laco.hpp"
#include "plataforma/notificacoes.hpp"
#include "plataforma/pastas.hpp"
#include "plataforma/processo.hpp"
#include "plataforma/relogio.hpp"

namespace vorlane {

inline constexpr std::string_view kArquivoDeEstado = ".window-state.json";

struct PortasDaAplicacao {
  std::function<Status()> iniciar_interface;  // the UI toolkit: the first facility
  std::string versao_do_motor;                // the webview runtime's dotted version
  Icone icone;                                // the window and tray icon
  Pastas& pastas;
  Relogio& relogio;
  Processo& processo;
  Https& https;
  Bandeja& bandeja;
  Notificacoes& notificacoes;
  AreaDeTransferencia& area_de_transferencia;
  DialogoDeSalvar& dialogo_de_salvar;
  GravadorDeArquivo& gravador;
  Abridor& abridor;
  CofreDoSistema& cofre;
  JanelaDeConexao& conexao;
  HostDoWebview& webview;
};

// Owns a platform's port objects; built only once the single-instance guard let this launch through.
class Plataforma {
 public:
  virtual ~Plataforma() = default;
  virtual PortasDaAplicacao portas() = 0;
};

struct Inicio {
  InstanciaUnica& guarda;
  Laco& laco;
  std::function<std::unique_ptr<Plataforma>()> montar;
  std::ostream& diagnostico;
};

class Aplicacao final : public Janelas, public PublicadorDeStatus {
 public:
  explicit Aplicacao(Inicio inicio);

  // A second launch and a start that fails before the platform exists return their status; every
  // other ending goes through the exit clean-up and Processo::encerrar, never through destructors.
  int executar();

  Janela* procurar(std::string_view rotulo) override;
  void publicar(std::string_view status_json) override;

 private:
  Status carregar_estados();
  void registrar_comandos();
  Status criar_janela_principal();
  void configurar_shell();
  void avisar_tamanho();
  void limpar_na_saida();

  // The platform's vault, notifications and HTTPS as the commands see them: held back until the
  // page has painted.
  struct PortasAdiadas {
    CofreAdiado cofre;
    NotificacoesAdiadas notificacoes;
    HttpsAdiado https;
  };

  Inicio inicio_;
  DepoisDaPrimeiraPintura depois_da_pintura_;
  std::unique_ptr<Plataforma> plataforma_;
  std::optional<PortasDaAplicacao> p_;
  std::optional<PortasAdiadas> adiadas_;
  Ponte ponte_;
  CanalDeEventos eventos_;
  EstadosDasJanelas estados_;
  std::unique_ptr<JanelaPrincipal> principal_;
  std::atomic<bool> saindo_{false};
  Saida saida_;
  bool aviso_pendente_ = false;
  bool limpo_ = false;
};

}  // namespace vorlane
