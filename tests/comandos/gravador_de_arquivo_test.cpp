// The POSIX file writer: the writers' contract, and what only POSIX has (modes, links, partial writes).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "contratos/gravador.hpp"
#include "plataforma/linux/gravador_de_arquivo_posix.hpp"

namespace vorlane::linux {
namespace {

namespace fs = std::filesystem;

// Returns a view that owns nothing, so the text must outlive the call it is passed to. A temporary
// string built in the same expression, as in the 64 KiB test, lives until that full expression
// ends.
std::span<const std::uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string ler(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// content is on disk before the next step.
void escrever(const fs::path& p, std::string_view s) { std::ofstream(p, std::ios::binary) << s; }

struct GravadorDeArquivo : ::testing::Test {
  fs::path pasta;
  GravadorDeArquivoPosix gravador;
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "gravador-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, which is why it gets the string's own buffer; only
    // afterwards does modelo hold the real folder name.
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    pasta = modelo;
  }
  void TearDown() override {
    // A test that stops early may leave the folder read-only, and its entries could not then be
    // removed.
    fs::permissions(pasta, fs::perms::owner_all);
    fs::remove_all(pasta);
  }
  // Names only, sorted because directory_iterator gives no fixed order; the tests compare the
  // result with a literal list.
  std::vector<fs::path> conteudo_da_pasta() const {
    std::vector<fs::path> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
};

TEST_F(GravadorDeArquivo, ArquivoNovoSegueAUmaskESubstitutoGuardaAsPermissoes) {
  // The umask belongs to the whole process, so it is restored right after the write. With 022 a
  // new file should get 0666 & ~022 = 0644.
  mode_t antiga = umask(022);
  EXPECT_TRUE(gravador.gravar(pasta / "novo", bytes("x")));
  umask(antiga);
  struct stat st {};
  ASSERT_EQ(stat((pasta / "novo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  escrever(pasta / "privado", "antigo");
  // 0600 differs from the mode a new file would get under a common umask, so seeing it after the
  // write shows it was carried over from the old file.
  fs::permissions(pasta / "privado", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(gravador.gravar(pasta / "privado", bytes("novo")));
  ASSERT_EQ(stat((pasta / "privado").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(GravadorDeArquivo, EscritaQueParaNoMeioDeixaOArquivoAntigoIntacto) {
  escrever(pasta / "planilha.csv", "conteúdo antigo");
  // A file-size limit makes write() stop with EFBIG partway, as a full disk or quota would.
  struct rlimit antigo {};
  getrlimit(RLIMIT_FSIZE, &antigo);
  // By default SIGXFSZ kills the process; ignored, it lets write() return the error that the
  // writer must handle.
  auto sinal_antigo = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limite = antigo;
  // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can raise the
  // soft one again afterwards.
  limite.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  // 64 KiB is sixteen times the 4096-byte limit, so the content cannot fit in one file.
  bool gravou = gravador.gravar(pasta / "planilha.csv", bytes(std::string(64 * 1024, 'n')));
  // Limit and handler go back before any check, since the test program's own output files are
  // under the same limit.
  setrlimit(RLIMIT_FSIZE, &antigo);
  signal(SIGXFSZ, sinal_antigo);

  EXPECT_FALSE(gravou);
  EXPECT_EQ(ler(pasta / "planilha.csv"), "conteúdo antigo");
  EXPECT_EQ(conteudo_da_pasta(), std::vector<fs::path>{"planilha.csv"});  // no temporary left behind
}

TEST_F(GravadorDeArquivo, PastaSemEscritaFalhaSemTocarEmNada) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
  escrever(pasta / "a.txt", "antigo");
  // Without write permission on the folder no entry can be created or renamed in it. a.txt itself
  // stays writable by its owner, so a refusal there also shows that the writer does not fall back
  // to writing in place.
  fs::permissions(pasta, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(gravador.gravar(pasta / "a.txt", bytes("novo")));
  EXPECT_FALSE(gravador.gravar(pasta / "b.txt", bytes("novo")));
  fs::permissions(pasta, fs::perms::owner_all);
  EXPECT_EQ(ler(pasta / "a.txt"), "antigo");
  EXPECT_EQ(conteudo_da_pasta(), std::vector<fs::path>{"a.txt"});
}

TEST_F(GravadorDeArquivo, AtalhoEscolhidoSubstituiOArquivoApontado) {
  fs::create_directory(pasta / "real");
  escrever(pasta / "real" / "dados.txt", "antigo");
  fs::create_symlink(pasta / "real" / "dados.txt", pasta / "atalho.txt");
  EXPECT_TRUE(gravador.gravar(pasta / "atalho.txt", bytes("novo")));
  // The link must still be a link: a rename onto atalho.txt itself would have put a plain file in
  // its place and left real/dados.txt with the old text.
  EXPECT_TRUE(fs::is_symlink(pasta / "atalho.txt"));
  EXPECT_EQ(ler(pasta / "real" / "dados.txt"), "novo");
}

}  // namespace
}  // namespace vorlane::linux

namespace vorlane::teste {
INSTANTIATE_TYPED_TEST_SUITE_P(Linux, ContratoDoGravador, linux::GravadorDeArquivoPosix);
}  // namespace vorlane::teste
