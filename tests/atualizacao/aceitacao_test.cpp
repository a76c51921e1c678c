/*
 * Runs aceitar_lancamento over a table of releases and compares the reason it gives for a refusal
 * with the expected one. Signatures are made on the spot by two test signers; the public key comes
 * from the first, so what the second signs must fail. The reasons have an order: version text,
 * newer than the running version, above the highest version run, a version named in a correctly
 * signed trusted comment, and that version equal to the offered one. Several rows break more than
 * one rule to show that the earlier reason wins.
 */
#include "atualizacao/aceitacao.hpp"

#include <gtest/gtest.h>

#include "base/base64.hpp"
#include "fakes/assinante_minisign.hpp"

namespace vorlane {
namespace {

const teste::AssinanteMinisign kAssinante;
const teste::AssinanteMinisign kOutroAssinante;

// aceitar_lancamento is not handed the package itself, so the signed content can be the same short
// word in each call.
std::string comentario(const std::string& texto) { return kAssinante.assinatura("pacote", texto); }
// The signed file with its trusted comment line replaced after signing.
std::string comentario_trocado(const std::string& assinado, const std::string& novo) {
  auto arquivo = kAssinante.arquivo("pacote", assinado);
  // The old text must be found, since replace throws std::out_of_range for npos. The signature
  // lines stay as they were and still vouch for the old text.
  arquivo.replace(arquivo.find(assinado), assinado.size(), novo);
  return base64_codificar(arquivo);
}

TEST(Aceitacao, RefusalReasonsAreTestedInTheirOrder) {
  const auto chave = *ler_chave_publica(kAssinante.chave_embutida());
  // A pre-release ranks below its release in SemVer, so 0.1.1639-rc.1 counts as older than this
  // and is refused as not newer.
  const auto atual = *semver_ler("0.1.1639");
  const auto maior = semver_ler("0.2.0");
  const std::string boa = comentario("timestamp:1 file:Vorlane_0.1.1640_x64-setup.exe");
  // Next to a bad version this shows that the version is judged first; next to 0.1.1640 the
  // signature is itself the fault.
  const std::string lixo = "isto não é Base64";
  struct Caso {
    std::string nome;
    std::string versao;
    std::string assinatura;
    // Empty means no highest version is known, and the rollback test then passes. With 0.2.0 here,
    // 0.1.1700 is newer than the running 0.1.1639 yet refused, 0.2.0 itself is refused too, and
    // 0.2.1 goes through.
    std::optional<Semver> maior;
    std::string motivo;  // empty: accepted
  } casos[] = {
      {"newer, named in the trusted comment", "0.1.1640", boa, std::nullopt, ""},
      {"version text trimmed", " 0.1.1640\n", boa, std::nullopt, ""},
      {"signature text trimmed", "0.1.1640", "\n " + boa + " \n", std::nullopt, ""},
      {"pre-release named the same way", "0.1.1640-beta.1", comentario("file:Vorlane_0.1.1640-beta.1_x64-setup.exe"),
       std::nullopt, ""},
      {"above the highest run", "0.2.1", comentario("file:Vorlane_0.2.1_x64-setup.exe"), maior, ""},
      {"tab-separated tokens", "0.1.1640", comentario("timestamp:1\tfile:Vorlane_0.1.1640_x64.exe"), std::nullopt, ""},
      {"malformed before anything else", "0.1", lixo, maior, "versao-malformada"},
      {"a v prefix is malformed", "v0.1.1640", boa, std::nullopt, "versao-malformada"},
      {"same version", "0.1.1639", lixo, maior, "versao-nao-e-mais-nova"},
      {"older, also below the highest run", "0.1.1638", lixo, maior, "versao-nao-e-mais-nova"},
      {"the running version with a pre-release", "0.1.1639-rc.1", boa, std::nullopt, "versao-nao-e-mais-nova"},
      {"below the highest run", "0.1.1700", lixo, maior, "rollback-abaixo-da-maior-executada"},
      {"equal to the highest run", "0.2.0", comentario("file:Vorlane_0.2.0_x64.exe"), maior,
       "rollback-abaixo-da-maior-executada"},
      {"signature not Base64", "0.1.1640", lixo, std::nullopt, "assinatura-sem-versao-no-comentario-confiavel"},
      {"signature not UTF-8", "0.1.1640", base64_codificar("trusted comment: file:Vorlane_0.1.1640_\xff"), std::nullopt,
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"no trusted comment line", "0.1.1640",
       base64_codificar("untrusted comment: x\nRUQ=\ncomment: file:Vorlane_0.1.1640_x.exe\nZw==\n"), std::nullopt,
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"trusted comment changed after signing", "0.1.1640",
       comentario_trocado("timestamp:1 file:Vorlane_0.1.1639_x64.exe", "timestamp:1 file:Vorlane_0.1.1640_x64.exe"),
       std::nullopt, "assinatura-sem-versao-no-comentario-confiavel"},
      {"signed by another key", "0.1.1640", kOutroAssinante.assinatura("pacote", "file:Vorlane_0.1.1640_x64.exe"),
       std::nullopt, "assinatura-sem-versao-no-comentario-confiavel"},
      {"no file: token", "0.1.1640", comentario("timestamp:1 Vorlane_0.1.1640_x64-setup.exe"), std::nullopt,
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"file: token only on a later trusted comment line", "0.1.1640",
       base64_codificar(kAssinante.arquivo("pacote", "timestamp:1") + "trusted comment: file:Vorlane_0.1.1640_x.exe\n"),
       std::nullopt, "assinatura-sem-versao-no-comentario-confiavel"},
      {"token merely containing file:", "0.1.1640", comentario("xfile:Vorlane_0.1.1640_x.exe"), std::nullopt,
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"empty file name", "0.1.1640", comentario("file:"), std::nullopt,
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"two version pieces", "0.1.1640", comentario("file:Vorlane_0.1.1640_1.0.0_x64.exe"), std::nullopt,
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"file name names another version", "0.1.1640", comentario("file:Vorlane_0.1.1639_x64-setup.exe"), std::nullopt,
       "versao-do-artefato-diverge-do-manifesto"},
      {"build metadata differs", "0.1.1640", comentario("file:Vorlane_0.1.1640+b1_x64.exe"), std::nullopt,
       "versao-do-artefato-diverge-do-manifesto"},
  };
  for (const auto& c : casos) {
    auto aceito = aceitar_lancamento(c.versao, c.assinatura, chave, atual, c.maior);
    // An accepted release becomes the empty text, so one comparison covers both outcomes and
    // erro() is read just on a refusal.
    EXPECT_EQ(aceito ? "" : aceito.erro().mensagem, c.motivo) << c.nome;
  }
}

}  // namespace
}  // namespace vorlane
