// The content policy sent with HTML answers, checked against hashes computed by openssl.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "configuracao.hpp"
#include "pacote/auxiliares.hpp"
#include "pacote/servidor.hpp"

namespace vorlane {
namespace {

using Politica = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Splits a policy header into directives, each a name with its list of sources in order.
// "default-src 'self'; object-src 'none'" gives two pairs, each with one source.
Politica ler_politica(const std::string& cabecalho) {
  Politica politica;
  std::size_t inicio = 0;
  // The comparison includes the end itself so that a trailing "; " is caught: it leaves inicio
  // equal to the size, and the empty directive read there fails the expectation. Without one,
  // inicio ends two past the size and the loop stops.
  while (inicio <= cabecalho.size()) {
    std::size_t fim = std::min(cabecalho.find("; ", inicio), cabecalho.size());
    std::vector<std::string> palavras;
    std::size_t p = inicio;
    while (p < fim) {
      // Taking the smaller of the two keeps the last word from running into the next directive,
      // and also turns a search that found nothing into the end. A doubled space yields an empty
      // word, which then breaks the comparison with the expected sources.
      std::size_t espaco = std::min(cabecalho.find(' ', p), fim);
      palavras.push_back(cabecalho.substr(p, espaco - p));
      p = espaco + 1;
    }
    EXPECT_FALSE(palavras.empty()) << cabecalho;
    if (palavras.empty()) break;
    politica.emplace_back(palavras[0], std::vector<std::string>(palavras.begin() + 1, palavras.end()));
    inicio = fim + 2;
  }
  return politica;
}

// A missing directive is recorded as a failure and returned as an empty list, so the caller's
// other checks still run.
std::vector<std::string> fontes(const Politica& politica, std::string_view nome) {
  for (const auto& [n, f] : politica)
    if (n == nome) return f;
  ADD_FAILURE() << "sem a diretiva " << nome;
  return {};
}

// Fetches a path that must answer with HTML and parses its policy. With no policy, the empty
// default makes ler_politica record a failure too instead of throwing.
Politica politica_de(std::string_view caminho) {
  auto resposta = servir_ativo(caminho);
  EXPECT_EQ(resposta.tipo, "text/html");
  EXPECT_TRUE(resposta.politica.has_value()) << caminho;
  return ler_politica(resposta.politica.value_or(""));
}

// Returns what lies between the first opening mark and the first closing mark after it, leaving
// out both: "a<b>c</b>" with "<b>" and "</b>" gives "c".
std::string entre(const std::string& texto, const std::string& abre, const std::string& fecha) {
  std::size_t a = texto.find(abre);
  std::size_t f = texto.find(fecha, a);
  EXPECT_NE(a, std::string::npos);
  return texto.substr(a + abre.size(), f - a - abre.size());
}

TEST(PoliticaDeConteudo, AsDozeDiretivasComAsOrigensDoBuild) {
  const std::string api(config::kOrigemApi);
  // Eleven directives are listed; script-src is the twelfth and has its own tests, because its
  // hashes vary with the page. The count of 12 below rules out any further directive.
  const Politica esperada{
      {"default-src", {"'self'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", {"'self'", "data:", "blob:", api}},
      {"font-src", {"'self'", "data:"}},
      {"media-src", {"'self'", "data:", "blob:", api}},
      {"connect-src", {"'self'", api, VORLANE_ORIGEM_CNPJ, VORLANE_ORIGEM_GRAPH, VORLANE_ORIGEM_SENHAS}},
      {"frame-src", {"'none'"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'self'"}},
      {"form-action", {"'self'"}},
      {"frame-ancestors", {"'none'"}},
  };
  for (std::string_view caminho : {"", "/", "/index.html", "/onboarding/app/inbox", "/ajuda"}) {
    Politica politica = politica_de(caminho);
    EXPECT_EQ(politica.size(), 12u) << caminho;
    for (const auto& [nome, fontes_esperadas] : esperada) EXPECT_EQ(fontes(politica, nome), fontes_esperadas) << nome;
  }
}

TEST(PoliticaDeConteudo, ScriptSrcTemSelfCadaModuloEOScriptEmLinhaDaPagina) {
  const auto arquivos = teste::arquivos_do_dist();
  // A set, because modules with identical bytes share one hash and because the order of the module
  // hashes is not part of the promise.
  std::set<std::string> modulos;
  for (const auto& [chave, conteudo] : arquivos)
    if (chave.ends_with(".js")) modulos.insert(teste::fonte_sha256_openssl(conteudo));
  ASSERT_FALSE(modulos.empty());
  const std::string tema = entre(arquivos.at("/index.html"), "<script>", "</script>");
  ASSERT_FALSE(tema.empty());

  auto script_src = fontes(politica_de("/"), "script-src");
  // One 'self', one hash for each distinct module and one for the page's inline script. This stops
  // the test on a wrong count, since the iterator steps below need both ends to exist.
  ASSERT_EQ(script_src.size(), 1 + modulos.size() + 1);
  EXPECT_EQ(script_src.front(), "'self'");
  EXPECT_EQ(std::set<std::string>(script_src.begin() + 1, script_src.end() - 1), modulos);
  EXPECT_EQ(script_src.back(), teste::fonte_sha256_openssl(tema));
}

TEST(PoliticaDeConteudo, CadaPaginaListaSoOsPropriosScriptsEmLinha) {
  // ajuda/index.html: one script in a comment, one with data-src, two with src, and one whose
  // text holds a look-alike of the closing tag.
  const std::vector<std::string> esperados{
      teste::fonte_sha256_openssl("window.ajuda = 1;"),
      teste::fonte_sha256_openssl("\n  if (1 < 2) { document.title = \"</scrip\"; }\n"),
  };
  auto script_src = fontes(politica_de("/ajuda/"), "script-src");
  ASSERT_GE(script_src.size(), 2u);
  // The inline hashes close the list in the order the scripts stand in the page. Scripts inside
  // comments or with a src must add nothing here.
  EXPECT_EQ(std::vector<std::string>(script_src.end() - 2, script_src.end()), esperados);
  const std::string tema = entre(teste::arquivos_do_dist().at("/index.html"), "<script>", "</script>");
  // The inline script of the main page must not be allowed on the help page as well.
  EXPECT_EQ(std::count(script_src.begin(), script_src.end(), teste::fonte_sha256_openssl(tema)), 0);
}

TEST(PoliticaDeConteudo, SoRespostasHtmlLevamPolitica) {
  for (const auto& [chave, conteudo] : teste::arquivos_do_dist())
    EXPECT_EQ(servir_ativo(chave).politica.has_value(), chave.ends_with(".html")) << chave;
}

// configuradas holds the sources script-src is given before 'self' and the hashes are added;
// esperado is the whole header text.
struct CasoDeSelf {
  std::vector<std::string_view> configuradas;
  std::string esperado;
};

// Builds a small bundle by hand, so the exact header can be compared. When 'self' is not
// configured it is added after the configured sources; when it is, it keeps its place and is not
// repeated.
TEST(PoliticaDeConteudo, SelfEntraUmaVezEmScriptSrcEOsHashesDepoisDasFontesConfiguradas) {
  const std::vector<CasoDeSelf> casos{
      {{}, "default-src 'self'; script-src 'self' 'sha256-g1' 'sha256-g2' 'sha256-p'; object-src 'none'"},
      {{"https://cdn.exemplo"},
       "default-src 'self'; script-src https://cdn.exemplo 'self' 'sha256-g1' 'sha256-g2' 'sha256-p'; object-src "
       "'none'"},
      {{"'self'", "https://cdn.exemplo"},
       "default-src 'self'; script-src 'self' https://cdn.exemplo 'sha256-g1' 'sha256-g2' 'sha256-p'; object-src "
       "'none'"},
  };
  const std::string_view padrao[] = {"'self'"};
  const std::string_view nenhum[] = {"'none'"};
  // These hashes belong to the whole bundle and the next one to the page alone. The expected text
  // puts the bundle's first and adds neither to the other directives.
  const std::string_view globais[] = {"'sha256-g1'", "'sha256-g2'"};
  const std::string_view em_linha[] = {"'sha256-p'"};
  for (const auto& caso : casos) {
    const Diretiva politica[] = {{"default-src", padrao}, {"script-src", caso.configuradas}, {"object-src", nenhum}};
    PacoteWeb pacote{{}, {}, globais, politica};
    EntradaDoPacote pagina{"/index.html", {}, 0, em_linha};
    EXPECT_EQ(politica_de_conteudo(pacote, pagina), caso.esperado);
  }
}

}  // namespace
}  // namespace vorlane
