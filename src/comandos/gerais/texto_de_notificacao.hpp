// Cleaning of a notification's title and body before they reach the notification service.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vorlane {

inline constexpr std::size_t kLimiteDoTitulo = 120;  // characters shown
inline constexpr std::size_t kLimiteDoCorpo = 500;

// Controls become spaces (line feeds survive only when multilinha), runs of spaces collapse,
// whitespace is trimmed at both ends, and the result is cut to limite characters.
std::string limpar_texto_de_notificacao(std::string_view texto, bool multilinha, std::size_t limite);

}  // namespace vorlane
