// Exception reporting: the texts of the three boxes, the beep, the end of the program, the ignored lookup
// error and the guard of event handlers.

#include "app/base/Abort.h"
#include "app/base/DurableFile.h"
#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "app/ugExcecao.h"

#include "DanificaArquivo.h"
#include "RecusaDoMotor.h"
#include "MontagemTemporaria.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"
#include "TestData.h"

#include <QDir>

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <string>

using namespace gdvorn;

Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

const QString kFecho =
    QStringLiteral("\n\nErro não previsto.\nContatar a CATVORN comunicando todos os itens da mensagem.");

template <class E>
std::exception_ptr excecao(E e)
{
    return std::make_exception_ptr(std::move(e));
}

} // namespace

class tst_ugExcecao : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_terminacoes = 0;
        m_termina = setTerminaPrograma([this] { ++m_terminacoes; });
        m_foco = setFocoEmComboLookup(nullptr);
    }
    void cleanup()
    {
        setTerminaPrograma(m_termina);
        setFocoEmComboLookup(m_foco);
    }

    void textoDoErroDoMotor_data();
    void textoDoErroDoMotor();
    void cadaTipoDeExcecaoMostraSuaCaixaETermina_data();
    void cadaTipoDeExcecaoMostraSuaCaixaETermina();
    void abortoSilencioso();
    void erroDeLookupComFocoNoComboEIgnorado_data();
    void erroDeLookupComFocoNoComboEIgnorado();
    void protegeDevolveSeOTratadorChegouAoFim();
    void discoCheioRecusaAOperacaoESegue();
    void arquivoEmUsoPorOutroProgramaNomeado();
    void pastaOuArquivoSemGravacaoNomeados_data();
    void pastaOuArquivoSemGravacaoNomeados();
    void gravacaoRecusadaPeloMotorNomeiaAPasta_data();
    void gravacaoRecusadaPeloMotorNomeiaAPasta();
    void arquivoDanificadoNomeado();
    void arquivoRecusadoPeloSistemaNomeado_data();
    void arquivoRecusadoPeloSistemaNomeado();
    void falhaDoDiscoNomeiaOArquivo_data();
    void falhaDoDiscoNomeiaOArquivo();
    void arquivoProtegidoNomeado_data();
    void arquivoProtegidoNomeado();

private:
    int m_terminacoes = 0;
    std::function<void()> m_termina;
    std::function<bool()> m_foco;
};

void tst_ugExcecao::textoDoErroDoMotor_data()
{
    QTest::addColumn<QList<int>>("codigos");
    QTest::addColumn<QString>("detalhes");

    QTest::newRow("uma entrada: três linhas")
        << QList<int>{ErrLookupValue}
        << "Erro BDE  10756 : $2A04\nLock conflict\nField value out of lookup range.";
    QTest::newRow("dois códigos diferentes: quatro linhas")
        << QList<int>{ErrOsFileNotFound, ErrNoSuchTable}
        << "Erro BDE  11012 : $2B04\nInvalid request\nTable does not exist.\nFile not found.";
    QTest::newRow("o mesmo código duas vezes: três linhas")
        << QList<int>{ErrKeyViolation, ErrKeyViolation} << "Erro BDE   9729 : $2601\nIntegrity violation\nKey violation.";
    QTest::newRow("só o penúltimo conta")
        << QList<int>{ErrTableBusy, ErrKeyViolation, ErrSql}
        << "Erro BDE  13058 : $3302\nQuery error\nInvalid SQL statement.\nKey violation.";
}

void tst_ugExcecao::textoDoErroDoMotor()
{
    QFETCH(QList<int>, codigos);
    QFETCH(QString, detalhes);
    QList<EngineErrorEntry> entradas;
    for (int c : codigos)
        entradas << EngineErrorEntry{c, QStringLiteral("engine text")};
    QCOMPARE(TextoErroBDE(EngineError(entradas)), detalhes + kFecho);
}

