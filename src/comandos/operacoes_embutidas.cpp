/*
 * Registers the page's window and event operations on the bridge, all answering at once through
 * sincrono. Window operations look up the main window and then run a small body on it; event
 * operations check the name and payload before passing them to the channel. The window set and the
 * channel are captured by reference, so both must outlive the bridge.
 */
#include "comandos/operacoes_embutidas.hpp"

#include <charconv>
#include <optional>

#include "webview/regras.hpp"

namespace vorlane {
namespace {

constexpr const char* kFraseEventoDoShell = "evento reservado ao aplicativo";

// Accepts a whole decimal number from 1 to 32768 and nothing around it: "800" gives 800, while
// "800px", " 800", "+800" and an empty text give nullopt.
std::optional<int> dimensao(const std::string& texto) {
  int valor = 0;
  auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // from_chars stops quietly at the first character that is not a digit, so the end pointer must
  // be compared too; a number too large for int is reported through erro.
  if (erro != std::errc{} || fim != texto.data() + texto.size() || valor <= 0 || valor > 32768) return std::nullopt;
  return valor;
}

}  // namespace

void registrar_operacoes_embutidas(Ponte& ponte, Janelas& janelas, CanalDeEventos& eventos) {
  // Builds a command around a window body. The body is copied into the command, because the corpo
  // parameter ends with this call while the command stays registered.
  auto na_janela = [&janelas](std::string nome, std::vector<std::string> chaves,
                              const std::function<Resposta(Janela&, const Args&)>& corpo) {
    return Comando{std::move(nome), std::move(chaves), sincrono([&janelas, corpo](const Args& args) -> Resposta {
                     // Looked up on each call and not at registration, so the commands can be
                     // registered before the window exists, and a missing window gives a
                     // rejection.
                     Janela* janela = janelas.procurar(kRotuloPrincipal);
                     if (!janela) return Recusa{"janela indisponível"};
                     return corpo(*janela, args);
                   })};
  };
  // Turns a Janela method without arguments or result into a body that answers null.
  auto simples = [](void (Janela::*acao)()) {
    return [acao](Janela& j, const Args&) -> Resposta {
      (j.*acao)();
      return Json(nullptr);
    };
  };
  ponte.registrar(na_janela("janela|centralizar", {}, simples(&Janela::centralizar)));
  ponte.registrar(na_janela("janela|fechar", {}, simples(&Janela::fechar)));
  ponte.registrar(na_janela("janela|minimizar", {}, simples(&Janela::minimizar)));
  ponte.registrar(na_janela("janela|alternar_maximizar", {}, simples(&Janela::alternar_maximizar)));
  ponte.registrar(na_janela("janela|desminimizar", {}, simples(&Janela::desminimizar)));
  ponte.registrar(na_janela("janela|iniciar_arrasto", {}, simples(&Janela::iniciar_arrasto)));
  ponte.registrar(
      na_janela("janela|esta_maximizada", {}, [](Janela& j, const Args&) -> Resposta { return Json(j.maximizada()); }));
  ponte.registrar(na_janela("janela|definir_tamanho", {"largura", "altura"}, [](Janela& j, const Args& a) -> Resposta {
    // Both texts are parsed before the window is touched, so one bad dimension leaves the size as
    // it was.
    auto largura = dimensao(a.texto("largura"));
    auto altura = dimensao(a.texto("altura"));
    if (!largura || !altura) return Recusa{"tamanho inválido"};
    j.definir_tamanho(*largura, *altura);
    return Json(nullptr);
  }));

  // Bounded and parsed here, so only well-formed JSON of a sane size ever reaches a page.
  ponte.registrar({"evento|emitir", {"evento", "carga"}, sincrono([&eventos](const Args& a) -> Resposta {
                     // The name is checked before the payload is parsed, so a reserved name gets
                     // this answer whatever the payload holds. The comparison is case-sensitive
                     // and looks at the start of the name.
                     if (a.texto("evento").starts_with(kPrefixoDoShell)) return Recusa{kFraseEventoDoShell};
                     auto carga = carga_da_pagina(a.texto("carga"));
                     if (!carga) return Recusa{carga.erro().mensagem};
                     eventos.emitir(a.texto("evento"), *carga);
                     return Json(nullptr);
                   })});
  ponte.registrar({"evento|emitir_para", {"alvo", "evento", "carga"}, sincrono([&eventos](const Args& a) -> Resposta {
                     if (a.texto("evento").starts_with(kPrefixoDoShell)) return Recusa{kFraseEventoDoShell};
                     auto carga = carga_da_pagina(a.texto("carga"));
                     if (!carga) return Recusa{carga.erro().mensagem};
                     // An alvo other than the main window is not an error: listeners inside the
                     // shell still hear the event, no page gets it, and the answer is null.
                     eventos.emitir_para(a.texto("alvo"), a.texto("evento"), *carga);
                     return Json(nullptr);
                   })});
  // Listening happens in the page; the shell delivers every event to it.
  ponte.registrar({"evento|ouvir", {"evento"}, sincrono([](const Args&) -> Resposta { return Json(nullptr); })});
  ponte.registrar(
      {"evento|parar_de_ouvir", {"evento"}, sincrono([](const Args&) -> Resposta { return Json(nullptr); })});
}

}  // namespace vorlane
