// The errors report of a consistency run over one link: every finding the analysis wrote prints under its
// own message with its own fields, also two findings of one code written one after the other, and the
// report's total is the number of errors the analysis counted.

#include "Relatorio/ugRelatorios.h"
#include "rules/ugConsistencia.h"
#include "rules/ugVerificacoes.h"

#include "FixtureVinculos.h"

#include <QRegularExpression>
#include <QtTest>

using namespace gdvorn;

class tst_urErros : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::insereTabelasDoVinculo(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste());
    }
    void cleanup() { m_tabelas.reset(); }

    void cadaAchadoUmaVez_data()
    {
        QTest::addColumn<QVariantMap>("mudancas");
        QTest::addColumn<QString>("codigo");   // the code of the findings written one after the other
        QTest::addColumn<QStringList>("achados"); // each one's field lines, as a pattern
        QTest::newRow("13th-salary months before the admission")
            << QVariantMap{{"DaAdmissaoEmpregado", "01062010"}, {"Me13AdiantamentoEmpregado", "03"},
                           {"Me13ParcelaFinalEmpregado", "04"}}
            << "0320" << QStringList{"[^\\n]* 03\\n[^\\n]* 01062010\\n", "[^\\n]* 04\\n[^\\n]* 01062010\\n"};
        QTest::newRow("hours without pay in January and February")
            << QVariantMap{{"VaJaneiroEmpregado", "000000000"}, {"VaFevereiroEmpregado", "000000000"}} << "3677"
            << QStringList{"[^\\n]* 010\\n[^\\n]* 000000000\\n", "[^\\n]* 010\\n[^\\n]* 000000000\\n"};
    }
    void cadaAchadoUmaVez()
    {
        QFETCH(QVariantMap, mudancas);
        QFETCH(QString, codigo);
        QFETCH(QStringList, achados);
        m_tabelas->insere(QStringLiteral("bd8vinc"), test::vinculoDeTeste(QStringLiteral("13000000002"), mudancas));
        const test::ResultadoVerificacoes r =
            test::analisaComGrupos({VerificacoesRemuneracaoVinculo, VerificacoesHorasVinculo});

        TdmRaveRelatorios m;
        RegistraRelatorios(m);
        m.rvprjErro.SetParam(QStringLiteral("AnoBase1"), QStringLiteral("2010"));
        m.rvprjErro.SetParam(QStringLiteral("Versao"), QStringLiteral("2010.01.03"));
        m.SelecionaErros(QStringLiteral("err"));
        GravadorPaginas paginas;
        m.rvprjErro.Gera(QStringLiteral("rptErros"), paginas);
        const QString erros = paginas.textos.join(QString());

        // Each finding under its own message, with its own fields, one after the other.
        QString padrao;
        for (const QString &campos : std::as_const(achados))
            padrao += QStringLiteral("\\n") + codigo + QStringLiteral(" -[^\\n]*\\nCampo +Conteúdo\\n-+\\n") +
                      campos + QStringLiteral("-+");
        QVERIFY2(erros.contains(QRegularExpression(padrao)),
                 qPrintable(r.linhas.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + erros));
        QCOMPARE(int(erros.count(QStringLiteral("\n%1 -").arg(codigo))), int(achados.size()));
        // As many as the analysis counted, every error of the run among them.
        QVERIFY(r.contadas >= achados.size());
        QVERIFY2(erros.contains(QRegularExpression(QStringLiteral("Total de erros +%1\\n").arg(r.contadas))),
                 qPrintable(QString::number(r.contadas) + QLatin1Char('\n') + erros));
        QCOMPARE(int(erros.count(QRegularExpression(QStringLiteral("\\n\\d{4} -")))), r.contadas);
    }

private:
    std::unique_ptr<test::FixtureTabelas> m_tabelas;
};

QTEST_GUILESS_MAIN(tst_urErros)
#include "tst_urErros.moc"
