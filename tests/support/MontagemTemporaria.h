#pragma once
// A small file system of its own (tmpfs) mounted on a temporary folder while this lives: a medium that
// really fills up (enche) and that can be mounted read-only again (somenteLeitura), for the tests of a
// full disk and of a write-protected medium. Mounting needs root and a system that allows it: montada()
// tells whether it worked here, so that a test can skip and say why.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace gdvorn::test {

class MontagemTemporaria {
public:
    // On a folder of its own, or on the existing folder `ponto` (whose files it hides while mounted).
    explicit MontagemTemporaria(qint64 bytes, const QString &ponto = QString())
        : m_ponto(ponto.isEmpty() ? m_pasta.path() : QDir::cleanPath(ponto))
    {
        if (ponto.isEmpty() && !m_pasta.isValid())
            return;
        m_montada = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                                QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"),
                                                                m_ponto}) == 0;
    }
    ~MontagemTemporaria()
    {
        // Lazily: a connection a failed test left open must not keep the medium mounted.
        if (m_montada)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_ponto});
    }
    MontagemTemporaria(const MontagemTemporaria &) = delete;
    MontagemTemporaria &operator=(const MontagemTemporaria &) = delete;

    bool montada() const { return m_montada; }
    QString path() const { return m_ponto; }
    QString filePath(const QString &nome) const { return m_ponto + QLatin1Char('/') + nome; }

    // Mounts the medium again read-only (files open for writing included) or writable.
    bool somenteLeitura() { return remonta(QStringLiteral("remount,ro")); }
    bool gravavel() { return remonta(QStringLiteral("remount,rw")); }

    // Takes every free byte of the medium with a file of its own; esvazia gives them back.
    void enche()
    {
        QFile f(filePath(QStringLiteral(".enchimento")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray bloco(4096, 'x');
        while (f.write(bloco) == bloco.size()) {
        }
        while (f.write(bloco.constData(), 1) == 1) {
        }
    }
    void esvazia() { QFile::remove(filePath(QStringLiteral(".enchimento"))); }

private:
    bool remonta(const QString &opcoes)
    {
        return m_montada && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), opcoes, m_ponto}) == 0;
    }
    QTemporaryDir m_pasta;
    QString m_ponto;
    bool m_montada = false;
};

} // namespace gdvorn::test
