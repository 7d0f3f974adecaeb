// The establishment form's economic, PAT and union tabs offscreen: a full establishment saved and opened
// again, the checks of each tab on exit and on save (code, tab, focus, row unchanged), the controls they
// open and lock, the questions and warnings.

#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugMensagens.h"
#include "app/ugValores.h"
#include "entry/FormEdits.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmSeletores.h"

#include "FixtureVinculos.h"
#include "LinhasDeclaracao.h"
#include "ProgramaTeste.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAccessible>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// The year, CNPJ and prefix "01" form the key that mostra hands to the form and that linhaEstab
// looks up. Every test reads and writes that one bd8emp row, apart from the second prefix written
// in outrosPrefixos and the CEI row in centralizadaSimCei.
const QString kAno = QStringLiteral("2010");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kFilial = QStringLiteral("11222333000262");     // same company, another branch
// Its first eight digits differ from kCnpj's, so as a centralising CNPJ it belongs to another
// company (row "3740" of sindicaisNaGravacao_data).
const QString kOutraEmpresa = QStringLiteral("11444777000161");
const QString kEntidade = QStringLiteral("33000167000101");   // in the employers' entities table
const QString kForaDaTabela = QStringLiteral("33222111000100"); // a valid CNPJ that is not

// The text MostraMensagem shows for `codigo`.
QString texto(const QString &codigo)
{
    // A presenter of its own collects the box that MostraMensagem opens, so the expected text is
    // built by the same path the form uses. value(0) gives an empty text when no box was shown.
    ScriptedPresenter p;
    MostraMensagem(codigo);
    return p.boxes.value(0).text;
}

// Every field of the establishment row, or nothing when it is not there.
QVariantMap linhaEstab(const QString &prefixo = QStringLiteral("01"))
{
    // The table is opened afresh on each call, so the map holds what was stored, not what the form
    // still shows.
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    QVariantMap m;
    // The row is looked up by year, CNPJ and prefix. When none matches, the map stays empty, and
    // two empty maps compare equal.
    if (t.FindKey({kAno, kCnpj, prefixo}))
        for (const FieldDef &f : t.definition().fields)
            m.insert(f.name, t.FieldByName(f.name).AsString());
    return m;
}

} // namespace

