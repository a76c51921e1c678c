/*
 * Delays calls to the real ports until the first paint has been released. Vault and notification
 * calls are queued and answer through their callbacks, so the caller goes on at once; an HTTPS
 * request returns its result directly and has to block.
 */
#include "inicio/portas_adiadas.hpp"

namespace vorlane {

void CofreAdiado::disponivel(std::function<void(bool)> resposta) {
  espera_.agendar([this, resposta = std::move(resposta)]() mutable { cofre_.disponivel(std::move(resposta)); });
}

void CofreAdiado::ler(std::function<void(std::optional<std::string>)> resposta) {
  espera_.agendar([this, resposta = std::move(resposta)]() mutable { cofre_.ler(std::move(resposta)); });
}

void CofreAdiado::gravar(std::string texto, std::function<void(bool)> resposta) {
  // The closure owns the text and the callback, as the caller's frame may be gone when it runs. It
  // is mutable so that both can be moved on.
  espera_.agendar([this, texto = std::move(texto), resposta = std::move(resposta)]() mutable {
    cofre_.gravar(std::move(texto), std::move(resposta));
  });
}

void CofreAdiado::apagar(std::function<void()> pronto) {
  espera_.agendar([this, pronto = std::move(pronto)]() mutable { cofre_.apagar(std::move(pronto)); });
}

void NotificacoesAdiadas::mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) {
  espera_.agendar(
      [this, titulo = std::move(titulo), corpo = std::move(corpo), ao_terminar = std::move(ao_terminar)]() mutable {
        notificacoes_.mostrar(std::move(titulo), std::move(corpo), std::move(ao_terminar));
      });
}

Status HttpsAdiado::obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) {
  // The caller stays blocked, so its reference arguments remain valid.
  espera_.esperar();
  return https_.obter(url, aceitar, ao_pedaco);
}

}  // namespace vorlane
