#pragma once
// Whole-file reads and writes for tests that lay out or check files byte for byte, and a file that cannot
// be read.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

namespace gdvorn::test {

// The bytes of `caminho` (empty when it cannot be read).
inline QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole of `caminho`, making its folder; a failure fails the calling test.
inline void grava(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file this user cannot open to read: `caminho`, an existing file, with its permissions taken away or,
// for a user that reads any file (root), a kernel setting that is write-only. Empty when there is none.
inline QString arquivoIlegivel(const QString &caminho)
{
    QFile::setPermissions(caminho, QFileDevice::Permissions());
    for (const QString &nome : {caminho, QStringLiteral("/proc/sys/vm/drop_caches")})
        if (QFile f(nome); QFileInfo(nome).isFile() && !f.open(QIODevice::ReadOnly))
            return nome;
    return QString();
}

} // namespace gdvorn::test
