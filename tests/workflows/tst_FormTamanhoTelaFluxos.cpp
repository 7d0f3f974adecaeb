// The windows of the declaration file workflows on the screens the program meets, offscreen: 800 x 600,
// 1024 x 768, 1280 x 720 and 960 x 540, each in a child run on a screen of that size. The recording,
// rectification, import and analysis wizards (their pages on the one wizard frame), the transmission
// window and the survey, and the file browser's pages over a written file: frame, buttons and tab captions
// inside the available area (TamanhoTela.h).

#include "Relatorio/ugRelatorios.h"
#include "app/QtModal.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "fileformat/ugGravaDeclaracao.h"
#include "rules/ufmVerInco.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmPesq.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmRetifDecl.h"
#include "workflows/ufmTransmite.h"

#include "AssistentesDosFluxos.h"
#include "FixtureConsistencia.h"
#include "FixtureVinculos.h"
#include "ProgramFixture.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace gdvorn;

namespace {
const char kCnaeLongo[] = "COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL, COM PREDOMINÂNCIA DE PRODUTOS ALIMENTÍCIOS - "
                          "SUPERMERCADOS";
// A company name as long as the field holds.
const char kRazaoLonga[] = "COMERCIAL DE ALIMENTOS E SUPERMERCADOS BOA VIAGEM LT";
const char kVinculoLongo[] = "Trabalhador avulso (trabalho administrado pelo sindicato da categoria ou pelo órgão "
                             "gestor de mão-de-obra) para o qual é devido depósito de FGTS";
} // namespace

class tst_FormTamanhoTelaFluxos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::FonteDaTelaPedida();
        // The code tables and a responsible person: what the wizards read as they open.
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::preencheTabelasValidas(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        m_programa.reset();
        m_tabelas.reset();
    }

    void janelasNaTela_data();
    void janelasNaTela();
    void consultaNaTela();
    void textosDaConsulta();
    void responsavelDaGravacao();
    void impressaoNaTela();
    void verificacaoNaTela();
    void regrasDaRetificacao();
    void telas_data();
    void telas();

private:
    void consulta(const std::function<void(TfmConsultaDisquete &)> &conferir);
    // An establishment declared with employees and its one link.
    void umEstabelecimento(const QString &razao = QString())
    {
        QVariantMap estab{{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000001"}};
        if (!razao.isEmpty())
            estab.insert(QStringLiteral("NoRazaoEstabelecimento"), razao);
        m_tabelas->insere(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste(estab));
        m_tabelas->insere(QStringLiteral("bd8vinc"), QList<QVariantMap>{test::vinculoDeTeste(QStringLiteral("13000000010"))});
    }

    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<test::ProgramFixture> m_programa;
};

void tst_FormTamanhoTelaFluxos::janelasNaTela_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("gravação") << "gravacao";
    QTest::newRow("retificação") << "retificacao";
    QTest::newRow("importação") << "importacao";
    QTest::newRow("análise") << "analise";
    QTest::newRow("transmissão") << "fmTransmite";
    QTest::newRow("pesquisa") << "fmPesq";
}

void tst_FormTamanhoTelaFluxos::janelasNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    test::confereAoMostrar([&] {
        if (janela == QLatin1String("fmTransmite")) {
            TfmTransmite f;
            ExecutaModal(f);
        } else if (janela == QLatin1String("fmPesq")) {
            TfmPesq f;
            ExecutaModal(f);
        } else {
            std::unique_ptr<TfmAssistente> assistente = test::AssistenteDosFluxos(janela);
            QVERIFY(assistente);
            ExecutaModal(*assistente);
        }
    });
}

