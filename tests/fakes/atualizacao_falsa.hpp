// Fakes behind the update engine's ports: a scripted HTTPS server, a process that records what it
// would run, a main loop that runs tasks at once, folders in a fresh temporary directory.
#pragma once
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "atualizacao/comandos.hpp"

namespace vorlane::teste {

struct RespostaHttps {
  std::vector<std::string> pedacos;
  std::optional<std::uint64_t> tamanho;  // Content-Length
  std::optional<std::string> falha;      // transport failure after the pieces
};

struct HttpsFalso final : Https {
  std::map<std::string, RespostaHttps> respostas;  // unknown addresses fail
  std::vector<std::string> pedidos;
  Status obter(const std::string& url, std::string_view, const AoPedaco& ao_pedaco) override {
    pedidos.push_back(url);
    auto it = respostas.find(url);
    if (it == respostas.end()) return Erro{"não foi possível conectar a " + url};
    for (const auto& p : it->second.pedacos)
      if (!ao_pedaco({reinterpret_cast<const std::uint8_t*>(p.data()), p.size()}, it->second.tamanho))
        return Erro{"transferência interrompida"};
    if (it->second.falha) return Erro{*it->second.falha};
    return Ok{};
  }
};

inline std::string ler_arquivo(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A package in memory that keeps what the engine did to it.
struct PacoteNaMemoria final : Pacote {
  std::string bytes;
  bool concluido = false;
  std::function<Status(const PacoteNaMemoria&, std::span<const std::string>)> ao_iniciar;
  Status gravar(std::span<const std::uint8_t> pedaco) override {
    if (concluido) return Erro{"pacote já concluído"};
    bytes.append(reinterpret_cast<const char*>(pedaco.data()), pedaco.size());
    return Ok{};
  }
  Status concluir() override {
    concluido = true;
    return Ok{};
  }
  Status ler(const std::function<void(std::span<const std::uint8_t>)>& ao_pedaco) override {
    if (!concluido) return Erro{"pacote não concluído"};
    // Odd pieces, so a reader that assumes one piece is caught.
    for (std::size_t i = 0; i < bytes.size(); i += 100)
      ao_pedaco(
          {reinterpret_cast<const std::uint8_t*>(bytes.data()) + i, std::min<std::size_t>(100, bytes.size() - i)});
    return Ok{};
  }
  Status iniciar(std::span<const std::string> argumentos) override {
    if (!concluido) return Erro{"pacote não concluído"};
    return ao_iniciar ? ao_iniciar(*this, argumentos) : Status(Ok{});
  }
};

// Records the packages it hands out and what it would start, at the moment it is asked.
struct ProcessoFalso final : Processo {
  std::optional<std::string> falha_ao_criar;
  std::optional<std::string> falha_ao_iniciar;
  std::vector<std::string> eventos;  // "instalador", "encerrar 0", "reiniciar"
  std::filesystem::path pasta;
  std::string bytes_do_programa;
  std::vector<std::string> argumentos;
  Resultado<std::unique_ptr<Pacote>> criar_pacote(const std::filesystem::path& p) override {
    pasta = p;
    if (falha_ao_criar) return Erro{*falha_ao_criar};
    auto pacote = std::make_unique<PacoteNaMemoria>();
    pacote->ao_iniciar = [this](const PacoteNaMemoria& pm, std::span<const std::string> args) -> Status {
      eventos.push_back("instalador");
      bytes_do_programa = pm.bytes;
      argumentos.assign(args.begin(), args.end());
      if (falha_ao_iniciar) return Erro{*falha_ao_iniciar};
      return Ok{};
    };
    return std::unique_ptr<Pacote>(std::move(pacote));
  }
  Erro reiniciar() override {
    eventos.push_back("reiniciar");
    return Erro{"exec falhou"};
  }
  void encerrar(int status) override { eventos.push_back("encerrar " + std::to_string(status)); }
};

// Runs every task at once on the calling thread, which keeps their order.
struct LacoImediato final : Laco {
  int rodar() override { return 0; }
  bool pedir_saida(int) override { return true; }
  void no_laco(std::function<void()> tarefa) override { tarefa(); }
};

struct PublicadorGravador final : PublicadorDeStatus {
  std::vector<std::string> publicados;
  void publicar(std::string_view status_json) override { publicados.emplace_back(status_json); }
};

// roaming/ and local/ under a temporary directory removed at the end.
struct PastasTemporarias final : Pastas {
  std::filesystem::path raiz;
  PastasTemporarias() {
    std::random_device r;
    raiz =
        std::filesystem::temp_directory_path() / ("vorlane-atualizacao-" + std::to_string(r()) + std::to_string(r()));
    std::filesystem::create_directories(raiz);
  }
  ~PastasTemporarias() override {
    std::error_code e;
    // Read-only folders made by a test must not stop the clean-up.
    for (auto& d : std::filesystem::recursive_directory_iterator(raiz, e))
      std::filesystem::permissions(d.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, e);
    std::filesystem::remove_all(raiz, e);
  }
  std::filesystem::path roaming() const override { return raiz / "roaming"; }
  std::filesystem::path local() const override { return raiz / "local"; }
  std::filesystem::path dados_do_webview() const override { return raiz / "webview"; }
  std::filesystem::path cache_do_webview() const override { return raiz / "cache"; }
  std::string registro() const { return ler_arquivo(local() / "logs" / "atualizacao.log"); }
};

}  // namespace vorlane::teste
