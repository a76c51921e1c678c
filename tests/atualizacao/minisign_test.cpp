/*
 * Checks how minisign public keys and signature files are parsed and how a package is verified
 * against them. A key arrives as Base64 of the whole key file and goes through ler_chave_publica;
 * a signature file goes through ler_assinatura; verificar_pacote then joins both with the finished
 * package. assinatura_confiavel judges the signature file without the package. The fixtures are
 * real minisign output, and the failing cases are small changes to them.
 */
#include "atualizacao/minisign.hpp"

#include <gtest/gtest.h>

#include "base/base64.hpp"
#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {

// Made with Debian's minisign: `minisign -G -W`, then `minisign -S [-l] -t "…" -m pacote.bin`.
const std::filesystem::path kFixtures = std::filesystem::path(VORLANE_FONTE_DIR) / "tests/atualizacao/fixtures";

std::string fixture(const char* nome) { return teste::ler_arquivo(kFixtures / nome); }
// The key file already holds a Base64 line, so the built-in text is Base64 twice over: once for
// the key line, once for the whole file.
std::string chave_embutida(const std::string& arquivo) { return base64_codificar(arquivo); }

// The 56 characters decode to 42 bytes: 2 of algorithm, 8 of key id and 32 of Ed25519 key. It is
// used to build variants of the key file around a valid key line.
const std::string kLinhaDaChave = "RWRBsjVO2vm/Xlhbw2RShoTQVkF4U5B/tpfb4zOLnaBT7LoWiBA6vUJa";

TEST(ChavePublica, UsabilityOfTheBuiltInKeyText) {
  // Fills the comment with 'x' until the file has exactly tamanho_total bytes. The fixed parts
  // take 19 + 58 = 77 bytes, so 768 gives 691 fillers; a total below 77 would wrap the unsigned
  // subtraction. Base64 turns each 3 bytes into 4, so 768 bytes become 1024 characters, the
  // longest text accepted here, and 771 become 1028, the next possible length.
  auto arquivo_com_comentario = [](std::size_t tamanho_total) {
    std::string fim = "\n" + kLinhaDaChave + "\n";
    std::string inicio = "untrusted comment: ";
    return inicio + std::string(tamanho_total - inicio.size() - fim.size(), 'x') + fim;
  };
  struct Caso {
    std::string nome;
    std::string texto;
    bool utilizavel;
  } casos[] = {
      {"the key minisign made", chave_embutida(fixture("chave.pub")), true},
      {"surrounded by whitespace", " \n\t" + chave_embutida(fixture("chave.pub")) + "\r\n ", true},
      {"CRLF lines", chave_embutida("untrusted comment: k\r\n" + kLinhaDaChave + "\r\n"), true},
      {"key line padded with spaces", chave_embutida("untrusted comment: k\n  " + kLinhaDaChave + "  \n"), true},
      {"1024 Base64 bytes", chave_embutida(arquivo_com_comentario(768)), true},
      {"1028 Base64 bytes", chave_embutida(arquivo_com_comentario(771)), false},
      {"empty", "", false},
      {"only whitespace", " \n ", false},
      {"the key file itself, not its Base64", fixture("chave.pub"), false},
      {"Base64 without padding", chave_embutida(fixture("chave.pub")).substr(0, 150), false},
      {"not UTF-8", chave_embutida("untrusted comment: \xff\n" + kLinhaDaChave + "\n"), false},
      {"a secret key file", chave_embutida("untrusted comment: minisign encrypted secret key\n" + kLinhaDaChave + "\n"),
       false},
      {"secret key in capitals anywhere", chave_embutida("untrusted comment: k\n" + kLinhaDaChave + "\nSECRET KEY\n"),
       false},
      {"first line not an untrusted comment", chave_embutida("comment: k\n" + kLinhaDaChave + "\n"), false},
      {"a single line", chave_embutida("untrusted comment: k"), false},
      {"empty key line", chave_embutida("untrusted comment: k\n\n"), false},
      {"key line of 41 bytes", chave_embutida("untrusted comment: k\n" + base64_codificar(std::string(41, 'a')) + "\n"),
       false},
      {"key line of 43 bytes", chave_embutida("untrusted comment: k\n" + base64_codificar(std::string(43, 'a')) + "\n"),
       false},
  };
  // Only acceptance is compared here; the next test looks at the parsed content. The 41 and 43
  // byte rows sit on both sides of the required 42.
  for (const auto& c : casos) EXPECT_EQ(ler_chave_publica(c.texto).has_value(), c.utilizavel) << c.nome;
}

TEST(ChavePublica, KeepsAlgorithmKeyIdAndEd25519Key) {
  auto chave = ler_chave_publica(chave_embutida(fixture("chave.pub")));
  ASSERT_TRUE(chave);
  // The expected fields are cut from the raw bytes at offsets 0, 2 and 10, independently of the
  // parser. The algorithm, the key id and the key must each land in their own field, because
  // verification uses the id and the key separately.
  auto bytes = *base64_decodificar(kLinhaDaChave);
  EXPECT_EQ(std::string(chave->algoritmo.begin(), chave->algoritmo.end()), "Ed");
  EXPECT_TRUE(std::equal(chave->id.begin(), chave->id.end(), bytes.begin() + 2));
  EXPECT_TRUE(std::equal(chave->ed25519.begin(), chave->ed25519.end(), bytes.begin() + 10));
}

