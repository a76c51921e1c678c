// The twelve built-in shell operations the main page may call besides the program's commands:
// the event channel and its own window. Everything else is simply not registered.
#pragma once
#include "comandos/eventos.hpp"
#include "comandos/ponte.hpp"
#include "plataforma/janela.hpp"

namespace vorlane {

void registrar_operacoes_embutidas(Ponte& ponte, Janelas& janelas, CanalDeEventos& eventos);

}  // namespace vorlane
