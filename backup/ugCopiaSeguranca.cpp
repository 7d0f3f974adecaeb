/*
 * Backs up and restores the three declaration tables on the SQLite connection. GravaCopia copies
 * each attached table into a per-process temporary folder with the SQLite online backup API and
 * hands those files to the archive component. Restaura unpacks an archive into the work folder and
 * checks each table file on a separate Qt connection with confereTabela, which may add missing
 * columns and indexes. troca then detaches the three tables, swaps the files through TrocaTabelas
 * and attaches them again; when a step fails, the old files are put back. Both paths refuse to run
 * while the connection has a transaction open.
 */
#include "backup/ugCopiaSeguranca.h"

#include "app/base/EngineError.h"
#include "app/base/Schema.h"
#include "app/udmEntradaDados.h"
#include "app/ugExcecao.h"
#include "app/ugIndices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace gdvorn {

namespace {

// The columns that the older tables lack; the restore adds them.
struct ColunaNova {
    const char *tabela;
    const char *coluna;
};
// Ten columns: two of bd8emp and eight of bd8vinc; bd8resp gets none. The table name is compared
// exactly and the column name without case.
constexpr ColunaNova kColunasNovas[] = {
    {"bd8emp", "TxtCnae"},       {"bd8emp", "TxtNatJur"},      {"bd8vinc", "TxtCBO"},
    {"bd8vinc", "TxtVinculo"},   {"bd8vinc", "TxtAdmisao"},    {"bd8vinc", "TxtRaca"},
    {"bd8vinc", "TxtDesligamento"}, {"bd8vinc", "TxtInstrucao"}, {"bd8vinc", "TxtSalario"},
    {"bd8vinc", "TxtNacionalidade"},
};

// sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed through this
// deleter on every path, the throwing ones included.
struct FechaSqlite {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Conexao = std::unique_ptr<sqlite3, FechaSqlite>;

// A restored table file on a connection of its own while it is checked and brought up to date. Its
// changes run as the program's other statements do (execSql, in one Transaction), so that a failure of
// the medium comes as the engine's typed error, not as a refusal of the table.
const QString kConexaoRestaurada = QStringLiteral("gdvorn-restaurada");

// Scopes the named connection kConexaoRestaurada: it is opened in the constructor and removed by
// closeDatabase when the object leaves confereTabela. aberto is false when the file could not be
// opened.
struct ArquivoRestaurado {
    explicit ArquivoRestaurado(const QString &arquivo)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexaoRestaurada);
        db.setDatabaseName(arquivo);
        aberto = db.open();
    }
    ~ArquivoRestaurado() { closeDatabase(kConexaoRestaurada); }
    ArquivoRestaurado(const ArquivoRestaurado &) = delete;
    ArquivoRestaurado &operator=(const ArquivoRestaurado &) = delete;
    bool aberto = false;
};

// The first value of the first row of `sql` on the restored file; empty when the statement fails.
QString primeiroValor(const QString &sql, const QStringList &valores = {})
{
    QSqlQuery q(database(kConexaoRestaurada));
    if (!q.prepare(sql))
        return QString();
    for (const QString &v : valores)
        q.addBindValue(v);
    // A statement that gives no row also yields an empty string, so the callers' comparisons with
    // "ok" or "1" treat a missing row as a failure.
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

QStringList colunas(const QString &tabela)
{
    QStringList r;
    QSqlQuery q(database(kConexaoRestaurada));
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(tabela))))
        while (q.next())
            r << q.value(1).toString().toLower();
    return r;
}

// The tables are copied into a folder of the system's temporary folder named after the process, which
// removes it on every way out; a process ended by force leaves it behind, with copies as large as the
// tables.
const QString kPastaCopia = QStringLiteral("gdvorn-copia-");

