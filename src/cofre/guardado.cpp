#include "cofre/guardado.hpp"

#include <limits>

#include "base/json.hpp"

namespace vorlane {

namespace {

// Reads the record straight from the parser's events: no document is built, so nesting in
// ignored fields costs nothing, and a repeated field is seen (a document would keep the last one).
class LeitorDeGuardado final : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::int64_t> boot;
  std::optional<std::string> valor;

  bool null() override { return escalar(std::nullopt, nullptr); }
  bool boolean(bool) override { return escalar(std::nullopt, nullptr); }
  bool number_integer(number_integer_t v) override { return escalar(v, nullptr); }
  bool number_unsigned(number_unsigned_t v) override {
    // The parser reports non-negative integers as unsigned, so a usual boot value arrives here;
    // one above the int64 maximum would turn negative in the cast and is refused instead.
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
      return escalar(std::nullopt, nullptr);
    return escalar(static_cast<std::int64_t>(v), nullptr);
  }
  bool number_float(number_float_t, const string_t&) override { return escalar(std::nullopt, nullptr); }
  bool string(string_t& v) override { return escalar(std::nullopt, &v); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return abrir(true); }
  bool start_array(std::size_t) override { return abrir(false); }
  bool end_object() override { return fechar(); }
  bool end_array() override { return fechar(); }
  bool key(string_t& chave) override {
    // Keys inside ignored nested containers must not change campo_, which describes the top level
    // only.
    if (profundidade_ != 1) return true;
    campo_ = chave == "boot" ? Campo::Boot : chave == "valor" ? Campo::Valor : Campo::Ignorado;
    // A field already filled means a repeated key, and returning false ends the parse.
    return !(campo_ == Campo::Boot && boot) && !(campo_ == Campo::Valor && valor);
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Campo { Boot, Valor, Ignorado, Invalido };

  // The field that a value starting directly inside the top container fills.
  Campo campo_do_valor() {
    if (objeto_) return campo_;
    // In the array form the position picks the field: in [5, "a"], 5 is boot and "a" is valor, and
    // a third element is refused.
    switch (indice_++) {
      case 0:
        return Campo::Boot;
      case 1:
        return Campo::Valor;
      default:
        return Campo::Invalido;
    }
  }

  bool escalar(std::optional<std::int64_t> inteiro, string_t* texto) {
    // A bare scalar as the whole document is no record.
    if (profundidade_ == 0) return false;
    // Deeper values belong to an ignored field, because abrir lets no other container open.
    if (profundidade_ > 1) return true;
    switch (campo_do_valor()) {
      case Campo::Boot:
        boot = inteiro;
        return inteiro.has_value();
      case Campo::Valor:
        if (texto) valor = std::move(*texto);
        return texto != nullptr;
      case Campo::Ignorado:
        return true;
      case Campo::Invalido:
        return false;
    }
    return false;
  }

  bool abrir(bool objeto) {
    if (profundidade_ == 0) objeto_ = objeto;
    // Neither boot nor valor may be a container. In the array form campo_do_valor does not return
    // Ignorado, so no nesting is accepted there.
    if (profundidade_ == 1 && campo_do_valor() != Campo::Ignorado) return false;
    ++profundidade_;
    return true;
  }

  bool fechar() {
    --profundidade_;
    return true;
  }

  int profundidade_ = 0;
  bool objeto_ = false;
  Campo campo_ = Campo::Ignorado;
  int indice_ = 0;
};

}  // namespace

std::optional<std::string> escrever_guardado(const Guardado& guardado) {
  try {
    return "{\"boot\":" + std::to_string(guardado.boot) +
           ",\"valor\":" + Json(guardado.valor).dump(-1, ' ', false, Json::error_handler_t::strict) + "}";
  } catch (const Json::type_error&) {
    return std::nullopt;  // not UTF-8
  }
}

std::optional<Guardado> ler_guardado(std::string_view texto) {
  LeitorDeGuardado leitor;
  if (!Json::sax_parse(texto, &leitor, Json::input_format_t::json, true, false)) return std::nullopt;
  if (!leitor.boot || !leitor.valor) return std::nullopt;
  return Guardado{*leitor.boot, std::move(*leitor.valor)};
}

// Clock and ticks advance together, so the difference stays nearly constant until a restart:
// 1,000,000 minus 400,000 gives 600,000, and one second later still 600,000. Adjusting the clock
// shifts it.
std::int64_t instante_do_boot(const Relogio& relogio) { return relogio.agora_ms() - relogio.ticks_ms(); }

bool mesmo_boot(std::int64_t guardado, std::int64_t atual) {
  // Taking the smaller from the larger in unsigned arithmetic keeps the distance right even where
  // a signed subtraction would overflow, as with a stored boot near the int64 minimum. A distance
  // of exactly 120,000 still matches.
  auto distancia = guardado >= atual ? static_cast<std::uint64_t>(guardado) - static_cast<std::uint64_t>(atual)
                                     : static_cast<std::uint64_t>(atual) - static_cast<std::uint64_t>(guardado);
  return distancia <= kToleranciaDoBoot;
}

}  // namespace vorlane
