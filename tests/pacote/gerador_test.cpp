// The build-time generator refuses inputs that would make a wrong or unsafe table.
#include <gtest/gtest.h>

#include "pacote/auxiliares.hpp"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// Runs the generator as a separate process against a scratch folder and judges it by its exit
// code, its messages and the file it leaves. SetUp and TearDown give each test an empty folder;
// the process id in its name keeps test processes running side by side apart.
class Gerador : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("vorlane-gerador-" + std::to_string(::getpid()));
    // A run killed before TearDown may have left a folder under the same process id, and an old
    // pacote.cpp in it would upset the checks that no output exists.
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
  }
  void TearDown() override { fs::remove_all(pasta_); }

  struct Execucao {
    int codigo;
    std::string mensagem;
  };

  // Standard error is merged into the captured output, and the shell then prints the exit status
  // after a '#'. An output of "erro\n#1\n" thus gives codigo 1 and mensagem "erro\n".
  Execucao gerar(const fs::path& dist, const fs::path& icone, const std::string& origem_api) {
    std::string comando = std::string("'") + VORLANE_BUNDLE_GEN + "' --dist '" + dist.string() + "' --saida '" +
                          saida().string() + "' --icone '" + icone.string() + "' --origem-api '" + origem_api +
                          "' --origem-cnpj https://brasilapi.com.br --origem-graph https://graph.facebook.com"
                          " --origem-senhas https://api.pwnedpasswords.com 2>&1; echo \"#$?\"";
    std::string saida_do_comando = teste::saida_de(comando);
    // Searching from the end finds the status mark even when the messages contain a '#'
    // themselves.
    std::size_t marca = saida_do_comando.rfind('#');
    return {std::stoi(saida_do_comando.substr(marca + 1)), saida_do_comando.substr(0, marca)};
  }

  fs::path saida() const { return pasta_ / "pacote.cpp"; }
  fs::path pasta_;
};

const fs::path kDist = VORLANE_DIST_DIR;
const fs::path kIcone = VORLANE_FONTE_DIR "/icons/32x32.png";

TEST_F(Gerador, OrigensQueNaoSaoOrigensPurasFalhamOBuild) {
  for (std::string origem : {"https://api.vorlane.com.br; script-src *", "https://api.vorlane.com.br 'unsafe-eval'",
                             "javascript:alert(1)", "https://api.vorlane.com.br/caminho", "https://", "*", "",
                             "http://api.vorlane.com.br", "http://127.0.0.1.exemplo.com", "http://localhost:80x"}) {
    Execucao e = gerar(kDist, kIcone, origem);
    EXPECT_NE(e.codigo, 0) << origem;
    EXPECT_NE(e.mensagem.find("origem inválida"), std::string::npos) << e.mensagem;
    // A refusal must also leave no table behind, so that a later build step cannot pick up a
    // half-made one.
    EXPECT_FALSE(fs::exists(saida())) << origem;
  }
}

TEST_F(Gerador, BuildWebSemIndexFalha) {
  fs::create_directories(pasta_ / "dist/assets");
  // The folder holds a valid asset, so the failure comes from the absent page and not from an
  // empty build.
  std::ofstream(pasta_ / "dist/assets/a.js") << "export {};";
  Execucao e = gerar(pasta_ / "dist", kIcone, "https://api.vorlane.com.br");
  EXPECT_NE(e.codigo, 0);
  EXPECT_NE(e.mensagem.find("index.html"), std::string::npos) << e.mensagem;
  EXPECT_FALSE(fs::exists(saida()));
}

TEST_F(Gerador, IconeQueNaoEUmPng32RgbaIntactoFalha) {
  std::string png = teste::ler(kIcone);
  std::string corrompido = png;
  corrompido[50] ^= 1;  // inside the first IDAT: its CRC no longer matches
  std::ofstream(pasta_ / "corrompido.png", std::ios::binary) << corrompido;
  std::ofstream(pasta_ / "truncado.png", std::ios::binary) << png.substr(0, png.size() / 2);
  for (const fs::path& icone :
       {kDist / "brand/icone.png", pasta_ / "corrompido.png", pasta_ / "truncado.png", kDist / "index.html"}) {
    Execucao e = gerar(kDist, icone, "https://api.vorlane.com.br");
    EXPECT_NE(e.codigo, 0) << icone;
    // The message must name the icon's path, which ties the failure to this input and not to the
    // other arguments.
    EXPECT_NE(e.mensagem.find(icone.string()), std::string::npos) << e.mensagem;
    EXPECT_FALSE(fs::exists(saida())) << icone;
  }
}

// The bytes of a string literal as the generator writes them: printable characters and \ooo escapes.
std::vector<unsigned char> bytes_do_literal(const std::string& fonte, const std::string& nome) {
  std::vector<unsigned char> bytes;
  std::size_t p = fonte.find(nome + "[] =");
  EXPECT_NE(p, std::string::npos);
  // The generator may split the bytes over several adjacent literals. After a closing quote the
  // loop skips newlines: another quote opens the next piece, while anything else, such as the
  // final semicolon, ends the walk.
  for (p = fonte.find('"', p); p < fonte.size() && fonte[p] == '"'; p = fonte.find_first_not_of('\n', p + 1)) {
    for (++p; fonte[p] != '"'; ++p) {
      if (fonte[p] != '\\') {
        bytes.push_back(static_cast<unsigned char>(fonte[p]));
        continue;
      }
      // An escape is exactly three octal digits, so \101 gives 65. Moving on by three leaves p on
      // the last digit, and the loop's own step goes past it.
      bytes.push_back(static_cast<unsigned char>(std::stoi(fonte.substr(p + 1, 3), nullptr, 8)));
      p += 3;
    }
  }
  return bytes;
}

TEST_F(Gerador, IconeComOsCincoFiltrosDeLinhaSaiPixelAPixel) {
  const std::string png = VORLANE_FONTE_DIR "/tests/pacote/icone-filtros.png";
  Execucao e = gerar(kDist, png, "https://api.vorlane.com.br");
  ASSERT_EQ(e.codigo, 0) << e.mensagem;
  auto rgba = bytes_do_literal(teste::ler(saida()), "kIcone");
  // 32 × 32 pixels of four bytes make 4096.
  EXPECT_EQ(rgba.size(), 4096u);
  EXPECT_EQ(teste::hexa(rgba), teste::rgba_pelo_python(png));
}

TEST_F(Gerador, HttpSoParaEstaMaquinaOndeRodaOSimuladorDosTestes) {
  for (std::string origem :
       {"http://127.0.0.1:8787", "http://localhost", "http://[::1]:9000", "https://api.vorlane.com.br:8443"}) {
    Execucao e = gerar(kDist, kIcone, origem);
    EXPECT_EQ(e.codigo, 0) << e.mensagem;
    // The search includes both quotes, so the origin has to appear as a whole literal and not as
    // the start of a longer one.
    EXPECT_NE(teste::ler(saida()).find("\"" + origem + "\""), std::string::npos) << origem;
  }
}

}  // namespace
}  // namespace vorlane
