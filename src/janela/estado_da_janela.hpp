// The saved geometry of the shell's windows (".window-state.json") and the rules for applying it.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct EstadoDaJanela {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t prev_x = 0;
  std::int32_t prev_y = 0;
  bool maximized = false;
  bool visible = false;
  bool decorated = false;
  bool fullscreen = false;

  bool tudo_zero() const;
};

using EstadosDasJanelas = std::map<std::string, EstadoDaJanela, std::less<>>;

struct Retangulo {
  std::int64_t x, y, largura, altura;
};

// Unreadable text or records give nothing back for that label; the caller keeps its defaults.
EstadosDasJanelas ler_estados(std::string_view texto);
std::string escrever_estados(const EstadosDasJanelas& estados);

// What to apply at creation, in order: frame, position, size, maximised, full screen.
struct PlanoDeRestauro {
  bool decorada = false;
  std::optional<std::pair<std::int32_t, std::int32_t>> posicao;  // only over a connected monitor
  std::pair<std::uint32_t, std::uint32_t> tamanho;
  bool maximizada = false;
  bool tela_cheia = false;
};

// A window of that size placed in a monitor's work area: the size clamped to the area, then centred.
Retangulo centrada_na_area(std::int64_t largura, std::int64_t altura, const Retangulo& area);

std::optional<PlanoDeRestauro> plano_de_restauro(const EstadosDasJanelas& estados, std::string_view rotulo,
                                                 const std::vector<Retangulo>& monitores);

}  // namespace vorlane
