// The update status the engine publishes at every step and answers at the end of a command.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "comandos/contrato.hpp"

namespace vorlane {

inline constexpr std::string_view kFraseVerificacao = "não foi possível verificar se há atualização";
inline constexpr std::string_view kFraseInstalacao = "não foi possível instalar a atualização";
inline constexpr std::string_view kFraseIndisponivel = "atualização indisponível nesta instalação";

struct StatusDeAtualizacao {
  std::string status;
  std::string versao_atual;
  std::optional<std::string> versao_disponivel;
  std::optional<int> progresso;
  std::optional<std::string> erro;
  std::optional<std::string> etapa;

  // The six members in their fixed order, absent values as null.
  std::string texto() const;
  Json json() const;

  static StatusDeAtualizacao verificando(std::string atual);
  static StatusDeAtualizacao disponivel(std::string atual, std::string versao);
  static StatusDeAtualizacao ocioso(std::string atual);
  static StatusDeAtualizacao falha(std::string atual, std::string_view erro, std::string_view etapa);
  static StatusDeAtualizacao baixando(std::string atual, std::optional<std::string> versao, int progresso);
  static StatusDeAtualizacao baixado(std::string atual, std::string versao);
};

}  // namespace vorlane
