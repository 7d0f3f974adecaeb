// The declaration file writer: the bytes of a volume, the volume split, the questions about existing
// files, diskettes, interruptions and the protocol rows.

#include "app/base/Database.h"
#include "app/base/DurableFile.h"
#include "app/base/Progresso.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "app/base/Statement.h"
#include "app/ugConfiguracao.h"
#include "app/ugDrives.h"
#include "app/ugExcecao.h"
#include "fileformat/ugGravaDeclaracao.h"
#include "fileformat/ugHashVorn.h"
#include "fileformat/ugRegistrosVorn.h"

#include "ConteudoArquivo.h"
#include "MontagemTemporaria.h"
#include "ProcessoFilho.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"
#include "TestData.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>

using namespace gdvorn;
using test::grava;
using test::le;

namespace {

// The CNPJ values are 14 digits; kRadical, for example, is "Vorn2010_1122233300018101": 9 + 14 + 2
// = 25 characters, to which volume() adds the volume number, the suffix and ".dec".
const QString kCnpj = QStringLiteral("11222333000181");
const QString kCnpj2 = QStringLiteral("44555666000109");
const QString kPrefixo = QStringLiteral("01");
const QString kRadical = QStringLiteral("Vorn2010_") + kCnpj + kPrefixo;
using Valores = QHash<QString, QString>;

// Opens the table, appends one row, sets each given field from its string and posts it; fields
// absent from the hash are left as the table gives them.
void insere(const QString &tabela, const Valores &valores)
{
    Table t(tabela);
    t.Open();
    t.Append();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        t.FieldByName(it.key()).setAsString(it.value());
    t.Post();
}

// `extra` is taken by value, so the caller's map is untouched; the five fixed keys overwrite any
// equal keys in it. InVornNegEstabelecimento is "1" for an establishment declared without links
// and "0" otherwise.
void insereEstab(const QString &tabela, const QString &cnpj, bool comVinculos, Valores extra = {})
{
    extra.insert(QStringLiteral("AnBase"), QStringLiteral("2010"));
    extra.insert(QStringLiteral("CoCgcCeiEstabelecimento"), cnpj);
    extra.insert(QStringLiteral("NuPrefixoEstabelecimento"), kPrefixo);
    extra.insert(QStringLiteral("InInscrEstabelecimento"), QStringLiteral("1"));
    extra.insert(QStringLiteral("InVornNegEstabelecimento"), comVinculos ? QStringLiteral("0") : QStringLiteral("1"));
    insere(tabela, extra);
}

// `n` links with PIS/PASEP numbers from `primeiro` on, in one transaction.
void insereVinculos(const QString &tabela, const QString &cnpj, int n, int primeiro = 1)
{
    // Every row is inserted under one transaction, made permanent only at t.commit(), which keeps
    // 18,000-row setups quick.
    Transaction t;
    PreparedStatements preparados;
    // The statement is prepared once and rebound for each row; ?1 to ?4 are positional parameters.
    Statement insere(preparados,
                     QStringLiteral("INSERT INTO %1 (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                    "CoPisPasepEmpregado, NoEmpregado) VALUES ('2010', ?1, ?2, ?3, ?4)")
                         .arg(tabela),
                     kAlias, tabela);
    for (int i = primeiro; i < primeiro + n; ++i) {
        insere.bind(1, cnpj);
        insere.bind(2, kPrefixo);
        // The PIS/PASEP number is zero-filled to 11 digits: i = 7 gives "00000000007", the value
        // read back in retificacao.
        insere.bind(3, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
        insere.bind(4, QStringLiteral("empregado %1").arg(i));
        insere.exec();
    }
    noteDataChanged(kAlias, tabela);
    t.commit();
}

// Record i (0-based) of a volume, without CR LF, and a field of it by 1-based position.
QByteArray registro(const QByteArray &v, int i) { return v.mid(qsizetype(i) * 552, 550); }
// Positions are 1-based as in the layout: pos(reg, 23, 1) reads byte 22, decoded from code page
// 1252.
QString pos(const QByteArray &reg, int inicio, int tamanho) { return DecodificaCp1252(reg.mid(inicio - 1, tamanho)); }

// Runs the query and returns each row as its fields' strings, in the order the query yields them;
// an empty result gives an empty list.
QList<QStringList> linhas(const QString &sql)
{
    QList<QStringList> r;
    Query q;
    q.setSql(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        for (int i = 0; i < q.FieldCount(); ++i)
            l << q.Fields(i).AsString();
        r << l;
    }
    return r;
}

// Used to show whether the protocol tables te8proid/te8proes were created, which the tests expect
// only for completed runs.
bool existeTabela(const QString &nome)
{
    return schemaObjectExists(database(), QStringLiteral("main"), QStringLiteral("table"), nome);
}

// The operator at the diskette drive: when asked for disk n, takes the disk out (its files go to
// <guardados>/<n-1>) and puts in an empty one.
class Operador : public test::ScriptedPresenter {
public:
    // Folder standing for drive A:; an empty value turns the disk swap off.
    QString drive;
    // Parent folder under which each removed disk's files are kept, one subfolder per disk number.
    QString guardados;
    // Counts the "Deseja interromper?" questions asked.
    int interrupcoes = 0;

    MessageButton show(MessageKind kind, const QString &text, const QList<MessageButton> &buttons) override
    {
        if (text.startsWith(QLatin1String("Insira o disquete # ")) && !drive.isEmpty()) {
            // "Insira o disquete # " is 20 characters, so text.mid(20) starts at the number; for
            // "Insira o disquete # 2\nno drive A:" the section before the newline is "2" and the
            // files go to <guardados>/1. A prompt for disk 1 moves them to <guardados>/0.
            const QString anterior = QString::number(text.mid(20).section(QLatin1Char('\n'), 0, 0).toInt() - 1);
            QDir().mkpath(guardados + QLatin1Char('/') + anterior);
            for (const QString &f : QDir(drive).entryList(QDir::Files))
                QFile::rename(drive + QLatin1Char('/') + f, guardados + QLatin1Char('/') + anterior + QLatin1Char('/') + f);
        }
        if (text == QLatin1String("Deseja interromper?"))
            ++interrupcoes;
        return ScriptedPresenter::show(kind, text, buttons);
    }
    // Counts every recorded box whose text begins with `inicio`.
    int quantas(const QString &inicio) const
    {
        int n = 0;
        for (const auto &b : boxes)
            n += b.text.startsWith(inicio) ? 1 : 0;
        return n;
    }
};

// Asks to cancel when the bar reaches `alvo`.
class ProgressoQueCancela : public Progresso {
public:
    // Position at which the bar asks to cancel; set by the test.
    int alvo = -1;

protected:
    // Called with each new position; at the target it calls solicitaCancelamento(), the request
    // the writer is expected to notice.
    void mostraPosicao(int p) override
    {
        if (p == alvo)
            solicitaCancelamento();
    }
};

} // namespace

// init gives each test a fresh temporary folder and data folder, and cleanup removes them, so no
// test sees another's files, tables or drive size.
class tst_ugGravaDeclaracao : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDataFolder> m_dados;
    // Root holding programa/Transmite, drive and guardados.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The Transmite folder under the program folder, where drive C: volumes are written.
    QString m_transmite;
    QString m_drive;
    QString m_guardados;

