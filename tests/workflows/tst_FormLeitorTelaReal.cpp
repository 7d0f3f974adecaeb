// What a screen reader hears on the accessibility bus of a real session: a choice box tells its name and its
// choice; a field is heard focused before it changes as it takes the focus (its amount made ready, its cursor
// placed); after the keys of a move the last focus event names the control that has the focus, also where a
// group hands the focus on, and no focus event names a control of a page not shown; a check list tells its
// row and its ticks. Each move of the focus is one focus event, before the control's other events; a choice
// box's new choice is its item focused; results, a code's meaning and a grid's row are heard with the focus, and
// so are a window's instructions and a wizard page's text as it is shown, once: a wizard opening is not heard with its
// texts and then with the focus saying them again.

#include "app/QtNomesAcessiveis.h"
#include "app/udmDadosResp.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "entry/FormEdits.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmExclMult.h"
#include "listview/QtLvListview.h"
#include "rules/ufmVerInco.h"
#include "rules/ugConsistencia.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmTransmite.h"
#include "workflows/ufmTransmiteLista.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureConsistencia.h"
#include "LinhasDeclaracao.h"
#include "LeitorDeTela.h"
#include "ProgramFixture.h"
#include "VolumesTransmissao.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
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

// `janela` shown with an edit above `lista`, the focus moved by Tab from the edit into the list: the events heard
// of the move (none if the window or the list never took the focus).
QStringList entraPorTab(QDialog &janela, QWidget *lista, LeitorDeTela &leitor)
{
    auto *antes = new QLineEdit(&janela);
    NomeiaCampo(antes, QStringLiteral("Antes"));
    auto *l = new QVBoxLayout(&janela);
    l->addWidget(antes);
    l->addWidget(lista);
    QWidget::setTabOrder(antes, lista);
    janela.show();
    janela.activateWindow();
    if (!QTest::qWaitForWindowActive(&janela, kEsperaTela))
        return {};
    antes->setFocus(Qt::TabFocusReason);
    leitor.ouveAte();
    QTest::keyClick(antes, Qt::Key_Tab);
    if (!QTest::qWaitFor([lista] { return QApplication::focusWidget() == lista; }, kEsperaTela))
        return {};
    return leitor.ouveAte();
}

// The recording wizard shown, over the code tables and a responsible person (and an establishment of the year,
// for page 00 to go on).
struct Gravacao {
    explicit Gravacao(bool comEstabelecimento = false)
    {
        preencheTabelasValidas(tabelas);
        tabelas.insere(QStringLiteral("bd8resp"), responsavelValido());
        if (comEstabelecimento)
            tabelas.insere(QStringLiteral("bd8emp"), estabelecimentoDeTeste());
        programa = std::make_unique<ProgramFixture>(tabelas);
        programa->create(fmGDVORN);
        assistente = CriaGravacao();
        assistente->show();
        assistente->activateWindow();
    }
    FixtureTabelas tabelas;
    std::unique_ptr<ProgramFixture> programa;
    ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> assistente;
};

// The stored establishment 11.222.333/0001-81 of 2010 in its form, shown and active.
struct FormEstab {
    explicit FormEstab(const QVariantMap &mudancas = {})
    {
        insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste(mudancas));
        form = std::make_unique<TfmDadosEstab>();
        form->AnoEstab = QStringLiteral("2010");
        form->InscricaoEstab = QStringLiteral("11222333000181");
        form->PrefixoEstab = QStringLiteral("01");
        form->show();
        form->activateWindow();
    }
    ~FormEstab() { form->close(); }
    // `campo` focused by Tab, on its page shown.
    bool foca(QWidget *campo)
    {
        for (int i = 0; i < form->pcInformacoes->count(); ++i)
            if (form->pcInformacoes->widget(i)->isAncestorOf(campo))
                form->pcInformacoes->setCurrentIndex(i);
        campo->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([campo] { return QApplication::focusWidget() == campo; }, kEsperaTela);
    }
    ProgramaTeste programa;
    ScriptedPresenter caixas;
    std::unique_ptr<TfmDadosEstab> form;
};

// The transmission window over a "Transmite" folder holding one recorded volume.
struct Transmissao {
    Transmissao()
    {
        qputenv("GDVORN_RAIZ", raiz.path().toLocal8Bit());
        programa = std::make_unique<ProgramFixture>(tabelas);
        config = std::make_unique<TConfiguracao>();
        configAnterior = setConfiguracao(config.get());
        const QString pasta = programa->folder() + QStringLiteral("Transmite");
        QDir().mkpath(pasta);
        volumeGravado = gravaVolume(pasta + QLatin1Char('/') + nomeVolume(1));
    }
    ~Transmissao()
    {
        janela.reset();
        programa.reset();
        setConfiguracao(configAnterior);
        qunsetenv("GDVORN_RAIZ");
    }
    QTemporaryDir raiz;
    FixtureTabelas tabelas;
    std::unique_ptr<ProgramFixture> programa;
    std::unique_ptr<TConfiguracao> config;
    TConfiguracao *configAnterior = nullptr;
    ScriptedPresenter caixas;
    bool volumeGravado = false;
    std::unique_ptr<TfmTransmite> janela;
};

// A check list of two rows, named "Empresas": the wizards' or the transmission window's.
QWidget *listaDeMarcas(const QString &tipo, QWidget *pai)
{
    if (tipo == QLatin1String("wizard")) {
        auto *lista = new TListaMarcada(pai);
        NomeiaCampo(lista, QStringLiteral("Empresas"));
        for (const char *empresa : {"EMPRESA UM", "EMPRESA DOIS"})
            (new QListWidgetItem(QString::fromLatin1(empresa), lista))->setCheckState(Qt::Unchecked);
        return lista;
    }
    auto *lista = new lv::QtLvListview(pai);
    NomeiaCampo(lista, QStringLiteral("Empresas"));
    ConfiguraListaTransmissao(*lista, nullptr);
    ListaTransmissaoComMarcas(*lista, true);
    MantemMarcaESelecao(*lista);
    for (int i = 0; i < 2; ++i) {
        lv::TLvItem *item = lista->Items().Add();
        const QStringList legendas{"", QString("10%1").arg(i), QString("11.222.333/0001-4%1").arg(i), "0", "001", "1", "5", "",
                                   QString("Empresa %1").arg(i)};
        for (int c = 0; c < legendas.size(); ++c)
            item->SetCaptions(c, legendas[c]);
    }
    return lista;
}

bool marcado(const QString &estados)
{
    return estados.section(QLatin1Char('|'), 1).split(QLatin1Char(';')).contains(QStringLiteral("checked"));
}

