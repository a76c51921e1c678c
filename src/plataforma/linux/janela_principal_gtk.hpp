// The frameless main window with its webview on GTK 3 + WebKitGTK 4.1.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>

#include "base/resultado.hpp"
#include "plataforma/janela_principal.hpp"
#include "plataforma/linux/gobject.hpp"

namespace vorlane::linux {

class JanelaPrincipalGtk final : public JanelaPrincipal {
 public:
  static Resultado<std::unique_ptr<JanelaPrincipalGtk>> criar(OpcoesDaJanelaPrincipal opcoes);
  ~JanelaPrincipalGtk() override;

  void desminimizar() override;
  void mostrar() override;
  void focar() override;
  void esconder() override;
  void minimizar() override;
  void centralizar() override;
  void fechar() override;
  bool maximizada() const override;
  void alternar_maximizar() override;
  void definir_tamanho(int largura, int altura) override;
  void iniciar_arrasto() override;

  void entregar(std::string_view evento, const Json& carga) override;
  EstadoDaJanela estado_atual() const override;
  std::pair<int, int> tamanho_logico() const override;
  void ligar_fechamento(std::function<DecisaoDeFechar()> ao_fechar) override { ao_fechar_ = std::move(ao_fechar); }

  GtkWindow* janela_gtk() const { return janela_; }

 private:
  explicit JanelaPrincipalGtk(OpcoesDaJanelaPrincipal opcoes);
  Status montar();
  void aplicar(const std::optional<PlanoDeRestauro>& plano);
  std::optional<Retangulo> area_de_trabalho() const;  // logical pixels of the window's monitor
  static gboolean ao_configurar(GtkWidget*, GdkEventConfigure*, gpointer);
  static gboolean ao_mudar_estado(GtkWidget*, GdkEventWindowState*, gpointer);
  static gboolean ao_apertar_botao(GtkWidget*, GdkEventButton*, gpointer);
  static gboolean ao_pedir_exclusao(GtkWidget*, GdkEvent*, gpointer);

  OpcoesDaJanelaPrincipal opcoes_;
  std::function<DecisaoDeFechar()> ao_fechar_;
  GtkWindow* janela_ = nullptr;
  WebKitWebView* view_ = nullptr;
  Ref<WebKitWebContext> contexto_;
  GdkEvent* ultimo_clique_ = nullptr;  // the button press a page "start dragging" continues
  // The size last asked for, until the window manager confirms it: centring right after a
  // resize must use it, not the size the window still reports.
  std::optional<std::pair<int, int>> tamanho_pedido_;
  EstadoDaJanela estado_{};
  bool maximizada_ = false;
  bool tela_cheia_ = false;
};

class HostDoWebviewGtk final : public HostDoWebview {
 public:
  Resultado<std::unique_ptr<JanelaPrincipal>> criar(OpcoesDaJanelaPrincipal opcoes) override;
  std::vector<Retangulo> monitores() const override;
  // The save dialog's parent; nullptr before the window exists.
  GtkWindow* janela_gtk() const { return janela_; }

 private:
  GtkWindow* janela_ = nullptr;
};

}  // namespace vorlane::linux
