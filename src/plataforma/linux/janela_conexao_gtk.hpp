// The WhatsApp connection window on GTK 3 + WebKitGTK 4.1: a framed window with its own
// ephemeral webview that has no bridge, fenced by the connection rules.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "plataforma/janela_de_conexao.hpp"
#include "plataforma/linux/gobject.hpp"

namespace vorlane::linux {

class JanelaConexaoGtk final : public JanelaDeConexao {
 public:
  struct Opcoes {
    std::string host_da_plataforma;
    std::string dominio_meta;
    std::string ca_extra;  // test builds: a CA file this window trusts besides the system's; empty in release
  };

  explicit JanelaConexaoGtk(Opcoes opcoes) : opcoes_(std::move(opcoes)) {}
  ~JanelaConexaoGtk() override;  // at exit the window goes without an announcement

  void destruir() override;
  bool abrir(const std::string& endereco, std::function<void()> ao_destruir) override;

 private:
  struct Aberta {
    GtkWindow* janela;
    Ref<WebKitWebContext> contexto;  // one per window: nothing of a former attempt carries over
    std::function<void()> ao_destruir;
    std::set<std::string> hosts_aceitos;  // hosts whose test certificate was allowed
  };

  static void ao_destruir_janela(GtkWidget* janela, gpointer dados);
  static gboolean ao_decidir(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer dados);
  static GtkWidget* ao_criar(WebKitWebView*, WebKitNavigationAction*, gpointer dados);
  static gboolean ao_falhar_tls(WebKitWebView*, char* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer dados);

  Opcoes opcoes_;
  std::unique_ptr<Aberta> aberta_;
};

}  // namespace vorlane::linux
