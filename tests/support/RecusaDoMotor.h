#pragma once
// What an operation the engine refuses must leave as it was before it: the window's buttons and progress
// bars (enabled, shown) with the control that has its focus, and every stored row of the declaration's
// establishments and links (the marker of an operation under way included).

#include "app/base/Database.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QWidget>

namespace gdvorn::test {

// "name enabled|disabled shown|hidden" for each button and bar inside `raiz`, then "focus name".
inline QStringList EstadoDosControles(QWidget *raiz)
{
    QStringList r;
    for (QWidget *w : raiz->findChildren<QWidget *>())
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QProgressBar *>(w))
            r << QStringLiteral("%1 %2 %3")
                     .arg(w->objectName(), w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                          w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    const QWidget *foco = raiz->window()->focusWidget();
    r << QStringLiteral("focus ") + (foco ? foco->objectName() : QString());
    return r;
}

// Every row of bd8emp, then of bd8vinc, in row order, its fields joined by "|".
inline QStringList LinhasGravadas()
{
    QStringList r;
    for (const char *tabela : {"bd8emp", "bd8vinc"}) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SELECT * FROM %1.%1 ORDER BY rowid").arg(QLatin1String(tabela)));
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            r << campos.join(QLatin1Char('|'));
        }
    }
    return r;
}

} // namespace gdvorn::test
