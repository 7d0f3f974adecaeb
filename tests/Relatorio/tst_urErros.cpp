// The errors report of a consistency run: every finding the analysis wrote prints once, under its own
// message with its own fields, also two findings of one code written one after the other; the report's
// total is the number of error findings in its log (not the run's count of occurrences, which the occurrence
// limit reads and whose exceptions the checks set); and a finding's message never stands at the foot of a
// page without its first field line.

#include "Relatorio/ugRelatorios.h"
#include "app/base/Progresso.h"
#include "rules/ugConsistencia.h"
#include "rules/ugVerificacoes.h"

#include "tests/rules/AchadosDeErro.h"
#include "FixtureVinculos.h"

#include <QRegularExpression>
#include <QtTest>

using namespace gdvorn;

namespace {

// The errors report of the findings in te8errwa, as the text of its pages.
QStringList relatorioDeErros()
{
    TdmRaveRelatorios m;
    RegistraRelatorios(m);
    m.rvprjErro.SetParam(QStringLiteral("AnoBase1"), QStringLiteral("2010"));
    m.rvprjErro.SetParam(QStringLiteral("Versao"), QStringLiteral("2010.01.03"));
    m.SelecionaErros(QStringLiteral("err"));
    GravadorPaginas paginas;
    m.rvprjErro.Gera(QStringLiteral("rptErros"), paginas);
    return paginas.textos;
}

// The occurrences a run counted over the whole of it, the establishments' checks after their links
// included: read as the run lets events run for the last time, at the end of its walk.
class ContagemDaExecucao : public Progresso {
public:
    const AnaliseConsistencia *analise = nullptr;
    int contadas = -1;

protected:
    void executaEventos() override
    {
        if (analise)
            contadas = analise->QtdOcorrencias;
    }
};

// Runs the analysis of bd8emp/bd8vinc for 2010 with the check group named `grupo` (none when empty) and
// returns the occurrences it counted.
int analisaTudo(const QString &grupo)
{
    const QHash<QString, void (*)(SequenciasConsistencia &)> grupos{
        {QStringLiteral("cruzadas"), VerificacoesCruzadas},
        {QStringLiteral("estabelecimento"), VerificacoesDadosEstabelecimento},
        {QStringLiteral("pessoa"), VerificacoesPessoaVinculo}};
    SequenciasConsistencia s;
    if (!grupo.isEmpty())
        grupos.value(grupo)(s);
    ContagemDaExecucao contagem;
    s.Estabelecimento.insert(0, [&contagem](AnaliseConsistencia &a) { contagem.analise = &a; });
    AnalisaDeclaracao(&contagem, databaseFolder(), false, nullptr, QStringLiteral("2010"), false, false, false, &s);
    return contagem.contadas;
}

} // namespace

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

    void totalComoAnaliseContou_data();
    void totalComoAnaliseContou();
    void mensagemComSeuCampoNaPagina_data();
    void mensagemComSeuCampoNaPagina();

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

        const QString erros = relatorioDeErros().join(QString());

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

void tst_urErros::totalComoAnaliseContou_data()
{
    QTest::addColumn<QList<QVariantMap>>("estabelecimentos"); // over the test establishment's fields
    QTest::addColumn<QList<QVariantMap>>("vinculos");         // over the test link's fields
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("erros");
    QTest::addColumn<int>("contadas"); // the occurrences the run counts towards its limit
    const auto prefixo = [](const char *prefixo, const char *cnae) {
        return QVariantMap{{"NuPrefixoEstabelecimento", prefixo}, {"CoCnae2", cnae}};
    };
    QTest::newRow("3763 three prefixes, each differing from the other two")
        << QList<QVariantMap>{prefixo("01", "4711302"), prefixo("02", "4711301"), prefixo("03", "4711303")}
        << QList<QVariantMap>{} << "cruzadas" << "3763" << 3 << 6;
    QTest::newRow("1673 employees declared, no link")
        << QList<QVariantMap>{{{"InVornNegEstabelecimento", "0"}}} << QList<QVariantMap>{} << "" << "1673" << 1 << 0;
    QTest::newRow("1620 base month that is no month")
        << QList<QVariantMap>{{{"MeDataBase", "13"}}} << QList<QVariantMap>{} << "estabelecimento" << "0071" << 1 << 0;
    QTest::newRow("birth date that is no date")
        << QList<QVariantMap>{{}} << QList<QVariantMap>{{{"DaNascimentoEmpregado", "31021980"}}} << "pessoa" << "0175"
        << 1 << 0;
    QTest::newRow("foreign work card series for a Brazilian")
        << QList<QVariantMap>{{}} << QList<QVariantMap>{{{"SeCartTrabEmpregado", "A1234"}}} << "pessoa" << "0213" << 1 << 0;
    QTest::newRow("education warning, no error")
        << QList<QVariantMap>{{}}
        << QList<QVariantMap>{{{"CoInstrucao", "11"}, {"DaNascimentoEmpregado", "15031988"}}} << "pessoa" << "" << 0 << 1;
}

