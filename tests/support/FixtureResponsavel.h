/*
 * Writes a single fixed responsible row into bd8resp and reads its fields back through a new Table
 * on each call. gravaResponsavel, whose only parameter is the street number, must run before
 * campoResponsavel has a row to read.
 */
#pragma once
// The responsible person the form tests start from: complete and valid, of type CNPJ, in bd8resp.

#include "ProgramaTeste.h"

#include "app/base/Table.h"

namespace gdvorn::test {

inline void gravaResponsavel(const QString &numero = QStringLiteral("000012"))
{
    // Emptied first, so after Post the table holds just this row, and campoResponsavel, reading
    // the row Open lands on, sees it.
    ProgramaTeste::clearTable(QStringLiteral("bd8resp"));
    Table t(QStringLiteral("bd8resp"));
    t.Open();
    t.Append();
    const QList<QPair<const char *, QString>> campos{
        {"CoCgcCeiResponsavel", "11222333000181"}, {"InInscrResponsavel", "1"},
        {"NoResponsavelArquivo", "ACME COMERCIO LTDA"}, {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
        {"NuLogradouroRespArquivo", numero},       {"NoBairroRespArquivo", "CENTRO"},
        {"CoCepRespArquivo", "01001000"},          {"CoMunicipioRespArquivo", "3550308"},
        {"NoMunicipioRespArquivo", "SÃO PAULO"},   {"SgUfRespArquivo", "SP"},
        {"NuFoneDDD", "11"},                       {"NuFoneAssinante", "32345678"},
        {"TxEMailRespArquivo", "ACME@ACME.COM.BR"}, {"NoResponsavelDeclaracao", "JOAO DA SILVA"},
        {"CoCpfResponsavel", "52998224725"},       {"DaNascimentoRespArquivo", "01011970"}};
    // Every field is set as a string, the flag, date and code fields included.
    for (const auto &[campo, valor] : campos)
        t.FieldByName(QLatin1String(campo)).setAsString(valor);
    t.Post();
}

// A field of the responsible row.
inline QString campoResponsavel(const char *nome)
{
    Table t(QStringLiteral("bd8resp"));
    t.Open();
    return t.FieldByName(QLatin1String(nome)).AsString();
}

} // namespace gdvorn::test
