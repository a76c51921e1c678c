// Fakes behind the general commands' ports: they record what reached the system and answer as told.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/abridor.hpp"
#include "plataforma/area_de_transferencia.hpp"
#include "plataforma/dialogo_de_salvar.hpp"
#include "plataforma/notificacoes.hpp"

namespace vorlane::teste {

// Apart from the save dialog, each fake has an aceita flag that is both its answer and the
// condition for recording, so a refused request leaves no trace. The dialog instead keeps the
// callback and answers when the test calls fechar.
struct NotificacoesFalsas final : Notificacoes {
  bool aceita = true;
  std::vector<std::pair<std::string, std::string>> mostradas;
  void mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) override {
    if (aceita) mostradas.emplace_back(std::move(titulo), std::move(corpo));
    ao_terminar(aceita);
  }
};

struct AreaDeTransferenciaFalsa final : AreaDeTransferencia {
  bool aceita = true;
  // nullopt means nothing was copied, which an empty copied text would not show. A later accepted
  // copy replaces the earlier one.
  std::optional<std::string> conteudo;
  bool copiar_texto(std::string_view texto) override {
    if (aceita) conteudo = std::string(texto);
    return aceita;
  }
};

// Stays open until the test closes it, as a person would.
struct DialogoDeSalvarFalso final : DialogoDeSalvar {
  std::vector<std::string> sugeridos;
  std::function<void(Escolha)> ao_fechar;
  void escolher(std::string nome_sugerido, std::function<void(Escolha)> f) override {
    sugeridos.push_back(std::move(nome_sugerido));
    // A second request before fechar replaces the waiting callback, which then never runs, though
    // sugeridos keeps both names.
    ao_fechar = std::move(f);
  }
  // The member is emptied before the call, so a callback that opens another dialog keeps its new
  // ao_fechar. Without an open dialog the empty function throws std::bad_function_call.
  void fechar(Escolha escolha) { std::exchange(ao_fechar, nullptr)(std::move(escolha)); }
};

struct GravadorFalso final : GravadorDeArquivo {
  bool aceita = true;
  std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> gravados;
  bool gravar(const std::filesystem::path& destino, std::span<const std::uint8_t> bytes) override {
    if (aceita) gravados.emplace_back(destino, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return aceita;
  }
};

struct AbridorFalso final : Abridor {
  bool aceita = true;
  std::vector<std::string> abertos;
  bool abrir(const std::string& endereco) override {
    if (aceita) abertos.push_back(endereco);
    return aceita;
  }
};

}  // namespace vorlane::teste
