/*
 * Checks the cleaning of notification titles and bodies through one table. Each row gives the
 * input, whether line breaks are kept, and the exact output; the same flag picks the length limit
 * for the row.
 */
#include "comandos/gerais/texto_de_notificacao.hpp"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

struct Caso {
  const char* nome;
  std::string entrada;
  bool multilinha;
  std::string esperado;
};

std::string repetir(std::string_view pedaco, int vezes) {
  std::string s;
  for (int i = 0; i < vezes; ++i) s += pedaco;
  return s;
}

TEST(TextoDeNotificacao, LimpaComoARegraManda) {
  // Literals are split after \x7F and the like because a hex escape would swallow a following "b"
  // as another digit. The NUL row passes its length, or the string would end at "a". In the cut
  // row 499 "x", a space and "y" make 501 characters, so the cut at 500 drops the "y" and leaves
  // the space.
  const Caso casos[] = {
      {"tab e quebra viram espaço no título", "a\tb\n c", false, "a b c"},
      {"corpo guarda as quebras com um espaço de cada lado", "linha 1  \n\n  linha 2", true, "linha 1 \n\n linha 2"},
      {"só brancos no título somem", "  \t\n  ", false, ""},
      {"só brancos no corpo somem", "  \t\n  ", true, ""},
      {"quebras nas pontas do corpo são aparadas", "\n\nolá\n", true, "olá"},
      {"retorno de carro vira espaço mesmo no corpo", "a\r\nb", true, "a \nb"},
      {"DEL e controles C1 viram espaço",
       "a\x7F"
       "b\xC2\x85"
       "c\xC2\x9F"
       "d",
       false, "a b c d"},
      {"NUL vira espaço", std::string("a\0b", 3), false, "a b"},
      {"espaços repetidos colapsam", "  muitos     espaços  ", false, "muitos espaços"},
      {"espaço rígido interno fica, nas pontas sai", "\u00A0a\u00A0 b\u00A0", false, "a\u00A0 b"},
      {"espaço ideográfico aparado", "\u3000olá\u3000", false, "olá"},
      {"título corta em 120 caracteres, não bytes", repetir("ç", 130), false, repetir("ç", 120)},
      {"corpo corta em 500 caracteres", repetir("é", 600), true, repetir("é", 500)},
      {"o corte vem depois do aparo e pode deixar espaço no fim", repetir("x", 499) + " y", true,
       repetir("x", 499) + " "},
      {"marcação passa como texto", "<b>oi</b> & tchau", true, "<b>oi</b> & tchau"},
      {"UTF-8 inválido vira o caractere de substituição",
       "a\xFF"
       "b",
       false,
       "a\uFFFD"
       "b"},
  };
  for (const auto& c : casos) {
    // Titles are single-line and bodies multi-line, so the flag is enough to choose the limit,
    // which counts characters.
    auto limite = c.multilinha ? kLimiteDoCorpo : kLimiteDoTitulo;
    EXPECT_EQ(limpar_texto_de_notificacao(c.entrada, c.multilinha, limite), c.esperado) << c.nome;
  }
}

}  // namespace
}  // namespace vorlane