// The process id is read from the name, between the prefix and the next '-':
// "gdvorn-copia-4321-Ab12Cd" gives 4321. kill with signal 0 only probes. Only ESRCH, meaning no
// such process, lets the folder go; the folders of running processes, or of processes that cannot
// be signalled, stay.
void removeCopiasAbandonadas()
{
    const QDir temporaria(QDir::tempPath());
    for (const QString &nome : temporaria.entryList({kPastaCopia + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 processo = nome.mid(kPastaCopia.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&numero);
        if (numero && processo > 0 && processo != ::getpid() && ::kill(pid_t(processo), 0) != 0 && errno == ESRCH)
            QDir(temporaria.filePath(nome)).removeRecursively();
    }
}

// Attaches a table file with the table's name as its schema name. A failure becomes the engine's
// typed error carrying the path.
void anexa(const QString &connection, const QString &tabela, const QString &caminho)
{
    QSqlQuery q(database(connection));
    q.prepare(QStringLiteral("ATTACH DATABASE :path AS %1").arg(quotedIdentifier(tabela)));
    q.bindValue(QStringLiteral(":path"), caminho);
    if (!q.exec())
        throwEngineError(q.lastError(), caminho);
}

} // namespace

void FechaConsultasPermanentes()
{
    // Does nothing when there is no data-entry module.
    if (dmEntradaDados)
        for (Query *q : {&dmEntradaDados->quConVinculo, &dmEntradaDados->quContaEmpreg, &dmEntradaDados->quContaEstrang,
                         &dmEntradaDados->quBuscaEmpreg, &dmEntradaDados->quValidaEstab})
            q->Close();
}

QString TituloCopia(int anoBase) { return QStringLiteral("Vorn") + QString::number(anoBase); }

QString NomeCopiaPadrao(const QString &pastaDados, int anoBase)
{
    return QDir(pastaDados).filePath(TituloCopia(anoBase) + QStringLiteral("_backup.bkp"));
}

QString NomeCopiaSemAtualizacao(int anoBase) { return TituloCopia(anoBase) + QStringLiteral("_noupdate.bkp"); }

QStringList TabelasCopia() { return {QStringLiteral("bd8emp"), QStringLiteral("bd8vinc"), QStringLiteral("bd8resp")}; }

// 1,000,000 free bytes give 980,000 and 5,000,000,000 give 2,000,000,000. Under 20,000 free bytes
// the result is negative, which is below kMenorVolume.
qint64 LimiteVolume(qint64 livre)
{
    constexpr qint64 kMaior = 2000000000;
    return livre <= kMaior ? livre - 20000 : kMaior;
}

qint64 EspacoDisco::livre(const QString &pasta) const
{
    const QStorageInfo info(pasta);
    // -1 for an invalid or unready volume lets pronta() tell a missing medium from a full one,
    // which gives 0.
    if (!info.isValid() || !info.isReady())
        return -1;
    return info.bytesAvailable();
}

bool GravaCopia(TBackupFile &bk, const QString &arquivo, const QString &connection)
{
    sqlite3 *origem = sqliteHandle(connection);
    // A zero autocommit state means that a transaction is open on this connection.
    if (!sqlite3_get_autocommit(origem))
        throw DatabaseError(QStringLiteral("Há uma gravação em andamento: a cópia de segurança não pode ser feita agora."));
    removeCopiasAbandonadas();
    // QTemporaryDir replaces XXXXXX with random characters and removes the folder with its copies
    // in its destructor, on every return or throw below. The process id right after the prefix is
    // what removeCopiasAbandonadas reads.
    QTemporaryDir temporaria(QDir(QDir::tempPath()).filePath(kPastaCopia + QString::number(::getpid()) +
                                                             QStringLiteral("-XXXXXX")));
    if (!temporaria.isValid())
        throw EngineError(ErrOsAccessDenied, QStringLiteral("Cannot create %1").arg(temporaria.path()));
    QStringList mascaras;
    for (const QString &tabela : TabelasCopia()) {
        const QString destino = temporaria.filePath(Schema::fileName(tabela));
        sqlite3 *bruto = nullptr;
        const int rc = sqlite3_open_v2(destino.toUtf8().constData(), &bruto, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
        Conexao copia(bruto);
        if (rc != SQLITE_OK)
            throwSqliteError(bruto, destino);
        // The attached schema named after the table is copied into the fresh file's main database.
        sqlite3_backup *b = sqlite3_backup_init(bruto, "main", origem, tabela.toUtf8().constData());
        if (!b)
            throwSqliteError(bruto, destino);
        // -1 copies every page in one step. The step's error is read through
        // sqlite3_backup_finish, which reports the failure of the last step.
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK)
            throwSqliteError(bruto, destino);
        // The copy is closed before its date is set and before the archive reads it.
        copia.reset();
        // The copy keeps the date of the table it copies.
        QFile f(destino);
        // Opening with Append keeps the content, and setFileTime works only on an open file.
        if (f.open(QIODevice::Append))
            f.setFileTime(QFileInfo(QDir(databaseFolder(connection)).filePath(Schema::fileName(tabela))).lastModified(),
                          QFileDevice::FileModificationTime);
        mascaras << temporaria.filePath(tabela + QStringLiteral(".*"));
    }
    // Returns the result of Backup. The temporary folder is removed right after, once Backup has
    // read the copies.
    return bk.Backup(mascaras, arquivo);
}

QString RestauracaoSegura::pastaTrabalho() const
{
    return QDir(databaseFolder(m_connection)).filePath(QString::fromLatin1(kPastaTrabalho));
}

void RestauracaoSegura::limpaTrabalho()
{
    QDir(pastaTrabalho()).removeRecursively();
}

// The file must open, pass integrity_check and hold a table named `tabela` in any case. With
// atualiza, the missing description columns are added. Every catalogue field must then be present,
// and each catalogue index is created unless it already exists. The changes run in one transaction
// that is committed only when every check has passed. Each refusal sets m_motivo and returns
// false.
bool RestauracaoSegura::confereTabela(const QString &arquivo, const QString &tabela, bool atualiza)
{
    const QString estranha = QStringLiteral("O arquivo %1 da cópia de segurança não é uma tabela do GDVORN.")
                                 .arg(QFileInfo(arquivo).fileName());
    ArquivoRestaurado restaurado(arquivo);
    if (!restaurado.aberto || primeiroValor(QStringLiteral("PRAGMA integrity_check")) != QLatin1String("ok") ||
        primeiroValor(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                      {tabela}) != QLatin1String("1")) {
        m_motivo = estranha;
        return false;
    }
    const TableDef &def = Schema::require(tabela);
    QStringList presentes = colunas(tabela);
    Transaction transacao(kConexaoRestaurada);
    if (atualiza) {
        for (const ColunaNova &c : kColunasNovas) {
            const QString coluna = QLatin1String(c.coluna);
            if (tabela != QLatin1String(c.tabela) || presentes.contains(coluna.toLower()))
                continue;
            const FieldDef *f = def.field(coluna);
            // The width comes from the catalogue field, 0 when the catalogue lacks it. DEFAULT ''
            // lets existing rows meet NOT NULL.
            execSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(%3) NOT NULL DEFAULT ''")
                        .arg(quotedIdentifier(tabela), quotedIdentifier(coluna))
                        .arg(f ? f->width : 0),
                    kConexaoRestaurada);
            // Recorded so that the field check below sees the new column.
            presentes << coluna.toLower();
        }
    }
    for (const FieldDef &f : def.fields) {
        if (!presentes.contains(f.name.toLower())) {
            m_motivo = QStringLiteral("A tabela %1 da cópia de segurança não tem o campo %2: ela não é desta versão do "
                                      "GDVORN.")
                           .arg(tabela.toUpper(), f.name);
            return false;
        }
    }
    // The indexes the program relies on; rows with duplicate keys make the table unusable.
    TableDef local = def;
    local.file = QStringLiteral("trabalho");
    for (const IndexDef &i : local.indexes) {
        // An index already present under its catalogue name is kept as it is.
        if (primeiroValor(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                          {local.sqlIndexName(i)}) == QLatin1String("1"))
            continue;
        try {
            execSql(local.createIndexSql(i), kConexaoRestaurada);
        } catch (const KeyViolation &) {
            m_motivo = QStringLiteral("A tabela %1 da cópia de segurança tem registros com a mesma chave.").arg(tabela.toUpper());
            return false;
        }
    }
    transacao.commit();
    return true;
}

