// The wizard frame as a page's values come in after it is shown: a value shown in a box the user cannot scroll
// (a read-only box, a drop-down that takes no typing) is shown whole, the window growing within the screen and
// its picture giving its room, unless the screen has no more to give.

#include "app/QtModal.h"
#include "app/ufmAssistente.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QtTest>

using namespace gdvorn;

namespace {

// A page that shows the establishment chosen: its name in a read-only box beside its caption, and the drop-down
// it was chosen from.
class PaginaEscolhido : public TPaginaAssistente {
public:
    PaginaEscolhido() : TPaginaAssistente("fmEscolhido")
    {
        auto *form = new QFormLayout;
        edNome = new QLineEdit(this);
        edNome->setObjectName(QStringLiteral("edNome"));
        edNome->setReadOnly(true);
        edNome->setFocusPolicy(Qt::NoFocus);
        form->addRow(QStringLiteral("Nome/Firma/Razão Social do Estabelecimento"), edNome);
        Corpo->addLayout(form);
        cbEstabelecimentos = new QComboBox(this);
        cbEstabelecimentos->setObjectName(QStringLiteral("cbEstabelecimentos"));
        // Fixed-pitch, as the wizards' lists of establishments are.
        cbEstabelecimentos->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        Corpo->addWidget(cbEstabelecimentos);
        Corpo->addStretch();
        criaBotao("btCancelar", QStringLiteral("&Cancelar"), [this] { Assistente()->fecha(); });
    }
    QLineEdit *edNome = nullptr;
    QComboBox *cbEstabelecimentos = nullptr;
};

// The pixels of its value the box leaves out: the text in the box's font against the room the box gives it.
int cortados(const QWidget *caixa)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(caixa)) {
        // The frame's two pixels and the edit's own two each side.
        return e->fontMetrics().horizontalAdvance(e->text()) + 2 * (2 + 2) - e->width();
    }
    const auto *c = qobject_cast<const QComboBox *>(caixa);
    QStyleOptionComboBox opcao;
    opcao.initFrom(c);
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, c);
    return c->fontMetrics().horizontalAdvance(c->currentText()) - campo.width();
}

} // namespace

class tst_ufmAssistente : public QObject {
    Q_OBJECT
private slots:
    void valorInteiroNaCaixa_data();
    void valorInteiroNaCaixa();
};

void tst_ufmAssistente::valorInteiroNaCaixa_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("valor");
    // Wider than the box of a window of the frame's first size, narrower than the screen.
    const QString nome = QStringLiteral("COMERCIAL DE ALIMENTOS E SUPERMERCADOS BOA VIAGEM LT");
    QTest::newRow("nome numa caixa só de leitura") << QStringLiteral("edNome") << nome;
    QTest::newRow("estabelecimento escolhido na lista")
        << QStringLiteral("cbEstabelecimentos") << QStringLiteral("11.222.333/0001-81  00  ") + nome;
    // Wider than the screen: the window takes the screen's width, the picture left out, the rest is cut.
    QTest::newRow("nome mais largo que a tela") << QStringLiteral("edNome") << nome + QLatin1Char(' ') + nome;
}

void tst_ufmAssistente::valorInteiroNaCaixa()
{
    QFETCH(QString, caixa);
    QFETCH(QString, valor);
    TfmAssistente assistente(QStringLiteral("Assistente"));
    auto *pagina = new PaginaEscolhido;
    assistente.adiciona(pagina);
    assistente.inicia();
    assistente.show();
    QVERIFY(QTest::qWaitForWindowExposed(&assistente));
    QVERIFY(assistente.Image1->isVisible());
    const int larguraAntes = assistente.width();
    // The value comes in once the page is shown, as a page's show step or the user's choice brings it.
    if (caixa == QLatin1String("edNome"))
        pagina->edNome->setText(valor);
    else
        pagina->cbEstabelecimentos->addItem(valor);
    QWidget *controle = pagina->findChild<QWidget *>(caixa);
    QVERIFY2(cortados(controle) > 0, "the value fits the frame's first size: it tells nothing");

    // The room the screen gives the window, its frame counted.
    const int livre = TamanhoLivreNaTela(assistente).width();
    const auto larguraDaTela = [&] { return assistente.width() >= livre && !assistente.Image1->isVisible(); };
    QTRY_VERIFY2(cortados(controle) <= 0 || larguraDaTela(),
                 qPrintable(QStringLiteral("%1 corta %2 pixels de seu valor; janela de %3 pixels, a tela de %4")
                                .arg(caixa)
                                .arg(cortados(controle))
                                .arg(assistente.width())
                                .arg(livre)));
    QVERIFY(assistente.width() > larguraAntes);
    QVERIFY(assistente.screen()->availableGeometry().contains(assistente.frameGeometry()));
}

QTEST_MAIN(tst_ufmAssistente)
#include "tst_ufmAssistente.moc"
