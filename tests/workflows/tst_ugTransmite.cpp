// The transmission without its window: the listing of a folder with what the receipts say, the name
// check and the list file's lines, the run of the transmission program, the receipt's check and the
// protocol's values; and the survey's coding and storing.

#include "app/base/Query.h"
#include "ConteudoArquivo.h"
#include "app/ugConfiguracao.h"
#include "workflows/ugPesq.h"
#include "workflows/ugTransmite.h"

#include "FixtureTabelas.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"
#include "VolumesTransmissao.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace gdvorn;
using test::VolumeTeste;

namespace {

// A receipt line that passes its check: the text given, blanks up to 90 characters, their checksum.
QByteArray recibo(const QByteArray &inicio)
{
    // The text is padded with blanks to exactly 90 characters, the part the checksum covers.
    const QByteArray noventa = inicio.leftJustified(90, ' ');
    // The ten-digit checksum follows, then CRLF, giving a 100-character line before the
    // terminator.
    return noventa + SomaDeControle(noventa) + "\r\n";
}

} // namespace

// Each test gets a new temporary folder with an empty Transmite folder inside it.
class tst_ugTransmite : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString pasta() const { return m_dir->filePath(QStringLiteral("Transmite")); }
    QString arquivo(const QString &nome) const { return pasta() + QLatin1Char('/') + nome; }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(pasta()));
    }
    void cleanup() { m_dir.reset(); }

    // What one file shows, by its content and receipt.
    void colunas_data()
    {
        QTest::addColumn<bool>("retificadora");
        QTest::addColumn<QString>("tipo");
        // An empty value means no .rec file is written.
        QTest::addColumn<QByteArray>("recibo"); // empty: none
        QTest::addColumn<bool>("transmitida");
        QTest::addColumn<bool>("invalido"); // a receipt that fails its check
        QTest::addColumn<QString>("crea");
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<QString>("estabelecimentos");
        QTest::addColumn<QString>("vinculos");
        const QString cnpj = QStringLiteral("11.222.333/0001-81");
        QTest::newRow("recorded") << false << "1" << QByteArray() << false << false << "" << cnpj << "1" << "2";
        // CREA is the first character, "90", the first character again, then the next eight:
        // "5"+"90"+"5"+"12345678" gives "590512345678".
        QTest::newRow("receipt 5") << false << "1" << recibo("512345678") << true << false << "590512345678" << cnpj << "1" << "2";
        QTest::newRow("receipt 3") << false << "1" << recibo("312345678") << true << false << "390312345678" << cnpj << "1" << "2";
        QTest::newRow("receipt 9") << false << "1" << recibo("987654321") << true << false << "990987654321" << cnpj << "1" << "2";
        // Another first character: transmitted, without a number.
        QTest::newRow("receipt 7") << false << "1" << recibo("712345678") << true << false << "" << cnpj << "1" << "2";
        // A receipt that fails its check: not transmitted, and said so.
        QByteArray mudado = recibo("512345678");
        // One byte inside the 90 checked characters is changed after the checksum was computed.
        mudado[20] = '1';
        QTest::newRow("receipt changed") << false << "1" << mudado << false << true << "" << cnpj << "1" << "2";
        // 100 characters whose last ten are blanks, not a checksum.
        QTest::newRow("receipt without checksum") << false << "1" << QByteArray("512345678").leftJustified(100, ' ') + "\r\n"
                                                  << false << true << "" << cnpj << "1" << "2";
        QTest::newRow("empty receipt") << false << "1" << QByteArray("\r\n") << false << true << "" << cnpj << "1" << "2";
        // Type 3 shows the same inscription as a CEI from its last 12 digits.
        QTest::newRow("rectification, CEI") << true << "3" << QByteArray() << false << false << "" << "22233.30001-81" << "1" << "2";
    }
    void colunas()
    {
        QFETCH(bool, retificadora);
        QFETCH(QString, tipo);
        QFETCH(QByteArray, recibo);
        VolumeTeste v;
        v.retificadora = retificadora;
        v.tipo = tipo;
        v.razao = QStringLiteral("PADARIA BOA VISTA");
        const QString nome = test::nomeVolume(3);
        QVERIFY(test::gravaVolume(arquivo(nome), v));
        if (!recibo.isEmpty())
            test::grava(arquivo(nome.chopped(4) + QStringLiteral(".rec")), recibo);
        const ListagemDeclaracoes l = ListaDeclaracoes(pasta(), 2010);
        QCOMPARE(l.ilegiveis, QStringList());
        QCOMPARE(l.declaracoes.size(), 1);
        const DeclaracaoListada &d = l.declaracoes.at(0);
        QCOMPARE(d.caminho, arquivo(nome));
        QTEST(d.transmitida, "transmitida");
        QTEST(d.reciboInvalido, "invalido");
        QTEST(d.crea, "crea");
        QTEST(d.inscricao, "inscricao");
        QCOMPARE(d.retificadora, retificadora);
        QCOMPARE(d.prefixo, QStringLiteral("01"));
        QCOMPARE(d.sequencial, QStringLiteral("03"));
        QTEST(d.estabelecimentos, "estabelecimentos");
        QTEST(d.vinculos, "vinculos");
        QCOMPARE(d.razaoSocial, QStringLiteral("PADARIA BOA VISTA"));
    }

    // Name order, the mask without regard to case, the base year in the mask, and a short file after a
    // larger one: no counts of its own.
    void ordemEMascara()
    {
        VolumeTeste grande;
        grande.estabelecimentos = 12;
        grande.vinculos = 1234;
        VolumeTeste curto;
        // 3 records of 552 bytes.
        curto.registros = 3; // 1656 bytes
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(1)), grande));
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(2)), curto));
        // Listed first: in name order 'O' comes before 'o', while the mask matches ".DEC" and
        // "VORN" regardless of case.
        QVERIFY(test::gravaVolume(arquivo(QStringLiteral("VORN2010_11222333000181") + QStringLiteral("0103G.DEC"))));
        // A 2009 name is not listed when 2010 is asked for.
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(1, QStringLiteral("11222333000181"), 2009))));
        // A hidden file and a file with another extension are left out.
        test::grava(arquivo(QStringLiteral(".Vorn2010_oculto.dec")), test::montaVolume({}));
        test::grava(arquivo(QStringLiteral("Vorn2010_nota.txt")), "x");
        const ListagemDeclaracoes l = ListaDeclaracoes(pasta(), 2010);
        QStringList nomes;
        for (const auto &d : l.declaracoes)
            nomes << QFileInfo(d.caminho).fileName();
        QCOMPARE(nomes, (QStringList{QStringLiteral("VORN2010_112223330001810103G.DEC"), test::nomeVolume(1),
                                     test::nomeVolume(2)}));
        QCOMPARE(l.declaracoes.at(1).estabelecimentos, QStringLiteral("12"));
        QCOMPARE(l.declaracoes.at(1).vinculos, QStringLiteral("1234"));
        // The short file gets empty counts, not the counts of the file listed before it.
        QCOMPARE(l.declaracoes.at(2).estabelecimentos, QString());
        QCOMPARE(l.declaracoes.at(2).vinculos, QString());
        // A missing folder gives an empty list, not a failure.
        QVERIFY(ListaDeclaracoes(m_dir->filePath(QStringLiteral("nenhuma")), 2010).declaracoes.isEmpty());
    }

    // A file that cannot be read is named and left out; the files after it are listed.
    void arquivoIlegivel()
    {
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(1))));
        // A link to a file that does not exist, named as the second volume.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("sumiu.dec")), arquivo(test::nomeVolume(2))));
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(3))));
        const ListagemDeclaracoes l = ListaDeclaracoes(pasta(), 2010);
        QCOMPARE(l.declaracoes.size(), 2);
        QCOMPARE(l.declaracoes.at(1).caminho, arquivo(test::nomeVolume(3)));
        // Only the file's name is reported, without its folder.
        QCOMPARE(l.ilegiveis, QStringList{test::nomeVolume(2)});
        // The text ends with a newline followed by the unreadable file's name.
        QVERIFY(TextoArquivosIlegiveis(l.ilegiveis).endsWith(QLatin1Char('\n') + test::nomeVolume(2)));
    }

    // ".dec" in a folder's name: the receipt is the file's own, beside it.
    void pontoDecNaPasta()
    {
        // The folder path contains ".dec", so the receipt must be found by replacing the file's
        // own extension.
        const QString outra = m_dir->filePath(QStringLiteral("copia.dec/Transmite"));
        const QString caminho = outra + QLatin1Char('/') + test::nomeVolume(1);
        QVERIFY(test::gravaVolume(caminho));
        test::grava(caminho.chopped(4) + QStringLiteral(".rec"), recibo("500000001"));
        const ListagemDeclaracoes l = ListaDeclaracoes(outra, 2010);
        QCOMPARE(l.declaracoes.size(), 1);
        QVERIFY(l.declaracoes.at(0).transmitida);
        // By the CREA rule: "5"+"90"+"5"+"00000001".
        QCOMPARE(l.declaracoes.at(0).crea, QStringLiteral("590500000001"));
    }

    void nomeNoPadrao_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("valido");
        // Only the last part of the path is checked; the folders in front are ignored, as the
        // "name alone" row shows.
        QTest::newRow("32 characters") << "/a/b/" + test::nomeVolume(1) << true;
        QTest::newRow("31 characters") << "/a/b/Vorn2010_1122233300018010G.dec" << false;
        QTest::newRow("33 characters") << "/a/b/Vorn2010_112223330001810101G1.dec" << false;
        // Unlike the listing's mask, this check rejects an upper-case ".DEC".
        QTest::newRow("upper-case extension") << "/a/b/Vorn2010_112223330001810101G.DEC" << false;
        QTest::newRow("another year") << "/a/b/Vorn2009_112223330001810101G.dec" << false;
        QTest::newRow("name alone") << test::nomeVolume(1) << true;
    }
    void nomeNoPadrao()
    {
        QFETCH(QString, caminho);
        QTEST(NomeNoPadrao(caminho, 2010), "valido");
    }

    void linhaDaLista()
    {
        // GDVORN_RAIZ sets the folder that holds Vornnet.ini.
        qputenv("GDVORN_RAIZ", m_dir->path().toLocal8Bit());
        QCOMPARE(ArquivoListaTransmissao(), m_dir->path() + QStringLiteral("/Vornnet.ini"));
        // The path is written as UTF-8 bytes, followed by '2' for false or '1' for true, then
        // CRLF.
        QCOMPARE(LinhaListaTransmissao(QStringLiteral("/x/São/a.dec"), false), QByteArray("/x/S\xc3\xa3o/a.dec2\r\n"));
        QCOMPARE(LinhaListaTransmissao(QStringLiteral("/x/a.dec"), true), QByteArray("/x/a.dec1\r\n"));
        // A relative path (a diskette folder given so) is written whole.
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        // A relative path is made absolute against the current folder and its ".." is removed.
        const QByteArray linha = LinhaListaTransmissao(QStringLiteral("Transmite/../a/b.dec"), false);
        // The folder is restored before the comparison, because a failing QCOMPARE returns at once
        // and would leave it changed.
        QVERIFY(QDir::setCurrent(antes));
        QCOMPARE(linha, QFile::encodeName(m_dir->path()) + "/a/b.dec2\r\n");
    }

    // The list file cannot be put in its place: the box names it and the cause, with no advice to choose
    // another folder, as its place is fixed; a file where a folder of its path should be is told as such, and
    // a folder where the list file goes.
    void listaNaoGravada_data()
    {
        QTest::addColumn<QString>("raiz"); // in the test's folder
        QTest::addColumn<QString>("causa"); // %1: the test's folder
        QTest::newRow("root folder read-only")
            << "raiz"
            << "O usuário não tem permissão de gravação na pasta \"%1/raiz\". Peça ao administrador do computador "
               "permissão de gravação nessa pasta.";
        QTest::newRow("root is a file") << "arquivo" << "O caminho \"%1/arquivo\" é um arquivo, não uma pasta.";
        QTest::newRow("root inside a file") << "arquivo/raiz" << "O caminho \"%1/arquivo\" é um arquivo, não uma pasta.";
        QTest::newRow("root missing") << "falta/raiz" << "A pasta \"%1/falta/raiz\" não existe.";
        QTest::newRow("list is a folder")
            << "lista" << "O caminho \"%1/lista/Vornnet.ini\" é uma pasta, não um arquivo. Remova ou renomeie essa pasta.";
    }
    void listaNaoGravada()
    {
        QFETCH(QString, raiz);
        QFETCH(QString, causa);
        // A file, a plain folder, and a folder named Vornnet.ini (with a subfolder inside) serve
        // the different causes.
        test::grava(m_dir->filePath(QStringLiteral("arquivo")), "x");
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("raiz"))));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("lista/Vornnet.ini/dentro"))));
        qputenv("GDVORN_RAIZ", m_dir->filePath(raiz).toLocal8Bit());
        test::ScriptedPresenter caixas;
        {
            // Protection is applied only in the read-only case. It ends with this block, before
            // the box is checked.
            std::unique_ptr<test::SomenteLeitura> protecao;
            if (raiz == QLatin1String("raiz")) {
                protecao = std::make_unique<test::SomenteLeitura>(m_dir->filePath(raiz));
                if (!protecao->protegida())
                    QSKIP("the folder cannot be made read-only here");
            }
            // Writing must fail in every case and show one box.
            QVERIFY(!GravaListaTransmissao("linha\r\n"));
        }
        // Unset here so later tests do not inherit the broken root.
        qunsetenv("GDVORN_RAIZ");
        // The box gives the list file's path, a newline, then the cause with %1 replaced by the
        // test's folder.
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não foi possível gravar o arquivo \"%1/Vornnet.ini\".\n")
                                                      .arg(m_dir->filePath(raiz)) +
                                              causa.arg(m_dir->path())});
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    }

    // A receipt linked to an endless device lists the file with a receipt that fails its check.
    void reciboSemFim()
    {
        const QString nome = test::nomeVolume(1);
        QVERIFY(test::gravaVolume(arquivo(nome)));
        // The receipt reads as endless zero bytes; the listing must still return, flagging the
        // receipt as failing its check.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), arquivo(nome.chopped(4) + QStringLiteral(".rec"))));
        const ListagemDeclaracoes l = ListaDeclaracoes(pasta(), 2010);
        QCOMPARE(l.declaracoes.size(), 1);
        QVERIFY(!l.declaracoes.at(0).transmitida);
        QVERIFY(l.declaracoes.at(0).reciboInvalido);
        QCOMPARE(l.declaracoes.at(0).crea, QString());
    }

    // The program runs without arguments and is waited for; a program that cannot start says why.
    void execucao()
    {
        const QString programa = m_dir->filePath(QStringLiteral("programa"));
        // The script writes its argument count next to itself, then sleeps one second.
        test::grava(programa, "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/argumentos\"\nsleep 1\n");
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoExecucao r = ExecAndWait(programa);
        QVERIFY(r.iniciou);
        // At least 900 ms shows the call waited for the program to end.
        QVERIFY(relogio.elapsed() >= 900);
        // "0" shows the program was started with no arguments.
        QCOMPARE(test::leArquivo(m_dir->filePath(QStringLiteral("argumentos"))), QByteArray("0\n"));
        // Without execute permission the program does not start, and a reason is given.
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner));
        const ResultadoExecucao naoExecutavel = ExecAndWait(programa);
        QVERIFY(!naoExecutavel.iniciou);
        QVERIFY(!naoExecutavel.motivo.isEmpty());
        QVERIFY(!ExecAndWait(m_dir->filePath(QStringLiteral("nao-existe"))).iniciou);
    }

    // crc32 as 10 decimal digits (the standard check value of "123456789"), and the receipt's check.
    void somaDoRecibo()
    {
        // The result is always ten decimal digits, zero-padded: the checksum of an empty input is
        // "0000000000".
        QCOMPARE(SomaDeControle("123456789"), QByteArray("3421780262"));
        QCOMPARE(SomaDeControle(""), QByteArray("0000000000"));
        // 90 characters padded with '7' rather than blanks.
        const QByteArray noventa = QByteArray("512345678").leftJustified(90, '7');
        const QByteArray linha = noventa + SomaDeControle(noventa);
        QVERIFY(VerificaCRC(linha));
        // Anything after the first 100 characters is ignored.
        QVERIFY(VerificaCRC(linha + "resto"));
        for (int i : {0, 45, 89}) {
            QByteArray mudada = linha;
            // '1' and '2' are swapped so the byte always changes, at the start, middle and end of
            // the 90.
            mudada[i] = mudada[i] == '1' ? '2' : '1';
            QVERIFY2(!VerificaCRC(mudada), qPrintable(QString::number(i)));
        }
        // A line shorter than 100 characters fails, even one character short.
        QVERIFY(!VerificaCRC(linha.left(99)));
        QVERIFY(!VerificaCRC(linha.left(60)));
        QVERIFY(!VerificaCRC(QByteArray()));
    }

    void quantidade_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mostrada");
        // Leading zeros are dropped and thousands are separated by dots; the field may have five
        // or six digits.
        QTest::newRow("000045") << "000045" << "45";
        QTest::newRow("012345") << "012345" << "12.345";
        QTest::newRow("00123") << "00123" << "123";
        QTest::newRow("01234") << "01234" << "1.234";
        QTest::newRow("123456") << "123456" << "123.456";
        // An all-zero field shows "0", not an empty string.
        QTest::newRow("000000") << "000000" << "0";
    }
    void quantidade()
    {
        QFETCH(QString, campo);
        QTEST(FormataQuantidade(campo), "mostrada");
    }

    // The ten values of the protocol from one receipt line.
    void parametros_data()
    {
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<QString>("crea");
        QTest::addColumn<QString>("cnpj");
        QTest::newRow("5, CNPJ") << QByteArray("5") << "590512345678" << "11.222.333/0001-81";
        QTest::newRow("3") << QByteArray("3") << "390312345678" << "11.222.333/0001-81";
        QTest::newRow("9") << QByteArray("9") << "990912345678" << "11.222.333/0001-81";
        QTest::newRow("another: 9 characters alone") << QByteArray("7") << "712345678" << "11.222.333/0001-81";
    }
    void parametros()
    {
        QFETCH(QByteArray, inicio);
        // Field widths are 1+8+14+10+5+6+8+4+2+32 = 90: kind, number, CNPJ, file CRC, 5-digit
        // establishments, 6-digit links, date, time, two blanks, hash.
        QByteArray noventa = inicio + "12345678" + "11222333000181" + "0123456789" + "00123" + "012345" + "05032011" +
                             "1432" + "  " + "0123456789ABCDEF0123456789ABCDEF";
        QCOMPARE(noventa.size(), 90);
        const QByteArray linha = noventa + SomaDeControle(noventa);
        const auto p = ParametrosTransmissao(linha, 2010);
        QStringList nomes;
        for (const auto &par : p)
            nomes << par.first;
        QCOMPARE(nomes, (QStringList{"AnoBase", "CREA", "CNPJ", "QtdVinc", "QtdEstab", "CRCArqVorn", "Data", "Hora", "Hash",
                                     "CRCRecibo"}));
        // The year comes from the argument, not from the line.
        QCOMPARE(p.at(0).second, QStringLiteral("2010"));
        QTEST(p.at(1).second, "crea");
        QTEST(p.at(2).second, "cnpj");
        // QtdVinc comes from the 6-digit field "012345" and QtdEstab from the 5-digit "00123",
        // though the line has the five-digit field first.
        QCOMPARE(p.at(3).second, QStringLiteral("12.345"));
        QCOMPARE(p.at(4).second, QStringLiteral("123"));
        QCOMPARE(p.at(5).second, QStringLiteral("0123456789"));
        QCOMPARE(p.at(6).second, QStringLiteral("05/03/2011 às "));
        QCOMPARE(p.at(7).second, QStringLiteral("14:32"));
        // The 32 hash characters are shown in groups of four joined by dots.
        QCOMPARE(p.at(8).second, QStringLiteral("0123.4567.89AB.CDEF.0123.4567.89AB.CDEF"));
        QCOMPARE(p.at(9).second, QString::fromLatin1(SomaDeControle(noventa)));
    }

    void cnpjOuCei_data()
    {
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("valid CNPJ") << "11222333000181" << "11.222.333/0001-81";
        // A CNPJ whose check digit fails is shown as a CEI from its last 12 digits.
        QTest::newRow("CNPJ with a wrong digit: as CEI") << "11222333000182" << "22233.30001-82";
        QTest::newRow("CEI") << "00123456789012" << "12345.67890-12";
    }
    void cnpjOuCei()
    {
        QFETCH(QString, inscricao);
        QTEST(FormataCnpjCei(inscricao), "mostrada");
    }

    void codigoDaPesquisa_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mostrada");
        // An empty or "00" answer is stored as 'B' and shown as empty.
        QTest::newRow("empty") << "" << true << "B" << "";
        QTest::newRow("00") << "00" << true << "B" << "";
        // A single digit is accepted and shown with two digits.
        QTest::newRow("5") << "5" << true << "5" << "05";
        QTest::newRow("01") << "01" << true << "1" << "01";
        QTest::newRow("09") << "09" << true << "9" << "09";
        // Answers from 10 on are coded as letters: 10 is 'A' and 77 is 'X'; 11, 76 and 99 are
        // refused.
        QTest::newRow("10") << "10" << true << "A" << "10";
        QTest::newRow("77") << "77" << true << "X" << "77";
        QTest::newRow("11") << "11" << false << "" << "";
        QTest::newRow("76") << "76" << false << "" << "";
        QTest::newRow("99") << "99" << false << "" << "";
    }
    void codigoDaPesquisa()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        QChar codigo;
        QCOMPARE(CodificaResposta(digitada, codigo), aceita);
        // A refused answer leaves `codigo` unchecked.
        if (!aceita)
            return;
        QTEST(QString(codigo), "codigo");
        QTEST(MostraResposta(codigo), "mostrada");
    }

    // A stored string shorter than 22 characters (none is stored before the first survey) is completed
    // with "B"; a longer one is cut.
    void respostasArmazenadas()
    {
        QCOMPARE(RespostasEmBranco(), QString(22, QLatin1Char('B')));
        QCOMPARE(CompletaRespostas(QString()), QString(22, QLatin1Char('B')));
        QCOMPARE(CompletaRespostas(QStringLiteral("5A")), QStringLiteral("5A") + QString(20, QLatin1Char('B')));
        QCOMPARE(CompletaRespostas(QString(25, QLatin1Char('X'))), QString(22, QLatin1Char('X')));
    }

    // Storing: a new row holding only the answers in an empty table, the existing row updated otherwise.
    void gravaPesquisa()
    {
        test::FixtureTabelas tabelas;
        // With no row in bd8resp, the read gives the blank answers.
        QCOMPARE(LeRespostasPesquisa(), RespostasEmBranco());
        // 3 + 18 + 1 = 22 characters, ending in 'X'.
        const QString respostas = QStringLiteral("BB7") + QString(18, QLatin1Char('B')) + QLatin1Char('X');
        GravaRespostasPesquisa(respostas);
        QCOMPARE(LeRespostasPesquisa(), respostas);
        // The second write updates the same row rather than adding one.
        GravaRespostasPesquisa(RespostasEmBranco());
        Query q;
        q.setSql(QStringLiteral("select count(*), max(NuRespostaPesquisa), max(NoResponsavelDeclaracao) from bd8resp"));
        q.Open();
        QCOMPARE(q.Fields(0).AsString(), QStringLiteral("1"));
        QCOMPARE(q.Fields(1).AsString(), RespostasEmBranco());
        // The row was created holding only the answers, so the responsible's name stays empty.
        QCOMPARE(q.Fields(2).AsString(), QString());
    }
};

QTEST_MAIN(tst_ugTransmite)
#include "tst_ugTransmite.moc"
