#pragma once
// Names as a Portuguese reader compares them. Imported declaration files and the installed code tables
// carry accents ("JOSÉ DA CONCEIÇÃO", "SÃO PAULO"); the keyboard's names do not. Searches, the lists'
// filters and letter buttons, and every order by a name compare the names folded: "JOSE DA CONCEICAO"
// finds "JOSÉ DA CONCEIÇÃO", "A" finds ÁLVARO and ÂNGELO, and ÉDSON sorts with the E's, not after Z.
//
// Every connection opened by openDatabase has the same folding as the SQL function DobraAcentos(text)
// (NULL gives NULL), so that a statement filters and sorts exactly as the code compares.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <iterator>
#include <utility>

namespace gdvorn {

// `texto` without its accents (the marks that combine with a letter are dropped), in capitals.
QString DobraAcentos(const QString &texto);
// Whether DobraAcentos leaves `texto` as it is (capitals without accents), without folding it.
bool SemDobra(const QString &texto);
// The same on UTF-8 text, for the connection's function.
QByteArray DobraAcentosUtf8(QByteArrayView utf8);
// The same into `saida` (room for utf8.size() bytes) when `utf8` is all ASCII, which folds byte for
// byte; false, and `saida` untouched, otherwise.
bool DobraAscii(QByteArrayView utf8, char *saida);

// SQL for the connection's folding. `coluna` is an SQL expression.
// The rows whose `coluna`, folded, begins with the value of `parametro` (a named parameter such as
// ":PNome"), which PadraoDobrado gives: "DobraAcentos(coluna) like :parametro".
QString ComecaDobrado(const QString &coluna, const QString &parametro);
// The value of such a parameter: the start `texto` folded, followed by "%". An empty `texto` gives a null
// value, which matches nothing.
QString PadraoDobrado(const QString &texto);
// The terms of an ORDER BY on a name: folded first, then as stored, so that names that fold alike keep
// one order from run to run.
QString OrdemDobrada(const QString &coluna);

// Puts the items [inicio, fim) of `itens` in the order OrdemDobrada gives their names (`nome` reads an
// item's name): folded first, then as stored; items with the same name keep their order. Each name is
// folded once.
template <typename Lista, typename Nome>
void OrdenaPorNome(Lista &itens, qsizetype inicio, qsizetype fim, Nome nome)
{
    QList<std::pair<QString, qsizetype>> dobrados;
    dobrados.reserve(fim - inicio);
    for (qsizetype i = inicio; i < fim; ++i)
        dobrados.append({DobraAcentos(nome(itens.at(i))), i});
    std::stable_sort(dobrados.begin(), dobrados.end(), [&itens, &nome](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return nome(itens.at(a.second)) < nome(itens.at(b.second));
    });
    Lista ordenados;
    ordenados.reserve(fim - inicio);
    for (const auto &d : dobrados)
        ordenados.append(std::move(itens[d.second]));
    std::move(ordenados.begin(), ordenados.end(), std::next(itens.begin(), inicio));
}

} // namespace gdvorn
