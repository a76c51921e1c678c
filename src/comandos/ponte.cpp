/*
 * Keeps the commands by name and turns a page's call into a run of its body, which receives only
 * the declared string keys and takes over the responder.
 */
#include "comandos/ponte.hpp"

namespace vorlane {

void Ponte::registrar(Comando comando) {
  // Taken out first because the next statement moves comando away; a repeated name replaces the
  // earlier command.
  auto nome = comando.nome;
  comandos_.insert_or_assign(std::move(nome), std::move(comando));
}

void Ponte::despachar(std::string_view nome, const Json& args, Responder responder) const {
  auto it = comandos_.find(nome);
  if (it == comandos_.end()) return responder(Recusa{"comando desconhecido"});
  const Comando& comando = it->second;
  // A null argument passes only when the command declares no keys.
  if (!args.is_object() && !(args.is_null() && comando.chaves.empty()))
    return responder(Recusa{"argumentos inválidos"});
  std::map<std::string, std::string, std::less<>> valores;
  for (const auto& chave : comando.chaves) {
    auto campo = args.find(chave);
    if (campo == args.end() || !campo->is_string()) return responder(Recusa{"argumentos inválidos"});
    valores.emplace(chave, campo->get<std::string>());
  }
  comando.corpo(Args{std::move(valores)}, std::move(responder));
}

}  // namespace vorlane
