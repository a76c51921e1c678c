#include "atualizacao/comandos.hpp"

#include <future>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>

#include "atualizacao/aceitacao.hpp"
#include "atualizacao/download.hpp"
#include "atualizacao/maior_versao.hpp"
#include "atualizacao/minisign.hpp"
#include "atualizacao/registro.hpp"
#include "atualizacao/status.hpp"
#include "atualizacao/texto.hpp"

namespace vorlane {
namespace {

using S = StatusDeAtualizacao;

// One command run: its statuses, log lines and single answer.
class Execucao {
 public:
  Execucao(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p, Responder r)
      : c_(c), p_(p), responder_(std::move(r)) {}

  const std::string& atual() const { return c_.versao_atual; }

  void publicar(const S& s) const {
    p_.laco.no_laco([&publicador = p_.publicador, texto = s.texto()] { publicador.publicar(texto); });
  }

  void anotar(std::string_view passo, std::string_view detalhe) const {
    vorlane::anotar(p_.pastas, p_.relogio, passo, detalhe);
  }

  void terminar(const S& s) {
    publicar(s);
    p_.laco.no_laco([r = std::move(responder_), j = s.json()] { r(j); });
  }

  void recusar(std::string_view frase) {
    p_.laco.no_laco([r = std::move(responder_), f = std::string(frase)] { r(Recusa{f}); });
  }

  // The acceptance test, logging its refusal; the signature it vouched for when accepted.
  std::optional<AssinaturaMinisign> aceitar(const Lancamento& l, const ChavePublica& chave, const Semver& atual) const {
    auto aceito = aceitar_lancamento(l.versao, l.assinatura, chave, atual, ler_maior_versao(p_.pastas));
    if (!aceito) {
      anotar("recusada-anti-rollback", aceito.erro().mensagem);
      return std::nullopt;
    }
    return std::move(*aceito);
  }