void tst_ugExcecao::cadaTipoDeExcecaoMostraSuaCaixaETermina_data()
{
    QTest::addColumn<std::exception_ptr>("erro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("bipes");

    QTest::newRow("motor") << excecao(KeyViolation(QStringLiteral("UNIQUE constraint failed")))
                           << "Erro BDE   9729 : $2601\nIntegrity violation\nKey violation." + kFecho << 1;
    QTest::newRow("banco de dados") << excecao(DatabaseError(QStringLiteral("Campo XPTO não encontrado")))
                                    << "Erro DataBase.\n\nCampo XPTO não encontrado" + kFecho << 1;
    std::exception_ptr conversao;
    try {
        (void)std::stoi("abc");
    } catch (...) {
        conversao = std::current_exception();
    }
    QTest::newRow("conversão") << conversao << "Erro fatal.\n\nstoi" + kFecho << 0;
    QTest::newRow("outra") << excecao(std::runtime_error("Índice fora dos limites"))
                           << "Erro fatal.\n\nÍndice fora dos limites" + kFecho << 0;
    QTest::newRow("fora da hierarquia") << std::make_exception_ptr(42) << "Erro fatal.\n\n" + kFecho << 0;
}

void tst_ugExcecao::cadaTipoDeExcecaoMostraSuaCaixaETermina()
{
    QFETCH(std::exception_ptr, erro);
    QFETCH(QString, texto);
    QFETCH(int, bipes);

    test::ScriptedPresenter caixas;
    GDVORNExcecaoGeral(erro);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    QCOMPARE(caixas.boxes[0].buttons, QList<MessageButton>{MessageButton::Ok});
    QCOMPARE(caixas.boxes[0].text, texto);
    QCOMPARE(caixas.beeps, bipes);
    QCOMPARE(m_terminacoes, 1);
}

void tst_ugExcecao::abortoSilencioso()
{
    test::ScriptedPresenter caixas;
    GDVORNExcecaoGeral(std::make_exception_ptr(EAbort()));
    TrataExcecao(EAbort());
    GDVORNExcecaoGeral(nullptr);
    QVERIFY(caixas.boxes.isEmpty());
    QCOMPARE(m_terminacoes, 0);
}

void tst_ugExcecao::erroDeLookupComFocoNoComboEIgnorado_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("focoNoCombo");
    QTest::addColumn<bool>("mostrado");

    QTest::newRow("10756 com o foco no combo") << int(ErrLookupValue) << true << false;
    QTest::newRow("10756 com o foco em outro controle") << int(ErrLookupValue) << false << true;
    QTest::newRow("outro código com o foco no combo") << int(ErrKeyViolation) << true << true;
}

void tst_ugExcecao::erroDeLookupComFocoNoComboEIgnorado()
{
    QFETCH(int, codigo);
    QFETCH(bool, focoNoCombo);
    QFETCH(bool, mostrado);

    test::ScriptedPresenter caixas;
    setFocoEmComboLookup([focoNoCombo] { return focoNoCombo; });
    TrataExcecao(EngineError(codigo, QStringLiteral("lookup")));
    QCOMPARE(caixas.boxes.size(), mostrado ? 1 : 0);
    QCOMPARE(caixas.beeps, mostrado ? 1 : 0);
    QCOMPARE(m_terminacoes, mostrado ? 1 : 0);
}

void tst_ugExcecao::protegeDevolveSeOTratadorChegouAoFim()
{
    test::ScriptedPresenter caixas;
    int passos = 0;
    QVERIFY(Protege([&] { ++passos; }));
    QVERIFY(!Protege([&] {
        ++passos;
        Abort();
    }));
    QVERIFY(caixas.boxes.isEmpty());
    QVERIFY(!Protege([&] { throw std::logic_error("falhou"); }));
    QCOMPARE(passos, 2);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, "Erro fatal.\n\nfalhou" + kFecho);
    QCOMPARE(m_terminacoes, 1);

    // Connected through Protegido, the signal's arguments are dropped and the guard runs.
    auto tratador = Protegido([&] { Abort(); });
    tratador();
    QCOMPARE(caixas.boxes.size(), 1);
}

namespace {

int contaVinculos()
{
    Query q;
    q.setSql(QStringLiteral("SELECT count(*) AS n FROM bd8vinc WHERE CoVinculo = CoVinculo")); // read from the table itself
    q.Open();
    return q.FieldByName(QStringLiteral("n")).AsInteger();
}

void insereVinculos(int n, const QString &ano = QStringLiteral("2010"))
{
    execSql(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                           "INSERT INTO bd8vinc.bd8vinc (AnBase, CoCgcCeiEstabelecimento, CoPisPasepEmpregado, NoEmpregado) "
                           "SELECT '%2', '11222333000181', substr('0000000000' || x, -11), 'EMPREGADO ' || x FROM n")
                .arg(n)
                .arg(ano));
}