// Drives the establishment form offscreen through mouse, keys and the focus, the way a user would.
// Fresh fixtures come from init and go in cleanup. Results are read back from two places: the
// message boxes the presenter recorded, and the row stored in bd8emp.
class tst_ufmDadosEstabEconomicas : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> programa;
    // Records each message box shown and gives the answer queued with answer(). Its boxes are
    // cleared whenever only the messages after some point must count.
    std::unique_ptr<ScriptedPresenter> presenter;
    // Runs the callback queued with then() on the next dialog shown, and lists the names of the
    // dialogs shown in `shown`.
    std::unique_ptr<ScriptedModal> modal;
    // Created by the first mostra and kept afterwards, so a second mostra shows the same form
    // again after Ok has closed it.
    std::unique_ptr<TfmDadosEstab> form;

    // Finds a child of the form by objectName. qFatal stops the whole run when the name is absent,
    // so a renamed control fails at once instead of through a null pointer.
    template <typename T = QWidget>
    T *w(const QString &nome)
    {
        auto *c = form->findChild<T *>(nome);
        if (!c)
            qFatal("control %s missing", qPrintable(nome));
        return c;
    }
    QLineEdit *ed(const QString &nome) { return w<QLineEdit>(nome); }
    RadioGroup *grupo(const QString &nome) { return w<RadioGroup>(nome); }
    // The name of the focused widget, or an empty text when nothing has focus. The tests compare
    // it with control names.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // The objectName of the page pcInformacoes shows now.
    QString aba() { return w<QTabWidget>(QStringLiteral("pcInformacoes"))->currentWidget()->objectName(); }

    // Stores the valid establishment (a declaration with employees) with `mudancas` and opens it as the
    // establishment list does.
    void abre(const QVariantMap &mudancas = {})
    {
        // With employees and a union contribution (no "3687" on save).
        QVariantMap estab = estabelecimentoDeTeste({{QStringLiteral("InVornNegEstabelecimento"), QStringLiteral("0")},
                                                    {QStringLiteral("CoCNPJSindical"), kEntidade},
                                                    {QStringLiteral("VaGlobalSindical"), QStringLiteral("000001000")}});
        // QVariantMap::insert(map) overwrites keys already present. So each change replaces the
        // fixture's value, and an empty value stores a blank field.
        estab.insert(mudancas);
        // The row is written before the form opens, so the form reads these values.
        gravaLinha(QStringLiteral("bd8emp"), estab);
        // Opens the form as an existing establishment. Any message raised while opening is
        // discarded there.
        mostra();
    }
    // Opens the form on the kAno/kCnpj/"01" row without writing anything, as when an establishment
    // is opened again.
    void mostra()
    {
        // Only the first call creates the form; later calls reuse it.
        if (!form)
            form = std::make_unique<TfmDadosEstab>();
        form->AnoEstab = kAno;
        form->InscricaoEstab = kCnpj;
        form->PrefixoEstab = QStringLiteral("01");
        // The key and the edit mode are assigned before show() is called.
        form->EstabelecimentoNovo = false;
        form->show();
        // The test fails unless the window becomes active, because focus changes and key clicks
        // need an active window to reach the form.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Boxes raised while opening are dropped, so each assertion sees only the boxes that
        // follow.
        presenter->boxes.clear();
    }
    // Parks the focus on the help button (no check runs on the way) and brings `pagina` forward.
    void vaiPara(const QString &pagina)
    {
        w(QStringLiteral("BtAjuda"))->setFocus();
        // Lets the focus change, and any exit handling of the control left, finish before the page
        // changes.
        QCoreApplication::processEvents();
        // The page is changed directly, not by clicking its tab.
        w<QTabWidget>(QStringLiteral("pcInformacoes"))->setCurrentWidget(w(pagina));
    }
    // Types `texto` into the edit (replacing its text) reached from the help button.
    void digita(const QString &nome, const QString &valor)
    {
        QLineEdit *e = ed(nome);
        // The edit's page is made current first, since a widget on a hidden page cannot take the
        // focus.
        vaiPara(abaDe(e)->objectName());
        // OtherFocusReason: the edit is entered neither by Tab nor by a click.
        e->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // Select all and Delete empty the edit before typing. With an empty value the edit is left
        // blank, as naturezaApagadaLimpaDescricao needs.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // keyClicks sends one key per character, so the edit's mask and validation see each key as
        // if it were typed.
        QTest::keyClicks(e, valor);
    }
    // Types into the edit and leaves it with Tab.
    void digitaESai(const QString &nome, const QString &valor)
    {
        digita(nome, valor);
        // Tab goes to whatever holds the focus now, so the exit checks of that control run.
        // processEvents then lets the messages and focus moves they cause settle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Walks up the parents of `c` until one is a page of pcInformacoes. When no ancestor is a
    // page, the current page is returned.
    QWidget *abaDe(QWidget *c)
    {
        auto *abas = w<QTabWidget>(QStringLiteral("pcInformacoes"));
        for (QWidget *p = c; p; p = p->parentWidget())
            if (abas->indexOf(p) >= 0)
                return p;
        return abas->currentWidget();
    }
    // Clicks the button of `grupo` that stores `valor` ("1" the first, "2" the second ...).
    void escolhe(const QString &nomeGrupo, int botao)
    {
        RadioGroup *g = grupo(nomeGrupo);
        // The group's page is brought forward so that the click lands on a visible button.
        w<QTabWidget>(QStringLiteral("pcInformacoes"))->setCurrentWidget(abaDe(g));
        // `botao` counts from 1: escolhe("dgPorte", 3) clicks the third button of dgPorte.
        QRadioButton *b = g->botoes().at(botao - 1);
        // On the indicator: a button wider than its text takes no click in its middle.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QCoreApplication::processEvents();
    }
    // Alt+O with the focus where it is, as the clerk presses it.
    void okPeloTeclado()
    {
        // The shortcut goes to the focused widget, so the exit of the control being left runs as
        // it does with a real key press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        // A mnemonic shows the button pressed for a moment before it clicks. Waiting until it is
        // up again lets the click and the save run before the test goes on.
        QTRY_VERIFY(!w<QPushButton>(QStringLiteral("BtOk"))->isDown());
        QCoreApplication::processEvents();
    }
    void tecla(int tecla, Qt::KeyboardModifiers mods = {})
    {
        // The key and modifiers go to the focused widget. The events are then processed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), mods);
        QCoreApplication::processEvents();
    }
    void ok()
    {
        // A mouse click on BtOk, as a user makes it. The row "PAT answer" of falhaPorAba expects
        // the focus on BtOk after it.
        QTest::mouseClick(w<QPushButton>(QStringLiteral("BtOk")), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The one message shown was `codigo`; the tab and the control focused after it.
    void falhou(const QString &codigo, const QString &abaEsperada, const QString &focoEsperado)
    {
        // All boxes are joined, so two boxes or none fail the comparison against the one text
        // expected.
        QCOMPARE(textos().join(u'|'), texto(codigo));
        QCOMPARE(aba(), abaEsperada);
        QCOMPARE(foco(), focoEsperado);
    }
    QStringList textos() const
    {
        // The text of each recorded box, in the order shown.
        QStringList t;
        for (const ShownBox &b : presenter->boxes)
            t << b.text;
        return t;
    }

private slots:
    void init()
    {
        // Each test starts from a new program, presenter and modal.
        programa = std::make_unique<ProgramaTeste>();
        presenter = std::make_unique<ScriptedPresenter>();
        modal = std::make_unique<ScriptedModal>();
        // kEntidade is put in the tbempreg table and kForaDaTabela is not. The entity checks on
        // the union tab depend on that difference.
        ProgramaTeste::addRow(QStringLiteral("tbempreg"), {kEntidade});
    }
    void cleanup()
    {
        // Torn down in reverse order of creation, the form first.
        form.reset();
        modal.reset();
        presenter.reset();
        programa.reset();
        // The proprietor CNPJ set by entidadeForaDaTabela is cleared through Configuracao(), so it
        // does not carry into the next test.
        Configuracao().CnpjOrgaoProprietario.clear();
    }

    // Each *_data slot fills the rows of the test of the same name, which reads them with QFETCH
    // or QTEST.
    void salvaEReabre();
    void abasComNomesDistintos();
    void gravacaoCompletaLarguras();
    void falhaPorAba_data();
    void falhaPorAba();

    void cnaeEscolhidoCriticadoNaHora();
    void cnaeForaDaTabela();
    void naturezaPeloSeletor();
    void cnae0363SoNaSaida();
    void naturezaApagadaLimpaDescricao();
    void mesVazio_data();
    void mesVazio();
    void saidaDoMesVaiAoPorte();
    void mesInvalidoPeloTeclado();
    void porteSemEscolha();
    void porte3TravaSimples();
    void outrosPrefixos_data();
    void outrosPrefixos();
    void emailLevaAoCnae();

    void patSemResposta_data();
    void patSemResposta();
    void patNaoDepoisDeSim();
    void patECliqueNaAba_data();
    void patECliqueNaAba();
    void pat3626();
    void percentual150();
    void percentual150AbaETeclas();
    void qtdSemParticipar3525();

    void sindicaisNaGravacao_data();
    void sindicaisNaGravacao();
    void centralizadaSimCnpj();
    void centralizadaSimCei();
    void centralizadorInvalidoPeloTeclado();
    void valoresTextoECentavos_data();
    void valoresTextoECentavos();
    void valorColado_data();
    void valorColado();
    void valorSemCnpjNaSaida();
    void entidadeForaDaTabela_data();
    void entidadeForaDaTabela();
    void contribuicaoAusente3687_data();
    void contribuicaoAusente3687();
    void valorNegativoNaoGrava();
    void aceleradoresEmRajada();
};

// ---- the whole establishment ----

// The two continuation tabs share a caption: a reader hears each tab and each page by a name of its own.
void tst_ufmDadosEstabEconomicas::abasComNomesDistintos()
{
    // Only the pcInformacoes tab widget is inspected, with the default fixture open.
    abre();
    auto *abas = form->findChild<QTabWidget *>(QStringLiteral("pcInformacoes"));
    // In the tab bar's accessible interface, child(i) stands for tab i.
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(abas->tabBar());
    QStringList nomesAbas, nomesPaginas;
    for (int i = 0; i < abas->count(); ++i) {
        nomesAbas << barra->child(i)->text(QAccessible::Name).simplified(); // a caption may be wrapped on two lines
        nomesPaginas << QAccessible::queryAccessibleInterface(abas->widget(i))->text(QAccessible::Name);
        // A tab's accessible name contains "(Cont)" only when its on-screen caption does.
        QCOMPARE(abas->tabText(i).contains(QStringLiteral("(Cont)")), nomesAbas.last().contains(QStringLiteral("(Cont)")));
    }
    // Each page's accessible name equals its tab's name, in the same order.
    QCOMPARE(nomesPaginas, nomesAbas);
    // The names put into a set keep their count only when no two tabs share a name.
    QCOMPARE(QSet<QString>(nomesAbas.cbegin(), nomesAbas.cend()).size(), abas->count());
    QCOMPARE(nomesAbas.value(2), QStringLiteral("Informações Econômicas (Cont): Porte do Estabelecimento"));
    QCOMPARE(nomesAbas.value(3), QStringLiteral("Informações Econômicas (Cont): Número de Trabalhadores Beneficiados pelo PAT"));
    // Tab 3 keeps the shared caption on screen, while its accessible name adds the section.
    QCOMPARE(abas->tabText(3).simplified(), QStringLiteral("Informações Econômicas (Cont)")); // the caption on the screen stays
}

void tst_ufmDadosEstabEconomicas::salvaEReabre()
{
    // Every field on these tabs is blanked, so each value stored below comes from what is typed or
    // clicked.
    abre({{"CoCnae2", ""}, {"CoNaturezaJuridica", ""}, {"NuProprietEstabelecimento", ""}, {"MeDataBase", ""},
          {"InPorte", ""}, {"InOptanteSimples", ""}, {"InParticipaPAT", ""}, {"InCentralizada", ""},
          {"InSindicalizada", ""}});
    digita(QStringLiteral("deCNAE"), QStringLiteral("4711302"));
    digita(QStringLiteral("deNatJuridica"), QStringLiteral("2062"));
    digita(QStringLiteral("deProprietarios"), QStringLiteral("3"));
    // A one-digit month; it is stored padded to "05".
    digita(QStringLiteral("deDataBase"), QStringLiteral("5"));
    // The size and Simples groups are on tEconomicas2.
    vaiPara(QStringLiteral("tEconomicas2"));
    escolhe(QStringLiteral("dgPorte"), 1);
    escolhe(QStringLiteral("dgOptanteSimples"), 1);
    escolhe(QStringLiteral("dgPat"), 1);
    w(QStringLiteral("paPAT"))->setEnabled(true); // as leaving the answer "Sim" does
    digita(QStringLiteral("dePATVincMaior5"), QStringLiteral("7"));
    digita(QStringLiteral("deServProprio"), QStringLiteral("50"));
    digita(QStringLiteral("deRefeicaoConvenio"), QStringLiteral("50"));
    vaiPara(QStringLiteral("tSindicais"));
    // The second button of dbrCentralizada, stored as "2", so no centralising CNPJ is asked for.
    escolhe(QStringLiteral("dbrCentralizada"), 2);
    digita(QStringLiteral("deSindical"), kEntidade);
    // A comma is the decimal mark: "1,5" becomes 150 cents, stored "000000150".
    digita(QStringLiteral("deValorSindical"), QStringLiteral("1,5"));
    escolhe(QStringLiteral("dbrSindicato"), 1);
    digita(QStringLiteral("deAssociativa"), kEntidade);
    // The dot separates thousands: "1.234,56" is 123456 cents, stored "000123456".
    digita(QStringLiteral("deValorAssociativa"), QStringLiteral("1.234,56"));
    // Boxes raised while typing are dropped, so only those of the save count.
    presenter->boxes.clear();
    ok();
    QCOMPARE(textos().join(u'|'), QString());
    // A hidden form means the save finished and closed it.
    QVERIFY(!form->isVisible());

    const QVariantMap r = linhaEstab();
    // Each value as stored, padded to its width. "3" becomes "03" and "7" becomes "000007". The
    // untouched PAT count and shares become zeros, and the assistencial amount becomes nine zeros.
    const QVariantMap esperado{{"CoCnae2", "4711302"},           {"CoNaturezaJuridica", "2062"},
                               {"NuProprietEstabelecimento", "03"}, {"MeDataBase", "05"},
                               {"InPorte", "1"},                     {"InOptanteSimples", "1"},
                               {"InParticipaPAT", "1"},              {"NuVinculoPatMaior5", "000007"},
                               {"NuVinculoPatMenor5", "000000"},     {"PoServicoProprio", "050"},
                               {"PoRefeicaoConvenio", "050"},        {"PoAdmCozinha", "000"},
                               {"InCentralizada", "2"},              {"CoCNPJCentralizada", ""},
                               {"CoCNPJSindical", kEntidade},        {"VaGlobalSindical", "000000150"},
                               {"InSindicalizada", "1"},             {"CoCNPJAssociativa", kEntidade},
                               {"VaGlobalAssociativa", "000123456"}, {"VaGlobalAssistencial", "000000000"}};
    // On a mismatch the message names the field and the value found.
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        QVERIFY2(r.value(it.key()) == it.value(), qPrintable(it.key() + "=" + r.value(it.key()).toString()));
    // The code descriptions are looked up on save. Only their presence is checked, not their text.
    QVERIFY(r.value("TxtCnae").toString().size() > 3);
    QVERIFY(r.value("TxtNatJur").toString().size() > 3);

    // Opened again, the form shows what was typed.
    mostra();
    QCOMPARE(ed("dePATVincMaior5")->text(), QStringLiteral("7"));
    QCOMPARE(ed("dePATVincMenor5")->text(), QString());
    QCOMPARE(ed("deServProprio")->text(), QStringLiteral("50"));
    QCOMPARE(ed("deProprietarios")->text(), QStringLiteral("03"));
    // trimmed() because the money text may carry blanks around it.
    QCOMPARE(ed("deValorSindical")->text().trimmed(), QStringLiteral("1,50"));
    QCOMPARE(ed("deValorAssociativa")->text().trimmed(), QStringLiteral("1.234,56"));
    QCOMPARE(ed("deValorAssistencial")->text(), QStringLiteral("0,00"));
    QCOMPARE(grupo("dgPorte")->valor(), QStringLiteral("1"));
    QCOMPARE(grupo("dgOptanteSimples")->valor(), QStringLiteral("1"));
    // With "1" stored as the PAT answer, the PAT panel opens enabled.
    QVERIFY(w("paPAT")->isEnabled());
    QVERIFY(!ed("edTxCNAE")->text().isEmpty());
    QVERIFY(!ed("deAssociativa")->isReadOnly());
}

void tst_ufmDadosEstabEconomicas::gravacaoCompletaLarguras()
{
    // Values are given unpadded ("12", "50000", "1", "3"), so the save itself must pad them to
    // each field's width.
    abre({{"InParticipaPAT", "1"}, {"NuVinculoPatMenor5", "12"}, {"PoCestaAlimento", "100"},
          {"VaGlobalAssistencial", "50000"}, {"CoCNPJAssistencial", kEntidade}, {"NuProprietEstabelecimento", "1"},
          {"MeDataBase", "3"}});
    ok();
    QCOMPARE(textos().join(u'|'), QString());
    const QVariantMap r = linhaEstab();
    // The widths and zero padding the establishment record of the declaration file takes as they are.
    const QList<std::pair<const char *, int>> larguras{
        {"CoCnae2", 7},           {"CoNaturezaJuridica", 4}, {"NuProprietEstabelecimento", 2},
        {"MeDataBase", 2},        {"NuVinculoPatMenor5", 6}, {"NuVinculoPatMaior5", 6},
        {"PoServicoProprio", 3},  {"PoAdmCozinha", 3},       {"PoRefeicaoConvenio", 3},
        {"PoRefeicaoTransportadora", 3}, {"PoCestaAlimento", 3}, {"PoAlimentacaoConvenio", 3},
        {"VaGlobalSindical", 9},  {"VaGlobalAssociativa", 9}, {"VaGlobalAssistencial", 9},
        {"VaGlobalConfederativa", 9}};
    // Each field must be exactly `largura` characters, all of them digits. "12" in a six-wide
    // field becomes "000012", and "50000" in a nine-wide one becomes "000050000".
    for (const auto &[campo, largura] : larguras) {
        const QString v = r.value(QLatin1String(campo)).toString();
        QVERIFY2(v.size() == largura && v.count(QRegularExpression(QStringLiteral("[0-9]"))) == largura,
                 qPrintable(QLatin1String(campo) + "=" + v));
    }
    QCOMPARE(r.value("NuVinculoPatMenor5").toString(), QStringLiteral("000012"));
    QCOMPARE(r.value("PoCestaAlimento").toString(), QStringLiteral("100"));
    QCOMPARE(r.value("VaGlobalAssistencial").toString(), QStringLiteral("000050000"));
    QCOMPARE(r.value("MeDataBase").toString(), QStringLiteral("03"));
    for (const char *cnpj : {"CoCNPJAssociativa", "CoCNPJConfederativa", "CoCNPJCentralizada"})
        QVERIFY(r.value(QLatin1String(cnpj)).toString().isEmpty()); // the writer puts 14 zeros
    QCOMPARE(r.value("InSindicalizada").toString(), QStringLiteral("2"));
}

// Each row breaks one tab's data. It gives the code of the one message expected, the page brought
// forward and the control left with the focus.
void tst_ufmDadosEstabEconomicas::falhaPorAba_data()
{
    QTest::addColumn<QVariantMap>("mudancas");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<QString>("foco");
    // A CNAE missing from the table, the same case cnaeForaDaTabela catches on exit.
    QTest::newRow("tEconomicas") << QVariantMap{{"CoCnae2", "9999999"}} << "0361" << "tEconomicas" << "deCNAE";
    QTest::newRow("tEconomicas2") << QVariantMap{{"InPorte", ""}} << "3124" << "tEconomicas2" << "dgPorteMicro";
    // No PAT answer: its tab comes forward, the focus stays on the button pressed.
    QTest::newRow("PAT answer") << QVariantMap{{"InParticipaPAT", ""}} << "3608" << "tEconomicas2" << "BtOk";
    // A count is given, so the missing-count code 3626 of pat3626 is not the one raised. The 150
    // share is caught instead, as in percentual150.
    QTest::newRow("tEconomicas3") << QVariantMap{{"InParticipaPAT", "1"}, {"NuVinculoPatMaior5", "3"}, {"PoAdmCozinha", "150"}}
                                  << "3521" << "tEconomicas3" << "deAdmCozinha";
    QTest::newRow("tSindicais") << QVariantMap{{"InCentralizada", ""}} << "3720" << "tSindicais" << "dbrCentralizadaSim";
}

void tst_ufmDadosEstabEconomicas::falhaPorAba()
{
    QFETCH(QVariantMap, mudancas);
    QFETCH(QString, codigo);
    QFETCH(QString, aba);
    QFETCH(QString, foco);
    abre(mudancas);
    // Taken before Ok, so the comparison at the end shows that a refused save writes nothing.
    const QVariantMap antes = linhaEstab();
    ok();
    falhou(codigo, aba, foco);
    // A refused save leaves the form open.
    QVERIFY(form->isVisible());
    QVariantMap depois = linhaEstab();
    QCOMPARE(depois, antes);
}

// ---- economic data ----

void tst_ufmDadosEstabEconomicas::cnaeEscolhidoCriticadoNaHora()
{
    // The legal nature "1031" together with this name makes the form warn once a CNAE is chosen
    // (see the comment before QCOMPARE).
    abre({{"NoRazaoEstabelecimento", "PREFEITURA MUNICIPAL DE SANTOS"}, {"CoNaturezaJuridica", "1031"}});
    vaiPara(QStringLiteral("tEconomicas"));
    // Queued before the click: when the picker opens, the script finds the item starting with
    // "4711302", makes it current and selects it as a user would.
    modal->then([](QDialog &janela) {
        auto *seletor = qobject_cast<TfmSeletorArvore *>(&janela);
        QVERIFY(seletor);
        const auto achados = seletor->arvore->findItems(QStringLiteral("4711302"),
                                                        Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY(!achados.isEmpty());
        seletor->arvore->setCurrentItem(achados.first());
        seletor->SelecionaCodigo();
    });
    // Clicking sbCNAE opens the picker, which the queued script answers.
    QTest::mouseClick(w<QWidget>(QStringLiteral("sbCNAE")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Picked, checked at once: a city hall outside activity 84 is warned.
    QCOMPARE(ed("deCNAE")->property("text").toString().remove(QRegularExpression(QStringLiteral("[^0-9]"))),
             QStringLiteral("4711302"));
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("0363")));
    // Picking also fills the CNAE description.
    QVERIFY(!ed("edTxCNAE")->text().isEmpty());
}

void tst_ufmDadosEstabEconomicas::naturezaPeloSeletor()
{
    abre();
    vaiPara(QStringLiteral("tEconomicas"));
    // The same script serves both clicks below, each picking "2135".
    const auto escolhe2135 = [](QDialog &janela) {
        auto *seletor = qobject_cast<TfmSeletorArvore *>(&janela);
        QVERIFY(seletor);
        const auto achados = seletor->arvore->findItems(QStringLiteral("2135"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY(!achados.isEmpty());
        seletor->arvore->setCurrentItem(achados.first());
        seletor->SelecionaCodigo();
    };
    modal->then(escolhe2135);
    QTest::mouseClick(w<QWidget>(QStringLiteral("sbNatJuridica")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // textoArmazenado is the code without mask characters.
    QCOMPARE(w<MaskEdit>(QStringLiteral("deNatJuridica"))->textoArmazenado(), QStringLiteral("2135"));
    QVERIFY(!ed("edTxNatJuridica")->text().isEmpty());
    // One picker per use: a second click shows a new one.
    modal->then(escolhe2135);
    QTest::mouseClick(w<QWidget>(QStringLiteral("sbNatJuridica")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The modal saw two dialogs named fmTb8NatJu, one for each click.
    QCOMPARE(modal->shown, (QStringList{QStringLiteral("fmTb8NatJu"), QStringLiteral("fmTb8NatJu")}));
    // No picker remains as a child of the form afterwards.
    QCOMPARE(form->findChildren<TfmTb8NatJu *>().size(), 0);
    ok();
    // The picked code reaches the stored row.
    QCOMPARE(linhaEstab().value("CoNaturezaJuridica").toString(), QStringLiteral("2135"));
}

void tst_ufmDadosEstabEconomicas::cnaeForaDaTabela()
{
    abre();
    // The check runs when the edit is left, not only on save, and the focus goes back to the CNAE
    // edit.
    digitaESai(QStringLiteral("deCNAE"), QStringLiteral("9999999"));
    falhou(QStringLiteral("0361"), QStringLiteral("tEconomicas"), QStringLiteral("deCNAE"));
}

void tst_ufmDadosEstabEconomicas::cnae0363SoNaSaida()
{
    // Same nature and name as cnaeEscolhidoCriticadoNaHora, but the CNAE is typed instead of
    // picked.
    abre({{"NoRazaoEstabelecimento", "PREFEITURA MUNICIPAL DE SANTOS"}, {"CoNaturezaJuridica", "1031"}});
    digitaESai(QStringLiteral("deCNAE"), QStringLiteral("4711302"));
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("0363")));
    // The warning does not hold the field: the focus moves on to the nature edit.
    QCOMPARE(foco(), QStringLiteral("deNatJuridica"));
    presenter->boxes.clear();
    ok();
    // The save does not repeat the warning, and the code is stored as typed.
    QVERIFY(!textos().contains(texto(QStringLiteral("0363"))));
    QCOMPARE(linhaEstab().value("CoCnae2").toString(), QStringLiteral("4711302"));
}

void tst_ufmDadosEstabEconomicas::naturezaApagadaLimpaDescricao()
{
    abre();
    // The fixture's legal nature shows a description once the form opens.
    QVERIFY(!ed("edTxNatJuridica")->text().isEmpty());
    // Erasing the code and leaving the edit clears the description and raises no message.
    digitaESai(QStringLiteral("deNatJuridica"), QString());
    QCOMPARE(ed("edTxNatJuridica")->text(), QString());
    QCOMPARE(textos().join(u'|'), QString());
}

void tst_ufmDadosEstabEconomicas::mesVazio_data()
{
    QTest::addColumn<QString>("negativa");
    QTest::addColumn<QString>("codigo"); // empty: none
    // With employees ("0") a blank month is refused with 0070. Without employees ("1") it is
    // accepted and stored as "00".
    QTest::newRow("com empregados") << "0" << "0070";
    QTest::newRow("sem empregados") << "1" << "";
}

void tst_ufmDadosEstabEconomicas::mesVazio()
{
    QFETCH(QString, negativa);
    abre({{"MeDataBase", ""}, {"InVornNegEstabelecimento", negativa}});
    ok();
    QFETCH(QString, codigo);
    QCOMPARE(textos().join(u'|'), codigo.isEmpty() ? QString() : texto(codigo));
    if (negativa == QLatin1String("0")) {
        // After the refusal the focus is on the month, and the stored month stays blank.
        QCOMPARE(foco(), QStringLiteral("deDataBase"));
        QCOMPARE(linhaEstab().value("MeDataBase").toString(), QString());
    } else {
        QCOMPARE(linhaEstab().value("MeDataBase").toString(), QStringLiteral("00"));
    }
}

void tst_ufmDadosEstabEconomicas::saidaDoMesVaiAoPorte()
{
    abre();
    // A valid month, left with Tab, moves to the next page.
    digitaESai(QStringLiteral("deDataBase"), QStringLiteral("7"));
    QCOMPARE(aba(), QStringLiteral("tEconomicas2"));
    QCOMPARE(foco(), QStringLiteral("dgPortePequena")); // the size stored ("2")
    QCOMPARE(textos().join(u'|'), QString());
}

// The month refused on leaving it for Ok's shortcut is told once, over its own page: the save does not run
// to tell it again.
void tst_ufmDadosEstabEconomicas::mesInvalidoPeloTeclado()
{
    // The month is typed but not left, so its check runs only when Alt+O moves the focus away.
    abre();
    digita(QStringLiteral("deDataBase"), QStringLiteral("13"));
    QStringList paginas;
    // Records the page current as each box appears, to prove the box is shown over the month's own
    // page.
    presenter->onShow = [&](const ShownBox &) { paginas << aba(); };
    okPeloTeclado();
    falhou(QStringLiteral("0071"), QStringLiteral("tEconomicas"), QStringLiteral("deDataBase"));
    // One page, so one box: the save did not run a second check after the exit refused the month.
    QCOMPARE(paginas, QStringList{QStringLiteral("tEconomicas")});
    QVERIFY(form->isVisible());
}

void tst_ufmDadosEstabEconomicas::porteSemEscolha()
{
    // With no size chosen, Simples "1" is present but its group is expected to be disabled.
    abre({{"InPorte", ""}, {"InOptanteSimples", "1"}});
    // Leaving the month lands on the first size button when no size is stored.
    digitaESai(QStringLiteral("deDataBase"), QStringLiteral("7"));
    QCOMPARE(foco(), QStringLiteral("dgPorteMicro"));
    QCOMPARE(grupo("dgPorte")->valor(), QString());
    QVERIFY(!grupo("dgOptanteSimples")->isEnabled());
    ok();
    // The save is refused with 3124 and the focus stays on the first size button.
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("3124")));
    QCOMPARE(foco(), QStringLiteral("dgPorteMicro"));
    // Nothing stored: the marks stay in the row being edited.
    QCOMPARE(linhaEstab().value("InPorte").toString(), QStringLiteral(""));
}

void tst_ufmDadosEstabEconomicas::porte3TravaSimples()
{
    // Size "1" keeps the Simples group enabled at the start.
    abre({{"InPorte", "1"}, {"InOptanteSimples", "1"}});
    QVERIFY(grupo("dgOptanteSimples")->isEnabled());
    // Size 3 disables the Simples group, and size 2 enables it again.
    escolhe(QStringLiteral("dgPorte"), 3);
    QVERIFY(!grupo("dgOptanteSimples")->isEnabled());
    escolhe(QStringLiteral("dgPorte"), 2);
    QVERIFY(grupo("dgOptanteSimples")->isEnabled());
    escolhe(QStringLiteral("dgPorte"), 3);
    ok();
    QCOMPARE(textos().join(u'|'), QString());
    QCOMPARE(linhaEstab().value("InPorte").toString(), QStringLiteral("3"));
    // Saved with size 3, the Simples answer is stored as "2" even though the row held "1".
    QCOMPARE(linhaEstab().value("InOptanteSimples").toString(), QStringLiteral("2"));
}

void tst_ufmDadosEstabEconomicas::outrosPrefixos_data()
{
    // Columns: the name stored for a second prefix (blank means no such row), the name typed in
    // this one, and how many warnings are expected.
    QTest::addColumn<QString>("outroNome");  // empty: no other prefix
    QTest::addColumn<QString>("nomeSalvo");
    QTest::addColumn<int>("avisos");
    QTest::newRow("prefixo único") << "" << "EMPRESA EXEMPLO LTDA" << 0;
    QTest::newRow("nomes diferentes") << "OUTRO NOME" << "EMPRESA EXEMPLO LTDA" << 1;
    // Saving makes the names agree: no warning, though the row still holds its old name.
    QTest::newRow("agora iguais") << "OUTRO NOME" << "OUTRO NOME" << 0;
}

void tst_ufmDadosEstabEconomicas::outrosPrefixos()
{
    QFETCH(QString, outroNome);
    QFETCH(QString, nomeSalvo);
    QFETCH(int, avisos);
    // A second row under the same year and CNPJ with prefix "02" is written before the form opens.
    if (!outroNome.isEmpty())
        gravaLinha(QStringLiteral("bd8emp"),
                   estabelecimentoDeTeste({{"NuPrefixoEstabelecimento", "02"}, {"NoRazaoEstabelecimento", outroNome}}));
    abre();
    digita(QStringLiteral("deRazao"), nomeSalvo);
    ok();
    // The warning is compared by its text, not by a message code.
    const QString aviso =
        QStringLiteral("Esta inscrição já esta cadastrada com outra Razão Social. Verificar qual a correta.");
    QCOMPARE(textos().count(aviso), avisos);
    // The warning is the only box, so the save shows nothing else.
    QCOMPARE(textos().size(), avisos);
    QCOMPARE(linhaEstab().value("NoRazaoEstabelecimento").toString(), nomeSalvo); // the save goes on
}

void tst_ufmDadosEstabEconomicas::emailLevaAoCnae()
{
    abre();
    // Leaving the email edit moves to the economic page and focuses the CNAE edit.
    digitaESai(QStringLiteral("deEmail"), QStringLiteral("rh@empresa.com.br"));
    QCOMPARE(aba(), QStringLiteral("tEconomicas"));
    QCOMPARE(foco(), QStringLiteral("deCNAE"));
}

// ---- PAT ----

void tst_ufmDadosEstabEconomicas::patSemResposta_data()
{
    // "Sim" stores "1" and moves to the first count on tEconomicas3. "Não" stores "2" and moves to
    // the union page.
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<QString>("foco");
    QTest::newRow("Sim") << int(MessageButton::Yes) << "1" << "tEconomicas3" << "dePATVincMaior5";
    QTest::newRow("Não") << int(MessageButton::No) << "2" << "tSindicais" << "dbrCentralizadaNao";
}

void tst_ufmDadosEstabEconomicas::patSemResposta()
{
    QFETCH(int, resposta);
    abre({{"InParticipaPAT", ""}});
    vaiPara(QStringLiteral("tEconomicas2"));
    // TabFocusReason makes the group look as if it was reached with Tab.
    grupo("dgPat")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The answer is queued before the Tab that makes the form ask.
    presenter->answer(MessageButton(resposta));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The question is the only box.
    QCOMPARE(textos().join(u'|'), QStringLiteral("A empresa participa do PAT ?"));
    QTEST(grupo("dgPat")->valor(), "gravado");
    QTEST(aba(), "aba");
    QTEST(foco(), "foco");
    // The PAT panel is enabled only after "Sim".
    QCOMPARE(w("paPAT")->isEnabled(), resposta == int(MessageButton::Yes));
    if (resposta == int(MessageButton::No)) {
        // After "Não" the save stores "2".
        ok();
        QCOMPARE(linhaEstab().value("InParticipaPAT").toString(), QStringLiteral("2"));
    }
}

void tst_ufmDadosEstabEconomicas::patNaoDepoisDeSim()
{
    // The stored count and share fill the PAT panel when the form opens.
    abre({{"InParticipaPAT", "1"}, {"NuVinculoPatMaior5", "000010"}, {"PoServicoProprio", "100"}});
    QVERIFY(w("paPAT")->isEnabled());
    QCOMPARE(ed("dePATVincMaior5")->text(), QStringLiteral("10"));
    // The second button ("Não") disables the panel and empties its edits.
    escolhe(QStringLiteral("dgPat"), 2);
    QVERIFY(!w("paPAT")->isEnabled());
    QCOMPARE(ed("dePATVincMaior5")->text(), QString());
    QCOMPARE(ed("deServProprio")->text(), QString());
    ok();
    QCOMPARE(textos().join(u'|'), QString());
    const QVariantMap r = linhaEstab();
    // The emptied count and share are stored as zeros, six and three digits wide.
    QCOMPARE(r.value("NuVinculoPatMaior5").toString(), QStringLiteral("000000"));
    QCOMPARE(r.value("PoServicoProprio").toString(), QStringLiteral("000"));
}

// The PAT answer given by mouse and left by a click on a tab, as a user does: "Sim" opens the counts
// (typed then by mouse and keys, and stored), "Não" keeps them shut, no answer asks; the tab clicked is the
// one shown. The focus waits in the PAT group (reached by Tab) or in the Simples group before it, whose
// exit moves it on when the PAT button is clicked.
void tst_ufmDadosEstabEconomicas::patECliqueNaAba_data()
{
    // Columns: the group focused first, the PAT button clicked (0 for none), the queued answer (-1
    // when a button is clicked), the tab index clicked, the answer stored and the page expected.
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("botao"); // 0: none chosen
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("abaClicada");
    QTest::addColumn<QString>("participa");
    QTest::addColumn<QString>("aba");
    QTest::newRow("Sim, next tab") << "dgPat" << 1 << -1 << 3 << "1" << "tEconomicas3";
    QTest::newRow("Sim, union tab") << "dgPat" << 1 << -1 << 4 << "1" << "tSindicais";
    QTest::newRow("Sim from Simples, next tab") << "dgOptanteSimples" << 1 << -1 << 3 << "1" << "tEconomicas3";
    // With no button clicked, the form asks when the group is left, and the queued answer decides.
    QTest::newRow("no answer, Yes") << "dgPat" << 0 << int(MessageButton::Yes) << 3 << "1" << "tEconomicas3";
    QTest::newRow("no answer, No") << "dgPat" << 0 << int(MessageButton::No) << 3 << "2" << "tEconomicas3";
    QTest::newRow("Não, next tab") << "dgPat" << 2 << -1 << 3 << "2" << "tEconomicas3";
}

void tst_ufmDadosEstabEconomicas::patECliqueNaAba()
{
    QFETCH(QString, inicio);
    QFETCH(int, botao);
    QFETCH(int, resposta);
    QFETCH(int, abaClicada);
    QFETCH(QString, participa);
    // Size "1" keeps the Simples group enabled for the row that starts there.
    abre({{"InParticipaPAT", ""}, {"InPorte", "1"}, {"InOptanteSimples", "1"}, {"PoServicoProprio", "100"}});
    vaiPara(QStringLiteral("tEconomicas2"));
    grupo(inicio)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (botao > 0) {
        QRadioButton *b = grupo("dgPat")->botoes().at(botao - 1);
        // The click lands on the indicator, as in escolhe.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    } else {
        presenter->answer(MessageButton(resposta));
    }
    QTabBar *abas = w<QTabWidget>(QStringLiteral("pcInformacoes"))->tabBar();
    // A click in the middle of tab `abaClicada`, as a user leaves the PAT group.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(abaClicada).center());
    QCoreApplication::processEvents();
    // The question appears only in the rows where no button was clicked.
    QCOMPARE(textos().join(u'|'), botao > 0 ? QString() : QStringLiteral("A empresa participa do PAT ?"));
    QTEST(aba(), "aba");
    QCOMPARE(grupo("dgPat")->valor(), participa);
    const bool sim = participa == QLatin1String("1");
    QCOMPARE(w("paPAT")->isEnabled(), sim);
    // For "Não" the counts stay shut, and the test ends here.
    if (!sim)
        return;
    presenter->boxes.clear();
    // The counts page is made current so the edits can be clicked.
    w<QTabWidget>(QStringLiteral("pcInformacoes"))->setCurrentWidget(w(QStringLiteral("tEconomicas3")));
    for (const auto &[nome, valor] : {std::pair{"dePATVincMaior5", "7"}, std::pair{"dePATVincMenor5", "12"}}) {
        QLineEdit *e = ed(QLatin1String(nome));
        // A click near the right edge puts the cursor after any text, so the keys are appended.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 3, e->height() / 2));
        QTest::keyClicks(e, QLatin1String(valor));
    }
    ok();
    QCOMPARE(textos().join(u'|'), QString());
    const QVariantMap r = linhaEstab();
    QCOMPARE(r.value("InParticipaPAT").toString(), QStringLiteral("1"));
    // The typed counts "7" and "12" are stored as "000007" and "000012".
    QCOMPARE(r.value("NuVinculoPatMaior5").toString(), QStringLiteral("000007"));
    QCOMPARE(r.value("NuVinculoPatMenor5").toString(), QStringLiteral("000012"));
}

void tst_ufmDadosEstabEconomicas::pat3626()
{
    // Answer "1" with no count given: the save is refused with 3626 and the focus goes to the
    // second count edit.
    abre({{"InParticipaPAT", "1"}});
    ok();
    falhou(QStringLiteral("3626"), QStringLiteral("tEconomicas3"), QStringLiteral("dePATVincMenor5"));
}

void tst_ufmDadosEstabEconomicas::percentual150()
{
    abre({{"InParticipaPAT", "1"}, {"NuVinculoPatMaior5", "4"}});
    // 150 is refused on exit, and the focus stays on the share.
    digitaESai(QStringLiteral("deServProprio"), QStringLiteral("150"));
    falhou(QStringLiteral("3521"), QStringLiteral("tEconomicas3"), QStringLiteral("deServProprio"));
    // Corrected, it goes on.
    presenter->boxes.clear();
    // Once 100 is typed, the exit passes and the focus moves to the next share edit.
    digitaESai(QStringLiteral("deServProprio"), QStringLiteral("100"));
    QCOMPARE(textos().join(u'|'), QString());
    QCOMPARE(foco(), QStringLiteral("deAdmCozinha"));
}

// Above 100 the share does not hold the tab: Ctrl+Tab goes on after the message, and coming back with
// Ctrl+Shift+Tab tells nothing more; the save still refuses it.
void tst_ufmDadosEstabEconomicas::percentual150AbaETeclas()
{
    abre({{"InParticipaPAT", "1"}, {"NuVinculoPatMaior5", "4"}});
    // Typed, not left, so the check runs when Ctrl+Tab changes the page.
    digita(QStringLiteral("deServProprio"), QStringLiteral("150"));
    tecla(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("3521")));
    // The message is shown, but the page still changes, to the union tab.
    QCOMPARE(aba(), QStringLiteral("tSindicais"));
    presenter->boxes.clear();
    tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(aba(), QStringLiteral("tEconomicas3"));
    // Coming back puts the focus on the first count edit, and no message is raised.
    QCOMPARE(foco(), QStringLiteral("dePATVincMaior5"));
    QCOMPARE(textos().join(u'|'), QString());
    ok();
    // The save refuses the same share and puts the focus on it.
    falhou(QStringLiteral("3521"), QStringLiteral("tEconomicas3"), QStringLiteral("deServProprio"));
}

void tst_ufmDadosEstabEconomicas::qtdSemParticipar3525()
{
    // Answer "2" with a count of 5, set before opening, so the edits were never cleared on screen.
    abre({{"InParticipaPAT", "2"}, {"NuVinculoPatMaior5", "000005"}});
    ok();
    // The 3525 box is shown, yet the form closes and the count is stored unchanged.
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("3525")));
    QVERIFY(!form->isVisible());
    QCOMPARE(linhaEstab().value("NuVinculoPatMaior5").toString(), QStringLiteral("000005"));
}

// ---- unions ----

void tst_ufmDadosEstabEconomicas::sindicaisNaGravacao_data()
{
    // Each row breaks one rule of the union tab. It gives the code of the one message expected and
    // the control focused; the page is always tSindicais.
    QTest::addColumn<QVariantMap>("mudancas");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("foco");
    QTest::newRow("3707") << QVariantMap{{"InCentralizada", "1"}, {"CoCNPJSindical", ""}} << "3707"
                          << "dbrCentralizadaSim";
    // kFilial shares kCnpj's first eight digits.
    QTest::newRow("3719") << QVariantMap{{"CoCNPJCentralizada", kFilial}} << "3719" << "dbrCentralizadaNao";
    QTest::newRow("3720") << QVariantMap{{"InCentralizada", ""}} << "3720" << "dbrCentralizadaSim";
    QTest::newRow("3713") << QVariantMap{{"InSindicalizada", "1"}} << "3713" << "deAssociativa";
    QTest::newRow("3756") << QVariantMap{{"CoCNPJAssociativa", kEntidade}} << "3756" << "deAssociativa";
    QTest::newRow("3721") << QVariantMap{{"InSindicalizada", ""}} << "3721" << "dbrSindicatoSim";
    // Centralised in a CNPJ of another company, with the union CNPJ and value blank.
    QTest::newRow("3740") << QVariantMap{{"InCentralizada", "1"}, {"CoCNPJCentralizada", kOutraEmpresa},
                                         {"CoCNPJSindical", ""}, {"VaGlobalSindical", ""}}
                          << "3740"
                          << "dbeCNPJCentralizada";
    // Centralised in a branch of the same company while a union CNPJ is still set.
    QTest::newRow("3695") << QVariantMap{{"InCentralizada", "1"}, {"CoCNPJCentralizada", kFilial},
                                         {"CoCNPJSindical", kEntidade}}
                          << "3695" << "deSindical";
    // An amount with no CNPJ beside it, the same case valorSemCnpjNaSaida catches on exit.
    QTest::newRow("3744") << QVariantMap{{"VaGlobalConfederativa", "000000150"}} << "3744" << "deConfederativa";
}

void tst_ufmDadosEstabEconomicas::sindicaisNaGravacao()
{
    QFETCH(QVariantMap, mudancas);
    QFETCH(QString, codigo);
    QFETCH(QString, foco);
    abre(mudancas);
    const QVariantMap antes = linhaEstab();
    ok();
    falhou(codigo, QStringLiteral("tSindicais"), foco);
    // A refused save leaves the row as it was.
    QCOMPARE(linhaEstab(), antes);
}

void tst_ufmDadosEstabEconomicas::centralizadaSimCnpj()
{
    abre({{"CoCNPJSindical", kEntidade}, {"VaGlobalSindical", "000001000"}});
    vaiPara(QStringLiteral("tSindicais"));
    // "Sim", then Tab, as a user leaves the group.
    escolhe(QStringLiteral("dbrCentralizada"), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(textos().join(u'|'), QString());
    // Centralising blanks the union CNPJ, zeroes the union value and makes both read-only.
    QCOMPARE(ed("deSindical")->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))), QString());
    QVERIFY(ed("deSindical")->isReadOnly());
    QCOMPARE(ed("deValorSindical")->text().trimmed(), QStringLiteral("0,00"));
    QVERIFY(ed("deValorSindical")->isReadOnly());
    auto *centralizador = w<MaskEdit>(QStringLiteral("dbeCNPJCentralizada"));
    // The centralising CNPJ starts with kCnpj's first eight digits, "11222333".
    QCOMPARE(centralizador->textoArmazenado(), QStringLiteral("11222333"));
    // On entering it the branch part is selected.
    QCOMPARE(foco(), QStringLiteral("dbeCNPJCentralizada"));
    // The selection begins at 11 in the edit's text, past the root and its punctuation, so typing
    // replaces the branch part only.
    QCOMPARE(centralizador->selectionStart(), 11);
    // The branch typed, the save stores the centralisation without the union tax.
    QTest::keyClicks(centralizador, QStringLiteral("000262"));
    ok();
    QCOMPARE(textos().join(u'|'), QString());
    const QVariantMap r = linhaEstab();
    QCOMPARE(r.value("InCentralizada").toString(), QStringLiteral("1"));
    QCOMPARE(r.value("CoCNPJCentralizada").toString(), kFilial);
    QCOMPARE(r.value("CoCNPJSindical").toString(), QString());
    // The union value is stored as nine zeros.
    QCOMPARE(r.value("VaGlobalSindical").toString(), QStringLiteral("000000000"));
}