// A key by its name in the tables below: "Tab", "Backtab" (Shift+Tab), "Ctrl+Tab".
void tecla(QWidget *w, const QString &nome)
{
    if (nome == QLatin1String("Backtab"))
        QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(w, Qt::Key_Tab, nome == QLatin1String("Ctrl+Tab") ? Qt::ControlModifier : Qt::NoModifier);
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

    void teclasOuvidasAntesDaMarca();
    void caixaDizNomeEEscolha();
    void focoAntesDoCampo_data();
    void focoAntesDoCampo();
    void ultimoFocoNoAssistente();
    void recusaNaoDizOutraPagina();
    void listaMarcadaDizLinhaEMarca_data();
    void listaMarcadaDizLinhaEMarca();
    void umFocoPorMudanca();
    void escolhaDitaNaSeta();
    void resultadoOuvidoNaGravacao();
    void codigoOuvidoComSignificado();
    void gradeDizLinhaNaEntrada();
    void dialogoFechadoCala();
    void outraPaginaDitaPeloFoco_data();
    void outraPaginaDitaPeloFoco();
    void ctrlTabDizAPagina();
    void caixaDoDriveDizEscolha();
    void instrucoesDaTransmissaoOuvidas_data();
    void instrucoesDaTransmissaoOuvidas();
    void paginaNovaOuvidaAoAvancar_data();
    void paginaNovaOuvidaAoAvancar();
    void pilhaSemNomeCalada_data();
    void pilhaSemNomeCalada();
    void passagemDaCriticaCala_data();
    void passagemDaCriticaCala();
    void textoDoAssistenteOuvidoUmaVez_data();
    void textoDoAssistenteOuvidoUmaVez();
    void legendaAntesDoFocoOuvida_data();
    void legendaAntesDoFocoOuvida();
    void caixaDaCriticaAntesDoCampo_data();
    void caixaDaCriticaAntesDoCampo();

private:
    std::unique_ptr<LeitorDeTela> m_leitor;
};

// What is typed before ouveAte is heard in it, also when the program's bridge to the reader holds each key for a
// tenth of a second (the reader's registry slow to answer): "00" typed into a field is heard as its two
// insertions, and the next ouveAte hears nothing of them.
void tst_FormLeitorTelaReal::teclasOuvidasAntesDaMarca()
{
    QDialog janela;
    auto *campo = new QLineEdit(&janela);
    NomeiaCampo(campo, QStringLiteral("Mês"));
    (new QVBoxLayout(&janela))->addWidget(campo);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela, kEsperaTela));
    campo->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    QStringList digitados;
    {
        RegistroParado lento;
        QVERIFY(lento.parado());
        QTest::keyClicks(campo, QStringLiteral("00"));
        digitados = doControle(m_leitor->ouveAte(), campo->accessibleName());
        QCOMPARE(campo->text(), QStringLiteral("00"));
    }
    const QString ouvido = QLatin1Char('\n') + digitados.join(QLatin1Char('\n'));
    for (const char *insercao : {"object:text-changed:insert|text|Mês|0", "object:text-changed:insert|text|Mês|1"})
        QVERIFY2(digitados.contains(QString::fromUtf8(insercao)), qPrintable(insercao + ouvido));
    const QStringList depois = doControle(m_leitor->ouveAte(), campo->accessibleName());
    QVERIFY2(depois.isEmpty(), qPrintable(QLatin1Char('\n') + depois.join(QLatin1Char('\n'))));
}

// The sex box of the link form, its choice changed with Down on the closed box, left and entered again: the
// reader finds the caption as its name, and the choice as its text and as the selected item of its list, where a
// reader looks for it, and not again as its description.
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
    b.w("BtAjuda")->setFocus(Qt::TabFocusReason);
    sexo->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|combo box|Sexo|0"));
    const QStringList descricao = m_leitor->descreveFoco().split(QLatin1Char('|'));
    QCOMPARE(descricao.size(), 5);
    QCOMPARE(descricao[0], QStringLiteral("combo box"));
    QCOMPARE(descricao[1], QStringLiteral("Sexo"));
    QVERIFY(descricao[2] != escolha); // said once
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

// The field reached by Tab: of what the reader hears of it, the focus comes first, then the field made ready;
// the field left by Tab is silent.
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
    // The text it is made ready with is read with the focus, not heard again as if typed.
    for (const QString &e : dele)
        QVERIFY2(!e.startsWith(QLatin1String("object:text-changed")), qPrintable(ouvido));
    // Left, the field's text (its selection undone, its value shown as kept) says nothing.
    QTest::keyClick(w, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != w, kEsperaTela);
    const QStringList saida = doControle(m_leitor->ouveAte(), w->accessibleName());
    for (const QString &e : saida)
        QVERIFY2(!e.startsWith(QLatin1String("object:text-")), qPrintable(QLatin1Char('\n') + saida.join(QLatin1Char('\n'))));
}

// The recording wizard's responsible page: Space on CNPJ, Tab. The group of the type, passed by, hands the
// focus to the inscription inside its own focus-in: the last focus event names the inscription.
void tst_FormLeitorTelaReal::ultimoFocoNoAssistente()
{
    Gravacao g;
    TfmAssistente *a = g.assistente.get();
    QVERIFY(QTest::qWaitForWindowActive(a, kEsperaTela));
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

void tst_FormLeitorTelaReal::listaMarcadaDizLinhaEMarca_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("wizard's check list") << "wizard";
    QTest::newRow("transmission list") << "transmission";
}

