/*
 * Tests GeraIndices, which rebuilds the index of each lookup and declaration table. Each test
 * copies the built data into a temporary folder, opens a TdmGDVorn over it, and opens the two
 * declaration datasets of a TdmEntradaDados. It then calls GeraIndices with a rebuild callback
 * that records the files asked for, fails at a chosen step or throws a chosen error. The checks
 * cover the order of the index files, the return value (0 on success, otherwise the 1-based step
 * that failed), the progress positions, which datasets are open afterwards and the failure text. A
 * forked child killed mid-index checks that the start-up check leaves the links file whole.
 */
#include "backup/ugGeraIndice.h"

#include "app/base/Database.h"
#include "app/base/EngineError.h"
#include "app/ugIndices.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "MontagemTemporaria.h"
#include "MorteNoMeio.h"
#include "ScriptedPresenter.h"
#include "ScriptedProgress.h"
#include "SomenteLeitura.h"
#include "TestData.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <exception>
#include <memory>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// The index files in the order GeraIndices asks for them. A step's number is its position plus
// one, so TBUF.PX is step 13, BD8VINC.PX step 16, BD8EMP.PX step 17 and PISINDEV.PX step 24.
const QStringList kOrdem{"TB8MSG.PX",  "TB8VINC.PX",  "TB8BASE.PX", "TB8CNAE.PX",  "TB8DESL.PX", "TB8INSTR.PX",
                         "TB8MUNIC.PX", "TB8NACIO.PX", "TB8Raca.PX", "TB8NATJU.PX", "TB8TPADM.PX", "TB8TPSAL.PX",
                         "TBUF.PX",    "TBUF.XG0",    "TB8CBO.PX",  "BD8VINC.PX",  "BD8EMP.PX",  "TB8FXCEP.PX",
                         "TB8Afast.PX", "tbDefi.PX",  "tbEmpreg.PX", "tbTrab.PX",  "tbSindic.PX", "PISINDEV.PX"};

} // namespace

class tst_ugGeraIndice : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recriaTudoNaOrdem();
    void paraNoPassoQueFalha_data();
    void paraNoPassoQueFalha();
    void falhaDizOQueHaEOQueFazer_data();
    void falhaDizOQueHaEOQueFazer();
    void recusaDoDiscoNomeiaACausa_data();
    void recusaDoDiscoNomeiaACausa();
    void mortaNoMeioDoIndiceOInicioRecupera();

private:
    // Owned per test; cleanup releases them in reverse order of creation.
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<TdmGDVorn> m_dm;
    std::unique_ptr<TdmEntradaDados> m_de;
};

void tst_ugGeraIndice::init()
{
    // Every test works on a fresh copy of the built data, so an index rebuilt or a folder made
    // read-only never reaches the next test.
    m_pasta = std::make_unique<QTemporaryDir>();
    QDir().mkpath(m_pasta->filePath("dados"));
    const QDir origem(builtDataFolder());
    for (const QString &f : origem.entryList(QDir::Files))
        QVERIFY(QFile::copy(origem.filePath(f), m_pasta->filePath("dados/" + f)));
    m_dm = std::make_unique<TdmGDVorn>(m_pasta->path());
    m_de = std::make_unique<TdmEntradaDados>();
    // Opened here so the tests can see which of them GeraIndices leaves closed.
    m_de->ta8Empresa.Open();
    m_de->ta8Empreg.Open();
}

void tst_ugGeraIndice::cleanup()
{
    // The dataset modules go before the temporary folder, which is removed last while their files
    // may still be in use.
    m_de.reset();
    m_dm.reset();
    m_pasta.reset();
}

