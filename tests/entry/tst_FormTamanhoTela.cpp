// Every window on the screens the program meets, offscreen: 800 x 600, 1024 x 768, 1280 x 720 (1920 x 1080
// at 150 %) and 960 x 540 (at 200 %), and 800 x 600 with its fonts at 130 dots per inch, each in a child process
// on a screen of that size. The window's frame,
// every button outside its scrolling body and every tab caption lie inside the available area, no tool bar
// hides a button behind its extension, no scrolling body (no tab page's) scrolls sideways, and where the
// body had to scroll, the field given the focus at its bottom is scrolled into view. On each screen, with a larger desktop
// font and in Noto Sans, the texts of the fields, lists and windows a user reads show whole.

#include "app/QtAjuda.h"
#include "app/QtModal.h"
#include "app/QtRelatorio.h"
#include "app/ufmAssistente.h"
#include "app/udmRaveRelatorios.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugConfiguracao.h"
#include "app/ugPaginas.h"
#include "app/ufmGDVORN.h"
#include "app/ufmInicioRegras.h"
#include "entry/QtComandosEntrada.h"
#include "entry/ufmAssistentesVinculos.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmExcluir.h"
#include "entry/ufmNovaDecl.h"
#include "entry/ufmSemEmpregados.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"
#include "TextosPintados.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace gdvorn;

namespace {
// The report output without its dialogs.
class SaidaSemDialogos : public QtSaidaRelatorio {
public:
    SaidaSemDialogos() { m_anterior = setSaidaRelatorio(this); }
    ~SaidaSemDialogos() override { setSaidaRelatorio(m_anterior); }

private:
    SaidaRelatorio *m_anterior = nullptr;
};

// Shows the establishment form over the test's establishment and runs `confere` on it.
void noEstabelecimento(const std::function<void(TfmDadosEstab &)> &confere)
{
    test::ScriptedModal janelas;
    TfmDadosEstab f;
    f.AnoEstab = AnoBaseVinculo;
    f.InscricaoEstab = InscricaoVinculo;
    f.PrefixoEstab = PrefixoVinculo;
    bool conferida = false;
    janelas.then([&](QDialog &) {
        confere(f);
        conferida = true;
    });
    ExecutaModal(f);
    QVERIFY(conferida);
}

// Whether `w` lies whole in view: inside each widget that holds it, up to its window, so that no scrolling
// body's view and no edge of the window cuts it.
bool aVista(const QWidget *w)
{
    for (const QWidget *dono = w->parentWidget(); dono; dono = dono->parentWidget()) {
        const QRect visto(w->mapTo(dono, QPoint(0, 0)), w->size());
        if (!dono->rect().contains(visto)) {
            qWarning("%s em %s de %s", qPrintable(w->objectName()), qPrintable(test::texto(visto)),
                     qPrintable(dono->objectName()));
            return false;
        }
        if (dono->isWindow())
            break;
    }
    return true;
}

// The scrolling body that holds `w`.
QScrollArea *corpoDe(const QWidget *w)
{
    for (QWidget *dono = w->parentWidget(); dono; dono = dono->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(dono); area && area->objectName() == QLatin1String("CorpoRolavel"))
            return area;
    return nullptr;
}

// The control of `pagina` that a user reaches last going down it: the lowest one that takes the focus by Tab
// (a question's buttons, not their group; no trap of a pixel that passes the focus on).
QWidget *campoDeBaixo(QWidget *pagina)
{
    QWidget *achado = nullptr;
    int fundo = -1;
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(pagina) ||
            qobject_cast<QScrollBar *>(w) || qobject_cast<QGroupBox *>(w) || w->maximumHeight() < 4)
            continue;
        if (const int y = w->mapTo(pagina, QPoint(0, w->height())).y(); y > fundo) {
            fundo = y;
            achado = w;
        }
    }
    return achado;
}

// Whether `edit` shows `texto` whole: the text's width and the frame and margins the edit's own size hint
// counts (17 "x" and those) fit in the edit.
bool mostraInteiro(QLineEdit *edit, const QString &texto)
{
    edit->setText(texto);
    const QFontMetrics fm = edit->fontMetrics();
    const int precisa = fm.horizontalAdvance(texto) + edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    if (edit->width() >= precisa)
        return true;
    qWarning("%s: %d pixels para %d", qPrintable(edit->objectName()), edit->width(), precisa);
    return false;
}

// Whether the column `coluna` of `grade` shows the text of its first row whole. In a window as wide as the
// screen (a larger font on a small one) the column may give way: the whole text is then in the cell's tip
// (listasNaTela).
bool colunaInteira(const QTableView *grade, int coluna)
{
    const QString texto = grade->model()->index(0, coluna).data().toString();
    const int precisa = grade->fontMetrics().horizontalAdvance(texto) + 8;
    if (!texto.isEmpty() && grade->columnWidth(coluna) >= precisa)
        return true;
    const QWidget *janela = grade->window();
    if (!texto.isEmpty() && janela->frameGeometry().width() >= janela->screen()->availableGeometry().width() - 2)
        return true;
    qWarning("coluna %d: %d pixels para \"%s\" (%d)", coluna, grade->columnWidth(coluna), qPrintable(texto), precisa);
    return false;
}

// The column titles a header draws, as its style is asked to draw them: the text and the room it has.
class TitulosDesenhados : public QProxyStyle {
public:
    struct Titulo {
        QString texto;
        QRect lugar;
    };
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p, const QWidget *w) const override
    {
        if (elemento == CE_HeaderLabel)
            if (const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(opcao))
                titulos << Titulo{h->text, h->rect};
        QProxyStyle::drawControl(elemento, opcao, p, w);
    }
    mutable QList<Titulo> titulos;
};

GeraPaginas umaPagina()
{
    return [](DestinoPaginas &d) {
        MontadorRelatorio m(d, QStringLiteral("Título"), QStringLiteral("2010"), QStringLiteral("v"));
        m.texto(QStringLiteral("uma linha"));
        m.termina();
    };
}