// A check list entered by Tab: the reader hears the row, not only the list, as a check box, which a reader tells
// "checked" or "not checked" (Qt's list item, whose checkable state its bridge leaves out, is told "checked" and
// nothing when not ticked). Space ticks it and clears it again, each heard on that row with its state.
void tst_FormLeitorTelaReal::listaMarcadaDizLinhaEMarca()
{
    QFETCH(QString, tipo);
    QDialog janela;
    janela.resize(700, 300);
    QWidget *lista = listaDeMarcas(tipo, &janela);
    auto *marcas = qobject_cast<TListaMarcada *>(lista);
    auto *transmissao = dynamic_cast<lv::QtLvListview *>(lista);
    // The first row's tick, as the list holds it.
    const auto primeiraMarcada = [&] {
        return marcas ? marcas->item(0)->checkState() == Qt::Checked : transmissao->Items()[0]->Checked();
    };
    QStringList eventos = entraPorTab(janela, lista, *m_leitor);
    if (transmissao) {
        // The list takes the keyboard on no row: Down comes to the first one. With a reader there, Qt hands each
        // key to it first and takes it back when it answers.
        QTest::keyClick(transmissao->viewport(), Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(transmissao->Items()[0]->Focused(), kEsperaTela);
        eventos = m_leitor->ouveAte();
    }
    const QString foco = ultimoFoco(eventos);
    QVERIFY2(foco.startsWith(QLatin1String("focus:|check box|")), qPrintable(QLatin1Char('\n') + eventos.join(QLatin1Char('\n'))));
    const QString linha = foco.section(QLatin1Char('|'), 2, 2);
    QVERIFY(!linha.isEmpty());
    QString estados = m_leitor->estadosDoFoco();
    QVERIFY2(estados.startsWith(QLatin1String("check box|")), qPrintable(estados));
    const bool antes = marcado(estados);
    QCOMPARE(antes, primeiraMarcada());
    for (const bool agora : {!antes, antes}) {
        QTest::keyClick(transmissao ? transmissao->viewport() : lista, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(primeiraMarcada(), agora, kEsperaTela);
        eventos = m_leitor->ouveAte();
        const QString marca = QStringLiteral("object:state-changed:checked|check box|") + linha + QLatin1Char('|') +
                              QString::number(agora ? 1 : 0);
        QVERIFY2(eventos.contains(marca), qPrintable(marca + QLatin1Char('\n') + eventos.join(QLatin1Char('\n'))));
        estados = m_leitor->estadosDoFoco();
        QVERIFY2(estados.startsWith(QLatin1String("check box|")) && marcado(estados) == agora, qPrintable(estados));
    }
}

// The link form's personal page, six Tabs from the birth date (a group's option and a choice box among them):
// each Tab is heard as one focus event naming the control that has the focus, the control never told
// unfocused on the way, nothing of it heard before its focus, and nothing of the selection of the one left.
void tst_FormLeitorTelaReal::umFocoPorMudanca()
{
    BancadaDadosEmpreg b;
    b.abre();
    b.vaiPara("tDadosPessoais");
    b.w("deNascimento")->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    for (int i = 0; i < 6; ++i) {
        QWidget *antes = QApplication::focusWidget();
        const QString nomeAntes = QAccessible::queryAccessibleInterface(antes)->text(QAccessible::Name);
        QTest::keyClick(antes, Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != antes, kEsperaTela);
        QWidget *agora = QApplication::focusWidget();
        const QString nome = QAccessible::queryAccessibleInterface(agora)->text(QAccessible::Name);
        const QStringList eventos = m_leitor->ouveAte();
        const QString ouvido = agora->objectName() + QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
        QStringList focos;
        for (const QString &e : eventos)
            if (e.startsWith(QLatin1String("focus:|")))
                focos << e;
        QVERIFY2(focos.size() == 1 && focos.last().section(QLatin1Char('|'), 2, 2) == nome, qPrintable(ouvido));
        const QStringList dele = doControle(eventos, nome);
        QVERIFY2(!dele.isEmpty() && ehFoco(dele.first()), qPrintable(ouvido));
        QVERIFY2(!dele.contains(QStringLiteral("object:state-changed:focused|") + focos.first().section(QLatin1Char('|'), 1, 1) +
                                QLatin1Char('|') + nome + QStringLiteral("|0")),
                 qPrintable(ouvido));
        // The field left undoes its selection unheard: a reader would say "text unselected" first.
        for (const QString &e : doControle(eventos, nomeAntes))
            QVERIFY2(!e.startsWith(QLatin1String("object:text-selection-changed|")), qPrintable(ouvido));
    }
}

// Down and Up on the closed sex box: each new choice is heard once, as its item focused, as a toolkit's box tells
// it (a reader finds no selection on Qt's box).
void tst_FormLeitorTelaReal::escolhaDitaNaSeta()
{
    BancadaDadosEmpreg b;
    b.abre();
    auto *sexo = b.w<QComboBox>("cbSexo");
    b.vaiPara("tDadosPessoais");
    sexo->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    const bool primeira = sexo->currentIndex() <= 0;
    for (Qt::Key tecla : primeira ? QList<Qt::Key>{Qt::Key_Down, Qt::Key_Up} : QList<Qt::Key>{Qt::Key_Up, Qt::Key_Down}) {
        const QString antes = sexo->currentText();
        QTest::keyClick(sexo, tecla);
        QTRY_VERIFY_WITH_TIMEOUT(sexo->currentText() != antes, kEsperaTela);
        const QStringList eventos = m_leitor->ouveAte();
        QStringList focos;
        for (const QString &e : eventos)
            if (e.startsWith(QLatin1String("focus:|")))
                focos << e;
        QVERIFY2(focos == QStringList{QStringLiteral("focus:|list item|") + sexo->currentText() + QStringLiteral("|0")},
                 qPrintable(QLatin1Char('\n') + eventos.join(QLatin1Char('\n'))));
    }
}

// The recording wizard's result page after an analysis with errors: the control that takes the focus tells
// that the file was not written.
void tst_FormLeitorTelaReal::resultadoOuvidoNaGravacao()
{
    Gravacao g;
    TfmAssistente *a = g.assistente.get();
    QVERIFY(QTest::qWaitForWindowActive(a, kEsperaTela));
    auto *p = a->findChild<TfmGravaDecl03 *>(QStringLiteral("fmGravaDecl03"));
    QVERIFY(p);
    dmDadosResp->ResultadoConsistencia = Consistencia::HaErros;
    m_leitor->ouveAte();
    a->mostra(p);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|push button|Relatório Erros|0"));
    const QString descricao = m_leitor->descreveFoco().section(QLatin1Char('|'), 2, 2);
    QVERIFY2(descricao.contains(u"Os erros impedem a geração do arquivo"), qPrintable(descricao));
    a->close();
}

// The race code of the link form, typed, left and entered again: heard with its meaning.
void tst_FormLeitorTelaReal::codigoOuvidoComSignificado()
{
    BancadaDadosEmpreg b;
    b.abre();
    b.vaiPara("tDadosPessoais");
    b.digitaESai("deRaca", QStringLiteral("2"), Qt::Key_Backtab);
    QCOMPARE(b.ed("edTxRaca")->text(), QStringLiteral("Branca"));
    QTRY_COMPARE_WITH_TIMEOUT(b.foco(), QStringLiteral("deNascimento"), kEsperaTela);
    m_leitor->ouveAte();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(b.foco(), QStringLiteral("deRaca"), kEsperaTela);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|text|Raça/Cor|0"));
    QCOMPARE(m_leitor->descreveFoco().section(QLatin1Char('|'), 1, 2), QStringLiteral("Raça/Cor|Branca"));
}

// A grid entered by Tab: the reader hears its current row's cell, not only the grid.
void tst_FormLeitorTelaReal::gradeDizLinhaNaEntrada()
{
    QDialog janela;
    auto *grade = new QTableWidget(2, 2, &janela);
    NomeiaCampo(grade, QStringLiteral("Estabelecimentos"));
    for (int linha = 0; linha < 2; ++linha)
        for (int coluna = 0; coluna < 2; ++coluna)
            grade->setItem(linha, coluna, new QTableWidgetItem(QStringLiteral("L%1C%2").arg(linha).arg(coluna)));
    grade->setCurrentCell(1, 0);
    const QStringList eventos = entraPorTab(janela, grade, *m_leitor);
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|table cell|L1C0|0"),
             qPrintable(QLatin1Char('\n') + eventos.join(QLatin1Char('\n'))));
}

// A box closed with Esc: no focus event names its buttons once it is gone.
void tst_FormLeitorTelaReal::dialogoFechadoCala()
{
    QWidget principal;
    auto *campo = new QLineEdit(&principal);
    NomeiaCampo(campo, QStringLiteral("Principal"));
    principal.show();
    principal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principal, kEsperaTela));
    QDialog caixa(&principal);
    auto *iniciar = new QPushButton(QStringLiteral("Iniciar"), &caixa);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &caixa);
    auto *l = new QVBoxLayout(&caixa);
    l->addWidget(iniciar);
    l->addWidget(cancelar);
    caixa.show();
    caixa.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&caixa, kEsperaTela));
    cancelar->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(cancelar->hasFocus() && caixa.isActiveWindow(), kEsperaTela);
    // The box is heard focused on its button before it closes.
    QStringList antes;
    for (int i = 0; i < 5 && !antes.contains(QStringLiteral("focus:|push button|Cancelar|0")); ++i)
        antes << m_leitor->ouveAte();
    QVERIFY2(antes.contains(QStringLiteral("focus:|push button|Cancelar|0")),
             qPrintable(QLatin1Char('\n') + antes.join(QLatin1Char('\n'))));
    QTest::keyClick(cancelar, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!caixa.isVisible() && QApplication::focusWidget() == campo, kEsperaTela);
    const QStringList eventos = m_leitor->ouveAte();
    const QString ouvido = QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
    for (const QString &botao : {QStringLiteral("Iniciar"), QStringLiteral("Cancelar")}) {
        const QStringList dele = doControle(eventos, botao);
        QVERIFY2(std::none_of(dele.cbegin(), dele.cend(), ehFoco), qPrintable(ouvido));
    }
    QCOMPARE(ultimoFoco(eventos), QStringLiteral("focus:|text|Principal|0"));
}

