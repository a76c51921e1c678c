// The command bridge: checks every call against the registered names and arguments before a body runs.
#pragma once
#include <map>
#include <string>

#include "comandos/contrato.hpp"

namespace vorlane {

class Ponte {
 public:
  void registrar(Comando comando);
  // args is the page's argument value as received; anything but an object of the declared
  // string keys is refused here.
  void despachar(std::string_view nome, const Json& args, Responder responder) const;
  bool conhece(std::string_view nome) const { return comandos_.contains(nome); }

 private:
  std::map<std::string, Comando, std::less<>> comandos_;
};

}  // namespace vorlane
