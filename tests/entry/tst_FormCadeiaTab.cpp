// The keyboard's way through the entry windows, as a clerk who never takes the mouse walks it: Tab from the
// first control visits every control a value can be given in, in the window's order, across its tabs, and
// comes back to the start; Shift+Tab the same controls backwards, with no trap on the way. Each key moves the
// focus once, straight onto the control that keeps it (a radio group's button, not the group and then its
// button; never a hidden edit that passes it on), so that the last focus event a screen reader is told of
// names where the next key goes. Also: Ctrl+Tab and Ctrl+PageDown change tabs with the focus in the new
// page's first field, and the focus the program places shows as keyboard focus.

#include "app/QtAplicacao.h"
#include "entry/EntryForm.h"
#include "entry/FormEdits.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

using namespace gdvorn;

namespace {

// The control of the chain the focus is on: a radio group stands for its buttons.
QString parada()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(nenhum)");
    if (qobject_cast<RadioGroup *>(w->parentWidget()))
        return w->parentWidget()->objectName();
    return w->objectName();
}

// An establishment whose every field its check accepts, with the meal programme's counts open and a union
// membership, so that the chain runs through every tab.
QVariantMap estabelecimentoCompleto()
{
    return test::estabelecimentoDeTeste({{"InParticipaPAT", "1"},
                                         {"NuVinculoPatMaior5", "000005"},
                                         {"NuVinculoPatMenor5", "000005"},
                                         {"PoServicoProprio", "100"},
                                         {"InCentralizada", "2"},
                                         {"InSindicalizada", "1"}});
}

} // namespace

class tst_FormCadeiaTab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstalaLinhaUnica(); }
    void init()
    {
        m_programa = std::make_unique<test::ProgramaTeste>();
        test::insereLinha(QStringLiteral("bd8resp"), test::responsavelValido());
        test::insereLinha(QStringLiteral("bd8emp"), estabelecimentoCompleto());
        test::insereLinha(QStringLiteral("bd8vinc"), test::vinculoDeTeste(test::kPisBancada));
        test::contextoVinculo(test::kPisBancada, test::vinculoDeTeste(test::kPisBancada));
    }
    void cleanup() { m_programa.reset(); }

    void cadeia_data();
    void cadeia();
    void trocaDeAbaPeloTeclado_data();
    void trocaDeAbaPeloTeclado();
    void trocaDeAbaComCampoRecusadoAvisaUmaVez_data();
    void trocaDeAbaComCampoRecusadoAvisaUmaVez();
    void focoDoProgramaAparece();
    void recusaNumGrupo();

