/*
 * Converts money between the stored digit string of cents and the text the edits show, building on
 * FormataValor, CompletaZeros, RetiraPontos and Zeros; the one-line wrappers at the end fix the
 * zero display, blank handling and width for each form.
 */
#include "app/ugValores.h"

#include "app/ugFuncoes.h"

namespace gdvorn {

namespace {

bool soZeros(const QString &s)
{
    for (QChar c : s)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

QString TextoDoValor(const QString &centavos, ZeroMostrado zero)
{
    const QString v = centavos.trimmed();
    // An empty text and an all-zero one such as "000000000" both count as zero and never reach the
    // digit split below.
    if (v.isEmpty() || soZeros(v)) {
        if (zero == ZeroMostrado::Simples)
            return QStringLiteral("0,00");
        return FormataValor(QStringLiteral("0000000,00"));
    }
    // qMax keeps a value longer than 9 digits whole. The comma goes before the last two
    // characters, e.g. "000012345" becomes "0000123,45" before FormataValor.
    const QString nove = CompletaZeros(v, qMax(9, int(v.size())));
    return FormataValor(nove.left(nove.size() - 2) + QLatin1Char(',') + nove.right(2));
}

QString TextoEdicaoValor(const QString &texto, bool vazioComoZero)
{
    const QString t = texto.trimmed();
    // When the text is blank and vazioComoZero is false, the original untrimmed text comes back,
    // blanks included.
    if (t.isEmpty())
        return vazioComoZero ? QStringLiteral("0,00") : texto;
    return RetiraPontos(t);
}

QString CentavosDoTexto(const QString &texto, int largura)
{
    QString digitos = texto.trimmed();
    // Separators are removed, not interpreted, so the text must carry exactly two decimals:
    // "1.234,50" gives "123450", which is then zero-filled to "000123450" at width 9.
    digitos.remove(QLatin1Char('.'));
    digitos.remove(QLatin1Char(','));
    // A result at or over the width is returned as it is, so that PassosValor can spot overflow by
    // its length.
    if (digitos.size() >= largura)
        return digitos;
    return Zeros(largura - int(digitos.size())) + digitos;
}

QString CentavosDoDigitado(const QString &texto, int largura)
{
    const QString formatado = FormataValor(texto);
    if (formatado == QLatin1String("Erro"))
        return QString();
    return CentavosDoTexto(formatado, largura);
}

ValorDigitado PassosValor(const QString &texto, int largura)
{
    ValorDigitado v;
    v.Formatado = FormataValor(texto);
    if (v.Formatado == QLatin1String("Erro")) {
        v.Codigo = QStringLiteral("0040");
        return v;
    }
    v.Centavos = CentavosDoTexto(v.Formatado, largura);
    // Only length decides here: a formatted value that leaves nine digits at width 8 gets "0315".
    v.Codigo = v.Centavos.size() > largura ? QStringLiteral("0315") : QStringLiteral("0000");
    return v;
}

QString TextoValorGrande(int largura)
{
    // At width 9 the mask is "9999999,99", the largest value whose cents fill nine digits; trimmed
    // drops the blanks FormataValor may put in front.
    const QString maior = FormataValor(QString(largura - 2, QLatin1Char('9')) + QStringLiteral(",99")).trimmed();
    return QStringLiteral("Valor maior do que o campo aceita. Informe um valor de até %1.").arg(maior);
}

QString MostraValorSindical(const QString &centavos) { return TextoDoValor(centavos, ZeroMostrado::Simples); }
QString PreparaValorEdicao(const QString &texto) { return TextoEdicaoValor(texto, true); }
QString ValorEmCentavos(const QString &texto) { return CentavosDoTexto(texto, 9); }

QString MostraValor(const QString &centavos) { return TextoDoValor(centavos, ZeroMostrado::Alinhado); }
QString DesformataValor(const QString &texto) { return TextoEdicaoValor(texto, false); }
QString ValorGravacao9(const QString &texto) { return CentavosDoTexto(texto, 9); }
QString ValorGravacao8(const QString &texto) { return CentavosDoTexto(texto, 8); }

} // namespace gdvorn
