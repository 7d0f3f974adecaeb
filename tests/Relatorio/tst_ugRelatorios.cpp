// Each report of the projects rendered from a small declaration to text.

#include "Relatorio/ugRelatorios.h"

#include "FixtureRelatorios.h"
#include "fileformat/ugLayoutVorn.h"

#include <QRegularExpression>
#include <QtTest>

using namespace gdvorn;

// One data folder and one report data module are shared by every test function. Tests that change
// a parameter or a table row set it back, or run last, so that the functions after them see the
// fixture as it was.
class tst_ugRelatorios : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDataFolder> m_pasta;
    // Created after the folder and destroyed before it in cleanupTestCase.
    std::unique_ptr<TdmRaveRelatorios> m_dm;

    // Renders report nome of project p into a new GravadorPaginas and returns one string per page.
    QStringList gera(TRvProject &p, const QString &nome)
    {
        GravadorPaginas g;
        p.Gera(nome, g);
        return g.textos;
    }

private slots:
    // Sets the base year under each of its three spellings, and the version, on all three
    // projects. Only RvProtocolo gets the edited version, which the receipt prints as "2010,V.01".
    void initTestCase()
    {
        m_pasta = std::make_unique<test::TempDataFolder>(test::TempDataFolder::InstalledTables);
        test::montaDeclaracao();
        m_dm = std::make_unique<TdmRaveRelatorios>();
        RegistraRelatorios(*m_dm);
        for (TRvProject *p : {&m_dm->RvProtocolo, &m_dm->RvProject2, &m_dm->rvprjErro}) {
            p->SetParam(QStringLiteral("AnoBase"), QStringLiteral("2010"));
            p->SetParam(QStringLiteral("AnoBase1"), QStringLiteral("2010"));
            p->SetParam(QStringLiteral("anobase"), QStringLiteral("2010"));
            p->SetParam(QStringLiteral("Versao"), QStringLiteral("2010.01.03"));
        }
        m_dm->RvProtocolo.SetParam(QStringLiteral("VersaoEditada"), VersaoEditada(QStringLiteral("2010.01.03")));
    }
    // The data module goes first because it reads the folder that m_pasta removes.
    void cleanupTestCase()
    {
        m_dm.reset();
        m_pasta.reset();
    }

    // The fixture declaration gives 11 volumes with one receipt page each. Page i carries volume
    // i+1 and page number i+1, so page 0 is volume 1 and page 10 is volume 11.
    void protocoloPorVolumeEmOrdemNumerica()
    {
        const QStringList paginas = gera(m_dm->RvProtocolo, QStringLiteral("rptProtocolo"));
        QCOMPARE(paginas.size(), 11);
        for (int i = 0; i < 11; ++i) {
            QVERIFY2(paginas.at(i).contains(QStringLiteral("\nVolume %1\n").arg(i + 1)), qPrintable(paginas.at(i)));
            QVERIFY(paginas.at(i).contains(QStringLiteral("Ano-Base: 2010")));
            QVERIFY(paginas.at(i).contains(QStringLiteral("Versão: 2010,V.01")));
            QVERIFY(paginas.at(i).contains(QStringLiteral("Página %1\n").arg(i + 1)));
        }
        // the CEI establishment of volume 2 by its own type; the volume header's establishment is a CNPJ
        QVERIFY(paginas.at(1).contains(QStringLiteral("12345.67890-12")));
        // Volume 2 is also a rectification, while volume 1 carries the CNPJ of the header
        // establishment.
        QVERIFY(paginas.at(1).contains(QStringLiteral("Retificação: Sim")));
        QVERIFY(paginas.at(0).contains(QStringLiteral("11.222.333/0001-81")));
        // The totals print only on the last page; the regex accepts any run of spaces before the
        // number.
        QVERIFY(paginas.last().contains(QRegularExpression(QStringLiteral("Total de volumes +11\\n"))));
        QVERIFY(paginas.last().contains(QRegularExpression(QStringLiteral("Total de vínculos +22\\n"))));
    }

    // The version is cleared for one render only and restored before any check runs, so a failed
    // check cannot leave the shared project without it.
    void protocoloSemVersao()
    {
        // The recording passes no version to the receipt: no empty "Versão:" in its header.
        m_dm->RvProtocolo.SetParam(QStringLiteral("VersaoEditada"), QString());
        const QString t = gera(m_dm->RvProtocolo, QStringLiteral("rptProtocolo")).join(QLatin1Char('\f'));
        m_dm->RvProtocolo.SetParam(QStringLiteral("VersaoEditada"), VersaoEditada(QStringLiteral("2010.01.03")));
        QVERIFY(t.contains(QStringLiteral("Ano-Base: 2010")));
        QVERIFY(!t.contains(QStringLiteral("Versão")));
    }

    // One label per volume: the 11 volumes give exactly 11 label headings across all the pages.
    void etiquetaPorVolume()
    {
        const QString t = gera(m_dm->RvProtocolo, QStringLiteral("rptEtiqueta")).join(QLatin1Char('\f'));
        QCOMPARE(t.count(QStringLiteral("VORN 2010 - Volume ")), 11);
    }

    // The fixture has two establishments, so there are at least two pages. The CEI establishment,
    // with prefix 01, comes first and prints in the 12345.67890-12 form.
    void declaracaoPorEstabelecimento()
    {
        const QStringList completo = gera(m_dm->RvProject2, QStringLiteral("RelatorioCompleto"));
        QVERIFY(completo.size() >= 2);
        const QString todo = completo.join(QLatin1Char('\f'));
        // each establishment starts a page; the CEI one with its own format and a blank name
        QVERIFY(completo.first().contains(QStringLiteral("Estabelecimento 12345.67890-12  Prefixo 01")));
        // An empty name may end with trailing spaces or with a line break, and either is accepted.
        QVERIFY(todo.contains(QStringLiteral("Nome/Firma/Razão Social:  ")) || todo.contains(QStringLiteral("Nome/Firma/Razão Social:\n")));
        QVERIFY(todo.contains(QStringLiteral("Nome/Firma/Razão Social: EMPRESA UM")));
        // the dismissal takes the next year of the establishment closed then
        QVERIFY(todo.contains(QStringLiteral("Data do desligamento: 15/03/2011")));
        QVERIFY(todo.contains(QStringLiteral("Salário Contratual: 123,45")));
        QVERIFY(!todo.contains(QStringLiteral("VELHO")));
        // One establishment has two links and the other has one; each count appears exactly once.
        QCOMPARE(todo.count(QRegularExpression(QStringLiteral("Total de vínculos do estabelecimento +2\\n"))), 1);
        QCOMPARE(todo.count(QRegularExpression(QStringLiteral("Total de vínculos do estabelecimento +1\\n"))), 1);

        const QString resumido = gera(m_dm->RvProject2, QStringLiteral("RelatorioResumido")).join(QLatin1Char('\f'));
        // The summary line holds the formatted PIS, the name, the admission date and the dismissal
        // date, separated by spaces.
        QVERIFY(resumido.contains(QRegularExpression(QStringLiteral("123\\.45678\\.90\\.3 +CAIO +01/01/2005 15/03/2011"))));
    }

    // The declaration's captions are the file layout's words, for the establishment, the link and the
    // responsible alike; no stored field name reaches the page.
    void rotulosEmPortugues()
    {
        // All checks read the complete report, with its pages joined by form feeds.
        const QString todo = gera(m_dm->RvProject2, QStringLiteral("RelatorioCompleto")).join(QLatin1Char('\f'));
        QVERIFY(todo.contains(QStringLiteral("Natureza Jurídica:")));
        QVERIFY(todo.contains(QStringLiteral("Código PIS/PASEP: 123.45678.90.1")));
        QVERIFY(todo.contains(QStringLiteral("Data de Admissão/Data de Transferência: 01/01/2005")));
        QVERIFY(todo.contains(QStringLiteral("CPF do responsável: 123.456.789-09")));
        QVERIFY(todo.contains(QStringLiteral("Inscrição: 11.222.333/0001-81")));
        // No stored field name of the three tables may appear as a whole word. The word boundaries
        // keep a name that only occurs inside a longer word from failing the check.
        for (const char *tabela : {"bd8emp", "bd8vinc", "bd8resp"}) {
            for (const FieldDef &f : Schema::require(QLatin1String(tabela)).fields)
                QVERIFY2(!todo.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(f.name))), qPrintable(f.name));
        }
        // the layout's identifier-like captions of the header record do not print either
        for (const char *identificador : {"CGC/CEI/CNPJResp", "TipoInscricao", "DDDTelefone"})
            QVERIFY2(!todo.contains(QLatin1String(identificador)), identificador);
        // the layout's words written without accents print spelt in full, in the three records
        for (const char *rotulo : {"Endereço:", "Número:", "Código do Município:", "Nome do Município:",
                                   "Endereço do Responsável:", "Remuneração de janeiro:", "Remuneração 13º adiantamento:",
                                   "Aviso Prévio Indenizado:", "Data Início Primeiro Afastamento:",
                                   "Número de Proprietários:"})
            QVERIFY2(todo.contains(QString::fromUtf8(rotulo)), rotulo);
        // Spellings without accents must not appear; "esponsavel" covers both "Responsavel" and
        // "responsavel".
        for (const char *errado : {"Endereco", "Numero", "Codigo", "Municipio", "Remuneracao", "esponsavel",
                                   "JANEIRO", "Inicio", "Previo", "coletivo))", "coletivo)\n"})
            QVERIFY2(!todo.contains(QLatin1String(errado)), errado);
    }

    // A declaration printed from a transmitted file names its transmission at the head of the
    // declaration's identification, for every establishment; a file without a receipt prints none.
    void declaracaoTransmitida_data()
    {
        // Each row gives the report, the CoCrea value and how many times "CREA" should appear in
        // it.
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<int>("vezes");
        QTest::newRow("complete, transmitted") << "RelatorioCompleto" << "590512345678" << 2;
        QTest::newRow("summary, transmitted") << "RelatorioResumido" << "390512345678" << 2;
        // A value that is a single space prints no CREA line, just like an empty one.
        QTest::newRow("no receipt") << "RelatorioCompleto" << " " << 0;
        QTest::newRow("stored declaration") << "RelatorioResumido" << "" << 0;
    }
    void declaracaoTransmitida()
    {
        QFETCH(QString, relatorio);
        QFETCH(QString, identificacao);
        QFETCH(int, vezes);
        // CoCrea is set only for this render and cleared right after, before the checks, so the
        // other tests see the project without it.
        m_dm->RvProject2.SetParam(QStringLiteral("CoCrea"), identificacao);
        const QString todo = gera(m_dm->RvProject2, relatorio).join(QLatin1Char('\f'));
        m_dm->RvProject2.SetParam(QStringLiteral("CoCrea"), QString());
        // Both transmitted rows expect 2, one for each of the fixture's two establishments.
        QCOMPARE(todo.count(QStringLiteral("CREA")), vezes);
        // When CREA is printed, each occurrence must sit on the line right after the "Responsável
        // pela declaração" heading, followed by the identification and then whitespace.
        if (vezes)
            QCOMPARE(todo.count(QRegularExpression(QStringLiteral("\\nResponsável pela declaração\\nCREA: %1\\s")
                                                       .arg(identificacao))),
                     vezes);
    }

    // The card lists record types 0, 1, 2 and 9. Each type's layout must end at column 550, which
    // is the start of its last item plus its size minus one; an item starting at 541 with size 10
    // ends at 550.
    void cartelaPorTipoDeRegistro()
    {
        // The title is passed as a parameter, checked as the first line of the first page, and
        // cleared right after rendering.
        m_dm->RvProject2.SetParam(QStringLiteral("TipoRelatorio"), QStringLiteral("Descrição do arquivo VORN2010"));
        const QStringList paginas = gera(m_dm->RvProject2, QStringLiteral("Cartela"));
        m_dm->RvProject2.SetParam(QStringLiteral("TipoRelatorio"), QString());
        const QString todo = paginas.join(QLatin1Char('\f'));
        for (int tipo : {0, 1, 2, 9}) {
            QVERIFY(todo.contains(QStringLiteral("\nRegistro tipo %1\n").arg(tipo)));
            const ItemLayout &ultimo = LayoutRegistro(tipo).last();
            QCOMPARE(ultimo.Inicio + ultimo.Tamanho - 1, 550);
        }
        QCOMPARE(paginas.first().section(QLatin1Char('\n'), 0, 0).trimmed(), QStringLiteral("Descrição do arquivo VORN2010"));
        // a list of 87 fields goes on under its titles
        QVERIFY(paginas.size() > 4);
        for (const QString &p : paginas)
            QVERIFY(p.contains(QRegularExpression(QStringLiteral("Campo Início   Fim  Tam. Descrição"))));
    }

    void transmissaoComParametros()
    {
        // Hash and QtdVinc are not cleared afterwards; the checks only need each value on a line
        // of its own.
        m_dm->RvProject2.SetParam(QStringLiteral("Hash"), QStringLiteral("ABCDEF"));
        m_dm->RvProject2.SetParam(QStringLiteral("QtdVinc"), QStringLiteral("3"));
        const QString t = gera(m_dm->RvProject2, QStringLiteral("Transmissao")).join(QString());
        QVERIFY(t.contains(QStringLiteral("\nCódigo de controle (hash): ABCDEF\n")));
        QVERIFY(t.contains(QStringLiteral("\nQuantidade de vínculos: 3\n")));
        QVERIFY(t.contains(QStringLiteral("\nCRC do recibo:")));
    }

    // The date and time of the transmission on one line; the year once, in the page header.
    void transmissaoDataEHora()
    {
        // Data ends in " às ", so Data followed by Hora makes one line. The time may appear only
        // once, which shows it is not printed again anywhere else.
        m_dm->RvProject2.SetParam(QStringLiteral("Data"), QStringLiteral("05/03/2011 às "));
        m_dm->RvProject2.SetParam(QStringLiteral("Hora"), QStringLiteral("14:32"));
        const QString t = gera(m_dm->RvProject2, QStringLiteral("Transmissao")).join(QString());
        QVERIFY2(t.contains(QStringLiteral("\nData da transmissão: 05/03/2011 às 14:32\n")), qPrintable(t));
        QCOMPARE(t.count(QStringLiteral("Ano-Base")), 1);
        QCOMPARE(t.count(QStringLiteral("14:32")), 1);
    }

    // A list that opens its report prints its column titles once.
    void titulosDasColunasUmaVez_data()
    {
        // Each row names an error-project report and a word from its column titles that must
        // appear exactly once on every page.
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("import") << "rptImportacao" << "Importados";
        QTest::newRow("structure findings") << "rptErrosEstrutura" << "Posição";
        QTest::newRow("previous year's structure findings") << "rptErrosEstruturaAnterior" << "Posição";
    }
    void titulosDasColunasUmaVez()
    {
        QFETCH(QString, relatorio);
        QFETCH(QString, titulo);
        const QStringList paginas = gera(m_dm->rvprjErro, relatorio);
        // An empty report would pass the per-page loop without checking anything, so at least one
        // page is required.
        QVERIFY(!paginas.isEmpty());
        for (const QString &p : paginas)
            QVERIFY2(p.count(titulo) == 1, qPrintable(p));
    }

    // SelecionaErros switches the same rptErros between errors ("err") and warnings ("war").
    // Finding 1670 is a warning, so it must be missing from the errors and present among the
    // warnings.
    void errosEAvisos()
    {
        m_dm->SelecionaErros(QStringLiteral("err"));
        const QString erros = gera(m_dm->rvprjErro, QStringLiteral("rptErros")).join(QString());
        QVERIFY(erros.contains(QStringLiteral("Relatório de Erros")));
        QVERIFY(erros.contains(QStringLiteral("Vínculo 12345.67890-12  Prefixo 01  EMPRESA DOIS")));
        QVERIFY(erros.contains(QStringLiteral("\n1671 - ")));
        // The PIS ends its field line unformatted, and the admission date 01012005 has a line of
        // its own, indented.
        QVERIFY(erros.contains(QRegularExpression(QStringLiteral("\\n\\S.* +12345678903\\n"))));
        QVERIFY(erros.contains(QRegularExpression(QStringLiteral("\\n +01012005\\n"))));
        QVERIFY(erros.contains(QRegularExpression(QStringLiteral("Total de erros +2\\n"))));
        // Each finding: its message, the field titles, its field lines, and a rule before the next finding.
        QVERIFY2(erros.contains(QRegularExpression(QStringLiteral(
                     "\\n1671 - [^\\n]*\\nCampo +Conteúdo\\n-+\\n[^\\n]* 12345678903\\n +01012005\\n-+\\n1672 -[^\\n]*\\n"
                     "Campo +Conteúdo\\n-+\\n[^\\n]* 98765432100\\n-+\\nTotal de erros"))),
                 qPrintable(erros.mid(erros.indexOf(QStringLiteral("1671")))));
        QVERIFY(!erros.contains(QStringLiteral("1670 - ")));

        // Leaves the selection at warnings; achadosDoRelatorioDeErros selects "err" again before
        // it renders.
        m_dm->SelecionaErros(QStringLiteral("war"));
        const QString avisos = gera(m_dm->rvprjErro, QStringLiteral("rptErros")).join(QString());
        QVERIFY(avisos.contains(QStringLiteral("Relatório de Avisos")));
        QVERIFY(avisos.contains(QStringLiteral("1670 - ")));
        QVERIFY(avisos.contains(QStringLiteral("Inscrição do estabelecimento")));
        QVERIFY(avisos.contains(QRegularExpression(QStringLiteral("Total de avisos +1\\n"))));
    }

    // A finding is the rows that carry its number, one per field: its message prints once with its own
    // fields under it, and the total counts findings. Two findings of one code on one record, written one
    // after the other, are two, whether or not their labels repeat. Replaces the findings of the fixture.
    void achadosDoRelatorioDeErros_data()
    {
        // a link's rows of te8errwa: "sequence finding kind code label PIS"
        QTest::addColumn<QStringList>("linhas");
        // This is the number of runs of consecutive error rows that share one finding number.
        QTest::addColumn<int>("achados"); // the errors printed and counted
        // Two PIS values, so that rows can belong to two different links.
        const QString a = QStringLiteral(" 12345678903"), b = QStringLiteral(" 12345678904");
        // Three rows share finding 000001, so they print as one message with three field lines.
        QTest::newRow("three fields of one finding")
            << QStringList{"000001 000001 err 0310 1641" + a, "000002 000001 err 0310 1642" + a,
                           "000003 000001 err 0310 1632" + a}
            << 1;
        // Findings 000001 and 000003 have the same code 0320 but are two, each with two field
        // lines.
        QTest::newRow("two findings of one code, one after the other")
            << QStringList{"000001 000001 err 0320 1653" + a, "000002 000001 err 0320 1632" + a,
                           "000003 000003 err 0320 1655" + a, "000004 000003 err 0320 1632" + a}
            << 2;
        QTest::newRow("two findings of one code with the same labels")
            << QStringList{"000001 000001 err 3677 3670" + a, "000002 000001 err 3677 1641" + a,
                           "000003 000003 err 3677 3670" + a, "000004 000003 err 3677 1641" + a}
            << 2;
        // The labels repeat, but all four rows carry finding 000001, so there is a single finding.
        QTest::newRow("one finding that repeats its labels")
            << QStringList{"000001 000001 err 3762 1602" + a, "000002 000001 err 3762 1619" + a,
                           "000003 000001 err 3762 1602" + a, "000004 000001 err 3762 1619" + a}
            << 1;
        QTest::newRow("one field each, one code")
            << QStringList{"000001 000001 err 0380 1620" + a, "000002 000002 err 0380 1620" + a} << 2;
        // Code 3626, then 1671, then 3626 again in a new finding: the finding numbers 1, 3 and 5
        // give 3 findings.
        QTest::newRow("two codes and the first again")
            << QStringList{"000001 000001 err 3626 1624" + a, "000002 000001 err 3626 1625" + a,
                           "000003 000003 err 1671 1624" + a, "000004 000003 err 1671 1632" + a,
                           "000005 000005 err 3626 1624" + a}
            << 3;
        // The warning row is left out of both the report and the expected list, and the error
        // findings 1 and 3 stay two.
        QTest::newRow("a warning between two of one code")
            << QStringList{"000001 000001 err 3626 1624" + a, "000002 000002 war 3626 1624" + a,
                           "000003 000003 err 3626 1624" + a}
            << 2;
        QTest::newRow("one code on two links")
            << QStringList{"000001 000001 err 3626 1624" + a, "000002 000002 err 3626 1624" + b} << 2;
        // Sequence and finding numbers do not have to start at 1.
        QTest::newRow("one row each")
            << QStringList{"000007 000007 err 1671 1624" + a, "000008 000008 err 3626 1624" + a} << 2;
    }
    void achadosDoRelatorioDeErros()
    {
        QFETCH(QStringList, linhas);
        QFETCH(int, achados);
        // Empties te8errwa so that the report holds only the rows of this data row.
        QVERIFY(QSqlQuery(QSqlDatabase::database(QStringLiteral("GDVORN"))).exec(QStringLiteral("delete from te8errwa")));
        // each error finding by its number: its code and the sequence numbers of its rows, in order
        QList<QPair<QString, QStringList>> esperados;
        QString numeroAnterior;
        // Splitting on spaces gives c[0] the sequence, c[1] the finding number, c[2] the kind,
        // c[3] the code, c[4] the label and c[5] the PIS, taken from the leading space of a or b.
        for (const QString &l : std::as_const(linhas)) {
            const QStringList c = l.split(QLatin1Char(' '));
            // Conteudo is "VALOR" followed by the sequence, so each printed field line can be
            // traced back to its row.
            test::insere(QStringLiteral("te8errwa"),
                         {{"errwar", c[2]}, {"inscricao", "00123456789012"}, {"tipoinscricao", "3"}, {"prefixo", "01"},
                          {"tiporegistro", "2"}, {"retorno", c[3]}, {"razaosocial", "EMPRESA DOIS"},
                          {"copispasep", c[5]}, {"noempregado", "CAIO"}, {"DaAdmissao", "01012005"},
                          {"lbl", c[4]}, {"Conteudo", "VALOR" + c[0]}, {"Sequencial", c[0]}, {"Achado", c[1]}});
            if (c[2] != QLatin1String("err"))
                continue;
            // A new finding starts whenever the finding number differs from the previous error
            // row's. Warning rows are skipped before numeroAnterior is updated, so for err 1, war
            // 2, err 3 the third row still starts a new finding.
            if (c[1] != numeroAnterior)
                esperados.append({c[3], {}});
            esperados.last().second << c[0];
            numeroAnterior = c[1];
        }
        // Checks the table's expected count against the rows themselves before the report is
        // checked against it.
        QCOMPARE(esperados.size(), achados);
        m_dm->SelecionaErros(QStringLiteral("err"));
        const QString erros = gera(m_dm->rvprjErro, QStringLiteral("rptErros")).join(QString());
        // Each message line starts with a four-digit code and " -", so this counts the printed
        // findings.
        QVERIFY2(int(erros.count(QRegularExpression(QStringLiteral("\\n\\d{4} -")))) == achados, qPrintable(erros));
        QVERIFY2(erros.contains(QRegularExpression(QStringLiteral("Total de erros +%1\\n").arg(achados))), qPrintable(erros));
        // each finding: its message, the field titles and its own field lines, then no other field line
        for (const auto &[codigo, sequencias] : std::as_const(esperados)) {
            // The expected shape of a finding: its message, the column titles, the rule, then one
            // field line per sequence, in insertion order.
            QString padrao = QStringLiteral("\\n") + codigo + QStringLiteral(" -[^\\n]*\\nCampo +Conteúdo\\n-+\\n");
            for (const QString &seq : sequencias)
                padrao += QStringLiteral("[^\\n]*VALOR") + seq + QStringLiteral("\\n");
            padrao += QStringLiteral("(-+)?\\n"); // a rule, or the blank line before the next record
            QVERIFY2(erros.contains(QRegularExpression(padrao)), qPrintable(padrao + QLatin1Char('\n') + erros));
        }
        // every field of an error once, no warning's
        for (const QString &l : std::as_const(linhas))
            QCOMPARE(erros.count(QStringLiteral("VALOR") + l.left(6)), l.contains(QLatin1String(" err ")) ? 1 : 0);
    }

    // The structure report prints the position, the inscription, the length, the code with its
    // label, and the content on a single line.
    void estruturaEImportacao()
    {
        const QString e = gera(m_dm->rvprjErro, QStringLiteral("rptErrosEstrutura")).join(QString());
        QVERIFY(e.contains(QRegularExpression(QStringLiteral("\\n +3 1122233300018100 +12 1600 - Inscrição do estabelecimento +ABC\\n"))));
        // The previous year's file: the same findings, under the year before the base year.
        m_dm->rvprjErro.SetParam(QStringLiteral("anobase"), QString());
        const QString anterior = gera(m_dm->rvprjErro, QStringLiteral("rptErrosEstruturaAnterior")).join(QString());
        m_dm->rvprjErro.SetParam(QStringLiteral("anobase"), QStringLiteral("2010"));
        QVERIFY(anterior.contains(QStringLiteral("Ano-Base: 2009")));
        QVERIFY(anterior.contains(QRegularExpression(QStringLiteral("\\n +3 1122233300018100 +12 1600 - Inscrição do estabelecimento +ABC\\n"))));
        QVERIFY(anterior.contains(QStringLiteral("Erros de Estrutura do Arquivo")));
        const QString i = gera(m_dm->rvprjErro, QStringLiteral("rptImportacao")).join(QString());
        // The fixture's import totals: 15 links, 12 imported and 2 dismissed.
        QVERIFY(i.contains(QRegularExpression(QStringLiteral("Total de vínculos +15\\n"))));
        QVERIFY(i.contains(QRegularExpression(QStringLiteral("Total de importados +12\\n"))));
        QVERIFY(i.contains(QRegularExpression(QStringLiteral("Total de desligados +2\\n"))));
        QVERIFY(i.contains(QStringLiteral("\n1 - Inscrição do estabelecimento\n")));
    }

    // The import report's notes: their heading never stands alone at a page's foot. Rows are added one by one,
    // so that the heading falls on every line of a page's foot in turn; then taken away again.
    void notasComAPrimeiraNota()
    {
        // The added import rows use prefix '99', and the scope guard deletes them when the slot
        // exits, whether it passed or failed.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("GDVORN")));
        const auto apaga = qScopeGuard([&q] { q.exec(QStringLiteral("delete from te8imp where NuPrefixoEstabelecimento = '99'")); });
        // Each pass renders the report, requires "Notas" to be followed by note 1 on the same
        // page, and then adds one import row, which pushes the notes one line further down. The
        // loop stops once the report reaches three pages.
        int paginas = 1;
        for (int linhas = 0; paginas < 3; ++linhas) {
            const QStringList texto = gera(m_dm->rvprjErro, QStringLiteral("rptImportacao"));
            paginas = int(texto.size());
            const auto pagina = std::find_if(texto.begin(), texto.end(),
                                             [](const QString &p) { return p.contains(QStringLiteral("\nNotas\n")); });
            QVERIFY(pagina != texto.end());
            QVERIFY2(pagina->contains(QStringLiteral("\nNotas\n1 - ")), qPrintable(QStringLiteral("%1 linhas:\n").arg(linhas) + *pagina));
            // The inscription is linhas right-aligned in 14 characters and padded with '1'; linhas
            // 7 gives "11111111111117".
            test::insere(QStringLiteral("te8imp"),
                         {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", QStringLiteral("%1").arg(linhas, 14, 10, QLatin1Char('1'))},
                          {"NuPrefixoEstabelecimento", "99"}, {"CoCgcVinculado", "00000000000000"}, {"InInscrEstabelecimento", "1"},
                          {"NuVinculosEstabelecimento", "000000"}, {"NuTotalDesligados", "000000"}, {"NuTotalDuplicados", "000000"},
                          {"NuTotalImportados", "000000"}, {"CoImp", "0000"}, {"Seq", "000"}});
        }
    }

    // Runs last: it adds an establishment without links and a link with a CEI of its own, then empties
    // the responsible table.
    void declaracaoSemVinculosEsemResponsavel()
    {
        // An establishment with no links whose linked CEI 55566677788899 prints from its last 12
        // digits as 56667.77888-99.
        test::insere(QStringLiteral("bd8emp"), {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "99888777000166"},
                                                {"NuPrefixoEstabelecimento", "00"}, {"InInscrEstabelecimento", "1"},
                                                {"NoRazaoEstabelecimento", "SEM VINCULOS"}, {"CoCgcVinculado", "55566677788899"}});
        // DORA joins the two-link establishment 11222333000181 with prefix 00, so its total
        // becomes 3. Her linked CEI prints as 31231.23123-12.
        test::insere(QStringLiteral("bd8vinc"),
                     {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "11222333000181"}, {"NuPrefixoEstabelecimento", "00"},
                      {"CoPisPasepEmpregado", "12345678909"}, {"DaAdmissaoEmpregado", "01022006"},
                      {"NoEmpregado", "DORA"}, {"CoCgcVinculado", "12312312312312"}});
        // Renders twice, first with the responsible rows and then after deleting bd8resp. The
        // establishment and link parts must not change; only the responsible's CPF line
        // disappears.
        for (bool semResponsavel : {false, true}) {
            if (semResponsavel)
                QVERIFY(QSqlQuery(QSqlDatabase::database(QStringLiteral("GDVORN"))).exec(QStringLiteral("delete from bd8resp")));
            const QString todo = gera(m_dm->RvProject2, QStringLiteral("RelatorioCompleto")).join(QLatin1Char('\f'));
            QVERIFY(todo.contains(QStringLiteral("Nome/Firma/Razão Social: SEM VINCULOS")));
            QVERIFY(todo.contains(QStringLiteral("Nome/Firma/Razão Social: EMPRESA UM")));
            QCOMPARE(todo.count(QRegularExpression(QStringLiteral("Total de vínculos do estabelecimento +0\\n"))), 1);
            QCOMPARE(todo.count(QRegularExpression(QStringLiteral("Total de vínculos do estabelecimento +3\\n"))), 1);
            // Only establishments that have links start a "Vínculo 1"; the one with three links
            // and the one with one make two, and the new empty establishment adds none.
            QCOMPARE(todo.count(QStringLiteral("Vínculo 1\n")), 2);
            // each link prints its own linked CEI and key, not the establishment's
            QCOMPARE(todo.count(QStringLiteral("Matrícula CEI vinculada a uma inscrição CNPJ: 31231.23123-12")), 1);
            QCOMPARE(todo.count(QStringLiteral("Matrícula CEI vinculada a uma inscrição CNPJ: 56667.77888-99")), 1);
            QCOMPARE(todo.contains(QStringLiteral("CPF do responsável: 123.456.789-09")), !semResponsavel);
            // The summary also lists DORA and also prints the empty establishment's total of zero.
            const QString resumido = gera(m_dm->RvProject2, QStringLiteral("RelatorioResumido")).join(QLatin1Char('\f'));
            QVERIFY(resumido.contains(QStringLiteral("DORA")));
            QCOMPARE(resumido.count(QRegularExpression(QStringLiteral("Total de vínculos do estabelecimento +0\\n"))), 1);
        }
    }
};

QTEST_GUILESS_MAIN(tst_ugRelatorios)
#include "tst_ugRelatorios.moc"
