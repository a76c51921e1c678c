/*
 * Runs the session vault's commands by chaining the store's callbacks to the page's responder. A
 * set checks the value, stamps it with the current boot instant and writes the record; a get reads
 * the record back and hands out the value only if that stamp still matches. The store and the
 * clock are held by reference in pending callbacks, so both must live until those have run.
 */
#include "cofre/comandos.hpp"

#include <algorithm>

#include "cofre/guardado.hpp"
#include "base/unicode.hpp"

namespace vorlane {

namespace {

constexpr std::size_t kLimiteDoValor = 2048;  // bytes

}  // namespace

bool valor_de_sessao_valido(std::string_view valor) {
  if (valor.empty() || valor.size() > kLimiteDoValor) return false;
  // Decoding does not fail on ill-formed UTF-8, it substitutes U+FFFD, so the strict check is left
  // to escrever_guardado.
  auto caracteres = utf8_decodificar(valor);
  return std::none_of(caracteres.begin(), caracteres.end(), controle);
}

void secure_session_available(CofreDoSistema& cofre, Responder responder) {
  cofre.disponivel([responder = std::move(responder)](bool disponivel) { responder(Json(disponivel)); });
}

void secure_session_get(CofreDoSistema& cofre, const Relogio& relogio, Responder responder) {
  cofre.ler([&cofre, &relogio, responder = std::move(responder)](std::optional<std::string> texto) {
    // No record is a normal answer, null, and not a rejection.
    if (!texto) return responder(Json(nullptr));
    auto guardado = ler_guardado(*texto);
    // An unreadable record and one from an earlier system start are both dropped for good.
    if (!guardado || !mesmo_boot(guardado->boot, instante_do_boot(relogio)))
      return cofre.apagar([responder] { responder(Json(nullptr)); });
    // Reached with a record from this system start; the stored one is left in place, so later
    // reads succeed too.
    responder(Json(std::move(guardado->valor)));
  });
}

void secure_session_set(const Args& args, CofreDoSistema& cofre, const Relogio& relogio, Responder responder) {
  const auto& valor = args.texto("valor");
  if (!valor_de_sessao_valido(valor)) return responder(Recusa{"valor de sessão inválido"});
  // nullopt here means the value was not valid UTF-8, and the store has not been touched yet.
  auto texto = escrever_guardado(Guardado{instante_do_boot(relogio), valor});
  if (!texto) return responder(Recusa{"falha ao serializar"});
  // A failed write is answered with false, not with a Recusa, so the page has to look at the
  // result.
  cofre.gravar(std::move(*texto), [responder = std::move(responder)](bool gravou) { responder(Json(gravou)); });
}

void secure_session_clear(CofreDoSistema& cofre, Responder responder) {
  cofre.apagar([responder = std::move(responder)] { responder(Json(nullptr)); });
}

void registrar_cofre(Ponte& ponte, CofreDoSistema& cofre, const Relogio& relogio) {
  ponte.registrar({"secure_session_available", {}, [&cofre](const Args&, Responder r) {
                     secure_session_available(cofre, std::move(r));
                   }});
  ponte.registrar({"secure_session_get", {}, [&cofre, &relogio](const Args&, Responder r) {
                     secure_session_get(cofre, relogio, std::move(r));
                   }});
  ponte.registrar({"secure_session_set", {"valor"}, [&cofre, &relogio](const Args& a, Responder r) {
                     secure_session_set(a, cofre, relogio, std::move(r));
                   }});
  ponte.registrar(
      {"secure_session_clear", {}, [&cofre](const Args&, Responder r) { secure_session_clear(cofre, std::move(r)); }});
}

}  // namespace vorlane
