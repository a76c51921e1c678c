// The GTK clipboard against a real X server (Xvfb in the test environment), read back with xclip.
#include "plataforma/linux/area_de_transferencia_gtk.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "fakes/laco_de_teste.hpp"
#include "plataforma/linux/gobject.hpp"

namespace vorlane::linux {
namespace {

// xclip asks this process for the selection, so the main loop must run while it reads.
std::optional<std::string> ler_com_xclip() {
  g_autoptr(GError) erro = nullptr;
  Ref<GSubprocess> xclip(
      g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &erro, "xclip", "-o", "-selection", "clipboard", nullptr));
  if (!xclip) return std::nullopt;
  using Saida = std::optional<std::string>;
  auto saida = teste::esperar<Saida>([&](std::function<void(Saida)> r) {
    g_subprocess_communicate_async(
        xclip.get(), nullptr, nullptr,
        [](GObject* origem, GAsyncResult* resultado, gpointer dados) {
          auto responder = std::unique_ptr<std::function<void(Saida)>>(static_cast<std::function<void(Saida)>*>(dados));
          g_autoptr(GBytes) bytes = nullptr;
          if (!g_subprocess_communicate_finish(G_SUBPROCESS(origem), resultado, &bytes, nullptr, nullptr) || !bytes)
            return (*responder)(std::nullopt);
          gsize tamanho = 0;
          auto* dados_lidos = static_cast<const char*>(g_bytes_get_data(bytes, &tamanho));
          (*responder)(std::string(dados_lidos ? dados_lidos : "", tamanho));
        },
        std::make_unique<std::function<void(Saida)>>(std::move(r)).release());
  });
  return saida.value_or(std::nullopt);
}

TEST(AreaDeTransferenciaGtk, TextoCopiadoChegaAOutroPrograma) {
  if (!std::getenv("DISPLAY") || !gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "sem servidor X";
  AreaDeTransferenciaGtk area;
  for (std::string texto : {std::string("olá <mundo> & \"tchau\"\nsegunda linha"), std::string(300'000, 'x')}) {
    ASSERT_TRUE(area.copiar_texto(texto));
    EXPECT_EQ(ler_com_xclip(), texto);
  }
}

}  // namespace
}  // namespace vorlane::linux
