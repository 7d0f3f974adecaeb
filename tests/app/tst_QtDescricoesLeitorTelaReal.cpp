// What a screen reader is told on the accessibility bus of a real session as a control's name or description
// changes, and as a page is turned or left: a change carries the new text (a reader says the new name or
// description of the control it is on from what the change carries, and says nothing of a change that carries
// no text); a page of the report preview turned by its keys or its buttons is heard by its place ("Página 2 de
// 3"); in a help topic, the caret taken on from a link reached by Tab makes the topic the reader's focus again.

#include "app/QtAjuda.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtRelatorio.h"
#include "app/ugHtmlHelpAPI.h"

#include "LeitorDeTela.h"

#include <QAccessible>
#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// The changes of names and descriptions as they cross the accessibility bus, heard on a connection of the test's
// own: "<accessible-name or accessible-description>|<object's path>|<the text it carries, or ? for none>".
class MudancasNoBarramento : public QObject {
    Q_OBJECT
public:
    MudancasNoBarramento()
    {
        const QDBusMessage endereco = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress")));
        m_conexao = QDBusConnection::connectToBus(endereco.arguments().value(0).toString(), kNome);
        m_ouvindo = m_conexao.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                      QStringLiteral("PropertyChange"), this, SLOT(chegou(QDBusMessage)));
    }
    ~MudancasNoBarramento() override { QDBusConnection::disconnectFromBus(kNome); }

    bool ouvindo() const { return m_ouvindo; }
    QStringList mudancas;

    // The path the bus knows `w` by.
    static QString caminho(QWidget *w)
    {
        return QStringLiteral("/org/a11y/atspi/accessible/") +
               QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(w)));
    }
    // The changes of `tipo` ("accessible-name" ...) of `w` heard so far.
    QStringList de(const QString &tipo, QWidget *w) const
    {
        const QString prefixo = tipo + QLatin1Char('|') + caminho(w) + QLatin1Char('|');
        QStringList dele;
        for (const QString &m : mudancas)
            if (m.startsWith(prefixo))
                dele << m.mid(prefixo.size());
        return dele;
    }

private slots:
    void chegou(const QDBusMessage &m)
    {
        const QVariant dado = m.arguments().value(3).value<QDBusVariant>().variant();
        mudancas << m.arguments().value(0).toString() + QLatin1Char('|') + m.path() + QLatin1Char('|') +
                        (dado.metaType() == QMetaType::fromType<QString>() ? dado.toString() : QStringLiteral("?"));
    }

private:
    static inline const QString kNome = QStringLiteral("tst_QtDescricoesLeitorTelaReal");
    QDBusConnection m_conexao{QString()};
    bool m_ouvindo = false;
};

// A report of three pages of two lines.
GeraPaginas tresPaginas()
{
    return [](DestinoPaginas &d) {
        MontadorRelatorio m(d, QStringLiteral("Relatório de Erros"), QStringLiteral("2010"), QString());
        for (int p = 1; p <= 3; ++p) {
            m.texto(QStringLiteral("Estabelecimento %1").arg(p));
            m.texto(QStringLiteral("Campo Salário Contratual: valor inválido"));
            if (p < 3)
                m.novaPagina();
        }
        m.termina();
    };
}

} // namespace

class tst_QtDescricoesLeitorTelaReal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_leitor = std::make_unique<LeitorDeTela>();
        QVERIFY2(m_leitor->pronto(), qPrintable(m_leitor->falha()));
        m_barramento = std::make_unique<MudancasNoBarramento>();
        QVERIFY(m_barramento->ouvindo());
    }
    void cleanupTestCase()
    {
        m_barramento.reset();
        m_leitor.reset();
    }

    void mudancaLevaOTexto_data();
    void mudancaLevaOTexto();
    void paginaViradaOuvida_data();
    void paginaViradaOuvida();
    void linhaDepoisDoLinkOuvida();

private:
    // The text the last change of `tipo` of `w` carried, once one has crossed the bus.
    QString ultimaMudanca(const QString &tipo, QWidget *w)
    {
        if (!QTest::qWaitFor([&] { return !m_barramento->de(tipo, w).isEmpty(); }, kEsperaTela))
            return QStringLiteral("(nenhuma mudança)");
        return m_barramento->de(tipo, w).constLast();
    }

    std::unique_ptr<LeitorDeTela> m_leitor;
    std::unique_ptr<MudancasNoBarramento> m_barramento;
};

void tst_QtDescricoesLeitorTelaReal::mudancaLevaOTexto_data()
{
    QTest::addColumn<bool>("nome");
    QTest::newRow("description") << false;
    QTest::newRow("name") << true;
}

// The focused control's new name or description, twice over: each change carries its text.
void tst_QtDescricoesLeitorTelaReal::mudancaLevaOTexto()
{
    QFETCH(bool, nome);
    QWidget janela;
    auto *botao = new QPushButton(QStringLiteral("Avançar >"), &janela);
    (new QVBoxLayout(&janela))->addWidget(botao);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela, kEsperaTela));
    botao->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(botao), kEsperaTela);
    m_leitor->ouveAte();
    const QString tipo = nome ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description");
    for (const QString &texto : {QStringLiteral("Arquivo gerado com SUCESSO !"), QStringLiteral("Página 3 de 7")}) {
        m_barramento->mudancas.clear();
        if (nome)
            botao->setAccessibleName(texto);
        else
            botao->setAccessibleDescription(texto);
        QCOMPARE(ultimaMudanca(tipo, botao), texto);
    }
}

