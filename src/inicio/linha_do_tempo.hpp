// The start-up timeline of benchmark builds: each step's monotonic instant on standard error, once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "comandos/contrato.hpp"

namespace vorlane {

struct Etapa {
  std::string nome;
  double instante_ms;  // the monotonic clock's milliseconds
};

// The page's own moments (performance.now()) moved onto the monotonic clock: the page sent them at
// its `agora` and the shell got them at `recebido_ms`. The page is outside input: only its known
// steps with finite values between 0 and `agora` count.
std::vector<Etapa> etapas_da_pagina(const Json& carga, double recebido_ms);

double instante_monotonico_ms();

// Writes "[vorlane] linha do tempo <step> <ms>" the first time a step happens; does nothing in
// builds without VORLANE_STARTUP_TIMELINE.
void marcar_etapa(std::string_view nome);
void marcar_etapas_da_pagina(const Json& carga);

}  // namespace vorlane
