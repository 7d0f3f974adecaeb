/*
 * Builds and runs the program's modal message boxes. show picks the title and icon from the kind,
 * adds one button for each answer wanted, and maps each button back to its MessageButton. Each box
 * is in g_abertas while its exec runs, so Encerra can reject every box on screen. A request to
 * end, made before or during the box, makes show return the escape answer. LarguraParaTitulo sizes
 * a spacer that keeps the box as wide as its title.
 */
#include "app/QtPresenter.h"

#include "app/QtAplicacao.h"
#include "app/QtAtivacao.h"
#include "app/QtPortaoSaida.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace gdvorn {

namespace {

QList<QMessageBox *> g_abertas; // the boxes on screen, the innermost last

// A box answered by the letter of a button (n for "&Não") clicks it at once, as Enter and Esc do: the toolkit
// clicks it after its click animation, with the box still on screen and taking the keys typed behind the
// letter, which the window under it never gets.
class CaixaDoPresenter : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Only keys without Alt, Ctrl or Meta are matched to a button's letter; the others go to
        // the toolkit's own handling.
        if (!(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            const QList<QAbstractButton *> botoes = buttons();
            for (QAbstractButton *b : botoes) {
                // The shortcut a mnemonic gives ("&Sim" gives Alt+S) has S as its key, so a plain
                // s matches. "OK" and "Cancela" have no & and never match here.
                if (!b->shortcut().isEmpty() && b->shortcut()[0].key() == e->key() && b->isEnabled()) {
                    b->click();
                    return;
                }
            }
        }
        QMessageBox::keyPressEvent(e);
    }
};

} // namespace

void QtPresenter::Encerra()
{
    for (QMessageBox *box : std::as_const(g_abertas))
        box->reject();
}

MessageButton QtPresenter::show(MessageKind kind, const QString &text, const QList<MessageButton> &buttons)
{
    return show(kind, text, buttons, QString(), MessageButton::None);
}

MessageButton QtPresenter::show(MessageKind kind, const QString &text, const QList<MessageButton> &buttons,
                                const QString &caption, MessageButton defaultButton)
{
    // An empty list shows a single OK.
    const QList<MessageButton> wanted = buttons.isEmpty() ? QList<MessageButton>{MessageButton::Ok} : buttons;
    // The escape answer is Cancel, else No, else the first wanted: {Yes, No} gives No, {Ok, Retry}
    // gives Ok. It is also the answer when no button of the box was clicked.
    const MessageButton escapeAnswer = wanted.contains(MessageButton::Cancel) ? MessageButton::Cancel
                                       : wanted.contains(MessageButton::No)   ? MessageButton::No
                                                                              : wanted.first();
    if (TerminoPedido())
        return escapeAnswer;
    InstalaSemEntradaAoFechar();
    // The box lives on the stack for this call only, parented to the active window.
    CaixaDoPresenter box(QApplication::activeWindow());
    switch (kind) {
    case MessageKind::Confirmation:
        box.setWindowTitle(QStringLiteral("Confirme"));
        box.setIcon(QMessageBox::Question);
        break;
    case MessageKind::Warning:
        box.setWindowTitle(QStringLiteral("Atenção"));
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Information:
        box.setWindowTitle(QStringLiteral("Informação"));
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Error:
        box.setWindowTitle(QStringLiteral("Erro"));
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // A caption given replaces the kind's title, and the title width below is taken from the final
    // title.
    if (!caption.isEmpty())
        box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText); // a message is never markup
    box.setText(text);
    QHash<QAbstractButton *, MessageButton> map;
    for (MessageButton b : wanted) {
        QString caption;
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
        switch (b) {
        case MessageButton::Ok: caption = QStringLiteral("OK"); break;
        case MessageButton::Yes: caption = QStringLiteral("&Sim"); role = QMessageBox::YesRole; break;
        case MessageButton::No: caption = QStringLiteral("&Não"); role = QMessageBox::NoRole; break;
        case MessageButton::Cancel: caption = QStringLiteral("Cancela"); role = QMessageBox::RejectRole; break;
        case MessageButton::Abort: caption = QStringLiteral("&Abortar"); role = QMessageBox::RejectRole; break;
        case MessageButton::Retry: caption = QStringLiteral("&Repetir"); break;
        case MessageButton::Ignore: caption = QStringLiteral("&Ignorar"); break;
        // None adds no button to the box.
        case MessageButton::None: continue;
        }
        QPushButton *pb = box.addButton(caption, role);
        map.insert(pb, b);
        if (b == escapeAnswer)
            box.setEscapeButton(pb);
        if (b == defaultButton)
            box.setDefaultButton(pb);
    }
    // A short text makes a narrow box: widen it to its title.
    if (auto *grade = qobject_cast<QGridLayout *>(box.layout()))
        grade->addItem(new QSpacerItem(LarguraParaTitulo(box, box.windowTitle()), 0, QSizePolicy::Minimum),
                       grade->rowCount(), 0, 1, grade->columnCount());
    // The box is listed only while exec runs, so Encerra rejects only boxes still on screen.
    g_abertas << &box;
    box.exec();
    g_abertas.removeOne(&box);
    DevolveAtivacao(box);
    // A request to end that came while the box was up overrides the button clicked.
    if (TerminoPedido())
        return escapeAnswer;
    // A box closed without a mapped button being clicked yields the escape answer.
    return map.value(box.clickedButton(), escapeAnswer);
}

int LarguraParaTitulo(const QWidget &janela, const QString &titulo)
{
    QFont fonte = janela.font();
    fonte.setBold(true); // title bars mostly are
    // The text width in bold plus four title-bar heights for the icon and buttons: a 120-pixel
    // title with a 24-pixel bar gives 216.
    return QFontMetrics(fonte).horizontalAdvance(titulo) + 4 * janela.style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

void QtPresenter::beep() { QApplication::beep(); }

} // namespace gdvorn
