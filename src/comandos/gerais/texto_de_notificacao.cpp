#include "comandos/gerais/texto_de_notificacao.hpp"

#include "base/unicode.hpp"

namespace vorlane {

std::string limpar_texto_de_notificacao(std::string_view texto, bool multilinha, std::size_t limite) {
  std::u32string limpo;
  bool espaco_pendente = false;
  for (char32_t c : utf8_decodificar(texto)) {
    if (controle(c) && !(c == U'\n' && multilinha)) c = U' ';
    // Only the space character is collapsed; other whitespace is kept as typed.
    if (c == U' ') {
      espaco_pendente = !limpo.empty();
      continue;
    }
    if (espaco_pendente) limpo.push_back(U' ');
    espaco_pendente = false;
    limpo.push_back(c);
  }
  auto aparado = aparar_espacos(limpo);
  return utf8_codificar(aparado.substr(0, limite));
}

}  // namespace vorlane
