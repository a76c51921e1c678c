// The command abrir_conexao_whatsapp: opens the platform's hand-off page in the fenced window.
#pragma once
#include <string_view>

#include "comandos/contrato.hpp"
#include "comandos/eventos.hpp"
#include "comandos/ponte.hpp"
#include "plataforma/janela_de_conexao.hpp"

namespace vorlane {

Resposta abrir_conexao_whatsapp(const Args& args, JanelaDeConexao& janela, CanalDeEventos& eventos,
                                std::string_view host_da_plataforma);

// janela and eventos must outlive the bridge. The platform host comes from the build settings.
void registrar_conexao(Ponte& ponte, JanelaDeConexao& janela, CanalDeEventos& eventos);

}  // namespace vorlane