// A written declaration of one establishment with one employee, opened in the file browser: `conferir` runs
// on the browser's window once the file is read.
void tst_FormTamanhoTelaFluxos::consulta(const std::function<void(TfmConsultaDisquete &)> &conferir)
{
    QTemporaryDir raiz;
    qputenv("GDVORN_RAIZ", raiz.path().toLocal8Bit());
    test::insereTabelasDoVinculo(*m_tabelas);
    // The link type's description as long as the longest the table holds.
    m_tabelas->esvazia(QStringLiteral("tb8vinc"));
    m_tabelas->insere(QStringLiteral("tb8vinc"),
                      QVariantMap{{"CoVinculo", "10"}, {"NoVinculo", QString::fromUtf8(kVinculoLongo)}});
    // The establishment with the longest values a user can record: the panels' longest texts, the digits of
    // its counts, its telephone and its company's own code, every text field full, the long CNAE description.
    m_tabelas->esvazia(QStringLiteral("tb8cnae"));
    m_tabelas->insere(QStringLiteral("tb8cnae"), QVariantMap{{"CoCnae", "4711302"}, {"NoCnae", QString::fromUtf8(kCnaeLongo)}});
    const QString ano = QString::number(Configuracao().AnoBase);
    m_tabelas->insere(QStringLiteral("bd8emp"),
                      test::estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"},
                                                    {"NuVinculosEstabelecimento", "000001"},
                                                    {"NoRazaoEstabelecimento", "COMERCIAL DE ALIMENTOS E SUPERMERCADOS BOA VIAGEM LTDA"},
                                                    {"EdEstabelecimento", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK"},
                                                    {"NuEnderecoEstabelecimento", "123456"},
                                                    {"TxComplemEstabelecimento", "SALA 2 BLOCO B ANDAR 3"},
                                                    {"NoBairroEstabelecimento", "JARDIM DAS PALMEIRAS"},
                                                    {"TxUsoEstabelecimento", "123456789012"},
                                                    {"TxEmailEstabelecimento", "departamento.pessoal@supermercadosboaviagem.com"},
                                                    {"NuDDD", "61"},
                                                    {"NuTelefone", "33334444"},
                                                    {"InPorte", "2"},
                                                    {"InOptanteSimples", "1"},
                                                    {"InEncerramentoAtividade", "1"},
                                                    {"DaEncerramentoAtividade", "3112" + ano},
                                                    {"InParticipaPAT", "1"},
                                                    {"NuVinculoPatMaior5", "999999"},
                                                    {"NuVinculoPatMenor5", "999999"},
                                                    {"PoServicoProprio", "100"},
                                                    {"PoAdmCozinha", "000"},
                                                    {"PoRefeicaoConvenio", "000"},
                                                    {"PoRefeicaoTransportadora", "000"},
                                                    {"PoCestaAlimento", "000"},
                                                    {"PoAlimentacaoConvenio", "000"}}));
    // Its amounts the largest of their fields, and a CNPJ of every union.
    m_tabelas->insere(QStringLiteral("bd8vinc"),
                      QList<QVariantMap>{test::vinculoDeTeste(QStringLiteral("13000000010"),
                                                              {{"VaSalContratualEmpregado", "999999999"},
                                                               {"Va13ParcelaFinalEmpregado", "999999999"},
                                                               {"Va13AdiantamentoEmpregado", "999999999"},
                                                               {"VaGlobalSindical", "99999999"},
                                                               {"VaGlobalFerias", "99999999"},
                                                               {"CoCNPJPrimAssociativa", "33222111000100"},
                                                               {"VaGlobalPrimAssociativa", "99999999"}})});
    QVERIFY(QDir().mkpath(m_programa->folder() + QStringLiteral("Transmite")));
    QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QStringLiteral("101112"), QStringLiteral("15012011"),
                             false, false, nullptr),
             ResultadoGravacao::Concluida);
    const QString arquivo = Configuracao().CaminhoArquivoGerado;
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    bool conferida = false;
    janelas.then([&](QDialog &aberta) {
        auto &j = static_cast<TfmConsultaDisquete &>(aberta);
        j.VerificaArquivo(arquivo);
        QTRY_VERIFY(!j.VerificandoArquivo);
        conferir(j);
        conferida = true;
    });
    AbreConsulta(nullptr);
    QCOMPARE(caixas.boxes.size(), 0);
    QVERIFY(conferida);
}

// The file browser walked from its summary to the employee view: each page in reach, buttons included,
// whatever its own size.
void tst_FormTamanhoTelaFluxos::consultaNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QStringList vistas;
    consulta([&](TfmConsultaDisquete &j) {
        const auto confere = [&](TPaginaConsulta *pagina, QPushButton *seguinte) {
            QCOMPARE(j.PaginaAtual(), pagina);
            test::confere(j, QString());
            // A text longer than its room reads whole in its tool tip.
            for (QLineEdit *e : pagina->findChildren<QLineEdit *>()) {
                const QString texto = e->displayText().trimmed();
                if (e->isVisible() && e->fontMetrics().horizontalAdvance(texto) + 1 > test::larguraDoTexto(e))
                    QVERIFY2(e->toolTip() == texto, qPrintable(e->objectName() + QStringLiteral(": ") + texto));
            }
            vistas << pagina->objectName();
            if (seguinte)
                seguinte->click();
        };
        confere(j.fmConsulta01, j.fmConsulta01->bbDisquete);
        confere(j.fmConsulta02, j.fmConsulta02->bbConsultar);
        confere(j.fmConsulta03, j.fmConsulta03->bbEmpregados);
        confere(j.fmConsulta04, j.fmConsulta04->bbConsultar);
        confere(j.fmConsulta05, nullptr);
        // Each of the employee view's tabs.
        for (int i = 1; i < j.fmConsulta05->pcEmpregado->count(); ++i) {
            j.fmConsulta05->pcEmpregado->setCurrentIndex(i);
            test::confere(j, QString());
        }
    });
    QCOMPARE(vistas, (QStringList{"fmConsulta01", "fmConsulta02", "fmConsulta03", "fmConsulta04", "fmConsulta05"}));
}

