// The main window: the settings record, the declaration commands that follow the stored establishments,
// the caption and texts set when it is shown, its first activation, its closing and its guarded
// handlers.

#include "app/base/Database.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"

#include "ProgramFixture.h"
#include "ScriptedPresenter.h"

#include <QAccessible>
#include <QMenuBar>
#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;

namespace {

// Tool buttons whose enabled state must follow the stored establishments; each is looked up by
// object name, so a missing or renamed button fails the check with that name as the message.
const QStringList kBotoes{"sbAbrir", "sbExcluir", "sbVerInco", "sbRetif", "sbGravar"};
// Menu actions checked the same way; init also registers a window under each of these names before
// the main window is created.
const QStringList kItens{"Abrir1",     "Excluir1",   "Verificar1", "Gravardeclarao1", "Gravarretificaodadeclarao1",
                         "Gerarcpia1", "Declarao1"};

// Adds one bd8emp row with prefix '00'; QString::arg puts the year in %1 and the inscription in %2
// inside the quoted SQL literals.
void insereEstabelecimento(const QString &ano, const QString &inscricao)
{
    execSql(QStringLiteral("INSERT INTO bd8emp (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) "
                           "VALUES ('%1', '%2', '00')")
                .arg(ano, inscricao));
}

// How much of a picture shows: the sum of its pixels' opacity times their distance from white.
double presenca(const QPixmap &p)
{
    // Converted to ARGB32 so that pixel() gives alpha and colour in one layout whatever format the
    // pixmap came in.
    const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
    double soma = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Each pixel adds its opacity times one plus its darkness: opaque black adds 2, opaque
            // white adds 1, a fully transparent pixel adds 0, so a faded or greyed picture scores
            // lower.
            soma += qAlpha(c) / 255.0 * (1.0 + (255 - qGray(c)) / 255.0);
        }
    // Zero only when every pixel is fully transparent, which figurasSeguemOEstado rejects for the
    // enabled picture.
    return soma;
}

} // namespace

// Each test function runs on a fresh program built by init and torn down by cleanup, with the
// program's termination redirected to a counter so a fatal handler does not end the test run.
class tst_ufmGDVORN : public QObject {
    Q_OBJECT

private slots:
    // Order matters: the data module opens on the fixture's folder first, the declaration windows
    // are registered before the main window is created, and dmEntradaDados comes last.
    void init()
    {
        m_terminacoes = 0;
        // setTerminaPrograma hands back the previous hook; it is kept in m_termina so cleanup can
        // put it back.
        m_termina = setTerminaPrograma([this] { ++m_terminacoes; });
        m_programa = std::make_unique<test::ProgramFixture>(test::ProgramFixture::EmptyTables);
        m_programa->create(dmGDVorn, m_programa->folder());
        // The declaration commands are enabled only with their windows registered.
        for (const QString &comando : kItens)
            RegistraJanela(comando, [](QWidget *) {});
        m_programa->create(fmGDVORN);
        m_programa->create(dmEntradaDados);
    }
    void cleanup()
    {
        // The fixture is freed before the previous termination hook is restored.
        m_programa.reset();
        setTerminaPrograma(m_termina);
    }

    void registroDeConfiguracao();
    void controlaBotoesSegueOsEstabelecimentos_data();
    void controlaBotoesSegueOsEstabelecimentos();
    void novoEstabelecimentoHabilitaSemReiniciar();
    void figurasSeguemOEstado();
    void legendaEAmbiente_data();
    void legendaEAmbiente();
    void mostrarPreparaImportacaoETabelaDeMensagens();
    void ferramentasNomeadasPorSuasLegendas();
    void primeiraAtivacao();
    void fecharLiberaOsModulosDeDados();
    void erroAoMostrarVaiAoTratamento();

private:
    int m_terminacoes = 0;
    // The termination hook in force before init, restored by cleanup.
    std::function<void()> m_termina;
    std::unique_ptr<test::ProgramFixture> m_programa;
};