// A bulk insertion of `n` links of 2011 in one transaction, through the handler's guard: false when it
// was refused.
bool insereNumaOperacao(int n)
{
    return Protege([n] {
        Transaction operacao;
        insereVinculos(n, QStringLiteral("2011"));
        operacao.commit();
    });
}

} // namespace

void tst_ugExcecao::discoCheioRecusaAOperacaoESegue()
{
    test::TempDataFolder dados;
    insereVinculos(10);
    // The file may not grow: the disk is full for it.
    execSql(QStringLiteral("PRAGMA bd8vinc.max_page_count = 1"));
    test::ScriptedPresenter caixas;
    QVERIFY(!insereNumaOperacao(300));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    QCOMPARE(caixas.boxes[0].text, TextoDiscoCheio(dados.path()) + TextoNadaAlterado());
    QVERIFY(caixas.boxes[0].text.contains(QDir::toNativeSeparators(dados.path())));
    QVERIFY(!caixas.boxes[0].text.contains(QStringLiteral("Erro não previsto")));
    QCOMPARE(m_terminacoes, 0);
    QCOMPARE(contaVinculos(), 10);
    QVERIFY(isDatabaseOpen());
}

// A file another program holds refuses the write as busy: the box names that file and that program in
// Portuguese (none of the engine's English), says what to do, nothing was changed and the program goes on.
// Let go before it is looked for, the file is not known: the data folder is named.
void tst_ugExcecao::arquivoEmUsoPorOutroProgramaNomeado()
{
    test::TempDataFolder dados;
    openDatabase(dados.path(), kAlias, 100);
    insereVinculos(10);
    const QString vinculos = QDir(dados.path()).filePath(QStringLiteral("bd8vinc.db"));
    QFile comm(QStringLiteral("/proc/self/comm"));
    QVERIFY(comm.open(QIODevice::ReadOnly));
    const QString programa = QString::fromLocal8Bit(comm.readAll().trimmed()); // the child's is the same
    test::ScriptedPresenter caixas;
    QString esperado;
    {
        test::ArquivoTomadoPorOutroProcesso tomado(vinculos);
        QVERIFY(tomado.tomado());
        esperado = TextoArquivoEmUso(vinculos, QStringLiteral("%1, processo %2").arg(programa).arg(tomado.pid()));
        QVERIFY(!insereNumaOperacao(5));
    }
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    const QString texto = caixas.boxes[0].text;
    QVERIFY2(texto.startsWith(esperado + QStringLiteral(" Feche esse programa")), qPrintable(texto));
    QVERIFY2(texto.endsWith(TextoNadaAlterado()), qPrintable(texto));
    QVERIFY2(!texto.contains(QLatin1String("busy")) && !texto.contains(QLatin1String("Table")), qPrintable(texto));
    QCOMPARE(m_terminacoes, 0);
    QCOMPARE(contaVinculos(), 10);

    QVERIFY(TextoFalhaPrevista(TableBusy(QStringLiteral("database is locked"), true)).startsWith(TextoArquivoEmUso(dados.path())));
    // The program's own statement in the way is no other program's doing.
    QCOMPARE(TextoFalhaPrevista(TableBusy(QStringLiteral("database table is locked"))), QString());
}

void tst_ugExcecao::pastaOuArquivoSemGravacaoNomeados_data()
{
    QTest::addColumn<QString>("protegido");
    QTest::newRow("pasta") << QString();
    QTest::newRow("arquivo") << QStringLiteral("bd8emp.db");
}

void tst_ugExcecao::pastaOuArquivoSemGravacaoNomeados()
{
    QFETCH(QString, protegido);
    test::TempDataFolder dados;
    const QString local = protegido.isEmpty() ? dados.path() : dados.file(protegido);
    test::SomenteLeitura protecao(local);
    if (!protecao.protegida())
        QSKIP("cannot be made read-only here");
    test::ScriptedPresenter caixas;
    TrataExcecao(EngineError(ErrOsAccessDenied, QStringLiteral("Permission denied. attempt to write a readonly database")));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, TextoSemGravacao(local) + TextoNadaAlterado());
    QVERIFY(caixas.boxes[0].text.contains(QDir::toNativeSeparators(local) + QStringLiteral(" não pode ser gravad")));
    QCOMPARE(m_terminacoes, 0);
}