// A bulk wizard's page passed: the last establishment of its list chosen, where it has one, and Avançar
// pressed. False when the page has no Avançar shown.
bool avanca(TfmAssistente &assistente)
{
    if (auto *escolha = assistente.PaginaAtual()->findChild<QComboBox *>())
        escolha->setCurrentIndex(escolha->count() - 1);
    for (QPushButton *b : assistente.PaginaAtual()->findChildren<QPushButton *>())
        if (b->isVisible() && b->text().contains(QStringLiteral("Avançar"))) {
            b->click();
            return true;
        }
    return false;
}

} // namespace

// The checks a child run makes on its screen.
const QStringList kVerificacoesDasTelas{QStringLiteral("janelasNaTela"), QStringLiteral("campoRecusadoAVista"),
                                       QStringLiteral("textosInteiros"), QStringLiteral("emailPeloTab"),
                                       QStringLiteral("perguntaAVista"), QStringLiteral("perguntaComCampos"),
                                       QStringLiteral("abasAVista"), QStringLiteral("listasNaTela"),
                                       QStringLiteral("exclusaoInteira"), QStringLiteral("estabelecimentoDoAssistente"),
                                       QStringLiteral("listaDoAssistente"), QStringLiteral("textosParaLer")};

class tst_FormTamanhoTela : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::FonteDaTelaPedida();
        m_programa = std::make_unique<test::ProgramaTeste>();
        test::insereLinha(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste());
        test::insereLinha(QStringLiteral("bd8vinc"), test::vinculoDeTeste(test::kPisBancada));
        test::contextoVinculo(test::kPisBancada, test::vinculoDeTeste(test::kPisBancada));
    }
    void cleanup() { m_programa.reset(); }

    void janelasNaTela_data();
    void janelasNaTela();
    void campoRecusadoAVista();
    void textosInteiros_data();
    void textosInteiros();
    void emailPeloTab();
    void perguntaAVista();
    void perguntaComCampos();
    void abasAVista_data();
    void abasAVista();
    void listasNaTela_data();
    void listasNaTela();
    void exclusaoInteira();
    void estabelecimentoDoAssistente_data();
    void estabelecimentoDoAssistente();
    void listaDoAssistente_data();
    void listaDoAssistente();
    void textosParaLer_data();
    void textosParaLer();
    void telas_data();
    void telas();
    void telasA130Dpi_data();
    void telasA130Dpi();

private:
    void rodaNasTelas(const QStringList &verificacoes);
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_FormTamanhoTela::janelasNaTela_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("ultimo"); // the body's field at its bottom
    QTest::newRow("estabelecimento") << "fmDadosEstab" << "deEmail";
    QTest::newRow("responsável") << "fmDadosResp" << "deEmail";
    QTest::newRow("vínculo") << "fmDadosEmpreg" << "";
    QTest::newRow("nova declaração") << "fmNovaDecl" << "";
    QTest::newRow("lista de estabelecimentos") << "fmConEstab" << "";
    QTest::newRow("lista de empregados") << "fmConEmpreg" << "";
    QTest::newRow("transferência") << "transferencia" << "";
    QTest::newRow("exclusão de vínculos") << "exclusao" << "";
    QTest::newRow("código de vínculo") << "codigoVinculo" << "";
    QTest::newRow("visualização") << "fmVisualizacao" << "";
    QTest::newRow("ajuda") << "fmAjuda" << "";
    QTest::newRow("janela principal") << "fmGDVORN" << "";
}

void tst_FormTamanhoTela::janelasNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    QFETCH(QString, ultimo);
    test::ScriptedPresenter caixas;
    bool conferida = false;
    // Opens the window through `abre` and checks it as it is shown: also, no body of it scrolls sideways.
    const auto mostra = [&](const std::function<void()> &abre) {
        test::ScriptedModal janelas;
        janelas.then([&](QDialog &aberta) {
            test::confere(aberta, ultimo);
            for (QScrollArea *a : test::corpos(aberta))
                QVERIFY(test::naoRolaDeLado(a));
            conferida = true;
        });
        abre();
    };
    if (janela == QLatin1String("fmVisualizacao")) {
        SaidaSemDialogos saida;
        TRvSystem sistema;
        TfmVisualizacao f(saida, sistema, QStringLiteral("r"), umaPagina());
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmAjuda")) {
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        visor.mostra(PastaAjuda() + QStringLiteral("index.html"), QString());
        QVERIFY(QTest::qWaitForWindowActive(visor.janela()));
        test::confere(*visor.janela(), ultimo);
        conferida = true;
    } else if (janela == QLatin1String("fmGDVORN")) {
        // Maximised, as the program shows it: every tool button in the bar, none behind its extension.
        m_programa->fixture().create(fmGDVORN);
        fmGDVORN->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(fmGDVORN));
        test::confere(*fmGDVORN, ultimo);
        conferida = true;
    } else if (!test::AbreJanelaDeEntrada(janela, mostra)) {
        const AssistenteVinculos qual = janela == QLatin1String("transferencia") ? AssistenteVinculos::Transferencia
                                        : janela == QLatin1String("exclusao")    ? AssistenteVinculos::Exclusao
                                                                                 : AssistenteVinculos::CodigoVinculo;
        // The wizards list the establishments of the base year that have links.
        Configuracao().AnoBase = AnoBaseVinculo.toInt();
        test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
        test::insereLinha(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000001"}}));
        std::unique_ptr<TfmAssistente> assistente = CriaAssistenteVinculos(qual, nullptr);
        assistente->inicia();
        if (qual != AssistenteVinculos::Exclusao) {
            mostra([&] { ExecutaModal(*assistente); });
        } else {
            // Its pages up to the one that shows the establishment chosen.
            test::ScriptedModal janelas;
            janelas.then([&](QDialog &aberta) {
                for (int pagina = 0; pagina < 3; ++pagina) {
                    test::confere(aberta, ultimo);
                    if (pagina == 2)
                        break;
                    QVERIFY(avanca(*assistente));
                }
                auto *inscricao = assistente->PaginaAtual()->findChild<QLineEdit *>(QStringLiteral("edInscricao"));
                QVERIFY(inscricao && !inscricao->text().isEmpty());
                conferida = true;
            });
            ExecutaModal(*assistente);
        }
    }
    QVERIFY(conferida);
}

