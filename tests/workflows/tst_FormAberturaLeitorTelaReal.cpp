// What a screen reader hears on the accessibility bus as a window opens: a form, the responsible person's
// window or a wizard filling its values tells nothing but where the focus lands (a reader drops a flood of
// events, and with it the keys the clerk presses meanwhile); a menu opened by its key stays open, its first
// item heard; so does the establishment list's context menu opened by its key.

#include "app/QtNomesAcessiveis.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "workflows/ufmGravaDecl.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureConsistencia.h"
#include "LeitorDeTela.h"
#include "ProgramFixture.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>
#include <QProcess>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

bool ehFoco(const QString &evento)
{
    return evento.startsWith(QLatin1String("focus:|")) || evento.startsWith(QLatin1String("object:state-changed:focused|"));
}

// The window `tipo` opened over a program folder of its own: the link form, the establishment form, the
// responsible person's window, the establishment list or the recording wizard.
struct Abertura {
    explicit Abertura(const QString &tipo)
    {
        if (tipo == QLatin1String("vinculo")) {
            vinculo = std::make_unique<BancadaDadosEmpreg>();
            vinculo->abre();
            janela = vinculo->form.get();
            return;
        }
        if (tipo == QLatin1String("gravacao")) {
            preencheTabelasValidas(tabelas);
            tabelas.insere(QStringLiteral("bd8resp"), responsavelValido());
            fixture = std::make_unique<ProgramFixture>(tabelas);
            fixture->create(fmGDVORN);
            propria = CriaGravacao();
        } else {
            programa = std::make_unique<ProgramaTeste>();
            insereLinha(QStringLiteral("bd8resp"), responsavelValido());
            insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste());
            if (tipo == QLatin1String("responsavel")) {
                propria = std::make_unique<TfmDadosResp>();
            } else if (tipo == QLatin1String("lista")) {
                propria = std::make_unique<TfmConEstab>();
            } else {
                auto estab = std::make_unique<TfmDadosEstab>();
                estab->AnoEstab = QStringLiteral("2010");
                estab->InscricaoEstab = QStringLiteral("11222333000181");
                estab->PrefixoEstab = QStringLiteral("01");
                propria = std::move(estab);
            }
        }
        janela = propria.get();
        janela->show();
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela, kEsperaTela));
    }
    ~Abertura()
    {
        if (janela)
            janela->hide();
    }
    FixtureTabelas tabelas;
    std::unique_ptr<ProgramFixture> fixture;
    std::unique_ptr<ProgramaTeste> programa;
    ScriptedPresenter caixas;
    std::unique_ptr<BancadaDadosEmpreg> vinculo;
    std::unique_ptr<QDialog> propria;
    QDialog *janela = nullptr;
};

} // namespace

class tst_FormAberturaLeitorTelaReal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_leitor = std::make_unique<LeitorDeTela>();
        QVERIFY2(m_leitor->pronto(), qPrintable(m_leitor->falha()));
    }
    void cleanupTestCase() { m_leitor.reset(); }

    void aberturaDizSoOFoco_data();
    void aberturaDizSoOFoco();
    void menuFicaAbertoPelaTecla_data();
    void menuFicaAbertoPelaTecla();
    void menuDeContextoPelaTecla();

private:
    std::unique_ptr<LeitorDeTela> m_leitor;
};

void tst_FormAberturaLeitorTelaReal::aberturaDizSoOFoco_data()
{
    QTest::addColumn<QString>("tipo");
    for (const char *tipo : {"vinculo", "estabelecimento", "responsavel", "gravacao"})
        QTest::newRow(tipo) << QString::fromLatin1(tipo);
}

// The window opened, filled with its values and activated: the reader hears the focus land on its first field,
// with what that field does as it takes the focus, and nothing of the other controls filled on the way (their
// texts, their names, their carets).
void tst_FormAberturaLeitorTelaReal::aberturaDizSoOFoco()
{
    QFETCH(QString, tipo);
    m_leitor->ouveAte();
    Abertura a(tipo);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitFor([&a] { return QApplication::focusWidget() && a.janela->isAncestorOf(QApplication::focusWidget()); },
                            kEsperaTela));
    const QStringList ouvidos = m_leitor->ouveAte();
    const QString foco = m_leitor->descreveFoco().section(QLatin1Char('|'), 1, 1);
    QStringList alheios;
    bool focoOuvido = false;
    for (const QString &e : ouvidos) {
        const QString nome = e.section(QLatin1Char('|'), 2, 2);
        focoOuvido = focoOuvido || (ehFoco(e) && nome == foco);
        if (!ehFoco(e) && nome != foco)
            alheios << e;
    }
    QVERIFY2(focoOuvido, qPrintable(QStringLiteral("o foco em \"%1\" não foi ouvido: %2").arg(foco, ouvidos.join(QStringLiteral("; ")))));
    QVERIFY2(alheios.isEmpty(), qPrintable(QStringLiteral("%1 de %2 eventos de outros controles além do foco \"%3\": %4")
                                               .arg(alheios.size())
                                               .arg(ouvidos.size())
                                               .arg(foco, alheios.mid(0, 12).join(QStringLiteral("; ")))));
}

void tst_FormAberturaLeitorTelaReal::menuFicaAbertoPelaTecla_data()
{
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+D") << "alt+d" << "MenuDeclaracao";
    QTest::newRow("Alt+U") << "alt+u" << "MenuUtilitarios";
}

