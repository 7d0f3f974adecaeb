#pragma once
// The controls of the entry forms, each one bindable to a table field (FormBinder):
// - MaskEdit: an edit with a declared entry mask ("99.999.999/9999-99;0;_", ugMascara); it stores the
//   characters typed, without the literals unless the mask stores them. Entered by the keyboard (Tab,
//   Enter, the form placing the focus) it is ready for typing: an empty edit has its cursor on its first
//   input position, a filled one has its whole text selected, so that what is typed replaces it. The same
//   holds when the program changes its text or mask while it has the focus, and an empty edit never keeps
//   its cursor after its blanks (where typing would be lost). A click inside the typed text places the
//   cursor where it falls; a click in the blanks after it (or anywhere in an empty edit) puts the cursor
//   just after the last character typed (on the first input position when nothing is typed), so that keys
//   typed next go where Tab would have put them; a middle-button paste lands there too. A double-click
//   selects the whole value, ready to be typed over. Without a mask it takes at most its field's width
//   (defineLargura). Coming back to the window the edit was left in (from another program, a menu) keeps
//   it as it was; a focus the program placed in it behind a box or a picker gets it ready as any focus the
//   program gives (InstalaRetornoJanela, which the application and every form's exit gate install).
// Masked and money edits have room, from their font, for their widest value (minimumSizeHint); so has an
// unmasked edit of a field no wider than kLarguraDeCodigo: one of a number or a code typed without a mask (a
// count, a percentage, a month) for its field's width in digits, one of words (a short free text) for its
// field's width in the font's widest capital letter.
// - MoneyEdit: a plain edit for money: shows stored cents as "###,##0.00", drops the thousands separators
//   while it has the focus and shows them again when left (a text that is no number stays as typed for
//   its check to refuse); stores the typed amount as cents zero-filled to its field's width. Showing only
//   its zero, or nothing, it is ready to be typed over after a click too (its whole text selected), not
//   only after Tab; a middle-button paste replaces it, and when the program focused it behind a box or a picker. Typing is limited to a number of characters; a display text longer than that (its
//   leading blanks) is shown whole. A paste loses the blanks around it first; one still longer than the
//   limit is taken whole, for the field's check to refuse with the message it gives a typed amount.
// - RadioGroup: a group of radio buttons, each carrying its stored value; none selected stores "".
//   Entering the group puts the focus on its selected button, or on its first one, left unselected
//   (botaoDeEntrada); the entry forms' Tab chain puts it there straight away.
//   It is named by its title, the question it asks (a frame around it does not name it).
// - Trava: read-only in the button-face (or menu) colour; open again in the window colour.

#include "app/FormBinder.h"
#include "app/ugValores.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QList>

class QButtonGroup;
class QRadioButton;

namespace gdvorn {

// The widest text field that holds a number or a code (a CNPJ's 14 digits); wider ones hold names and texts.
constexpr int kLarguraDeCodigo = 14;

class MaskEdit : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr, const QString &mascara = QString());
    // The declared mask; empty removes it (the edit then stores its text, trimmed).
    void setMascara(const QString &mascara);
    QString mascara() const { return m_mascara; }

    QString textoArmazenado() const override;
    void mostraArmazenado(const QString &valor) override;
    void aoAlterar(std::function<void()> aviso) override;
    // Without a mask (also once its mask is removed) the edit takes at most `caracteres` as typed; a mask
    // has its own length.
    void defineLargura(int caracteres, bool palavras) override;
    // Whether its field holds words rather than digits and codes (defineLargura).
    bool dePalavras() const { return m_palavras; }
    // Never narrower than its whole mask, literals included, in its font; without a mask, than its field's
    // width in digits, or in its widest capital letter for words, when that is no wider than a code's
    // (kLarguraDeCodigo).
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Nothing typed in any input position.
    bool vazio() const;
    // The last input position typed in; -1 when none is (masked edits only).
    int ultimaDigitada() const;
    // Where typing goes on: the input position after the last one typed in (the first when none is).
    int posicaoAposDigitado() const;
    // Ready for typing, as on entering by the keyboard.
    void preparaDigitacao();
    // An empty edit's cursor on its first input position.
    void cursorNoInicio();
    QString m_mascara;
    int m_largura = 0; // the field's width; 0 none
    bool m_palavras = false; // the field holds words
};

class MoneyEdit : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    // `largura`: digits of the stored cents (9 or 8); `zero`: how a zero is shown; `vazioComoZero`: a blank
    // text is edited as "0,00"; `limite`: characters that may be typed.
    explicit MoneyEdit(QWidget *parent = nullptr, int largura = 9, ZeroMostrado zero = ZeroMostrado::Simples,
                       bool vazioComoZero = true, int limite = 12);
    int largura() const { return m_largura; }

    QString textoArmazenado() const override; // empty when the text is not a number
    void mostraArmazenado(const QString &centavos) override;
    void aoAlterar(std::function<void()> aviso) override;
    // Never narrower than the largest amount of its field, in its font.
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool m_teclando = false; // a key being typed (not a paste)
    int m_largura;
    ZeroMostrado m_zero;
    bool m_vazioComoZero;
};

class RadioGroup : public QGroupBox, public BoundControl {
    Q_OBJECT
public:
    explicit RadioGroup(const QString &titulo, QWidget *parent = nullptr);
    // Adds a button named `nome` with `legenda` that stores `valor`.
    QRadioButton *adiciona(const QString &nome, const QString &legenda, const QString &valor);
    QList<QRadioButton *> botoes() const { return m_botoes; }
    // The button that takes the focus when the group is entered: the selected one, else the first.
    QRadioButton *botaoDeEntrada() const;

    // The stored value of the selected button; "" when none is selected.
    QString valor() const;
    // Selects the button of `valor`; any other value leaves none selected.
    void setValor(const QString &valor);

    QString textoArmazenado() const override { return valor(); }
    void mostraArmazenado(const QString &valor) override { setValor(valor); }
    void aoAlterar(std::function<void()> aviso) override;

signals:
    void valorAlterado(const QString &valor);

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override; // arrow keys between the buttons

private:
    QButtonGroup *m_grupo;
    QList<QRadioButton *> m_botoes;
    QStringList m_valores;
    bool m_saiuDeBotao = false;
};

// Letters put into `edit` become capitals (Maiusculas, entry/QtMaiusculas.h: the one rule of the
// capital-letter edits), through the edit's validator.
void MaiusculasAoDigitar(QLineEdit *edit);

// A read-only `edit` that the program fills: a text longer than the edit shows from its start (setText leaves
// the cursor at its end, which would show the end), also when the same text is set again, and whole in its
// tool tip.
void MostraDoInicio(QLineEdit *edit);

enum class CorTrava { FaceBotao, Menu };

// Locks `controle` read-only in the colour given (`travado` false opens it in the window colour).
void Trava(QLineEdit *controle, bool travado, CorTrava cor = CorTrava::FaceBotao);

// The width `edit` needs to show `texto` whole in its present font, its frame and margins counted: sizes
// taken from the font keep a larger desktop font whole.
int LarguraParaTexto(const QLineEdit *edit, const QString &texto);

} // namespace gdvorn