// The steps run in order: refuse on an open transaction, take exclusive use of the folder, close
// the program-wide queries, detach the three tables, move the files, attach again, confirm. A
// failure before the files move attaches again the tables already detached. A failure after the
// move puts the old files back and attaches them again.
bool RestauracaoSegura::troca()
{
    const QDir dados(databaseFolder(m_connection));
    const QDir trabalho(pastaTrabalho());
    const QStringList tabelas = TabelasCopia();
    if (!sqlite3_get_autocommit(sqliteHandle(m_connection))) {
        m_motivo = QStringLiteral("Há uma gravação em andamento.");
        return false;
    }
    // Another session of the program on the same data folder would go on reading and writing the files
    // replaced under it, and what it wrote would be lost.
    const UsoExclusivoDaPasta exclusivo(m_connection);
    if (!exclusivo.obtido()) {
        const QString outro = ProgramaQueUsa(dados.path());
        m_motivo = QStringLiteral("Os dados do GDVORN estão abertos em outra sessão do programa%1. Feche o GDVORN "
                                  "nessa sessão e restaure a cópia de segurança novamente.")
                       .arg(outro.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(outro));
        return false;
    }
    FechaConsultasPermanentes();
    QStringList soltas;
    // Attaches whatever is listed in soltas and empties the list, so a partial detach attaches
    // again only the tables actually detached.
    auto reanexa = [&] {
        for (const QString &t : soltas)
            anexa(m_connection, t, dados.filePath(Schema::fileName(t)));
        soltas.clear();
    };
    for (const QString &t : tabelas) {
        QSqlQuery q(database(m_connection));
        if (!q.exec(QStringLiteral("DETACH DATABASE %1").arg(quotedIdentifier(t)))) {
            m_motivo = QStringLiteral("As tabelas estão em uso (%1).").arg(q.lastError().databaseText());
            reanexa();
            return false;
        }
        soltas << t;
    }
    QStringList arquivos;
    for (const QString &t : tabelas)
        arquivos << Schema::fileName(t);
    TrocaTabelas troca(dados.path(), arquivos, *this);
    if (!troca.coloca(trabalho.path())) {
        m_motivo = troca.motivo();
        reanexa();
        return false;
    }
    // Detaches all three tables, ignoring failures for those not attached, puts the old files back
    // and attaches all three again.
    const auto desfaz = [&] {
        for (const QString &t : tabelas) {
            QSqlQuery q(database(m_connection));
            q.exec(QStringLiteral("DETACH DATABASE %1").arg(quotedIdentifier(t)));
        }
        troca.desfaz();
        soltas = tabelas;
        reanexa();
    };
    try {
        reanexa();
    } catch (const EngineError &e) {
        // The new files would not attach: the old ones go back and are attached again.
        m_motivo = e.message();
        desfaz();
        return false;
    }
    if (!troca.confirma()) {
        m_motivo = troca.motivo();
        desfaz();
        return false;
    }
    noteDataChanged(m_connection);
    return true;
}

