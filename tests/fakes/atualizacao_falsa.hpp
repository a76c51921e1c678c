// Fakes behind the update engine's ports: a scripted HTTPS server, a process that records what it
// would run, a main loop that runs tasks at once, folders in a fresh temporary directory.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// Copies what it would run at the moment it is asked, so a test sees the bytes that would have started.
struct ProcessoFalso final : Processo {
  std::optional<std::string> falha_ao_iniciar;
  std::vector<std::string> eventos;  // "instalador", "encerrar 0", "reiniciar"
  std::filesystem::path programa;
  std::string bytes_do_programa;
  std::filesystem::perms permissoes{};
  std::vector<std::string> argumentos;
  Status iniciar_instalador(const std::filesystem::path& p, std::span<const std::string> args) override {
    eventos.push_back("instalador");
    programa = p;
    bytes_do_programa = ler_arquivo(p);
    permissoes = std::filesystem::status(p).permissions();
    argumentos.assign(args.begin(), args.end());
    if (falha_ao_iniciar) return Erro{*falha_ao_iniciar};
    return Ok{};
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