 private:
  const ConfiguracaoDeAtualizacao& c_;
  const PortasDaAtualizacao& p_;
  Responder responder_;
};

// Download, signature, installer start, all on one open package: only the bytes verified are started.
Status baixar_e_instalar(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p, const Execucao& e,
                         const ChavePublica& chave, const AssinaturaMinisign& assinatura, const Lancamento& l,
                         const std::string& versao) {
  auto pasta = pasta_dos_pacotes(p.pastas);
  if (pasta.empty()) return Erro{"pasta local desconhecida"};
  auto pacote = p.processo.criar_pacote(pasta);
  if (!pacote) return pacote.erro();
  if (auto s = baixar_pacote(p.https, l.url, **pacote,
                             [&](int pct) { e.publicar(S::baixando(c.versao_atual, versao, pct)); });
      !s)
    return s;
  if (auto s = verificar_pacote(chave, assinatura, **pacote); !s) return s;
  if (auto s = (*pacote)->iniciar(c.argumentos_do_instalador); !s) return s;
  // The installer runs; the shell cleans up on its own loop and the process ends there.
  std::promise<void> feito;
  p.laco.no_laco([&] {
    if (p.limpeza_de_saida) p.limpeza_de_saida();
    p.processo.encerrar(0);
    feito.set_value();
  });
  feito.get_future().wait();
  return Ok{};
}

}  // namespace

void verificar_atualizacao(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p, Responder responder) {
  Execucao e(c, p, std::move(responder));
  e.publicar(S::verificando(c.versao_atual));
  e.anotar("verificando", c.versao_atual);
  auto chave = ler_chave_publica(c.chave_publica);
  if (!chave) {
    e.anotar("recusada-sem-chave-publica", "check");
    return e.terminar(S::falha(c.versao_atual, kFraseIndisponivel, "check"));
  }
  auto atualizador = Atualizador::montar(c);
  if (!atualizador) {
    e.anotar("falha-configuracao", atualizador.erro().mensagem);
    return e.recusar(kFraseIndisponivel);
  }
  e.anotar("updater-pronto", texto_do_feed(c));
  e.anotar("consultando-feed", texto_do_feed(c));
  auto achado = atualizador->consultar(p.https);
  if (!achado) {
    e.anotar("falha-verificacao", achado.erro().mensagem);
    return e.terminar(S::falha(c.versao_atual, kFraseVerificacao, "check"));
  }
  if (*achado && e.aceitar(**achado, *chave, atualizador->atual())) {
    auto versao = std::string(aparar((*achado)->versao));
    e.anotar("disponivel", versao);
    return e.terminar(S::disponivel(c.versao_atual, versao));
  }
  e.anotar("em-dia", c.versao_atual);
  e.terminar(S::ocioso(c.versao_atual));
}

void instalar_atualizacao(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p, Responder responder) {
  Execucao e(c, p, std::move(responder));
  e.publicar(S::baixando(c.versao_atual, std::nullopt, 0));
  auto chave = ler_chave_publica(c.chave_publica);
  if (!chave) {
    e.anotar("recusada-sem-chave-publica", "download");
    return e.terminar(S::falha(c.versao_atual, kFraseIndisponivel, "download"));
  }
  auto atualizador = Atualizador::montar(c);
  if (!atualizador) return e.recusar(kFraseIndisponivel);
  auto achado = atualizador->consultar(p.https);
  if (!achado) {
    e.anotar("falha-verificacao", achado.erro().mensagem);
    return e.terminar(S::falha(c.versao_atual, kFraseVerificacao, "check"));
  }
  if (!*achado) return e.terminar(S::ocioso(c.versao_atual));
  const Lancamento& lancamento = **achado;
  auto assinatura = e.aceitar(lancamento, *chave, atualizador->atual());
  if (!assinatura) return e.terminar(S::ocioso(c.versao_atual));
  auto versao = std::string(aparar(lancamento.versao));
  e.anotar("baixando", versao);
  if (auto s = baixar_e_instalar(c, p, e, *chave, *assinatura, lancamento, versao); !s) {
    e.anotar("falha-instalacao", s.erro().mensagem);
    return e.terminar(S::falha(c.versao_atual, kFraseInstalacao, "download"));
  }
  e.anotar("instalada", versao);
  e.terminar(S::baixado(c.versao_atual, versao));
}

void reiniciar_para_atualizar(const ConfiguracaoDeAtualizacao& c, const PortasDaAtualizacao& p) {
  anotar(p.pastas, p.relogio, "reiniciando", c.versao_atual);
  if (p.limpeza_de_saida) p.limpeza_de_saida();
  auto erro = p.processo.reiniciar();
  std::cerr << "[vorlane] não foi possível reiniciar: " << erro.mensagem << '\n';
}

void registrar_comandos_de_atualizacao(Ponte& ponte, PortasDaAtualizacao portas, ConfiguracaoDeAtualizacao c) {
  struct Contexto {
    ConfiguracaoDeAtualizacao c;
    PortasDaAtualizacao p;
  };
  // Shared with every worker, so a running task never outlives what it reads.
  auto ctx = std::make_shared<const Contexto>(Contexto{std::move(c), std::move(portas)});
  using Corpo = void (*)(const ConfiguracaoDeAtualizacao&, const PortasDaAtualizacao&, Responder);
  auto em_segundo_plano = [ctx](Corpo corpo) {
    return [ctx, corpo](const Args&, const Responder& r) {
      try {
        std::thread([ctx, corpo, r] { corpo(ctx->c, ctx->p, r); }).detach();
      } catch (const std::system_error&) {
        r(Recusa{std::string(kFraseIndisponivel)});
      }
    };
  };
  ponte.registrar({"verificar_atualizacao", {}, em_segundo_plano(verificar_atualizacao)});
  ponte.registrar({"instalar_atualizacao", {}, em_segundo_plano(instalar_atualizacao)});
  ponte.registrar({"reiniciar_para_atualizar", {}, [ctx](const Args&, const Responder&) {
                     reiniciar_para_atualizar(ctx->c, ctx->p);
                   }});
}

}  // namespace vorlane