    // Numbers below 10 get a leading zero: 1 gives "...01G.dec", 10 gives "...10G.dec", 100 gives
    // "...100G.dec". The suffix is "G", or "R" for a rectification.
    QString volume(int n, const QString &sufixo = QStringLiteral("G")) const
    {
        return kRadical + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n) + sufixo + QStringLiteral(".dec");
    }
    QString naTransmite(int n, const QString &sufixo = QStringLiteral("G")) const
    {
        return m_transmite + QLatin1Char('/') + volume(n, sufixo);
    }
    // The two questions about an existing volume on drive C:.
    QString existe(int n) const
    {
        return QStringLiteral("Existe um arquivo de nome \"") + volume(n) +
               QStringLiteral("\" no drive C: .\nAutoriza gravar sobre?");
    }
    // Exact question for a volume that has a receipt; the leading blank is part of the expected
    // text.
    QString transmitida(int n) const
    {
        return QStringLiteral(" A declaração \"") + volume(n) +
               QStringLiteral("\" no drive C: .\njá foi transmitida. Deseja gravar mesmo assim? "
                              "(O arquivo existente será preservado)");
    }
    // A folder-backed drive A: of `tamanho` bytes.
    void disquete(qint64 tamanho)
    {
        qputenv("GDVORN_UNIDADE_A", m_drive.toLocal8Bit());
        setConsultaTamanho([tamanho](const QString &) { return tamanho; });
    }

    // The responsible row is given a fixed CNPJ and a default file-responsible name, which a
    // caller's NoResponsavelArquivo replaces.
    void responsavel(const QString &tabela, Valores extra = {})
    {
        extra.insert(QStringLiteral("CoCgcCeiResponsavel"), QStringLiteral("99888777000166"));
        extra.insert(QStringLiteral("InInscrResponsavel"), QStringLiteral("1"));
        if (!extra.contains(QStringLiteral("NoResponsavelArquivo")))
            extra.insert(QStringLiteral("NoResponsavelArquivo"), QStringLiteral("joão contador"));
        insere(tabela, extra);
    }

