#pragma once
// What the tests of an operation refused by the engine share: the windows of the import and the analysis
// wizards that run an operation on a progress bar, opened on the page whose button runs it, what the
// user sees of a window and the stored declaration.

#include "app/base/Database.h"
#include "app/ugExcecao.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmImportacao.h"

#include "tests/workflows/BancadaAnalise.h"
#include "RecusaDoMotor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <memory>

namespace gdvorn::test {

// The analysis bench with the end of the program counted instead of asked for: a foreseen failure lets the
// program go on.
class BancadaRecusa : public BancadaAnalise {
public:
    BancadaRecusa() { m_anterior = setTerminaPrograma([this] { ++m_terminacoes; }); }
    ~BancadaRecusa() { setTerminaPrograma(m_anterior); }
    int terminacoes() const { return m_terminacoes; }

private:
    std::function<void()> m_anterior;
    int m_terminacoes = 0;
};

enum JanelaDaOperacao { Importacao00, Importacao02, Analise00, Analise01 };

// A window on the page whose operation is pressed.
struct JanelaAberta {
    std::unique_ptr<TfmAssistente> assistente;
    QPushButton *operacao = nullptr;
    QPushButton *cancelar = nullptr;
    TPaginaAssistente *seguinte = nullptr; // the page the operation leads to when it succeeds
    QObject *fonte = nullptr;             // what tells that the run is under way (for a cause that comes then)
};

// The import's page 00 given `arquivo` and page 02 over the work tables as they are (its first line
// ticked); the analysis' page 00 given `arquivo` and its page 01 after `arquivo` is analysed, drive C:
// chosen. No `operacao` when the analysis does not reach page 01.
inline JanelaAberta abreJanela(JanelaDaOperacao janela, const QString &arquivo)
{
    JanelaAberta a;
    if (janela == Importacao00 || janela == Importacao02) {
        a.assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        a.assistente->show();
        a.assistente->inicia();
        if (janela == Importacao00) {
            auto *p00 = pagina<TfmImport00>(*a.assistente);
            p00->arquivo->setText(arquivo);
            a.operacao = p00->BtAvancar;
            a.cancelar = p00->BtCancelar;
            a.seguinte = pagina<TfmImport02>(*a.assistente);
        } else {
            auto *p02 = pagina<TfmImport02>(*a.assistente);
            p02->AnoImportacao = 2010;
            a.assistente->mostra(p02);
            p02->LEmpresas->item(0)->setCheckState(Qt::Checked);
            a.operacao = p02->BtConcluir;
            a.cancelar = p02->BtCancelar;
            a.seguinte = pagina<TfmImport03>(*a.assistente);
        }
        return a;
    }
    a.assistente = CriaAnalise(nullptr);
    a.assistente->show();
    a.assistente->inicia();
    if (janela == Analise00) {
        auto *p00 = pagina<TfmAnalis00>(*a.assistente);
        p00->arquivo->setText(arquivo);
        a.operacao = p00->bbAvancar;
        a.cancelar = p00->bbCancelar;
        a.seguinte = pagina<TfmAnalis01>(*a.assistente);
        a.fonte = p00->memoNomeArquivo;
    } else if (auto *p01 = pagina01(*a.assistente, arquivo)) {
        p01->cbDrive->setCurrentIndex(p01->cbDrive->findText(QStringLiteral("Drive C:")));
        a.operacao = p01->BtConcluir;
        a.cancelar = p01->BtCancelar;
        a.seguinte = pagina<TfmAnalis02>(*a.assistente);
        a.fonte = p01->pbConsistencia;
    }
    return a;
}

// What the user sees of a window: each named control shown or hidden, enabled or not, with a button's
// caption, an edit's text and a shown bar's value.
inline QStringList aspecto(QWidget &janela)
{
    QStringList r;
    for (QWidget *w : janela.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString l = w->objectName() + (w->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
                    (w->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            l += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
        if (auto *e = qobject_cast<QLineEdit *>(w))
            l += QStringLiteral(" [") + e->text() + QLatin1Char(']');
        if (auto *p = qobject_cast<QProgressBar *>(w); p && p->isVisible())
            l += QLatin1Char(' ') + QString::number(p->value());
        r << l;
    }
    return r;
}

// The stored declaration.
inline QStringList guardadas() { return LinhasGravadas() + linhas(QStringLiteral("select * from bd8resp")); }

} // namespace gdvorn::test
