// AbridorGio with a handler for https registered in a private XDG home, as a desktop would have one.
#include "plataforma/linux/abridor_gio.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vorlane::linux {
namespace {

namespace fs = std::filesystem;

void escrever(const fs::path& p, std::string_view texto) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << texto;
}

TEST(AbridorGio, EntregaOEnderecoAoProgramaPadraoDoEsquema) {
  std::string modelo = (fs::temp_directory_path() / "abridor-XXXXXX").string();
  ASSERT_NE(mkdtemp(modelo.data()), nullptr);
  const fs::path casa = modelo;
  const fs::path saida = casa / "aberto.txt";
  escrever(casa / "abrir.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + saida.string() + ".tmp\" && mv \"" +
                                  saida.string() + ".tmp\" \"" + saida.string() + "\"\n");
  fs::permissions(casa / "abrir.sh", fs::perms::owner_all);
  escrever(casa / "dados/applications/vorlane-teste.desktop",
           "[Desktop Entry]\nType=Application\nName=Navegador de teste\nExec=" + (casa / "abrir.sh").string() +
               " %u\nMimeType=x-scheme-handler/https;\n");
  escrever(casa / "config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=vorlane-teste.desktop\n");
  // GIO reads these the first time it looks for a handler, which is below.
  setenv("XDG_DATA_HOME", (casa / "dados").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (casa / "config").c_str(), 1);
  setenv("XDG_DATA_DIRS", (casa / "nenhum").c_str(), 1);

  AbridorGio abridor;
  EXPECT_FALSE(abridor.abrir("vorlane-esquema-sem-dono:x"));
  ASSERT_TRUE(abridor.abrir("https://exemplo.com.br/a%20b?q=%C3%A7#fim"));
  for (int i = 0; i < 200 && !fs::exists(saida); ++i) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(50'000);
  }
  std::ifstream f(saida);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "https://exemplo.com.br/a%20b?q=%C3%A7#fim");
  fs::remove_all(casa);
}

}  // namespace
}  // namespace vorlane::linux
