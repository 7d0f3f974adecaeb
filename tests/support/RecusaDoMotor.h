#pragma once
// What an operation the engine refuses (or that is cancelled, or dies) must leave as it was: every stored
// row of the declaration's establishments and links, the marker of an operation under way included.

#include "app/base/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The same held by another process, a child of the test (its program name is the test's): it holds the
// exclusive transaction from before the constructor returns until the destructor has ended it.
class ArquivoTomadoPorOutroProcesso {
public:
    explicit ArquivoTomadoPorOutroProcesso(const QString &caminho)
    {
        int pronto[2], fim[2];
        if (pipe(pronto) != 0 || pipe(fim) != 0)
            return;
        const QByteArray arquivo = QFile::encodeName(caminho);
        m_filho = fork();
        if (m_filho == 0) {
            // Only the engine's own calls here: the child must not touch the objects of the test's toolkit.
            ::close(pronto[0]);
            ::close(fim[1]);
            sqlite3 *db = nullptr;
            const bool tomou = sqlite3_open(arquivo.constData(), &db) == SQLITE_OK &&
                               sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char sinal = tomou ? '1' : '0';
            (void)!::write(pronto[1], &sinal, 1);
            char nada;
            (void)!::read(fim[0], &nada, 1); // until the parent closes its end
            _exit(0);
        }
        ::close(pronto[1]);
        ::close(fim[0]);
        m_fim = fim[1];
        char sinal = '0';
        m_tomado = m_filho > 0 && ::read(pronto[0], &sinal, 1) == 1 && sinal == '1';
        ::close(pronto[0]);
    }
    ~ArquivoTomadoPorOutroProcesso()
    {
        if (m_fim >= 0)
            ::close(m_fim);
        if (m_filho > 0)
            waitpid(m_filho, nullptr, 0);
    }
    ArquivoTomadoPorOutroProcesso(const ArquivoTomadoPorOutroProcesso &) = delete;
    ArquivoTomadoPorOutroProcesso &operator=(const ArquivoTomadoPorOutroProcesso &) = delete;

    bool tomado() const { return m_tomado; }
    qint64 pid() const { return m_filho; }

private:
    pid_t m_filho = -1;
    int m_fim = -1;
    bool m_tomado = false;
};

} // namespace gdvorn::test
