/*
 * Builds and reads a minimal perfect hash. A key's FNV-1a hash picks a bucket, and that bucket's
 * seed, mixed with the same hash, picks the slot. The builder tries seeds for each bucket until
 * its keys land on free, distinct slots. Lookup repeats the same two steps, so a change to the
 * hash, the mixing or the counts makes stored seeds point to wrong slots.
 */
#include "pacote/hash_perfeito.hpp"

#include <algorithm>
#include <numeric>

namespace vorlane {
namespace {

std::uint64_t fnv1a(std::string_view texto) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : texto) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Final mix of splitmix64, so that every seed spreads the keys independently.
std::uint64_t misturar(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return h;
}

std::size_t balde(std::uint64_t h, std::size_t baldes) { return misturar(h) % baldes; }

std::size_t posicao(std::uint64_t h, std::uint32_t semente, std::size_t n) {
  return misturar(h ^ (semente * 0x9e3779b97f4a7c15ULL)) % n;
}

// Two keys per bucket on average keeps the seed search short even for the last, nearly full slots.
std::size_t numero_de_baldes(std::size_t n) { return std::max<std::size_t>(1, (n + 1) / 2); }

}  // namespace

std::optional<HashPerfeito> construir_hash_perfeito(std::span<const std::string> chaves) {
  std::vector<std::string_view> ordenadas(chaves.begin(), chaves.end());
  std::sort(ordenadas.begin(), ordenadas.end());
  // Equal keys hash alike and would collide under every seed, so they are refused before the
  // search.
  if (std::adjacent_find(ordenadas.begin(), ordenadas.end()) != ordenadas.end()) return std::nullopt;

  const std::size_t n = chaves.size();
  const std::size_t baldes = numero_de_baldes(n);
  std::vector<std::uint64_t> hashes(n);
  std::vector<std::vector<std::size_t>> membros(baldes);
  for (std::size_t i = 0; i < n; ++i) {
    hashes[i] = fnv1a(chaves[i]);
    membros[balde(hashes[i], baldes)].push_back(i);
  }
  std::vector<std::size_t> ordem(baldes);
  std::iota(ordem.begin(), ordem.end(), 0);
  // The fullest buckets are placed first, while most slots are still free; a bucket with one key
  // needs just one free slot later.
  std::stable_sort(ordem.begin(), ordem.end(), [&](auto a, auto b) { return membros[a].size() > membros[b].size(); });

  HashPerfeito resultado{std::vector<std::uint32_t>(baldes, 0), std::vector<std::size_t>(n, 0)};
  std::vector<bool> ocupada(n, false);
  std::vector<std::size_t> tentadas;
  for (std::size_t b : ordem) {
    // Sizes descend, so the first empty bucket ends the work and the remaining seeds stay 0.
    if (membros[b].empty()) break;
    // Only a full 64-bit hash collision between two keys can exhaust the seeds.
    constexpr std::uint32_t kLimite = 1u << 24;
    std::uint32_t semente = 1;
    for (; semente < kLimite; ++semente) {
      tentadas.clear();
      bool cabe = true;
      for (std::size_t i : membros[b]) {
        std::size_t p = posicao(hashes[i], semente, n);
        // A seed fails if a slot belongs to an earlier bucket or was just taken by another key of
        // this one.
        if (ocupada[p] || std::find(tentadas.begin(), tentadas.end(), p) != tentadas.end()) {
          cabe = false;
          break;
        }
        tentadas.push_back(p);
      }
      if (cabe) break;
    }
    if (semente == kLimite) return std::nullopt;
    resultado.sementes[b] = semente;
    for (std::size_t k = 0; k < membros[b].size(); ++k) {
      ocupada[tentadas[k]] = true;
      resultado.posicoes[membros[b][k]] = tentadas[k];
    }
  }
  return resultado;
}

// Both `sementes.size()` and `n` are divisors here, so neither may be zero. A key outside the
// built set still gets some slot.
std::size_t posicao_da_chave(std::string_view chave, std::span<const std::uint32_t> sementes, std::size_t n) {
  std::uint64_t h = fnv1a(chave);
  return posicao(h, sementes[balde(h, sementes.size())], n);
}

}  // namespace vorlane
