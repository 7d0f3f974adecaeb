/*
 * Rebuilds the program's indexes from a small window. The constructor builds the widgets with
 * MontaJanelaTarefa and wires the two buttons. A click on "&Iniciar" runs GeraIndices with the bar
 * as its progress, shows the outcome in a box and closes the window. While the run lasts both
 * buttons are disabled, and reject checks the cancel button's state, so Esc cannot close the
 * window mid-run.
 */
#include "backup/ufmGeraIndice.h"

#include "app/QtOcupacao.h"
#include "app/QtProgresso.h"
#include "app/base/Presenter.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "backup/ufmJanelaTarefa.h"
#include "backup/ugGeraIndice.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace gdvorn {

TfmGeraIndice::TfmGeraIndice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmGeraIndice"));
    const JanelaTarefa j = MontaJanelaTarefa(
        this, {QStringLiteral("Indexar Arquivos"),
               QStringLiteral("Esta opção deve ser utilizada quando ocorrer interrupções não previstas (queda de "
                              "energia, travamento do computador) durante o uso do sistema.\n\n"
                              "Se os arquivos estiverem danificados, a indexação pode não ser concluída; nesse caso, "
                              "restaure uma cópia de segurança."),
               QStringLiteral("laIndexar"), QStringLiteral("Indexando arquivos ..."), QStringLiteral("prIndexar"),
               QStringLiteral("bbIniciar"), QStringLiteral("bbCancel"), 630, 350});
    laIndexar = j.rotulo;
    prIndexar = j.barra;
    bbIniciar = j.iniciar;
    bbCancel = j.cancelar;
    connect(bbIniciar, &QPushButton::clicked, this, Protegido([this] { bbIniciarClick(); }));
    // The cancel button goes straight to the base reject: the button is disabled during the run,
    // so it cannot fire then.
    connect(bbCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

void TfmGeraIndice::reject()
{
    // Esc closes the window as Cancel does, and not while the rebuild runs.
    if (bbCancel->isEnabled())
        QDialog::reject();
}

void TfmGeraIndice::bbIniciarClick()
{
    // falhou receives the 1-based number of the failed step, or 0 when every step succeeded; falha
    // receives the text that the box shows on failure.
    QString falha;
    int falhou = 0;
    {
        // The buttons, the label and the bar come back however the run ends, before its box.
        Ocupacao ocupacao;
        ocupacao.desabilita({bbCancel, bbIniciar}).mostra({laIndexar, prIndexar});
        QtProgresso progresso(prIndexar);
        falhou = GeraIndices(*dmGDVorn, dmEntradaDados, progresso, RecriaIndiceExclusivo, &falha);
    }
    // Success and failure both use the warning kind, and the window closes with accept either way.
    presenter().show(MessageKind::Warning, falhou != 0 ? falha : QStringLiteral("Arquivos indexados com sucesso."),
                     {MessageButton::Ok});
    accept();
}

} // namespace gdvorn
