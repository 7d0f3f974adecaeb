#include "entry/FormEdits.h"

#include "app/QtNomesAcessiveis.h"
#include "app/ugCriticas.h"
#include "app/ugFuncoes.h"
#include "app/ugMascara.h"
#include "entry/EntryForm.h"
#include "entry/QtMaiusculas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace gdvorn {

// ---- MaskEdit ----

MaskEdit::MaskEdit(QWidget *parent, const QString &mascara) : QLineEdit(parent)
{
    setMascara(mascara);
    // Emptied by any means (clear, setText, the user's own deletions): the cursor goes back to the start.
    connect(this, &QLineEdit::textChanged, this, [this] { cursorNoInicio(); });
}

void MaskEdit::setMascara(const QString &mascara)
{
    const QString valor = textoArmazenado();
    m_mascara = mascara;
    setInputMask(mascara.isEmpty() ? QString() : ConverteMascara(mascara).qt);
    updateGeometry();
    // Taking the mask away gives the edit the toolkit's length: the field's width again.
    if (mascara.isEmpty() && m_largura > 0)
        setMaxLength(m_largura);
    mostraArmazenado(valor);
}

namespace {

// The widest capital letter in `fm`'s font (W in most): a field of words has room for its width in it, whatever
// capitals the clerk types.
QChar MaiusculaMaisLarga(const QFontMetrics &fm)
{
    QChar maior = QLatin1Char('W');
    for (char c = 'A'; c <= 'Z'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(maior))
            maior = QLatin1Char(c);
    return maior;
}

} // namespace

QSize MaskEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    if (!m_mascara.isEmpty()) {
        s.setWidth(std::max(s.width(), LarguraParaTexto(this, TextoDaMascara(m_mascara, QString(30, QLatin1Char('0'))))));
    } else if (m_largura > 0 && m_largura <= kLarguraDeCodigo) {
        const QChar maior = m_palavras ? MaiusculaMaisLarga(fontMetrics()) : QLatin1Char('0');
        s.setWidth(std::max(s.width(), LarguraParaTexto(this, QString(m_largura, maior))));
    }
    return s;
}

void MaskEdit::defineLargura(int caracteres, bool palavras)
{
    m_largura = caracteres;
    m_palavras = palavras;
    if (m_mascara.isEmpty())
        setMaxLength(caracteres);
    updateGeometry();
}

bool MaskEdit::vazio() const
{
    if (m_mascara.isEmpty())
        return text().isEmpty();
    return ultimaDigitada() < 0;
}

int MaskEdit::ultimaDigitada() const
{
    const QString exibido = displayText();
    const QString emBranco = TextoDaMascara(m_mascara, QString());
    const QChar branco = ConverteMascara(m_mascara).branco;
    int ultima = -1;
    for (int i = 0; i < emBranco.size() && i < exibido.size(); ++i)
        if (emBranco[i] == branco && exibido[i] != branco)
            ultima = i;
    return ultima;
}

int MaskEdit::posicaoAposDigitado() const
{
    const int ultima = ultimaDigitada();
    const int proxima = int(TextoDaMascara(m_mascara, QString()).indexOf(ConverteMascara(m_mascara).branco, ultima + 1));
    return proxima >= 0 ? proxima : ultima + 1;
}

void MaskEdit::cursorNoInicio()
{
    if (m_mascara.isEmpty() || !vazio())
        return;
    const int primeira = posicaoAposDigitado();
    if (cursorPosition() != primeira)
        setCursorPosition(primeira);
}

void MaskEdit::preparaDigitacao()
{
    if (vazio())
        cursorNoInicio();
    else
        selectAll();
}

void MaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:       // the click's press places the cursor (mousePressEvent)
    case Qt::ActiveWindowFocusReason: // back from another program or a menu, as the user left it (a focus the
    case Qt::PopupFocusReason:        // program placed behind a box comes in as its own: InstalaRetornoJanela)
        cursorNoInicio();
        break;
    default:
        preparaDigitacao();
        break;
    }
}

void MaskEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    const bool botao = event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
    if (m_mascara.isEmpty() || !botao || (event->modifiers() & Qt::ShiftModifier) || hasSelectedText())
        return;
    // A key typed with the cursor among the blanks after the text would be lost, or would leave blanks in
    // front of it: typing goes on right after what is there. The middle button's paste lands where its press
    // left the cursor: there too.
    const int fim = posicaoAposDigitado();
    if (cursorPosition() > fim)
        setCursorPosition(fim);
}

void MaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toolkit would select the piece between two literals ("1970" of a date): the value is one thing.
    if (m_mascara.isEmpty() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectAll();
}

QString MaskEdit::textoArmazenado() const
{
    if (m_mascara.isEmpty())
        return text().trimmed();
    return ValorDaMascara(m_mascara, displayText());
}

void MaskEdit::mostraArmazenado(const QString &valor)
{
    if (m_mascara.isEmpty()) {
        setText(valor);
        return;
    }
    // Only the positions that the value fills: the edit puts its blanks in the rest.
    const QString texto = TextoDaMascara(m_mascara, valor);
    const QChar branco = ConverteMascara(m_mascara).branco;
    int fim = int(texto.size());
    while (fim > 0 && texto[fim - 1] == branco)
        --fim;
    setText(valor.isEmpty() ? QString() : texto.left(fim));
    // A text put in while the user is in the edit (an enter handler, a check) is ready to be typed over.
    if (hasFocus())
        preparaDigitacao();
}

void MaskEdit::aoAlterar(std::function<void()> aviso) { connect(this, &QLineEdit::textEdited, this, std::move(aviso)); }

// ---- MoneyEdit ----

namespace {

// Typing stops at `limite` characters; a longer text set by the program is left alone. A paste (or a drop)
// comes without the blanks around it: an amount copied from a document or a spreadsheet cell brings them, and
// fits once they are gone. A paste still too long is taken whole: the field's check tells the clerk what is
// wrong with it, as with any amount typed, where refusing it would drop it with no word. Other changes
// that are not keys (the context menu's) lose the blanks too, which no amount needs.
class LimiteDigitacao : public QValidator {
public:
    LimiteDigitacao(int limite, QLineEdit *edit, const bool &teclando)
        : QValidator(edit), m_limite(limite), m_edit(edit), m_teclando(teclando)
    {
    }
    State validate(QString &texto, int &cursor) const override
    {
        // A key typed, or a text the program sets (isModified is false while it is being set).
        if (m_teclando || !m_edit->isModified())
            return texto.size() <= m_limite ? Acceptable : Invalid;
        const QString aparado = texto.trimmed();
        const int inicio = int(texto.indexOf(aparado));
        texto = aparado;
        cursor = qBound(0, cursor - inicio, int(texto.size()));
        return Acceptable;
    }

private:
    int m_limite;
    const QLineEdit *m_edit;
    const bool &m_teclando;
};

} // namespace

MoneyEdit::MoneyEdit(QWidget *parent, int largura, ZeroMostrado zero, bool vazioComoZero, int limite)
    : QLineEdit(parent), m_largura(largura), m_zero(zero), m_vazioComoZero(vazioComoZero)
{
    setValidator(new LimiteDigitacao(limite, this, m_teclando));
    setAlignment(Qt::AlignRight);
}

QSize MoneyEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::max(s.width(), LarguraParaTexto(this, TextoDoValor(QString(m_largura, QLatin1Char('9')), m_zero).trimmed())));
    return s;
}

QString MoneyEdit::textoArmazenado() const { return CentavosDoDigitado(text(), m_largura); }

// Shown without the blanks a printed column puts in front of an amount: the edit is right-aligned, and a text
// shown from its start would lose its cents to them.
void MoneyEdit::mostraArmazenado(const QString &centavos) { setText(TextoDoValor(centavos, m_zero).trimmed()); }

