#include "app/base/EngineError.h"

#include "app/base/Schema.h"

#include <QFileInfo>
#include <QSqlError>

#include <cerrno>

namespace gdvorn {

QString engineCategoryText(int category)
{
    switch (category) {
    case 0x21: return QStringLiteral("I/O error");
    case 0x22: return QStringLiteral("Record not found");
    case 0x23: return QStringLiteral("Data corruption");
    case 0x26: return QStringLiteral("Integrity violation");
    case 0x2A: return QStringLiteral("Lock conflict");
    case 0x2B: return QStringLiteral("Invalid request");
    case 0x2C: return QStringLiteral("Not found");
    case 0x2D: return QStringLiteral("Invalid context");
    case 0x33: return QStringLiteral("Query error");
    default: return QStringLiteral("Engine error");
    }
}

QString engineCodeText(int code)
{
    switch (code) {
    case ErrOsFileNotFound: return QStringLiteral("File not found.");
    case ErrOsAccessDenied: return QStringLiteral("Permission denied.");
    case ErrReadWrite: return QStringLiteral("Disk read or write failure.");
    case ErrIndexMissing: return QStringLiteral("Index does not exist.");
    case ErrTableBusy: return QStringLiteral("Table is busy.");
    case ErrKeyViolation: return QStringLiteral("Key violation.");
    case ErrRequiredField: return QStringLiteral("Field value required.");
    case ErrFieldSizeMismatch: return QStringLiteral("Field size mismatch.");
    case ErrNoSuchTable: return QStringLiteral("Table does not exist.");
    case ErrUnknownDatabase: return QStringLiteral("Unknown database.");
    case ErrSql: return QStringLiteral("Invalid SQL statement.");
    case ErrLookupValue: return QStringLiteral("Field value out of lookup range.");
    case ErrDiskFull: return QStringLiteral("Insufficient disk space.");
    case ErrRecordDeleted: return QStringLiteral("Record/key deleted.");
    case ErrDamagedFile: return QStringLiteral("Corrupt file - other than header.");
    case ErrNotADatabase: return QStringLiteral("Corrupt table/index header.");
    case ErrRecordChanged: return QStringLiteral("Couldn't perform the edit because another user changed the record.");
    case ErrTransactionRolledBack: return QStringLiteral("The transaction was rolled back by the engine.");
    default: return QStringLiteral("Unknown error.");
    }
}

DatabaseError::DatabaseError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

EngineError::EngineError(int code, const QString &message)
    : EngineError(QList<EngineErrorEntry>{{code, message}})
{
}

static QString joinedMessages(const QList<EngineErrorEntry> &entries)
{
    QStringList texts;
    for (const auto &e : entries)
        texts << e.message;
    return texts.join(QLatin1Char('\n'));
}

EngineError::EngineError(QList<EngineErrorEntry> entries)
    : DatabaseError(joinedMessages(entries)), m_entries(std::move(entries))
{
}

// The database file a failure's context names: a table's file, or the file itself.
static QString contextFile(const QString &context)
{
    if (const TableDef *table = Schema::table(context))
        return Schema::fileName(table->file);
    if (context.endsWith(QLatin1String(".db")))
        return QFileInfo(context).fileName();
    return QString();
}

void throwEngineError(const QSqlError &error, const QString &context, int systemError)
{
    const int native = error.nativeErrorCode().toInt();
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    auto withContext = [&](int code) {
        QString m = engineCodeText(code);
        if (!text.isEmpty())
            m += QLatin1Char(' ') + text;
        if (!context.isEmpty())
            m += QStringLiteral("\nTable: ") + context;
        return m;
    };
    switch (native & 0xFF) {
    case 19: // SQLITE_CONSTRAINT
        if (text.contains(QLatin1String("UNIQUE")) || text.contains(QLatin1String("PRIMARY KEY")))
            throw KeyViolation(withContext(ErrKeyViolation));
        throw EngineError(ErrRequiredField, withContext(ErrRequiredField));
    case 5: // SQLITE_BUSY: another connection holds the file
        throw TableBusy(withContext(ErrTableBusy), true);
    case 6: // SQLITE_LOCKED: a statement of the same connection
        throw TableBusy(withContext(ErrTableBusy));
    case 13: // SQLITE_FULL
        throw DiskFull(withContext(ErrDiskFull));
    case 10: // SQLITE_IOERR
        // The engine tells every refused read or write as the disk's: the system's own word tells a file
        // it may not write (immutable, say) from a failing disk.
        if (systemError == EPERM || systemError == EACCES)
            throw EngineError(ErrOsAccessDenied, withContext(ErrOsAccessDenied));
        throw DiskIoError(withContext(ErrReadWrite), contextFile(context));
    case 11: // SQLITE_CORRUPT
        throw DamagedFile(ErrDamagedFile, withContext(ErrDamagedFile));
    case 26: // SQLITE_NOTADB
        throw DamagedFile(ErrNotADatabase, withContext(ErrNotADatabase));
    // A file the engine must write and may not: a read-only file, folder or medium. The files of a
    // connection are there before it opens them (a missing one is told before the engine is asked), so
    // a file the engine cannot open is one it may not read or write, above all the journal it makes
    // beside a database for every write, which a folder that cannot be written refuses.
    case 8: // SQLITE_READONLY
    case 3: // SQLITE_PERM
    case 14: // SQLITE_CANTOPEN
        throw EngineError(ErrOsAccessDenied, withContext(ErrOsAccessDenied));
    default:
        break;
    }
    if (text.contains(QLatin1String("no such table")))
        throw EngineError(ErrNoSuchTable, withContext(ErrNoSuchTable));
    if (text.contains(QLatin1String("no such index")))
        throw EngineError(ErrIndexMissing, withContext(ErrIndexMissing));
    throw EngineError(ErrSql, withContext(ErrSql));
}

} // namespace gdvorn
