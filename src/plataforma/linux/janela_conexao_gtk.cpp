#include "plataforma/linux/janela_conexao_gtk.hpp"

#include "configuracao.hpp"
#include "conexao/regras.hpp"
#include "plataforma/linux/downloads_webkit.hpp"

namespace vorlane::linux {
namespace {

// The completion close runs as its own main-loop task, never inside the policy decision;
// the weak reference makes it a no-op if the window is already gone.
void fechar_depois(GtkWindow* janela) {
  auto* ref = g_new0(GWeakRef, 1);
  g_weak_ref_init(ref, janela);
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer dados) -> gboolean {
        if (auto* viva = static_cast<GObject*>(g_weak_ref_get(static_cast<GWeakRef*>(dados)))) {
          gtk_window_close(GTK_WINDOW(viva));
          g_object_unref(viva);
        }
        return G_SOURCE_REMOVE;
      },
      ref,
      [](gpointer dados) {
        g_weak_ref_clear(static_cast<GWeakRef*>(dados));
        g_free(dados);
      });
}

gboolean negar_permissao(WebKitWebView*, WebKitPermissionRequest* pedido, gpointer) {
  webkit_permission_request_deny(pedido);
  return TRUE;
}

// Meta's pages live in a window of their own, with none of the shell's rules; it goes when
// they close it or when the connection window goes.
void mostrar_popup(WebKitWebView* popup, gpointer pai) {
  GtkWindow* janela = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_transient_for(janela, GTK_WINDOW(pai));
  gtk_window_set_destroy_with_parent(janela, TRUE);
  gtk_window_set_default_size(janela, kTamanhoDoPopup.largura, kTamanhoDoPopup.altura);
  gtk_window_set_position(janela, GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_container_add(GTK_CONTAINER(janela), GTK_WIDGET(popup));
  g_signal_connect(popup, "close", G_CALLBACK(+[](WebKitWebView* v, gpointer) {
                     gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(v)));
                   }),
                   nullptr);
  gtk_widget_show_all(GTK_WIDGET(janela));
}

}  // namespace

JanelaConexaoGtk::~JanelaConexaoGtk() {
  if (!aberta_) return;
  aberta_->ao_destruir = nullptr;
  gtk_widget_destroy(GTK_WIDGET(aberta_->janela));
}

void JanelaConexaoGtk::destruir() {
  if (aberta_) gtk_widget_destroy(GTK_WIDGET(aberta_->janela));
}

bool JanelaConexaoGtk::abrir(const std::string& endereco, std::function<void()> ao_destruir) {
  Ref<WebKitWebContext> contexto(webkit_web_context_new_ephemeral());
  if (!contexto) return false;
  recusar_downloads(contexto.get());  // Meta's pop-ups share this context
  // A fresh content manager: no script and no message handler, so the page reaches no command.
  g_autoptr(WebKitUserContentManager) conteudo = webkit_user_content_manager_new();
  g_autoptr(WebKitSettings) ajustes = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(ajustes, config::kDevtools);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto.get(), "user-content-manager",
                                            conteudo, "settings", ajustes, nullptr));
  if (!view) return false;
  g_object_ref_sink(view);
  g_signal_connect(view, "decide-policy", G_CALLBACK(ao_decidir), this);
  g_signal_connect(view, "create", G_CALLBACK(ao_criar), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(negar_permissao), nullptr);
  if (!opcoes_.ca_extra.empty()) g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(ao_falhar_tls), this);

  auto* janela = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  if (!janela) {
    g_object_unref(view);
    return false;
  }
  gtk_window_set_title(janela, std::string(kTituloDaConexao).c_str());
  gtk_window_set_role(janela, std::string(kRotuloConexao).c_str());
  gtk_window_set_default_size(janela, kTamanhoDaConexao.largura, kTamanhoDaConexao.altura);
  gtk_window_set_position(janela, GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(janela), GTK_WIDGET(view));
  g_object_unref(view);  // the window holds it now

  aberta_ = std::make_unique<Aberta>(Aberta{janela, std::move(contexto), std::move(ao_destruir)});
  g_signal_connect(janela, "destroy", G_CALLBACK(ao_destruir_janela), this);
  gtk_widget_show_all(GTK_WIDGET(janela));
  gtk_window_present(janela);
  webkit_web_view_load_uri(view, endereco.c_str());
  return true;
}

