#pragma once
// The wizards of the file workflows by the names the window tests give their rows ("gravacao", "retificacao",
// "importacao", any other: the analysis), made and started as the program's commands do: the first page's
// captions are set as it is shown.

#include "app/ufmAssistente.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmRetifDecl.h"

#include <QString>

#include <memory>

namespace gdvorn::test {

inline std::unique_ptr<TfmAssistente> AssistenteDosFluxos(const QString &nome)
{
    std::unique_ptr<TfmAssistente> assistente = nome == QLatin1String("gravacao")      ? CriaGravacao()
                                                : nome == QLatin1String("retificacao") ? CriaRetificacao()
                                                : nome == QLatin1String("importacao")
                                                    ? CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"))
                                                    : CriaAnalise(nullptr);
    if (assistente)
        assistente->inicia();
    return assistente;
}

} // namespace gdvorn::test
