// The session vault's four commands: one secret text kept in the credential store for this system start.
#pragma once
#include "comandos/contrato.hpp"
#include "comandos/ponte.hpp"
#include "plataforma/cofre_do_sistema.hpp"
#include "plataforma/relogio.hpp"

namespace vorlane {

// The input rule for valor: 1 to 2048 bytes, no control character.
bool valor_de_sessao_valido(std::string_view valor);

void secure_session_available(CofreDoSistema& cofre, Responder responder);
void secure_session_get(CofreDoSistema& cofre, const Relogio& relogio, Responder responder);
void secure_session_set(const Args& args, CofreDoSistema& cofre, const Relogio& relogio, Responder responder);
void secure_session_clear(CofreDoSistema& cofre, Responder responder);

// cofre and relogio must outlive the bridge.
void registrar_cofre(Ponte& ponte, CofreDoSistema& cofre, const Relogio& relogio);

}  // namespace vorlane
