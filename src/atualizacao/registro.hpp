// The update log kept for support: one line per step, secrets masked, failures silent.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plataforma/pastas.hpp"
#include "plataforma/relogio.hpp"

namespace vorlane {

// Every word (split at Unicode whitespace) holding a secret-looking fragment becomes "***";
// words are re-joined with single spaces.
std::string mascarar(std::string_view detalhe);

// "[epoch:N] passo detalhe\n" with the detail masked; N is 0 before 1970.
std::string linha_do_registro(std::int64_t agora_ms, std::string_view passo, std::string_view detalhe);

// Appends one line to <local>/logs/atualizacao.log; a line that cannot be written is dropped.
void anotar(const Pastas& pastas, const Relogio& relogio, std::string_view passo, std::string_view detalhe);

}  // namespace vorlane
