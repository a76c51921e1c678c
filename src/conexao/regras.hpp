// The fence of the WhatsApp connection window: which address opens it, where it may go, when it is done.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "base/url.hpp"
#include "janela/tamanhos.hpp"

namespace vorlane {

inline constexpr std::string_view kRotuloConexao = "conexao-whatsapp";
inline constexpr std::string_view kTituloDaConexao = "Conectar seu WhatsApp Business";
inline constexpr Tamanho kTamanhoDaConexao{520, 760};  // inner size
inline constexpr Tamanho kTamanhoDoPopup{600, 700};    // Meta's pop-ups
inline constexpr std::string_view kEventoConexao = "vorlane://conexao-whatsapp";
inline constexpr std::size_t kLimiteDoEndereco = 2048;  // bytes
inline constexpr std::string_view kCaminhoDePassagem = "/passagem";
inline constexpr std::string_view kCaminhoDeConclusao = "/conectar-whatsapp/concluido";

// The host of an origin as the parser yields it; empty when the origin has none.
std::string host_da_origem(std::string_view origem);

// The one address the window may be opened on: the platform's hand-off page over https.
bool passagem_permitida(const Url& endereco, std::string_view host_da_plataforma);

enum class Navegacao { Permitir, Recusar, Concluir };

// Asked before every navigation of the window; Concluir means refuse and close the window.
Navegacao decidir_navegacao(std::string_view endereco, std::string_view host_da_plataforma);

// Only Meta's login hosts may open pop-ups, and only over https without credentials.
bool popup_permitido(std::string_view endereco, std::string_view dominio_meta);

}  // namespace vorlane
