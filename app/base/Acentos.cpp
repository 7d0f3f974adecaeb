#include "app/base/Acentos.h"

#include <algorithm>
#include <array>

namespace gdvorn {

namespace {

QString dobraPorNormalizacao(const QString &texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString dobrado;
    dobrado.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            dobrado += c;
    return dobrado.toUpper();
}

// The folding of each character of the first 256, made once by the rule itself. Within them a text
// folds character by character (the marks that a decomposition reorders are all dropped, and capitals
// need no context), and that is where every name of a declaration file lies: the lists fold every name
// of an establishment at each key of a filter, and the normalization costs far more than a look-up.
const std::array<QString, 256> &dobraLatin1()
{
    static const std::array<QString, 256> tabela = [] {
        std::array<QString, 256> t;
        for (int c = 0; c < 256; ++c)
            t[c] = dobraPorNormalizacao(QString(QChar(c)));
        return t;
    }();
    return tabela;
}

} // namespace

QString DobraAcentos(const QString &texto)
{
    if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() > 0xFF; }))
        return dobraPorNormalizacao(texto);
    const std::array<QString, 256> &tabela = dobraLatin1();
    QString dobrado(texto.size(), Qt::Uninitialized);
    QChar *saida = dobrado.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QString &letra = tabela[texto[i].unicode()];
        if (letra.size() != 1) { // "ß" gives "SS"
            dobrado.resize(i);
            for (; i < texto.size(); ++i)
                dobrado += tabela[texto[i].unicode()];
            return dobrado;
        }
        saida[i] = letra.front();
    }
    return dobrado;
}

bool SemDobra(const QString &texto)
{
    const std::array<QString, 256> &tabela = dobraLatin1();
    return std::all_of(texto.cbegin(), texto.cend(), [&tabela](QChar c) {
        return c.unicode() <= 0xFF && tabela[c.unicode()].size() == 1 && tabela[c.unicode()].front() == c;
    });
}

bool DobraAscii(QByteArrayView utf8, char *saida)
{
    if (std::any_of(utf8.cbegin(), utf8.cend(), [](char b) { return uchar(b) >= 0x80; }))
        return false;
    const std::array<QString, 256> &tabela = dobraLatin1();
    for (qsizetype i = 0; i < utf8.size(); ++i)
        saida[i] = tabela[uchar(utf8[i])].front().toLatin1(); // ASCII folds to one ASCII character
    return true;
}

QByteArray DobraAcentosUtf8(QByteArrayView utf8)
{
    QByteArray dobrado(utf8.size(), Qt::Uninitialized);
    if (DobraAscii(utf8, dobrado.data()))
        return dobrado;
    return DobraAcentos(QString::fromUtf8(utf8)).toUtf8();
}

QString ComecaDobrado(const QString &coluna, const QString &parametro)
{
    return QStringLiteral("DobraAcentos(%1) like %2").arg(coluna, parametro);
}

QString PadraoDobrado(const QString &texto)
{
    return texto.isEmpty() ? QString() : DobraAcentos(texto) + QLatin1Char('%');
}

QString OrdemDobrada(const QString &coluna)
{
    return QStringLiteral("DobraAcentos(%1), %1").arg(coluna);
}

} // namespace gdvorn
