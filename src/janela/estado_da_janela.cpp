/*
 * Turns saved window geometry from JSON text into checked records and back, and works out what a
 * new window should take from them. Reading drops a damaged record whole and keeps its neighbours.
 * The restore plan then weighs one record against the monitors' rectangles. No file or window is
 * touched here: callers supply the text and rectangles and apply the result.
 */
#include "janela/estado_da_janela.hpp"

#include <algorithm>
#include <limits>

#include "base/json.hpp"

namespace vorlane {
namespace {

// Gives nullopt for a missing field, a non-integer such as 800.0 or a value outside T, so a width
// of -1 is refused, not wrapped.
template <class T>
std::optional<T> inteiro(const Json& objeto, const char* campo) {
  auto it = objeto.find(campo);
  if (it == objeto.end() || !it->is_number_integer()) return std::nullopt;
  if constexpr (std::is_unsigned_v<T>) {
    if (it->is_number_unsigned()) {
      auto v = it->get<std::uint64_t>();
      if (v > std::numeric_limits<T>::max()) return std::nullopt;
      return static_cast<T>(v);
    }
    auto v = it->get<std::int64_t>();
    if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(v);
  } else {
    // Checked before the signed read, where 18446744073709551615 would come back as -1 and pass
    // the range test.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      return std::nullopt;
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(v);
  }
}

std::optional<bool> booleano(const Json& objeto, const char* campo) {
  auto it = objeto.find(campo);
  if (it == objeto.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<EstadoDaJanela> ler_registro(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  auto w = inteiro<std::uint32_t>(j, "width");
  auto h = inteiro<std::uint32_t>(j, "height");
  auto x = inteiro<std::int32_t>(j, "x");
  auto y = inteiro<std::int32_t>(j, "y");
  auto px = inteiro<std::int32_t>(j, "prev_x");
  auto py = inteiro<std::int32_t>(j, "prev_y");
  auto max = booleano(j, "maximized");
  auto vis = booleano(j, "visible");
  auto dec = booleano(j, "decorated");
  auto fs = booleano(j, "fullscreen");
  if (!w || !h || !x || !y || !px || !py || !max || !vis || !dec || !fs) return std::nullopt;
  return EstadoDaJanela{*w, *h, *x, *y, *px, *py, *max, *vis, *dec, *fs};
}

// The comparisons are strict: a window starting at x 1920 only touches a monitor spanning 0 to
// 1920 and does not overlap it.
bool sobrepoe(const Retangulo& a, const Retangulo& b) {
  return a.x < b.x + b.largura && b.x < a.x + a.largura && a.y < b.y + b.altura && b.y < a.y + a.altura;
}

}  // namespace

bool EstadoDaJanela::tudo_zero() const {
  return width == 0 && height == 0 && x == 0 && y == 0 && prev_x == 0 && prev_y == 0 && !maximized && !visible &&
         !decorated && !fullscreen;
}

EstadosDasJanelas ler_estados(std::string_view texto) {
  EstadosDasJanelas estados;
  // With exceptions off, malformed text yields a discarded value, which is not an object, so the
  // map comes back empty.
  auto raiz = Json::parse(texto, nullptr, false);
  if (!raiz.is_object()) return estados;
  for (const auto& [rotulo, valor] : raiz.items())
    if (auto registro = ler_registro(valor)) estados.emplace(rotulo, *registro);
  return estados;
}

// The keys must match those in ler_registro, which drops a record if even one is absent.
std::string escrever_estados(const EstadosDasJanelas& estados) {
  Json raiz = Json::object();
  for (const auto& [rotulo, e] : estados) {
    Json r;
    r["width"] = e.width;
    r["height"] = e.height;
    r["x"] = e.x;
    r["y"] = e.y;
    r["prev_x"] = e.prev_x;
    r["prev_y"] = e.prev_y;
    r["maximized"] = e.maximized;
    r["visible"] = e.visible;
    r["decorated"] = e.decorated;
    r["fullscreen"] = e.fullscreen;
    raiz[rotulo] = std::move(r);
  }
  return raiz.dump();
}

std::optional<PlanoDeRestauro> plano_de_restauro(const EstadosDasJanelas& estados, std::string_view rotulo,
                                                 const std::vector<Retangulo>& monitores) {
  auto it = estados.find(rotulo);
  if (it == estados.end() || it->second.tudo_zero()) return std::nullopt;
  const auto& e = it->second;
  PlanoDeRestauro plano;
  plano.decorada = e.decorated;
  Retangulo salvo{e.x, e.y, e.width, e.height};
  // Without an overlap posicao stays empty while size and flags still apply: a window saved at x
  // 2000 loses its position when the only monitor spans 0 to 1920.
  for (const auto& m : monitores)
    if (sobrepoe(salvo, m)) {
      plano.posicao = std::make_pair(e.x, e.y);
      break;
    }
  plano.tamanho = {e.width, e.height};
  plano.maximizada = e.maximized;
  plano.tela_cheia = e.fullscreen;
  return plano;
}

Retangulo centrada_na_area(std::int64_t largura, std::int64_t altura, const Retangulo& area) {
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high. A
  // 1280x800 window in a 1920x1040 area at 0,0 lands at 320,120.
  std::int64_t l = std::clamp<std::int64_t>(largura, 1, std::max<std::int64_t>(area.largura, 1));
  std::int64_t a = std::clamp<std::int64_t>(altura, 1, std::max<std::int64_t>(area.altura, 1));
  return {area.x + (area.largura - l) / 2, area.y + (area.altura - a) / 2, l, a};
}

}  // namespace vorlane