// Ok refused by a field at the bottom of another tab: the tab comes forward and the field is in view, on a
// screen where the tabs scroll as on one where they fit.
void tst_FormTamanhoTela::campoRecusadoAVista()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    test::insereLinha(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste({{QStringLiteral("NuDDD"), QString()}}));
    test::ScriptedPresenter caixas;
    noEstabelecimento([&](TfmDadosEstab &f) {
        f.pcInformacoes->setCurrentWidget(f.tSindicais);
        QTest::mouseClick(f.BtOk, Qt::LeftButton);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), f.deDDD);
        QVERIFY(aVista(f.deDDD));
    });
}

// What a user reads in the entry windows, whole on every screen and in a larger font: the responsible
// person's complement and municipality, a long employee name (and the monthly grid's headers on their
// columns), the name columns of both lists, the main window's year captions, the no-employees tip's lines,
// the establishment's inscription above its tabs and the new declaration's CNPJ.
void tst_FormTamanhoTela::textosInteiros_data()
{
    QTest::addColumn<QString>("caso");
    for (const char *caso : {"complemento do responsável", "município do responsável", "número do responsável",
                             "busca por razão social", "nome do empregado", "descrição de código do empregado",
                             "cabeçalhos mensais", "lista de estabelecimentos", "lista de empregados",
                             "dica sem empregados", "anos da janela principal", "inscrição do estabelecimento",
                             "inscrição da nova declaração", "uso da empresa do estabelecimento"})
        QTest::newRow(caso) << QString::fromUtf8(caso);
}

void tst_FormTamanhoTela::textosInteiros()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, caso);
    test::ScriptedPresenter caixas;
    bool conferida = false;
    // Shows `janela` (through `abre`, ExecutaModal when none) and runs `confere` on it.
    const auto mostra = [&](QDialog &janela, const std::function<void()> &confere,
                            const std::function<void()> &abre = {}) {
        test::ScriptedModal janelas;
        janelas.then([&](QDialog &) {
            confere();
            conferida = true;
        });
        abre ? abre() : void(ExecutaModal(janela));
    };
    if (caso.endsWith(QStringLiteral("do responsável"))) {
        TfmDadosResp f;
        mostra(f, [&] {
            QVERIFY(caso.startsWith(QLatin1String("complemento"))
                        ? mostraInteiro(f.deComplemento, QStringLiteral("SALA 2 BLOCO B"))
                    : caso.startsWith(QLatin1String("número")) // the house number's six digits
                        ? mostraInteiro(f.deNumero, QStringLiteral("123456"))
                        : mostraInteiro(f.deNomeMunicipio, QStringLiteral("VILA BELA DA SANTÍSSIMA TRINDADE")));
        });
    } else if (caso == QLatin1String("nome do empregado") || caso == QStringLiteral("cabeçalhos mensais") ||
               caso == QStringLiteral("descrição de código do empregado")) {
        TfmDadosEmpreg f;
        mostra(f, [&] {
            if (caso == QStringLiteral("descrição de código do empregado")) {
                // The room beside a code's description is the description's: it shows whole or, on a
                // screen with no more room, reaches the end of its row, whole in its tool tip.
                auto *descricao = f.findChild<QLineEdit *>(QStringLiteral("edTxInstrucao"));
                QVERIFY(descricao);
                const QString texto = QStringLiteral("Educação Superior completa");
                if (mostraInteiro(descricao, texto))
                    return;
                QCOMPARE(descricao->toolTip(), texto);
                const QLayout *pagina = descricao->parentWidget()->layout();
                QVERIFY2(pagina->contentsRect().right() - descricao->geometry().right() <= 2,
                         qPrintable(QStringLiteral("%1 pixels livres").arg(pagina->contentsRect().right() -
                                                                            descricao->geometry().right())));
                return;
            }
            if (caso == QLatin1String("nome do empregado")) {
                auto *nome = f.findChild<QLineEdit *>(QStringLiteral("deNomeEmpregado"));
                QVERIFY(nome);
                QVERIFY(mostraInteiro(nome, QStringLiteral("MAXWELL WAGNER MOURA MOREIRA"))); // 28 letters
                return;
            }
            // The monthly grid's headers right above their columns, also in a window made as tall as the screen.
            f.resize(f.width(), f.screen()->availableGeometry().height());
            auto *abas = f.findChild<QTabWidget *>(QStringLiteral("pcEmpregados"));
            abas->setCurrentWidget(f.findChild<QWidget *>(QStringLiteral("tRemuneracoes")));
            const auto *cabecalho = f.findChild<QLabel *>(QStringLiteral("lbRemuneracao1"));
            const auto *janeiro = f.findChild<QWidget *>(QStringLiteral("edJaneiro"));
            QVERIFY(cabecalho && janeiro);
            // From the bottom of the header's text (centred in its label) to the top of the column's first field.
            const auto vao = [&] {
                const int texto = cabecalho->mapTo(&f, QPoint(0, 0)).y() +
                                  (cabecalho->height() + cabecalho->fontMetrics().height()) / 2;
                return janeiro->mapTo(&f, QPoint(0, 0)).y() - texto;
            };
            QTRY_VERIFY2(cabecalho->isVisible() && vao() <= cabecalho->fontMetrics().height(), qPrintable(QString::number(vao())));
        });
    } else if (caso == QStringLiteral("busca por razão social")) {
        TfmConEstab f;
        mostra(f, [&] { QVERIFY(mostraInteiro(f.edRazao, QStringLiteral("EMPRESA TESTE"))); });
    } else if (caso == QLatin1String("lista de estabelecimentos")) {
        TfmConEstab f;
        mostra(f, [&] { QVERIFY(colunaInteira(f.DBGridEstab, 2)); });
    } else if (caso == QLatin1String("lista de empregados")) {
        test::ProgramaTeste::clearTable(QStringLiteral("bd8vinc"));
        test::insereLinha(QStringLiteral("bd8vinc"),
                          test::vinculoDeTeste(test::kPisBancada, {{"NoEmpregado", "MARIA APARECIDA SOUZA MORAES"}}));
        TfmConEmpreg f;
        mostra(
            f, [&] { QVERIFY(colunaInteira(f.findChild<QTableView *>(QStringLiteral("DBGridVinculo")), 1)); },
            [&] { f.Mostra({AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo}); });
    } else if (caso == QLatin1String("dica sem empregados")) {
        TfmSemEmpregados f;
        mostra(f, [&] {
            auto *texto = f.findChild<QTextEdit *>(QStringLiteral("Memo1"));
            QVERIFY(texto);
            QVERIFY2(texto->document()->size().height() <= texto->viewport()->height(),
                     qPrintable(QStringLiteral("%1 de %2").arg(texto->viewport()->height()).arg(texto->document()->size().height())));
        });
    } else if (caso == QStringLiteral("inscrição do estabelecimento")) {
        noEstabelecimento([&](TfmDadosEstab &f) {
            QVERIFY(!f.mdInscricao->text().isEmpty());
            QVERIFY(mostraInteiro(f.mdInscricao, f.mdInscricao->text()));
        });
        conferida = true;
    } else if (caso == QStringLiteral("uso da empresa do estabelecimento")) {
        // A free text of capital letters, as wide as its field in the widest of them, whole also where the form
        // has no room to spare.
        noEstabelecimento([&](TfmDadosEstab &f) {
            const QString uso(12, QLatin1Char('W'));
            f.deUsoEmpresa->mostraArmazenado(uso);
            QCOMPARE(f.deUsoEmpresa->text(), uso);
            QVERIFY(mostraInteiro(f.deUsoEmpresa, uso));
            QVERIFY2(f.deUsoEmpresa->minimumSizeHint().width() >= LarguraParaTexto(f.deUsoEmpresa, uso),
                     qPrintable(QString::number(f.deUsoEmpresa->minimumSizeHint().width())));
        });
        conferida = true;
    } else if (caso == QStringLiteral("inscrição da nova declaração")) {
        // A CNPJ typed and left: shown in its mask, whole.
        TfmNovaDecl f;
        mostra(f, [&] {
            f.deInscricao->setMascara(QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_"));
            f.deInscricao->mostraArmazenado(QStringLiteral("11222333000181"));
            QCOMPARE(f.deInscricao->displayText(), QStringLiteral("11.222.333/0001-81"));
            QVERIFY(test::mostraValorInteiro(f.deInscricao, QStringLiteral("CNPJ")));
        });
    } else if (caso == QLatin1String("anos da janela principal")) {
        m_programa->fixture().create(fmGDVORN);
        fmGDVORN->show();
        for (QToolButton *b : {fmGDVORN->sbImpAnoAnterior, fmGDVORN->sbImpAnoAtual}) {
            const QString legenda = b->text().remove(QLatin1Char('&'));
            const int margens = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            QVERIFY2(b->fontMetrics().horizontalAdvance(legenda) + margens <= b->width(),
                     qPrintable(legenda + QStringLiteral(" em %1").arg(b->width())));
        }
        conferida = true;
    } else {
        QFAIL(qPrintable(caso));
    }
    QVERIFY(conferida);
}

