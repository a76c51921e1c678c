// The frameless main window with its webview on GTK 3 + WebKitGTK 4.1.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>

#include "base/resultado.hpp"
#include "comandos/ponte.hpp"
#include "janela/ciclo_de_vida.hpp"
#include "janela/estado_da_janela.hpp"
#include "plataforma/janela.hpp"
#include "plataforma/linux/gobject.hpp"
#include "plataforma/linux/pastas_xdg.hpp"

namespace vorlane::linux {

// Physical rectangles of the connected monitors.
std::vector<Retangulo> monitores_conectados();

class JanelaPrincipalGtk final : public Janela {
 public:
  struct Opcoes {
    const PastasXdg& pastas;
    const Ponte& ponte;
    std::optional<PlanoDeRestauro> plano;       // saved geometry, if any
    std::function<DecisaoDeFechar()> ao_fechar; // the close handler, attached at set-up
    std::function<void()> ao_mudar_tamanho;     // the page learns of resizes through events
  };

  static Resultado<std::unique_ptr<JanelaPrincipalGtk>> criar(Opcoes opcoes);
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

  void ligar_fechamento(std::function<DecisaoDeFechar()> ao_fechar) { ao_fechar_ = std::move(ao_fechar); }
  EstadoDaJanela estado_atual() const;
  WebKitWebView* webview() const { return view_; }
  GtkWindow* janela_gtk() const { return janela_; }
  std::pair<int, int> tamanho_logico() const;

 private:
  explicit JanelaPrincipalGtk(Opcoes opcoes);
  Status montar();
  void aplicar(const std::optional<PlanoDeRestauro>& plano);
  static gboolean ao_configurar(GtkWidget*, GdkEventConfigure*, gpointer);
  static gboolean ao_mudar_estado(GtkWidget*, GdkEventWindowState*, gpointer);
  static gboolean ao_apertar_botao(GtkWidget*, GdkEventButton*, gpointer);
  static gboolean ao_pedir_exclusao(GtkWidget*, GdkEvent*, gpointer);

  Opcoes opcoes_;
  std::function<DecisaoDeFechar()> ao_fechar_;
  GtkWindow* janela_ = nullptr;
  WebKitWebView* view_ = nullptr;
  Ref<WebKitWebContext> contexto_;
  GdkEvent* ultimo_clique_ = nullptr;  // the button press a page "start dragging" continues
  EstadoDaJanela estado_{};
  bool maximizada_ = false;
  bool tela_cheia_ = false;
};

}  // namespace vorlane::linux