// What the browser's lists and employee view show, whole in the font of the screen: every column of the
// establishment and employee lists with room for its value, the link type's long description on as many
// lines as it takes.
void tst_FormTamanhoTelaFluxos::textosDaConsulta()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    const auto colunasInteiras = [](const QTreeView *grade) {
        QVERIFY(grade->model()->rowCount() > 0);
        // Every column in the list's view, none past it.
        QTRY_VERIFY2(grade->header()->length() <= grade->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 em %3").arg(grade->objectName()).arg(grade->header()->length())
                                    .arg(grade->viewport()->width())));
        // The name column takes what is left of the list's width, never less than its title where the window
        // is narrower than the screen.
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            if (grade->header()->sectionResizeMode(c) == QHeaderView::Stretch) {
                const QWidget *janela = grade->window();
                QVERIFY2(grade->columnWidth(c) >= grade->header()->sectionSizeHint(c) ||
                             janela->frameGeometry().width() >= janela->screen()->availableGeometry().width() - 2,
                         qPrintable(QStringLiteral("%1: título em %2 pixels").arg(grade->objectName()).arg(grade->columnWidth(c))));
                continue;
            }
            const QString texto = grade->model()->index(0, c).data().toString();
            const int precisa = grade->fontMetrics().horizontalAdvance(texto) + 8;
            QVERIFY2(grade->columnWidth(c) >= precisa,
                     qPrintable(QStringLiteral("%1 coluna %2: %3 pixels para \"%4\" (%5)").arg(grade->objectName()).arg(c)
                                    .arg(grade->columnWidth(c)).arg(texto).arg(precisa)));
        }
    };
    consulta([&](TfmConsultaDisquete &j) {
        j.fmConsulta01->bbDisquete->click();
        QCOMPARE(j.PaginaAtual(), j.fmConsulta02);
        colunasInteiras(j.fmConsulta02->grEmp);
        j.fmConsulta02->bbConsultar->click();
        j.fmConsulta03->bbEmpregados->click();
        QCOMPARE(j.PaginaAtual(), j.fmConsulta04);
        colunasInteiras(j.fmConsulta04->grEmpregados);
        j.fmConsulta04->bbConsultar->click();
        QCOMPARE(j.PaginaAtual(), j.fmConsulta05);
        auto *vinculo = j.fmConsulta05->findChild<QLabel *>(QStringLiteral("edVinculo"));
        QVERIFY(vinculo);
        QVERIFY2(vinculo->text().endsWith(QString::fromUtf8(kVinculoLongo)), qPrintable(vinculo->text()));
        QTRY_VERIFY2(vinculo->contentsRect().height() >= vinculo->heightForWidth(vinculo->width()) - 2 * vinculo->frameWidth(),
                     qPrintable(QStringLiteral("%1 de %2").arg(vinculo->contentsRect().height())
                                    .arg(vinculo->heightForWidth(vinculo->width()))));
    });
}

// The recording wizard's responsible page: the inscription, telephone, CPF and birth date it shows read
// whole, the window within the screen.
void tst_FormTamanhoTelaFluxos::responsavelDaGravacao()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    umEstabelecimento();
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    bool conferida = false;
    janelas.then([&](QDialog &d) {
        d.findChild<TfmGravaDecl00 *>()->bbAvancar->click();
        auto *p02 = d.findChild<TfmGravaDecl02 *>();
        p02->ckSelecionarTudo->click();
        p02->bbAvancar->click();
        auto *p01 = d.findChild<TfmGravaDecl01 *>();
        QVERIFY(p01 && p01->isVisible());
        test::confere(d, QString());
        // The house number as long as it can be.
        p01->findChild<QLineEdit *>(QStringLiteral("deNumero"))->setText(QStringLiteral("123456"));
        for (const char *nome : {"mdInscricao", "deNumero", "deTelefone", "deCpfResponsavel", "deDataNasc"}) {
            auto *edit = p01->findChild<QLineEdit *>(QLatin1String(nome));
            QVERIFY2(edit, nome);
            const QFontMetrics fm = edit->fontMetrics();
            // The text's width and the frame and margins the edit's own size hint counts (17 "x" and those).
            const int precisa = fm.horizontalAdvance(edit->displayText()) + edit->sizeHint().width() -
                                17 * fm.horizontalAdvance(QLatin1Char('x'));
            QVERIFY2(!edit->displayText().trimmed().isEmpty() && edit->width() >= precisa,
                     qPrintable(QStringLiteral("%1: %2 pixels para \"%3\" (%4)").arg(QLatin1String(nome)).arg(edit->width())
                                    .arg(edit->displayText()).arg(precisa)));
        }
        conferida = true;
    });
    std::unique_ptr<TfmAssistente> assistente = CriaGravacao();
    assistente->inicia();
    ExecutaModal(*assistente);
    QVERIFY(conferida);
}