void tst_ufmDadosEstabEconomicas::centralizadaSimCei()
{
    // An establishment stored with inscription kind "3" and this number, not kCnpj.
    QVariantMap cei{{"CoCgcCeiEstabelecimento", "00000100000002"}, {"InInscrEstabelecimento", "3"}};
    gravaLinha(QStringLiteral("bd8emp"),
               [&] { QVariantMap e = estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}}); e.insert(cei); return e; }());
    // Opened by hand, since mostra always uses kCnpj.
    form = std::make_unique<TfmDadosEstab>();
    form->AnoEstab = kAno;
    form->InscricaoEstab = QStringLiteral("00000100000002");
    form->PrefixoEstab = QStringLiteral("01");
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    presenter->boxes.clear();
    vaiPara(QStringLiteral("tSindicais"));
    escolhe(QStringLiteral("dbrCentralizada"), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Choosing "Sim" and leaving the group shows 3719. The answer goes back to "2", and the union
    // CNPJ edit gets the focus and stays editable.
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("3719")));
    QCOMPARE(grupo("dbrCentralizada")->valor(), QStringLiteral("2"));
    QCOMPARE(foco(), QStringLiteral("deSindical"));
    QVERIFY(!ed("deSindical")->isReadOnly());
}

// The clerk's steps: "Sim" to centralisation, a whole CNPJ typed over the branch, Shift+Tab, Alt+O, "Não" to
// the union, Alt+O. Every box shows a message of the table, never the code that means "no fault".
void tst_ufmDadosEstabEconomicas::centralizadorInvalidoPeloTeclado()
{
    // Union answer, centralisation answer, union CNPJ and union value all blank.
    abre({{"InSindicalizada", ""}, {"InCentralizada", ""}, {"CoCNPJSindical", ""}, {"VaGlobalSindical", ""}});
    vaiPara(QStringLiteral("tSindicais"));
    escolhe(QStringLiteral("dbrCentralizada"), 1);
    // Tab from "Sim" lands on the centralising CNPJ.
    tecla(Qt::Key_Tab);
    QCOMPARE(foco(), QStringLiteral("dbeCNPJCentralizada"));
    // Typed over the branch part the field selects, the digits make an invalid CNPJ of the same company.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11444777000162"));
    // Leaving with Shift+Tab refuses the CNPJ with 0059 and keeps the focus on it.
    tecla(Qt::Key_Backtab);
    falhou(QStringLiteral("0059"), QStringLiteral("tSindicais"), QStringLiteral("dbeCNPJCentralizada"));
    presenter->boxes.clear();
    // The save then reports the blank union answer with 3721.
    okPeloTeclado();
    falhou(QStringLiteral("3721"), QStringLiteral("tSindicais"), QStringLiteral("dbrSindicatoSim"));
    presenter->boxes.clear();
    // The second union button ("Não") is chosen, then Ok is pressed again.
    escolhe(QStringLiteral("dbrSindicato"), 2);
    okPeloTeclado();
    // The invalid centralising CNPJ is caught again, with 0059, so the form stays open.
    falhou(QStringLiteral("0059"), QStringLiteral("tSindicais"), QStringLiteral("dbeCNPJCentralizada"));
    QVERIFY(form->isVisible());
}

