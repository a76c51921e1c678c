#include "atualizacao/status.hpp"

namespace vorlane {
namespace {

template <class J, class T>
J ou_nulo(const std::optional<T>& v) {
  return v ? J(*v) : J(nullptr);
}

template <class J>
J montar(const StatusDeAtualizacao& s) {
  J j = J::object();
  j["status"] = s.status;
  j["versao_atual"] = s.versao_atual;
  j["versao_disponivel"] = ou_nulo<J>(s.versao_disponivel);
  j["progresso"] = ou_nulo<J>(s.progresso);
  j["erro"] = ou_nulo<J>(s.erro);
  j["etapa"] = ou_nulo<J>(s.etapa);
  return j;
}

}  // namespace

std::string StatusDeAtualizacao::texto() const { return montar<nlohmann::ordered_json>(*this).dump(); }

Json StatusDeAtualizacao::json() const { return montar<Json>(*this); }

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