// Tab from the telephone's number to the e-mail at the bottom of the establishment form's body: the e-mail
// comes into view whole, its frame included, not only as far as its text cursor.
void tst_FormTamanhoTela::emailPeloTab()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    test::ScriptedPresenter caixas;
    noEstabelecimento([&](TfmDadosEstab &f) {
        auto *telefone = f.findChild<QLineEdit *>(QStringLiteral("deTelefone"));
        auto *email = f.findChild<QLineEdit *>(QStringLiteral("deEmail"));
        QVERIFY(telefone && email);
        telefone->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), telefone);
        QTest::keyClick(telefone, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), email);
        QVERIFY(aVista(email));
    });
    QVERIFY(caixas.boxes.isEmpty());
}

// A question's radio button focused above the part of the body in view: its question (the group's title)
// comes into view with it, also in the few lines of a page that scrolls under the tab bar.
void tst_FormTamanhoTela::perguntaAVista()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    test::ScriptedPresenter caixas;
    noEstabelecimento([&](TfmDadosEstab &f) {
        f.pcInformacoes->setCurrentWidget(f.findChild<QWidget *>(QStringLiteral("tEconomicas2")));
        auto *pergunta = f.findChild<QGroupBox *>(QStringLiteral("dgOptanteSimples"));
        auto *sim = f.findChild<QWidget *>(QStringLiteral("dgOptanteSimplesSim"));
        QVERIFY(pergunta && sim);
        // Coming back up to it (Shift+Tab from below, the body scrolled down).
        auto *area = corpoDe(pergunta);
        QVERIFY(area);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        sim->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), sim);
        // Once the page brought forward is laid out (its scroll bars as its size gives them).
        const auto titulo = [&] {
            return QRect(pergunta->mapTo(area->viewport(), QPoint(0, 0)),
                         QSize(pergunta->width(), pergunta->fontMetrics().height()));
        };
        QTRY_VERIFY2(area->viewport()->rect().contains(titulo()), qPrintable(test::texto(titulo())));
        QVERIFY(aVista(sim));
    });
}

