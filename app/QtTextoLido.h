#pragma once
// A control that a screen reader reads as a text that cannot be typed into and holds no selection: the text
// `lido()` gives, its caret where `cursor()` says (at its start unless a subclass moves it). Its attributes are
// one run, the whole text: a reader that joins the runs (Orca) reads up to the last one's end, and Qt tells an
// empty run at each offset.

#include <QAccessibleWidget>
#include <QRect>

namespace gdvorn {

class TextoLido : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(tipo);
    }
    using QAccessibleWidget::text;

    void selection(int, int *inicio, int *fim) const override { *inicio = *fim = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return cursor(); }
    void setCursorPosition(int) override {}
    QString text(int inicio, int fim) const override
    {
        const QString todo = lido();
        inicio = qBound(0, inicio, int(todo.size()));
        fim = fim < 0 ? int(todo.size()) : qBound(inicio, fim, int(todo.size()));
        return todo.mid(inicio, fim - inicio);
    }
    int characterCount() const override { return int(lido().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return QString();
    }

protected:
    virtual QString lido() const = 0;
    virtual int cursor() const { return 0; }
};

} // namespace gdvorn
