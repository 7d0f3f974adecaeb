// What a screen reader hears on the accessibility bus of a real session: a choice box tells its name and its
// choice; a field is heard focused before it changes as it takes the focus (its amount made ready, its cursor
// placed); after the keys of a move the last focus event names the control that has the focus, also where a
// group hands the focus on, and no focus event names a control of a page not shown; a check list tells its
// row and its ticks.

#include "app/QtNomesAcessiveis.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "entry/ufmDadosEstab.h"
#include "workflows/ufmGravaDecl.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureConsistencia.h"
#include "LeitorDeTela.h"
#include "ProgramFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

bool ehFoco(const QString &evento)
{
    return evento.startsWith(QLatin1String("focus:|")) ||
           (evento.startsWith(QLatin1String("object:state-changed:focused|")) && evento.endsWith(QLatin1String("|1")));
}

// The events of the control named `nome`.
QStringList doControle(const QStringList &eventos, const QString &nome)
{
    QStringList dele;
    for (const QString &e : eventos)
        if (e.section(QLatin1Char('|'), 2, 2) == nome)
            dele << e;
    return dele;
}

QString ultimoFoco(const QStringList &eventos)
{
    for (qsizetype i = eventos.size() - 1; i >= 0; --i)
        if (eventos[i].startsWith(QLatin1String("focus:|")))
            return eventos[i];
    return QString();
}

} // namespace

class tst_FormLeitorTelaReal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_leitor = std::make_unique<LeitorDeTela>();
        QVERIFY2(m_leitor->pronto(), qPrintable(m_leitor->falha()));
    }
    void cleanupTestCase() { m_leitor.reset(); }

    void caixaDizNomeEEscolha();
    void focoAntesDoCampo_data();
    void focoAntesDoCampo();
    void ultimoFocoNoAssistente();
    void recusaNaoDizOutraPagina();
    void listaMarcadaDizLinhaEMarca();

private:
    std::unique_ptr<LeitorDeTela> m_leitor;
};

// The sex box of the link form, its choice changed with Down on the closed box: the reader finds the caption as
// its name, and the choice as its text and as the selected item of its list, where a reader looks for it.
void tst_FormLeitorTelaReal::caixaDizNomeEEscolha()
{
    BancadaDadosEmpreg b;
    b.abre();
    auto *sexo = b.w<QComboBox>("cbSexo");
    b.vaiPara("tDadosPessoais");
    sexo->setFocus(Qt::TabFocusReason);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|combo box|Sexo|0"));
    const QString antes = sexo->currentText();
    QTest::keyClick(sexo, antes.startsWith(QLatin1Char('1')) ? Qt::Key_Down : Qt::Key_Up);
    // With a reader there, Qt hands each key to it first and takes it back when it answers.
    QTRY_VERIFY_WITH_TIMEOUT(sexo->currentText() != antes, kEsperaTela);
    const QString escolha = sexo->currentText();
    QVERIFY(m_leitor->ouveAte().join(QLatin1Char('\n')).contains(QLatin1String("|combo box|Sexo|")));
    const QStringList descricao = m_leitor->descreveFoco().split(QLatin1Char('|'));
    QCOMPARE(descricao.size(), 5);
    QCOMPARE(descricao[0], QStringLiteral("combo box"));
    QCOMPARE(descricao[1], QStringLiteral("Sexo"));
    QCOMPARE(descricao[3], escolha); // its text
    QCOMPARE(descricao[4], escolha); // its list's selected item
}

void tst_FormLeitorTelaReal::focoAntesDoCampo_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("campo");
    QTest::newRow("amount (Salário Contratual)") << "tAdmissao" << "edSalario";
    QTest::newRow("monthly pay") << "tRemuneracoes" << "edJaneiro";
    QTest::newRow("union amount") << "tSindicais" << "deValorSindical";
    QTest::newRow("masked date") << "tDadosPessoais" << "deNascimento";
    QTest::newRow("masked CPF") << "tDadosPessoais" << "deCPF";
}

// The field reached by Tab: of what the reader hears of it, the focus comes first, then the field made ready.
void tst_FormLeitorTelaReal::focoAntesDoCampo()
{
    QFETCH(QString, pagina);
    QFETCH(QString, campo);
    BancadaDadosEmpreg b;
    b.abre();
    b.vaiPara(qPrintable(pagina));
    QWidget *w = b.w(qPrintable(campo));
    m_leitor->ouveAte();
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(b.foco(), campo);
    const QStringList dele = doControle(m_leitor->ouveAte(), w->accessibleName());
    const QString ouvido = QLatin1Char('\n') + dele.join(QLatin1Char('\n'));
    // The field made ready (its text, caret or selection): what this case is about.
    QVERIFY2(dele.size() > 1 && !std::all_of(dele.cbegin(), dele.cend(), ehFoco), qPrintable(ouvido));
    QVERIFY2(ehFoco(dele.first()), qPrintable(ouvido));
    QCOMPARE(ultimoFoco(dele), QStringLiteral("focus:|text|") + w->accessibleName() + QStringLiteral("|0"));
}

