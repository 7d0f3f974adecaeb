/*
 * Base dialog of the backup and restore windows: builds the task window, ties TBackupFile's
 * progress and volume requests to the bar and to message boxes, and handles cancelling. A run is
 * framed by mostraProgresso before it and mostraErroGuardado after it; guardaErro in between keeps
 * only the first error, so one box reports the run.
 */
#include "backup/ufmCopiaSeguranca.h"

#include "app/QtOcupacao.h"
#include "app/QtProgresso.h"
#include "app/base/Presenter.h"
#include "app/ugExcecao.h"
#include "backup/ufmJanelaTarefa.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace gdvorn {

TfmCopiaSeguranca::TfmCopiaSeguranca(QWidget *parent, const QString &legenda, const QString &dicas,
                                     const QString &nomeRotulo, const QString &rotulo, const QString &nomeBarra,
                                     const QString &perguntaCancelar)
    : QDialog(parent), m_perguntaCancelar(perguntaCancelar)
{
    const JanelaTarefa j = MontaJanelaTarefa(this, {legenda, dicas, nomeRotulo, rotulo, nomeBarra,
                                                    QStringLiteral("bbAction"), QStringLiteral("bbCancel")});
    m_rotulo = j.rotulo;
    m_barra = j.barra;
    bbAction = j.iniciar;
    bbCancel = j.cancelar;

    m_progresso = std::make_unique<QtProgresso>(m_barra);
    // The bar follows the percentage, and the window's events are processed after every block so
    // Cancel can reach Stop during a run.
    m_bk.OnProgress = [this](const QString &, bool &, int percentual) {
        m_progresso->setPosition(percentual);
        m_progresso->processaEventos();
    };
    // Set before a subclass's constructor runs, which may wrap this handler, as the backup window
    // does to add its volume-size check.
    m_bk.OnNeedDisk = [this](int numero, bool &continua) { continua = pedeVolume(numero); };
    connect(bbCancel, &QPushButton::clicked, this, Protegido([this] { bbCancelClick(); }));
}

TfmCopiaSeguranca::~TfmCopiaSeguranca() = default;

const EspacoDisco &TfmCopiaSeguranca::espaco() const
{
    // Without an injected m_espaco, one shared default instance serves every dialog.
    static const EspacoDisco sistema;
    return m_espaco ? *m_espaco : sistema;
}

void TfmCopiaSeguranca::mostraProgresso(Ocupacao &ocupacao)
{
    m_erroGuardado.clear();
    m_progresso->setRange(0, 100);
    m_progresso->setPosition(0);
    ocupacao.desabilita({bbAction}).mostra({m_barra, m_rotulo});
    repaint();
}

void TfmCopiaSeguranca::guardaErro(const QString &texto)
{
    // Later errors of the same run are dropped, so the box shows the first cause.
    if (m_erroGuardado.isEmpty())
        m_erroGuardado = texto;
}

void TfmCopiaSeguranca::mostraErroGuardado()
{
    // std::exchange empties the stored text, so a second call shows nothing.
    if (!m_erroGuardado.isEmpty())
        presenter().show(MessageKind::Error, std::exchange(m_erroGuardado, QString()), {MessageButton::Ok});
}

bool TfmCopiaSeguranca::pedeVolume(int numero)
{
    if (presenter().show(MessageKind::Information, QStringLiteral("Insira o volume n° ") + QString::number(numero),
                         {MessageButton::Ok, MessageButton::Cancel}) != MessageButton::Ok)
        return false;
    const QString pasta = QFileInfo(m_arquivo).absolutePath();
    // Repeats until the medium of the archive's folder is ready or the user cancels.
    while (!espaco().pronta(pasta)) {
        // Cancel here too: a medium that never answers must not hold the user for ever.
        if (presenter().show(MessageKind::Information, QStringLiteral("Unidade nao esta preparada."),
                             {MessageButton::Ok, MessageButton::Cancel}) != MessageButton::Ok)
            return false;
    }
    return true;
}

void TfmCopiaSeguranca::bbCancelClick()
{
    // With no run going the dialog just closes; during a run, answering No keeps both the run and
    // the dialog.
    if (m_bk.IsBusy()) {
        if (presenter().show(MessageKind::Confirmation, m_perguntaCancelar, {MessageButton::Yes, MessageButton::No}) !=
            MessageButton::Yes)
            return;
        m_bk.Stop();
    }
    // The base class is called directly; calling reject() here would re-enter this override.
    QDialog::reject();
}

void TfmCopiaSeguranca::reject()
{
    // Escape and closing the window take the same confirmation path as the Cancel button.
    Protege([this] { bbCancelClick(); });
}

} // namespace gdvorn