// The establishment form's union page, under the identification and the tab bar on a short screen with a
// larger font: each question and the fields it governs fit in the page's view together (the centralised
// contribution and its CNPJ; the membership of a union and the associative contribution it asks for).
void tst_FormTamanhoTela::perguntaComCampos()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    test::ScriptedPresenter caixas;
    noEstabelecimento([&](TfmDadosEstab &f) {
        f.pcInformacoes->setCurrentWidget(f.tSindicais);
        auto *area = f.tSindicais->findChild<QScrollArea *>(QStringLiteral("CorpoRolavel"));
        QVERIFY(area);
        QTRY_VERIFY(area->isVisible() && area->widget()->width() >= area->viewport()->width());
        const auto altura = [&](std::initializer_list<const char *> nomes) {
            int topo = INT_MAX, fundo = INT_MIN;
            for (const char *nome : nomes) {
                auto *w = f.tSindicais->findChild<QWidget *>(QLatin1String(nome));
                if (!w)
                    return -1;
                // A question's caption above it (its buddy) counts with it.
                for (QLabel *l : f.tSindicais->findChildren<QLabel *>())
                    if (l->buddy() == w)
                        topo = std::min(topo, l->mapTo(area->widget(), QPoint(0, 0)).y());
                topo = std::min(topo, w->mapTo(area->widget(), QPoint(0, 0)).y());
                fundo = std::max(fundo, w->mapTo(area->widget(), QPoint(0, w->height())).y());
            }
            return fundo - topo;
        };
        for (const auto &bloco : {std::initializer_list<const char *>{"dbrCentralizada", "dbeCNPJCentralizada"},
                                  std::initializer_list<const char *>{"dbrSindicato", "deAssociativa", "deValorAssociativa"}}) {
            const int precisa = altura(bloco);
            QVERIFY2(precisa > 0, *bloco.begin());
            QVERIFY2(precisa <= area->viewport()->height(),
                     qPrintable(QStringLiteral("%1: %2 pixels numa vista de %3").arg(QLatin1String(*bloco.begin()))
                                    .arg(precisa).arg(area->viewport()->height())));
        }
    });
}

// The tab bar of the establishment and link forms stays in view, on every page, while the focus goes to
// the field at the bottom of the page, which comes into view: a page too tall for the screen scrolls
// under the bar, and a mouse user changes tab without scrolling back up first. No page scrolls sideways.
void tst_FormTamanhoTela::abasAVista_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("abas");
    QTest::newRow("estabelecimento") << "fmDadosEstab" << "pcInformacoes";
    QTest::newRow("vínculo") << "fmDadosEmpreg" << "pcEmpregados";
}

void tst_FormTamanhoTela::abasAVista()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    QFETCH(QString, abas);
    test::ScriptedPresenter caixas;
    bool conferida = false;
    test::AbreJanelaDeEntrada(janela, [&](const std::function<void()> &abre) {
        test::ScriptedModal janelas;
        janelas.then([&](QDialog &f) {
            auto *pc = f.findChild<QTabWidget *>(abas);
            QVERIFY(pc);
            for (int i = 0; i < pc->count(); ++i) {
                if (!pc->isTabEnabled(i))
                    continue;
                // From the exit button, no field's check runs on the way (the PAT question asks as its group
                // is left). A page whose fields wait for an answer elsewhere has none to reach.
                if (auto *cancelar = f.findChild<QPushButton *>(QStringLiteral("BtCancelar")))
                    cancelar->setFocus();
                pc->setCurrentIndex(i);
                if (QWidget *foco = QApplication::focusWidget())
                    foco->clearFocus();
                if (QWidget *campo = campoDeBaixo(pc->widget(i))) {
                    campo->setFocus();
                    QTRY_COMPARE(QApplication::focusWidget(), campo);
                    QVERIFY2(aVista(campo), qPrintable(pc->tabText(i)));
                }
                QVERIFY2(aVista(pc->tabBar()), qPrintable(pc->tabText(i)));
                // Every page's body as laid out on this screen, whether a field was focused in it or not.
                auto *corpo = pc->widget(i)->findChild<QScrollArea *>(QStringLiteral("CorpoRolavel"));
                QVERIFY(corpo);
                QTRY_VERIFY(corpo->isVisible() && corpo->widget()->width() >= corpo->viewport()->width());
                QVERIFY2(test::naoRolaDeLado(corpo), qPrintable(pc->tabText(i)));
                QVERIFY2(test::valoresInteiros(f), qPrintable(pc->tabText(i)));
            }
            // Shift+Tab from Ok goes back round to a field of a page not shown: it comes into view with its page.
            pc->setCurrentIndex(0);
            auto *ok = f.findChild<QPushButton *>(QStringLiteral("BtOk"));
            QVERIFY(ok);
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget *voltou = QApplication::focusWidget();
            QVERIFY(voltou && voltou != ok);
            QTRY_VERIFY2(aVista(voltou), qPrintable(voltou->objectName()));
            conferida = true;
        });
        abre();
    });
    QVERIFY(conferida);
    QVERIFY(caixas.boxes.isEmpty());
}

// The establishment and employee lists on the screen whatever the font: the window within it, every column
// in the grid's view, the name column with room for 36 capitals where the screen has it, and every value
// painted whole in its cell, a name wider than its column on more lines.
void tst_FormTamanhoTela::listasNaTela_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("estabelecimentos") << "fmConEstab";
    QTest::newRow("empregados") << "fmConEmpreg";
}

