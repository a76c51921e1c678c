// The built-in content policy of the shell, from the origins of this build.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/resultado.hpp"

namespace vorlane::gerador {

struct Origens {
  std::string api, cnpj, graph, senhas;
};

using DiretivaGerada = std::pair<std::string, std::vector<std::string>>;

// An origin that is not plain https://host[:port] (http only to this machine) would let a build
// setting smuggle sources or directives into the policy, or send data in clear: it fails the build.
Resultado<std::vector<DiretivaGerada>> politica_embutida(const Origens& origens);

}  // namespace vorlane::gerador