// The steps run in order: clear the reason and any work folder left behind, check that the data
// folder can be written, unpack, check each of the three tables, then replace. The Limpa guard is
// declared only after the work folder exists, so it removes that folder on every exit from then
// on, exceptions included.
RestauracaoSegura::Resultado RestauracaoSegura::Restaura(TBackupFile &bk, const QString &arquivo, int anoBase)
{
    m_motivo.clear();
    limpaTrabalho();
    // The archive is unpacked into the data folder: one that cannot be written is told as such before
    // anything is read (its tables would otherwise seem missing from a good archive).
    const QString dados = databaseFolder(m_connection);
    // access(W_OK) tests the data folder itself; mkpath fails too when the work folder cannot be
    // created.
    if (::access(QFile::encodeName(dados).constData(), W_OK) != 0 || !QDir().mkpath(pastaTrabalho())) {
        m_motivo = TextoSemGravacao(dados);
        return SemGravacao;
    }
    struct Limpa {
        RestauracaoSegura *r;
        ~Limpa() { r->limpaTrabalho(); }
    } limpa{this};
    if (!bk.Restore(arquivo, pastaTrabalho()))
        return NaoRestaurada;
    // Only the file name is compared, case-sensitively: an archive named as
    // NomeCopiaSemAtualizacao builds it for the base year skips the column upgrade.
    const bool atualiza = QFileInfo(arquivo).fileName() != NomeCopiaSemAtualizacao(anoBase);
    for (const QString &t : TabelasCopia()) {
        const QString caminho = QDir(pastaTrabalho()).filePath(Schema::fileName(t));
        // A missing table ends the restore before any file of the data folder is touched.
        if (!QFileInfo::exists(caminho)) {
            m_motivo = QStringLiteral("A cópia de segurança não contém a tabela %1 do GDVORN.").arg(t.toUpper());
            return TabelasEstranhas;
        }
        if (!confereTabela(caminho, t, atualiza))
            return TabelasEstranhas;
    }
    return troca() ? Restaurada : TrocaFalhou;
}

} // namespace gdvorn