private:
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_FormCadeiaTab::cadeia_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QStringList>("ordem"); // from the first control; Tab after the last comes back to it

    QTest::newRow("establishment, every tab")
        << QStringLiteral("fmDadosEstab")
        << QStringList{"deUsoEmpresa", "dgTipoVorn", "deRazao", "cbEncerramento", "deDataEncerramento",
                       "dgEmAtividade", "meCeiVinc", "dbrTipoInscr",
                       // Informações Cadastrais
                       "deLogradouro", "deNumero", "deComplemento", "deBairro", "deCEP", "deMunicipio", "deDDD",
                       "deTelefone", "deEmail",
                       // Informações Econômicas
                       "deCNAE", "deNatJuridica", "deProprietarios", "deDataBase",
                       // (Cont): size, Simples, the meal programme's question, then its counts
                       "dgPorte", "dgOptanteSimples", "dgPat", "dePATVincMaior5", "dePATVincMenor5", "deServProprio",
                       "deAdmCozinha", "deRefeicaoTransportadora", "deRefeicaoConvenio", "deCestaAlimento",
                       "deAlimentacaoConvenio",
                       // Informações Sindicais: not centralised, so past the centralising CNPJ
                       "dbrCentralizada", "deSindical", "deValorSindical", "dbrSindicato", "deAssociativa",
                       "deValorAssociativa", "deAssistencial", "deValorAssistencial", "deConfederativa",
                       "deValorConfederativa",
                       // Vínculos is off for a declaration without employees
                       "BtOk", "BtCancelar", "BtAjuda"};
    QTest::newRow("responsible person")
        << QStringLiteral("fmDadosResp")
        << QStringList{"dbrTipoInscr", "mdInscricao", "deNome", "deLogradouro", "deNumero", "deComplemento",
                       "deBairro", "deCep", "deCodMunicipio", "deDDD", "deTelefone", "deCpfResponsavel", "deNomeResp",
                       "deDataNascResp", "deEmail", "bbOk", "bbCancelar"};
    QTest::newRow("link, every tab")
        << QStringLiteral("fmDadosEmpreg")
        << QStringList{"dePisPasep", "deNomeEmpregado", "deNascimento", "deRaca",
                       // no deficiency: past its type
                       "dgDeficiencia", "cbSexo", "deNacionalidade", "deInstrucao", "deCarteiraTrab",
                       "deCarteiraTrabSerie", "deCPF", "deUsoEmpregado",
                       "deAdmissao", "deTipoAdmissao", "edSalario", "deHoras", "deTipoSalContratual", "deCBO",
                       // no dismissal: on to the work place
                       "deVinculo", "deCodDeslig", "deMunicipioTrabalho",
                       "dePrimCod", "dePrimInicio", "dePrimFinal", "deSegCod", "deSegInicio", "deSegFinal", "deTerCod",
                       "deTerInicio", "deTerFinal", "deAfastQtDias",
                       // not a member: past the associations
                       "deCNPJSindical", "deValorSindical", "dbrSindicalizado", "deCNPJAssistencial",
                       "deValorAssistencial", "deCNPJConfederativa", "deValorConfederativa",
                       "edJaneiro", "deHorasJaneiro", "edFevereiro", "deHorasFevereiro", "edMarco", "deHorasMarco",
                       "edAbril", "deHorasAbril", "edMaio", "deHorasMaio", "edJunho", "deHorasJunho", "edJulho",
                       "deHorasJulho", "edAgosto", "deHorasAgosto", "edSetembro", "deHorasSetembro", "edOutubro",
                       "deHorasOutubro", "edNovembro", "deHorasNovembro", "edDezembro", "deHorasDezembro",
                       "deMesAdiantamento", "edAdiantamento", "deMesParcelaFinal", "edParcelaFinal",
                       "BtOk", "BtExcluir", "BtCancelar", "BtAjuda"};
    // The type chosen first; the CEI vinculado waits for a CNPJ typed, the activity for "Sem Empregados".
    QTest::newRow("new declaration")
        << QStringLiteral("fmNovaDecl")
        << QStringList{"dbrTipoInscr", "deInscricao", "dePrefixo", "deRazao", "deUsoEmpresa", "dgTipoVorn", "btOk",
                       "BtCancelar"};
}

void tst_FormCadeiaTab::cadeia()
{
    QFETCH(QString, janela);
    QFETCH(QStringList, ordem);
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QStringList frente, tras, duplas;
    janelas.then([&](QDialog &aberta) {
        // The new declaration asks for the inscription's type before anything else.
        if (auto *cnpj = aberta.findChild<QRadioButton *>(QStringLiteral("rbTipoCNPJ"));
            cnpj && janela == QLatin1String("fmNovaDecl"))
            QTest::mouseClick(cnpj, Qt::LeftButton);
        auto *primeiro = aberta.findChild<QWidget *>(ordem.first());
        QVERIFY(primeiro);
        primeiro->setFocus(Qt::OtherFocusReason);
        QCOMPARE(parada(), ordem.first());
        int trocas = 0;
        const auto conexao = connect(qApp, &QApplication::focusChanged, this, [&trocas] { ++trocas; });
        const auto anda = [&](int tecla, QStringList &visto) {
            for (int i = 0; i < ordem.size(); ++i) {
                trocas = 0;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
                visto << parada();
                // One focus change per key: the focus event told last names the control that has it.
                if (trocas != 1)
                    duplas << QStringLiteral("%1 (%2)").arg(parada()).arg(trocas);
            }
        };
        anda(Qt::Key_Tab, frente);
        anda(Qt::Key_Backtab, tras);
        disconnect(conexao);
    });
    QVERIFY(test::AbreJanelaDeEntrada(janela));
    QCOMPARE(janelas.shown.size(), 1);
    QCOMPARE(frente, ordem.mid(1) << ordem.first());
    QStringList inverso(ordem.crbegin(), ordem.crend());
    QCOMPARE(tras, inverso);
    QVERIFY2(duplas.isEmpty(), qPrintable(duplas.join(QLatin1String(", "))));
}

void tst_FormCadeiaTab::trocaDeAbaPeloTeclado_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("foco"); // after the key, from the street on the first tab
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QStringLiteral("deCNAE");
    QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << QStringLiteral("deCNAE");
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << QStringLiteral("dbrCentralizada");
    QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier)
                                 << QStringLiteral("dbrCentralizada");
}

