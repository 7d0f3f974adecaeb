// The Tab chain of every wizard page: Tab from the page's first control visits each control the keyboard can
// reach, in the page's order, and comes back to the first; Shift+Tab visits the same ones in reverse. No
// enabled control is out of reach, and none is visited twice in a round.

#include "app/QtPortaoSaida.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "entry/ufmAssistentesVinculos.h"
#include "rules/ufmVerInco.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmRetifDecl.h"

#include "FixtureConsistencia.h"
#include "FixtureTabelas.h"
#include "ProgramFixture.h"
#include "ScriptedPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

using namespace gdvorn;

namespace {

enum class Assistente { Gravacao, Retificacao, Impressao, Importacao, Analise, Inconsistencias, Transferencia, Exclusao, CodigoVinculo };

std::unique_ptr<TfmAssistente> cria(Assistente qual)
{
    switch (qual) {
    case Assistente::Gravacao: return CriaGravacao();
    case Assistente::Retificacao: return CriaRetificacao();
    case Assistente::Impressao: {
        auto a = std::make_unique<TAssistenteImpressao>();
        a->Prepara(QStringLiteral("BD8Emp"), QStringLiteral("BD8Vinc"), QStringLiteral("BD8Resp"), QStringLiteral("2010"), true);
        return a;
    }
    case Assistente::Importacao: return CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
    case Assistente::Analise: return CriaAnalise(nullptr);
    case Assistente::Inconsistencias: return CriaVerInco();
    case Assistente::Transferencia: return CriaAssistenteVinculos(AssistenteVinculos::Transferencia, nullptr);
    case Assistente::Exclusao: return CriaAssistenteVinculos(AssistenteVinculos::Exclusao, nullptr);
    case Assistente::CodigoVinculo: return CriaAssistenteVinculos(AssistenteVinculos::CodigoVinculo, nullptr);
    }
    return nullptr;
}

// A control by its name; a radio button or check box of a group without a name of its own by its group's
// name and its caption.
QString nome(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString n = w->parentWidget() ? nome(w->parentWidget()) : QString();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return n + QLatin1Char(':') + b->text().remove(QLatin1Char('&'));
    return n + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
}

// The controls Tab (or Shift+Tab) visits from `inicio` until it comes back to it; a control visited twice
// (a cycle that never comes back) or a round too long ends the walk, marked.
QList<QWidget *> percorre(QWidget *inicio, bool paraTras)
{
    inicio->setFocus(paraTras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    QList<QWidget *> vistos{QApplication::focusWidget()};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), paraTras ? Qt::Key_Backtab : Qt::Key_Tab,
                        paraTras ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *w = QApplication::focusWidget();
        if (w == vistos.first())
            return vistos;
        const bool repetido = vistos.contains(w);
        vistos << w;
        if (repetido)
            break;
    }
    return vistos << nullptr;
}

QStringList nomes(const QList<QWidget *> &controles)
{
    QStringList n;
    for (const QWidget *w : controles)
        n << nome(w);
    return n;
}

// Reached by the keyboard: in the chain, a group whose focus goes to one of its controls in the chain, or an
// option of an exclusive group whose checked option is in the chain (the arrows move within the group).
bool alcancado(const QWidget *w, const QList<QWidget *> &cadeia)
{
    for (const QWidget *c : cadeia) {
        if (!c)
            continue;
        if (c == w || w->isAncestorOf(c))
            return true;
        const auto *b = qobject_cast<const QAbstractButton *>(w);
        const auto *outro = qobject_cast<const QAbstractButton *>(c);
        if (b && outro && b->autoExclusive() && outro->autoExclusive() && b->parentWidget() == outro->parentWidget())
            return true;
    }
    return false;
}

} // namespace

class tst_ufmAssistentesTab : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<test::ProgramFixture> m_programa;

private slots:
    void init()
    {
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::preencheTabelasValidas(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_programa->create(dmRaveRelatorios);
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        m_programa.reset();
        m_tabelas.reset();
    }

    void cadeiaDaPagina_data();
    void cadeiaDaPagina();
};

