#include "atualizacao/status.hpp"

namespace vorlane {
namespace {

template <class T>
Json ou_nulo(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

}  // namespace

std::string StatusDeAtualizacao::texto() const { return json().dump(); }

Json StatusDeAtualizacao::json() const {
  Json j = Json::object();
  j["status"] = status;
  j["versao_atual"] = versao_atual;
  j["versao_disponivel"] = ou_nulo(versao_disponivel);
  j["progresso"] = ou_nulo(progresso);
  j["erro"] = ou_nulo(erro);
  j["etapa"] = ou_nulo(etapa);
  return j;
}

StatusDeAtualizacao StatusDeAtualizacao::verificando(std::string atual) { return {"checking", std::move(atual)}; }

StatusDeAtualizacao StatusDeAtualizacao::disponivel(std::string atual, std::string versao) {
  return {"available", std::move(atual), std::move(versao)};
}

StatusDeAtualizacao StatusDeAtualizacao::ocioso(std::string atual) { return {"idle", std::move(atual)}; }

StatusDeAtualizacao StatusDeAtualizacao::falha(std::string atual, std::string_view erro, std::string_view etapa) {
  return {"error", std::move(atual), std::nullopt, std::nullopt, std::string(erro), std::string(etapa)};
}

StatusDeAtualizacao StatusDeAtualizacao::baixando(std::string atual, std::optional<std::string> versao, int progresso) {
  return {"downloading", std::move(atual), std::move(versao), progresso};
}

StatusDeAtualizacao StatusDeAtualizacao::baixado(std::string atual, std::string versao) {
  return {"downloaded", std::move(atual), std::move(versao), 100};
}

}  // namespace vorlane
