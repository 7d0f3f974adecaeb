// The check-inconsistencies wizard over the real analysis: three establishments of 2010, one valid, one
// with an error and one with a warning; every line ticked and some cleared, the wizard analyses the others
// only and its result page follows what they hold. F1 on each page opens its help topic.

#include "app/udmGDVorn.h"
#include "rules/ufmVerInco.h"

#include "FixtureConsistencia.h"
#include "ScriptedHelp.h"
#include "ScriptedPresenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace gdvorn;

namespace {

// Stored inscriptions of the three establishments; init changes only the company name of kComErro
// and only the municipality of kComAviso, and the data rows expect errors from the first and
// warnings from the second.
const QString kValido = QStringLiteral("11222333000181");
const QString kComErro = QStringLiteral("11222333000262");
const QString kComAviso = QStringLiteral("11222333000343");

} // namespace

class tst_ufmVerIncoAnalise : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<TfmAssistente> m_assistente;
    TfmVerInco00 *p00 = nullptr;
    TfmVerInco01 *p01 = nullptr;
    TfmVerInco02 *p02 = nullptr;

    // Analisa is left as the wizard sets it, so the real checks run over the fixture's tables.
    void abre()
    {
        m_assistente = CriaVerInco();
        p00 = m_assistente->findChild<TfmVerInco00 *>();
        p01 = m_assistente->findChild<TfmVerInco01 *>();
        p02 = m_assistente->findChild<TfmVerInco02 *>();
        m_assistente->show();
        m_assistente->inicia();
    }
    // The inscriptions of the findings left by the analysis, each once.
    static QStringList inscricoesComAchados()
    {
        // Takes the text after the first '[' up to the next space, so a line "x [11222333000262 y"
        // gives "11222333000262"; duplicates are dropped and the list is sorted to match the
        // ascending order of the data rows.
        QStringList inscricoes;
        for (const QString &linha : test::linhasOcorrencias(true)) {
            const QString inscricao = linha.section(QLatin1Char('['), 1).section(QLatin1Char(' '), 0, 0);
            if (!inscricoes.contains(inscricao))
                inscricoes << inscricao;
        }
        inscricoes.sort();
        return inscricoes;
    }