void tst_FormTamanhoTela::listasNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    // Two names as long as the field holds that differ only at their end.
    const QStringList nomes{QStringLiteral("MARIA APARECIDA DOS SANTOS SOUZA MORAES ÁLVARES NETA"),
                            QStringLiteral("MARIA APARECIDA DOS SANTOS SOUZA MORAES ÁLVARES NETO")};
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    test::ProgramaTeste::clearTable(QStringLiteral("bd8vinc"));
    for (int i = 0; i < nomes.size(); ++i) {
        test::insereLinha(QStringLiteral("bd8emp"),
                          test::estabelecimentoDeTeste({{QStringLiteral("NoRazaoEstabelecimento"), nomes.at(i)},
                                                        {QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("0%1").arg(i + 1)}}));
        test::insereLinha(QStringLiteral("bd8vinc"),
                          test::vinculoDeTeste(i == 0 ? test::kPisBancada : QStringLiteral("13000000010"), {{"NoEmpregado", nomes.at(i)}}));
    }
    test::ScriptedPresenter caixas;
    bool conferida = false;
    const auto confere = [&](QDialog &f, QTableView *grade, int colunaNome) {
        QVERIFY(grade);
        QCOMPARE(grade->model()->rowCount(), 2);
        const QHeaderView *h = grade->horizontalHeader();
        const auto *vista = static_cast<const QAbstractItemView *>(grade); // the view's own measure of its values
        const int nome = vista->sizeHintForColumn(colunaNome);
        const int livre = f.screen()->availableGeometry().width();
        // Once the columns have taken their contents' width and the window is laid out around them: the names
        // whole (a pixel or two of their margins may go), or the window as wide as the screen.
        QTRY_VERIFY2(f.size() == f.size().expandedTo(f.minimumSizeHint()) &&
                         (grade->columnWidth(colunaNome) >= nome - 2 || f.frameGeometry().width() >= livre - 2),
                     qPrintable(QStringLiteral("%1 de %2, a janela com %3 em %4")
                                    .arg(grade->columnWidth(colunaNome)).arg(nome).arg(f.frameGeometry().width()).arg(livre)));
        test::confere(f, QString());
        const QRect vistaDaGrade(grade->viewport()->mapTo(&f, QPoint(0, 0)), grade->viewport()->size());
        QVERIFY2(f.rect().contains(vistaDaGrade), qPrintable(test::texto(vistaDaGrade)));
        QVERIFY2(h->length() <= grade->viewport()->width(),
                 qPrintable(QStringLiteral("%1 em %2").arg(h->length()).arg(grade->viewport()->width())));
        // The other columns' values whole unless the name's column is down to its few capitals: a value
        // comes before the titles and the name's room.
        const int piso = grade->fontMetrics().horizontalAdvance(QString(6, QLatin1Char('X')));
        const auto valores = [&](int c) { return vista->sizeHintForColumn(c); };
        const auto vazia = [&](int c) {
            return grade->model()->index(0, c).data().toString().isEmpty() && grade->model()->index(1, c).data().toString().isEmpty();
        };
        for (int c = 0; c < h->count(); ++c) {
            QVERIFY2(c == colunaNome || h->sectionSize(c) >= valores(c) - 2 || h->sectionSize(colunaNome) <= piso + 8,
                     qPrintable(QStringLiteral("coluna %1: %2 pixels para \"%3\" (%4), o nome com %5")
                                    .arg(c).arg(h->sectionSize(c)).arg(grade->model()->index(0, c).data().toString())
                                    .arg(valores(c)).arg(h->sectionSize(colunaNome))));
        }
        // The titles give way before the name is cut: the name whole while another column is wider than its values;
        // and a column with no value gives way before the titles of the others.
        const bool nomeCortado = h->sectionSize(colunaNome) < nome - 2;
        bool tituloCortado = false;
        for (int c = 0; c < h->count(); ++c)
            tituloCortado |= c != colunaNome && !vazia(c) && h->sectionSize(c) < h->sectionSizeHint(c) - 2;
        for (int c = 0; c < h->count(); ++c) {
            const bool soValores = h->sectionSize(c) <= std::max(valores(c), h->minimumSectionSize()) + 2;
            QVERIFY2(c == colunaNome || soValores || (!nomeCortado && !(tituloCortado && vazia(c))),
                     qPrintable(QStringLiteral("coluna %1 com %2 pixels (valores: %3), o nome com %4 de %5")
                                    .arg(c).arg(h->sectionSize(c)).arg(valores(c)).arg(h->sectionSize(colunaNome)).arg(nome)));
        }
        // Each value of each row painted whole in its cell, on one line or more, none elided: the two names that
        // differ only at their end told apart as they are.
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
            grade->scrollTo(grade->model()->index(linha, colunaNome));
            test::TextosPintados pintados(*grade->viewport());
            grade->viewport()->render(&pintados);
            for (int c = 0; c < h->count(); ++c) {
                const QString valor = grade->model()->index(linha, c).data().toString();
                const QRect celula = grade->visualRect(grade->model()->index(linha, c));
                QVERIFY2(grade->viewport()->rect().contains(celula), qPrintable(test::texto(celula)));
                QString mostrado;
                for (const test::TextosPintados::Texto &t : pintados.textos())
                    if (celula.contains(t.caixa.center().toPoint())) {
                        QVERIFY2(QRectF(celula).adjusted(-1, -1, 1, 1).contains(t.caixa),
                                 qPrintable(QStringLiteral("\"%1\" em %2, a célula em %3")
                                                .arg(t.texto, test::texto(t.caixa.toRect()), test::texto(celula))));
                        mostrado += t.texto;
                    }
                QVERIFY2(mostrado.remove(QLatin1Char(' ')) == QString(valor).remove(QLatin1Char(' ')),
                         qPrintable(QStringLiteral("\"%1\" pintado \"%2\" em %3 pixels").arg(valor, mostrado).arg(celula.width())));
            }
        }
        // A title cut ends in an ellipsis.
        auto *estilo = new TitulosDesenhados(QStringLiteral("Fusion"));
        QHeaderView *cabecalho = grade->horizontalHeader();
        estilo->setParent(cabecalho);
        cabecalho->setStyle(estilo);
        QPixmap desenho(cabecalho->size());
        cabecalho->render(&desenho);
        QVERIFY(!estilo->titulos.isEmpty());
        for (const TitulosDesenhados::Titulo &t : std::as_const(estilo->titulos))
            QVERIFY2(h->fontMetrics().horizontalAdvance(t.texto) <= t.lugar.width() || t.texto.endsWith(QChar(0x2026)),
                     qPrintable(QStringLiteral("\"%1\" cortado em %2 pixels sem reticências").arg(t.texto).arg(t.lugar.width())));
        // Each column's title whole: in the header, or in its tool tip where the column gave way.
        for (int c = 0; c < h->count(); ++c) {
            if (h->sectionSize(c) >= h->sectionSizeHint(c))
                continue;
            const QPoint meio(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
            QHelpEvent dicaTitulo(QEvent::ToolTip, meio, h->viewport()->mapToGlobal(meio));
            QApplication::sendEvent(h->viewport(), &dicaTitulo);
            QTRY_COMPARE(QToolTip::text(), grade->model()->headerData(c, Qt::Horizontal).toString());
            QToolTip::hideText();
        }
        conferida = true;
    };
    test::ScriptedModal janelas;
    if (janela == QLatin1String("fmConEstab")) {
        TfmConEstab f;
        janelas.then([&](QDialog &) { confere(f, f.DBGridEstab, 2); });
        ExecutaModal(f);
    } else {
        TfmConEmpreg f;
        janelas.then([&](QDialog &) { confere(f, f.findChild<QTableView *>(QStringLiteral("DBGridVinculo")), 1); });
        f.Mostra({AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo});
    }
    QVERIFY(conferida);
}

