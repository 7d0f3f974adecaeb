#include "entry/ugPesquisa.h"

#include "app/ugFuncoes.h"

namespace gdvorn {

bool ContemTextoPesquisa(const QString &texto, const QString &procurado)
{
    // Blanks alone would find the two of the separator between code and description in every entry.
    if (procurado.trimmed().isEmpty())
        return false;
    return DobraAcentos(texto).contains(DobraAcentos(procurado));
}

} // namespace gdvorn