// After freeAll the window is gone and Configuracao() falls back to a start-up record: Crea is
// empty again while AnoBase is still 2010.
void tst_ufmGDVORN::registroDeConfiguracao()
{
    // The window holds the record of the run; without it the record of start-up values stands in.
    QCOMPARE(&Configuracao(), &fmGDVORN->Config);
    const TConfiguracao &c = fmGDVORN->Config;
    QCOMPARE(c.AnoBase, 2010);
    QCOMPARE(c.Versao, QStringLiteral("2010.01.03"));
    QCOMPARE(c.Ambiente, QStringLiteral("Produção"));
    QCOMPARE(c.CodigoSO, QStringLiteral("0"));
    QCOMPARE(c.PrimeiraAtivacao, QStringLiteral("S"));
    QCOMPARE(c.ConsultaAposTransmite, false);
    QCOMPARE(c.CaminhoVornNet, Raiz() + QStringLiteral("/VornNet2010/VornNet2010"));
    QCOMPARE(c.CaminhoVornNetCertificado, c.CaminhoVornNet);
    QCOMPARE(fmGDVORN->size(), QSize(800, 580));

    fmGDVORN->Config.Crea = QStringLiteral("123456789012");
    QCOMPARE(Configuracao().Crea, QStringLiteral("123456789012"));
    // Frees the modules and the main window; fmGDVORN becomes null.
    m_programa->freeAll();
    QVERIFY(!fmGDVORN);
    QVERIFY(Configuracao().Crea.isEmpty());
    QCOMPARE(Configuracao().AnoBase, 2010);

    // The drive C: is $GDVORN_RAIZ, otherwise the home folder.
    const QByteArray antes = qgetenv("GDVORN_RAIZ");
    // The trailing slash is dropped: "/srv/raiz/" gives Raiz() "/srv/raiz" and the VornNet path is
    // built on that.
    qputenv("GDVORN_RAIZ", "/srv/raiz/");
    QCOMPARE(Raiz(), QStringLiteral("/srv/raiz"));
    QCOMPARE(TConfiguracao().CaminhoVornNet, QStringLiteral("/srv/raiz/VornNet2010/VornNet2010"));
    qunsetenv("GDVORN_RAIZ");
    QCOMPARE(Raiz(), QDir::homePath());
    // The variable is put back only when it held a value; an empty or absent one leaves it unset.
    if (!antes.isEmpty())
        qputenv("GDVORN_RAIZ", antes);

    // The program's folder ends with "/".
    QVERIFY(DiretorioPrograma().endsWith(QLatin1Char('/')));
}

// A single establishment of 2010 or 2011 is enough to enable everything; 2009 or 2012 alone, or
// both together, leave all commands disabled.
void tst_ufmGDVORN::controlaBotoesSegueOsEstabelecimentos_data()
{
    QTest::addColumn<QStringList>("anos");
    QTest::addColumn<bool>("habilitados");

    QTest::newRow("nenhum") << QStringList() << false;
    QTest::newRow("só 2009") << QStringList{"2009"} << false;
    QTest::newRow("2009 e 2012") << QStringList{"2009", "2012"} << false;
    QTest::newRow("2010") << QStringList{"2010"} << true;
    QTest::newRow("2011") << QStringList{"2011"} << true;
    QTest::newRow("2009 e 2011") << QStringList{"2009", "2011"} << true;
}

void tst_ufmGDVORN::controlaBotoesSegueOsEstabelecimentos()
{
    QFETCH(QStringList, anos);
    QFETCH(bool, habilitados);

    // Every row uses the same inscription, so the rows differ only in AnBase.
    for (const QString &ano : anos)
        insereEstabelecimento(ano, QStringLiteral("11222333000181"));
    fmGDVORN->ControlaBotoes();
    for (const QString &nome : kBotoes) {
        auto *b = fmGDVORN->findChild<QToolButton *>(nome);
        QVERIFY2(b, qPrintable(nome));
        QVERIFY2(b->isEnabled() == habilitados, qPrintable(nome));
    }
    for (const QString &nome : kItens) {
        auto *a = fmGDVORN->findChild<QAction *>(nome);
        QVERIFY2(a, qPrintable(nome));
        QVERIFY2(a->isEnabled() == habilitados, qPrintable(nome));
    }
    // SemDeclaracao mirrors the result: 1 when the commands stay disabled, 0 when they are
    // enabled.
    QCOMPARE(fmGDVORN->Config.SemDeclaracao, habilitados ? 0 : 1);
    // Nothing left running on the connection: a work table can be dropped at once.
    QVERIFY(!dmGDVorn->quBd8Emp.Active());
    createTable(Schema::require(QStringLiteral("te8errwa")));
    dropTable(Schema::require(QStringLiteral("te8errwa")));
}

