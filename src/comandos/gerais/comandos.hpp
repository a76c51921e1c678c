// The shell's general commands: notifications, clipboard, file saving, opening addresses, identity.
#pragma once
#include <string>

#include "comandos/contrato.hpp"
#include "comandos/ponte.hpp"
#include "plataforma/abridor.hpp"
#include "plataforma/area_de_transferencia.hpp"
#include "plataforma/dialogo_de_salvar.hpp"
#include "plataforma/notificacoes.hpp"

namespace vorlane {

struct PortasGerais {
  Notificacoes& notificacoes;
  AreaDeTransferencia& area_de_transferencia;
  DialogoDeSalvar& dialogo_de_salvar;
  GravadorDeArquivo& gravador;
  Abridor& abridor;
};

void notificar(const Args& args, Notificacoes& notificacoes, Responder responder);
Resposta copiar_texto(const Args& args, AreaDeTransferencia& area);
void salvar_arquivo(const Args& args, DialogoDeSalvar& dialogo, GravadorDeArquivo& gravador, Responder responder);
Resposta abrir_link(const Args& args, Abridor& abridor);
// motor: the dotted version of the webview runtime the build runs on.
Json info_do_app(const std::string& motor);

// The ports must outlive the bridge.
void registrar_comandos_gerais(Ponte& ponte, PortasGerais portas, const std::string& motor);

}  // namespace vorlane
