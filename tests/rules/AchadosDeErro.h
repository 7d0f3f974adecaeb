#pragma once
// The error findings a consistency run left in te8errwa: its "err" rows told apart by their finding's
// number (0 when the run left no table). A run counts one occurrence for each of them.

#include "app/base/Query.h"

namespace gdvorn::test {

inline int achadosDeErro()
{
    Query existe;
    existe.setSql(QStringLiteral("select count(*) as n from sqlite_master where type = 'table' and name = 'te8errwa'"));
    existe.Open();
    if (existe.FieldByName(QStringLiteral("n")).AsInteger() == 0)
        return 0;
    Query q;
    q.setSql(QStringLiteral("select count(distinct Achado) as n from te8errwa where errwar = 'err'"));
    q.Open();
    return q.FieldByName(QStringLiteral("n")).AsInteger();
}

} // namespace gdvorn::test