void tst_ufmGDVORN::figurasSeguemOEstado()
{
    // Every picture of the tool bar is drawn much fainter while its button is disabled than while enabled,
    // whatever the glyph: a disabled button never looks like a working one.
    fmGDVORN->show();
    // Counted so that the loop cannot pass by finding no buttons at all.
    int botoes = 0;
    for (QToolButton *b : fmGDVORN->findChildren<QToolButton *>()) {
        if (b->icon().isNull() || b->objectName().startsWith(QLatin1String("qt_"))) // the toolkit's own
            continue;
        ++botoes;
        const double ativa = presenca(b->icon().pixmap(b->iconSize(), QIcon::Normal));
        const double apagada = presenca(b->icon().pixmap(b->iconSize(), QIcon::Disabled));
        // With an enabled score of 1000, the disabled picture must score below 500.
        QVERIFY2(ativa > 0 && apagada < 0.5 * ativa, qPrintable(b->objectName()));
    }
    QVERIFY(botoes >= 10);
}

void tst_ufmGDVORN::novoEstabelecimentoHabilitaSemReiniciar()
{
    // The tables start empty, so the first call leaves Abrir disabled; the second call, after one
    // 2010 row, enables it on the same window.
    fmGDVORN->ControlaBotoes();
    QVERIFY(!fmGDVORN->sbAbrir->isEnabled());
    insereEstabelecimento(QStringLiteral("2010"), QStringLiteral("11222333000181"));
    fmGDVORN->ControlaBotoes();
    QVERIFY(fmGDVORN->sbAbrir->isEnabled());
    QVERIFY(fmGDVORN->Declarao1->isEnabled());
    QCOMPARE(fmGDVORN->Config.SemDeclaracao, 0);
}

void tst_ufmGDVORN::legendaEAmbiente_data()
{
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QString>("legenda");

    // The base caption ends with "] "; production adds nothing, the other environments append a
    // space and their name, so two spaces precede it.
    const QString base = QStringLiteral("GDVorn2010 - Gerador de Declaração Vorn [Versão: 2010.01.03] ");
    QTest::newRow("produção") << "Produção" << base;
    QTest::newRow("homologação") << "Homologação" << base + " Homologação";
    QTest::newRow("desenvolvimento") << "Desenvolvimento" << base + " Desenvolvimento";
}

void tst_ufmGDVORN::legendaEAmbiente()
{
    QFETCH(QString, ambiente);
    QFETCH(QString, legenda);

    // Set before show because the caption is built when the window is shown.
    fmGDVORN->Config.Ambiente = ambiente;
    fmGDVORN->show();
    QCOMPARE(fmGDVORN->windowTitle(), legenda);
}

void tst_ufmGDVORN::mostrarPreparaImportacaoETabelaDeMensagens()
{
    // Closed first so that the Active check below shows that showing the window reopens it.
    dmGDVorn->taMensagem.Close();
    // Set true so the check below shows that showing resets it to false.
    fmGDVORN->Config.EstabelecimentoExistente = true;
    test::ScriptedPresenter caixas;
    fmGDVORN->showMaximized();

    QVERIFY(caixas.boxes.isEmpty());
    QVERIFY(fmGDVORN->windowTitle().endsWith(QStringLiteral("] ")));
    QVERIFY(dmGDVorn->taMensagem.Active());
    QCOMPARE(fmGDVORN->Config.EstabelecimentoExistente, false);
    QCOMPARE(fmGDVORN->Config.SemDeclaracao, 1);
    // The ampersand marks the last digit of each year as the button's mnemonic.
    QCOMPARE(fmGDVORN->sbImpAnoAnterior->text(), QStringLiteral("200&9"));
    QCOMPARE(fmGDVORN->sbImpAnoAnterior->toolTip(), QStringLiteral("Importar Arquivo Ano-Base 2009"));
    QCOMPARE(fmGDVORN->sbImpAnoAtual->text(), QStringLiteral("201&0"));
    QCOMPARE(fmGDVORN->sbImpAnoAtual->toolTip(), QStringLiteral("Importar Arquivo Ano-Base 2010"));
    QCOMPARE(fmGDVORN->AnoAnterior->text(), QStringLiteral("Ano Anterior  2009"));
    QCOMPARE(fmGDVORN->AnoAtual->text(), QStringLiteral("Ano Atual       2010"));
    QCOMPARE(fmGDVORN->sbAbrir->toolTip(), QStringLiteral("Abrir Declaração"));
    QCOMPARE(fmGDVORN->Gravarretificaodadeclarao1->text(), QStringLiteral("Gravar &Retificação da Declaração..."));
    QVERIFY(fmGDVORN->URLLabel->text().contains(kEnderecoServico));
}

