// The bridge's message text and an event payload from the page, as a hostile page could send them:
// never crashes, and whatever is accepted goes back out as one JSON value.
#include <cstdint>
#include <string_view>

#include "comandos/ponte.hpp"
#include "webview/regras.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace vorlane;
  std::string_view texto{reinterpret_cast<const char*>(dados), tamanho};
  static const Ponte ponte = [] {
    Ponte p;
    p.registrar(
        {"copiar_texto", {"texto"}, sincrono([](const Args& a) -> Resposta { return Json(a.texto("texto")); })});
    return p;
  }();
  if (auto pedido = ler_pedido_da_ponte(texto)) {
    int respostas = 0;
    ponte.despachar(pedido->comando, pedido->args, [&](const Resposta&) { ++respostas; });
    if (respostas != 1) __builtin_trap();
  }
  if (auto carga = carga_da_pagina(texto)) {
    auto script = script_de_despacho("x", *carga);
    if (script.find('\n') != std::string::npos) __builtin_trap();  // one line: nothing escapes the literal
  }
  return 0;
}
