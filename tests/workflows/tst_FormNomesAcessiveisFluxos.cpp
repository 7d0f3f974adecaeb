// What a screen reader says of the fields of the declaration file workflows: the recording wizard (its
// responsible person's page), the rectification, import and analysis wizards, the file browser, every page of
// each, the transmission window, the survey and the check-inconsistencies wizard: each field with a name of its own (NomesAcessiveis.h).
// What a page shows in texts no focus reaches (a wizard's introduction, the recording's result) is heard with
// the control that takes the focus.

#include "app/ufmAssistente.h"
#include "app/udmDadosResp.h"
#include "app/ufmGDVORN.h"
#include "app/ufmInicioRegras.h"
#include "rules/ugConsistencia.h"
#include "rules/ufmVerInco.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmPesq.h"
#include "workflows/ufmRetifDecl.h"
#include "workflows/ufmTransmite.h"

#include "AssistentesDosFluxos.h"
#include "FixtureConsistencia.h"
#include "NomesAcessiveis.h"
#include "ProgramFixture.h"
#include "ScriptedPresenter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace gdvorn;

class tst_FormNomesAcessiveisFluxos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The code tables and a responsible person: what the wizards read as they open.
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::preencheTabelasValidas(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        m_programa.reset();
        m_tabelas.reset();
    }

    void cadaCampoComSeuNome_data();
    void cadaCampoComSeuNome();
    void introducaoOuvida_data();
    void introducaoOuvida();
    void introducaoOuvidaUmaVez_data() { introducaoOuvida_data(); }
    void introducaoOuvidaUmaVez();
    void gravacaoComErrosOuvida();

private:
    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<test::ProgramFixture> m_programa;
};

void tst_FormNomesAcessiveisFluxos::cadaCampoComSeuNome_data()
{
    QTest::addColumn<QString>("janela");
    for (const char *janela :
         {"gravacao", "retificacao", "importacao", "analise", "consulta", "fmTransmite", "fmPesq", "fmVerInco",
          "fmGDVORN", "fmInicioRegras"})
        QTest::newRow(janela) << QString::fromLatin1(janela);
}

void tst_FormNomesAcessiveisFluxos::cadaCampoComSeuNome()
{
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    std::unique_ptr<QWidget> aberta;
    if (janela == QLatin1String("fmGDVORN")) {
        // The program's own, made by the fixture.
    } else if (janela == QLatin1String("fmInicioRegras")) {
        aberta = std::make_unique<TfmInicioRegras>();
    } else if (janela == QLatin1String("consulta")) {
        aberta = std::make_unique<TfmConsultaDisquete>();
    } else if (janela == QLatin1String("fmTransmite")) {
        aberta = std::make_unique<TfmTransmite>();
    } else if (janela == QLatin1String("fmPesq")) {
        aberta = std::make_unique<TfmPesq>();
    } else if (janela == QLatin1String("fmVerInco")) {
        aberta = CriaVerInco();
    } else {
        aberta = test::AssistenteDosFluxos(janela);
        QVERIFY(aberta);
    }
    const QStringList visto = test::faltasDeNome(aberta ? *aberta : static_cast<QWidget &>(*fmGDVORN));
    QVERIFY2(visto.isEmpty(), qPrintable(QLatin1Char('\n') + visto.join(QLatin1Char('\n'))));
}

void tst_FormNomesAcessiveisFluxos::introducaoOuvida_data()
{
    QTest::addColumn<QString>("janela");
    for (const char *janela : {"gravacao", "retificacao", "importacao", "analise", "fmInicioRegras"})
        QTest::newRow(janela) << QString::fromLatin1(janela);
}

