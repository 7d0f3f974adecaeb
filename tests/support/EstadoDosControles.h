#pragma once
// What a window shows of its buttons and progress bars, and where its focus is: compared before and
// after an operation that must give the window back as it was, however it ended.

#include <QProgressBar>
#include <QPushButton>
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

} // namespace gdvorn::test
