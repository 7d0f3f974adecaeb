#!/usr/bin/python3
# What a screen reader hears of a program, read from the accessibility bus of the session (AT-SPI, through
# pyatspi), for the tests named *Leitor*: it registers for the events a reader listens to and writes each one
# on a line as it arrives, in the bus's order:
#   E <event>|<role>|<name>|<detail1>
# and answers the lines it reads:
#   foco      D <role>|<name>|<description>|<text>|<selected items>   of the object of the last focus event
#             ("-" for an interface the object does not have)
#   estados   S <role>|<state>;...   of the object of the last focus event, its states as the bus names them
#             ("checked", "checkable", "focused" ...), sorted
#   focos     F <role>|<name>|<description>;;...   each object a focus event named since the last request, its
#             description read as the event arrived, as a reader reads it then
#   janelas   J <name>|<description>|<texts>;;...   each window activated since the last request, its description
#             and its texts read as it was activated: a reader presents a dialog by its title, then its texts (the
#             captions shown of three words or more that label nothing, in the order of the tree, one blank
#             between them), or its description when it has none
#   repetido  R 1 when the last focus event named the object the focus event before it named (a reader takes
#             that for no move and says nothing), else R 0
#   ancestrais  A <role>:<name>;...   the containers of the object of the last focus event, innermost first,
#             up to its window (those a reader names as the focus enters them)
#   registra  its listeners registered again; "registrado" once done
#   fim       ends
# "pronto" once it listens. Names are read when the event arrives, as a reader reads them.
import sys

import pyatspi
from gi.repository import GLib

EVENTOS = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:checked",
    "object:state-changed:selected",
    "object:text-changed:insert",
    "object:text-changed:delete",
    "object:text-caret-moved",
    "object:text-selection-changed",
    "object:selection-changed",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
]

ultimo_foco = None
# The objects of the last two focus events, held so that neither's place is taken by another.
focos_ultimos = [None, None]
focos = []
janelas = []


def linha(texto):
    sys.stdout.write(texto.replace("\n", " ") + "\n")
    sys.stdout.flush()


def papel(obj):
    try:
        return obj.getRoleName()
    except Exception:
        return "?"


def nome(obj):
    try:
        return obj.name or ""
    except Exception:
        return "?"


def ao_evento(ev):
    global ultimo_foco
    if ev.type == "focus:" or (ev.type == "object:state-changed:focused" and ev.detail1 == 1):
        ultimo_foco = ev.source
    if ev.type == "focus:":
        focos_ultimos[:] = [focos_ultimos[1], ev.source]
        try:
            descricao = ev.source.description or ""
        except Exception:
            descricao = "?"
        focos.append("%s|%s|%s" % (papel(ev.source), nome(ev.source), descricao))
    linha("E %s|%s|%s|%d" % (ev.type, papel(ev.source), nome(ev.source), ev.detail1))


# The containers a reader does not look into for a window's texts: their captions are parts of a control.
PARTES = {"combo box", "list box", "menu", "menu bar", "scroll pane", "split pane", "table", "tree", "tree table"}


def mostrado(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def textos_da_janela(obj, achados, limite=2000):
    try:
        filhos = list(obj)[:200]
    except Exception:
        return
    for filho in filhos:
        if filho is None or len(achados) >= limite or not mostrado(filho) or papel(filho) in PARTES:
            continue
        try:
            solto = papel(filho) in ("label", "static") and not filho.getRelationSet()
        except Exception:
            solto = False
        if solto and len(nome(filho).split()) >= 3:
            achados.append(nome(filho))
        textos_da_janela(filho, achados, limite)


def ao_ativar(ev):
    try:
        descricao = ev.source.description or ""
    except Exception:
        descricao = "?"
    achados = []
    textos_da_janela(ev.source, achados)
    janelas.append("%s|%s|%s" % (nome(ev.source), descricao, " ".join(achados)))


def selecionados(obj):
    nomes = []
    try:
        sel = obj.querySelection()
        for i in range(sel.nSelectedChildren):
            nomes.append(nome(sel.getSelectedChild(i)))
        return nomes
    except NotImplementedError:
        pass
    except Exception:
        return nomes
    for filho in list(obj)[:200]:
        if filho is None:
            continue
        try:
            if filho.getState().contains(pyatspi.STATE_SELECTED):
                nomes.append(nome(filho))
        except Exception:
            pass
    return nomes


def descreve(obj):
    if obj is None:
        return "D -|-|-|-|-"
    try:
        descricao = obj.description or ""
    except Exception:
        descricao = "?"
    try:
        t = obj.queryText()
        texto = t.getText(0, t.characterCount)
    except NotImplementedError:
        texto = "-"
    except Exception:
        texto = "?"
    # A combo box's choice: its selected item, or its list's.
    itens = selecionados(obj)
    if not itens and papel(obj) == "combo box":
        try:
            for filho in obj:
                if filho is not None:
                    itens += selecionados(filho)
        except Exception:
            pass
    return "D %s|%s|%s|%s|%s" % (papel(obj), nome(obj), descricao, texto, ";".join(itens) or "-")


def estados(obj):
    if obj is None:
        return "S -|-"
    try:
        nomes = sorted(pyatspi.stateToString(e) for e in obj.getState().getStates())
    except Exception:
        nomes = ["?"]
    return "S %s|%s" % (papel(obj), ";".join(nomes))


def ancestrais(obj):
    nomes = []
    try:
        pai = obj.parent if obj is not None else None
        while pai is not None and papel(pai) != "application" and len(nomes) < 50:
            nomes.append("%s:%s" % (papel(pai), nome(pai)))
            pai = pai.parent
    except Exception:
        pass
    return "A " + ";".join(nomes)


def ao_ler(fonte, condicao):
    pedido = sys.stdin.readline()
    if not pedido or pedido.strip() == "fim":
        pyatspi.Registry.stop()
        return False
    if pedido.strip() == "foco":
        linha(descreve(ultimo_foco))
    if pedido.strip() == "estados":
        linha(estados(ultimo_foco))
    if pedido.strip() == "focos":
        linha("F " + ";;".join(focos))
        del focos[:]
    if pedido.strip() == "janelas":
        linha("J " + ";;".join(janelas))
        del janelas[:]
    if pedido.strip() == "repetido":
        linha("R %d" % (focos_ultimos[1] is not None and focos_ultimos[0] == focos_ultimos[1]))
    if pedido.strip() == "ancestrais":
        linha(ancestrais(ultimo_foco))
    if pedido.strip() == "registra":
        # Registered again, for a program that read the listeners while they were being registered and
        # missed some: it hears each of them now.
        pyatspi.Registry.deregisterEventListener(ao_evento, *EVENTOS)
        pyatspi.Registry.registerEventListener(ao_evento, *EVENTOS)
        pyatspi.Registry.deregisterEventListener(ao_ativar, "window:activate")
        pyatspi.Registry.registerEventListener(ao_ativar, "window:activate")
        linha("registrado")
    return True


pyatspi.Registry.registerEventListener(ao_evento, *EVENTOS)
pyatspi.Registry.registerEventListener(ao_ativar, "window:activate")
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, ao_ler)
linha("pronto")
pyatspi.Registry.start()