void tst_ufmDadosEstabEconomicas::valoresTextoECentavos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado"); // after leaving the edit
    QTest::addColumn<QString>("editado");  // on entering it again
    QTest::addColumn<QString>("centavos");
    // "1,5" is 150 cents. "1.5" reads the dot as thousands, giving 15,00 and 1500 cents.
    // "1234567,8" shows grouped when left and ungrouped when edited, and is stored as 123456780.
    QTest::newRow("vírgula") << "1,5" << "1,50" << "1,50" << "000000150";
    QTest::newRow("ponto é milhar") << "1.5" << "15,00" << "15,00" << "000001500";
    QTest::newRow("milhares") << "1234567,8" << "1.234.567,80" << "1234567,80" << "123456780";
}

void tst_ufmDadosEstabEconomicas::valoresTextoECentavos()
{
    QFETCH(QString, digitado);
    // The assistencial CNPJ is set, so entering a value does not raise 3744 (see
    // valorSemCnpjNaSaida).
    abre({{"CoCNPJAssistencial", kEntidade}});
    digitaESai(QStringLiteral("deValorAssistencial"), digitado);
    QCOMPARE(textos().join(u'|'), QString());
    QTEST(ed("deValorAssistencial")->text().trimmed(), "mostrado");
    // Entering the edit again shows the value in its editing form.
    ed("deValorAssistencial")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTEST(ed("deValorAssistencial")->text(), "editado");
    // The focus is moved away first, so Ok does not trigger the edit's exit.
    w(QStringLiteral("BtAjuda"))->setFocus();
    ok();
    QTEST(linhaEstab().value("VaGlobalAssistencial").toString(), "centavos");
}