void tst_FormLeitorTelaReal::outraPaginaDitaPeloFoco_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QStringList>("teclas");
    QTest::newRow("Tab from the address page's last field") << "deEmail" << QStringList{"Tab"};
    QTest::newRow("Ctrl+Tab, then Shift+Tab back") << "deEmail" << QStringList{"Ctrl+Tab", "Backtab"};
    QTest::newRow("Shift+Tab from the economic page's first field") << "deCNAE" << QStringList{"Backtab"};
}

// The establishment form: the focus moved by the keys, the last one onto a field of another page. Of what the
// reader hears of that field, its focus comes first, then the field made ready (its selection, its cursor),
// heard before the focus as typing somewhere else, or as the value before the label.
void tst_FormLeitorTelaReal::outraPaginaDitaPeloFoco()
{
    QFETCH(QString, inicio);
    QFETCH(QStringList, teclas);
    FormEstab e;
    QVERIFY(QTest::qWaitForWindowActive(e.form.get(), kEsperaTela));
    auto *campo = e.form->findChild<QWidget *>(inicio);
    QVERIFY(campo);
    QVERIFY(e.foca(campo));
    QStringList eventos = m_leitor->ouveAte();
    QWidget *pagina = nullptr;
    for (const QString &t : teclas) {
        QWidget *antes = QApplication::focusWidget();
        pagina = e.form->pcInformacoes->currentWidget();
        tecla(antes, t);
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() != antes, qPrintable(t), kEsperaTela);
        eventos = m_leitor->ouveAte();
    }
    QWidget *alvo = QApplication::focusWidget();
    QVERIFY2(e.form->pcInformacoes->currentWidget() != pagina && pagina && !pagina->isAncestorOf(alvo),
             qPrintable(alvo->objectName()));
    const QString nome = alvo->accessibleName();
    const QStringList dele = doControle(eventos, nome);
    const QString ouvido = alvo->objectName() + QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
    // The field made ready: what the case is about.
    QVERIFY2(dele.size() > 1 && !std::all_of(dele.cbegin(), dele.cend(), ehFoco), qPrintable(ouvido));
    QVERIFY2(ehFoco(dele.first()), qPrintable(ouvido));
    QCOMPARE(ultimoFoco(eventos), QStringLiteral("focus:|text|") + nome + QStringLiteral("|0"));
}

// Ctrl+Tab shows the next page of the establishment form: the field the focus lands on is in a container named
// by the page's tab, which a reader names as the focus enters it.
void tst_FormLeitorTelaReal::ctrlTabDizAPagina()
{
    FormEstab e;
    QVERIFY(QTest::qWaitForWindowActive(e.form.get(), kEsperaTela));
    QTabWidget *abas = e.form->pcInformacoes;
    QVERIFY(e.foca(e.form->deEmail));
    const int seguinte = abas->currentIndex() + 1;
    m_leitor->ouveAte();
    tecla(e.form->deEmail, QStringLiteral("Ctrl+Tab"));
    QTRY_COMPARE_WITH_TIMEOUT(abas->currentIndex(), seguinte, kEsperaTela);
    QTRY_VERIFY_WITH_TIMEOUT(abas->currentWidget()->isAncestorOf(QApplication::focusWidget()), kEsperaTela);
    const QString nome = QApplication::focusWidget()->accessibleName();
    QVERIFY2(ultimoFoco(m_leitor->ouveAte()).section(QLatin1Char('|'), 2, 2) == nome, qPrintable(nome));
    const QStringList ancestrais = m_leitor->ancestraisDoFoco();
    const QString aba = abas->tabText(seguinte).remove(QLatin1Char('&'));
    QVERIFY2(ancestrais.contains(QStringLiteral("page tab:") + aba), qPrintable(ancestrais.join(QLatin1Char(';'))));
}

// The recording wizard's "Selecione o drive", a box of a form layout's row that no caption names by code, with no
// choice at first: Down chooses "Drive C:", heard as its item focused, and read as the box's text and its list's
// selected item under the caption's name.
void tst_FormLeitorTelaReal::caixaDoDriveDizEscolha()
{
    Gravacao g;
    TfmAssistente *a = g.assistente.get();
    QVERIFY(QTest::qWaitForWindowActive(a, kEsperaTela));
    auto *p = a->findChild<TfmGravaDecl03 *>(QStringLiteral("fmGravaDecl03"));
    QVERIFY(p);
    dmDadosResp->ResultadoConsistencia = 0;
    a->mostra(p);
    auto *drive = p->findChild<QComboBox *>(QStringLiteral("cbDriveConcluir"));
    QVERIFY(drive && drive->isVisible());
    // The date the page opens on, filled in: its check lets the focus go.
    auto *data = p->findChild<QLineEdit *>(QStringLiteral("mdDataConcluir"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), data, kEsperaTela);
    data->selectAll();
    QTest::keyClicks(data, QStringLiteral("15032011"));
    m_leitor->ouveAte();
    drive->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), drive, kEsperaTela);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|combo box|Selecione o drive|0"));
    QTest::keyClick(drive, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(drive->currentText(), QStringLiteral("Drive C:"), kEsperaTela);
    const QStringList eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|list item|Drive C:|0"),
             qPrintable(QLatin1Char('\n') + eventos.join(QLatin1Char('\n'))));
    QCOMPARE(m_leitor->descreveFoco().section(QLatin1Char('|'), 0, 1), QStringLiteral("list item|Drive C:"));
    data->setFocus(Qt::TabFocusReason);
    drive->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()), QStringLiteral("focus:|combo box|Selecione o drive|0"));
    QCOMPARE(m_leitor->descreveFoco().section(QLatin1Char('|'), 3, 4), QStringLiteral("Drive C:|Drive C:"));
    a->close();
}

