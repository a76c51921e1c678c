// The URL Standard's basic URL parser without a base URL, and its serialiser.
#include "base/url.hpp"

#include <vector>

#include "base/url_interno.hpp"

namespace vorlane {
namespace {

using namespace url_interno;

constexpr char32_t kFim = 0xFFFFFFFF;

std::optional<std::uint16_t> porta_padrao(std::string_view esquema) {
  if (esquema == "http" || esquema == "ws") return 80;
  if (esquema == "https" || esquema == "wss") return 443;
  if (esquema == "ftp") return 21;
  return std::nullopt;
}

bool especial(std::string_view esquema) { return esquema == "file" || porta_padrao(esquema).has_value(); }

bool letra_de_unidade(std::u32string_view s) {
  return s.size() == 2 && ascii_alfa(s[0]) && (s[1] == ':' || s[1] == '|');
}

bool letra_de_unidade_normalizada(std::string_view s) {
  return s.size() == 2 && ascii_alfa(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

bool segmento_ponto(std::u32string_view s) { return s == U"." || s == U"%2e" || s == U"%2E"; }

bool segmento_ponto_ponto(std::u32string_view s) {
  if (s.size() == 2) return s == U"..";
  auto ponto_codificado = [](std::u32string_view p) { return p == U"%2e" || p == U"%2E"; };
  if (s.size() == 4)
    return (s[0] == '.' && ponto_codificado(s.substr(1))) || (s[3] == '.' && ponto_codificado(s.substr(0, 3)));
  return s.size() == 6 && ponto_codificado(s.substr(0, 3)) && ponto_codificado(s.substr(3));
}

enum class Estado {
  InicioEsquema,
  Esquema,
  BarrasAutoridadeEspecial,
  IgnorarBarras,
  CaminhoOuAutoridade,
  Autoridade,
  Host,
  Porta,
  Arquivo,
  BarraArquivo,
  HostArquivo,
  InicioCaminho,
  Caminho,
  CaminhoOpaco,
  Consulta,
  Fragmento,
};

class Analisador {
 public:
  explicit Analisador(std::u32string entrada) : e_(std::move(entrada)) {}

  std::optional<Url> analisar() {
    for (;;) {
      if (!passo()) return std::nullopt;
      if (p_ >= static_cast<std::ptrdiff_t>(e_.size())) break;
      ++p_;
    }
    if (opaco_)
      url_.caminho = *opaco_;
    else
      for (const auto& segmento : segmentos_) url_.caminho += "/" + segmento;
    return std::move(url_);
  }

 private:
  char32_t em(std::ptrdiff_t i) const { return i >= 0 && i < static_cast<std::ptrdiff_t>(e_.size()) ? e_[i] : kFim; }
  std::u32string_view resto() const {
    return p_ + 1 < static_cast<std::ptrdiff_t>(e_.size()) ? std::u32string_view(e_).substr(p_ + 1)
                                                           : std::u32string_view();
  }
  bool barra(char32_t c) const { return c == '/' || (especial_ && c == '\\'); }

  void encurtar_caminho() {
    if (url_.esquema == "file" && segmentos_.size() == 1 && letra_de_unidade_normalizada(segmentos_[0])) return;
    if (!segmentos_.empty()) segmentos_.pop_back();
  }

  bool passo() {
    char32_t c = em(p_);
    switch (estado_) {
      case Estado::InicioEsquema:
        if (!ascii_alfa(c)) return false;  // without a base URL nothing relative parses
        buffer_ += ascii_minuscula(c);
        estado_ = Estado::Esquema;
        return true;

      case Estado::Esquema:
        if (ascii_alfa(c) || ascii_digito(c) || c == '+' || c == '-' || c == '.') {
          buffer_ += ascii_minuscula(c);
          return true;
        }
        if (c != ':') return false;
        url_.esquema = utf8_codificar(buffer_);
        buffer_.clear();
        especial_ = especial(url_.esquema);
        if (url_.esquema == "file") {
          estado_ = Estado::Arquivo;
        } else if (especial_) {
          estado_ = Estado::BarrasAutoridadeEspecial;
        } else if (resto().starts_with(U"/")) {
          estado_ = Estado::CaminhoOuAutoridade;
          ++p_;
        } else {
          opaco_ = std::string();
          estado_ = Estado::CaminhoOpaco;
        }
        return true;

      case Estado::BarrasAutoridadeEspecial:
        estado_ = Estado::IgnorarBarras;
        if (c == '/' && resto().starts_with(U"/"))
          ++p_;
        else
          --p_;
        return true;

      case Estado::IgnorarBarras:
        if (c != '/' && c != '\\') {
          estado_ = Estado::Autoridade;
          --p_;
        }
        return true;

      case Estado::CaminhoOuAutoridade:
        if (c == '/') {
          estado_ = Estado::Autoridade;
        } else {
          estado_ = Estado::Caminho;
          --p_;
        }
        return true;

      case Estado::Autoridade:
        if (c == '@') {
          if (arroba_) buffer_ = U"%40" + buffer_;
          arroba_ = true;
          for (char32_t b : buffer_) {
            if (b == ':' && !senha_) {
              senha_ = true;
              continue;
            }
            codificar_por_cento(senha_ ? url_.senha : url_.usuario, b, conjunto_usuario);
          }
          buffer_.clear();
        } else if (c == kFim || barra(c) || c == '?' || c == '#') {
          if (arroba_ && buffer_.empty()) return false;
          p_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
          buffer_.clear();
          estado_ = Estado::Host;
        } else {
          buffer_ += c;
        }
        return true;

      case Estado::Host:
        if (c == ':' && !colchetes_) {
          if (buffer_.empty()) return false;
          if (!definir_host()) return false;
          estado_ = Estado::Porta;
        } else if (c == kFim || barra(c) || c == '?' || c == '#') {
          --p_;
          if (especial_ && buffer_.empty()) return false;
          if (!definir_host()) return false;
          estado_ = Estado::InicioCaminho;
        } else {
          if (c == '[') colchetes_ = true;
          if (c == ']') colchetes_ = false;
          buffer_ += c;
        }
        return true;

      case Estado::Porta:
        if (ascii_digito(c)) {
          porta_ = std::min<std::uint32_t>(porta_ * 10 + (c - '0'), 65536);
          tem_porta_ = true;
          return true;
        }
        if (c != kFim && !barra(c) && c != '?' && c != '#') return false;
        if (tem_porta_) {
          if (porta_ > 65535) return false;
          if (porta_padrao(url_.esquema) != porta_) url_.porta = static_cast<std::uint16_t>(porta_);
        }
        estado_ = Estado::InicioCaminho;
        --p_;
        return true;

      case Estado::Arquivo:
        url_.host = "";
        if (c == '/' || c == '\\') {
          estado_ = Estado::BarraArquivo;
        } else {
          estado_ = Estado::Caminho;
          --p_;
        }
        return true;

      case Estado::BarraArquivo:
        if (c == '/' || c == '\\') {
          estado_ = Estado::HostArquivo;
        } else {
          estado_ = Estado::Caminho;
          --p_;
        }
        return true;

      case Estado::HostArquivo:
        if (c == kFim || c == '/' || c == '\\' || c == '?' || c == '#') {
          --p_;
          if (letra_de_unidade(buffer_)) {
            // "file://c:/" names a drive, not a host: the letter goes on into the path.
            segmento_ = utf8_codificar(buffer_);
            estado_ = Estado::Caminho;
          } else if (buffer_.empty()) {
            estado_ = Estado::InicioCaminho;
          } else {
            if (!definir_host()) return false;
            if (url_.host == "localhost") url_.host = "";
            estado_ = Estado::InicioCaminho;
          }
        } else {
          buffer_ += c;
        }
        return true;

      case Estado::InicioCaminho:
        if (especial_) {
          estado_ = Estado::Caminho;
          if (c != '/' && c != '\\') --p_;
        } else if (c == '?') {
          url_.consulta = "";
          estado_ = Estado::Consulta;
        } else if (c == '#') {
          url_.fragmento = "";
          estado_ = Estado::Fragmento;
        } else if (c != kFim) {
          estado_ = Estado::Caminho;
          if (c != '/') --p_;
        }
        return true;

      case Estado::Caminho:
        if (c == kFim || barra(c) || c == '?' || c == '#') {
          if (segmento_ponto_ponto(buffer_)) {
            encurtar_caminho();
            if (!barra(c)) segmentos_.emplace_back();
          } else if (segmento_ponto(buffer_)) {
            if (!barra(c)) segmentos_.emplace_back();
          } else {
            if (url_.esquema == "file" && segmentos_.empty() && letra_de_unidade(buffer_)) segmento_[1] = ':';
            segmentos_.push_back(segmento_);
          }
          buffer_.clear();
          segmento_.clear();
          if (c == '?') {
            url_.consulta = "";
            estado_ = Estado::Consulta;
          } else if (c == '#') {
            url_.fragmento = "";
            estado_ = Estado::Fragmento;
          }
        } else {
          buffer_ += c;
          codificar_por_cento(segmento_, c, conjunto_caminho);
        }
        return true;

      case Estado::CaminhoOpaco:
        if (c == '?') {
          url_.consulta = "";
          estado_ = Estado::Consulta;
        } else if (c == '#') {
          url_.fragmento = "";
          estado_ = Estado::Fragmento;
        } else if (c != kFim) {
          codificar_por_cento(*opaco_, c, conjunto_c0);
        }
        return true;

      case Estado::Consulta:
        if (c == '#') {
          url_.fragmento = "";
          estado_ = Estado::Fragmento;
        } else if (c != kFim) {
          codificar_por_cento(*url_.consulta, c, especial_ ? conjunto_consulta_especial : conjunto_consulta);
        }
        return true;

      case Estado::Fragmento:
        if (c != kFim) codificar_por_cento(*url_.fragmento, c, conjunto_fragmento);
        return true;
    }
    return false;
  }

  bool definir_host() {
    auto host = analisar_host(buffer_, !especial_);
    if (!host) return false;
    url_.host = std::move(*host);
    buffer_.clear();
    return true;
  }

  std::u32string e_;
  std::ptrdiff_t p_ = 0;
  Estado estado_ = Estado::InicioEsquema;
  std::u32string buffer_;
  std::string segmento_;  // buffer_ percent-encoded, built alongside it in the path state
  bool especial_ = false, arroba_ = false, senha_ = false, colchetes_ = false, tem_porta_ = false;
  std::uint32_t porta_ = 0;
  std::vector<std::string> segmentos_;
  std::optional<std::string> opaco_;
  Url url_;
};

}  // namespace

std::string Url::href() const {
  std::string saida = esquema + ":";
  if (host) {
    saida += "//";
    if (!usuario.empty() || !senha.empty()) {
      saida += usuario;
      if (!senha.empty()) saida += ":" + senha;
      saida += "@";
    }
    saida += *host;
    if (porta) saida += ":" + std::to_string(*porta);
  } else if (caminho.starts_with("//")) {
    // Without this the first empty segment would read back as a host.
    saida += "/.";
  }
  saida += caminho;
  if (consulta) saida += "?" + *consulta;
  if (fragmento) saida += "#" + *fragmento;
  return saida;
}

std::optional<Url> analisar_url(std::string_view entrada) {
  auto texto = utf8_decodificar(entrada);
  std::size_t inicio = 0, fim = texto.size();
  while (inicio < fim && texto[inicio] <= 0x20) ++inicio;
  while (fim > inicio && texto[fim - 1] <= 0x20) --fim;
  std::u32string limpo;
  limpo.reserve(fim - inicio);
  for (std::size_t i = inicio; i < fim; ++i)
    if (texto[i] != '\t' && texto[i] != '\n' && texto[i] != '\r') limpo += texto[i];
  return Analisador(std::move(limpo)).analisar();
}

}  // namespace vorlane