private slots:
    void init()
    {
        // dmGDVorn points into the fixture, so cleanup nulls it before the fixture is destroyed.
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        dmGDVorn = &m_tabelas->modulo();
        test::preencheTabelasValidas(*m_tabelas);
        // Each row starts as a copy of the valid establishment and overrides only the fields
        // named.
        QVariantMap valido = test::estabelecimentoValido();
        m_tabelas->insere(QStringLiteral("bd8emp"), valido);
        QVariantMap erro = valido;
        erro.insert(QStringLiteral("CoCgcCeiEstabelecimento"), kComErro);
        erro.insert(QStringLiteral("NoRazaoEstabelecimento"), QStringLiteral("Matriz"));
        m_tabelas->insere(QStringLiteral("bd8emp"), erro);
        QVariantMap aviso = valido;
        aviso.insert(QStringLiteral("CoCgcCeiEstabelecimento"), kComAviso);
        aviso.insert(QStringLiteral("NoMunicEstabelecimento"), QStringLiteral("SAO PAULO X"));
        m_tabelas->insere(QStringLiteral("bd8emp"), aviso);
    }
    void cleanup()
    {
        m_assistente.reset();
        dmGDVorn = nullptr;
        m_tabelas.reset();
    }

    // Lines in inscription order: 0 valid, 1 with an error, 2 with a warning.
    void marcaTodosELimpa_data()
    {
        // limpas lists the rows cleared after ticking all; analisadas lists the sorted
        // inscriptions expected to have findings.
        QTest::addColumn<QList<int>>("limpas");
        QTest::addColumn<QStringList>("analisadas");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("avisosHabilitado");
        QTest::addColumn<bool>("errosVisivel");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem a valida: erros e avisos")
            << QList<int>{0} << QStringList{kComErro, kComAviso} << "2" << true << true << "btErros";
        QTest::newRow("sem a de aviso: so erros") << QList<int>{2} << QStringList{kComErro} << "1" << false << true << "btErros";
        QTest::newRow("sem a de erro: so avisos") << QList<int>{1} << QStringList{kComAviso} << "0" << true << false << "btAvisos";
        // With only the valid row analysed there are no findings, so Modo is "3" and focus goes to
        // Fechar.
        QTest::newRow("so a valida: nada") << QList<int>{1, 2} << QStringList{} << "3" << false << false << "btFechar";
    }
    void marcaTodosELimpa()
    {
        QFETCH(QList<int>, limpas);
        QFETCH(QStringList, analisadas);
        QFETCH(QString, modo);
        test::ScriptedPresenter caixas;
        abre();
        p00->btAvancar->click();
        QCOMPARE(p01->LEmpresas->count(), 3);
        // The second row shows kComErro formatted, which confirms that the rows are ordered by
        // inscription.
        QVERIFY(p01->LEmpresas->item(1)->text().contains(QStringLiteral("11.222.333/0002-62")));
        p01->cbTodas->click();
        // Each row to clear is made current and toggled with Return.
        for (int linha : limpas) {
            p01->LEmpresas->setCurrentRow(linha);
            QTest::keyClick(p01->LEmpresas, Qt::Key_Return);
        }
        p01->btAvancar->click();
        QVERIFY(caixas.boxes.isEmpty());
        QCOMPARE(m_assistente->PaginaAtual(), p02);
        QCOMPARE(p02->Modo, modo);
        QCOMPARE(inscricoesComAchados(), analisadas);
        // Avisos is visible in every mode except "3".
        QCOMPARE(p02->btAvisos->isVisibleTo(p02), modo != QLatin1String("3"));
        if (p02->btAvisos->isVisibleTo(p02))
            QTEST(p02->btAvisos->isEnabled(), "avisosHabilitado");
        QTEST(p02->btErros->isVisibleTo(p02), "errosVisivel");
        QTEST(m_assistente->focusWidget()->objectName(), "foco");
    }

    // A CNPJ stored with the CEI's type shows as a CEI in the list; the establishment ticked is still the
    // one analysed, by its stored key, and its disagreeing type is reported as the error it is.
    void tipoDiferenteDoNumeroEAnalisado()
    {
        QVariantMap trocado = test::estabelecimentoValido();
        // A fourth establishment whose 14-digit inscription is stored with type "3".
        const QString inscricao = QStringLiteral("11222333000424");
        trocado.insert(QStringLiteral("CoCgcCeiEstabelecimento"), inscricao);
        trocado.insert(QStringLiteral("InInscrEstabelecimento"), QStringLiteral("3"));
        m_tabelas->insere(QStringLiteral("bd8emp"), trocado);
        test::ScriptedPresenter caixas;
        abre();
        p00->btAvancar->click();
        // Row 3 is the new one, last in inscription order, and it is the only row ticked.
        QCOMPARE(p01->LEmpresas->count(), 4);
        p01->LEmpresas->setCurrentRow(3);
        QTest::keyClick(p01->LEmpresas, Qt::Key_Return);
        p01->btAvancar->click();
        QVERIFY(caixas.boxes.isEmpty());
        QCOMPARE(m_assistente->PaginaAtual(), p02);
        QCOMPARE(inscricoesComAchados(), QStringList{inscricao});
        // Modo "1" or "2": errors were found, with or without warnings.
        QVERIFY(p02->Modo == QLatin1String("1") || p02->Modo == QLatin1String("2"));
        // The findings text includes code 0135.
        QVERIFY(test::linhasOcorrencias(true).join(QLatin1Char('\n')).contains(QStringLiteral("0135")));
    }

    void f1MostraOTopicoDaPagina()
    {
        // ScriptedHelp records each topic asked for; last() returns the latest one.
        test::ScriptedHelp ajuda;
        test::ScriptedPresenter caixas;
        abre();
        // F1 on a widget of each page opens that page's anchor.
        QTest::keyClick(p00->btAvancar, Qt::Key_F1);
        QCOMPARE(ajuda.last(), QStringLiteral("verinco.html#inicio"));
        p00->btAvancar->click();
        QTest::keyClick(p01->LEmpresas, Qt::Key_F1);
        QCOMPARE(ajuda.last(), QStringLiteral("verinco.html#selecao"));
        p01->cbTodas->click();
        p01->btAvancar->click();
        QTest::keyClick(p02->btErros, Qt::Key_F1);
        QCOMPARE(ajuda.last(), QStringLiteral("verinco.html#resultado"));
        QCOMPARE(test::contextosSemPagina(m_assistente.get()), QStringList());
    }
};

QTEST_MAIN(tst_ufmVerIncoAnalise)
#include "tst_ufmVerIncoAnalise.moc"
