/*
 * Builds the common layout of a task window onto a given dialog and returns the created widgets so
 * the caller can keep them. The layout is a read-only hint text, a label and a progress bar hidden
 * until a run starts, and a right-aligned row with "&Iniciar" and "&Cancelar". Every widget is
 * parented to the dialog.
 */
#include "backup/ufmJanelaTarefa.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

JanelaTarefa MontaJanelaTarefa(QDialog *janela, const NomesTarefa &nomes)
{
    janela->setWindowTitle(nomes.legenda);
    DefineIconesBorda(*janela, IconesBorda::Nenhum);
    janela->resize(nomes.largura, nomes.altura);
    JanelaTarefa j;
    auto *layout = new QVBoxLayout(janela);
    j.meDicas = new QPlainTextEdit(janela);
    j.meDicas->setObjectName(QStringLiteral("meDicas"));
    j.meDicas->setReadOnly(true);
    j.meDicas->setFocusPolicy(Qt::NoFocus);
    j.meDicas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    j.meDicas->setPlainText(nomes.dicas);
    layout->addWidget(j.meDicas);
    j.rotulo = new QLabel(nomes.rotulo, janela);
    j.rotulo->setObjectName(nomes.nomeRotulo);
    // The label and the bar stay hidden until the caller shows them for a run.
    j.rotulo->hide();
    layout->addWidget(j.rotulo);
    j.barra = new QProgressBar(janela);
    j.barra->setObjectName(nomes.nomeBarra);
    j.barra->hide();
    layout->addWidget(j.barra);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    j.iniciar = new QPushButton(QStringLiteral("&Iniciar"), janela);
    j.iniciar->setObjectName(nomes.nomeIniciar);
    // "&Iniciar" is the default button, so Enter starts the task. "&Cancelar" is not auto-default,
    // so focus on it never makes it take Enter.
    j.iniciar->setDefault(true);
    j.cancelar = new QPushButton(QStringLiteral("&Cancelar"), janela);
    j.cancelar->setObjectName(nomes.nomeCancelar);
    j.cancelar->setAutoDefault(false);
    botoes->addWidget(j.iniciar);
    botoes->addWidget(j.cancelar);
    layout->addLayout(botoes);
    j.iniciar->setFocus();
    // The instructions, which no focus reaches, heard with the button the window opens on.
    DescreveTextos(janela, j.iniciar);
    return j;
}

} // namespace gdvorn
