/*
 * Decodes a PNG held in memory into flat RGBA rows. The chunks are walked in file order, each
 * checked for length and CRC; the header gives the dimensions and the image data is gathered into
 * one buffer. After the end chunk that buffer is inflated to exactly the size the dimensions call
 * for, and the row filters are undone. Each check that fails returns an error instead of a partial
 * image.
 */
#include "png.hpp"

#include <zlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace vorlane::gerador {
namespace {

constexpr std::string_view kAssinatura = "\x89PNG\r\n\x1a\n";

// Big-endian, as PNG stores its numbers: 00 00 01 00 gives 256. The span must hold at least four
// bytes.
std::uint32_t ler_u32(std::span<const std::uint8_t> b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// Picks the neighbour closest to a + b - c, ties going to a, then b. With a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b wins.
std::uint8_t paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the per-row filters in place of the inflated scanlines (filter byte + row bytes each).
Resultado<std::vector<std::uint8_t>> desfiltrar(std::span<const std::uint8_t> linhas, std::size_t largura_em_bytes,
                                                std::size_t altura) {
  // The left neighbour is the same channel of the previous pixel, four bytes back.
  constexpr std::size_t bpp = 4;
  std::vector<std::uint8_t> saida(largura_em_bytes * altura);
  for (std::size_t y = 0; y < altura; ++y) {
    std::uint8_t filtro = linhas[y * (largura_em_bytes + 1)];
    const std::uint8_t* origem = &linhas[y * (largura_em_bytes + 1) + 1];
    std::uint8_t* linha = &saida[y * largura_em_bytes];
    const std::uint8_t* acima = y > 0 ? linha - largura_em_bytes : nullptr;
    for (std::size_t x = 0; x < largura_em_bytes; ++x) {
      // The neighbours come from the output, not the input: filters refer to bytes already
      // restored, so rows must go top to bottom and bytes left to right.
      int a = x >= bpp ? linha[x - bpp] : 0;
      int b = acima ? acima[x] : 0;
      int c = acima && x >= bpp ? acima[x - bpp] : 0;
      int previsto;
      switch (filtro) {
        case 0:
          previsto = 0;
          break;
        case 1:
          previsto = a;
          break;
        case 2:
          previsto = b;
          break;
        case 3:
          // The sum is an int and does not wrap: 200 and 100 give 150.
          previsto = (a + b) / 2;
          break;
        case 4:
          previsto = paeth(a, b, c);
          break;
        default:
          return Erro{"filtro de linha desconhecido: " + std::to_string(filtro)};
      }
      // The cast keeps the sum modulo 256, as the filters require: 250 + 10 becomes 4.
      linha[x] = static_cast<std::uint8_t>(origem[x] + previsto);
    }
  }
  return saida;
}

}  // namespace

Resultado<ImagemRgba> ler_png_rgba(std::span<const std::uint8_t> arquivo) {
  if (arquivo.size() < kAssinatura.size() ||
      std::string_view(reinterpret_cast<const char*>(arquivo.data()), kAssinatura.size()) != kAssinatura)
    return Erro{"não é um PNG"};

  ImagemRgba imagem;
  std::vector<std::uint8_t> comprimido;
  bool fim = false;
  for (std::size_t pos = kAssinatura.size(); !fim;) {
    // Twelve bytes are the least a chunk takes: length, type and CRC, four each. pos never passes
    // the end, so the subtraction cannot wrap. A file without IEND also ends here.
    if (arquivo.size() - pos < 12) return Erro{"PNG truncado"};
    std::uint32_t tamanho = ler_u32(arquivo.subspan(pos));
    if (tamanho > arquivo.size() - pos - 12) return Erro{"PNG truncado"};
    auto tipo_e_dados = arquivo.subspan(pos + 4, 4 + tamanho);
    auto dados = tipo_e_dados.subspan(4);
    std::string_view tipo(reinterpret_cast<const char*>(tipo_e_dados.data()), 4);
    // The CRC covers type and data but not the length.
    if (crc32(0, tipo_e_dados.data(), static_cast<uInt>(tipo_e_dados.size())) !=
        ler_u32(arquivo.subspan(pos + 8 + tamanho)))
      return Erro{"CRC errado no bloco " + std::string(tipo)};
    pos += 12 + tamanho;

    if (tipo == "IHDR") {
      if (dados.size() != 13) return Erro{"IHDR inválido"};
      imagem.largura = ler_u32(dados);
      imagem.altura = ler_u32(dados.subspan(4));
      // depth 8, colour type 6 (RGBA), deflate, standard filters, no interlace
      if (dados[8] != 8 || dados[9] != 6 || dados[10] != 0 || dados[11] != 0 || dados[12] != 0)
        return Erro{"só PNG RGBA de 8 bits sem entrelaçamento"};
      // The limit also bounds the buffer below: at most 4096 rows of 16385 bytes, about 64 MiB.
      if (imagem.largura == 0 || imagem.altura == 0 || imagem.largura > 4096 || imagem.altura > 4096)
        return Erro{"dimensões inválidas"};
    } else if (tipo == "IDAT") {
      // The compressed stream may be split over several IDAT chunks and inflates only once joined.
      comprimido.insert(comprimido.end(), dados.begin(), dados.end());
    } else if (tipo == "IEND") {
      fim = true;
    }
  }
  // A header with zero width was refused above, so zero here means that none was read.
  if (imagem.largura == 0) return Erro{"PNG sem IHDR"};

  const std::size_t largura_em_bytes = std::size_t{imagem.largura} * 4;
  std::vector<std::uint8_t> linhas((largura_em_bytes + 1) * imagem.altura);
  // uncompress takes the capacity here and leaves the count written, which exposes a stream that
  // ends too early.
  uLongf obtido = static_cast<uLongf>(linhas.size());
  if (uncompress(linhas.data(), &obtido, comprimido.data(), static_cast<uLong>(comprimido.size())) != Z_OK ||
      obtido != linhas.size())
    return Erro{"dados de imagem inválidos"};

  auto rgba = desfiltrar(linhas, largura_em_bytes, imagem.altura);
  if (!rgba) return rgba.erro();
  imagem.rgba = std::move(rgba.valor());
  return imagem;
}

}  // namespace vorlane::gerador