void tst_ugGeraIndice::recriaTudoNaOrdem()
{
    ScriptedPresenter caixas;
    ScriptedProgress progresso;
    QStringList feitos;
    // The callback records each file and hands the real work to RecriaIndiceExclusivo, so the
    // order and the result both come from the real rebuild.
    const int r = GeraIndices(*m_dm, m_de.get(), progresso,
                              [&](const QString &banco, const QString &arquivo, const QString &nome, TIndexOptions o,
                                  const QString &campos) {
                                  feitos << arquivo;
                                  return RecriaIndiceExclusivo(banco, arquivo, nome, o, campos);
                              });
    QCOMPARE(r, 0);
    QCOMPARE(feitos, kOrdem);
    QCOMPARE(caixas.boxes.size(), 0);
    // Twenty-four files, yet the bar counts 17 steps, each position from 1 to 17 reported once in
    // turn.
    QCOMPARE(progresso.maximum(), 17);
    QList<int> esperadas;
    for (int i = 1; i <= 17; ++i)
        esperadas << i;
    QCOMPARE(progresso.positions, esperadas);
    // The lookup datasets are open again; the declaration datasets and the state query stay closed.
    for (Table *t : m_dm->tabelas())
        QVERIFY2(t->Active(), qPrintable(t->TableName()));
    QVERIFY(!m_dm->qryUfCep.Active());
    QVERIFY(!m_de->ta8Empresa.Active());
    QVERIFY(!m_de->ta8Empreg.Active());
    // TBUF.PX and TBUF.XG0 become the indexes tbuf_Main and tbuf_ISgUf in the tabelas schema.
    QVERIFY(schemaObjectExists(database(), "tabelas", "index", "tbuf_Main"));
    QVERIFY(schemaObjectExists(database(), "tabelas", "index", "tbuf_ISgUf"));
}

void tst_ugGeraIndice::paraNoPassoQueFalha_data()
{
    QTest::addColumn<int>("passo");
    QTest::newRow("primeiro") << 1;
    QTest::newRow("TBUF") << 13;
    QTest::newRow("vinculos") << 16;
    QTest::newRow("ultimo") << 24;
}

void tst_ugGeraIndice::paraNoPassoQueFalha()
{
    QFETCH(int, passo);
    ScriptedPresenter caixas;
    ScriptedProgress progresso;
    QStringList feitos;
    const int r = GeraIndices(*m_dm, m_de.get(), progresso,
                              [&](const QString &, const QString &arquivo, const QString &, TIndexOptions, const QString &) {
                                  feitos << arquivo;
                                  // False only at the passo-th call, so the run stops there and
                                  // feitos holds exactly passo files.
                                  return feitos.size() != passo;
                              });
    QCOMPARE(r, passo);
    QCOMPARE(feitos, kOrdem.mid(0, passo));
    // The bar stands at the step before the failing one, capped at 17: passo 13 gives 12, passo 24
    // gives 17.
    QCOMPARE(progresso.position(), std::min(passo - 1, 17));
    // The dataset of the failing step is open again; a declaration dataset stays closed.
    QVERIFY(m_dm->taMensagem.Active());
    QVERIFY(m_dm->taUF.Active());
    // ta8Empreg is closed from step 16 (BD8VINC) on, ta8Empresa from step 17 (BD8EMP). A failure
    // at step 16 thus leaves Empreg closed and Empresa open.
    QCOMPARE(m_de->ta8Empreg.Active(), passo < 16);
    QCOMPARE(m_de->ta8Empresa.Active(), passo < 17);
}

// Lets std::exception_ptr be a QTest data column.
Q_DECLARE_METATYPE(std::exception_ptr)

void tst_ugGeraIndice::falhaDizOQueHaEOQueFazer_data()
{
    QTest::addColumn<QString>("indice");
    QTest::addColumn<std::exception_ptr>("erro"); // none: the rebuild said no
    QTest::addColumn<QStringList>("trechos");
    // %1 is replaced in the test body by the data folder with native separators.
    const QString vinc = QStringLiteral("%1/bd8vinc.db");
    QTest::newRow("em uso") << "BD8VINC.PX" << std::exception_ptr()
                            << QStringList{"o índice Main da tabela BD8VINC (arquivo " + vinc + ") não pôde ser refeito",
                                           "em uso", "indexe os arquivos novamente"};
    QTest::newRow("arquivo danificado")
        << "BD8VINC.PX" << std::make_exception_ptr(DamagedFile(ErrDamagedFile, "Corrupt file - other than header."))
        << QStringList{"O arquivo " + vinc + " está danificado (Corrupt file - other than header.)",
                       "Restaure a cópia de segurança mais recente", "não substitui este arquivo"};
    QTest::newRow("chaves repetidas numa tabela de códigos")
        << "TB8MSG.PX" << std::make_exception_ptr(KeyViolation("A tabela TB8MSG não pode ser indexada: há registros com a mesma chave"))
        << QStringList{"o índice Main da tabela TB8MSG (arquivo %1/tabelas.db)", "há registros com a mesma chave",
                       "Instale novamente o GDVORN"};
    QTest::newRow("disco cheio") << "BD8EMP.PX" << std::make_exception_ptr(DiskFull("Insufficient disk space."))
                                 << QStringList{"Não há espaço livre no disco da pasta de dados %1", "Libere espaço"};
    QTest::newRow("outro erro") << "BD8EMP.PX" << std::make_exception_ptr(EngineError(ErrSql, "Invalid SQL statement. x"))
                                << QStringList{"Invalid SQL statement. x", "CATVORN"};
}