void tst_FormLeitorTelaReal::instrucoesDaTransmissaoOuvidas_data()
{
    QTest::addColumn<bool>("impressao");
    QTest::addColumn<QString>("memo");
    QTest::newRow("transmission") << false << "memoTransmite";
    QTest::newRow("print mode") << true << "memoImprime";
}

// The transmission window shown: its instructions, in a text no focus reaches, are heard once, as the reader
// presents the window activated (its title, then its description), not again with the list it opens on nor when
// the clerk comes back to the list; the focus heard is the list's first row, where the keyboard starts.
void tst_FormLeitorTelaReal::instrucoesDaTransmissaoOuvidas()
{
    QFETCH(bool, impressao);
    QFETCH(QString, memo);
    Transmissao t;
    QVERIFY(t.volumeGravado);
    m_leitor->ouveAte();
    m_leitor->focosOuvidos();
    m_leitor->janelasOuvidas();
    t.janela = std::make_unique<TfmTransmite>();
    TfmTransmite *w = t.janela.get();
    if (impressao)
        w->PreparaImpressao(false);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, kEsperaTela));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(w->LvListview1), kEsperaTela);
    m_leitor->ouveAte();
    const QString instrucoes = w->findChild<QPlainTextEdit *>(memo)->toPlainText().simplified();
    QVERIFY(!instrucoes.isEmpty());
    const QStringList janelas = m_leitor->janelasOuvidas();
    QVERIFY2(std::any_of(janelas.cbegin(), janelas.cend(),
                         [&](const QString &j) {
                             return j.section(QLatin1Char('|'), 0, 0) == w->windowTitle() &&
                                    j.section(QLatin1Char('|'), 1).contains(instrucoes);
                         }),
             qPrintable(janelas.join(QLatin1Char('\n'))));
    const auto ditaNoFoco = [&instrucoes](const QStringList &focos) {
        return std::any_of(focos.cbegin(), focos.cend(), [&instrucoes](const QString &f) {
            return f.section(QLatin1Char('|'), 2).contains(instrucoes);
        });
    };
    QStringList focos = m_leitor->focosOuvidos();
    // The keyboard starts on the first row: the reader lands on it, in the list, not on the list left rowless.
    QVERIFY2(!focos.isEmpty() && focos.last().contains(QRegularExpression(QStringLiteral("^(check box|list item)\\|"))) &&
                 !ditaNoFoco(focos),
             qPrintable(focos.join(QLatin1Char('\n'))));
    const QStringList ancestrais = m_leitor->ancestraisDoFoco();
    QVERIFY2(ancestrais.contains(QStringLiteral("list:Declarações")), qPrintable(ancestrais.join(QLatin1Char('\n'))));
    w->BitBtnC->setFocus(Qt::BacktabFocusReason);
    w->LvListview1->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    focos = m_leitor->focosOuvidos();
    QVERIFY2(!focos.isEmpty() && !ditaNoFoco(focos), qPrintable(focos.join(QLatin1Char('\n'))));
    w->close();
}

void tst_FormLeitorTelaReal::pilhaSemNomeCalada_data()
{
    QTest::addColumn<bool>("assistente");
    QTest::newRow("recording wizard") << true;
    QTest::newRow("establishment form") << false;
}

// The stack that holds a wizard's pages or a form's tab pages is no container of its own for a reader: unnamed, it
// is passed over as the focus enters it (as a "layered pane" it was told before the first field).
void tst_FormLeitorTelaReal::pilhaSemNomeCalada()
{
    QFETCH(bool, assistente);
    std::unique_ptr<Gravacao> g;
    std::unique_ptr<FormEstab> e;
    QWidget *janela = nullptr;
    if (assistente) {
        g = std::make_unique<Gravacao>();
        janela = g->assistente.get();
    } else {
        e = std::make_unique<FormEstab>();
        janela = e->form.get();
    }
    QVERIFY(QTest::qWaitForWindowActive(janela, kEsperaTela));
    QTRY_VERIFY_WITH_TIMEOUT(janela->isAncestorOf(QApplication::focusWidget()), kEsperaTela);
    m_leitor->ouveAte();
    const QStringList ancestrais = m_leitor->ancestraisDoFoco();
    QVERIFY2(!ancestrais.isEmpty() && !ancestrais.contains(QStringLiteral("layered pane:")),
             qPrintable(ancestrais.join(QLatin1Char(';'))));
    janela->close();
}

void tst_FormLeitorTelaReal::paginaNovaOuvidaAoAvancar_data()
{
    QTest::addColumn<QString>("assistente");
    QTest::addColumn<int>("antes"); // the Avançar pressed before the one heard
    QTest::addColumn<bool>("atalho"); // Alt+A, or Space on the button
    QTest::newRow("recording, onto the company list") << "gravacao" << 0 << false;
    QTest::newRow("bulk deletion, onto the establishment choice") << "exclusao" << 0 << true;
    QTest::newRow("bulk deletion, onto the order") << "exclusao" << 1 << false;
    QTest::newRow("bulk deletion, onto the links' check list") << "exclusao" << 2 << true;
}