void tst_ufmAssistentesTab::cadeiaDaPagina_data()
{
    QTest::addColumn<int>("qual");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<bool>("passoDeMostrar"); // shown by its show step, or as built (its list filled)
    QTest::addColumn<QStringList>("cadeia"); // from the page's first control
    QTest::addColumn<bool>("criticas");       // the exit checks run: the fixture's values pass them
    const auto linha = [](Assistente qual, const char *pagina, bool passo, const QString &cadeia) {
        QTest::addRow("%s", pagina) << int(qual) << QString::fromLatin1(pagina) << passo
                                    << cadeia.split(QLatin1String(", ")) << true;
    };
    // Pages whose checks rightly keep the focus in a field this fixture leaves empty (the recording's date
    // and drive, the transfer's destination): their order is walked with the checks held off.
    const auto semCriticas = [](Assistente qual, const char *linha, const char *pagina, const QString &cadeia) {
        QTest::addRow("%s", linha) << int(qual) << QString::fromLatin1(pagina) << true
                                   << cadeia.split(QLatin1String(", ")) << false;
    };
    using enum Assistente;
    linha(Gravacao, "fmGravaDecl00", true, QStringLiteral("bbAvancar, bbCancelar"));
    linha(Gravacao, "fmGravaDecl02", true, QStringLiteral("clEmpresas, ckSelecionarTudo, bbVoltar, bbAvancar, bbCancelar"));
    // From the last field on to Next; Back, which drops what was typed, is the last stop.
    linha(Gravacao, "fmGravaDecl01", true,
          QStringLiteral("rbCNPJ, mdInscricao, deNome, deLogradouro, deNumero, deComplemento, deBairro, deCep, "
                         "deCodMunicipio, deDDD, deTelefone, deEmail, deNomeResp, deCpfResponsavel, deDataNasc, "
                         "bbAvancar, bbCancelar, bbVoltar"));
    semCriticas(Gravacao, "fmGravaDecl03", "fmGravaDecl03", QStringLiteral("cbDriveConcluir, mdDataConcluir, bbAvancar, bbCancelar"));
    linha(Gravacao, "fmGravaDecl04", true, QStringLiteral("bbRelat, bbEtiq, btSalvarRelat, Button1, bbFechar"));
    linha(Retificacao, "fmRetifDecl01", true, QStringLiteral("bbAvancar, bbCancelar"));
    linha(Retificacao, "fmRetifDecl02", true, QStringLiteral("clEmpresas, clVinculos, bbVoltar, bbAvancar, bbCancelar"));
    // In a rectification the CREA is typed too.
    semCriticas(Retificacao, "fmGravaDecl03 (rectification)", "fmGravaDecl03",
                QStringLiteral("cbDriveConcluir, mdDataConcluir, edCREA, bbAvancar, bbCancelar"));
    linha(Impressao, "fmRelatorio03", true, QStringLiteral("rbDeclaracao, bbAvancar, bbCancelar"));
    linha(Impressao, "fmRelatorio02", true, QStringLiteral("rbRelatorioComp, bbVoltar, bbAvancar, bbCancelar"));
    linha(Impressao, "fmRelatorio00", true, QStringLiteral("rbOrdemPis, bbVoltar, bbAvancar, bbCancelar"));
    linha(Impressao, "fmRelatorio01", true,
          QStringLiteral("clbEmpresas, clbEmpregados, rbImprimTotal, rbSelecaoLimpar, bbVisualizar, bbVoltar, bbCancelar"));
    // Next is enabled once a file is chosen.
    linha(Importacao, "fmImport00", true, QStringLiteral("arquivo, BtLocalizar, BtCancelar"));
    linha(Importacao, "fmImport01", true, QStringLiteral("BtErroVisual, BtFechar"));
    linha(Importacao, "fmImport02", false, QStringLiteral("LEmpresas, SelecAllRButton, BtConcluir, BtCancelar"));
    linha(Importacao, "fmImport03", true, QStringLiteral("BtVisual, BtFechar"));
    linha(Analise, "fmAnalis00", true, QStringLiteral("arquivo, BtLocalizar, bbCancelar"));
    linha(Analise, "fmAnalis01", true, QStringLiteral("cbDrive, BtConcluir, BtCancelar"));
    linha(Analise, "fmAnalis02", true, QStringLiteral("bbRelat, bbEtiq, btSalvarRelat, btnTransmite, bbFechar"));
    linha(Inconsistencias, "fmVerInco01", true, QStringLiteral("LEmpresas, cbTodas, btVoltar, btAvancar, btCancelar"));
    linha(Inconsistencias, "fmVerInco02", false, QStringLiteral("btAvisos, btErros, btFechar"));
    linha(Transferencia, "fmCopEstab00", true, QStringLiteral("bbRegras, btAvancar, btCancelar"));
    linha(Transferencia, "fmCopEstab01", true, QStringLiteral("cbEstabelecimento, btVoltar, btAvancar, btCancelar"));
    linha(Transferencia, "fmCopEstab02", true, QStringLiteral("clVinculos, rbSelecaoTodos, btVoltar, btAvancar, btCancelar"));
    semCriticas(Transferencia, "fmCopEstab03", "fmCopEstab03", QStringLiteral("mdCGCCEI, edPrefixo, btVoltar, btConcluir, btCancelar"));
    linha(Exclusao, "fmExclMult00", true, QStringLiteral("btAvancar, btCancelar"));
    linha(Exclusao, "fmExclMult01", true, QStringLiteral("cbEstabelecimentos, btVoltar, btAvancar, btCancelar"));
    linha(Exclusao, "fmExclMult02", true, QStringLiteral("rbPis, btVoltar, btAvancar, btCancelar"));
    linha(Exclusao, "fmExclMult03", true, QStringLiteral("clVinculos, btVoltar, btAvancar, btCancelar"));
    linha(Exclusao, "fmExclMult04", true, QStringLiteral("btVoltar, btConcluir, btCancelar"));
    linha(CodigoVinculo, "fmAltVinculo00", true, QStringLiteral("btAvancar, btCancelar"));
    linha(CodigoVinculo, "fmAltVinculo01", true, QStringLiteral("cbSelecaoEstab, btVoltar, btAvancar, btCancelar"));
    linha(CodigoVinculo, "fmAltVinculo02", true, QStringLiteral("llVinculo, btVoltar, btConcluir, btCancelar"));
}