// The main window's menu opened by its key through the X server, as a clerk types it: it stays open, its first
// item highlighted and heard focused; Escape, Escape leave it and the menu bar.
void tst_FormAberturaLeitorTelaReal::menuFicaAbertoPelaTecla()
{
    QFETCH(QString, tecla);
    QFETCH(QString, menu);
    FixtureTabelas tabelas;
    ProgramFixture programa(tabelas);
    ScriptedPresenter caixas;
    programa.create(fmGDVORN);
    fmGDVORN->show();
    fmGDVORN->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fmGDVORN, kEsperaTela));
    QVERIFY(QTest::qWaitFor([] { return TemFocoX(fmGDVORN); }, kEsperaTela));
    m_leitor->ouveAte();
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), tecla}), 0);
    auto *aberto = fmGDVORN->findChild<QMenu *>(menu);
    QVERIFY(aberto);
    QVERIFY2(QTest::qWaitFor([aberto] { return QApplication::activePopupWidget() == aberto; }, kEsperaTela),
             "o menu não abriu");
    QTest::qWait(1500);
    // Longer than the toolkit waits for a focus to come back before it takes its windows for inactive.
    QTest::qWait(1500);
    const QStringList ouvidos = m_leitor->ouveAte();
    QVERIFY2(QApplication::activePopupWidget() == aberto, qPrintable(QStringLiteral("o menu fechou: %1").arg(ouvidos.join(QStringLiteral("; ")))));
    // The first item that can be chosen (a command whose window the test did not register stays disabled).
    QAction *primeiro = nullptr;
    for (QAction *a : aberto->actions())
        if (!primeiro && a->isEnabled() && a->isVisible() && !a->isSeparator())
            primeiro = a;
    QVERIFY(primeiro);
    QCOMPARE(aberto->activeAction(), primeiro);
    QCOMPARE(m_leitor->descreveFoco().section(QLatin1Char('|'), 0, 1),
             QStringLiteral("menu item|") + primeiro->text().remove(QLatin1Char('&')));
    // Escape, Escape typed quickly, the reader slow to answer: the first closes the menu, the second leaves the
    // menu bar, where the first left its item. Waited on until both keys have reached the program and none is
    // held, so that the second is not left to the next window.
    auto *barra = fmGDVORN->findChild<QMenuBar *>();
    {
        RegistroParado lento;
        QVERIFY(lento.parado());
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("Escape")}), 0);
        IdaEVoltaX();
        QVERIFY2(QTest::qWaitFor([barra] { return !TeclasRetidas() && !QApplication::activePopupWidget() && !barra->activeAction(); },
                                 kEsperaTela),
                 QApplication::activePopupWidget() ? "o menu não fechou" : "a barra de menus ficou com o item");
    }
    fmGDVORN->hide();
}

// The establishment list's context menu (the bulk wizards) opened by the Menu key through the X server: once it is on
// the screen, the reader has heard its first item focused; Escape closes it and the reader hears the list again.
// The menu runs a loop of its own: it is read, and closed, from a timer of that loop. A popup menu takes no X
// focus (it grabs the keyboard): what the reader hears is waited on, through its marks.
void tst_FormAberturaLeitorTelaReal::menuDeContextoPelaTecla()
{
    Abertura a(QStringLiteral("lista"));
    if (QTest::currentTestFailed())
        return;
    auto *lista = static_cast<TfmConEstab *>(a.janela);
    lista->DBGridEstab->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([lista] { return QApplication::focusWidget() == lista->DBGridEstab; }, kEsperaTela));
    QVERIFY(QTest::qWaitFor([&a] { return TemFocoX(a.janela); }, kEsperaTela));
    m_leitor->ouveAte();
    const QString daLista = m_leitor->descreveFoco().section(QLatin1Char('|'), 0, 1);
    QStringList ouvidos;
    QString foco, primeiroTexto;
    bool lido = false;
    QTimer relogio;
    connect(&relogio, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (lido || !menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        lido = true;
        relogio.stop();
        ouvidos = m_leitor->ouveAte();
        for (QAction *acao : menu->actions())
            if (primeiroTexto.isEmpty() && acao->isEnabled() && acao->isVisible() && !acao->isSeparator())
                primeiroTexto = acao->text().remove(QLatin1Char('&'));
        foco = m_leitor->descreveFoco().section(QLatin1Char('|'), 0, 1);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    });
    relogio.start(50);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Menu")}), 0);
    QVERIFY2(QTest::qWaitFor([&lido] { return lido; }, kEsperaTela), "o menu não apareceu na tela");
    QVERIFY2(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kEsperaTela), "Esc não fechou o menu");
    QVERIFY2(foco == QStringLiteral("menu item|") + primeiroTexto,
             qPrintable(foco + QStringLiteral(": ") + ouvidos.join(QStringLiteral("; "))));
    const QStringList depois = m_leitor->ouveAte();
    QVERIFY2(m_leitor->descreveFoco().section(QLatin1Char('|'), 0, 1) == daLista, qPrintable(depois.join(QStringLiteral("; "))));
}

GDVORN_TESTE_LEITOR_TELA_REAL(tst_FormAberturaLeitorTelaReal)
#include "tst_FormAberturaLeitorTelaReal.moc"
