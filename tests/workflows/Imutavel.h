#pragma once
// Whether a file in `pasta` can be made immutable here (chattr +i, as root): a file that refuses writes even
// through the descriptors the program holds open, which a file whose permissions alone were taken away
// (SomenteLeitura without chattr) does not.

#include <QProcess>
#include <QTemporaryFile>

namespace gdvorn::test {

inline bool ImutavelAqui(const QString &pasta)
{
    QTemporaryFile sonda(pasta + QStringLiteral("/sonda-XXXXXX"));
    if (!sonda.open())
        return false;
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), sonda.fileName()}) != 0)
        return false;
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), sonda.fileName()});
    return true;
}

} // namespace gdvorn::test