void tst_ufmDadosEstabEconomicas::valorColado_data()
{
    QTest::addColumn<bool>("colado"); // pasted with Ctrl+V over the edit's text, else typed
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("codigo"); // the message on leaving the edit; none: stored
    QTest::addColumn<QString>("centavos");
    // Pasted text loses the blanks and line break: "1.234.567,89" is stored as 123456789 cents,
    // and "150,00" as "000015000".
    QTest::newRow("pasted from a cell, blanks and line break") << true << " 1.234.567,89\n" << "" << "123456789";
    QTest::newRow("pasted with blanks around, within the limit") << true << "  150,00  " << "" << "000015000";
    // "grande" is not a message code. It stands for TextoValorGrande(9) in the comparison below.
    QTest::newRow("typed too large") << false << "99999999999" << "grande" << "";
    QTest::newRow("pasted too long") << true << "1.234.567.890,12" << "grande" << "";
}

// An amount pasted into a money edit (12 characters typed at most) comes in without the blanks around it;
// one still too long comes in whole, and leaving the edit tells the clerk as it tells a typed amount.
void tst_ufmDadosEstabEconomicas::valorColado()
{
    QFETCH(bool, colado);
    QFETCH(QString, valor);
    QFETCH(QString, codigo);
    abre({{"CoCNPJAssistencial", kEntidade}});
    if (colado) {
        // Clears the edit and gives it the focus before pasting.
        digita(QStringLiteral("deValorAssistencial"), QString());
        QGuiApplication::clipboard()->setText(valor);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // The edit holds the clipboard text without the blanks around it, even when it is longer
        // than can be typed.
        QCOMPARE(ed("deValorAssistencial")->text(), valor.trimmed());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    } else {
        digitaESai(QStringLiteral("deValorAssistencial"), valor);
    }
    // Too large, the amount is told so, not asked for as if it had not been typed.
    QCOMPARE(textos().join(u'|'), codigo.isEmpty()              ? QString()
                                  : codigo == QLatin1String("grande") ? TextoValorGrande(9)
                                                                      : texto(codigo));
    if (!codigo.isEmpty()) {
        // When the amount is refused, the focus stays on the amount edit.
        QCOMPARE(foco(), QStringLiteral("deValorAssistencial"));
        return;
    }
    w(QStringLiteral("BtAjuda"))->setFocus();
    ok();
    // An accepted paste reaches the row in cents.
    QTEST(linhaEstab().value("VaGlobalAssistencial").toString(), "centavos");
}