void tst_ugGeraIndice::falhaDizOQueHaEOQueFazer()
{
    QFETCH(QString, indice);
    QFETCH(std::exception_ptr, erro);
    QFETCH(QStringList, trechos);
    ScriptedPresenter caixas;
    ScriptedProgress progresso;
    QString falha;
    const int r = GeraIndices(
        *m_dm, m_de.get(), progresso,
        [&](const QString &, const QString &arquivo, const QString &, TIndexOptions, const QString &) {
            // Every other file passes; at the chosen one the error is thrown from inside the
            // callback, or, with no error, the rebuild just answers false.
            if (arquivo != indice)
                return true;
            if (erro)
                std::rethrow_exception(erro);
            return false;
        },
        &falha);
    // The return value is the chosen file's step, e.g. BD8VINC.PX gives 16.
    QCOMPARE(r, int(kOrdem.indexOf(indice)) + 1);
    QVERIFY2(falha.startsWith(QStringLiteral("Arquivos com problemas")), qPrintable(falha));
    for (const QString &t : trechos)
        QVERIFY2(falha.contains(t.contains(QLatin1String("%1")) ? t.arg(QDir::toNativeSeparators(databaseFolder())) : t),
                 qPrintable(falha));
}

void tst_ugGeraIndice::recusaDoDiscoNomeiaACausa_data()
{
    QTest::addColumn<QString>("disco"); // "": a folder that cannot be written; else a medium of its own
    QTest::addColumn<QString>("causa");
    QTest::newRow("pasta somente leitura") << "" << "A pasta de dados %1 não pode ser gravada";
    QTest::newRow("disco somente leitura") << "somente leitura" << "A pasta de dados %1 não pode ser gravada";
    QTest::newRow("disco cheio") << "cheio" << "Não há espaço livre no disco da pasta de dados %1";
}

// The engine itself refuses the first index: the run stops there, no box speaks of other users, and the
// text names the table's file and the cause in the data folder.
void tst_ugGeraIndice::recusaDoDiscoNomeiaACausa()
{
    QFETCH(QString, disco);
    QFETCH(QString, causa);
    std::unique_ptr<MontagemTemporaria> montagem;
    std::unique_ptr<SomenteLeitura> protecao;
    // An empty disco makes the data folder itself read-only; where the platform will not, the row
    // is skipped.
    if (disco.isEmpty()) {
        protecao = std::make_unique<SomenteLeitura>(databaseFolder());
        if (!protecao->protegida())
            QSKIP("the folder cannot be made read-only here");
    } else {
        // A medium of 16 << 20 = 16777216 bytes, mounted only when run as root.
        montagem = std::make_unique<MontagemTemporaria>(16 << 20);
        if (!montagem->montada())
            QSKIP("no file system can be mounted here (root is needed): the refusal of a medium is not tried");
        // The modules are released before the data moves onto the medium; only the *.db files are
        // copied there.
        m_de.reset();
        m_dm.reset();
        QDir().mkpath(montagem->filePath("dados"));
        const QDir origem(builtDataFolder());
        for (const QString &f : origem.entryList({"*.db"}, QDir::Files))
            QVERIFY(QFile::copy(origem.filePath(f), montagem->filePath("dados/" + f)));
        m_dm = std::make_unique<TdmGDVorn>(montagem->path()); // makes trabalho.db
        // The module is created once on the writable medium so trabalho.db exists, then again
        // after the medium becomes read-only.
        if (disco == QLatin1String("somente leitura")) {
            m_dm.reset();
            QVERIFY(montagem->somenteLeitura());
            m_dm = std::make_unique<TdmGDVorn>(montagem->path());
        } else {
            // The medium is filled after trabalho.db is made, so the first index write finds no
            // space.
            montagem->enche();
        }
        m_de = std::make_unique<TdmEntradaDados>();
    }
    const QString pasta = QDir::toNativeSeparators(databaseFolder());
    ScriptedPresenter caixas;
    ScriptedProgress progresso;
    QString falha;
    const int r = GeraIndices(*m_dm, m_de.get(), progresso, RecriaIndiceExclusivo, &falha);
    // The refusal stops the run at step 1, TB8MSG.PX.
    QCOMPARE(r, 1);
    QCOMPARE(caixas.boxes.size(), 0);
    QVERIFY2(falha.startsWith(QStringLiteral("Arquivos com problemas: o índice Main da tabela TB8MSG (arquivo %1/tabelas.db) "
                                             "não pôde ser refeito.\n")
                                  .arg(pasta)),
             qPrintable(falha));
    QVERIFY2(falha.contains(causa.arg(pasta)), qPrintable(falha));
    QVERIFY(m_dm->taMensagem.Active());
    // The refused rebuild leaves the existing tb8msg_Main index in place.
    QVERIFY(schemaObjectExists(database(), "tabelas", "index", "tb8msg_Main"));
    m_de.reset();
    m_dm.reset();
}

