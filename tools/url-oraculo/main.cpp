// Reads one JSON string per line and prints the parse of each as one JSON line.
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/url.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  std::string linha;
  while (std::getline(std::cin, linha)) {
    // Each input is a JSON string, so a URL holding line breaks or control characters still fits
    // on one line.
    auto url = vorlane::analisar_url(nlohmann::json::parse(linha).get<std::string>());
    nlohmann::json saida = {{"ok", url.has_value()}};
    if (url) {
      // An absent part prints as null, which stays distinct from an empty string.
      auto opcional = [](const auto& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); };
      saida["esquema"] = url->esquema;
      saida["usuario"] = url->usuario;
      saida["senha"] = url->senha;
      saida["host"] = opcional(url->host);
      saida["porta"] = opcional(url->porta);
      saida["caminho"] = url->caminho;
      saida["consulta"] = opcional(url->consulta);
      saida["fragmento"] = opcional(url->fragmento);
      saida["href"] = url->href();
    }
    // dump without an indent writes no line breaks, so output lines pair with input lines in
    // order.
    std::cout << saida.dump() << '\n';
  }
}
