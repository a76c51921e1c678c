#include "atualizacao/registro.hpp"

#include <array>
#include <filesystem>
#include <fstream>

#include "atualizacao/texto.hpp"

namespace vorlane {
namespace {

constexpr std::array<std::string_view, 7> kFragmentos = {"token",    "authorization", "signature", "secret",
                                                         "password", "apikey",        "api-key"};

bool sensivel(std::string_view palavra) {
  auto m = minusculas(palavra);
  for (auto f : kFragmentos)
    if (m.find(f) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string mascarar(std::string_view detalhe) {
  std::string r;
  for (const auto& p : palavras(detalhe)) {
    if (!r.empty()) r += ' ';
    r += sensivel(p) ? std::string_view("***") : p;
  }
  return r;
}

std::string linha_do_registro(std::int64_t agora_ms, std::string_view passo, std::string_view detalhe) {
  std::int64_t segundos = agora_ms < 0 ? 0 : agora_ms / 1000;
  std::string linha = "[epoch:" + std::to_string(segundos) + "] ";
  linha += passo;
  linha += ' ';
  linha += mascarar(detalhe);
  linha += '\n';
  return linha;
}

void anotar(const Pastas& pastas, const Relogio& relogio, std::string_view passo, std::string_view detalhe) {
  auto local = pastas.local();
  if (local.empty()) return;
  auto pasta = local / "logs";
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  if (erro) return;
  auto linha = linha_do_registro(relogio.agora_ms(), passo, detalhe);
  // One write per line on a file opened for appending, so concurrent steps never interleave inside a line.
  std::ofstream arquivo(pasta / "atualizacao.log", std::ios::app | std::ios::binary);
  arquivo.rdbuf()->pubsetbuf(nullptr, 0);
  arquivo.write(linha.data(), static_cast<std::streamsize>(linha.size()));
}

}  // namespace vorlane