void tst_FormCadeiaTab::trocaDeAbaPeloTeclado()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, foco);
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QString visto, aba;
    janelas.then([&](QDialog &aberta) {
        auto *rua = aberta.findChild<QWidget *>(QStringLiteral("deLogradouro"));
        rua->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(rua, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        visto = parada();
        auto *abas = aberta.findChild<QTabWidget *>(QStringLiteral("pcInformacoes"));
        aba = abas->currentWidget()->objectName();
        // The field reached takes what is typed next.
        QVERIFY(QApplication::focusWidget() && abas->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    });
    QVERIFY(test::AbreJanelaDeEntrada(QStringLiteral("fmDadosEstab")));
    QCOMPARE(visto, foco);
    QCOMPARE(aba, foco == QLatin1String("deCNAE") ? QStringLiteral("tEconomicas") : QStringLiteral("tSindicais"));
}

// A field whose check refuses its value without holding the tab (a wrong CEI vinculado): the switch of tab
// tells the message once, and the new page is reached.
void tst_FormCadeiaTab::trocaDeAbaComCampoRecusadoAvisaUmaVez_data()
{
    QTest::addColumn<int>("tecla"); // 0: a click on the next tab
    QTest::addColumn<int>("modificadores");
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier);
    QTest::newRow("click") << 0 << 0;
}

void tst_FormCadeiaTab::trocaDeAbaComCampoRecusadoAvisaUmaVez()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QString aba;
    janelas.then([&](QDialog &aberta) {
        auto *cei = aberta.findChild<QLineEdit *>(QStringLiteral("meCeiVinc"));
        auto *abas = aberta.findChild<QTabWidget *>(QStringLiteral("pcInformacoes"));
        cei->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(cei, QStringLiteral("123456789012"));
        if (tecla) {
            QTest::keyClick(cei, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        } else {
            QTabBar *barra = abas->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->currentIndex() + 1).center());
        }
        QCoreApplication::processEvents();
        aba = abas->currentWidget()->objectName();
        if (tecla)
            QVERIFY2(QApplication::focusWidget() && abas->currentWidget()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(parada()));
    });
    QVERIFY(test::AbreJanelaDeEntrada(QStringLiteral("fmDadosEstab")));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(aba, QStringLiteral("tEconomicas"));
}

// Enter onto a radio group, as the form moves the focus: the button shows its focus frame at once, as after a
// Tab, not only once Tab has been pressed.
void tst_FormCadeiaTab::focoDoProgramaAparece()
{
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    bool mostrado = false;
    janelas.then([&](QDialog &aberta) {
        aberta.setAttribute(Qt::WA_KeyboardFocusChange, false);
        auto *uso = aberta.findChild<QWidget *>(QStringLiteral("deUsoEmpresa"));
        uso->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(uso, Qt::Key_Return);
        auto *botao = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        QVERIFY(botao);
        QStyleOptionButton opcao;
        opcao.initFrom(botao);
        mostrado = (opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_KeyboardFocusChange);
    });
    QVERIFY(test::AbreJanelaDeEntrada(QStringLiteral("fmDadosEstab")));
    QVERIFY(mostrado);
}

// Ok refused by the size question, on another tab: the focus goes from Ok straight onto the question's first
// button (none chosen), not to the group and then its button.
void tst_FormCadeiaTab::recusaNumGrupo()
{
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    QVariantMap semPorte = estabelecimentoCompleto();
    semPorte.insert(QStringLiteral("InPorte"), QString());
    test::insereLinha(QStringLiteral("bd8emp"), semPorte);
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QString foco;
    int trocas = 0;
    janelas.then([&](QDialog &aberta) {
        auto *ok = aberta.findChild<QPushButton *>(QStringLiteral("BtOk"));
        aberta.findChild<QWidget *>(QStringLiteral("deLogradouro"))->setFocus(Qt::OtherFocusReason);
        const auto conexao = connect(qApp, &QApplication::focusChanged, this, [&trocas] { ++trocas; });
        QTest::mouseClick(ok, Qt::LeftButton);
        disconnect(conexao);
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    });
    QVERIFY(test::AbreJanelaDeEntrada(QStringLiteral("fmDadosEstab")));
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(foco, QStringLiteral("dgPorteMicro"));
    QCOMPARE(trocas, 2); // onto Ok, then onto the button
}

QTEST_MAIN(tst_FormCadeiaTab)
#include "tst_FormCadeiaTab.moc"