void JanelaConexaoGtk::ao_destruir_janela(GtkWidget* janela, gpointer dados) {
  auto* self = static_cast<JanelaConexaoGtk*>(dados);
  if (!self->aberta_ || GTK_WIDGET(self->aberta_->janela) != janela) return;
  auto aberta = std::move(self->aberta_);
  if (aberta->ao_destruir) aberta->ao_destruir();
}

// WebKitGTK 2.50 asks here for subframes too and cannot tell them apart, so frames are fenced
// like the page itself.
gboolean JanelaConexaoGtk::ao_decidir(WebKitWebView* view, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo,
                                      gpointer dados) {
  if (tipo != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;  // pop-ups are decided in "create"
  auto* self = static_cast<JanelaConexaoGtk*>(dados);
  auto* navegacao = WEBKIT_NAVIGATION_POLICY_DECISION(decisao);
  WebKitURIRequest* pedido =
      webkit_navigation_action_get_request(webkit_navigation_policy_decision_get_navigation_action(navegacao));
  const char* uri = webkit_uri_request_get_uri(pedido);
  switch (decidir_navegacao(uri ? uri : "", self->opcoes_.host_da_plataforma)) {
    case Navegacao::Permitir:
      webkit_policy_decision_use(decisao);
      break;
    case Navegacao::Concluir:
      webkit_policy_decision_ignore(decisao);
      fechar_depois(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))));
      break;
    case Navegacao::Recusar:
      webkit_policy_decision_ignore(decisao);
      break;
  }
  return TRUE;
}

GtkWidget* JanelaConexaoGtk::ao_criar(WebKitWebView* view, WebKitNavigationAction* acao, gpointer dados) {
  auto* self = static_cast<JanelaConexaoGtk*>(dados);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(acao));
  if (!uri || !popup_permitido(uri, self->opcoes_.dominio_meta)) return nullptr;
  GtkWidget* popup = webkit_web_view_new_with_related_view(view);
  // Tied to the connection window: a pop-up that gets ready after it went is never shown.
  g_signal_connect_object(popup, "ready-to-show", G_CALLBACK(mostrar_popup), gtk_widget_get_toplevel(GTK_WIDGET(view)),
                          GConnectFlags(0));
  return popup;
}

// Test builds only: a certificate from the run's own CA is accepted for its host in this
// window's context, then the page is loaded again.
gboolean JanelaConexaoGtk::ao_falhar_tls(WebKitWebView* view, char* uri, GTlsCertificate* certificado,
                                         GTlsCertificateFlags, gpointer dados) {
  auto* self = static_cast<JanelaConexaoGtk*>(dados);
  auto url = analisar_url(uri ? uri : "");
  // Once per host: a second failure after the allowance is a real one, not a reason to loop.
  if (!url || !url->host || !self->aberta_ || !self->aberta_->hosts_aceitos.insert(*url->host).second) return FALSE;
  g_autoptr(GTlsDatabase) base = g_tls_file_database_new(self->opcoes_.ca_extra.c_str(), nullptr);
  if (!base) return FALSE;
  g_autoptr(GSocketConnectable) identidade = g_network_address_new(url->host->c_str(), url->porta.value_or(443));
  GTlsCertificateFlags falhas =
      g_tls_database_verify_chain(base, certificado, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identidade, nullptr,
                                  G_TLS_DATABASE_VERIFY_NONE, nullptr, nullptr);
  if (falhas != 0) return FALSE;
  webkit_web_context_allow_tls_certificate_for_host(self->aberta_->contexto.get(), certificado, url->host->c_str());
  webkit_web_view_load_uri(view, uri);
  return TRUE;
}

}  // namespace vorlane::linux