// The print wizard walked from its choice page to its selection: each page in reach, its options' captions
// whole, none scrolled sideways as it opens, and the line of an establishment of a long name whole.
void tst_FormTamanhoTelaFluxos::impressaoNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    umEstabelecimento(QString::fromUtf8(kRazaoLonga));
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QStringList vistas;
    janelas.then([&](QDialog &d) {
        auto &a = static_cast<TAssistenteImpressao &>(d);
        for (TPaginaGravacao *pagina : std::initializer_list<TPaginaGravacao *>{a.Escolha, a.Tipo, a.Ordem, a.Selecao}) {
            QCOMPARE(a.PaginaAtual(), static_cast<TPaginaAssistente *>(pagina));
            test::confere(d, QString());
            // An option's caption wraps only where the window has no room for it: its first line and the
            // word after it would not fit in the option.
            for (QRadioButton *opcao : pagina->findChildren<QRadioButton *>()) {
                const QStringList linhas = opcao->text().split(QLatin1Char('\n'));
                if (!opcao->isVisible() || linhas.size() < 2)
                    continue;
                const QFontMetrics fm = opcao->fontMetrics();
                const int alem = opcao->sizeHint().width() - fm.size(Qt::TextShowMnemonic, opcao->text()).width();
                const QString mais = linhas.at(0) + QLatin1Char(' ') + linhas.at(1).section(QLatin1Char(' '), 0, 0);
                QVERIFY2(fm.horizontalAdvance(mais) + alem > opcao->width(),
                         qPrintable(QStringLiteral("%1 quebrada em %2 pixels, tem %3")
                                        .arg(opcao->objectName()).arg(fm.horizontalAdvance(linhas.at(0))).arg(opcao->width())));
            }
            vistas << pagina->objectName();
            if (pagina != a.Selecao)
                pagina->bbAvancar->click();
        }
    });
    AbreImpressao(fmGDVORN, true);
    QCOMPARE(vistas, (QStringList{"fmRelatorio03", "fmRelatorio02", "fmRelatorio00", "fmRelatorio01"}));
}

// The check of inconsistencies on its list of establishments to tick: the line of an establishment of a long
// name whole, the page in reach.
void tst_FormTamanhoTelaFluxos::verificacaoNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    umEstabelecimento(QString::fromUtf8(kRazaoLonga));
    Configuracao().AnoBase = 2010;
    test::ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> assistente = CriaVerInco();
    assistente->inicia();
    bool conferida = false;
    test::ScriptedModal janelas;
    janelas.then([&](QDialog &aberta) {
        assistente->PaginaAtual()->findChild<QPushButton *>(QStringLiteral("btAvancar"))->click();
        QCOMPARE(assistente->PaginaAtual()->objectName(), QStringLiteral("fmVerInco01"));
        test::confere(aberta, QString());
        conferida = true;
    });
    ExecutaModal(*assistente);
    QVERIFY(conferida);
}

// The rectification's rules, a text to read: whole where the screen has room for it.
void tst_FormTamanhoTelaFluxos::regrasDaRetificacao()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    test::confereTextosALer([] {
        TfmRetifRegras regras;
        ExecutaModal(regras);
    });
}

void tst_FormTamanhoTelaFluxos::telas_data()
{
    test::LinhasDasTelas();
}

void tst_FormTamanhoTelaFluxos::telas()
{
    if (test::NumaTelaPedida())
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    QFETCH(int, dpi);
    QFETCH(int, pontos);
    QFETCH(QString, fonte);
    test::rodaNaTela(tela, {QStringLiteral("janelasNaTela"), QStringLiteral("consultaNaTela"),
                            QStringLiteral("textosDaConsulta"), QStringLiteral("responsavelDaGravacao"),
                            QStringLiteral("impressaoNaTela"), QStringLiteral("verificacaoNaTela"),
                            QStringLiteral("regrasDaRetificacao")},
                     dpi, pontos, fonte);
}

QTEST_MAIN(tst_FormTamanhoTelaFluxos)
#include "tst_FormTamanhoTelaFluxos.moc"