// A wizard's Avançar: the page shown is heard as one focus move, onto the control its focus is left on, with the
// page's text as that control's description, once; the control of the new page the focus passed on the way (the
// page's first, before its show step moved it) is not heard. The description goes once the focus leaves.
void tst_FormLeitorTelaReal::paginaNovaOuvidaAoAvancar()
{
    QFETCH(QString, assistente);
    QFETCH(int, antes);
    QFETCH(bool, atalho);
    std::unique_ptr<Gravacao> g;
    std::unique_ptr<ProgramaTeste> programa;
    std::unique_ptr<ScriptedPresenter> caixas;
    std::unique_ptr<TfmAssistente> exclusao;
    if (assistente == QLatin1String("gravacao")) {
        g = std::make_unique<Gravacao>(true);
    } else {
        programa = std::make_unique<ProgramaTeste>();
        caixas = std::make_unique<ScriptedPresenter>();
        Configuracao().AnoBase = 2010;
        gravaEstab(QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"), QStringLiteral("EMPRESA UM"),
                   {{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000002"}});
        gravaVinculo(QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"),
                     QStringLiteral("10000000001"), QStringLiteral("MARIA DAS DORES"));
        gravaVinculo(QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"),
                     QStringLiteral("10000000028"), QStringLiteral("JOSE DA SILVA"));
        exclusao = CriaExclMult();
        exclusao->show();
        exclusao->activateWindow();
    }
    TfmAssistente *a = g ? g->assistente.get() : exclusao.get();
    QVERIFY(QTest::qWaitForWindowActive(a, kEsperaTela));
    a->inicia();
    const auto avancar = [a]() -> QPushButton * {
        for (auto *b : a->PaginaAtual()->findChildren<QPushButton *>())
            if (b->objectName().endsWith(QLatin1String("Avancar")) && b->isVisible())
                return b;
        return nullptr;
    };
    for (int i = 0; i < antes; ++i) {
        // The establishment chosen where the page asks for one.
        if (auto *escolha = a->PaginaAtual()->findChild<QComboBox *>(); escolha && escolha->count() > 0)
            escolha->setCurrentIndex(escolha->count() - 1);
        QVERIFY(avancar());
        TPaginaAssistente *deixada = a->PaginaAtual();
        avancar()->click();
        QCOMPARE_NE(a->PaginaAtual(), deixada);
    }
    if (auto *escolha = a->PaginaAtual()->findChild<QComboBox *>(); escolha && escolha->count() > 0)
        escolha->setCurrentIndex(escolha->count() - 1);
    QPushButton *botao = avancar();
    QVERIFY(botao);
    botao->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(botao), kEsperaTela);
    TPaginaAssistente *deixada = a->PaginaAtual();
    m_leitor->ouveAte();
    m_leitor->focosOuvidos();
    if (atalho)
        QTest::keyClick(botao, Qt::Key_A, Qt::AltModifier);
    else
        QTest::keyClick(botao, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(a->PaginaAtual() != deixada, kEsperaTela);
    TPaginaAssistente *pagina = a->PaginaAtual();
    const QStringList eventos = m_leitor->ouveAte();
    QWidget *foco = QApplication::focusWidget();
    QVERIFY(foco && pagina->isAncestorOf(foco));
    // A list is told by its current row.
    QAccessibleInterface *focado = QAccessible::queryAccessibleInterface(foco);
    if (QAccessibleInterface *linha = focado->focusChild())
        focado = linha;
    const QString nome = focado->text(QAccessible::Name);
    const QString ouvido = foco->objectName() + QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
    QStringList movimentos;
    for (const QString &e : eventos)
        if (e.startsWith(QLatin1String("focus:|")))
            movimentos << e;
    QVERIFY2(movimentos.size() == 1 && movimentos.first().section(QLatin1Char('|'), 2, 2) == nome, qPrintable(ouvido));
    // A page with no text of its own to tell (the order's two choices) is heard by its control alone.
    const QString texto = pagina->accessibleDescription();
    const QStringList focos = m_leitor->focosOuvidos();
    QVERIFY2(focos.size() == 1 && (texto.isEmpty() || focos.first().section(QLatin1Char('|'), 2).count(texto) == 1),
             qPrintable(focos.join(QLatin1Char('\n'))));
    // The text that names the control (the choice's instructions) is not heard again as its description.
    QVERIFY2(!focos.first().section(QLatin1Char('|'), 2).contains(nome), qPrintable(focos.first()));
    if (texto.isEmpty())
        return;
    // A list heard by its row with the text: the next row is its own name only.
    if (auto *lista = qobject_cast<QAbstractItemView *>(foco)) {
        QTest::keyClick(lista, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(lista->currentIndex().row(), 1, kEsperaTela);
        const QString outra = ultimoFoco(m_leitor->ouveAte());
        QVERIFY2(!outra.isEmpty() && outra.section(QLatin1Char('|'), 2, 2) != nome, qPrintable(outra));
        QVERIFY2(!m_leitor->descreveFoco().contains(texto), qPrintable(m_leitor->descreveFoco()));
        QTest::keyClick(lista, Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(lista->currentIndex().row(), 0, kEsperaTela);
        QCOMPARE(ultimoFoco(m_leitor->ouveAte()).section(QLatin1Char('|'), 2, 2), nome);
    }
    // Heard once: left and entered again, the control is its own name only.
    QTest::keyClick(foco, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != foco, kEsperaTela);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), foco, kEsperaTela);
    QCOMPARE(ultimoFoco(m_leitor->ouveAte()).section(QLatin1Char('|'), 2, 2), nome);
    const QString descricao = m_leitor->descreveFoco().section(QLatin1Char('|'), 2, 2);
    QVERIFY2(!descricao.contains(texto), qPrintable(descricao));
    a->close();
}

void tst_FormLeitorTelaReal::passagemDaCriticaCala_data()
{
    QTest::addColumn<bool>("estab"); // the establishment form, or the link form
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("errado");
    QTest::addColumn<char>("tecla"); // with Alt
    QTest::newRow("link: weekly hours, on the admission page") << false << "HoSemanaisEmpregado" << "99" << "deHoras" << 'O';
    QTest::newRow("link: union CNPJ, past the amounts") << false << "CoCNPJSindical" << "11222333000180" << "deCNPJSindical"
                                                        << 'O';
    QTest::newRow("establishment: data-base month, Ok") << true << "MeDataBase" << "13" << "deDataBase" << 'O';
    QTest::newRow("establishment: data-base month, Vínculos") << true << "MeDataBase" << "13" << "deDataBase" << 'V';
}

// The form's Alt+O (or the establishment's Alt+V, which saves before it goes on to the links) with a stored value
// that its check refuses, the focus on a page before it: the checks go through the pages (values shown again,
// meanings looked up, the field's page brought forward). The reader hears nothing of the form but the field the
// box leaves focused: not the button that took the focus to be pressed, nor a value, page or meaning of another
// control on the way, nor the field left.
void tst_FormLeitorTelaReal::passagemDaCriticaCala()
{
    QFETCH(bool, estab);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, errado);
    QFETCH(char, tecla);
    std::unique_ptr<BancadaDadosEmpreg> b;
    std::unique_ptr<FormEstab> e;
    QWidget *inicio = nullptr;
    if (estab) {
        // With employees, for Vínculos to go on.
        e = std::make_unique<FormEstab>(QVariantMap{{campo, valor}, {QStringLiteral("InVornNegEstabelecimento"), QStringLiteral("0")}});
        QVERIFY(QTest::qWaitForWindowActive(e->form.get(), kEsperaTela));
        inicio = e->form->deEmail;
        QVERIFY(e->foca(inicio));
    } else {
        b = std::make_unique<BancadaDadosEmpreg>();
        b->abre(true, {{campo, valor}});
        b->vaiPara("tDadosPessoais");
        inicio = b->w("deNascimento");
        inicio->setFocus(Qt::TabFocusReason);
    }
    QWidget *janela = inicio->window();
    const auto textos = [&] { return estab ? e->caixas.textos() : b->textos(); };
    m_leitor->ouveAte();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!textos().isEmpty(), kEsperaTela);
    auto *alvo = janela->findChild<QWidget *>(errado);
    QVERIFY(alvo);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), alvo, kEsperaTela);
    const QString nome = alvo->accessibleName();
    const QStringList eventos = m_leitor->ouveAte();
    const QString ouvido = QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
    QCOMPARE(ultimoFoco(eventos), QStringLiteral("focus:|text|") + nome + QStringLiteral("|0"));
    const QString saida = QStringLiteral("object:state-changed:focused|text|") + inicio->accessibleName() + QStringLiteral("|0");
    for (const QString &ev : eventos)
        QVERIFY2(ev.section(QLatin1Char('|'), 2, 2) == nome || ev == saida, qPrintable(ev + ouvido));
}

