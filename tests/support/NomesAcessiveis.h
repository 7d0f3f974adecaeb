#pragma once
// What a screen reader says of a window's controls, as the accessibility tree gives it (the name a reader
// speaks), and every fault of the window's naming: a field a clerk types into or chooses in without a name,
// named by the title of a frame it shares with other fields, named like another field beside it, a question's
// group not named by its own question, a choice box named by a choice, a field "labelled by" a caption other
// than its name (a reader speaks the caption instead), a frame not named by its title, an option named with
// the blanks that space its caption, a button without a name or named "...", any control whose name starts or
// ends with a blank.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTableView>

#include <algorithm>

namespace gdvorn::test {

inline QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// A control a clerk types into or chooses in (a list of choices or of check boxes too, a list of rows, any list,
// table or tree the focus reaches but a choice box's own). A one-pixel edit only
// passes the Tab on; a read-only edit the focus never reaches only shows a description; an edit inside a combo
// or spin box is part of it.
inline bool ehCampo(QWidget *w)
{
    if (w->isHidden())
        return false;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->maximumSize() == QSize(1, 1) || (e->isReadOnly() && e->focusPolicy() == Qt::NoFocus))
            return false;
        return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget());
    }
    if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QListWidget *>(w) ||
        qobject_cast<QTableView *>(w))
        return true;
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return !g->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    const QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (!i || w->focusPolicy() == Qt::NoFocus ||
        !QList<QAccessible::Role>{QAccessible::List, QAccessible::Table, QAccessible::Tree}.contains(i->role()))
        return false;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p))
            return false;
    return true;
}

// Where a reader says a field is: its frame with a title, else its tab page or a panel the window shows in
// turn with others (hidden now), else the window.
inline QWidget *contextoDoCampo(QWidget *w, QWidget *janela)
{
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (auto *g = qobject_cast<QGroupBox *>(p); g && !g->title().trimmed().isEmpty())
            return p;
        if (qobject_cast<QStackedWidget *>(p->parentWidget()) || p->isHidden())
            return p;
    }
    return janela;
}

// Every fault of the window's naming, one per line.
inline QStringList faltasDeNome(QWidget &janela)
{
    QStringList faltas;
    QList<QWidget *> campos;
    for (QWidget *w : janela.findChildren<QWidget *>())
        if (ehCampo(w))
            campos << w;
    QMultiHash<QPair<QWidget *, QString>, QString> vistos; // (context, name) -> fields
    for (QWidget *w : campos) {
        const QString n = nomeAcessivel(w);
        const QString quem = w->objectName() + QStringLiteral(" \"") + n + QLatin1Char('"');
        if (n.trimmed().isEmpty()) {
            faltas << w->objectName() + QStringLiteral(": no name");
            continue;
        }
        vistos.insert({contextoDoCampo(w, &janela), n}, w->objectName());
        // A frame around several fields names none of them.
        for (QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget()) {
            auto *g = qobject_cast<QGroupBox *>(p);
            if (!g || g->title().simplified() != n.simplified())
                continue;
            const auto dentro = std::count_if(campos.cbegin(), campos.cend(), [g](QWidget *c) { return g->isAncestorOf(c); });
            if (dentro > 1)
                faltas << quem + QStringLiteral(": the title of a frame around ") + QString::number(dentro) +
                              QStringLiteral(" fields");
        }
        if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().trimmed().isEmpty() &&
                                                     n.simplified() != g->title().remove(QLatin1Char('&')).simplified())
            faltas << quem + QStringLiteral(": not its own question \"") + g->title() + QLatin1Char('"');
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->findText(n) >= 0)
            faltas << quem + QStringLiteral(": named by a choice");
        // A reader speaks the caption a field is "labelled by" in place of its name.
        if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w))
            for (const auto &[rotulo, tipo] : i->relations(QAccessible::Label))
                if (qobject_cast<QLabel *>(rotulo->object()) && rotulo->text(QAccessible::Name).simplified() != n.simplified())
                    faltas << quem + QStringLiteral(": labelled by the caption \"") + rotulo->text(QAccessible::Name) +
                                  QLatin1Char('"');
    }
    for (const auto &chave : vistos.uniqueKeys())
        if (vistos.count(chave) > 1)
            faltas << QStringList(vistos.values(chave)).join(QLatin1String(", ")) + QStringLiteral(": all named \"") +
                          chave.second + QLatin1Char('"');
    // A frame inside another is named by the outer title unless it is named by its own.
    for (auto *g : janela.findChildren<QGroupBox *>()) {
        const QString titulo = g->title().remove(QLatin1Char('&')).simplified();
        if (!g->isHidden() && !ehCampo(g) && !titulo.isEmpty() && nomeAcessivel(g).simplified() != titulo)
            faltas << g->objectName() + QStringLiteral(": frame \"") + titulo + QStringLiteral("\" named \"") +
                          nomeAcessivel(g) + QLatin1Char('"');
    }
    QList<QWidget *> todos = janela.findChildren<QWidget *>();
    todos << &janela;
    for (QWidget *w : std::as_const(todos))
        if (const QString n = nomeAcessivel(w); n != n.trimmed())
            faltas << w->objectName() + QStringLiteral(": named \"") + n + QStringLiteral("\", a blank at an end");
    for (auto *b : janela.findChildren<QAbstractButton *>()) {
        if (b->isHidden())
            continue;
        if (qobject_cast<QRadioButton *>(b)) {
            if (const QString n = nomeAcessivel(b); n != n.simplified())
                faltas << b->objectName() + QStringLiteral(": option named \"") + n + QStringLiteral("\", blanks and all");
            continue;
        }
        const QString n = nomeAcessivel(b).trimmed();
        if (n.isEmpty() || n == QLatin1String("..."))
            faltas << b->objectName() + QStringLiteral(": button named \"") + n + QLatin1Char('"');
    }
    return faltas;
}


} // namespace gdvorn::test