void tst_ugExcecao::gravacaoRecusadaPeloMotorNomeiaAPasta_data()
{
    QTest::addColumn<bool>("disco"); // a medium mounted read-only; else a folder that cannot be written
    QTest::newRow("pasta somente leitura") << false;
    QTest::newRow("disco montado somente leitura") << true;
}

// The engine itself refuses the write (it cannot make its journal beside the file, or the medium is
// read-only): the box names the data folder and the program goes on with every row as it was.
void tst_ugExcecao::gravacaoRecusadaPeloMotorNomeiaAPasta()
{
    QFETCH(bool, disco);
    std::unique_ptr<test::TempDataFolder> temporaria;
    std::unique_ptr<test::MontagemTemporaria> montagem;
    std::unique_ptr<test::SomenteLeitura> protecao;
    QString pasta;
    if (!disco) {
        temporaria = std::make_unique<test::TempDataFolder>();
        pasta = temporaria->path();
        insereVinculos(10);
        protecao = std::make_unique<test::SomenteLeitura>(pasta);
        if (!protecao->protegida())
            QSKIP("the folder cannot be made read-only here");
    } else {
        montagem = std::make_unique<test::MontagemTemporaria>(16 << 20);
        if (!montagem->montada())
            QSKIP("no file system can be mounted here (root is needed): the read-only medium is not tried");
        pasta = montagem->filePath(QStringLiteral("dados"));
        createDataFolder(pasta);
        openDatabase(pasta);
        insereVinculos(10);
        closeDatabase();
        QVERIFY(montagem->somenteLeitura());
        openDatabase(pasta);
    }
    test::ScriptedPresenter caixas;
    QVERIFY(!Protege([] {
        Transaction operacao;
        insereVinculos(5, QStringLiteral("2011"));
        operacao.commit();
    }));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    QCOMPARE(caixas.boxes[0].text, TextoSemGravacao(pasta) + TextoNadaAlterado());
    QVERIFY2(caixas.boxes[0].text.startsWith(QStringLiteral("A pasta de dados %1 não pode ser gravada")
                                                 .arg(QDir::toNativeSeparators(pasta))),
             qPrintable(caixas.boxes[0].text));
    QCOMPARE(m_terminacoes, 0);
    QCOMPARE(contaVinculos(), 10);
    closeDatabase();
}

void tst_ugExcecao::arquivoDanificadoNomeado()
{
    test::TempDataFolder dados;
    insereVinculos(2000);
    dados.close();
    QVERIFY(test::danificaRaiz(dados.file(QStringLiteral("bd8vinc.db")), QStringLiteral("bd8vinc")));
    openDatabase(dados.path());
    test::ScriptedPresenter caixas;
    QVERIFY(!Protege([] { contaVinculos(); }));
    QCOMPARE(caixas.boxes.size(), 1);
    QVERIFY2(caixas.boxes[0].text.startsWith(
                 QStringLiteral("O arquivo %1 está danificado").arg(QDir::toNativeSeparators(dados.file(QStringLiteral("bd8vinc.db"))))),
             qPrintable(caixas.boxes[0].text));
    QVERIFY(caixas.boxes[0].text.contains(QStringLiteral("cópia de segurança")));
    QCOMPARE(m_terminacoes, 1);
    closeDatabase();
}

void tst_ugExcecao::arquivoRecusadoPeloSistemaNomeado_data()
{
    QTest::addColumn<bool>("pelaTabela"); // written through the table layer; else by an SQL statement
    QTest::newRow("tabela") << true;
    QTest::newRow("SQL") << false;
}

