/*
 * Checks how a proposed file name is turned into one that can be saved, or refused altogether.
 * Tables of input and expected result run through one comparison helper, and two loops cover the
 * full lists of device names and refused extensions. Many rows pin the order of the rules, because
 * swapping two steps would change their result.
 */
#include "comandos/gerais/nome_de_arquivo.hpp"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

struct Caso {
  std::string nome;
  std::optional<std::string> esperado;  // nullopt: tipo recusado
};

std::string repetir(std::string_view pedaco, int vezes) {
  std::string s;
  for (int i = 0; i < vezes; ++i) s += pedaco;
  return s;
}

// An expected nullopt matches only a refusal, and an expected string fails if the name was
// refused. The input is printed with a failure since all rows share one line of code.
void conferir(const std::vector<Caso>& casos) {
  for (const auto& c : casos) EXPECT_EQ(nome_de_arquivo_seguro(c.nome), c.esperado) << "nome: " << c.nome;
}

TEST(NomeDeArquivo, PastasSaemEFicaOUltimoPedaco) {
  // Both slash styles separate folders on every platform. "pasta/" has nothing after its last
  // separator, so the fallback name "arquivo" is used.
  conferir({
      {"C:\\temp\\..\\relatorio:final?.pdf", "relatorio_final_.pdf"},
      {"a/b\\c.txt", "c.txt"},
      {"pasta/", "arquivo"},
      {"pasta\\", "arquivo"},
      {"../../etc/passwd", "passwd"},
  });
}

TEST(NomeDeArquivo, ControlesSaemEProibidosViramSublinhado) {
  // The bytes C2 85 are U+0085 in UTF-8, a control that must go as one character. The seven
  // forbidden characters before ".txt" give seven underscores, one for each.
  conferir({
      {"re\x01la\x7Ftorio\xC2\x85.pdf", "relatorio.pdf"},
      {"\"*:<>?|.txt", "_______.txt"},
      {"relatório final (1).pdf", "relatório final (1).pdf"},
      {"a.\x01.b", "a.b"},  // the control goes first, then the two dots meet
  });
}

TEST(NomeDeArquivo, PontosEBrancosNasPontas) {
  conferir({
      {"..hidden..txt", "hidden.txt"},
      {"a....b", "a.b"},
      {"   ", "arquivo"},
      {"", "arquivo"},
      {"...", "arquivo"},
      {" . relatorio . ", "relatorio"},
      {"\u3000relatorio.pdf\u00A0", "relatorio.pdf"},
      {"\t.bashrc", "bashrc"},
  });
}

TEST(NomeDeArquivo, CortaEm120CaracteresAntesDasOutrasRegras) {
  // The limit counts characters: 121 "ç" are 242 bytes and still keep 120 letters. With 117
  // letters, ".exe" makes 121, the last "e" is cut and ".ex" is no refused extension. In the 119
  // case the final dot survives, so dots at the ends are not trimmed again after the cut.
  conferir({
      {repetir("a", 130) + ".pdf", repetir("a", 120)},
      {repetir("ç", 121), repetir("ç", 120)},
      {repetir("a", 116) + ".exe", std::nullopt},  // exactly 120: the extension is still there
      {repetir("a", 117) + ".exe", repetir("a", 117) + ".ex"},
      {repetir("a", 119) + ".exe", repetir("a", 119) + "."},  // the cut leaves a dot and no extension
      {"con" + repetir("x", 200), "con" + repetir("x", 117)},
  });
}

TEST(NomeDeArquivo, NomesDeDispositivoGanhamPrefixo) {
  // The part before the first dot decides, in any letter case, so "COM1.tar.gz" gets the prefix
  // while "com10.txt" and "console.txt" do not. For "aux.exe" the extension rule wins: it is
  // refused, not prefixed.
  conferir({
      {"NUL", "arquivo-NUL"},
      {"con.txt", "arquivo-con.txt"},
      {"COM1.tar.gz", "arquivo-COM1.tar.gz"},
      {"Lpt9", "arquivo-Lpt9"},
      {"prn.", "arquivo-prn"},
      {"aux.exe", std::nullopt},
      {"com10.txt", "com10.txt"},
      {"com0", "com0"},
      {"console.txt", "console.txt"},
      {"nul2", "nul2"},
  });
  for (auto nome : {"con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
                    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"})
    EXPECT_EQ(nome_de_arquivo_seguro(nome), std::string("arquivo-") + nome);
}

TEST(NomeDeArquivo, ExtensoesExecutaveisSaoRecusadas) {
  for (auto ext : {"exe", "msi", "msix", "bat", "cmd", "com", "scr", "pif", "ps1", "psm1", "vbs",
                   "vbe", "js",  "jse",  "wsf", "wsh", "hta", "lnk", "url", "dll", "reg",  "cpl"}) {
    EXPECT_EQ(nome_de_arquivo_seguro(std::string("x.") + ext), std::nullopt) << ext;
    std::string maiuscula(ext);
    // toupper is undefined for negative values, which a plain char may hold, hence the cast
    // through unsigned char.
    for (auto& c : maiuscula) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(nome_de_arquivo_seguro("Relatorio." + maiuscula), std::nullopt) << maiuscula;
  }
  // Only what follows the last dot counts, so "setup.exe.txt" passes, and a bare "exe" has no dot
  // and hence no extension. "script.js." and "app.exe " show that the test sees the name after its
  // ends are trimmed.
  conferir({
      {"nota.PS1", std::nullopt},
      {"atalho.LN\u212A", std::nullopt},  // the Kelvin sign lower-cases to "k"
      {"setup.exe.txt", "setup.exe.txt"},
      {"exe", "exe"},
      {"script.js.", std::nullopt},  // trailing dots go before the test
      {"app.exe ", std::nullopt},
      {"dados.json", "dados.json"},
      {"video.mp4", "video.mp4"},
      {"x.exe_", "x.exe_"},
  });
}

}  // namespace
}  // namespace vorlane