void tst_ugGeraIndice::mortaNoMeioDoIndiceOInicioRecupera()
{
    // 4000 rows make the links' index span many pages, so the index build writes pages to the file
    // before it finishes.
    execSql(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4000) "
                           "INSERT INTO bd8vinc.bd8vinc (AnBase, CoCgcCeiEstabelecimento, CoPisPasepEmpregado, NoEmpregado) "
                           "SELECT '2010', '11222333000181', printf('%011d', x), printf('EMPREGADO %040d', x) FROM n"));
    // Both modules let go of their connections before the fork, and the file's bytes are taken as
    // they stand before any rebuild.
    m_de.reset();
    m_dm.reset();
    const QString dados = m_pasta->filePath(QStringLiteral("dados"));
    const QString vinc = dados + QStringLiteral("/bd8vinc.db");
    const QByteArray antes = lerArquivo(vinc);

    // The child runs the rebuild; the parent only watches it through morreuGravando, which fills
    // porque when the death is not as expected.
    const pid_t filho = fork();
    if (filho == 0) {
        // The program's own rebuild on a connection of its own, with a small page cache: it dies in the
        // middle of the links' index, once the engine has written pages of it to the file.
        TdmGDVorn dm(m_pasta->path());
        TdmEntradaDados de;
        // Ten pages of cache make the engine spill index pages into bd8vinc.db while the
        // transaction is still open.
        execSql(QStringLiteral("PRAGMA bd8vinc.cache_size = 10"));
        // Static because the progress handler is a lambda without captures, turned into a plain
        // function pointer, and can reach the path and the bytes only through static storage.
        static QString arquivo;
        static QByteArray original;
        arquivo = vinc;
        original = antes;
        Progresso semBarra;
        GeraIndices(dm, &de, semBarra,
                    [](const QString &banco, const QString &indice, const QString &nome, TIndexOptions o, const QString &campos) {
                        if (indice == QLatin1String("BD8VINC.PX"))
                            sqlite3_progress_handler(
                                sqliteHandle(banco), 200,
                                [](void *) {
                                    QFile f(arquivo);
                                    if (QFileInfo::exists(arquivo + QStringLiteral("-journal")) && f.open(QIODevice::ReadOnly) &&
                                        f.readAll() != original)
                                        _exit(7);
                                    return 0;
                                },
                                nullptr);
                        return RecriaIndiceExclusivo(banco, indice, nome, o, campos);
                    });
        // _exit skips the destructors and exit handlers of the state copied from the parent.
        _exit(0);
    }
    QString porque;
    QVERIFY2(morreuGravando(filho, vinc, antes, porque), qPrintable(porque));

    // The start-up's own check and opening.
    ScriptedPresenter caixas;
    // The start-up check on the data folder, then the opening: neither may show a box, and
    // afterwards the index, all 4000 rows and a clean integrity check must be there.
    QVERIFY(VerificaTabelas(dados));
    m_dm = std::make_unique<TdmGDVorn>(m_pasta->path());
    QVERIFY(caixas.boxes.isEmpty());
    QVERIFY(schemaObjectExists(database(), "bd8vinc", "index", "bd8vinc_Main"));
    QSqlQuery q(database());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM bd8vinc.bd8vinc")) && q.next());
    QCOMPARE(q.value(0).toInt(), 4000);
    QVERIFY(q.exec(QStringLiteral("PRAGMA bd8vinc.integrity_check")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(tst_ugGeraIndice)
#include "tst_ugGeraIndice.moc"