void tst_urErros::totalComoAnaliseContou()
{
    QFETCH(QList<QVariantMap>, estabelecimentos);
    QFETCH(QList<QVariantMap>, vinculos);
    QFETCH(QString, grupo);
    QFETCH(QString, codigo);
    QFETCH(int, erros);
    QFETCH(int, contadas);
    m_tabelas->esvazia(QStringLiteral("bd8emp"));
    for (const QVariantMap &e : std::as_const(estabelecimentos))
        m_tabelas->insere(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste(e));
    for (const QVariantMap &v : std::as_const(vinculos))
        m_tabelas->insere(QStringLiteral("bd8vinc"), test::vinculoDeTeste(QStringLiteral("13000000002"), v));

    QCOMPARE(analisaTudo(grupo), contadas);
    QCOMPARE(test::achadosDeErro(), erros);
    const QString relatorio = relatorioDeErros().join(QString());
    QVERIFY2(relatorio.contains(QRegularExpression(QStringLiteral("\\nTotal de erros +%1\\n").arg(erros))),
             qPrintable(relatorio));
    // Each finding printed once, under its message.
    QCOMPARE(int(relatorio.count(QRegularExpression(QStringLiteral("\\n\\d{4} -")))), erros);
    if (!codigo.isEmpty())
        QCOMPARE(int(relatorio.count(QStringLiteral("\n%1 -").arg(codigo))), erros);
}

void tst_urErros::mensagemComSeuCampoNaPagina_data()
{
    QTest::addColumn<int>("camposDoPrimeiro");
    // The first finding's fields shift the messages after it by a line each: together the rows put a
    // message on every line of a page's foot.
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("first finding of %1 fields").arg(n))) << n;
}

void tst_urErros::mensagemComSeuCampoNaPagina()
{
    QFETCH(int, camposDoPrimeiro);
    const int achados = 25;
    RegistroOcorrencias log;
    log.IniciaExecucao();
    for (int a = 0; a < achados; ++a) {
        QList<CampoOcorrencia> campos;
        for (int c = 0; c < (a == 0 ? camposDoPrimeiro : 1); ++c)
            campos << CampoOcorrencia{Rotulo::InscricaoResponsavel, QStringLiteral("campo %1.%2").arg(a).arg(c)};
        log.RegistraOcorrencia(OcorrenciaErro, RegistroResponsavel, QStringLiteral("0054"), campos);
    }
    log.EncerraExecucao();

    const QStringList paginas = relatorioDeErros();
    QVERIFY(paginas.size() >= 2);
    int mensagens = 0;
    for (const QString &pagina : paginas) {
        const QStringList linhas = pagina.split(QLatin1Char('\n'));
        for (int i = 0; i < linhas.size(); ++i) {
            if (!linhas.at(i).startsWith(QLatin1String("0054 -")))
                continue;
            ++mensagens;
            // Under the message on its page: the column titles, their rule and a field line.
            QVERIFY2(i + 3 < linhas.size() && linhas.at(i + 1).startsWith(QLatin1String("Campo")) &&
                         linhas.at(i + 3).contains(QLatin1String("campo ")),
                     qPrintable(pagina));
        }
    }
    QCOMPARE(mensagens, achados);
    QVERIFY(paginas.last().contains(QRegularExpression(QStringLiteral("\\nTotal de erros +%1\\n").arg(achados))));
}

QTEST_GUILESS_MAIN(tst_urErros)
#include "tst_urErros.moc"