TEST(AssinaturaMinisign, RejectsFilesThatAreNotFourMinisignLines) {
  auto boa = fixture("pacote.bin.minisig");
  // Splits at line feeds and keeps only terminated lines, so text after the last line feed would
  // be dropped.
  auto linhas = [&] {
    std::vector<std::string> r;
    std::size_t i = 0;
    for (auto f = boa.find('\n'); f != std::string::npos; i = f + 1, f = boa.find('\n', i))
      r.push_back(boa.substr(i, f - i));
    return r;
  }();
  ASSERT_EQ(linhas.size(), 4u);
  auto juntar = [](std::vector<std::string> ls) {
    std::string r;
    for (auto& l : ls) r += l + "\n";
    return r;
  };
  // Works on a copy of the lines, so each row differs from the good file in exactly one line.
  auto trocar = [&](std::size_t i, std::string nova) {
    auto ls = linhas;
    ls[i] = std::move(nova);
    return juntar(ls);
  };
  struct Caso {
    std::string nome;
    std::string arquivo;
    bool valida;
  } casos[] = {
      {"as minisign wrote it", boa, true},
      {"CRLF lines, no final line feed", linhas[0] + "\r\n" + linhas[1] + "\r\n" + linhas[2] + "\r\n" + linhas[3],
       true},
      {"three lines", juntar({linhas[0], linhas[1], linhas[2]}), false},
      {"five lines", juntar({linhas[0], linhas[1], linhas[2], linhas[3], "x"}), false},
      {"no untrusted comment", trocar(0, "comment: x"), false},
      {"no trusted comment", trocar(2, "trusted: x"), false},
      {"signature line not Base64", trocar(1, "????"), false},
      {"signature line of 73 bytes", trocar(1, base64_codificar(std::string(73, 'E'))), false},
      {"global signature of 63 bytes", trocar(3, base64_codificar(std::string(63, 'g'))), false},
      {"empty", "", false},
  };
  // This is about form only: a row is valid when the four lines parse, whether or not the
  // signature matches anything. The 73 and 63 byte rows are one short of the 74 byte signature
  // line (algorithm, key id, signature) and of the 64 byte global signature.
  for (const auto& c : casos) EXPECT_EQ(ler_assinatura(c.arquivo).ok(), c.valida) << c.nome;
  EXPECT_EQ(ler_assinatura(boa)->comentario_confiavel, "timestamp:1765000000 file:Vorlane_0.1.1640_x64-setup.exe");
}

TEST(VerificarPacote, AcceptsOnlyTheSignedBytesWithTheSignedCommentUnderTheBuiltInKey) {
  auto pacote = fixture("pacote.bin");
  auto escrever = [](const std::string& bytes) {
    teste::PacoteNaMemoria p;
    p.bytes = bytes;
    p.concluido = true;
    return p;
  };
  auto adulterado = pacote;
  // Flips the lowest bit of one byte, keeping the length, so only the content can give the change
  // away.
  adulterado[400] ^= 0x01;
  auto assinatura = fixture("pacote.bin.minisig");
  auto comentario_trocado = assinatura;
  // Swaps eight characters for eight, so the file still parses. The global signature covers the
  // trusted comment, and that is what must fail.
  comentario_trocado.replace(comentario_trocado.find("0.1.1640_x64"), 8, "0.1.1641");

  auto chave = *ler_chave_publica(chave_embutida(fixture("chave.pub")));
  auto outra = *ler_chave_publica(chave_embutida(fixture("outra-chave.pub")));
  struct Caso {
    std::string nome;
    // A reference, so the keys have to be declared before the table and outlive it.
    const ChavePublica& chave;
    std::string assinatura;
    std::string pacote;
    bool confere;
  } casos[] = {
      {"signed package", chave, assinatura, pacote, true},
      {"one flipped bit in the package", chave, assinatura, adulterado, false},
      {"one byte more", chave, assinatura, pacote + "x", false},
      {"trusted comment changed", chave, comentario_trocado, pacote, false},
      {"another key (key id differs)", outra, assinatura, pacote, false},
      {"legacy Ed signature of the same package", chave, fixture("pacote.bin.legado.minisig"), pacote, false},
  };
  for (const auto& c : casos) {
    auto a = ler_assinatura(c.assinatura);
    // Every signature here parses, even the changed and the legacy one, so a refusal below comes
    // from verification and not from parsing.
    ASSERT_TRUE(a) << c.nome;
    auto p = escrever(c.pacote);
    EXPECT_EQ(verificar_pacote(c.chave, *a, p).ok(), c.confere) << c.nome;
    // Without the package, a signature stays trustworthy when only the package bytes were altered.
    // The expected value is therefore true for the good row and for the two rows whose package
    // differs, and false for the changed comment, the other key and the legacy signature.
    EXPECT_EQ(assinatura_confiavel(c.chave, base64_codificar(c.assinatura)).ok(), c.confere || c.pacote != pacote)
        << c.nome;
  }
  // The bytes are right but concluido is not set: a package still being written must not verify.
  teste::PacoteNaMemoria inacabado;
  inacabado.bytes = pacote;
  EXPECT_FALSE(verificar_pacote(chave, *ler_assinatura(assinatura), inacabado).ok());
}

TEST(VerificarPacote, ChecksTheSignatureItselfNotOnlyTheKeyId) {
  // Same key id as the built-in key but another Ed25519 key: the signature must not verify.
  auto chave = *ler_chave_publica(chave_embutida(fixture("chave.pub")));
  auto impostora = *ler_chave_publica(chave_embutida(fixture("outra-chave.pub")));
  // With the id copied, the comparison of key ids passes and only the Ed25519 check is left to
  // refuse.
  impostora.id = chave.id;
  teste::PacoteNaMemoria p;
  p.bytes = fixture("pacote.bin");
  p.concluido = true;
  EXPECT_FALSE(verificar_pacote(impostora, *ler_assinatura(fixture("pacote.bin.minisig")), p).ok());
  EXPECT_FALSE(assinatura_confiavel(impostora, base64_codificar(fixture("pacote.bin.minisig"))).ok());
}

}  // namespace
}  // namespace vorlane