GDVORN_TESTE_LEITOR_TELA_REAL(tst_FormLeitorTelaReal)
#include "tst_FormLeitorTelaReal.moc"

void tst_FormLeitorTelaReal::textoDoAssistenteOuvidoUmaVez_data()
{
    QTest::addColumn<bool>("comEscolha");
    QTest::newRow("print wizard, from the choice page") << true;
    QTest::newRow("print wizard, from the report-type page") << false;
}

// A wizard opened: its page's texts reach the reader once, as the texts of the window it presents as the window is
// activated, or as the description of the control the focus lands on, not as both (a reader would say them twice in
// a row); the focus is heard on the page's control, by its name.
void tst_FormLeitorTelaReal::textoDoAssistenteOuvidoUmaVez()
{
    QFETCH(bool, comEscolha);
    FixtureTabelas tabelas;
    preencheTabelasValidas(tabelas);
    tabelas.insere(QStringLiteral("bd8resp"), responsavelValido());
    tabelas.insere(QStringLiteral("bd8emp"), estabelecimentoDeTeste());
    ProgramFixture programa(tabelas);
    programa.create(fmGDVORN);
    ScriptedPresenter caixas;
    m_leitor->ouveAte();
    m_leitor->focosOuvidos();
    m_leitor->janelasOuvidas();
    TAssistenteImpressao a;
    a.Prepara(QStringLiteral("bd8emp"), QStringLiteral("bd8vinc"), QStringLiteral("bd8resp"), QStringLiteral("2010"), comEscolha);
    a.show();
    a.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&a, kEsperaTela));
    TPaginaAssistente *pagina = a.PaginaAtual();
    QTRY_VERIFY_WITH_TIMEOUT(pagina->isAncestorOf(QApplication::focusWidget()), kEsperaTela);
    m_leitor->ouveAte();
    const QStringList janelas = m_leitor->janelasOuvidas();
    const QStringList focos = m_leitor->focosOuvidos();
    const QString ouvido = QStringLiteral("\njanelas:\n") + janelas.join(QLatin1Char('\n')) + QStringLiteral("\nfocos:\n") +
                           focos.join(QLatin1Char('\n'));
    QVERIFY2(!focos.isEmpty() && focos.last().section(QLatin1Char('|'), 1, 1) ==
                                     QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name),
             qPrintable(ouvido));
    QStringList ditos; // the window's description and texts, each focus's description
    for (const QString &j : janelas)
        if (j.section(QLatin1Char('|'), 0, 0) == a.windowTitle())
            ditos << j.section(QLatin1Char('|'), 1);
    for (const QString &f : focos)
        ditos << f.section(QLatin1Char('|'), 2);
    const QString tudo = ditos.join(QLatin1Char('|'));
    int textos = 0;
    for (QLabel *rotulo : pagina->findChildren<QLabel *>()) {
        const QString texto = rotulo->text().simplified();
        if (!rotulo->isVisible() || rotulo->buddy() || texto.isEmpty())
            continue;
        ++textos;
        QVERIFY2(tudo.count(texto) == 1, qPrintable(texto + ouvido));
    }
    QVERIFY(textos >= 2);
    a.close();
}

void tst_FormLeitorTelaReal::legendaAntesDoFocoOuvida_data()
{
    QTest::addColumn<QString>("assistente");
    QTest::addColumn<QStringList>("legendas"); // the captions of the fields above the focus, as shown
    QTest::newRow("check-inconsistencies wizard, onto its establishment list's page")
        << "inconsistencias" << QStringList{QStringLiteral("Selecione as empresas que você deseja verificar as informações digitadas:")};
    QTest::newRow("print wizard, onto its selection page")
        << "impressao"
        << QStringList{QStringLiteral("Selecione as empresas que você deseja imprimir"), QStringLiteral("Selecione os empregados/servidores")};
}

