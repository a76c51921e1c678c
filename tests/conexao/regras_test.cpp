/*
 * Tests the pure rules of the connection window: which host belongs to the platform, where the
 * window may navigate and which pop-ups may open. They take addresses as text and return a
 * decision, so no window is needed. An address that does not parse gets the refusing answer in
 * each of them.
 */
#include "conexao/regras.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

// Both are bare hosts, without scheme or port, the form in which the rules compare them.
constexpr std::string_view kHost = "app.vorlane.com.br";
constexpr std::string_view kMeta = "facebook.com";

TEST(RegrasDeConexao, TheHostOfTheBuildOriginIsWhatTheParserYields) {
  EXPECT_EQ(host_da_origem("https://App.Vorlane.com.br"), "app.vorlane.com.br");
  EXPECT_EQ(host_da_origem("https://127.0.0.1:48443"), "127.0.0.1");
  // Text that is no origin gives an empty host, not an error; the empty-host test below shows what
  // navigation does with it.
  EXPECT_EQ(host_da_origem("não é origem"), "");
}

TEST(RegrasDeConexao, TheWindowMayOnlyGoWithinThePlatformOriginOrToTheBlankPage) {
  struct Caso {
    std::string endereco;
    Navegacao esperada;
  };
  // The platform host must match whole: neither the parent domain, a subdomain, nor a longer name
  // starting with it passes. Completion is decided before the host rule, since its path on the
  // platform's own host gives Concluir and not Permitir. That path is matched exactly, so a final
  // slash or capitals lose it.
  const Caso casos[] = {
      {"https://app.vorlane.com.br/passagem?t=1", Navegacao::Permitir},
      {"https://app.vorlane.com.br/outra/pagina?x#y", Navegacao::Permitir},
      {"https://app.vorlane.com.br:8443/", Navegacao::Permitir},  // the port is not examined
      {"about:blank", Navegacao::Permitir},
      {"about:blank#x", Navegacao::Recusar},  // the whole address must be about:blank
      {"about:srcdoc", Navegacao::Recusar},
      {"http://app.vorlane.com.br/passagem", Navegacao::Recusar},
      {"https://vorlane.com.br/", Navegacao::Recusar},
      {"https://x.app.vorlane.com.br/", Navegacao::Recusar},
      {"https://app.vorlane.com.br.evil.com/", Navegacao::Recusar},
      {"https://www.facebook.com/login", Navegacao::Recusar},  // Meta only as a pop-up
      {"javascript:alert(1)", Navegacao::Recusar},
      {"data:text/html,oi", Navegacao::Recusar},
      {"não é endereço", Navegacao::Recusar},
      // The completion path ends the flow whatever the scheme and host.
      {"http://127.0.0.1/conectar-whatsapp/concluido", Navegacao::Concluir},
      {"http://127.0.0.1:9/conectar-whatsapp/concluido?ok=1#x", Navegacao::Concluir},
      {"https://app.vorlane.com.br/conectar-whatsapp/concluido", Navegacao::Concluir},
      {"https://qualquer.exemplo/conectar-whatsapp/concluido", Navegacao::Concluir},
      {"http://127.0.0.1/conectar-whatsapp/concluido/", Navegacao::Recusar},
      {"http://127.0.0.1/conectar-whatsapp/CONCLUIDO", Navegacao::Recusar},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.endereco);
    EXPECT_EQ(decidir_navegacao(caso.endereco, kHost), caso.esperada);
  }
}

TEST(RegrasDeConexao, WithoutAPlatformHostNothingButTheBlankPageAndCompletionPass) {
  // An empty host must match nothing, not act as a wildcard.
  EXPECT_EQ(decidir_navegacao("https://app.vorlane.com.br/", ""), Navegacao::Recusar);
  EXPECT_EQ(decidir_navegacao("about:blank", ""), Navegacao::Permitir);
  EXPECT_EQ(decidir_navegacao("http://127.0.0.1/conectar-whatsapp/concluido", ""), Navegacao::Concluir);
}

TEST(RegrasDeConexao, OnlyMetaLoginHostsOpenPopUps) {
  struct Caso {
    std::string endereco;
    bool permitido;
  };
  const Caso casos[] = {
      {"https://facebook.com/dialog/oauth", true},
      {"https://www.facebook.com/v19.0/dialog/oauth?x=1", true},
      {"https://m.business.facebook.com/", true},
      {"https://WWW.FACEBOOK.COM/", true},  // the parser lower-cases the host
      {"https://www.facebook.com:444/", true},
      {"http://www.facebook.com/", false},
      {"https://notfacebook.com/", false},  // the letters without the separating dot
      {"https://facebook.com.evil.com/", false},
      {"https://user@www.facebook.com/", false},
      {"https://:senha@www.facebook.com/", false},
      {"https://app.vorlane.com.br/passagem", false},
      {"about:blank", false},
      {"não é endereço", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.endereco);
    EXPECT_EQ(popup_permitido(caso.endereco, kMeta), caso.permitido);
  }
  // With an empty domain the suffix to look for would be a lone ".", which the host
  // "facebook.com." does end in. An unset domain must therefore refuse by itself.
  EXPECT_FALSE(popup_permitido("https://facebook.com./", ""));
}

}  // namespace
}  // namespace vorlane