// The establishment's deletion window, filled with the longest values: each value whole (the inscription's
// type, the counts, the company's use), the name whole where the screen has room, the window no wider than
// that, else from its start and whole in its tool tip.
void tst_FormTamanhoTela::exclusaoInteira()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS SOUZA MORAES ÁLVARES LTDA");
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    test::insereLinha(QStringLiteral("bd8emp"),
                      test::estabelecimentoDeTeste({{"NoRazaoEstabelecimento", nome}, {"CoCgcVinculado", "123456789012"},
                                                    {"NuVinculosEstabelecimento", "123456"},
                                                    {"TxUsoEstabelecimento", "999999999999"}}));
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    TfmExcluir f;
    f.AnoExclusao = AnoBaseVinculo;
    f.InscricaoExclusao = InscricaoVinculo;
    f.PrefixoExclusao = PrefixoVinculo;
    bool conferida = false;
    janelas.then([&](QDialog &) {
        test::confere(f, QString());
        QCOMPARE(f.edTotalEmpregados->text(), QStringLiteral("123456"));
        for (QLineEdit *valor : {static_cast<QLineEdit *>(f.mdInscricao), f.edTipoCGCCEI, f.edPrefixo, f.edCgcVinculado,
                                 f.edTotalEmpregados, f.edUsoEmpresa}) {
            QVERIFY(!valor->text().isEmpty());
            QVERIFY(test::mostraValorInteiro(valor, QStringLiteral("mostrado")));
        }
        QCOMPARE(f.edRazaoSocial->text(), nome);
        // A screen wider than 1024 pixels with room for it: the window's larger size at least.
        if (const QRect tela = f.screen()->availableGeometry(); tela.width() > 1024 && tela.height() >= 400)
            QVERIFY2(f.width() >= 850 && f.height() >= 340, qPrintable(test::texto(f.geometry())));
        if (!test::mostraValorInteiro(f.edRazaoSocial, QStringLiteral("nome"))) {
            QVERIFY2(f.frameGeometry().width() >= f.screen()->availableGeometry().width() - 2,
                     qPrintable(test::texto(f.frameGeometry())));
            QCOMPARE(f.edRazaoSocial->toolTip(), nome);
            QCOMPARE(f.edRazaoSocial->cursorPosition(), 0);
        } else {
            // Whole, it takes the screen's width only when it needs it: the window no wider than the name asks.
            const int sobra = test::larguraDoTexto(f.edRazaoSocial) - f.edRazaoSocial->fontMetrics().horizontalAdvance(nome) - 1;
            QVERIFY2(f.frameGeometry().width() < f.screen()->availableGeometry().width() - 2 ||
                         sobra <= f.edRazaoSocial->fontMetrics().averageCharWidth(),
                     qPrintable(QStringLiteral("janela de %1 pixels, o nome com %2 de sobra").arg(f.frameGeometry().width()).arg(sobra)));
        }
        conferida = true;
    });
    ExecutaModal(f);
    QVERIFY(conferida);
}

// The bulk wizards' page that shows the establishment chosen: its long accented name whole beside or below its
// caption, on every screen and in a larger font, and the window on the screen.
void tst_FormTamanhoTela::estabelecimentoDoAssistente_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("nome");
    QTest::newRow("exclusão de vínculos") << "exclusao" << "fmExclMult02" << "edNomeEstabelecimento";
    QTest::newRow("código de vínculo") << "codigoVinculo" << "fmAltVinculo02" << "EdMostraNome";
}

void tst_FormTamanhoTela::estabelecimentoDoAssistente()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    QFETCH(QString, pagina);
    QFETCH(QString, nome);
    const QString razao = QStringLiteral("CONSTRUÇÕES E PARTICIPAÇÕES ÁGUA BRANCA DO JOÃOZINHO");
    Configuracao().AnoBase = AnoBaseVinculo.toInt();
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    test::insereLinha(QStringLiteral("bd8emp"),
                      test::estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000001"},
                                                    {"NoRazaoEstabelecimento", razao}}));
    test::ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> assistente = CriaAssistenteVinculos(
        janela == QLatin1String("exclusao") ? AssistenteVinculos::Exclusao : AssistenteVinculos::CodigoVinculo, nullptr);
    assistente->inicia();
    bool conferida = false;
    test::ScriptedModal janelas;
    janelas.then([&](QDialog &aberta) {
        // The introduction, the establishment chosen, on to the page that shows it.
        for (int passo = 0; passo < 2; ++passo)
            QVERIFY(avanca(*assistente));
        QCOMPARE(assistente->PaginaAtual()->objectName(), pagina);
        auto *caixa = assistente->PaginaAtual()->findChild<QLineEdit *>(nome);
        QVERIFY(caixa);
        QCOMPARE(caixa->text(), razao);
        QTRY_VERIFY(test::mostraValorInteiro(caixa, QStringLiteral("nome")));
        test::confere(aberta, QString());
        conferida = true;
    });
    ExecutaModal(*assistente);
    QVERIFY(conferida);
}

