// The start-up sequence: guard, facilities in order, command handler, main window, set-up, event loop.
#pragma once
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"
#include "plataforma/instancia_unica.hpp"
#include "plataforma/laco.hpp"

namespace vorlane {

inline constexpr std::string_view kFalhaAoIniciar = "falha ao iniciar a janela da Vorlane";

struct Facilidade {
  std::string_view nome;
  std::function<Status()> iniciar;
};

struct Partida {
  InstanciaUnica& guarda;
  std::function<void()> ao_receber_passagem;  // a later launch handed over
  std::function<void()> montar;               // builds the platform: only a first launch gets this far
  std::vector<Facilidade> facilidades;        // after the guard, in registration order
  std::function<void()> registrar_comandos;
  std::function<Status()> criar_janela_principal;
  std::function<void()> configurar;  // the set-up routine; always succeeds
  Laco& laco;
  std::ostream& diagnostico;
};

// Returns the process's exit status.
int executar_partida(Partida& partida);

// The set-up routine's steps, each tolerant of its own failures. The tray is not part of the first
// frame: its step is handed to adiar, which runs it once the page has painted.
struct Configuracao {
  std::function<void()> registrar_maior_versao;
  std::function<void()> registrar_saindo;
  std::function<Status()> criar_bandeja;
  std::function<void()> ligar_fechamento;
  std::function<void(std::function<void()>)> adiar;
  std::ostream& diagnostico;
};
void configurar(const Configuracao& c);

}  // namespace vorlane
