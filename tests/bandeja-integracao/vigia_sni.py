#!/usr/bin/python3
"""A minimal StatusNotifierWatcher plus host: records what an item offers and clicks it.

Prints one fact per line (flushed) so the shell script can assert on them:
  vigia pronto
  registrou <service> (remetente <unique name>)
  <property facts, the exported menu's items>
  chamou Activate / chamou ContextMenu
With --so-registra it only records registrations.
"""
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
XML = """<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface></node>"""

# Where the host asks for the context menu (root-window coordinates).
MENU_X, MENU_Y = 300, 200

itens = []
SO_REGISTRA = "--so-registra" in sys.argv  # a restarted panel's watcher: record, do not click


def diz(linha):
    print(linha, flush=True)


def chamar_item(conexao, servico, metodo, parametros, tipo_resposta=None):
    return conexao.call_sync(servico, "/StatusNotifierItem", ITEM, metodo, parametros,
                             tipo_resposta, Gio.DBusCallFlags.NONE, 5000, None)


def examinar(conexao, servico):
    todas = conexao.call_sync(servico, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
                              GLib.Variant("(s)", (ITEM,)), GLib.VariantType("(a{sv})"),
                              Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    diz(f"id {todas.get('Id')}")
    diz(f"titulo {todas.get('Title')}")
    diz(f"categoria {todas.get('Category')}")
    diz(f"estado {todas.get('Status')}")
    diz(f"item-e-menu {str(todas.get('ItemIsMenu')).lower()}")
    nome_do_icone, imagens_da_dica, titulo_da_dica, texto_da_dica = todas["ToolTip"]
    diz(f"dica titulo={titulo_da_dica} texto={texto_da_dica!r} icone={nome_do_icone!r}")
    for largura, altura, bytes_ in todas["IconPixmap"]:
        diz(f"pixmap {largura}x{altura} {len(bytes_)} bytes")
        x, y = 3, 5  # bytes of one pixel, to catch a wrong byte order
        i = (y * largura + x) * 4
        diz(f"pixel({x},{y}) " + " ".join(f"{b:02x}" for b in bytes_[i:i + 4]))
    menu = todas.get("Menu")
    diz(f"menu-exportado {menu}")
    if menu:
        revisao, (raiz, props_da_raiz, filhos) = conexao.call_sync(
            servico, menu, "com.canonical.dbusmenu", "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
            GLib.VariantType("(u(ia{sv}av))"), Gio.DBusCallFlags.NONE, 5000, None).unpack()
        diz(f"menu-raiz {raiz} children-display={props_da_raiz.get('children-display')}")
        for id_, props, netos in filhos:
            diz(f"menu-item {id_} {props.get('label')!r} tipo={props.get('type', 'standard')} "
                f"habilitado={props.get('enabled', True)} visivel={props.get('visible', True)} filhos={len(netos)}")
    chamar_item(conexao, servico, "Activate", GLib.Variant("(ii)", (10, 10)))
    diz("chamou Activate")
    chamar_item(conexao, servico, "ContextMenu", GLib.Variant("(ii)", (MENU_X, MENU_Y)))
    diz("chamou ContextMenu")
    return False


def metodo(conexao, remetente, caminho, interface, nome, parametros, chamada):
    if nome == "RegisterStatusNotifierItem":
        servico = parametros.unpack()[0]
        itens.append(servico)
        chamada.return_value(None)
        diz(f"registrou {servico} (remetente {remetente})")
        conexao.emit_signal(None, "/StatusNotifierWatcher", WATCHER, "StatusNotifierItemRegistered",
                            GLib.Variant("(s)", (servico,)))
        # Reading the item from inside its registration call would deadlock it: it waits for our answer.
        if not SO_REGISTRA:
            GLib.idle_add(examinar, conexao, servico)
    elif nome == "RegisterStatusNotifierHost":
        chamada.return_value(None)


def propriedade(conexao, remetente, caminho, interface, nome):
    return {
        "RegisteredStatusNotifierItems": GLib.Variant("as", itens),
        "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
        "ProtocolVersion": GLib.Variant("i", 0),
    }[nome]


def main():
    laco = GLib.MainLoop()
    conexao = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    no = Gio.DBusNodeInfo.new_for_xml(XML)
    conexao.register_object("/StatusNotifierWatcher", no.interfaces[0], metodo, propriedade, None)

    def pronto(*_):
        diz("vigia pronto")

    def perdido(*_):
        diz("vigia perdeu o nome")
        laco.quit()

    Gio.bus_own_name_on_connection(conexao, WATCHER, Gio.BusNameOwnerFlags.NONE, pronto, perdido)
    laco.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
