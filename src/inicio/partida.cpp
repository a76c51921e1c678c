/*
 * Runs the start-up steps in a fixed order and returns the exit status: 0 for a second launch, 1
 * for a failed step, otherwise the loop's own result.
 */
#include "inicio/partida.hpp"

#include "inicio/linha_do_tempo.hpp"
#include "janela/ciclo_de_vida.hpp"

namespace vorlane {
namespace {

int falhar(std::ostream& diagnostico, const Erro& erro) {
  diagnostico << "[vorlane] " << kFalhaAoIniciar << ": " << erro.mensagem << std::endl;
  return 1;
}

}  // namespace

int executar_partida(Partida& p) {
  // The guard comes first so that a second launch ends before anything else is set up.
  auto papel = p.guarda.adquirir(p.ao_receber_passagem);
  if (!papel) return falhar(p.diagnostico, papel.erro());
  if (*papel == Papel::Segunda) return 0;
  if (p.montar) p.montar();
  // The first failure stops the start, and its message is prefixed with the facility's name.
  for (auto& facilidade : p.facilidades) {
    auto feito = facilidade.iniciar();
    if (!feito) return falhar(p.diagnostico, Erro{std::string(facilidade.nome) + ": " + feito.erro().mensagem});
  }
  // Commands go in before the window exists, so its page finds them registered.
  p.registrar_comandos();
  marcar_etapa("facilidades prontas");
  if (auto janela = p.criar_janela_principal(); !janela) return falhar(p.diagnostico, janela.erro());
  marcar_etapa("janela criada");
  p.configurar();
  marcar_etapa("configurada");
  return p.laco.rodar();
}

void configurar(const Configuracao& c) {
  c.registrar_maior_versao();
  c.registrar_saindo();
  // The closure may run after c is gone, so it copies criar_bandeja and refers to the stream
  // itself, which must outlive the queue.
  c.adiar([criar_bandeja = c.criar_bandeja, &diagnostico = c.diagnostico] {
    if (!criar_bandeja()) diagnostico << kAvisoSemBandeja << std::endl;
    marcar_etapa("bandeja pronta");
  });
  c.ligar_fechamento();
}

}  // namespace vorlane