// A reader says each tool button's caption, which only its picture and hint give the eye, and names the bar
// and the menu bar.
void tst_ufmGDVORN::ferramentasNomeadasPorSuasLegendas()
{
    test::ScriptedPresenter caixas;
    fmGDVORN->show();
    // Reads the Name that the accessibility interface reports for a widget.
    const auto nome = [](QObject *o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    auto *barra = fmGDVORN->findChild<QToolBar *>(QStringLiteral("Panel1"));
    QVERIFY(barra);
    QCOMPARE(nome(barra), QStringLiteral("Barra de Ferramentas"));
    QCOMPARE(nome(fmGDVORN->menuBar()), QStringLiteral("Menu Principal"));
    // Only the bar's own buttons; nested children are left out.
    const QList<QToolButton *> botoes = barra->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    int vistos = 0;
    for (QToolButton *b : botoes) {
        if (b->toolTip().isEmpty()) // the bar's own extension button
            continue;
        ++vistos;
        QCOMPARE(nome(b), b->toolTip());
    }
    // Fifteen buttons carry a hint; the count fails if one loses its hint or its button.
    QCOMPARE(vistos, 15);
    QCOMPARE(nome(fmGDVORN->sbImpAnoAtual), QStringLiteral("Importar Arquivo Ano-Base 2010"));

    // Tab walks the buttons as the screen shows them, left to right.
    QStringList naTela, peloTab;
    // actions() follows the bar's left-to-right order; actions without a widget, such as
    // separators, give null and are skipped.
    for (QAction *acao : barra->actions())
        if (QWidget *b = barra->widgetForAction(acao))
            naTela << b->objectName();
    QWidget *primeiro = barra->findChild<QWidget *>(naTela.constFirst());
    QWidget *w = primeiro;
    // Walks the focus chain once round, from the first button back to it, keeping only the bar's
    // listed buttons in the order Tab reaches them.
    do {
        if (w->parentWidget() == barra && naTela.contains(w->objectName()))
            peloTab << w->objectName();
        w = w->nextInFocusChain();
    } while (w != primeiro);
    QCOMPARE(peloTab, naTela);
}

void tst_ufmGDVORN::primeiraAtivacao()
{
    // PrimeiraAtivacao starts as "S" in a new record and must read "N" once the window has been
    // activated.
    fmGDVORN->show();
    QVERIFY(QTest::qWaitForWindowActive(fmGDVORN));
    QCOMPARE(fmGDVORN->Config.PrimeiraAtivacao, QStringLiteral("N"));
}

void tst_ufmGDVORN::fecharLiberaOsModulosDeDados()
{
    // Closing only ends the message loop: the owner of the modules frees them after it, once.
    fmGDVORN->show();
    // close() succeeds, yet the modules, the window and the database all remain until freeAll.
    QVERIFY(fmGDVORN->close());
    QVERIFY(dmGDVorn && dmEntradaDados && fmGDVORN);
    QVERIFY(isDatabaseOpen());
    m_programa->freeAll();
    QVERIFY(!dmGDVorn && !dmEntradaDados && !fmGDVORN);
    QVERIFY(!isDatabaseOpen());
}

void tst_ufmGDVORN::erroAoMostrarVaiAoTratamento()
{
    // Without bd8emp, showing the window fails inside its handler; the failure must surface as
    // exactly one error box, one beep and one call to the counted termination hook.
    execSql(QStringLiteral("DROP TABLE bd8emp.bd8emp"));
    test::ScriptedPresenter caixas;
    fmGDVORN->show();
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    QVERIFY2(caixas.boxes[0].text.startsWith(QStringLiteral("Erro BDE ")), qPrintable(caixas.boxes[0].text));
    QCOMPARE(caixas.beeps, 1);
    // Counted by the hook that init installs; without it the program itself would end here.
    QCOMPARE(m_terminacoes, 1);
}

QTEST_MAIN(tst_ufmGDVORN)
#include "tst_ufmGDVORN.moc"
