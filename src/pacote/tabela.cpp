/*
 * Looks up a key through its single perfect-hash slot; the empty check comes first because the
 * table's size is a divisor.
 */
#include "pacote/tabela.hpp"

#include "pacote/hash_perfeito.hpp"

namespace vorlane {

const EntradaDoPacote* PacoteWeb::procurar(std::string_view chave) const {
  if (entradas.empty()) return nullptr;
  const EntradaDoPacote& candidata = entradas[posicao_da_chave(chave, sementes, entradas.size())];
  return candidata.chave == chave ? &candidata : nullptr;
}

}  // namespace vorlane