// The bulk wizards' page of the links to tick: the instructions above the list whole and no taller than their
// lines, the list taking the rest of the page, and each link's line whole, the names as long as the field holds
// that end two of them included.
void tst_FormTamanhoTela::listaDoAssistente_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("passos");
    QTest::addColumn<QString>("pagina");
    QTest::newRow("exclusão de vínculos") << "exclusao" << 3 << "fmExclMult03";
    QTest::newRow("transferência") << "transferencia" << 2 << "fmCopEstab02";
}

void tst_FormTamanhoTela::listaDoAssistente()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    QFETCH(int, passos);
    QFETCH(QString, pagina);
    Configuracao().AnoBase = AnoBaseVinculo.toInt();
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    test::insereLinha(QStringLiteral("bd8emp"),
                      test::estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000002"}}));
    test::ProgramaTeste::clearTable(QStringLiteral("bd8vinc"));
    test::insereLinha(QStringLiteral("bd8vinc"),
                      test::vinculoDeTeste(test::kPisBancada, {{"NoEmpregado", "JOSÉ APARECIDO DOS SANTOS SOUZA MORAES ÁLVARES NETO"}}));
    test::insereLinha(QStringLiteral("bd8vinc"),
                      test::vinculoDeTeste(QStringLiteral("13000000010"), {{"NoEmpregado", "JOSÉ APARECIDO DOS SANTOS SOUZA MORAES ÁLVARES FILHO"}}));
    test::ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> assistente = CriaAssistenteVinculos(
        janela == QLatin1String("exclusao") ? AssistenteVinculos::Exclusao : AssistenteVinculos::Transferencia, nullptr);
    assistente->inicia();
    bool conferida = false;
    test::ScriptedModal janelas;
    janelas.then([&](QDialog &aberta) {
        for (int passo = 0; passo < passos; ++passo)
            QVERIFY(avanca(*assistente));
        QCOMPARE(assistente->PaginaAtual()->objectName(), pagina);
        test::confere(aberta, QString());
        // The instructions are the widget above the list, whatever it is.
        auto *lista = assistente->PaginaAtual()->findChild<QListWidget *>(QStringLiteral("clVinculos"));
        QVERIFY(lista);
        QWidget *instrucoes = nullptr;
        for (QWidget *w : assistente->PaginaAtual()->findChildren<QWidget *>())
            if (w->isVisible() && w->objectName().endsWith(QLatin1String("Instrucoes")))
                instrucoes = w;
        QVERIFY(instrucoes);
        const int linha = instrucoes->fontMetrics().lineSpacing();
        // Two lines of text, three where the first wraps; the list right below them.
        const int acima = lista->mapTo(assistente.get(), QPoint()).y() - instrucoes->mapTo(assistente.get(), QPoint()).y();
        QVERIFY2(acima <= 4 * linha, qPrintable(QStringLiteral("a lista começa %1 pixels abaixo das instruções; linha de %2")
                                                    .arg(acima)
                                                    .arg(linha)));
        if (auto *rotulo = qobject_cast<QLabel *>(instrucoes))
            QVERIFY(rotulo->height() >= rotulo->heightForWidth(rotulo->width()));
        conferida = true;
    });
    ExecutaModal(*assistente);
    QVERIFY(conferida);
}

// The windows that give a text to read (the transfer rules, the start-up information) show it whole where
// the screen has room for it: none of its lines hidden below the box while the window is shorter than the
// screen.
void tst_FormTamanhoTela::textosParaLer_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("regras de transferência") << "fmCopEstabRegras";
    QTest::newRow("informações úteis") << "fmInicioRegras";
}

void tst_FormTamanhoTela::textosParaLer()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    test::confereTextosALer([&] {
        if (janela == QLatin1String("fmCopEstabRegras")) {
            TfmCopEstabRegras f;
            ExecutaModal(f);
        } else {
            m_programa->fixture().create(fmInicioRegras);
            ExecutaModal(*fmInicioRegras);
        }
    });
}

void tst_FormTamanhoTela::telas_data()
{
    test::LinhasDasTelas();
}

// A desktop whose fonts are set to 130 dots per inch (QT_FONT_DPI=130) scales every window by 130 / 96: an
// 800 x 600 screen offers 591 x 443. The same checks as telas, in a function of its own (the time a test
// function may take is counted over all its rows).
void tst_FormTamanhoTela::telasA130Dpi_data()
{
    QTest::addColumn<QSize>("tela");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pontos");
    QTest::addColumn<QString>("fonte");
    QTest::newRow("800 x 600 a 130 dpi") << QSize(800, 600) << 130 << 0 << QString();
    QTest::newRow("800 x 600 a 130 dpi, Noto Sans") << QSize(800, 600) << 130 << 0 << QStringLiteral("Noto Sans");
}

void tst_FormTamanhoTela::telasA130Dpi()
{
    rodaNasTelas(kVerificacoesDasTelas);
}

void tst_FormTamanhoTela::telas()
{
    rodaNasTelas(kVerificacoesDasTelas);
}

// Runs `verificacoes` in a child run on the screen of the current row.
void tst_FormTamanhoTela::rodaNasTelas(const QStringList &verificacoes)
{
    if (test::NumaTelaPedida())
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    QFETCH(int, dpi);
    QFETCH(int, pontos);
    QFETCH(QString, fonte);
    test::rodaNaTela(tela, verificacoes, dpi, pontos, fonte);
}

QTEST_MAIN(tst_FormTamanhoTela)
#include "tst_FormTamanhoTela.moc"
