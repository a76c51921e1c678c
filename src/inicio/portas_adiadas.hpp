// The ports whose services the first frame does not need, held back until the page has painted:
// a call made earlier waits for that moment and is then served, never refused.
#pragma once
#include "inicio/depois_da_pintura.hpp"
#include "plataforma/cofre_do_sistema.hpp"
#include "plataforma/https.hpp"
#include "plataforma/notificacoes.hpp"

namespace vorlane {

class CofreAdiado final : public CofreDoSistema {
 public:
  CofreAdiado(CofreDoSistema& cofre, DepoisDaPrimeiraPintura& espera) : cofre_(cofre), espera_(espera) {}
  void disponivel(std::function<void(bool)> resposta) override;
  void ler(std::function<void(std::optional<std::string>)> resposta) override;
  void gravar(std::string texto, std::function<void(bool)> resposta) override;
  void apagar(std::function<void()> pronto) override;

 private:
  CofreDoSistema& cofre_;
  DepoisDaPrimeiraPintura& espera_;
};

class NotificacoesAdiadas final : public Notificacoes {
 public:
  NotificacoesAdiadas(Notificacoes& notificacoes, DepoisDaPrimeiraPintura& espera)
      : notificacoes_(notificacoes), espera_(espera) {}
  void mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) override;

 private:
  Notificacoes& notificacoes_;
  DepoisDaPrimeiraPintura& espera_;
};

// The update engine calls it from its own threads, which block here until the release.
class HttpsAdiado final : public Https {
 public:
  HttpsAdiado(Https& https, DepoisDaPrimeiraPintura& espera) : https_(https), espera_(espera) {}
  Status obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) override;

 private:
  Https& https_;
  DepoisDaPrimeiraPintura& espera_;
};

}  // namespace vorlane