// The recording wizard's responsible page: Space on CNPJ, Tab. The group of the type, passed by, hands the
// focus to the inscription inside its own focus-in: the last focus event names the inscription.
void tst_FormLeitorTelaReal::ultimoFocoNoAssistente()
{
    FixtureTabelas tabelas;
    preencheTabelasValidas(tabelas);
    tabelas.insere(QStringLiteral("bd8resp"), responsavelValido());
    ProgramFixture programa(tabelas);
    programa.create(fmGDVORN);
    ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> a = CriaGravacao();
    a->show();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.get(), kEsperaTela));
    auto *p = a->findChild<TPaginaAssistente *>(QStringLiteral("fmGravaDecl01"));
    QVERIFY(p);
    a->mostra(p);
    auto *cnpj = p->findChild<QRadioButton *>(QStringLiteral("rbCNPJ"));
    QVERIFY(cnpj);
    cnpj->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    QTest::keyClick(cnpj, Qt::Key_Space);
    QTest::keyClick(cnpj, Qt::Key_Tab);
    // The keys reach the page once the reader has seen them.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget()->objectName(), QStringLiteral("mdInscricao"), kEsperaTela);
    const QStringList eventos = m_leitor->ouveAte();
    QCOMPARE(ultimoFoco(eventos), QStringLiteral("focus:|text|Inscrição - Número|0"));
    a->close();
}

// The establishment form, "00" in the data-base month of a declaration with employees, left by Tab: the move
// heads for the size on the next page, the check refuses the month (its box answered) and the focus stays on
// it. The last focus event names the month, and none a radio button of a page the form does not show.
void tst_FormLeitorTelaReal::recusaNaoDizOutraPagina()
{
    ProgramaTeste programa;
    ScriptedPresenter caixas;
    insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}}));
    TfmDadosEstab estab;
    estab.AnoEstab = QStringLiteral("2010");
    estab.InscricaoEstab = QStringLiteral("11222333000181");
    estab.PrefixoEstab = QStringLiteral("01");
    estab.show();
    estab.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&estab, kEsperaTela));
    estab.BtAjuda->setFocus(Qt::OtherFocusReason);
    estab.pcInformacoes->setCurrentWidget(estab.tEconomicas);
    estab.deDataBase->setFocus(Qt::TabFocusReason);
    estab.deDataBase->selectAll();
    QTest::keyClicks(estab.deDataBase, QStringLiteral("00"));
    m_leitor->ouveAte();
    QTest::keyClick(estab.deDataBase, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(caixas.textos(), QStringList{textoDaMensagem(QStringLiteral("0070"))}, kEsperaTela);
    QCOMPARE(QApplication::focusWidget(), estab.deDataBase);
    QCOMPARE(estab.pcInformacoes->currentWidget(), estab.tEconomicas);
    const QStringList eventos = m_leitor->ouveAte();
    const QString ouvido = QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|text|") + estab.deDataBase->accessibleName() +
                                        QStringLiteral("|0"),
             qPrintable(ouvido));
    for (const QRadioButton *b : estab.findChildren<QRadioButton *>()) {
        if (b->isVisible())
            continue;
        const QStringList dele = doControle(eventos, b->accessibleName().isEmpty() ? b->text() : b->accessibleName());
        QVERIFY2(std::none_of(dele.cbegin(), dele.cend(), ehFoco), qPrintable(ouvido));
    }
    estab.close();
}

// The wizards' check list: entered by Tab, the reader hears the row the list is on, not only the list; a tick
// made with Space is heard on that row.
void tst_FormLeitorTelaReal::listaMarcadaDizLinhaEMarca()
{
    QDialog janela;
    auto *antes = new QLineEdit(&janela);
    NomeiaCampo(antes, QStringLiteral("Antes"));
    auto *lista = new TListaMarcada(&janela);
    NomeiaCampo(lista, QStringLiteral("Empresas"));
    for (const char *empresa : {"EMPRESA UM", "EMPRESA DOIS"})
        (new QListWidgetItem(QString::fromLatin1(empresa), lista))->setCheckState(Qt::Unchecked);
    auto *l = new QVBoxLayout(&janela);
    l->addWidget(antes);
    l->addWidget(lista);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela, kEsperaTela));
    antes->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    QTest::keyClick(antes, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), lista, kEsperaTela);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|list item|EMPRESA UM|0"));
    QTest::keyClick(lista, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(lista->item(0)->checkState(), Qt::Checked, kEsperaTela);
    QVERIFY(m_leitor->ouveAte().contains(QStringLiteral("object:state-changed:checked|list item|EMPRESA UM|1")));
}

GDVORN_TESTE_LEITOR_TELA_REAL(tst_FormLeitorTelaReal)
#include "tst_FormLeitorTelaReal.moc"
