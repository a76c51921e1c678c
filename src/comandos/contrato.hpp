// The page-to-shell call contract: a name, named string arguments, one JSON value or one sentence.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/json.hpp"

namespace vorlane {

struct Recusa {
  std::string frase;  // one plain Portuguese sentence, the whole rejection
};

using Resposta = std::variant<Json, Recusa>;

// Answers a call exactly once, on the main loop.
using Responder = std::function<void(Resposta)>;

class Args {
 public:
  explicit Args(std::map<std::string, std::string, std::less<>> valores) : valores_(std::move(valores)) {}
  // Only keys the command declared reach its body, so a missing key is a programming error.
  const std::string& texto(std::string_view chave) const { return valores_.find(chave)->second; }

 private:
  std::map<std::string, std::string, std::less<>> valores_;
};

struct Comando {
  std::string nome;
  std::vector<std::string> chaves;  // required string arguments
  std::function<void(const Args&, Responder)> corpo;
};

// Adapts a command that answers at once.
inline std::function<void(const Args&, Responder)> sincrono(std::function<Resposta(const Args&)> f) {
  return [f = std::move(f)](const Args& a, const Responder& r) { r(f(a)); };
}

}  // namespace vorlane
