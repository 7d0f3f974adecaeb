#pragma once
// What an operation the engine refuses (or that is cancelled, or dies) must leave as it was: every stored
// row of the declaration's establishments and links, the marker of an operation under way included.

#include "app/base/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace gdvorn::test {

// Every row of bd8emp, then of bd8vinc, in row order, its fields joined by "|".
inline QStringList LinhasGravadas()
{
    QStringList r;
    for (const char *tabela : {"bd8emp", "bd8vinc"}) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SELECT * FROM %1.%1 ORDER BY rowid").arg(QLatin1String(tabela)));
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            r << campos.join(QLatin1Char('|'));
        }
    }
    return r;
}

// A database file of the connection that may not grow while this lives.
class DiscoCheio {
public:
    explicit DiscoCheio(const QString &esquema) : m_esquema(esquema)
    {
        execSql(QStringLiteral("PRAGMA %1.max_page_count = 1").arg(m_esquema));
    }
    ~DiscoCheio() { execSql(QStringLiteral("PRAGMA %1.max_page_count = 1073741823").arg(m_esquema)); }
    DiscoCheio(const DiscoCheio &) = delete;
    DiscoCheio &operator=(const DiscoCheio &) = delete;

private:
    QString m_esquema;
};

// A database file held by another program while this lives: a connection of its own, outside the
// program's, holding an exclusive transaction on the file, so that the engine refuses the program every
// read and write of it as busy.
class ArquivoTomado {
public:
    explicit ArquivoTomado(const QString &caminho)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexao);
        db.setDatabaseName(caminho);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ArquivoTomado()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kConexao, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kConexao);
    }
    ArquivoTomado(const ArquivoTomado &) = delete;
    ArquivoTomado &operator=(const ArquivoTomado &) = delete;

private:
    inline static const QString kConexao = QStringLiteral("outro-programa");
};

} // namespace gdvorn::test