void MoneyEdit::aoAlterar(std::function<void()> aviso) { connect(this, &QLineEdit::textEdited, this, std::move(aviso)); }

void MoneyEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Back from another program or a menu, as the user left it (InstalaRetornoJanela).
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    setText(TextoEdicaoValor(text(), m_vazioComoZero));
    selectAll();
}

void MoneyEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+V and Shift+Insert paste: only the other keys are typing, which stops at the limit.
    const QScopedValueRollback<bool> teclando(m_teclando, !event->matches(QKeySequence::Paste));
    // The keypad's decimal key is the decimal separator whatever the layout: on a US layout it sends ".",
    // which an amount reads as a thousands separator (1500 . 50 would become 150.050,00). The main keyboard's
    // "." keeps its meaning.
    const bool decimalDoTeclado = (event->modifiers() & Qt::KeypadModifier)
                                  && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (decimalDoTeclado && event->text() != QLatin1String(",")) {
        QKeyEvent virgula(event->type(), Qt::Key_Comma, event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QStringLiteral(","),
                          event->isAutoRepeat(), quint16(event->count()));
        QLineEdit::keyPressEvent(&virgula);
        event->setAccepted(virgula.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MoneyEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QScopedValueRollback<bool> teclando(m_teclando, true);
    QLineEdit::inputMethodEvent(event);
}

void MoneyEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    const bool botao = event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
    if (!botao || (event->modifiers() & Qt::ShiftModifier))
        return;
    // A zero is there to be replaced: keys typed beside it would make "0,00150" or "1500,00", and the middle
    // button's paste "1.234,560,00" (the one-line rule pastes over what the press selected).
    const QString texto = text().trimmed();
    if (texto.isEmpty() || SoZeros(CentavosDoDigitado(texto, m_largura)))
        selectAll();
}

void MoneyEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
        !text().trimmed().isEmpty()) {
        const QString formatado = FormataValor(text());
        if (formatado != QLatin1String("Erro"))
            setText(formatado.trimmed());
    }
    QLineEdit::focusOutEvent(event);
}

// ---- RadioGroup ----

RadioGroup::RadioGroup(const QString &titulo, QWidget *parent) : QGroupBox(titulo, parent), m_grupo(new QButtonGroup(this))
{
    // Its own question, not the title of a frame around it, which Qt would give it; a group without a title is
    // named by the caption that asks its question (Rotula).
    NomeiaCampo(this, titulo);
    setFocusPolicy(Qt::TabFocus);
    new QVBoxLayout(this);
    connect(m_grupo, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *botao, bool marcado) {
        if (!marcado)
            return;
        // A choice the program makes while the focus stands on another button of the group (an answer to a
        // question of a check) takes the focus with it: a Space would otherwise choose the button left focused.
        auto *focado = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        if (focado && focado != botao && m_botoes.contains(focado))
            botao->setFocus(Qt::OtherFocusReason);
        emit valorAlterado(valor());
    });
}

QRadioButton *RadioGroup::adiciona(const QString &nome, const QString &legenda, const QString &valor)
{
    auto *b = new QRadioButton(legenda, this);
    b->setObjectName(nome);
    // A caption spaced for the eye ("Sim ") is heard without its blanks.
    if (legenda != legenda.simplified())
        NomeiaCampo(b, legenda);
    // The group is the tab stop; the buttons are reached from it and by the arrow keys.
    b->setFocusPolicy(Qt::ClickFocus);
    b->installEventFilter(this);
    m_grupo->addButton(b);
    layout()->addWidget(b);
    m_botoes << b;
    m_valores << valor;
    return b;
}

QString RadioGroup::valor() const
{
    for (int i = 0; i < m_botoes.size(); ++i)
        if (m_botoes[i]->isChecked())
            return m_valores[i];
    return QString();
}