// The file is made immutable while the connection holds it open: the system refuses the engine's write
// (EPERM), which the engine reports as a disk I/O error. It is told as the file that cannot be written,
// named, in the one reading of foreseen failures; the program goes on and no row has changed.
void tst_ugExcecao::arquivoRecusadoPeloSistemaNomeado()
{
    QFETCH(bool, pelaTabela);
    test::TempDataFolder dados;
    insereVinculos(10);
    const QString arquivo = dados.file(QStringLiteral("bd8vinc.db"));
    auto protecao = std::make_unique<test::SomenteLeitura>(arquivo);
    if (!protecao->protegida())
        QSKIP("the file cannot be made immutable here");
    const auto grava = [pelaTabela] {
        if (!pelaTabela) {
            insereVinculos(300, QStringLiteral("2011"));
            return;
        }
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("AnBase")).setAsString(QStringLiteral("2011"));
        t.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).setAsString(QStringLiteral("11222333000181"));
        t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).setAsString(QStringLiteral("12345678901"));
        t.Post();
    };
    QString prevista;
    try {
        grava();
        QFAIL("the write was not refused");
    } catch (const EngineError &e) {
        prevista = TextoFalhaPrevista(e);
    }
    QCOMPARE(prevista, TextoSemGravacao(arquivo));
    QVERIFY2(prevista.startsWith(QStringLiteral("O arquivo %1 não pode ser gravado").arg(QDir::toNativeSeparators(arquivo))),
             qPrintable(prevista));
    test::ScriptedPresenter caixas;
    QVERIFY(!Protege(grava));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    QCOMPARE(caixas.boxes[0].text, TextoSemGravacao(arquivo) + TextoNadaAlterado());
    QCOMPARE(m_terminacoes, 0);
    protecao.reset();
    QCOMPARE(contaVinculos(), 10);
    closeDatabase();
}

void tst_ugExcecao::falhaDoDiscoNomeiaOArquivo_data()
{
    QTest::addColumn<QString>("arquivo"); // the failing table's file; empty when not known
    QTest::newRow("tabela") << QStringLiteral("bd8vinc.db");
    QTest::newRow("SQL") << QString();
}

// A read or write the disk itself refused (SQLITE_IOERR with no refusal of the system behind it): told as
// the disk's failure with the file when it is known, the data folder otherwise, and the program ends.
void tst_ugExcecao::falhaDoDiscoNomeiaOArquivo()
{
    QFETCH(QString, arquivo);
    test::TempDataFolder dados;
    test::ScriptedPresenter caixas;
    QVERIFY(!Protege([arquivo] { throw DiskIoError(QStringLiteral("Disk read or write failure. disk I/O error"), arquivo); }));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    const QString local = arquivo.isEmpty() ? dados.path() : dados.file(arquivo);
    QCOMPARE(caixas.boxes[0].text, TextoFalhaDoDisco(local) + QStringLiteral("\n\nO GDVORN será encerrado."));
    QVERIFY2(caixas.boxes[0].text.contains(QDir::toNativeSeparators(local) + QLatin1Char(':')),
             qPrintable(caixas.boxes[0].text));
    QCOMPARE(m_terminacoes, 1);
}

void tst_ugExcecao::arquivoProtegidoNomeado_data()
{
    QTest::addColumn<bool>("escolhida"); // a folder the user chose; else the program's own
    QTest::newRow("pasta escolhida") << true;
    QTest::newRow("pasta do programa") << false;
}

// A file the user keeps, made immutable in a folder that takes files: writing over it is refused, and the
// reason names that file and its protection, not the folder; the file is as it was.
void tst_ugExcecao::arquivoProtegidoNomeado()
{
    QFETCH(bool, escolhida);
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("resumo.pdf"));
    QFile antigo(nome);
    QVERIFY(antigo.open(QIODevice::WriteOnly) && antigo.write("antigo") == 6);
    antigo.close();
    auto protecao = std::make_unique<test::SomenteLeitura>(nome);
    if (!protecao->protegida())
        QSKIP("the file cannot be made immutable here");
    DurableFile novo(nome);
    QVERIFY(novo.open(QIODevice::WriteOnly));
    novo.write("novo");
    if (novo.commit()) // not immutable: a folder's owner may replace a file whose permissions were taken away
        QSKIP("the file cannot be made immutable here");
    const QString nativo = QLatin1Char('"') + QDir::toNativeSeparators(nome) + QLatin1Char('"');
    QCOMPARE(TextoArquivoNaoGravado(novo, escolhida ? OrigemPasta::Escolhida : OrigemPasta::Fixa),
             QStringLiteral("Não foi possível gravar o arquivo %1.\nO arquivo %1 está protegido contra alteração. Peça ao "
                            "administrador do computador que retire essa proteção%2.")
                 .arg(nativo, escolhida ? QStringLiteral(" ou escolha outro nome") : QString()));
    protecao.reset();
    QVERIFY(antigo.open(QIODevice::ReadOnly));
    QCOMPARE(antigo.readAll(), QByteArray("antigo"));
}

QTEST_GUILESS_MAIN(tst_ugExcecao)
#include "tst_ugExcecao.moc"