void tst_ufmDadosEstabEconomicas::valorSemCnpjNaSaida()
{
    // abre sets no assistencial CNPJ, so a value typed alone is refused on exit.
    abre();
    digitaESai(QStringLiteral("deValorAssistencial"), QStringLiteral("10"));
    QCOMPARE(textos().join(u'|'), texto(QStringLiteral("3744")));
    // After 3744 the focus goes to the assistencial CNPJ edit.
    QCOMPARE(foco(), QStringLiteral("deAssistencial"));
}

void tst_ufmDadosEstabEconomicas::entidadeForaDaTabela_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("orgao");
    QTest::addColumn<int>("resposta"); // -1: not asked
    QTest::addColumn<QString>("foco");
    const int sim = int(MessageButton::Yes), nao = int(MessageButton::No);
    // A CNPJ in tbempreg is not questioned. One outside it is questioned unless it equals the
    // configured proprietor CNPJ. "Não" keeps the focus on the CNPJ, and "Sim" moves it to the
    // value.
    QTest::newRow("na tabela") << "deSindical" << kEntidade << "" << -1 << "deValorSindical";
    QTest::newRow("fora, Não") << "deSindical" << kForaDaTabela << "" << nao << "deSindical";
    QTest::newRow("fora, Sim") << "deSindical" << kForaDaTabela << "" << sim << "deValorSindical";
    QTest::newRow("órgão") << "deSindical" << kForaDaTabela << kForaDaTabela << -1 << "deValorSindical";
    // On the confederative edit the question comes even when the CNPJ equals the proprietor's.
    QTest::newRow("órgão, confederativa") << "deConfederativa" << kForaDaTabela << kForaDaTabela << nao
                                          << "deConfederativa";
}

