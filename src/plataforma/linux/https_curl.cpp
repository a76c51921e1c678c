/*
 * Fetches an https address with libcurl and passes the body to a callback piece by piece, blocking
 * the calling thread until the transfer ends. obter sets up a new handle for each call and lends
 * ao_receber a Transferencia. That function can only tell libcurl to stop, so it leaves the reason
 * in the struct, where obter looks before it turns to libcurl's own result. The destructor undoes
 * the global initialisation, so no transfer may still be running then.
 */
#include "plataforma/linux/https_curl.hpp"

#include <memory>

#include <curl/curl.h>

namespace vorlane {
namespace {

struct LiberarCurl {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Transferencia {
  CURL* h;
  // A reference is enough because the transfer ends before obter returns.
  const AoPedaco& ao_pedaco;
  long status_http = 0;  // set when a body arrived with a non-2xx status
  bool interrompida = false;
};

bool sucesso(long status) { return status >= 200 && status <= 299; }

// libcurl passes 1 as the item size, so n alone is the byte count.
size_t ao_receber(char* dados, size_t, size_t n, void* contexto) {
  auto& t = *static_cast<Transferencia*>(contexto);
  long status = 0;
  curl_easy_getinfo(t.h, CURLINFO_RESPONSE_CODE, &status);
  // Keeps an error page away from ao_pedaco: a 404 with a body stores 404 and stops at its first
  // piece.
  if (!sucesso(status)) {
    t.status_http = status;
    return CURL_WRITEFUNC_ERROR;
  }
  curl_off_t tamanho = -1;
  curl_easy_getinfo(t.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
  std::optional<std::uint64_t> total;
  // libcurl gives -1 when the length is unknown, as in a chunked answer; total then stays empty,
  // while 0 is a real length.
  if (tamanho >= 0) total = static_cast<std::uint64_t>(tamanho);
  if (!t.ao_pedaco({reinterpret_cast<const std::uint8_t*>(dados), n}, total)) {
    t.interrompida = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return n;
}

}  // namespace

HttpsCurl::HttpsCurl(std::string ca_extra) : ca_extra_(std::move(ca_extra)) {}

HttpsCurl::~HttpsCurl() {
  if (iniciada_) curl_global_cleanup();
}

Status HttpsCurl::obter(const std::string& url, std::string_view aceitar, const AoPedaco& ao_pedaco) {
  if (!url.starts_with("https://")) return Erro{"endereço não é https"};
  // The TLS library starts with the first transfer, not with the process: start-up never needs it.
  std::call_once(inicio_, [this] { iniciada_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  std::unique_ptr<CURL, LiberarCurl> h(curl_easy_init());
  if (!h) return Erro{"libcurl indisponível"};
  std::unique_ptr<curl_slist, LiberarCurl> cabecalhos(
      curl_slist_append(nullptr, ("Accept: " + std::string(aceitar)).c_str()));
  Transferencia t{h.get(), ao_pedaco};
  char erro[CURL_ERROR_SIZE] = "";
  auto agente = "Vorlane/" + std::string(config::kVersao);
  CURL* c = h.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
  // A transfer that moves less than one byte a second for half a minute has stalled.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
  // Stops libcurl from using signals for its time-outs, which do not mix with threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, agente.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ao_receber);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // The default CA path (the system store) stays in force beside this file.
  if (!ca_extra_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca_extra_.c_str());

  CURLcode r = curl_easy_perform(c);
  // Looked at before r, because either deliberate stop makes curl_easy_perform report a mere write
  // error that would hide the cause.
  if (t.interrompida) return Erro{"transferência interrompida"};
  if (t.status_http != 0) return Erro{"HTTP " + std::to_string(t.status_http)};
  if (r != CURLE_OK) return Erro{*erro ? std::string(erro) : std::string(curl_easy_strerror(r))};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // An error answer without a body never reaches ao_receber: an empty 404 ends in CURLE_OK and is
  // caught only here.
  if (!sucesso(status)) return Erro{"HTTP " + std::to_string(status)};
  return Ok{};
}

}  // namespace vorlane
