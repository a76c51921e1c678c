// Resize handles for a frameless window whose page reaches its edges (no compositor, so no
// shadow for the client-side frame to hold its handles in).
#pragma once
#include <gtk/gtk.h>

namespace vorlane::linux {

// Wraps conteudo in an overlay with thin input-only handles along its edges and corners.
GtkWidget* com_bordas_de_redimensionar(GtkWidget* conteudo);

}  // namespace vorlane::linux
