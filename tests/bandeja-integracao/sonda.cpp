// Runs the real Linux tray and prints one line per handler call, for the integration script.
// With --menu-no-clique-esquerdo the left click opens the menu too.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "janela/ciclo_de_vida.hpp"
#include "plataforma/linux/bandeja_linux.hpp"

namespace {

const char* palavra(vorlane::AcaoDoPonteiro acao) {
  using enum vorlane::AcaoDoPonteiro;
  switch (acao) {
    case Pressionou:
      return "pressionou";
    case Soltou:
      return "soltou";
    case CliqueDuplo:
      return "clique-duplo";
    case Entrou:
      return "entrou";
    case Moveu:
      return "moveu";
    case Saiu:
      return "saiu";
  }
  return "?";
}

const char* palavra(vorlane::Botao botao) {
  using enum vorlane::Botao;
  switch (botao) {
    case Esquerdo:
      return "esquerdo";
    case Direito:
      return "direito";
    case Meio:
      return "meio";
  }
  return "?";
}

// A gradient whose pixels differ in every channel, so a swapped byte order shows on the host side.
std::vector<unsigned char> gradiente(int lado) {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 8), 0x40, 0xC0});
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  setvbuf(stdout, nullptr, _IOLBF, 0);

  const auto rgba = gradiente(32);
  // The shell's own tray settings, so the hosts see what the program will show.
  auto espec = vorlane::espec_da_bandeja({32, 32, rgba});
  espec.menu_no_clique_esquerdo = argc > 1 && std::string_view(argv[1]) == "--menu-no-clique-esquerdo";
  vorlane::linux::BandejaLinux bandeja;
  auto criada = bandeja.criar(
      espec,
      [](std::string_view id) {
        std::printf("menu %.*s\n", static_cast<int>(id.size()), id.data());
        if (id == "sair") gtk_main_quit();
      },
      [](const vorlane::EventoDoIcone& evento) {
        std::printf("icone %s %s\n", palavra(evento.acao), palavra(evento.botao));
      });
  if (!criada) {
    std::fprintf(stderr, "%.*s\n(%s)\n", static_cast<int>(vorlane::kAvisoSemBandeja.size()),
                 vorlane::kAvisoSemBandeja.data(), criada.erro().mensagem.c_str());
    return 2;
  }
  std::printf("pronta\n");
  gtk_main();
  return 0;
}
