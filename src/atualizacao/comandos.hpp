// The update commands: check, install and restart. The first two work off the main loop and hand
// every status, then their answer, to it in order; nothing is kept between calls.
#pragma once
#include <functional>
#include <string_view>

#include "atualizacao/feed.hpp"
#include "comandos/contrato.hpp"
#include "comandos/ponte.hpp"
#include "plataforma/https.hpp"
#include "plataforma/laco.hpp"
#include "plataforma/pastas.hpp"
#include "plataforma/processo.hpp"
#include "plataforma/relogio.hpp"

namespace vorlane {

// Where statuses go: the shell emits them as "vorlane://atualizacao" to every window.
class PublicadorDeStatus {
 public:
  virtual ~PublicadorDeStatus() = default;
  // Main loop only; status_json is the status object's text with its members in their fixed order.
  virtual void publicar(std::string_view status_json) = 0;
};

struct PortasDaAtualizacao {
  const Pastas& pastas;
  const Relogio& relogio;
  Https& https;
  Processo& processo;
  Laco& laco;
  PublicadorDeStatus& publicador;
  std::function<void()> limpeza_de_saida;  // the shell's before-exit clean-up, run on the main loop
};

// Bodies of the commands, on the calling thread: the first two on a worker, the last on the main loop.
void verificar_atualizacao(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p, Responder responder);
void instalar_atualizacao(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p, Responder responder);
// Never answers: the process is replaced; if that fails a notice goes to the standard error stream.
void reiniciar_para_atualizar(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p);

// Registers the three commands; each check or installation runs on a thread of its own.
void registrar_comandos_de_atualizacao(Ponte& ponte, PortasDaAtualizacao portas,
                                       ConfiguracaoDeAtualizacao c = configuracao_embutida());

}  // namespace vorlane