// The page alone in its wizard, reached by its show step (or as built), its exit checks and entry actions
// running as the clerk walks: none sends the focus forward when the clerk went back.
void tst_ufmAssistentesTab::cadeiaDaPagina()
{
    QFETCH(int, qual);
    QFETCH(QString, pagina);
    QFETCH(bool, passoDeMostrar);
    QFETCH(QStringList, cadeia);
    QFETCH(bool, criticas);
    test::ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> a = cria(Assistente(qual));
    a->show();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    auto *p = a->findChild<TPaginaAssistente *>(pagina);
    QVERIFY(p);
    p->Portao().emCritica() = !criticas;
    if (passoDeMostrar)
        a->mostra(p);
    else
        a->retorna(p);
    QCOMPARE(a->PaginaAtual(), p);
    auto *inicio = p->findChild<QWidget *>(cadeia.first());
    QVERIFY(inicio);

    const QList<QWidget *> frente = percorre(inicio, false);
    QCOMPARE(nomes(frente), cadeia);
    QStringList inversa{cadeia.first()};
    for (qsizetype i = cadeia.size() - 1; i > 0; --i)
        inversa << cadeia.at(i);
    QCOMPARE(nomes(percorre(inicio, true)), inversa);

    QStringList fora;
    for (QWidget *w : p->findChildren<QWidget *>())
        if (w->isVisibleTo(p) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !alcancado(w, frente))
            fora << nome(w);
    QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1String(", "))));
}

QTEST_MAIN(tst_ufmAssistentesTab)
#include "tst_ufmAssistentesTab.moc"