// The first page's fixed texts are the description of the control that has the focus as it shows; the start-up
// information window's, of the window.
void tst_FormNomesAcessiveisFluxos::introducaoOuvida()
{
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    std::unique_ptr<QWidget> aberta;
    if (janela == QLatin1String("fmInicioRegras")) {
        aberta = std::make_unique<TfmInicioRegras>();
        aberta->show();
    } else {
        aberta = test::AssistenteDosFluxos(janela);
        QVERIFY(aberta);
    }
    QStringList textos;
    for (const QPlainTextEdit *t : aberta->findChildren<QPlainTextEdit *>())
        if (t->isVisibleTo(aberta.get()) && t->focusPolicy() == Qt::NoFocus)
            textos << t->toPlainText().simplified();
    for (const QTextEdit *t : aberta->findChildren<QTextEdit *>())
        if (t->isVisibleTo(aberta.get()) && t->focusPolicy() == Qt::NoFocus)
            textos << t->toPlainText().simplified();
    textos.removeAll(QString());
    QVERIFY(!textos.isEmpty());
    QWidget *foco = aberta->focusWidget();
    QVERIFY(foco);
    const auto descricao = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); };
    // A window that is its own first page is told by the reader as it is activated, its description after its
    // title; its focus then does not tell the texts again.
    const bool janelaDiz = janela == QLatin1String("fmInicioRegras");
    const QString ouvido = descricao(janelaDiz ? aberta.get() : foco);
    for (const QString &texto : std::as_const(textos)) {
        QVERIFY2(ouvido.contains(texto), qPrintable(foco->objectName() + QStringLiteral(": \"") + ouvido + QLatin1Char('"')));
        QVERIFY2(!janelaDiz || !descricao(foco).contains(texto), qPrintable(descricao(foco)));
    }
}

// Heard once: the focus moved on by Tab and back by Shift+Tab, neither the control reached nor the first one
// tells the introduction again.
void tst_FormNomesAcessiveisFluxos::introducaoOuvidaUmaVez()
{
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    std::unique_ptr<QWidget> aberta;
    if (janela == QLatin1String("fmInicioRegras")) {
        auto inicio = std::make_unique<TfmInicioRegras>();
        inicio->BtOk->setEnabled(true); // as its timer leaves it
        aberta = std::move(inicio);
        aberta->show();
    } else {
        aberta = test::AssistenteDosFluxos(janela);
        QVERIFY(aberta);
        aberta->show();
    }
    aberta->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(aberta.get()));
    QWidget *foco = aberta->focusWidget();
    QVERIFY(foco);
    const QString introducao =
        QAccessible::queryAccessibleInterface(janela == QLatin1String("fmInicioRegras") ? aberta.get() : foco)
            ->text(QAccessible::Description);
    QVERIFY(!introducao.isEmpty());
    const auto descricao = [] {
        return QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Description);
    };
    QTest::keyClick(foco, Qt::Key_Tab);
    QWidget *seguinte = QApplication::focusWidget();
    QVERIFY2(seguinte && seguinte != foco, qPrintable(foco->objectName()));
    QVERIFY2(!descricao().contains(introducao), qPrintable(seguinte->objectName()));
    QTest::keyClick(seguinte, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), foco);
    QVERIFY2(!descricao().contains(introducao), qPrintable(foco->objectName()));
}

// The recording wizard's result page after an analysis with errors: the focus on the errors' report, which
// says that the file was not written.
void tst_FormNomesAcessiveisFluxos::gravacaoComErrosOuvida()
{
    test::ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> a = test::AssistenteDosFluxos(QStringLiteral("gravacao"));
    auto *p03 = a->findChild<TfmGravaDecl03 *>(QStringLiteral("fmGravaDecl03"));
    QVERIFY(p03);
    dmDadosResp->ResultadoConsistencia = Consistencia::HaErros;
    // Reached from the active wizard, as the program shows it.
    a->show();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    a->mostra(p03);
    QCOMPARE(a->focusWidget(), p03->bbRelatErros);
    const QString ouvido = QAccessible::queryAccessibleInterface(p03->bbRelatErros)->text(QAccessible::Description);
    QVERIFY2(ouvido.contains(u"apresentaram ERROS") &&
                 ouvido.contains(u"Os erros impedem a geração do arquivo"),
             qPrintable(ouvido));
}

QTEST_MAIN(tst_FormNomesAcessiveisFluxos)
#include "tst_FormNomesAcessiveisFluxos.moc"
