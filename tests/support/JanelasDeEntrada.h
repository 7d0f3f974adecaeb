#pragma once
// The entry windows of the form tests, each opened as the program opens it: the establishment form, the
// link form and the employee list on the establishment of the link context (contextoVinculo of
// BancadaDadosEmpreg), the responsible person's form, the new-declaration dialog and the establishment list.

#include "app/QtModal.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmNovaDecl.h"

#include <QString>

#include <functional>

namespace gdvorn::test {

// Opens the entry window named `janela` (its object name) through `mostra`, which is given the opening to
// run (the modal executor set up around it); false, and nothing opened, for a name of no entry window.
inline bool AbreJanelaDeEntrada(const QString &janela,
                                const std::function<void(const std::function<void()> &)> &mostra =
                                    [](const std::function<void()> &abre) { abre(); })
{
    const ChaveEstabelecimento chave{AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo};
    if (janela == QLatin1String("fmDadosEstab")) {
        TfmDadosEstab f;
        f.AnoEstab = chave.AnBase;
        f.InscricaoEstab = chave.Inscricao;
        f.PrefixoEstab = chave.Prefixo;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmDadosResp")) {
        TfmDadosResp f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmDadosEmpreg")) {
        TfmDadosEmpreg f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmNovaDecl")) {
        TfmNovaDecl f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmConEstab")) {
        TfmConEstab f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmConEmpreg")) {
        TfmConEmpreg f;
        mostra([&] { f.Mostra(chave); });
    } else {
        return false;
    }
    return true;
}

} // namespace gdvorn::test