// A wizard's page whose focus is left on a button below its fields (Avançar below the establishment list): what the
// page asks is heard as the page comes, before the clerk presses the button, as the captions of those fields, once,
// with the focus; a field reached then is heard by its caption as its name, not again as its description.
void tst_FormLeitorTelaReal::legendaAntesDoFocoOuvida()
{
    QFETCH(QString, assistente);
    QFETCH(QStringList, legendas);
    ProgramaTeste programa;
    ScriptedPresenter caixas;
    Configuracao().AnoBase = 2010;
    gravaEstab(QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"), QStringLiteral("EMPRESA UM"),
               {{"InVornNegEstabelecimento", "0"}});
    gravaEstab(QStringLiteral("2010"), QStringLiteral("11444777000161"), QStringLiteral("00"), QStringLiteral("EMPRESA DOIS"),
               {{"InVornNegEstabelecimento", "0"}});
    std::unique_ptr<TfmAssistente> a;
    if (assistente == QLatin1String("inconsistencias")) {
        a = CriaVerInco();
        a->inicia();
    } else {
        auto impressao = std::make_unique<TAssistenteImpressao>();
        impressao->Prepara(QStringLiteral("bd8emp"), QStringLiteral("bd8vinc"), QStringLiteral("bd8resp"), QStringLiteral("2010"),
                           false);
        a = std::move(impressao);
    }
    a->show();
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.get(), kEsperaTela));
    QTRY_VERIFY_WITH_TIMEOUT(a->PaginaAtual()->isAncestorOf(QApplication::focusWidget()), kEsperaTela);
    TPaginaAssistente *deixada = a->PaginaAtual();
    m_leitor->ouveAte();
    m_leitor->focosOuvidos();
    if (auto *impressao = qobject_cast<TAssistenteImpressao *>(a.get()))
        a->mostra(impressao->Selecao);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(a->PaginaAtual() != deixada, kEsperaTela);
    TPaginaAssistente *pagina = a->PaginaAtual();
    QTRY_VERIFY_WITH_TIMEOUT(pagina->isAncestorOf(QApplication::focusWidget()), kEsperaTela);
    auto *botao = qobject_cast<QPushButton *>(QApplication::focusWidget());
    QVERIFY(botao);
    const QString nomeBotao = QAccessible::queryAccessibleInterface(botao)->text(QAccessible::Name);
    const QStringList eventos = m_leitor->ouveAte();
    QCOMPARE(ultimoFoco(eventos), QStringLiteral("focus:|push button|") + nomeBotao + QStringLiteral("|0"));
    const QStringList focos = m_leitor->focosOuvidos();
    QVERIFY2(focos.size() == 1, qPrintable(focos.join(QLatin1Char('\n'))));
    const QString descricao = focos.first().section(QLatin1Char('|'), 2);
    for (const QString &legenda : legendas)
        QVERIFY2(descricao.count(legenda) == 1, qPrintable(legenda + QLatin1Char('\n') + focos.first()));
    // The first field: its caption is its name, heard once.
    QLabel *rotulo = nullptr;
    for (QLabel *l : pagina->findChildren<QLabel *>())
        if (l->text() == legendas.first())
            rotulo = l;
    QVERIFY(rotulo && rotulo->buddy());
    rotulo->buddy()->setFocus(Qt::BacktabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), rotulo->buddy(), kEsperaTela);
    m_leitor->ouveAte();
    const QStringList doCampo = m_leitor->focosOuvidos();
    QVERIFY2(!doCampo.isEmpty(), "o campo não foi ouvido");
    // A list is heard by its row, in the list named by the caption.
    const QStringList ancestrais = m_leitor->ancestraisDoFoco();
    const QString ouvidoCampo = doCampo.last() + QLatin1Char('\n') + ancestrais.join(QLatin1Char(';'));
    QVERIFY2(doCampo.last().section(QLatin1Char('|'), 1, 1) == legendas.first() ||
                 ancestrais.contains(QStringLiteral("list:") + legendas.first()),
             qPrintable(ouvidoCampo));
    QVERIFY2(!doCampo.last().section(QLatin1Char('|'), 2).contains(legendas.first()), qPrintable(ouvidoCampo));
    a->close();
}




void tst_FormLeitorTelaReal::caixaDaCriticaAntesDoCampo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("establishment form, CNAE not in the table") << "deCNAE" << "9999999";
    QTest::newRow("recording wizard's responsible page, e-mail") << "deEmail" << "abc";
}

// A value typed into a field that its check refuses, the field left by Tab: the Tab reaches the next field before the
// check shows its box. The reader hears the box first, nothing of the next field (its focus, its value selected), then
// the focus back on the field refused, before its value; the window activated again as the box closes is read with no
// caption of its page (the recording wizard's "Dados do Responsável", heard as the page came).
void tst_FormLeitorTelaReal::caixaDaCriticaAntesDoCampo()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    std::unique_ptr<FormEstab> e;
    std::unique_ptr<Gravacao> g;
    QWidget *janela = nullptr;
    QLineEdit *refusado = nullptr;
    if (campo == QLatin1String("deCNAE")) {
        e = std::make_unique<FormEstab>();
        janela = e->form.get();
        QVERIFY(QTest::qWaitForWindowActive(janela, kEsperaTela));
        refusado = e->form->deCNAE;
        QVERIFY(e->foca(refusado));
    } else {
        g = std::make_unique<Gravacao>(true);
        janela = g->assistente.get();
        QVERIFY(QTest::qWaitForWindowActive(janela, kEsperaTela));
        auto *pagina = janela->findChild<TPaginaAssistente *>(QStringLiteral("fmGravaDecl01"));
        QVERIFY(pagina);
        g->assistente->mostra(pagina);
        refusado = pagina->findChild<QLineEdit *>(campo);
        QVERIFY(refusado);
        refusado->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), refusado, kEsperaTela);
    }
    CaixasReais caixas;
    refusado->selectAll();
    QTest::keyClicks(refusado, valor);
    m_leitor->ouveAte();
    const QString nome = QAccessible::queryAccessibleInterface(refusado)->text(QAccessible::Name);
    m_leitor->janelasOuvidas();
    QStringList naCaixa;
    caixas.responde(QStringLiteral("OK"));
    caixas.antesDoClique = [&] { naCaixa = m_leitor->ouveAte(); };
    QTest::keyClick(refusado, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(!caixas.textos.isEmpty() && !QApplication::activeModalWidget() && janela->isActiveWindow() &&
                                 QApplication::focusWidget() == refusado,
                             kEsperaTela);
    const QStringList depois = m_leitor->ouveAte();
    // Up to the box's focus: the field left, and the box's button named.
    const qsizetype focoDaCaixa = naCaixa.indexOf(QStringLiteral("focus:|push button|OK|0"));
    QVERIFY2(focoDaCaixa >= 0, qPrintable(listaDeEventos(naCaixa)));
    for (qsizetype i = 0; i < focoDaCaixa; ++i)
        QVERIFY2(naCaixa[i] == QStringLiteral("object:state-changed:focused|text|") + nome + QStringLiteral("|0") ||
                     naCaixa[i].section(QLatin1Char('|'), 1, 2) == QStringLiteral("push button|OK"),
                 qPrintable(naCaixa[i] + listaDeEventos(naCaixa)));
    // Back from the box: the field refused is heard focused before anything of it, and nothing else of the window.
    QCOMPARE(ultimoFoco(depois), QStringLiteral("focus:|text|") + nome + QStringLiteral("|0"));
    bool focado = false;
    for (const QString &ev : depois) {
        const QString controle = ev.section(QLatin1Char('|'), 1, 2);
        if (controle == QStringLiteral("push button|OK"))
            continue;
        QVERIFY2(controle == QStringLiteral("text|") + nome, qPrintable(ev + listaDeEventos(depois)));
        focado = focado || ehFoco(ev);
        QVERIFY2(focado, qPrintable(ev + listaDeEventos(depois)));
    }
    QCOMPARE(m_leitor->descreveFoco().section(QLatin1Char('|'), 3, 3), refusado->text());
    // The window activated again as the box closes, with no caption of its own read then.
    const QStringList janelas = m_leitor->janelasOuvidas();
    QVERIFY2(std::any_of(janelas.cbegin(), janelas.cend(),
                         [janela](const QString &j) { return j.section(QLatin1Char('|'), 0, 0) == janela->windowTitle(); }),
             qPrintable(janelas.join(QLatin1Char('\n'))));
    for (const QString &j : janelas)
        QVERIFY2(j.section(QLatin1Char('|'), 0, 0) != janela->windowTitle() || j.section(QLatin1Char('|'), 2).isEmpty(),
                 qPrintable(j));
}
