// The asset server's cost per request: path resolution + Brotli decompression of every bundle
// entry, and building the content policy header of the page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <vector>

#include "pacote/servidor.hpp"

namespace vorlane {
namespace {

// CPU time of this thread: the machine is shared, and wall time would count other processes.
double agora_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e9 + t.tv_nsec;
}

// Each iteration serves every entry once; the fastest time seen for each entry gives its cost,
// and the slowest of those is the worst entry.
void BM_ServirCadaEntrada(benchmark::State& state) {
  const PacoteWeb& pacote = pacote_embutido();
  std::vector<double> melhor_ns(pacote.entradas.size(), std::numeric_limits<double>::infinity());
  for (auto _ : state) {
    for (std::size_t i = 0; i < pacote.entradas.size(); ++i) {
      double inicio = agora_ns();
      RespostaDoAtivo resposta = servir_ativo(pacote.entradas[i].chave);
      benchmark::DoNotOptimize(resposta.corpo.data());
      melhor_ns[i] = std::min(melhor_ns[i], agora_ns() - inicio);
    }
  }
  double total_ns = 0, total_kib = 0;
  std::size_t pior = 0;
  for (std::size_t i = 0; i < pacote.entradas.size(); ++i) {
    total_ns += melhor_ns[i];
    total_kib += pacote.entradas[i].tamanho / 1024.0;
    if (melhor_ns[i] > melhor_ns[pior]) pior = i;
  }
  const EntradaDoPacote& entrada_pior = pacote.entradas[pior];
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total_kib * 1024));
  state.counters["entradas"] = static_cast<double>(pacote.entradas.size());
  state.counters["ns_por_KiB"] = total_ns / total_kib;
  state.counters["pior_us"] = melhor_ns[pior] / 1000;
  state.counters["pior_ns_por_KiB"] = melhor_ns[pior] / std::max(entrada_pior.tamanho / 1024.0, 1.0 / 1024);
  state.SetLabel("pior: " + std::string(entrada_pior.chave));
}
BENCHMARK(BM_ServirCadaEntrada)->Unit(benchmark::kMillisecond);

void BM_PoliticaDaPagina(benchmark::State& state) {
  const PacoteWeb& pacote = pacote_embutido();
  const EntradaDoPacote& pagina = *pacote.procurar("/index.html");
  for (auto _ : state) benchmark::DoNotOptimize(politica_de_conteudo(pacote, pagina));
  state.counters["hashes"] = static_cast<double>(pacote.hashes_globais.size() + pagina.hashes_em_linha.size());
}
BENCHMARK(BM_PoliticaDaPagina);

void BM_ResolverRotaDoCliente(benchmark::State& state) {
  const PacoteWeb& pacote = pacote_embutido();
  auto existe = [&](std::string_view chave) { return pacote.procurar(chave) != nullptr; };
  for (auto _ : state) benchmark::DoNotOptimize(resolver_caminho("/onboarding/app/inbox?aba=abertas", existe));
}
BENCHMARK(BM_ResolverRotaDoCliente);

}  // namespace
}  // namespace vorlane
