/*
 * Downloads one address with blocking WinHTTP calls and hands the body to a callback piece by
 * piece. The constructor prepares one session with its time-outs and redirect rules; each download
 * then opens its own connection and request on it. The status is checked before any body byte is
 * delivered, and the byte count is compared with the announced length at the end.
 */
#include "plataforma/windows/https_winhttp.hpp"

#include <vector>

#include "configuracao.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

constexpr int kSegundosParaConectar = 20;
// A transfer that receives nothing for half a minute has stalled.
constexpr int kSegundosSemDados = 30;

bool sucesso(DWORD status) { return status >= 200 && status <= 299; }

std::optional<DWORD> numero_do_cabecalho(HINTERNET pedido, DWORD qual) {
  DWORD valor = 0;
  DWORD tamanho = sizeof valor;
  if (!WinHttpQueryHeaders(pedido, qual | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX, &valor, &tamanho,
                           WINHTTP_NO_HEADER_INDEX))
    return std::nullopt;
  return valor;
}

// Read as text because the numeric query used for the status fills only 32 bits, too few for a
// body of 4 GiB or more. A missing, overlong or malformed header gives no value, which means size
// unknown and not an error.
std::optional<std::uint64_t> tamanho_anunciado(HINTERNET pedido) {
  wchar_t texto[32];
  DWORD tamanho = sizeof texto;
  if (!WinHttpQueryHeaders(pedido, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, texto, &tamanho,
                           WINHTTP_NO_HEADER_INDEX))
    return std::nullopt;
  wchar_t* fim = nullptr;
  unsigned long long n = wcstoull(texto, &fim, 10);
  // Rejects text without digits and text with anything after them, such as "12x".
  if (fim == texto || *fim != L'\0') return std::nullopt;
  return n;
}

}  // namespace

HttpsWinHttp::HttpsWinHttp()
    : sessao_(WinHttpOpen(largo("Vorlane/" + std::string(config::kVersao)).c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)) {
  if (!sessao_) {
    // Before Windows 8.1 the automatic proxy type does not exist.
    sessao_.reset(WinHttpOpen(largo("Vorlane/" + std::string(config::kVersao)).c_str(),
                              WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  }
  // A constructor can't return an error, so the empty session stays and obter reports it on each
  // call.
  if (!sessao_) return;
  // In order: name resolution, connection, send, receive.
  WinHttpSetTimeouts(sessao_.get(), kSegundosParaConectar * 1000, kSegundosParaConectar * 1000,
                     kSegundosSemDados * 1000, kSegundosSemDados * 1000);
  DWORD politica = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  WinHttpSetOption(sessao_.get(), WINHTTP_OPTION_REDIRECT_POLICY, &politica, sizeof politica);
  DWORD maximo = 5;
  WinHttpSetOption(sessao_.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &maximo, sizeof maximo);
}

Status HttpsWinHttp::obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) {
  if (!url.starts_with("https://")) return Erro{"endereço não é https"};
  if (!sessao_) return Erro{"WinHTTP indisponível"};
  std::wstring endereco = largo(url);
  URL_COMPONENTS partes{};
  partes.dwStructSize = sizeof partes;
  // A length of -1 with a null pointer asks for a pointer into endereco instead of a copy. The
  // parts aren't null-terminated, so the strings below are built from pointer and length.
  partes.dwHostNameLength = static_cast<DWORD>(-1);
  partes.dwUrlPathLength = static_cast<DWORD>(-1);
  partes.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(endereco.c_str(), 0, 0, &partes) || partes.nScheme != INTERNET_SCHEME_HTTPS)
    return Erro{"endereço https inválido"};
  std::wstring host(partes.lpszHostName, partes.dwHostNameLength);
  std::wstring caminho(partes.lpszUrlPath, partes.dwUrlPathLength);
  // The query arrives apart from the path: "/a" and "?b=1" become "/a?b=1".
  caminho.append(partes.lpszExtraInfo, partes.dwExtraInfoLength);
  if (caminho.empty()) caminho = L"/";

  Internet conexao(WinHttpConnect(sessao_.get(), host.c_str(), partes.nPort, 0));
  if (!conexao) return erro_do_windows("conexão recusada");
  // Declared after the connection, so it is closed first on every return.
  Internet pedido(WinHttpOpenRequest(conexao.get(), L"GET", caminho.c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
  if (!pedido) return erro_do_windows("pedido recusado");
  std::wstring cabecalho = L"Accept: " + largo(aceitar);
  if (!WinHttpSendRequest(pedido.get(), cabecalho.c_str(), static_cast<DWORD>(cabecalho.size()),
                          WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(pedido.get(), nullptr))
    return erro_do_windows("falha de rede ou de TLS");
  auto status = numero_do_cabecalho(pedido.get(), WINHTTP_QUERY_STATUS_CODE);
  if (!status) return erro_do_windows("resposta sem status");
  if (!sucesso(*status)) return Erro{"HTTP " + std::to_string(*status)};

  auto total = tamanho_anunciado(pedido.get());
  std::uint64_t recebido = 0;
  // Reused for each read: the callback must copy what it wants to keep.
  std::vector<std::uint8_t> pedaco(1 << 16);
  for (;;) {
    DWORD lidos = 0;
    if (!WinHttpReadData(pedido.get(), pedaco.data(), static_cast<DWORD>(pedaco.size()), &lidos))
      return erro_do_windows("transferência interrompida");
    // A successful read of zero bytes marks the end of the body.
    if (lidos == 0) break;
    recebido += lidos;
    if (!ao_pedaco({pedaco.data(), lidos}, total)) return Erro{"transferência interrompida"};
  }
  // Catches a body that ended early without a read error: 600 bytes of an announced 1000 fail
  // here. By then the callback has already received them, so its caller must discard them on
  // error. Without an announced length nothing is compared.
  if (total && recebido != *total) return Erro{"transferência interrompida"};
  return Ok{};
}

}  // namespace vorlane::windows
