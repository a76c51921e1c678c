/*
 * Answers a request path with a decompressed bundle entry, its content type and, for HTML, a
 * content policy. The path is first resolved to a key the bundle holds, falling back to the page,
 * and that entry is then decompressed. The type is judged from the decompressed bytes as well as
 * the key, and the policy depends on the type, so the steps in `servir` must keep their order. A
 * damaged entry or an absent page aborts the process.
 */
#include "pacote/servidor.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace vorlane {
namespace {

constexpr std::string_view kPagina = "/index.html";

int valor_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' not followed by two hex digits stays as it is.
std::string decodificar_escapes(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Both digits must lie inside the text: "%41" becomes "A" (4 * 16 + 1), while a trailing "%4"
    // is copied unchanged.
    int alto = texto[i] == '%' && i + 2 < texto.size() ? valor_hexa(texto[i + 1]) : -1;
    int baixo = alto >= 0 ? valor_hexa(texto[i + 2]) : -1;
    if (baixo >= 0) {
      saida += static_cast<char>(alto * 16 + baixo);
      i += 2;
    } else {
      saida += texto[i];
    }
  }
  return saida;
}

bool comeca_com(std::span<const std::uint8_t> corpo, std::string_view assinatura) {
  return corpo.size() >= assinatura.size() &&
         std::equal(assinatura.begin(), assinatura.end(), corpo.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The bundle is written by our own generator; an entry that does not decompress to its
// recorded size means the executable itself is damaged.
[[noreturn]] void pacote_corrompido(std::string_view chave) {
  std::fprintf(stderr, "[vorlane] pacote embutido corrompido: %.*s\n", static_cast<int>(chave.size()), chave.data());
  std::abort();
}

std::vector<std::uint8_t> descomprimir(const EntradaDoPacote& entrada) {
  // One spare byte, so a longer stream than recorded fails instead of filling exactly.
  std::vector<std::uint8_t> corpo(entrada.tamanho + 1);
  // Goes in as the buffer's capacity and comes out as the bytes written. With a recorded size of
  // 100 the buffer holds 101, so a stream of 101 bytes decodes but fails the size comparison.
  std::size_t tamanho = corpo.size();
  if (BrotliDecoderDecompress(entrada.comprimido.size(), entrada.comprimido.data(), &tamanho, corpo.data()) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      tamanho != entrada.tamanho)
    pacote_corrompido(entrada.chave);
  corpo.resize(tamanho);
  return corpo;
}

}  // namespace

std::string resolver_caminho(std::string_view caminho, const std::function<bool(std::string_view chave)>& existe) {
  // The cut comes before decoding, so an escaped "%3F" remains part of the path instead of
  // starting a query.
  caminho = caminho.substr(0, caminho.find_first_of("?#"));
  std::string resto = decodificar_escapes(caminho);
  if (resto.ends_with('/')) resto.pop_back();
  if (resto.starts_with('/')) resto.erase(0, 1);
  if (resto.empty()) resto = "index.html";

  std::string chave = "/" + resto;
  // The exact key wins over the suffixed ones: "/docs/" is reduced to "docs", then tried as
  // "/docs", "/docs.html" and "/docs/index.html".
  for (std::string_view sufixo : {"", ".html", "/index.html"}) {
    std::string candidata = chave + std::string(sufixo);
    if (existe(candidata)) return candidata;
  }
  return std::string(kPagina);
}

std::string_view tipo_de_conteudo(std::string_view chave, std::span<const std::uint8_t> corpo) {
  // Signatures take precedence over the extension, except for .svg keys, which go straight to the
  // table below.
  if (!chave.ends_with(".svg")) {
    if (comeca_com(corpo, "\x89PNG\r\n\x1a\n")) return "image/png";
    if (comeca_com(corpo, "wOFF") || comeca_com(corpo, "wOF2")) return "application/font-woff";
  }
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kPorExtensao{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
  }};
  for (auto [extensao, tipo] : kPorExtensao)
    if (chave.ends_with(extensao)) return tipo;
  return "application/octet-stream";
}

std::string politica_de_conteudo(const PacoteWeb& pacote, const EntradaDoPacote& pagina) {
  std::string saida;
  for (const Diretiva& diretiva : pacote.politica) {
    if (!saida.empty()) saida += "; ";
    saida += diretiva.nome;
    auto acrescentar = [&](std::string_view fonte) {
      saida += ' ';
      saida += fonte;
    };
    for (std::string_view fonte : diretiva.fontes) acrescentar(fonte);
    // Hashes are added to script-src alone; a policy without that directive gets none of them.
    if (diretiva.nome != "script-src") continue;
    // Checked first so that 'self' is not listed twice when the directive already names it.
    if (std::find(diretiva.fontes.begin(), diretiva.fontes.end(), "'self'") == diretiva.fontes.end())
      acrescentar("'self'");
    for (std::string_view hash : pacote.hashes_globais) acrescentar(hash);
    for (std::string_view hash : pagina.hashes_em_linha) acrescentar(hash);
  }
  return saida;
}

RespostaDoAtivo servir(const PacoteWeb& pacote, std::string_view caminho) {
  std::string chave = resolver_caminho(caminho, [&](std::string_view k) { return pacote.procurar(k) != nullptr; });
  const EntradaDoPacote* entrada = pacote.procurar(chave);
  // The resolver returns either a key it has just found or the page, so a null entry can only mean
  // that the page itself is absent.
  if (entrada == nullptr) pacote_corrompido(kPagina);

  RespostaDoAtivo resposta;
  resposta.corpo = descomprimir(*entrada);
  resposta.tipo = tipo_de_conteudo(entrada->chave, resposta.corpo);
  if (resposta.tipo == "text/html") resposta.politica = politica_de_conteudo(pacote, *entrada);
  return resposta;
}

}  // namespace vorlane
