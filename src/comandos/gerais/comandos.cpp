#include "comandos/gerais/comandos.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "base/base64.hpp"
#include "base/url.hpp"
#include "comandos/gerais/nome_de_arquivo.hpp"
#include "comandos/gerais/texto_de_notificacao.hpp"
#include "base/unicode.hpp"
#include "configuracao.hpp"

namespace vorlane {

namespace {

// Wide enough for the longest text that can be shown: 120 characters of 4 bytes are 480 bytes, and
// 500 are 2000.
constexpr std::size_t kLimiteDoTituloRecebido = 960;  // bytes, before cleaning
constexpr std::size_t kLimiteDoCorpoRecebido = 4000;
constexpr std::size_t kLimiteDeCopia = 1'048'576;
// 52,428,800 bytes make 17,476,267 groups of three, the last one partial, and each group takes 4
// characters: 69,905,068.
constexpr std::size_t kLimiteDoBase64 = 69'905'068;  // the Base64 length of kLimiteDoConteudo
constexpr std::size_t kLimiteDoConteudo = 52'428'800;
constexpr std::size_t kLimiteDoEndereco = 2048;
constexpr std::array<std::string_view, 3> kEsquemasAceitos = {"https", "mailto", "tel"};

constexpr const char* kArquivoGrandeDemais = "arquivo grande demais para salvar pelo aplicativo";

}  // namespace

void notificar(const Args& args, Notificacoes& notificacoes, Responder responder) {
  const auto& titulo = args.texto("titulo");
  const auto& corpo = args.texto("corpo");
  if (titulo.size() > kLimiteDoTituloRecebido || corpo.size() > kLimiteDoCorpoRecebido)
    return responder(Recusa{"notificação grande demais"});
  auto titulo_limpo = limpar_texto_de_notificacao(titulo, false, kLimiteDoTitulo);
  // Tested after cleaning, because a title made of spaces or control characters is empty only
  // then. An empty body is accepted.
  if (titulo_limpo.empty()) return responder(Recusa{"notificação sem título"});
  notificacoes.mostrar(std::move(titulo_limpo), limpar_texto_de_notificacao(corpo, true, kLimiteDoCorpo),
                       [responder = std::move(responder)](bool mostrou) {
                         if (mostrou) return responder(Json(nullptr));
                         responder(Recusa{"não foi possível notificar"});
                       });
}

Resposta copiar_texto(const Args& args, AreaDeTransferencia& area) {
  const auto& texto = args.texto("texto");
  if (texto.size() > kLimiteDeCopia) return Recusa{"texto grande demais para copiar"};
  // Other control characters, such as tabs and line feeds, may be copied.
  if (texto.find('\0') != std::string::npos) return Recusa{"texto inválido"};
  if (!area.copiar_texto(texto)) return Recusa{"não foi possível copiar"};
  return Json(nullptr);
}

void salvar_arquivo(const Args& args, DialogoDeSalvar& dialogo, GravadorDeArquivo& gravador, Responder responder) {
  // The name rule comes first so a refused type is reported even for oversized content.
  auto nome = nome_de_arquivo_seguro(args.texto("nome"));
  if (!nome) return responder(Recusa{"tipo de arquivo não permitido"});
  const auto& base64 = args.texto("conteudoBase64");
  if (base64.size() > kLimiteDoBase64) return responder(Recusa{kArquivoGrandeDemais});
  auto decodificado = base64_decodificar(base64);
  if (!decodificado) return responder(Recusa{"conteúdo inválido"});
  // Still needed after the check on the Base64 length: 69,905,068 characters without padding
  // decode to 52,428,801 bytes, one past the limit.
  if (decodificado->size() > kLimiteDoConteudo) return responder(Recusa{kArquivoGrandeDemais});

  // std::function needs a copyable callback; sharing the buffer means that copying the callback
  // does not copy up to 50 MiB of content. It also keeps the bytes alive while the dialog is open.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*decodificado));
  dialogo.escolher(std::move(*nome), [&gravador, bytes, responder = std::move(responder)](Escolha escolha) {
    // Cancelling is an ordinary outcome, answered with false; true means the file was written.
    if (std::holds_alternative<Cancelado>(escolha)) return responder(Json(false));
    const auto* destino = std::get_if<std::filesystem::path>(&escolha);
    // A choice that is neither a cancel nor a path cannot be written to.
    if (!destino) return responder(Recusa{"destino inválido"});
    if (!gravador.gravar(*destino, *bytes)) return responder(Recusa{"não foi possível salvar o arquivo"});
    responder(Json(true));
  });
}

Resposta abrir_link(const Args& args, Abridor& abridor) {
  const auto& url = args.texto("url");
  if (url.size() > kLimiteDoEndereco) return Recusa{"endereço longo demais"};
  // aparar_espacos returns a view into the decoded temporary, which lives until the end of this
  // statement; utf8_codificar copies the text before then. Splitting the expression would need a
  // named string for the decoded text.
  auto endereco = analisar_url(utf8_codificar(aparar_espacos(utf8_decodificar(url))));
  if (!endereco) return Recusa{"endereço inválido"};
  if (std::find(kEsquemasAceitos.begin(), kEsquemasAceitos.end(), endereco->esquema) == kEsquemasAceitos.end())
    return Recusa{"endereço recusado: esquema " + endereco->esquema};
  // mailto and tel addresses have no host to require, so these two checks are for https alone.
  if (endereco->esquema == "https") {
    if (!endereco->usuario.empty() || !endereco->senha.empty()) return Recusa{"endereço recusado: credencial embutida"};
    if (!endereco->host || endereco->host->empty()) return Recusa{"endereço recusado: sem host"};
  }
  // Opens the address as rebuilt from the parsed parts, not the page's text, so what is opened is
  // what was checked.
  if (!abridor.abrir(endereco->href())) return Recusa{"não foi possível abrir o endereço"};
  return Json(nullptr);
}

Json info_do_app(const std::string& motor) {
  Json identidade = Json::object();
  identidade["versao"] = config::kVersao;
  identidade["plataforma"] = config::kPlataforma;
  identidade["arquitetura"] = config::kArquitetura;
  identidade["motor"] = motor;
  return identidade;
}

void registrar_comandos_gerais(Ponte& ponte, PortasGerais portas, const std::string& motor) {
  // The capture refers to the port itself, not to the portas parameter, which is gone once this
  // function returns. The other captures follow the same pattern.
  ponte.registrar({"notificar", {"titulo", "corpo"}, [&n = portas.notificacoes](const Args& a, Responder r) {
                     notificar(a, n, std::move(r));
                   }});
  // Both permission commands answer true without asking the notification port; a failure to show
  // shows up in notificar.
  ponte.registrar({"pedir_notificacao", {}, sincrono([](const Args&) -> Resposta { return Json(true); })});
  ponte.registrar({"notificacao_permitida", {}, sincrono([](const Args&) -> Resposta { return Json(true); })});
  ponte.registrar({"copiar_texto", {"texto"}, sincrono([&a = portas.area_de_transferencia](const Args& args) {
                     return copiar_texto(args, a);
                   })});
  ponte.registrar({"salvar_arquivo",
                   {"nome", "conteudoBase64"},
                   [&d = portas.dialogo_de_salvar, &g = portas.gravador](const Args& a, Responder r) {
                     salvar_arquivo(a, d, g, std::move(r));
                   }});
  ponte.registrar(
      {"abrir_link", {"url"}, sincrono([&ab = portas.abridor](const Args& args) { return abrir_link(args, ab); })});
  // The identity is built once, at registration, and copied into the command, so motor need not
  // outlive this call.
  ponte.registrar(
      {"info_do_app", {}, sincrono([identidade = info_do_app(motor)](const Args&) -> Resposta { return identidade; })});
}

}  // namespace vorlane