void tst_QtDescricoesLeitorTelaReal::paginaViradaOuvida_data()
{
    QTest::addColumn<bool>("naPagina"); // the key pressed on the page, or Space on the tool bar's button
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("ouvida");
    QTest::newRow("Page Down on the page") << true << "Proxima" << "Página 2 de 3";
    QTest::newRow("Ctrl+End on the page") << true << "Ultima" << "Página 3 de 3";
    QTest::newRow("Próxima pressed") << false << "Proxima" << "Página 2 de 3";
    QTest::newRow("Última pressed") << false << "Ultima" << "Página 3 de 3";
}

// A page turned is heard by its place: as the new name of the page, where the focus is on it; as the new
// description of the button pressed, where the focus is on the button. Turned again, the page is heard again.
void tst_QtDescricoesLeitorTelaReal::paginaViradaOuvida()
{
    QFETCH(bool, naPagina);
    QFETCH(QString, acao);
    QFETCH(QString, ouvida);
    QtSaidaRelatorio saida;
    TRvSystem sistema;
    TfmVisualizacao v(saida, sistema, QStringLiteral("Erros"), tresPaginas());
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v, kEsperaTela));
    QTRY_VERIFY_WITH_TIMEOUT(v.Visualizador->pageCount() == 3, kEsperaTela);
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v, kEsperaTela));
    QWidget *pagina = QApplication::focusWidget();
    QVERIFY(pagina && v.Visualizador->isAncestorOf(pagina));
    auto *a = v.findChild<QAction *>(acao);
    QWidget *foco = naPagina ? pagina : v.findChild<QToolBar *>(QStringLiteral("BarraVisualizacao"))->widgetForAction(a);
    foco->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), foco, kEsperaTela);
    m_leitor->ouveAte();
    const QString tipo = naPagina ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description");
    for (const auto &[tecla, mod, esperada] :
         {std::tuple{a->shortcut()[0].key(), a->shortcut()[0].keyboardModifiers(), ouvida},
          std::tuple{Qt::Key_Home, Qt::KeyboardModifiers(Qt::ControlModifier), QStringLiteral("Página 1 de 3")}}) {
        m_barramento->mudancas.clear();
        m_leitor->focosOuvidos();
        QWidget *antes = QApplication::focusWidget();
        if (naPagina || tecla == Qt::Key_Home)
            QTest::keyClick(antes, tecla, mod);
        else
            QTest::keyClick(antes, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(v.lbPagina->text(), esperada, kEsperaTela);
        if (QApplication::focusWidget() == antes) {
            QCOMPARE(ultimaMudanca(tipo, antes), esperada);
            continue;
        }
        // Off on the last page, the button pressed hands the focus on: the next is heard with the page as its
        // description.
        m_leitor->ouveAte();
        const QStringList focos = m_leitor->focosOuvidos();
        QVERIFY2(!focos.isEmpty() && focos.constLast().section(QLatin1Char('|'), 2) == esperada, qPrintable(listaDeEventos(focos)));
    }
    v.close();
}

// Tab to a link of the topic, then Down: the reader, on the link, is put back on the topic, where it follows the
// caret to the line Down reached.
void tst_QtDescricoesLeitorTelaReal::linhaDepoisDoLinkOuvida()
{
    setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
    VisorAjudaQt visor;
    VisorAjuda *antes = setVisorAjuda(&visor);
    MostraAjuda();
    TfmAjuda *janela = visor.janela();
    QVERIFY(QTest::qWaitForWindowActive(janela, kEsperaTela));
    QTextBrowser *topico = janela->Navegador;
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == topico, kEsperaTela);
    m_leitor->ouveAte();
    QTest::keyClick(topico, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().hasSelection(), kEsperaTela);
    QStringList eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos).startsWith(QLatin1String("focus:|link|")), qPrintable(listaDeEventos(eventos)));
    for (const Qt::Key seta : {Qt::Key_Down, Qt::Key_Up}) {
        const int posicao = topico->textCursor().position();
        QTest::keyClick(topico, seta);
        QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().position() != posicao, kEsperaTela);
        eventos = m_leitor->ouveAte();
        QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|text|Ajuda do GDVORN|0"), qPrintable(listaDeEventos(eventos)));
        // Once the topic is the reader's again, it follows the caret: no other focus is told.
        QTest::keyClick(topico, seta);
        eventos = m_leitor->ouveAte();
        QVERIFY2(ultimoFoco(eventos).isEmpty(), qPrintable(listaDeEventos(eventos)));
        QTest::keyClick(topico, Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().hasSelection(), kEsperaTela);
        m_leitor->ouveAte();
    }
    janela->close();
    setVisorAjuda(antes);
}

GDVORN_TESTE_LEITOR_TELA_REAL(tst_QtDescricoesLeitorTelaReal)
#include "tst_QtDescricoesLeitorTelaReal.moc"