void tst_ufmDadosEstabEconomicas::entidadeForaDaTabela()
{
    QFETCH(QString, edit);
    QFETCH(QString, cnpj);
    QFETCH(QString, orgao);
    QFETCH(int, resposta);
    // Set before the form opens; cleanup clears it.
    Configuracao().CnpjOrgaoProprietario = orgao;
    abre();
    if (resposta >= 0)
        presenter->answer(MessageButton(resposta));
    digitaESai(edit, cnpj);
    // A question shows exactly one box, offering Yes and No.
    QCOMPARE(presenter->boxes.size(), resposta >= 0 ? 1 : 0);
    if (resposta >= 0)
        QCOMPARE(presenter->boxes.first().buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
    if (edit == QLatin1String("deSindical"))
        QTEST(foco(), "foco");
    else
        QCOMPARE(foco(), resposta == int(MessageButton::No) ? edit : QStringLiteral("deValorConfederativa"));
}

void tst_ufmDadosEstabEconomicas::contribuicaoAusente3687_data()
{
    QTest::addColumn<QVariantMap>("mudancas");
    QTest::addColumn<bool>("avisa");
    // The fixture: legal nature 2062, not in Simples, with employees, no union tax.
    QTest::newRow("sem contribuição") << QVariantMap{{"CoCNPJSindical", ""}, {"VaGlobalSindical", ""}} << true;
    // Each of the remaining rows changes one condition of the first row, and none of them warns.
    QTest::newRow("no Simples") << QVariantMap{{"InPorte", "1"}, {"InOptanteSimples", "1"}} << false;
    QTest::newRow("sem empregados") << QVariantMap{{"InVornNegEstabelecimento", "1"}} << false;
    QTest::newRow("natureza 1") << QVariantMap{{"CoNaturezaJuridica", "1031"}} << false;
    QTest::newRow("centralizada") << QVariantMap{{"CoCNPJSindical", ""}, {"VaGlobalSindical", ""},
                                                 {"InCentralizada", "1"}, {"CoCNPJCentralizada", kFilial}}
                                  << false;
}

void tst_ufmDadosEstabEconomicas::contribuicaoAusente3687()
{
    QFETCH(QVariantMap, mudancas);
    QFETCH(bool, avisa);
    abre(mudancas);
    // Unlike the refusals, 3687 does not stop the save.
    ok();
    QCOMPARE(textos().join(u'|'), avisa ? texto(QStringLiteral("3687")) : QString());
    QVERIFY(!form->isVisible()); // a warning: the save completes
}

void tst_ufmDadosEstabEconomicas::valorNegativoNaoGrava()
{
    abre({{"CoCNPJSindical", kEntidade}, {"VaGlobalSindical", "000000500"}});
    // "-5" is typed but not left. The focus is moved away without Tab, so only the save checks it.
    digita(QStringLiteral("deValorSindical"), QStringLiteral("-5"));
    w(QStringLiteral("BtAjuda"))->setFocus();
    const QVariantMap antes = linhaEstab();
    ok();
    QCOMPARE(presenter->boxes.size(), 1);
    // One box, of the error kind.
    QCOMPARE(presenter->boxes.first().kind, MessageKind::Error);
    QCOMPARE(aba(), QStringLiteral("tSindicais"));
    QCOMPARE(foco(), QStringLiteral("deValorSindical"));
    QVERIFY(form->isVisible());
    // The row still holds the "000000500" stored before opening.
    QCOMPARE(linhaEstab(), antes);
    QCOMPARE(antes.value("VaGlobalSindical").toString(), QStringLiteral("000000500"));
}

// Alt+O Alt+C typed together, no union contribution: Ok warns, saves and closes the form before Cancelar's
// key comes, which then reaches a form closed and presses nothing, as when typed slowly.
void tst_ufmDadosEstabEconomicas::aceleradoresEmRajada()
{
    // Runs one pass with the given delivery and returns the boxes, whether the form is open, two
    // row fields and how many times program end was asked. Each pass resets the fixture, so the
    // two passes start alike.
    auto depois = [this](Entrega entrega) {
        int terminou = 0;
        // Program end is counted instead of run, and the previous handler is put back afterwards.
        const auto anterior = setTerminaPrograma([&terminou] { ++terminou; });
        abre({{"CoCNPJSindical", ""}, {"VaGlobalSindical", ""}});
        ed(QStringLiteral("deRazao"))->setFocus();
        // Alt+O then Alt+C reach the window, either spaced out or in one burst.
        digitaNaJanela(form.get(), alt('o') + alt('c'), entrega);
        const QVariantMap r = linhaEstab();
        const QString resultado = QStringLiteral("boxes: %1\nopen: %2\nrow: %3 %4\nended: %5")
                                      .arg(textos().join(u'|'), form->isVisible() ? "yes" : "no",
                                           r.value("NoRazaoEstabelecimento").toString(),
                                           r.value("InOpcaoAberta").toString(), QString::number(terminou));
        setTerminaPrograma(anterior);
        form.reset();
        // cleanup and init give the second pass a new program, presenter and modal.
        cleanup();
        init();
        return resultado;
    };
    const QString devagar = depois(Entrega::Pausada);
    // Typed slowly: the 3687 warning is the only box, and Ok closes the form.
    QVERIFY2(devagar.startsWith(QStringLiteral("boxes: ") + texto(QStringLiteral("3687")) + QStringLiteral("\nopen: no\n")),
             qPrintable(devagar));
    // No pass asks the program to end.
    QVERIFY2(devagar.endsWith(QLatin1String("ended: 0")), qPrintable(devagar));
    // The burst must give the same summary as the slow typing.
    QCOMPARE(depois(Entrega::Rajada), devagar);
}

// QTEST_MAIN creates the application object and runs each private slot, with init before and
// cleanup after each test.
QTEST_MAIN(tst_ufmDadosEstabEconomicas)
#include "tst_ufmDadosEstabEconomicas.moc"