private slots:
    // Runs before each test: the work tables are created in the new data folder, drive A: is unset
    // so it does not point at a folder, and the configuration is reset to its defaults.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dados = std::make_unique<test::TempDataFolder>();
        for (const char *t : {"te8emp", "te8vinc", "te8resp"})
            createTable(Schema::require(QLatin1String(t)));
        QDir(m_dir->path()).mkpath(QStringLiteral("programa/Transmite"));
        QDir(m_dir->path()).mkpath(QStringLiteral("drive"));
        // The program folder is given with a trailing slash.
        setDiretorioPrograma(m_dir->filePath(QStringLiteral("programa")) + QLatin1Char('/'));
        m_transmite = m_dir->filePath(QStringLiteral("programa/Transmite"));
        m_drive = m_dir->filePath(QStringLiteral("drive"));
        m_guardados = m_dir->filePath(QStringLiteral("guardados"));
        qunsetenv("GDVORN_UNIDADE_A");
        Configuracao() = TConfiguracao();
    }

    // The size query is cleared first; the data folder is closed before its parent temporary
    // folder is deleted.
    void cleanup()
    {
        setConsultaTamanho({});
        m_dados.reset();
        m_dir.reset();
    }

    // One volume: a CNPJ establishment with two links and one without links.
    void bytesDeUmVolume()
    {
        responsavel(QStringLiteral("bd8resp"), {{QStringLiteral("NuRespostaPesquisa"), QStringLiteral("1234567890123456789012")},
                                                {QStringLiteral("NoResponsavelDeclaracao"), QStringLiteral("Ana")}});
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true,
                    {{QStringLiteral("NoRazaoEstabelecimento"), QStringLiteral("ação comercial")},
                     {QStringLiteral("CoCgcVinculado"), QStringLiteral("12345678901234")},
                     {QStringLiteral("InEncerramentoAtividade"), QStringLiteral("1")},
                     {QStringLiteral("TxUsoEstabelecimento"), QStringLiteral("uso")}});
        insereEstab(QStringLiteral("bd8emp"), kCnpj2, false);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 2);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj2, 1, 50); // not written: declared without links

        test::ScriptedPresenter p;
        const QList<ChaveEstabelecimento> lista{{QStringLiteral("2010"), kCnpj, kPrefixo},
                                                {QStringLiteral("2010"), kCnpj2, kPrefixo}};
        // The arguments "101112" and "31012011" reappear in the protocol as HoSenha and DaGeracao;
        // the list picks both establishments.
        QCOMPARE(GravaDeclaracao(&lista, QStringLiteral("C"), QString(), QStringLiteral("101112"),
                                 QStringLiteral("31012011"), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        // With an empty Transmite folder the run asks nothing.
        QVERIFY(p.boxes.isEmpty());
        QCOMPARE(Configuracao().CaminhoArquivoGerado, naTransmite(1));
        QCOMPARE(Configuracao().NomeArquivoGerado, kRadical + QStringLiteral("01G"));
        QCOMPARE(Configuracao().QtdArquivos, 1);

        const QByteArray v = le(naTransmite(1));
        // Six records: header, establishment 1, its two links, establishment 2, trailer, giving 6
        // × 552 = 3,312 bytes.
        QCOMPARE(v.size(), 6 * 552);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(v.mid(i * 552 + 550, 2), QByteArray("\r\n"));
            QCOMPARE(pos(registro(v, i), 1, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            // The record type at position 23 for records 0 to 5: 0 header, 1 establishment, 2
            // link, 2, 1, 9 trailer.
            QCOMPARE(pos(registro(v, i), 23, 1), QString(QLatin1Char("012219"[i])));
        }
        const QByteArray h = registro(v, 0);
        QCOMPARE(pos(h, 7, 16), kCnpj + kPrefixo);
        QCOMPARE(pos(h, 24, 2), QStringLiteral("19"));
        // Only a-z are upper-cased, so "joão contador" becomes "JOãO CONTADOR", padded to 40.
        QCOMPARE(pos(h, 40, 40), QStringLiteral("JOãO CONTADOR").leftJustified(40));
        // Positions 223-239: "2" for a declaration that is not a rectification, eight zeros for
        // the absent rectification date, then the generation date 31012011.
        QCOMPARE(pos(h, 223, 17), QStringLiteral("20000000031012011"));
        QCOMPARE(pos(h, 285, 52), QStringLiteral("ANA").leftJustified(52));
        QCOMPARE(pos(h, 337, 24), QString(20, QLatin1Char(' ')) + QStringLiteral("0550"));
        QCOMPARE(pos(h, 372, 12), QStringLiteral("000000000000"));
        QCOMPARE(pos(h, 392, 7), QStringLiteral("V0103A "));
        QCOMPARE(pos(h, 399, 152), QString(152, QLatin1Char(' ')));

        const QByteArray e = registro(v, 1);
        // Compared as raw bytes, since 0xE7 and 0xE3 are ç and ã in code page 1252; "ação
        // comercial" keeps them in lower case and gains one blank of padding.
        QCOMPARE(e.mid(23, 15), QByteArray("A\xe7\xe3O COMERCIAL "));
        QCOMPARE(pos(e, 281, 14), QStringLiteral("12345678901234"));
        QCOMPARE(pos(e, 295, 4), QStringLiteral("2010"));
        QCOMPARE(pos(e, 302, 30), QStringLiteral("000000000000000000000000000000"));
        // Position 332 carries InEncerramentoAtividade "1"; the second establishment, given none,
        // has "2" there.
        QCOMPARE(pos(e, 332, 9), QStringLiteral("100000000"));
        QCOMPARE(pos(e, 341, 23), QStringLiteral("00000000000000000000000"));
        QCOMPARE(pos(e, 434, 16), QStringLiteral("2000000000000002"));
        QCOMPARE(pos(e, 450, 89), QString(89, QLatin1Char(' ')));
        // TxUsoEstabelecimento "uso" is upper-cased and padded to 12.
        QCOMPARE(pos(e, 539, 12), QStringLiteral("USO         "));
        QCOMPARE(pos(registro(v, 4), 332, 1), QStringLiteral("2"));

        const QByteArray l = registro(v, 2);
        QCOMPARE(pos(l, 7, 16), kCnpj + kPrefixo);
        // A link record holds the PIS/PASEP number at 24-34 and the name, 52 wide, at 35-86.
        QCOMPARE(pos(l, 24, 11), QStringLiteral("00000000001"));
        QCOMPARE(pos(l, 35, 52), QStringLiteral("EMPREGADO 1").leftJustified(52));
        QCOMPARE(pos(l, 122, 5), QStringLiteral("00000"));
        QCOMPARE(pos(l, 292, 3), QStringLiteral("9 0"));
        QCOMPARE(pos(l, 385, 14), QStringLiteral("00000000000000"));
        QCOMPARE(pos(l, 495, 7), QStringLiteral("0000000"));
        QCOMPARE(pos(l, 502, 36), QString(36, QLatin1Char('0')));
        QCOMPARE(pos(registro(v, 3), 24, 11), QStringLiteral("00000000002"));
        // Record 4 is the second establishment; the link inserted for it with number 50 is absent,
        // so record 5 is already the trailer.
        QCOMPARE(pos(registro(v, 4), 7, 14), kCnpj2);

        const QByteArray t = registro(v, 5);
        // Trailer: record count 000006 including itself, the last establishment's key, type 9,
        // then 2 establishments at 24-29 and 2 links at 30-35, ending with the 22-digit
        // NuRespostaPesquisa.
        QCOMPARE(pos(t, 1, 59), QStringLiteral("000006") + kCnpj2 + kPrefixo +
                                    QStringLiteral("9000002000002011234567890123456789012"));
        // Positions 60-518 are blank; ComparaHashArquivo then checks the hash written into the
        // volume.
        QCOMPARE(pos(t, 60, 459), QString(459, QLatin1Char(' ')));
        QVERIFY(ComparaHashArquivo(naTransmite(1)));

        // The protocol: plain decimals, the volume number without zero-fill.
        QCOMPARE(linhas(QStringLiteral("SELECT NuDisquete, CoCgcCeiEstabelecimento, NuEstabelecimentos, NuVinculos, "
                                       "DaGeracao, HoSenha, NoResponsavelArquivo FROM te8proid")),
                 (QList<QStringList>{{QStringLiteral("1"), kCnpj, QStringLiteral("2"), QStringLiteral("2"),
                                      QStringLiteral("31012011"), QStringLiteral("101112"),
                                      QStringLiteral("joão contador")}}));
        // One te8proes row per establishment in write order; the second has 0 links and no name,
        // read back as an empty string.
        QCOMPARE(linhas(QStringLiteral("SELECT NuDisquete, CoCgcCeiEstabelecimento, NuVinculosEstabelecimento, "
                                       "NoRazaoEstabelecimento FROM te8proes ORDER BY rowid")),
                 (QList<QStringList>{{QStringLiteral("1"), kCnpj, QStringLiteral("2"), QStringLiteral("ação comercial")},
                                     {QStringLiteral("1"), kCnpj2, QStringLiteral("0"), QString()}}));
    }

    // A link's text reaches the file in code page 1252, a-z upper-cased, a character the code page cannot
    // hold as "?" (a surrogate pair being one character).
    void textoDoVinculo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("ana maria") << QByteArray("ANA MARIA");
        QTest::newRow("Latin-1") << QStringLiteral("joão d'ávila") << QByteArray("JO\xe3O D'\xe1VILA");
        // These four characters sit in the 0x80-0x9F range of code page 1252: € 0x80, – 0x96, …
        // 0x85, š 0x9A; š is not a-z and stays lower case.
        QTest::newRow("0x80-0x9F") << QStringLiteral("€–…š") << QByteArray("\x80\x96\x85\x9a");
        // "łódź 😀" gives ł as "?", ó as 0xF3, d as "D", ź as "?", the blank, and one "?" for the
        // emoji's two UTF-16 units: 7 units, 6 bytes.
        QTest::newRow("fora da página") << QStringLiteral("łódź 😀") << QByteArray("?\xf3" "D? ?");
    }

    void textoDoVinculo()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insere(QStringLiteral("bd8vinc"), {{QStringLiteral("AnBase"), QStringLiteral("2010")},
                                           {QStringLiteral("CoCgcCeiEstabelecimento"), kCnpj},
                                           {QStringLiteral("NuPrefixoEstabelecimento"), kPrefixo},
                                           {QStringLiteral("CoPisPasepEmpregado"), QStringLiteral("00000000001")},
                                           {QStringLiteral("NoEmpregado"), nome}});
        test::ScriptedPresenter p;
        // With a null list the inserted establishment is still written: record 1 is the
        // establishment and record 2 its one link.
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        // Bytes 35-86 of the link record, compared as raw bytes padded with blanks to 52.
        QCOMPARE(registro(le(naTransmite(1)), 2).mid(34, 52), bytes.leftJustified(52, ' '));
    }

    void datasDoCabecalho_data()
    {
        QTest::addColumn<bool>("retificacao");
        QTest::addColumn<bool>("trabalho");
        QTest::addColumn<QString>("dataGeracao");
        QTest::addColumn<QString>("tabelaRetificacao");
        QTest::addColumn<QString>("tabelaGeracao");
        QTest::addColumn<QString>("crea");
        // The "retificacao" row shows the two fields: "1", rectification date 05052011, generation
        // date 05052011, then the first 12 of Crea's 15 digits.
        QTest::addColumn<QString>("esperado"); // positions 223-239 and 372-383
        const QString z = QStringLiteral("000000000000");
        QTest::newRow("declaracao") << false << false << QStringLiteral("31122010") << QStringLiteral("01010101")
                                    << QStringLiteral("02020202") << QString() << QStringLiteral("20000000031122010") + z;
        QTest::newRow("declaracao sem data") << false << false << QString() << QString() << QString() << QStringLiteral("   ")
                                             << QStringLiteral("20000000000000000") + z;
        // For a work run that is not a rectification, the rectification date is eight blanks and
        // the generation date comes from the table (01022011), not from the argument.
        QTest::newRow("trabalho") << false << true << QStringLiteral("31122010") << QString() << QStringLiteral("01022011")
                                  << QString() << QStringLiteral("2        01022011") + z;
        QTest::newRow("retificacao") << true << false << QStringLiteral("05052011") << QStringLiteral("01010101")
                                     << QString() << QStringLiteral("123456789012345")
                                     << QStringLiteral("10505201105052011123456789012");
        QTest::newRow("retificacao sem data") << true << false << QString() << QString() << QString() << QString()
                                              << QStringLiteral("10000000000000000") + z;
        // In a rectification work run with empty table dates, the argument 07072011 fills both
        // dates.
        QTest::newRow("retificacao trabalho vazia") << true << true << QStringLiteral("07072011") << QString() << QString()
                                                    << QString() << QStringLiteral("10707201107072011") + z;
        QTest::newRow("retificacao trabalho") << true << true << QStringLiteral("07072011") << QStringLiteral("01012011")
                                              << QStringLiteral("02012011") << QString()
                                              << QStringLiteral("10101201102012011") + z;
    }

    void datasDoCabecalho()
    {
        QFETCH(bool, retificacao);
        QFETCH(bool, trabalho);
        QFETCH(QString, dataGeracao);
        QFETCH(QString, tabelaRetificacao);
        QFETCH(QString, tabelaGeracao);
        QFETCH(QString, crea);
        QFETCH(QString, esperado);
        // The same dates go into both the permanent and the work responsible tables, so the
        // expected header does not depend on which one a row reads.
        for (const char *t : {"bd8resp", "te8resp"})
            responsavel(QLatin1String(t), {{QStringLiteral("DaRetificacao"), tabelaRetificacao},
                                           {QStringLiteral("DaGeracao"), tabelaGeracao}});
        for (const char *t : {"bd8emp", "te8emp"})
            insereEstab(QLatin1String(t), kCnpj, false);
        // A Crea of three blanks or empty leaves positions 372-383 as twelve zeros.
        Configuracao().Crea = crea;
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), dataGeracao, trabalho, retificacao,
                                 nullptr),
                 ResultadoGravacao::Concluida);
        // A rectification's volume has the "R" suffix.
        const QByteArray h = registro(le(naTransmite(1, retificacao ? QStringLiteral("R") : QStringLiteral("G"))), 0);
        // The two header fields are joined to match the row's 29-character expectation.
        QCOMPARE(pos(h, 223, 17) + pos(h, 372, 12), esperado);
    }

    // A rectification names its volumes "R", marks the header and takes the responsible person and the
    // links from the work tables even when the establishments come from the permanent ones.
    void retificacao()
    {
        responsavel(QStringLiteral("bd8resp"), {{QStringLiteral("NoResponsavelArquivo"), QStringLiteral("permanente")}});
        responsavel(QStringLiteral("te8resp"), {{QStringLiteral("NoResponsavelArquivo"), QStringLiteral("trabalho")}});
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 1, 1);
        insereVinculos(QStringLiteral("te8vinc"), kCnpj, 1, 7);
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QStringLiteral("01012011"), false,
                                 true, nullptr),
                 ResultadoGravacao::Concluida);
        // No "G" volume is written for a rectification.
        QVERIFY(!QFile::exists(naTransmite(1)));
        const QByteArray v = le(naTransmite(1, QStringLiteral("R")));
        // Four records: header, establishment, one link, trailer.
        QCOMPARE(v.size(), 4 * 552);
        // The header's name comes from te8resp ("trabalho"), not from bd8resp.
        QCOMPARE(pos(registro(v, 0), 40, 8), QStringLiteral("TRABALHO"));
        QCOMPARE(pos(registro(v, 0), 223, 1), QStringLiteral("1"));
        // The link is the work table's number 7, not the permanent table's number 1.
        QCOMPARE(pos(registro(v, 2), 24, 11), QStringLiteral("00000000007"));
        QCOMPARE(pos(registro(v, 3), 37, 1), QStringLiteral("1")); // written from the permanent establishments
        // The protocol row marks the rectification.
        QCOMPARE(linhas(QStringLiteral("SELECT InRetificacao FROM te8proid")),
                 (QList<QStringList>{{QStringLiteral("1")}}));
    }

    void divisaoEm15994_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::newRow("Transmite, com arquivos anteriores") << QStringLiteral("C");
        // On a diskette as large as 4 GiB the split comes at the same record as in Transmite.
        QTest::newRow("disquete de 4 GiB") << QStringLiteral("A");
    }

    // 16,000 records (one establishment and 15,999 links): the second volume opens before the 15,995th,
    // repeats the establishment and gets a protocol row of its own. A medium of 4 GiB splits the same.
    void divisaoEm15994()
    {
        QFETCH(QString, unidade);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 15999);
        Operador p;
        QString pasta1 = m_transmite, pasta2 = m_transmite;
        if (unidade == QLatin1String("A")) {
            // 4 << 30 = 4,294,967,296 bytes.
            disquete(qint64(4) << 30);
            p.drive = m_drive;
            p.guardados = m_guardados;
            // Volume 1 is moved to <guardados>/1 by Operador when disk 2 is asked for; volume 2
            // stays on the drive.
            pasta1 = m_guardados + QStringLiteral("/1");
            pasta2 = m_drive;
        } else {
            // Old volumes 1 and 2 are in Transmite; only one overwrite question is expected, the
            // one for volume 1.
            grava(naTransmite(1), "velho 1");
            grava(naTransmite(2), "velho 2");
        }
        // Set to 0 so that the later check for 1 shows the run recorded several files.
        Configuracao().VariosArquivos = 0;
        QCOMPARE(GravaDeclaracao(nullptr, unidade, QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        QCOMPARE(p.quantas(QStringLiteral("Existe um arquivo de nome ")), unidade == QLatin1String("C") ? 1 : 0);
        if (unidade == QLatin1String("C"))
            QCOMPARE(p.boxes.at(0).text, QStringLiteral("Existe um arquivo de nome \"") + volume(1) +
                                             QStringLiteral("\" no drive C: .\nAutoriza gravar sobre?"));

        const QByteArray v1 = le(pasta1 + QLatin1Char('/') + volume(1));
        const QByteArray v2 = le(pasta2 + QLatin1Char('/') + volume(2));
        // 15,994 data records (the establishment and 15,993 links) plus header and trailer: 15,996
        // × 552 = 8,829,792 bytes.
        QCOMPARE(v1.size(), (15994 + 2) * 552);
        QVERIFY(v1.size() <= CapacidadeVolume);
        QCOMPARE(v2.size(), (7 + 2) * 552);
        // Record 15,995 (0-based) is volume 1's trailer: count 015996, type 9, 1 establishment,
        // 15,993 links.
        QCOMPARE(pos(registro(v1, 15995), 1, 35), QStringLiteral("015996") + kCnpj + kPrefixo +
                                                      QStringLiteral("9000001015993"));
        // Volume 2 starts again with the establishment record.
        QCOMPARE(pos(registro(v2, 1), 23, 1), QStringLiteral("1"));
        // Its first link is number 15,994, following volume 1's last.
        QCOMPARE(pos(registro(v2, 2), 24, 11), QStringLiteral("00000015994"));
        // 15,993 + 6 = 15,999 links; volume 2 has 9 records, and its trailer counts 1
        // establishment and 6 links.
        QCOMPARE(pos(registro(v2, 8), 1, 35), QStringLiteral("000009") + kCnpj + kPrefixo +
                                                  QStringLiteral("9000001000006"));
        QVERIFY(ComparaHashArquivo(pasta1 + QLatin1Char('/') + volume(1)));
        QVERIFY(ComparaHashArquivo(pasta2 + QLatin1Char('/') + volume(2)));
        QCOMPARE(Configuracao().VariosArquivos, 1);
        QCOMPARE(Configuracao().QtdArquivos, 2);

        // Each volume has its own protocol rows with that volume's counts.
        QCOMPARE(linhas(QStringLiteral("SELECT NuDisquete, NuEstabelecimentos, NuVinculos FROM te8proid ORDER BY rowid")),
                 (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("15993")},
                                     {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("6")}}));
        QCOMPARE(linhas(QStringLiteral("SELECT NuDisquete, NuVinculosEstabelecimento FROM te8proes ORDER BY rowid")),
                 (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("15993")},
                                     {QStringLiteral("2"), QStringLiteral("6")}}));
    }

    // An establishment with links is not started in the last free record: after 15,993 records it opens
    // the next volume, so its record is followed by a link.
    void semEstabelecimentoNaUltimaVaga()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereEstab(QStringLiteral("bd8emp"), kCnpj2, true);
        // 1 + 15,992 = 15,993 records for the first establishment; the second would take the
        // 15,994th, the last free one, with its link left for the next volume, so it moves whole
        // to volume 2.
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 15992);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj2, 1, 90000);
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        QCOMPARE(le(naTransmite(1)).size(), (15993 + 2) * 552);
        const QByteArray v2 = le(naTransmite(2));
        QCOMPARE(v2.size(), 4 * 552);
        // Volume 2's header and its first establishment both carry the second CNPJ.
        QCOMPARE(pos(registro(v2, 0), 7, 14), kCnpj2);
        QCOMPARE(pos(registro(v2, 1), 7, 14), kCnpj2);
        // Trailer counts of volume 2: 1 establishment and 1 link.
        QCOMPARE(pos(registro(v2, 3), 24, 12), QStringLiteral("000001000001"));
    }

    // One establishment per diskette: the disk prompts, and the names of volumes 1, 10 and 100.
    void nomesDosVolumes()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        // CNPJs 2 to 100 are "2" followed by i zero-filled to 13 digits, e.g. i = 2 gives
        // "20000000000002".
        for (int i = 2; i <= 100; ++i)
            insereEstab(QStringLiteral("bd8emp"), QStringLiteral("2%1").arg(i, 13, 10, QLatin1Char('0')), false);
        // 3,552 + 552 bytes; the 5,208 = 3,552 + 3 × 552 bytes of disqueteDividido hold three
        // records, so this disk takes one, and each establishment gets its own diskette.
        disquete(3552 + 552);
        Operador p;
        p.drive = m_drive;
        p.guardados = m_guardados;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("A"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        // 99 prompts, for disks 2 to 100; the drive starts empty, so disk 1 is not asked for.
        QCOMPARE(p.quantas(QStringLiteral("Insira o disquete # ")), 99);
        QCOMPARE(p.boxes.at(0).text, QStringLiteral("Insira o disquete # 2\nno drive A:"));
        // Volume n is moved to <guardados>/n when disk n + 1 is asked for; volume 100 stays on the
        // drive.
        QVERIFY(QFile::exists(m_guardados + QStringLiteral("/1/") + kRadical + QStringLiteral("01G.dec")));
        QVERIFY(QFile::exists(m_guardados + QStringLiteral("/10/") + kRadical + QStringLiteral("10G.dec")));
        const QString cem = kRadical + QStringLiteral("100G");
        // 29 characters for the name with a three-digit number, 33 with ".dec".
        QCOMPARE(cem.size() + 4, 33); // with ".dec"
        QVERIFY(QFile::exists(m_drive + QLatin1Char('/') + cem + QStringLiteral(".dec")));
        QCOMPARE(Configuracao().NomeArquivoGerado, cem);
        // The volume number in the protocol reaches 100 without zero-filling.
        QCOMPARE(linhas(QStringLiteral("SELECT NuDisquete FROM te8proid ORDER BY rowid")).last(),
                 QStringList{QStringLiteral("100")});
    }

    void volumeTransmitido_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Nao") << false;
    }

    // Yes writes the next volume number and leaves the transmitted volume and its receipt alone.
    void volumeTransmitido()
    {
        QFETCH(bool, sim);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        // The receipt beside volume 1 is what marks it as transmitted.
        const QString rec = m_transmite + QLatin1Char('/') + kRadical + QStringLiteral("01G.rec");
        grava(naTransmite(1), "transmitido");
        grava(rec, "recibo");
        test::ScriptedPresenter p;
        // The only answer goes to the transmitted-volume question.
        p.answer(sim ? MessageButton::Yes : MessageButton::No);
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 sim ? ResultadoGravacao::Concluida : ResultadoGravacao::Interrompida);
        QCOMPARE(p.boxes.size(), 1);
        QCOMPARE(p.boxes.at(0).kind, MessageKind::Confirmation);
        QCOMPARE(p.boxes.at(0).text, QStringLiteral(" A declaração \"") + volume(1) +
                                         QStringLiteral("\" no drive C: .\njá foi transmitida. Deseja gravar mesmo "
                                                        "assim? (O arquivo existente será preservado)"));
        // Either answer leaves the transmitted volume and its receipt unchanged.
        QCOMPARE(le(naTransmite(1)), QByteArray("transmitido"));
        QCOMPARE(le(rec), QByteArray("recibo"));
        // Yes writes the declaration as volume 2; No ends the run with nothing written and no
        // protocol table.
        QCOMPARE(QFile::exists(naTransmite(2)), sim);
        QCOMPARE(existeTabela(QStringLiteral("te8proid")), sim);
        if (sim) {
            QVERIFY(ComparaHashArquivo(naTransmite(2)));
            QCOMPARE(linhas(QStringLiteral("SELECT NuDisquete FROM te8proid")), QList<QStringList>{{QStringLiteral("2")}});
        }
    }

    // The Transmite folder cannot be written, or made: the run ends as a write error after the one box,
    // and the writer's reason names the volume or the folder and why.
    void transmiteSemGravacao_data()
    {
        QTest::addColumn<QString>("como");
        // Placeholders are filled with replace, not arg, before the comparison.
        QTest::addColumn<QString>("motivo"); // %1 the Transmite folder, %2 the program folder, %3 the volume
        QTest::newRow("pasta sem permissão")
            << "pasta" << "Não foi possível gravar o arquivo \"%1/%3\".\nO usuário não tem permissão de gravação na "
                          "pasta \"%1\".";
        QTest::newRow("disco somente leitura")
            << "disco" << "Não foi possível gravar o arquivo \"%1/%3\".\nA pasta \"%1\" está num disco protegido "
                          "contra gravação (somente leitura).";
        QTest::newRow("pasta que não pode ser criada")
            << "programa" << "Não foi possível criar a pasta \"%1\".\nO usuário não tem permissão de gravação na pasta "
                             "\"%2\".";
    }
    void transmiteSemGravacao()
    {
        QFETCH(QString, como);
        QFETCH(QString, motivo);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        const QString programa = m_dir->filePath(QStringLiteral("programa"));
        std::unique_ptr<test::SomenteLeitura> protecao;
        std::unique_ptr<test::MontagemTemporaria> montagem;
        if (como == QLatin1String("disco")) {
            // A 1 MiB file system is mounted over Transmite; the test skips unless it is both
            // mounted and read-only.
            montagem = std::make_unique<test::MontagemTemporaria>(1 << 20, m_transmite);
            if (!montagem->montada() || !montagem->somenteLeitura())
                QSKIP("no file system can be mounted read-only here (root is needed)");
        } else {
            if (como == QLatin1String("programa"))
                QVERIFY(QDir(m_transmite).removeRecursively());
            protecao = std::make_unique<test::SomenteLeitura>(como == QLatin1String("pasta") ? m_transmite : programa);
            if (!protecao->protegida())
                QSKIP("the folder cannot be made read-only here");
        }
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::ErroGravacao);
        // No box of its own: the caller gives the reason in the failure's one box.
        QVERIFY(p.boxes.isEmpty());
        // Each placeholder is replaced in turn, and "%1" occurs twice in the texts.
        motivo.replace(QStringLiteral("%1"), m_transmite).replace(QStringLiteral("%2"), programa).replace(QStringLiteral("%3"), volume(1));
        // Only the start is compared, so text after the expected reason is allowed.
        QVERIFY2(MotivoErroGravacao().startsWith(motivo), qPrintable(MotivoErroGravacao()));
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
    }

    // An earlier volume of the declaration where nothing can be written: the overwrite question, and then
    // on a diskette, which needs the old volume's room, the box that it cannot be removed; in Transmite,
    // where the old volume gives way only to a whole new one, the new one cannot be written. Either way the
    // reason names the file and why, and the earlier volume is left as it was.
    void volumeAnteriorQueNaoPodeSerExcluido_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("caixa");  // the second box, if any
        QTest::addColumn<QString>("motivo"); // %1 the volume's path, %2 its folder
        QTest::newRow("Transmite") << "C" << QString()
                                   << "Não foi possível gravar o arquivo \"%1\".\nO usuário não tem permissão de gravação na "
                                      "pasta \"%2\".";
        // The period inside the quotes is part of the expected text.
        QTest::newRow("disquete") << "A" << QStringLiteral("O arquivo \"") + volume(1) + QStringLiteral(".\" não pode ser excluido.")
                                  << "Não foi possível excluir o arquivo \"%1\".\nO usuário não tem permissão de gravação na "
                                     "pasta \"%2\".";
    }
    void volumeAnteriorQueNaoPodeSerExcluido()
    {
        QFETCH(QString, unidade);
        QFETCH(QString, caixa);
        QFETCH(QString, motivo);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        const bool emDisquete = unidade == QLatin1String("A");
        // A 1 MiB diskette, ample for one establishment.
        if (emDisquete)
            disquete(1 << 20);
        const QString pasta = emDisquete ? m_drive : m_transmite;
        const QString anterior = pasta + QLatin1Char('/') + volume(1);
        const QByteArray conteudo = "volume de uma gravação anterior";
        grava(anterior, conteudo);
        // The folder is made read-only after the earlier volume is written, so the volume exists
        // but can be neither removed nor replaced.
        test::SomenteLeitura protecao(pasta);
        if (!protecao.protegida())
            QSKIP("the folder cannot be made read-only here");
        test::ScriptedPresenter p;
        // Yes to the overwrite question, which leads to the failure.
        p.answer(MessageButton::Yes);
        QCOMPARE(GravaDeclaracao(nullptr, unidade, QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::ErroGravacao);
        QStringList textos;
        for (const auto &b : p.boxes)
            textos << b.text;
        QStringList esperados{QStringLiteral("Existe um arquivo de nome \"") + volume(1) + QStringLiteral("\" no drive ") +
                              unidade + QStringLiteral(": .\nAutoriza gravar sobre?")};
        if (!caixa.isEmpty())
            esperados << caixa;
        QCOMPARE(textos, esperados);
        // Multi-argument arg: %1 becomes the volume's path and %2 its folder.
        motivo = motivo.arg(anterior, pasta);
        QVERIFY2(MotivoErroGravacao().startsWith(motivo), qPrintable(MotivoErroGravacao()));
        // The earlier volume's bytes are unchanged.
        QCOMPARE(le(anterior), conteudo);
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
    }

    // An earlier volume of the declaration, not transmitted, on a disk too full for the new one: the user
    // lets the run write over it, the run fails for the full disk, and the earlier volume is still there as
    // it was (it gives way only to a whole new volume).
    void sobreVolumeAnteriorEmDiscoCheio()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 20);
        // A 1 MiB file system over Transmite; the test skips unless it can be mounted.
        test::MontagemTemporaria montagem(1 << 20, m_transmite);
        if (!montagem.montada())
            QSKIP("no file system can be mounted here (root is needed)");
        const QByteArray anterior = "volume de uma gravação anterior";
        grava(naTransmite(1), anterior);
        // The disk is filled after the earlier volume is written, leaving no room for the new one.
        montagem.enche();
        test::ScriptedPresenter p;
        p.answer(MessageButton::Yes);
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::ErroGravacao);
        // The overwrite question is the only box; the full disk is reported only through
        // MotivoErroGravacao.
        QCOMPARE(p.boxes.size(), 1);
        QCOMPARE(p.boxes.at(0).text, existe(1));
        QVERIFY2(MotivoErroGravacao().startsWith(QStringLiteral("Não há espaço livre no disco de destino para gravar o "
                                                                "arquivo \"%1\"")
                                                     .arg(naTransmite(1))),
                 qPrintable(MotivoErroGravacao()));
        QCOMPARE(le(naTransmite(1)), anterior);
        // Only the earlier volume is in the folder, with no partial file left.
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files), QStringList{volume(1)});
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
    }

    void destinoFixo()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);

        // A missing Transmite folder is created.
        QVERIFY(QDir(m_transmite).removeRecursively());
        {
            test::ScriptedPresenter p;
            QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                     ResultadoGravacao::Concluida);
            QVERIFY(p.boxes.isEmpty());
            QVERIFY(ComparaHashArquivo(naTransmite(1)));
        }

        // An existing volume that cannot be replaced (here a folder of that name): after the question the
        // run ends, the reason naming the volume, and the folder stays as it was.
        QVERIFY(QFile::remove(naTransmite(1)));
        // A folder with a subfolder, named like volume 1, so it cannot be replaced by a file.
        QVERIFY(QDir().mkpath(naTransmite(1) + QStringLiteral("/dentro")));
        // An unrelated .dec file in Transmite is not asked about.
        grava(m_transmite + QStringLiteral("/outro.dec"), "x");
        {
            test::ScriptedPresenter p;
            p.answer(MessageButton::Yes);
            QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                     ResultadoGravacao::ErroGravacao);
            QCOMPARE(p.boxes.size(), 1);
            QCOMPARE(p.boxes.at(0).text, existe(1));
            QVERIFY2(MotivoErroGravacao().contains(naTransmite(1)), qPrintable(MotivoErroGravacao()));
            QVERIFY(QFileInfo(naTransmite(1) + QStringLiteral("/dentro")).isDir());
            QVERIFY(!existeTabela(QStringLiteral("te8proid")));
        }

        // A Transmite that is not a folder: the file cannot be created and the run ends, with no box of its
        // own; the reason names the folder.
        QVERIFY(QDir(m_transmite).removeRecursively());
        // Transmite becomes a plain file, so nothing can be created inside it.
        grava(m_transmite, "arquivo");
        {
            test::ScriptedPresenter p;
            QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                     ResultadoGravacao::ErroGravacao);
            QVERIFY(p.boxes.isEmpty());
            // The reason gives the folder with native separators.
            QVERIFY2(MotivoErroGravacao().contains(QDir::toNativeSeparators(m_transmite)), qPrintable(MotivoErroGravacao()));
            QCOMPARE(le(m_transmite), QByteArray("arquivo"));
            QVERIFY(!existeTabela(QStringLiteral("te8proes")));
        }
    }

    // A diskette of 5,208 bytes holds three records: one establishment with five links makes three
    // volumes, each beginning with the establishment; a disk with a file on it is refused first.
    void disqueteDividido()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 5);
        disquete(5208);
        grava(m_drive + QStringLiteral("/alheio.txt"), "x");
        Operador p;
        p.drive = m_drive;
        p.guardados = m_guardados;
        // The lower-case unit "a" is accepted; the prompts still say "drive A:".
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("a"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        QStringList textos;
        for (const auto &b : p.boxes)
            textos << b.text;
        // The refusal comes first; at the disk 1 prompt Operador moves alheio.txt to
        // <guardados>/0, leaving the drive empty.
        QCOMPARE(textos, (QStringList{QStringLiteral("O disco a ser gravado não pode conter arquivos."),
                                      QStringLiteral("Insira o disquete # 1\nno drive A:"),
                                      QStringLiteral("Insira o disquete # 2\nno drive A:"),
                                      QStringLiteral("Insira o disquete # 3\nno drive A:")}));
        const QString v1 = m_guardados + QStringLiteral("/1/") + volume(1);
        const QString v2 = m_guardados + QStringLiteral("/2/") + volume(2);
        const QString v3 = m_drive + QLatin1Char('/') + volume(3);
        for (const QString &v : {v1, v2, v3})
            QVERIFY2(ComparaHashArquivo(v), qPrintable(v));
        // Volume 1: header, establishment, two links, trailer; volume 2 likewise, and volume 3
        // holds the fifth link (4 records).
        QCOMPARE(le(v1).size(), 5 * 552);
        QCOMPARE(le(v3).size(), 4 * 552);
        // Volume 2 starts again with the establishment.
        QCOMPARE(pos(registro(le(v2), 1), 23, 1), QStringLiteral("1"));
        QCOMPARE(Configuracao().QtdArquivos, 3);
        // The last volume's path on the drive is the one recorded.
        QCOMPARE(Configuracao().CaminhoArquivoGerado, v3);
    }

    void disquetePequeno()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        // 1,409 bytes is below the minimum room; the run asks nothing else and writes nothing.
        disquete(1409);
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("A"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::ErroGravacao);
        QCOMPARE(p.boxes.size(), 1);
        QCOMPARE(p.boxes.at(0).text, QStringLiteral("Espaço disponível para gravação abaixo do mínimo aceitável."));
        QVERIFY(QDir(m_drive).isEmpty());
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
    }

    void cancelamentoNoVolume2_data()
    {
        QTest::addColumn<bool>("interrompe");
        QTest::newRow("Sim") << true;
        QTest::newRow("Nao") << false;
    }

    // Cancel asked after the third link (the first of volume 2). Yes: volume 1 stays sealed, volume 2,
    // cut short, is not left on the disk; the question is asked once. No: the run completes.
    void cancelamentoNoVolume2()
    {
        QFETCH(bool, interrompe);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 5);
        disquete(5208);
        Operador p;
        p.drive = m_drive;
        p.guardados = m_guardados;
        // Ok to the disk 2 prompt, then the answer to the interrupt question.
        p.answer(MessageButton::Ok); // disk 2
        p.answer(interrompe ? MessageButton::Yes : MessageButton::No);
        ProgressoQueCancela progresso;
        // The bar counts the establishment and each link once: 1 establishment, then links 1 to 3
        // give position 4, the first link of volume 2.
        progresso.alvo = 4;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("A"), QString(), QString(), QString(), false, false, &progresso),
                 interrompe ? ResultadoGravacao::Interrompida : ResultadoGravacao::Concluida);
        // Asked once even though the cancel request came at one position only.
        QCOMPARE(p.interrupcoes, 1);
        QVERIFY(ComparaHashArquivo(m_guardados + QStringLiteral("/1/") + volume(1)));
        if (interrompe) {
            // Volume 2 is not left on the drive; volume 1 is already in <guardados>/1.
            QCOMPARE(QDir(m_drive).entryList(QDir::Files), QStringList());
            QVERIFY(!existeTabela(QStringLiteral("te8proid")));
            QVERIFY(!existeTabela(QStringLiteral("te8proes")));
        } else {
            QVERIFY(ComparaHashArquivo(m_drive + QLatin1Char('/') + volume(3)));
            QCOMPARE(progresso.position(), progresso.maximum());
            // The maximum is 6, the establishment and 5 links, although the establishment is
            // written in all three volumes.
            QCOMPARE(progresso.maximum(), 6);
        }
    }

    // CancelaGravacao reaches the running writer through its progress.
    void cancelaGravacao()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 3);
        class Botao : public Progresso {
        protected:
            void mostraPosicao(int p) override
            {
                // Position 2 is reached after the first link.
                if (p == 2)
                    CancelaGravacao();
            }
        } progresso;
        test::ScriptedPresenter p;
        // Yes to the interrupt question, the only box.
        p.answer(MessageButton::Yes);
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, &progresso),
                 ResultadoGravacao::Interrompida);
        QCOMPARE(p.boxes.size(), 1);
        // Nothing is left in Transmite.
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files), QStringList());
    }

    // A chosen establishment that is missing ends the run as a write error and deletes the open volume.
    void estabelecimentoAusente()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        // kCnpj2 is not in bd8emp, so the second chosen establishment cannot be read.
        const QList<ChaveEstabelecimento> lista{{QStringLiteral("2010"), kCnpj, kPrefixo},
                                                {QStringLiteral("2010"), kCnpj2, kPrefixo}};
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(&lista, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::ErroGravacao);
        QCOMPARE(p.boxes.size(), 1);
        // The run shows one error box of its own, unlike the write failures above.
        QCOMPARE(p.boxes.at(0).kind, MessageKind::Error);
        QCOMPARE(p.boxes.at(0).text, QStringLiteral("Erro na leitura dos dados para gravação do arquivo Vorn2010!"));
        QVERIFY(!QFile::exists(naTransmite(1)));
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
    }

    // The protocol tables cannot be made, in another folder than the connection's or on a full disk: the
    // run ends as a write error before anything is written, with no box of its own; the caller tells the
    // full disk as such.
    void protocoloImpossivel_data()
    {
        QTest::addColumn<bool>("discoCheio");
        QTest::newRow("another folder") << false;
        QTest::newRow("full disk") << true;
    }
    void protocoloImpossivel()
    {
        QFETCH(bool, discoCheio);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        if (discoCheio)
            execSql(QStringLiteral("PRAGMA main.max_page_count = 1")); // the work file may not grow
        test::ScriptedPresenter p;
        quint8 r = ResultadoGravacao::Concluida;
        try {
            // Without the full disk, the second argument names a folder other than the
            // connection's.
            r = GravaDeclaracao(nullptr, QStringLiteral("C"), discoCheio ? QString() : m_dir->filePath(QStringLiteral("outra")),
                                QString(), QString(), false, false, nullptr);
        } catch (const std::exception &e) {
            QFAIL(qPrintable(QStringLiteral("the run threw: ") + QString::fromUtf8(e.what())));
        }
        QCOMPARE(r, ResultadoGravacao::ErroGravacao);
        QVERIFY(p.boxes.isEmpty());
        // The full disk gives the disk-full text for the data folder plus the advice; the other
        // folder leaves the reason empty.
        QCOMPARE(MotivoErroGravacao(), discoCheio ? TextoDiscoCheio(databaseFolder()) +
                                                        QStringLiteral(" Libere espaço no disco e tente novamente.")
                                                  : QString());
        // Nothing is written to Transmite before the protocol is ready.
        QVERIFY(QDir(m_transmite).isEmpty());
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
        QVERIFY(!existeTabela(QStringLiteral("te8proes")));
    }

    // 18,000 links: volume 1 is whole at the 15,995th record. A run ended by force in volume 2 leaves
    // nothing under a volume's name (its whole volumes take their names together at its end); the next
    // run removes the rest.
    void mortaNoVolume2()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 18000);
        // Closed so the child process opens the data folder on its own connection.
        m_dados->close();
        // Runs the lambda in a child process and returns its exit code.
        const int saida = test::emProcessoFilho([this] {
            struct Morre : Progresso {
                void mostraPosicao(int p) override
                {
                    // Position 17,000 is past volume 1's 15,994 data records, so the child dies in
                    // volume 2; _exit skips every destructor and cleanup.
                    if (p == 17000)
                        _exit(7);
                }
            } barra;
            openDatabase(m_dados->path());
            test::ScriptedPresenter p;
            GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, &barra);
        });
        QCOMPARE(saida, 7);
        QCOMPARE(QDir(m_transmite).entryList({QStringLiteral("*.dec")}, QDir::Files), QStringList());
        // The partial file of the unfinished volume is left behind.
        QVERIFY(!QDir(m_transmite).entryList({QStringLiteral("*.parcial")}, QDir::Files).isEmpty());

        openDatabase(m_dados->path());
        QSqlQuery q(database());
        // Only links up to number 10 remain, so the next run fits in one volume.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM bd8vinc.bd8vinc WHERE CoPisPasepEmpregado > '00000000010'")));
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        // The next run leaves only its volume 1; the partial file is gone.
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files), QStringList{volume(1)});
        QVERIFY(ComparaHashArquivo(naTransmite(1)));
    }

    void volumesDeUmaGravacaoAnterior_data()
    {
        QTest::addColumn<bool>("morta");
        QTest::newRow("morta no volume 2") << true;
        QTest::newRow("concluída em um volume") << false;
    }

    // An earlier run of the same declaration left volumes 01 to 04, 03 transmitted (its receipt beside
    // it). A run that completes in one volume leaves its 01, the earlier 02 and 04 gone: never a new 01
    // beside an old 02; the transmitted volume stays, and a volume is on the disk before it has its name
    // and the run ends. A run ended by force in its volume 2 leaves the earlier volumes as they were.
    void volumesDeUmaGravacaoAnterior()
    {
        QFETCH(bool, morta);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        // 18,000 links reach volume 2, where the child dies; 3 fit in one volume.
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, morta ? 18000 : 3);
        for (int n = 1; n <= 4; ++n)
            grava(naTransmite(n), "antigo " + QByteArray::number(n));
        const QString rec = m_transmite + QLatin1Char('/') + kRadical + QStringLiteral("03G.rec");
        grava(rec, "recibo");
        if (morta) {
            m_dados->close();
            const int saida = test::emProcessoFilho([this] {
                struct Morre : Progresso {
                    void mostraPosicao(int p) override
                    {
                        if (p == 17000)
                            _exit(7);
                    }
                } barra;
                openDatabase(m_dados->path());
                test::ScriptedPresenter p;
                // Yes to the overwrite question for volume 01.
                p.answer(MessageButton::Yes); // write over volume 01
                GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, &barra);
            });
            QCOMPARE(saida, 7);
        } else {
            QList<DurableFile::Step> passos;
            // Records DurableFile's steps for volume 1's path only.
            DurableFile::setStepObserver([&](DurableFile::Step s, const QString &arquivo) {
                if (arquivo == naTransmite(1))
                    passos << s;
            });
            test::ScriptedPresenter p;
            p.answer(MessageButton::Yes);
            const quint8 r =
                GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr);
            // The observer is cleared before any QCOMPARE, which would return and leave it
            // installed.
            DurableFile::setStepObserver({});
            QCOMPARE(r, ResultadoGravacao::Concluida);
            QCOMPARE(p.boxes.size(), 1);
            // The data is synced before the rename, and the folder after it.
            QCOMPARE(passos, (QList<DurableFile::Step>{DurableFile::Step::DataSynced, DurableFile::Step::Renamed,
                                                       DurableFile::Step::FolderSynced}));
        }
        if (morta) {
            QCOMPARE(QDir(m_transmite).entryList({QStringLiteral("*.dec")}, QDir::Files),
                     (QStringList{volume(1), volume(2), volume(3), volume(4)}));
            for (int n = 1; n <= 4; ++n)
                QCOMPARE(le(naTransmite(n)), "antigo " + QByteArray::number(n));
        } else {
            // The earlier 02 and 04 are removed; 03, which has a receipt, stays.
            QCOMPARE(QDir(m_transmite).entryList({QStringLiteral("*.dec")}, QDir::Files), (QStringList{volume(1), volume(3)}));
            QVERIFY(ComparaHashArquivo(naTransmite(1)));
            QCOMPARE(le(naTransmite(3)), QByteArray("antigo 3"));
        }
        QCOMPARE(le(rec), QByteArray("recibo"));
    }

    void sobreVolumesDeOutraGravacao_data()
    {
        QTest::addColumn<QList<int>>("antigos"); // volumes of an earlier run in Transmite
        QTest::addColumn<QList<int>>("recibos"); // those of them transmitted
        QTest::addColumn<int>("vinculos");       // 18,000 make two volumes
        QTest::addColumn<QString>("respostas");  // S(im) or N(ão), in order
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<quint8>("resultado");
        QTest::addColumn<QList<int>>("novos");    // this run's volumes at the end
        QTest::addColumn<QList<int>>("mantidos"); // the earlier ones left as they were
        const quint8 ok = ResultadoGravacao::Concluida, parou = ResultadoGravacao::Interrompida;
        // Without a volume 01, the question names 02, the first earlier volume the run would
        // touch; No leaves both.
        QTest::newRow("02 e 03, Não") << QList<int>{2, 3} << QList<int>{} << 3 << "N" << QStringList{existe(2)} << parou
                                      << QList<int>{} << QList<int>{2, 3};
        QTest::newRow("02 e 03, Sim") << QList<int>{2, 3} << QList<int>{} << 3 << "S" << QStringList{existe(2)} << ok
                                      << QList<int>{1} << QList<int>{};
        QTest::newRow("02 e 03, Sim, dois volumes") << QList<int>{2, 3} << QList<int>{} << 18000 << "S"
                                                    << QStringList{existe(2)} << ok << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("01 a 03, Não") << QList<int>{1, 2, 3} << QList<int>{} << 3 << "N" << QStringList{existe(1)} << parou
                                      << QList<int>{} << QList<int>{1, 2, 3};
        // Yes to the one question about 01 also lets 02 and 03 go.
        QTest::newRow("01 a 03, Sim: uma pergunta") << QList<int>{1, 2, 3} << QList<int>{} << 3 << "S"
                                                    << QStringList{existe(1)} << ok << QList<int>{1} << QList<int>{};
        QTest::newRow("03 sem 02, Não") << QList<int>{3} << QList<int>{} << 3 << "N" << QStringList{existe(3)} << parou
                                        << QList<int>{} << QList<int>{3};
        QTest::newRow("03 sem 02, Sim, dois volumes") << QList<int>{3} << QList<int>{} << 18000 << "S"
                                                      << QStringList{existe(3)} << ok << QList<int>{1, 2} << QList<int>{};
        // Yes to the transmitted 01 moves the new volume to 02, which would replace nothing; the
        // question that remains is about 03, which the run would remove.
        QTest::newRow("01 transmitida e 03, Não") << QList<int>{1, 3} << QList<int>{1} << 3 << "SN"
                                                  << QStringList{transmitida(1), existe(3)} << parou << QList<int>{}
                                                  << QList<int>{1, 3};
        QTest::newRow("01 transmitida e 03, Sim") << QList<int>{1, 3} << QList<int>{1} << 3 << "SS"
                                                  << QStringList{transmitida(1), existe(3)} << ok << QList<int>{2}
                                                  << QList<int>{1};
    }

    // Volumes of an earlier run of the same declaration that this run would write over or remove, its
    // volume 01 there or not: the question is asked once, before anything changes. No leaves every file
    // as it was and nothing half written; Yes leaves this run's volumes and the transmitted ones only.
    void sobreVolumesDeOutraGravacao()
    {
        QFETCH(QList<int>, antigos);
        QFETCH(QList<int>, recibos);
        QFETCH(int, vinculos);
        QFETCH(QString, respostas);
        QFETCH(QStringList, perguntas);
        QFETCH(quint8, resultado);
        QFETCH(QList<int>, novos);
        QFETCH(QList<int>, mantidos);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, vinculos);
        for (int n : antigos)
            grava(naTransmite(n), "antigo " + QByteArray::number(n));
        for (int n : recibos)
            grava(naTransmite(n).chopped(4) + QStringLiteral(".rec"), "recibo");
        test::ScriptedPresenter p;
        // Answers are queued in order: S gives Yes, anything else No.
        for (QChar r : respostas)
            p.answer(r == QLatin1Char('S') ? MessageButton::Yes : MessageButton::No);

        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 resultado);
        QCOMPARE(p.textos(), perguntas);
        QStringList esperados;
        for (int n : novos + mantidos)
            esperados << volume(n);
        // Sorted to match entryList's name order.
        esperados.sort();
        QCOMPARE(QDir(m_transmite).entryList({QStringLiteral("*.dec")}, QDir::Files, QDir::Name), esperados);
        for (int n : mantidos)
            QCOMPARE(le(naTransmite(n)), "antigo " + QByteArray::number(n));
        for (int n : novos)
            QVERIFY2(ComparaHashArquivo(naTransmite(n)), qPrintable(volume(n)));
        for (int n : recibos)
            QCOMPARE(le(naTransmite(n).chopped(4) + QStringLiteral(".rec")), QByteArray("recibo"));
        // No partial file, hidden ones included, is left in any row.
        QCOMPARE(QDir(m_transmite).entryList({QStringLiteral("*.parcial")}, QDir::Files | QDir::Hidden), QStringList());
        // The protocol exists only after a completed run.
        QCOMPARE(existeTabela(QStringLiteral("te8proid")), resultado == ResultadoGravacao::Concluida);
    }

    void discoCheioNoVolume2_data()
    {
        QTest::addColumn<bool>("anteriores");
        QTest::newRow("no earlier volumes") << false;
        QTest::newRow("over an earlier run's two volumes") << true;
    }

    // The medium fills up in volume 2 (a file-size limit stands in for the full disk): the run fails,
    // leaves no volume of its own behind, the sealed volume 1 included, and says the disk is full. The
    // volumes of an earlier run it was allowed to write over are as they were.
    void discoCheioNoVolume2()
    {
        QFETCH(bool, anteriores);
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, true);
        insereVinculos(QStringLiteral("bd8vinc"), kCnpj, 18000);
        // A .dec file of another declaration, which must survive.
        grava(m_transmite + QStringLiteral("/alheio.dec"), "de outra gravação");
        QStringList esperados{QStringLiteral("alheio.dec")};
        for (int n = 1; anteriores && n <= 2; ++n) {
            grava(naTransmite(n), "antigo " + QByteArray::number(n));
            esperados << volume(n);
        }
        m_dados->close();
        const int saida = test::emProcessoFilho([this] {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the child.
            std::signal(SIGXFSZ, SIG_IGN);
            struct Enche : Progresso {
                void mostraPosicao(int p) override
                {
                    // At 16,500, volume 2 holds about 508 records (≈280 KB), under the
                    // 500,000-byte limit; its 2,007 links would need about 1.1 MB, so the volume
                    // cannot be finished.
                    if (p == 16500) {
                        const rlimit limite{500000, 500000};
                        setrlimit(RLIMIT_FSIZE, &limite);
                    }
                }
            } barra;
            openDatabase(m_dados->path());
            test::ScriptedPresenter p;
            p.answer(MessageButton::Yes);
            const quint8 r = GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, &barra);
            // The child's reason goes to a file, since only the exit code reaches the parent.
            test::grava(m_dados->file(QStringLiteral("motivo.txt")), MotivoErroGravacao().toUtf8());
            _exit(r);
        });
        QCOMPARE(saida, int(ResultadoGravacao::ErroGravacao));
        const QString motivo = QString::fromUtf8(test::le(m_dados->file(QStringLiteral("motivo.txt"))));
        // The reason names volume 2, the volume being written.
        QVERIFY2(motivo.startsWith(QStringLiteral("Não há espaço livre no disco de destino para gravar o arquivo \"")) &&
                     motivo.contains(QStringLiteral("02G.dec\"")),
                 qPrintable(motivo));
        // Volume 1, though sealed, is gone too; only the unrelated file and any earlier run's
        // volumes remain.
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files), esperados);
        for (int n = 1; anteriores && n <= 2; ++n)
            QCOMPARE(le(naTransmite(n)), "antigo " + QByteArray::number(n));
        // Reopened in the parent, which closed its connection before the child ran.
        openDatabase(m_dados->path());
        QVERIFY(!existeTabela(QStringLiteral("te8proid")));
    }

    // The split mode marks the header and leaves every hash field blank; a run reports one file again
    // after a run of several.
    void modoParticao()
    {
        responsavel(QStringLiteral("bd8resp"));
        insereEstab(QStringLiteral("bd8emp"), kCnpj, false);
        Configuracao().ModoParticao = true;
        // Set to 1 beforehand, so the run has to put it back to 0.
        Configuracao().VariosArquivos = 1;
        test::ScriptedPresenter p;
        QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QString(), QString(), false, false, nullptr),
                 ResultadoGravacao::Concluida);
        const QByteArray v = le(naTransmite(1));
        // Header positions 397-398 mark the split mode.
        QCOMPARE(pos(registro(v, 0), 397, 2), QStringLiteral(" P"));
        // Record 2 is the trailer here (establishment without links), and its hash positions
        // 519-550 stay blank.
        QCOMPARE(pos(registro(v, 2), 519, 32), QString(32, QLatin1Char(' ')));
        // With no hash written, the check fails.
        QVERIFY(!ComparaHashArquivo(naTransmite(1)));
        QCOMPARE(Configuracao().VariosArquivos, 0);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_ugGravaDeclaracao)
#include "tst_ugGravaDeclaracao.moc"
