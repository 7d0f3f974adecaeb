#pragma once
// The text search of the code-table pickers. The installed tables keep names upper case with their accents
// ("SÃO PAULO"), so both sides are compared with their accents folded (Ã→A, Ç→C ...) and in capitals:
// "sao paulo" finds "SÃO PAULO", and "SAO" finds "São".

#include <QString>

namespace gdvorn {

// Whether `texto` holds `procurado`, compared as DobraAcentos leaves them, blanks included. An empty
// `procurado`, or one of blanks only, matches nothing.
bool ContemTextoPesquisa(const QString &texto, const QString &procurado);

} // namespace gdvorn