void RadioGroup::setValor(const QString &valor)
{
    const int i = m_valores.indexOf(valor.trimmed());
    if (i >= 0 && !valor.trimmed().isEmpty()) {
        m_botoes[i]->setChecked(true);
        return;
    }
    m_grupo->setExclusive(false);
    for (QRadioButton *b : m_botoes)
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

QRadioButton *RadioGroup::botaoDeEntrada() const
{
    for (QRadioButton *b : m_botoes)
        if (b->isChecked())
            return b;
    return m_botoes.isEmpty() ? nullptr : m_botoes.first();
}

void RadioGroup::aoAlterar(std::function<void()> aviso) { connect(this, &RadioGroup::valorAlterado, this, std::move(aviso)); }

void RadioGroup::focusInEvent(QFocusEvent *event)
{
    QGroupBox::focusInEvent(event);
    if (m_botoes.isEmpty())
        return;
    // Tab (or Enter) and Shift+Tab from a button of the group pass the group by: the group itself sits
    // in the tab chain beside its buttons, and going back to its chosen button would trap the keyboard.
    // (An entry form's Tab chain goes from a button past its group itself.)
    if (m_saiuDeBotao && !qobject_cast<EntryForm *>(window()) &&
        (event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::TabFocusReason)) {
        m_saiuDeBotao = false;
        if (event->reason() == Qt::BacktabFocusReason)
            focusPreviousChild();
        else
            focusNextChild();
        return;
    }
    // Qt tells the group's focus after the button's: the button is told again once the move is over
    // (InstalaFocoFalado).
    botaoDeEntrada()->setFocus(event->reason());
}

bool RadioGroup::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(event)->reason();
        m_saiuDeBotao = razao == Qt::BacktabFocusReason || razao == Qt::TabFocusReason;
        // Only the move under way may pass the group by: a later return to the group must stop there.
        if (m_saiuDeBotao)
            QTimer::singleShot(0, this, [this] { m_saiuDeBotao = false; });
    }
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        const int i = int(m_botoes.indexOf(static_cast<QRadioButton *>(objeto)));
        int destino = -1;
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Right)
            destino = i + 1;
        else if (tecla == Qt::Key_Up || tecla == Qt::Key_Left)
            destino = i - 1;
        if (destino >= 0 && destino < m_botoes.size()) {
            m_botoes[destino]->setFocus(Qt::OtherFocusReason);
            m_botoes[destino]->setChecked(true);
            return true;
        }
        if (destino != -1)
            return true;
    }
    return QGroupBox::eventFilter(objeto, event);
}

void MaiusculasAoDigitar(QLineEdit *edit) { edit->setValidator(new Maiusculas(edit)); }

void MostraDoInicio(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &texto) {
        edit->setCursorPosition(0);
        edit->setToolTip(texto);
    });
    // The same text set again sends no textChanged, but still puts the cursor at its end.
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit](int, int nova) {
        if (nova != 0 && !edit->hasFocus())
            edit->setCursorPosition(0);
    });
}

// ---- Trava ----

void Trava(QLineEdit *controle, bool travado, CorTrava cor)
{
    controle->setReadOnly(travado);
    QPalette paleta = controle->palette();
    const QPalette padrao = controle->style()->standardPalette();
    if (travado)
        paleta.setColor(QPalette::Base, padrao.color(cor == CorTrava::FaceBotao ? QPalette::Button : QPalette::Window));
    else
        paleta.setColor(QPalette::Base, padrao.color(QPalette::Base));
    controle->setPalette(paleta);
}

int LarguraParaTexto(const QLineEdit *edit, const QString &texto)
{
    // The edit's own size hint is 17 "x" wide plus its frame and margins.
    const QFontMetrics fm = edit->fontMetrics();
    const int margens = edit->sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
    return fm.horizontalAdvance(texto) + margens + 2;
}

} // namespace gdvorn
