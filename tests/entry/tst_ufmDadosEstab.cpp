// The establishment form driven as a user drives it: opened by "&Nova..." through the new-declaration
// dialog and again for a stored row; the opening, the identification and address checks, the frame's
// keys and tab guard, and what the save leaves in BD8EMP and BD8VINC.

#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "app/base/Statement.h"
#include "app/udmEntradaDados.h"
#include "app/ufmGDVORN.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/QtComandosEntrada.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmSeletores.h"
#include "entry/ufmSemEmpregados.h"
#include "rules/ugRegrasInscricao.h"

#include "ProgramaTeste.h"
#include "ScriptedHelp.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"
#include "TestData.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace gdvorn;

namespace {

// The first number of `digitos` digits after `base` that the classifier puts in `classe`.
QString numero(const QString &base, int digitos, const char *classe)
{
    // Tries the 100000 suffixes "00000" to "99999" in order. Each is appended to `base` and the
    // result is cut to `digitos` characters. For cnpj() the 9-digit base plus 5 digits gives
    // exactly 14, so every suffix is used whole. For cei() the 7-digit base plus 5 gives 12. The
    // first candidate the classifier puts in `classe` is returned, so the same inputs always give
    // the same number.
    for (int i = 0; i < 100000; ++i) {
        const QString n = (base + QString::number(i).rightJustified(5, QLatin1Char('0'))).left(digitos);
        // Twelve-digit candidates are judged in the 14-digit form with "00" in front, which is the
        // form cei() hands to the tests. Fourteen-digit candidates are judged as they are.
        const QString forma = n.size() == 12 ? QStringLiteral("00") + n : n;
        if (CriticaInscricao(forma) == QLatin1String(classe))
            return n;
    }
    // An empty result means no suffix reached the class. initTestCase checks each generator
    // against this before any data row is built.
    return QString();
}

// The first fourteen-digit number after "112223330" in class "0051". It is stored under type "1"
// throughout the tests.
QString cnpj() { return numero(QStringLiteral("112223330"), 14, "0051"); }
// Returns 14 characters: "00" and the twelve digits that numero() found. initTestCase checks that
// size, and an empty search would give just "00".
QString cei() { return QStringLiteral("00") + numero(QStringLiteral("1234567"), 12, "0052"); }
// Fourteen digits valid as a CNPJ and, as "00" + 12 digits, as a CEI.
QString ambos() { return numero(QStringLiteral("001234567"), 14, "0050"); }
// A CEI vinculado that its rules accept.
QString ceiVinculado() { return numero(QStringLiteral("9876543"), 12, "0052"); }

// Base year and prefix of every establishment the tests store. With the inscription they form the
// key that linha(), abre() and the FindKey checks use.
const QString kAno = QStringLiteral("2010");
const QString kPrefixo = QStringLiteral("00");

// The text of a message of the installed table, as MostraMensagem shows it.
QString msg(const char *codigo)
{
    // Reads the message table the program has installed. The boxes are compared with that text,
    // not with a literal, so a change in the table's wording does not break the comparisons. A
    // code with no row gives an empty string.
    Table t(QStringLiteral("tb8msg"));
    t.Open();
    return t.FindKey({QLatin1String(codigo)}) ? t.FieldByName(QStringLiteral("TxMensagem")).AsString() : QString();
}

using Campos = QMap<QString, QString>;

// A complete establishment that every check accepts.
Campos estabelecimentoValido(const QString &inscricao, const QString &tipo)
{
    // Column name to stored text. Tests start from this map and override single columns with
    // QMap::insert, which replaces the value under an existing key. The CEI vinculado of fourteen
    // zeros here is the value the link checks expect as "none".
    return {{"AnBase", kAno},
            {"CoCgcCeiEstabelecimento", inscricao},
            {"NuPrefixoEstabelecimento", kPrefixo},
            {"InInscrEstabelecimento", tipo},
            {"CoCgcVinculado", "00000000000000"},
            {"NoRazaoEstabelecimento", "PADARIA PAO BOM"},
            {"InVornNegEstabelecimento", "0"},
            {"InAtividadeAnoBase", "1"},
            {"EdEstabelecimento", "RUA DAS FLORES"},
            {"NuEnderecoEstabelecimento", "000012"},
            {"NoBairroEstabelecimento", "CENTRO"},
            {"CoCepEstabelecimento", "01001000"},
            {"CoMunicipio", "3550308"},
            {"NoMunicEstabelecimento", "SÃO PAULO"},
            {"SgUf", "SP"},
            {"NuDDD", "11"},
            {"NuTelefone", "32345678"},
            {"InEncerramentoAtividade", "2"},
            {"NuVinculosEstabelecimento", "000000"},
            {"NuEstrangeirosEstabelec", "00000"},
            {"InOpcaoAberta", ""},
            // The economic, PAT and union tabs.
            {"CoCnae2", "4711302"},
            {"CoNaturezaJuridica", "2062"},
            {"MeDataBase", "05"},
            {"InPorte", "1"},
            {"InOptanteSimples", "1"},
            {"InParticipaPAT", "2"},
            {"InCentralizada", "2"},
            {"InSindicalizada", "2"}};
}

// Appends one bd8emp row. Each key must be a column of the table because FieldByName is used.
// Columns not in the map keep whatever Append gives them.
void grava(const Campos &campos)
{
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    t.Append();
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        t.FieldByName(it.key()).setAsString(it.value());
    t.Post();
}

// Reads the row with key (kAno, inscription, kPrefixo) into a map of every column's text. With no
// such row the map stays empty, which enterEEsc uses to prove a new establishment was dropped.
Campos linha(const QString &inscricao)
{
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    Campos campos;
    if (t.FindKey({kAno, inscricao, kPrefixo}))
        for (const QString &nome : t.FieldNames())
            campos.insert(nome, t.FieldByName(nome).AsString());
    return campos;
}

// A link of the establishment: PIS `pis`, nationality `nacionalidade`.
void vinculo(const QString &inscricao, const QString &tipo, const QString &pis, const QString &nacionalidade = "10")
{
    // Positional values of one bd8vinc row. The ninth value is the establishment type and the
    // eighth is the fourteen-zero CEI vinculado, the two columns that vinculos() reads back. The
    // abertura rows count links with nationality "20" as foreign.
    test::ProgramaTeste::addRow(QStringLiteral("bd8vinc"),
                                {kAno, inscricao, kPrefixo, pis, QStringLiteral("01022005"), QStringLiteral("FULANO ") + pis,
                                 QString(), QStringLiteral("00000000000000"), tipo, QString(), QStringLiteral("123456"),
                                 QStringLiteral("01011980"), nacionalidade});
}

// Every link as "PIS type CEI-vinculado".
QStringList vinculos()
{
    Query q;
    // Ordered by the PIS column so the lists the tests compare come out in a fixed order, whatever
    // order the rows were written in.
    q.setSql(QStringLiteral("select CoPisPasepEmpregado, InInscrEstabelecimento, CoCgcVinculado from bd8vinc order by 1"));
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.Fields(0).AsString() + QLatin1Char(' ') + q.Fields(1).AsString() + QLatin1Char(' ') +
                      q.Fields(2).AsString();
    return linhas;
}

// The object name of the widget holding the application's focus, or an empty string when no widget
// has it. The tests compare it with edit names.
QString focado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

// A fresh ProgramaTeste is built for each slot in init() and dropped in cleanup(). So every slot
// starts from the tables the program installs and adds its own rows with grava() and vinculo().
// The form lives in m_form, and f() may only be used after abre() or a direct make_unique.
class tst_ufmDadosEstab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The message codes the slots compare boxes against, each given with a kind, checked once
        // before any slot runs.
        test::expectInstalledMessages({{"0133", "ERR"}, {"0134", "ERR"}, {"0135", "ERR"}, {"0350", "ERR"},
                                       {"1005", "CNF"}, {"1006", "ERR"}, {"1007", "INF"}});
        // The generated inscriptions feed the _data functions as well. An empty one here would
        // turn every later row into a test of an empty inscription, so the run stops first.
        QVERIFY(!cnpj().isEmpty());
        QVERIFY(cei().size() == 14);
        QVERIFY(!ambos().isEmpty());
        QVERIFY(!ceiVinculado().isEmpty());
        RegistraJanelasEntrada();
        // setTerminaPrograma hands back the handler it replaces. Here it is swapped for a counter,
        // so a failure that would end the program is counted in m_terminou instead
        // (erroNaGravacaoNaoAlteraNada expects exactly one). cleanupTestCase puts the old handler
        // back.
        m_terminaAntes = setTerminaPrograma([this] { ++m_terminou; });
    }
    void cleanupTestCase() { setTerminaPrograma(m_terminaAntes); }
    void init()
    {
        // A new program, and so a new set of tables, for every slot. The counter is reset here
        // because the handler installed in initTestCase survives across slots.
        m_programa = std::make_unique<test::ProgramaTeste>();
        m_terminou = 0;
    }
    void cleanup()
    {
        // The form goes before the program, so it is destroyed while the program it was opened
        // under still exists.
        m_form.reset();
        m_programa.reset();
    }

    void novaDeclaracaoDePontaAPonta();
    void novaDeclaracaoVoltaALista_data();
    void novaDeclaracaoVoltaALista();
    void abertura_data();
    void abertura();
    void estabelecimentoNaoEncontrado();
    void identificacao_data();
    void identificacao();
    void encerramentoDesmarcado();
    void enderecoNaSaida_data();
    void enderecoNaSaida();
    void numeroGravadoComZeros();
    void municipioApagado();
    void seletorDeMunicipioPreencheNomeEUf();
    void dddDeOutraUfSoNaSaida();
    void emailInvalidoRecusaUmaTroca();
    void enterEEsc_data();
    void enterEEsc();
    void fecharComoCancelar();
    void okParaNaPrimeiraCritica_data();
    void okParaNaPrimeiraCritica();
    void abaDepoisDeGravacaoRecusada_data();
    void abaDepoisDeGravacaoRecusada();
    void impossivelNaoChegaATabela_data();
    void impossivelNaoChegaATabela();
    void semEmpregadosComVinculos_data();
    void semEmpregadosComVinculos();
    void vinculosAcompanhamTipoECei_data();
    void vinculosAcompanhamTipoECei();
    void erroNaGravacaoNaoAlteraNada();
    void cancelarRecusadoPeloDisco();
    void vinculosAbreOPrimeiroVinculo();
    void vinculosMarcamOAnoDaLista_data();
    void vinculosMarcamOAnoDaLista();
    void ajudaDosCampos();
    void semIconesDeBorda();
    void camposNaLarguraGravada_data();
    void camposNaLarguraGravada();

private:
    // Dereferences m_form without a check: only valid once abre() or a test has created the form.
    TfmDadosEstab &f() { return *m_form; }
    // Shows the form on (2010, inscription, "00") as the establishment list does.
    void abre(const QString &inscricao, bool novo = false)
    {
        // abre() fills the form's key fields before show(), so showing it loads that row. `novo`
        // marks an establishment just created, which Cancelar and Esc treat differently
        // (enterEEsc). A failed QVERIFY here returns only from abre(); the calling slot carries on
        // with the form it has.
        m_form = std::make_unique<TfmDadosEstab>();
        f().AnoEstab = kAno;
        f().InscricaoEstab = inscricao;
        f().PrefixoEstab = kPrefixo;
        f().EstabelecimentoNovo = novo;
        f().show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    static void digita(QLineEdit *e, const QString &texto)
    {
        // selectAll makes the typed text replace the whole content. An empty text becomes a Delete
        // on the selection, since keyClicks of an empty string would type nothing and leave the
        // old value in place.
        e->setFocus();
        e->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
    }
    std::unique_ptr<test::ProgramaTeste> m_programa;
    std::unique_ptr<TfmDadosEstab> m_form;
    std::function<void()> m_terminaAntes;
    int m_terminou = 0;
};

// Drives the whole "&Nova..." path with scripted dialogs. ScriptedModal runs the lambdas given to
// then() on the modal dialogs in the order they appear and records their object names in `shown`.
// The main window is created and published as fmGDVORN because the command runs through it. It is
// unpublished and deleted at the end.
void tst_ufmDadosEstab::novaDeclaracaoDePontaAPonta()
{
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    auto *principal = new TfmGDVORN;
    fmGDVORN = principal;
    QString focoNoVinculo;
    janelas.then([](QDialog &d) {
        // The new-declaration dialog: type, number, prefix left empty, name, OK.
        QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("rbTipoCNPJ")), Qt::LeftButton);
        digita(d.findChild<QLineEdit *>(QStringLiteral("deInscricao")), cnpj());
        // The Tab leaves the inscription field through the focus chain, so its exit check runs
        // before the name is typed, as it does for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Typed in lower case. The form shows and stores it in upper case, as the comparison with
        // deRazao below expects.
        digita(d.findChild<QLineEdit *>(QStringLiteral("deRazao")), QStringLiteral("padaria pao bom"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    janelas.then([&](QDialog &d) {
        // The establishment form on the new row: the address, then Ok.
        auto *estab = qobject_cast<TfmDadosEstab *>(&d);
        QVERIFY(estab);
        QCOMPARE(estab->paAnoBase->text(), QStringLiteral("Ano-Base 2010"));
        // The dialog hid itself when it handed over; the form takes the activation back.
        if (QApplication::activeWindow() != &d)
            QApplication::setActiveWindow(&d);
        QCOMPARE(QApplication::activeWindow(), &d);
        QCOMPARE(focado(), QStringLiteral("deLogradouro"));
        QCOMPARE(estab->deRazao->text(), QStringLiteral("PADARIA PAO BOM"));
        // While the form is open the stored row carries the marker "0". After Ok the same column
        // is empty, as checked near the end of the slot.
        QCOMPARE(linha(cnpj()).value("InOpcaoAberta"), QStringLiteral("0"));
        digita(estab->deLogradouro, QStringLiteral("rua das flores"));
        digita(estab->deNumero, QStringLiteral("12"));
        digita(estab->deBairro, QStringLiteral("centro"));
        digita(estab->deCEP, QStringLiteral("01001000"));
        digita(estab->deMunicipio, QStringLiteral("3550308"));
        // Leaving the municipality fills the state from the code typed, before DDD and phone are
        // entered.
        QTest::keyClick(estab->deMunicipio, Qt::Key_Tab);
        QCOMPARE(estab->deSiglaUF->text(), QStringLiteral("SP"));
        digita(estab->deDDD, QStringLiteral("11"));
        digita(estab->deTelefone, QStringLiteral("32345678"));
        QTest::keyClick(estab->deTelefone, Qt::Key_Tab);
        QCOMPARE(focado(), QStringLiteral("deEmail"));
        // The e-mail field of a new row starts empty, so plain key clicks are enough here. The
        // mixed case is stored in lower case.
        QTest::keyClicks(estab->deEmail, QStringLiteral("Contato@Padaria.com.br"));
        // The economic, PAT and union tabs, through their controls.
        digita(estab->deCNAE, QStringLiteral("4711302"));
        digita(estab->deNatJuridica, QStringLiteral("2062"));
        digita(estab->deDataBase, QStringLiteral("5"));
        // The first two groups take their first button and the other three take their second.
        // mostraAba brings forward the tab that holds the button, so the click lands on a visible
        // widget. Clicking 8 pixels in from the left hits the button's indicator rather than its
        // text.
        for (RadioGroup *g : {estab->dgPorte, estab->dgOptanteSimples, estab->dgPat, estab->dbrCentralizada,
                              estab->dbrSindicato}) {
            QRadioButton *b = g->botoes().at(g == estab->dgPorte || g == estab->dgOptanteSimples ? 0 : 1);
            estab->mostraAba(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        }
        QTest::mouseClick(estab->BtOk, Qt::LeftButton);
    });
    // The third modal is the link form. Only its focus is recorded; the lambda closes nothing
    // itself.
    janelas.then([&](QDialog &d) { focoNoVinculo = d.focusWidget() ? d.focusWidget()->objectName() : QString(); });

    // Triggering the action runs the three scripted dialogs in turn, so when trigger() returns the
    // whole declaration has been entered.
    principal->Nova1->trigger();

    // The sequence proves Ok on an establishment with employees hands over to a first link, not to
    // the employee list, since no link exists yet.
    QCOMPARE(janelas.shown, QStringList({QStringLiteral("fmNovaDecl"), QStringLiteral("fmDadosEstab"),
                                         QStringLiteral("fmDadosEmpreg")}));
    QCOMPARE(focoNoVinculo, QStringLiteral("dePisPasep")); // a first link
    QCOMPARE(m_terminou, 0);
    const Campos gravada = linha(cnpj());
    QCOMPARE(gravada.value("EdEstabelecimento"), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(gravada.value("NuEnderecoEstabelecimento"), QStringLiteral("000012"));
    QCOMPARE(gravada.value("NoBairroEstabelecimento"), QStringLiteral("CENTRO"));
    QCOMPARE(gravada.value("CoCepEstabelecimento"), QStringLiteral("01001000"));
    QCOMPARE(gravada.value("CoMunicipio"), QStringLiteral("3550308"));
    QCOMPARE(gravada.value("NoMunicEstabelecimento"), QStringLiteral("SÃO PAULO"));
    QCOMPARE(gravada.value("TxEmailEstabelecimento"), QStringLiteral("contato@padaria.com.br"));
    QCOMPARE(gravada.value("CoCgcVinculado"), QStringLiteral("00000000000000"));
    QCOMPARE(gravada.value("InOpcaoAberta"), QString()); // closed normally
    // The only boxes: the dialog's name reminder.
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, msg("3625"));

    // Opened again from the list: the same values.
    abre(cnpj());
    QCOMPARE(f().deLogradouro->text(), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(f().deNumero->text(), QStringLiteral("12"));
    QCOMPARE(f().deCEP->textoArmazenado(), QStringLiteral("01001000"));
    QCOMPARE(f().deMunicipio->textoArmazenado(), QStringLiteral("3550308"));
    QCOMPARE(f().deNomeMunicipio->text(), QStringLiteral("SÃO PAULO"));
    QCOMPARE(f().deEmail->text(), QStringLiteral("contato@padaria.com.br"));
    QCOMPARE(f().mdInscricao->textoArmazenado(), cnpj());
    QCOMPARE(f().edPrefixo->text(), kPrefixo);
    QCOMPARE(f().dgTipoVorn->valor(), QStringLiteral("0"));
    QCOMPARE(caixas.boxes.size(), 1);
    // Unpublished before deletion so nothing reaches the main window through the global after it
    // is gone.
    fmGDVORN = nullptr;
    delete principal;
}

// How the establishment form ends after "Nova..." decides where the command goes: on in the establishment
// list, or back to the main window.
void tst_ufmDadosEstab::novaDeclaracaoVoltaALista_data()
{
    // A non-empty value stores an establishment with the same inscription under kPrefixo. The new
    // declaration then uses prefix "01" and starts as a copy of it.
    QTest::addColumn<QString>("copiado"); // the declaration type of a stored establishment the new one copies ("" none)
    QTest::addColumn<QString>("acao");    // what the user does in the establishment form
    QTest::addColumn<bool>("vinculo");    // a link already stored under the new establishment's key
    QTest::addColumn<QStringList>("janelas");
    const QString nova = QStringLiteral("fmNovaDecl"), estab = QStringLiteral("fmDadosEstab"),
                  lista = QStringLiteral("fmConEstab");
    // Cancel on the only establishment returns to the main window. Once another establishment is
    // stored, the establishment list follows instead (next row).
    QTest::newRow("Cancel of the only establishment") << "" << "Cancelar" << false << QStringList{nova, estab};
    QTest::newRow("Cancel with another establishment stored")
        << "0" << "Cancelar" << false << QStringList{nova, estab, lista};
    QTest::newRow("Ok without employees") << "1" << "Ok" << false << QStringList{nova, estab, lista};
    // With employee type "1", Vinculos follows a re-chosen declaration type, and nothing comes
    // after the establishment form in this row.
    QTest::newRow("Vinculos without employees") << "1" << "Vinculos" << false << QStringList{nova, estab};
    // Without a stored link Ok opens a first link form; with one it opens the employee list.
    // Either way the establishment list follows when that window closes.
    QTest::newRow("Ok with employees, back from the first link")
        << "0" << "Ok" << false << QStringList{nova, estab, QStringLiteral("fmDadosEmpreg"), lista};
    QTest::newRow("Ok with employees, Retornar from the employee list")
        << "0" << "Ok" << true << QStringList{nova, estab, QStringLiteral("fmConEmpreg"), lista};
}

void tst_ufmDadosEstab::novaDeclaracaoVoltaALista()
{
    QFETCH(QString, copiado);
    QFETCH(QString, acao);
    QFETCH(bool, vinculo);
    // The stored establishment is copied whole into the new one (prefix "01"), which every check accepts.
    if (!copiado.isEmpty()) {
        Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
        campos.insert(QStringLiteral("InVornNegEstabelecimento"), copiado);
        grava(campos);
    }
    // The key the new establishment gets: kPrefixo when nothing was copied, or "01" next to the
    // stored one.
    const QString prefixoNovo = copiado.isEmpty() ? kPrefixo : QStringLiteral("01");
    // A link stored under the new establishment's key before it exists. It makes the form see
    // employees, so Ok leads to the employee list.
    if (vinculo)
        test::ProgramaTeste::addRow(QStringLiteral("bd8vinc"),
                                    {kAno, cnpj(), prefixoNovo, QStringLiteral("10000000001"), QStringLiteral("01022005"),
                                     QStringLiteral("FULANO"), QString(), QStringLiteral("00000000000000"),
                                     QStringLiteral("1")});
    {
        // The no-employees tip switched off, as its own box does it.
        TfmSemEmpregados dica;
        dica.DeveMostrar();
        dica.dkDicas->setChecked(true);
        dica.BtFechar->click();
    }
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    auto *principal = new TfmGDVORN;
    fmGDVORN = principal;
    // Both lists live on the stack and are published through their globals, so the form can hand
    // over to them. They are unpublished before the slot returns.
    TfmConEstab listaEstab;
    fmConEstab = &listaEstab;
    TfmConEmpreg listaEmpreg;
    fmConEmpreg = &listaEmpreg;
    janelas.then([&](QDialog &d) {
        QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("rbTipoCNPJ")), Qt::LeftButton);
        digita(d.findChild<QLineEdit *>(QStringLiteral("deInscricao")), cnpj());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!copiado.isEmpty()) {
            // Another prefix of a stored inscription: "1001", and the copy is handed over at once.
            digita(d.findChild<QLineEdit *>(QStringLiteral("dePrefixo")), QStringLiteral("01"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // No Ok click here: after the prefix, the dialog hands over to the establishment form
            // by itself.
            return;
        }
        digita(d.findChild<QLineEdit *>(QStringLiteral("deRazao")), QStringLiteral("padaria pao bom"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    janelas.then([&](QDialog &d) {
        auto *estab = qobject_cast<TfmDadosEstab *>(&d);
        QVERIFY(estab);
        if (acao == QLatin1String("Cancelar")) {
            // The Yes is queued before the click because the confirmation box appears during it.
            caixas.answer(MessageButton::Yes);
            QTest::mouseClick(estab->BtCancelar, Qt::LeftButton);
        } else if (acao == QLatin1String("Ok")) {
            QTest::mouseClick(estab->BtOk, Qt::LeftButton);
        } else {
            // Vínculos opens once the declaration type is chosen again.
            for (QRadioButton *b : estab->dgTipoVorn->botoes())
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            QTest::mouseClick(estab->BtVinculos, Qt::LeftButton);
        }
        // Every action of this data set ends with the establishment form hidden before the next
        // scripted window, if any, is handled.
        QVERIFY(!d.isVisible());
    });
    // Only in the row with a stored link does the employee list appear. Its BtCancelar is the
    // button the row calls Retornar.
    if (vinculo) // the employee list's Retornar
        janelas.then([](QDialog &d) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BtCancelar")), Qt::LeftButton);
        });

    principal->Nova1->trigger();

    QTEST(janelas.shown, "janelas");
    QCOMPARE(m_terminou, 0);
    // Cancel drops the new establishment; anything else keeps it.
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    // The row of the new key must be gone after Cancel and present after any other action.
    QCOMPARE(!t.FindKey({kAno, cnpj(), prefixoNovo}), acao == QLatin1String("Cancelar"));
    fmConEmpreg = nullptr;
    fmConEstab = nullptr;
    fmGDVORN = nullptr;
    delete principal;
}

void tst_ufmDadosEstab::abertura_data()
{
    QTest::addColumn<Campos>("gravados");
    QTest::addColumn<int>("nacionais");
    QTest::addColumn<int>("estrangeiros");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("gravadoVinculos");
    QTest::addColumn<QString>("gravadoEstrangeiros");
    // Stored counts of zero against two national links and one foreign link. The form shows 3 and
    // Ok stores "000003" and "00001", the counts of the links found.
    QTest::newRow("contagens que não batem") << Campos{{"NuVinculosEstabelecimento", "000000"}} << 2 << 1 << "3"
                                             << "" << "000003" << "00001";
    // A row stored with the open-marker already set draws a box with message 0500 when the form
    // opens.
    QTest::newRow("marca deixada") << Campos{{"InOpcaoAberta", "0"}} << 0 << 0 << "0" << "0500" << "000000" << "00000";
    // Type "1" with an empty activity field. The total shows 0 and Vinculos is disabled, yet the
    // activity group still opens enabled with "1".
    QTest::newRow("sem empregados mostra zero")
        << Campos{{"InVornNegEstabelecimento", "1"}, {"InAtividadeAnoBase", ""}} << 0 << 0 << "0" << ""
        << "000000" << "00000";
}

void tst_ufmDadosEstab::abertura()
{
    QFETCH(Campos, gravados);
    QFETCH(int, nacionais);
    QFETCH(int, estrangeiros);
    QFETCH(QString, total);
    QFETCH(QString, aviso);
    QFETCH(QString, gravadoVinculos);
    QFETCH(QString, gravadoEstrangeiros);
    Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
    campos.insert(gravados);
    grava(campos);
    for (int i = 0; i < nacionais; ++i)
        vinculo(cnpj(), QStringLiteral("1"), QStringLiteral("1000000000%1").arg(i));
    for (int i = 0; i < estrangeiros; ++i)
        vinculo(cnpj(), QStringLiteral("1"), QStringLiteral("2000000000%1").arg(i), QStringLiteral("20"));
    // The presenter is created before abre() here, so boxes raised while the form opens are
    // recorded.
    test::ScriptedPresenter caixas;
    abre(cnpj());
    QCOMPARE(caixas.boxes.size(), aviso.isEmpty() ? 0 : 1);
    if (!aviso.isEmpty())
        QVERIFY(caixas.boxes[0].text.contains(msg(aviso.toLatin1().constData()).left(30)));
    QCOMPARE(f().edTotalEmpreg->text(), total);
    // Vinculos is enabled only for declaration type "0"; all three rows store "0" except the one
    // that sets "1".
    QCOMPARE(f().BtVinculos->isEnabled(), campos.value("InVornNegEstabelecimento") == QLatin1String("0"));
    QVERIFY(f().dgEmAtividade->isEnabled());
    // Every row expects "1", including the one that stored an empty activity value.
    QCOMPARE(f().dgEmAtividade->valor(), QStringLiteral("1"));
    // Set on opening, whatever the row held before.
    QCOMPARE(linha(cnpj()).value("InOpcaoAberta"), QStringLiteral("0")); // while open
    QCOMPARE(focado(), QStringLiteral("deLogradouro"));
    QCOMPARE(f().pcInformacoes->currentWidget(), f().tCadastrais);

    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QVERIFY(!f().isVisible());
    const Campos gravada = linha(cnpj());
    QCOMPARE(gravada.value("NuVinculosEstabelecimento"), gravadoVinculos);
    QCOMPARE(gravada.value("NuEstrangeirosEstabelec"), gravadoEstrangeiros);
    QCOMPARE(gravada.value("InOpcaoAberta"), QString()); // after
}

// Opens the form on an inscription with no stored row: message 1006 is shown and the form hides
// itself.
void tst_ufmDadosEstab::estabelecimentoNaoEncontrado()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    test::ScriptedPresenter caixas;
    m_form = std::make_unique<TfmDadosEstab>();
    f().AnoEstab = kAno;
    // cei() has no row in this slot; only the cnpj() establishment was stored.
    f().InscricaoEstab = cei();
    f().PrefixoEstab = kPrefixo;
    f().show();
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, msg("1006"));
    // QTRY_VERIFY polls with event processing, so a hide that the form posts after show() returns
    // is still seen.
    QTRY_VERIFY(!f().isVisible());
    // No other row took its place.
    QCOMPARE(linha(cnpj()), [] {
        Campos c;
        Table t(QStringLiteral("bd8emp"));
        t.Open();
        t.First();
        for (const QString &nome : t.FieldNames())
            c.insert(nome, t.FieldByName(nome).AsString());
        return c;
    }());
    QCOMPARE(linha(cnpj()).value("InOpcaoAberta"), QString());
}

void tst_ufmDadosEstab::identificacao_data()
{
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("acao");   // what the user does
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("codigo"); // the box shown
    QTest::addColumn<QString>("foco");
    // A CEI establishment with no employees draws 0133; a CNPJ with a CEI vinculado draws 0133 as
    // well; a CNPJ without one draws 1007. Each leaves the focus on the chosen button.
    QTest::newRow("CEI sem empregados") << cei() << "3" << "semEmpregados" << "" << "0133" << "rbSemEmpregados";
    QTest::newRow("CNPJ com CEI vinculado sem empregados")
        << cnpj() << "1" << "semEmpregados" << ceiVinculado() << "0133" << "rbSemEmpregados";
    QTest::newRow("CNPJ sem CEI vinculado sem empregados")
        << cnpj() << "1" << "semEmpregados" << "" << "1007" << "rbSemEmpregados";
    // Changing the inscription type against the stored number draws 0135 or 0134, and the focus
    // returns to the button of the old type.
    QTest::newRow("CNPJ passa a CEI") << cnpj() << "1" << "tipoCEI" << "" << "0135" << "rbTipoCNPJ";
    QTest::newRow("CEI passa a CNPJ") << cei() << "3" << "tipoCNPJ" << "" << "0134" << "rbTipoCEI";
    // ambos() stays valid after a switch to CEI. A CEI vinculado typed into that establishment is
    // refused with 0350 and cleared, and the focus goes to BtOk.
    QTest::newRow("CEI vinculado num estabelecimento CEI")
        << ambos() << "1" << "tipoCEIeVinculado" << ceiVinculado() << "0350" << "BtOk";
    // A CEI vinculado of twelve zeros is cleared without a box and stored as the fourteen zeros of
    // "none".
    QTest::newRow("CEI vinculado só de zeros") << cnpj() << "1" << "vinculado" << "000000000000" << "" << "rbTipoCNPJ";
}

void tst_ufmDadosEstab::identificacao()
{
    QFETCH(QString, inscricao);
    QFETCH(QString, tipo);
    QFETCH(QString, acao);
    QFETCH(QString, valor);
    QFETCH(QString, codigo);
    QFETCH(QString, foco);
    grava(estabelecimentoValido(inscricao, tipo));
    abre(inscricao);
    // Created after abre(), so only the boxes and dialogs of the user's action are counted.
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    if (acao == QLatin1String("semEmpregados")) {
        if (!valor.isEmpty()) {
            // A valid CEI vinculado is typed and left first; leaving it must raise no box.
            digita(f().meCeiVinc, valor);
            QTest::keyClick(f().meCeiVinc, Qt::Key_Tab);
            QCOMPARE(caixas.boxes.size(), 0);
        }
        // Button 1 of the declaration type group is the no-employees choice these rows test.
        QTest::mouseClick(f().dgTipoVorn->botoes()[1], Qt::LeftButton);
        QVERIFY(f().dgEmAtividade->isEnabled());
        QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmSemEmpregados")}); // the tip follows
        // In this branch the focus is checked through its parent group, and `foco` is then
        // replaced with the focused widget's actual name.
        QCOMPARE(QApplication::focusWidget()->parentWidget(), f().dgTipoVorn);
        foco = focado();
    } else if (acao.startsWith(QLatin1String("tipo"))) {
        // Button 1 of the inscription-type group is CEI and button 0 is CNPJ.
        QTest::mouseClick(f().dbrTipoInscr->botoes()[acao.startsWith(QLatin1String("tipoCEI")) ? 1 : 0], Qt::LeftButton);
        if (acao == QLatin1String("tipoCEIeVinculado")) {
            QCOMPARE(caixas.boxes.size(), 0); // valid as both: shown as a CEI
            // After the switch the number is shown as a CEI: 16 characters of display text.
            QCOMPARE(f().mdInscricao->displayText().size(), 16);
            digita(f().meCeiVinc, valor);
            QTest::keyClick(f().meCeiVinc, Qt::Key_Tab);
            QCOMPARE(f().meCeiVinc->text(), QString());
        }
    } else {
        digita(f().meCeiVinc, valor);
        QTest::keyClick(f().meCeiVinc, Qt::Key_Tab);
        QCOMPARE(f().meCeiVinc->text(), QString());
    }
    QCOMPARE(caixas.boxes.size(), codigo.isEmpty() ? 0 : 1);
    if (!codigo.isEmpty())
        QCOMPARE(caixas.boxes[0].text, msg(codigo.toLatin1().constData()));
    QCOMPARE(focado(), foco);
    // None of these rows leaves the tab guard closed, even those that showed a box.
    QVERIFY(f().TrocaAbaPermitida); // none of these refuses a tab switch
    // Saving with the all-zero CEI vinculado cleared must store the fourteen zeros and raise no
    // box.
    if (acao == QLatin1String("vinculado")) {
        f().deRazao->setFocus();
        QTest::mouseClick(f().BtOk, Qt::LeftButton);
        QCOMPARE(linha(inscricao).value("CoCgcVinculado"), QStringLiteral("00000000000000"));
        QCOMPARE(caixas.boxes.size(), 0);
    }
}

void tst_ufmDadosEstab::encerramentoDesmarcado()
{
    // An establishment stored as closed, with a closing date inside the base year.
    Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
    campos.insert({{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "30062010"}});
    grava(campos);
    abre(cnpj());
    QVERIFY(f().cbEncerramento->isChecked());
    QVERIFY(!f().deDataEncerramento->isReadOnly());
    QCOMPARE(f().deDataEncerramento->textoArmazenado(), QStringLiteral("30062010"));
    // Clicked at x=8 so the press hits the checkbox's indicator. Unchecking clears the date and
    // makes it read-only at once.
    QTest::mouseClick(f().cbEncerramento, Qt::LeftButton, {}, QPoint(8, f().cbEncerramento->height() / 2));
    QVERIFY(f().deDataEncerramento->isReadOnly());
    QCOMPARE(f().deDataEncerramento->textoArmazenado(), QString());
    QCOMPARE(f().paAnoBase->text(), QStringLiteral("Ano-Base 2010"));
    test::ScriptedPresenter caixas;
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 0);
    // Ok stores the unchecked state as "2" with no date, and no check refuses the cleared field.
    QCOMPARE(linha(cnpj()).value("InEncerramentoAtividade"), QStringLiteral("2"));
    QCOMPARE(linha(cnpj()).value("DaEncerramentoAtividade"), QString());
}

void tst_ufmDadosEstab::enderecoNaSaida_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("foco");
    // Each row types one value into `campo` and leaves it. `codigo` is the message expected ("*"
    // any single box, "" none) and `foco` is where the focus ends.
    QTest::newRow("município desconhecido") << "deMunicipio" << "9999999" << "0090" << "deMunicipio";
    QTest::newRow("CEP fora da UF") << "deCEP" << "70000000" << "0083" << "deCEP";
    // The municipality added below has a CEP of its own that the stored CEP does not match. The
    // box is not compared by text, and the focus goes to the CEP.
    QTest::newRow("CEP fora do município com CEP próprio") << "deMunicipio" << "3599999" << "*" << "deCEP";
    // The stored municipality keeps the stored CEP: no box, and the focus moves on to the DDD.
    QTest::newRow("CEP na UF, município sem CEP próprio") << "deMunicipio" << "3550308" << "" << "deDDD";
    QTest::newRow("logradouro com repetição") << "deLogradouro" << "AAAAAAAA" << "3100" << "deLogradouro";
}

void tst_ufmDadosEstab::enderecoNaSaida()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, codigo);
    QFETCH(QString, foco);
    // A municipality with a CEP of its own.
    test::ProgramaTeste::addRow(QStringLiteral("tb8munic"),
                                {QStringLiteral("3599999"), QStringLiteral("MUNICIPIO DE TESTE"), QStringLiteral("01310"),
                                 QStringLiteral("0")});
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    test::ScriptedPresenter caixas;
    // Looked up by object name among the form's MaskEdit children. Every `campo` of the data set
    // names one.
    auto *edit = f().findChild<MaskEdit *>(campo);
    if (campo == QLatin1String("deCEP")) {
        digita(edit, texto);
        // Leaving the CEP raises no box by itself; the municipality's exit check, reached by this
        // Tab, judges the pair.
        f().deMunicipio->setFocus(); // the CEP passes on its own; the municipality check judges it
        QTest::keyClick(f().deMunicipio, Qt::Key_Tab);
    } else {
        digita(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QCOMPARE(caixas.boxes.size(), codigo.isEmpty() ? 0 : 1);
    if (!codigo.isEmpty() && codigo != QLatin1String("*"))
        QCOMPARE(caixas.boxes[0].text, msg(codigo.toLatin1().constData()));
    QCOMPARE(focado(), foco);
    // A refused field keeps the registration tab forward.
    QCOMPARE(f().pcInformacoes->currentWidget(), f().tCadastrais);
    // The tab guard stays open only when no box was shown.
    QCOMPARE(f().TrocaAbaPermitida, codigo.isEmpty());
}

void tst_ufmDadosEstab::numeroGravadoComZeros()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    QCOMPARE(f().deNumero->text(), QStringLiteral("12"));
    digita(f().deNumero, QStringLiteral("0045"));
    QTest::keyClick(f().deNumero, Qt::Key_Tab);
    // Leading zeros typed are dropped in the edit, and the stored form gains them back: 45 is
    // saved as "000045".
    QCOMPARE(f().deNumero->text(), QStringLiteral("45"));
    test::ScriptedPresenter caixas;
    // Number and complement both blank: refused, the focus on the number.
    digita(f().deNumero, QString());
    f().deComplemento->setFocus();
    QTest::keyClick(f().deComplemento, Qt::Key_Tab);
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, msg("0120"));
    QCOMPARE(focado(), QStringLiteral("deNumero"));
    // The refusal with 0120 stored nothing: the row still has the number from grava().
    QCOMPARE(linha(cnpj()).value("NuEnderecoEstabelecimento"), QStringLiteral("000012"));
    digita(f().deNumero, QStringLiteral("45"));
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    // Still one box: the second Ok passes and stores the number padded to six digits.
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(linha(cnpj()).value("NuEnderecoEstabelecimento"), QStringLiteral("000045"));
}

void tst_ufmDadosEstab::municipioApagado()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    QCOMPARE(f().deSiglaUF->text(), QStringLiteral("SP"));
    // An empty municipality is accepted on exit. Its name and state are cleared and the focus
    // moves on to the DDD.
    digita(f().deMunicipio, QString());
    QTest::keyClick(f().deMunicipio, Qt::Key_Tab);
    QCOMPARE(f().deNomeMunicipio->text(), QString());
    QCOMPARE(f().deSiglaUF->text(), QString());
    QCOMPARE(focado(), QStringLiteral("deDDD"));
}

void tst_ufmDadosEstab::seletorDeMunicipioPreencheNomeEUf()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    // The picker's tree is searched recursively for an item whose text starts with the code. The
    // item is made current and SelecionaCodigo is called, as a choice in the tree would do.
    janelas.then([](QDialog &d) {
        auto &seletor = dynamic_cast<TfmSeletorArvore &>(d);
        const auto itens = seletor.arvore->findItems(QStringLiteral("3509502"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY(!itens.isEmpty());
        seletor.arvore->setCurrentItem(itens.first());
        seletor.SelecionaCodigo();
    });
    QCOMPARE(f().deNomeMunicipio->text(), QStringLiteral("SÃO PAULO"));
    // The button beside the municipality opens the picker, and the scripted lambda above answers
    // it.
    QTest::mouseClick(f().findChild<QWidget *>(QStringLiteral("sbCodMunicipio")), Qt::LeftButton);
    // The picker has closed and the form is not the active window yet (as under a window manager): the
    // name and state of the town picked show all the same, and nothing was refused.
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("frmT8Munic")});
    QCOMPARE(f().deMunicipio->textoArmazenado(), QStringLiteral("3509502"));
    QCOMPARE(f().deNomeMunicipio->text(), QStringLiteral("CAMPINAS"));
    QCOMPARE(f().deSiglaUF->text(), QStringLiteral("SP"));
    QVERIFY(caixas.boxes.isEmpty());
    // f()->focusWidget() is the form's own focus widget, so this holds even while the form is not
    // the active window.
    QCOMPARE(f().focusWidget(), f().deDDD);
}

void tst_ufmDadosEstab::dddDeOutraUfSoNaSaida()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    test::ScriptedPresenter caixas;
    // A DDD of another state than the stored municipality's.
    digita(f().deDDD, QStringLiteral("21"));
    QTest::keyClick(f().deDDD, Qt::Key_Tab);
    // The warning does not stop the focus leaving the DDD field.
    QCOMPARE(caixas.boxes.size(), 1); // a warning: the form goes on
    QCOMPARE(focado(), QStringLiteral("deTelefone"));
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 1); // not again on save
    QVERIFY(!f().isVisible());
    // The DDD is saved as typed despite the earlier warning.
    QCOMPARE(linha(cnpj()).value("NuDDD"), QStringLiteral("21"));
}

void tst_ufmDadosEstab::emailInvalidoRecusaUmaTroca()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    test::ScriptedPresenter caixas;
    // Not left through Tab: the click on the tab bar below is what takes the focus out of the
    // field.
    digita(f().deEmail, QStringLiteral("sem arroba"));
    QTabBar *abas = f().pcInformacoes->tabBar();
    // Index 1 is the tab that holds the economic data, as the last comparison of this slot shows.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(f().pcInformacoes->currentWidget(), f().tCadastrais);
    QCOMPARE(focado(), QStringLiteral("deEmail"));
    // Exactly one switch is refused: the next passes (the field is left by the tab bar again and checked
    // again, but the guard was reset).
    digita(f().deEmail, QStringLiteral("contato@padaria.com.br"));
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    QCOMPARE(caixas.boxes.size(), 1);
    // The corrected address passes without a box and the switch goes through.
    QCOMPARE(f().pcInformacoes->currentWidget(), f().tEconomicas);
}

void tst_ufmDadosEstab::enterEEsc_data()
{
    QTest::addColumn<bool>("novo");
    QTest::addColumn<bool>("sim");
    // Esc answered No keeps the form and returns the focus to the company name. Yes on a stored
    // establishment keeps its row; Yes on a new one drops it.
    QTest::newRow("Não volta à razão social") << false << false;
    QTest::newRow("Sim num estabelecimento gravado") << false << true;
    QTest::newRow("Sim num estabelecimento novo") << true << true;
}

void tst_ufmDadosEstab::enterEEsc()
{
    QFETCH(bool, novo);
    QFETCH(bool, sim);
    Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
    // A new establishment is stored already carrying the marker "0"; a stored one has it empty.
    campos.insert(QStringLiteral("InOpcaoAberta"), novo ? QStringLiteral("0") : QString());
    grava(campos);
    abre(cnpj(), novo);
    // Enter moves as Tab does (and the field left is checked).
    digita(f().deLogradouro, QStringLiteral("avenida central"));
    // Return on the street goes to the number, as Tab does.
    QTest::keyClick(f().deLogradouro, Qt::Key_Return);
    QCOMPARE(focado(), QStringLiteral("deNumero"));
    test::ScriptedPresenter caixas;
    // Answered before Esc so the confirmation raised by the key is answered.
    caixas.answer(sim ? MessageButton::Yes : MessageButton::No);
    QTest::keyClick(f().deNumero, Qt::Key_Escape);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"));
    if (!sim) {
        QVERIFY(f().isVisible());
        QCOMPARE(focado(), QStringLiteral("deRazao"));
        return;
    }
    QVERIFY(!f().isVisible());
    const Campos gravada = linha(cnpj());
    if (novo) {
        // Yes on a new establishment removes its row entirely.
        QVERIFY(gravada.isEmpty());
        return;
    }
    // The street typed before Esc was not stored, and the marker was cleared.
    QCOMPARE(gravada.value("EdEstabelecimento"), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(gravada.value("InOpcaoAberta"), QString());
}

// A close request of the window (the window manager's, though the form shows no close box) is a press
// on Cancelar: its question, and no check of the field the focus was in, whatever the answer.
void tst_ufmDadosEstab::fecharComoCancelar()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    test::ScriptedPresenter caixas;
    // The invalid e-mail is left in the field with the focus on it. close() must not run its
    // check, since only the exit question appears.
    digita(f().deEmail, QStringLiteral("sem arroba"));
    caixas.answer(MessageButton::No);
    // QWidget::close() sends a close event, the same request the window manager sends.
    f().close();
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"));
    QVERIFY(f().isVisible());
    QCOMPARE(focado(), QStringLiteral("deRazao"));
    caixas.answer(MessageButton::Yes);
    f().close();
    // The second close asked again: two boxes in all, and no third from the e-mail field.
    QCOMPARE(caixas.boxes.size(), 2);
    QVERIFY(!f().isVisible());
    // The invalid text never reached the row: both sides come from the same valid map.
    QCOMPARE(linha(cnpj()).value("TxEmailEstabelecimento"),
             estabelecimentoValido(cnpj(), QStringLiteral("1")).value("TxEmailEstabelecimento"));
}

void tst_ufmDadosEstab::okParaNaPrimeiraCritica_data()
{
    QTest::addColumn<Campos>("gravados");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("aba");
    // The controls above the tabs leave the tab shown as it was.
    QTest::newRow("razão social vazia") << Campos{{"NoRazaoEstabelecimento", ""}} << "0110" << "deRazao" << "tSindicais";
    QTest::newRow("encerramento no ano seguinte")
        << Campos{{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "31012011"}} << "3516"
        << "deDataEncerramento" << "tSindicais";
    // Street and phone both empty: the street is judged first, and the box is not compared by
    // text.
    QTest::newRow("logradouro vazio antes do telefone")
        << Campos{{"EdEstabelecimento", ""}, {"NuTelefone", ""}} << "*" << "deLogradouro" << "tCadastrais";
    QTest::newRow("telefone sem DDD") << Campos{{"NuDDD", ""}} << "3674" << "deDDD" << "tCadastrais";
    // After the municipality check (which brings its tab forward) the declaration type is judged.
    QTest::newRow("CEI sem empregados") << Campos{{"InVornNegEstabelecimento", "1"}} << "0133" << "rbSemEmpregados"
                                        << "tCadastrais";
}

void tst_ufmDadosEstab::okParaNaPrimeiraCritica()
{
    QFETCH(Campos, gravados);
    QFETCH(QString, codigo);
    QFETCH(QString, foco);
    QFETCH(QString, aba);
    // Only the 0133 row needs a CEI establishment with type "3"; every other row uses cnpj() with
    // type "1".
    const bool ceiEstab = codigo == QLatin1String("0133");
    const QString inscricao = ceiEstab ? cei() : cnpj();
    Campos campos = estabelecimentoValido(inscricao, ceiEstab ? QStringLiteral("3") : QStringLiteral("1"));
    campos.insert(gravados);
    grava(campos);
    const Campos antes = linha(inscricao);
    abre(inscricao);
    // Starting on the union tab shows which checks bring their own tab forward and which leave it.
    f().pcInformacoes->setCurrentWidget(f().tSindicais);
    test::ScriptedPresenter caixas;
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 1);
    if (codigo != QLatin1String("*"))
        QCOMPARE(caixas.boxes[0].text, msg(codigo.toLatin1().constData()));
    QCOMPARE(focado(), foco);
    QCOMPARE(f().pcInformacoes->currentWidget()->objectName(), aba);
    QVERIFY(f().isVisible());
    Campos depois = linha(inscricao);
    // The open marker differs while the form is open. It is copied from the row read before, so
    // the comparison covers only the columns Ok could have written.
    depois.insert(QStringLiteral("InOpcaoAberta"), antes.value("InOpcaoAberta"));
    QCOMPARE(depois, antes);
}

// A value a field's check refuses as impossible (a code in no table, a month or a check digit that cannot be),
// left backward or towards another tab, and then Alt+O: the form stays with the focus on the field and the
// stored row as it was.
void tst_ufmDadosEstab::impossivelNaoChegaATabela_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("saida"); // "shift+tab" or "ctrl+tab"
    // Named like the linha() helper, which it hides inside this function. It adds one row named
    // after field, value and way out.
    const auto linha = [](const char *campo, const char *valor, const char *saida) {
        QTest::addRow("%s %s, %s", campo, valor, saida)
            << QString::fromLatin1(campo) << QString::fromLatin1(valor) << QString::fromLatin1(saida);
    };
    linha("meCeiVinc", "123456789012", "ctrl+tab");
    linha("deMunicipio", "9999999", "shift+tab");
    linha("deCEP", "00000001", "ctrl+tab");
    linha("deCNAE", "9999999", "shift+tab");
    linha("deNatJuridica", "9999", "ctrl+tab");
    linha("deDataBase", "13", "shift+tab");
}

void tst_ufmDadosEstab::impossivelNaoChegaATabela()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, saida);
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    const Campos antes = linha(cnpj());
    abre(cnpj());
    test::ScriptedPresenter caixas;
    auto *e = f().findChild<QLineEdit *>(campo);
    QVERIFY(e);
    // The focus starts on the help button, away from the field, before mostraAba brings the
    // field's tab forward and digita() moves the focus into it.
    f().BtAjuda->setFocus();
    f().mostraAba(e);
    digita(e, valor);
    if (saida == QLatin1String("shift+tab"))
        QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
    // Lets events posted while leaving the field, such as a box or a focus change, run before
    // Alt+O is sent.
    QCoreApplication::processEvents();
    // Sent to whichever widget holds the focus after the exit, which depends on the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QCoreApplication::processEvents();
    QVERIFY(f().isVisible());
    // At least one box, as the number of boxes differs between rows.
    QVERIFY(!caixas.boxes.isEmpty());
    QCOMPARE(focado(), campo);
    Campos depois = linha(cnpj());
    depois.insert(QStringLiteral("InOpcaoAberta"), antes.value("InOpcaoAberta"));
    QCOMPARE(depois, antes);
}

// After a save refused by a field, a click on a tab is judged by that field alone: left blank (its check
// does not run on exit) or corrected, the tab switches; still wrong, its message comes again and the tab
// stays. The click is never swallowed without a word.
void tst_ufmDadosEstab::abaDepoisDeGravacaoRecusada_data()
{
    QTest::addColumn<Campos>("gravados");
    QTest::addColumn<QString>("correcao"); // typed into the field before the click; "-" nothing
    QTest::addColumn<int>("caixas");
    QTest::addColumn<bool>("trocou");
    QTest::newRow("empty company name") << Campos{{"NoRazaoEstabelecimento", ""}} << "-" << 1 << true;
    QTest::newRow("empty area code") << Campos{{"NuDDD", ""}} << "-" << 1 << true;
    QTest::newRow("closing date corrected")
        << Campos{{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "31012011"}} << "31102010" << 1 << true;
    QTest::newRow("closing date still wrong")
        << Campos{{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "31012011"}} << "-" << 2 << false;
}

void tst_ufmDadosEstab::abaDepoisDeGravacaoRecusada()
{
    QFETCH(Campos, gravados);
    QFETCH(QString, correcao);
    Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
    campos.insert(gravados);
    grava(campos);
    abre(cnpj());
    test::ScriptedPresenter caixas;
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 1);
    QVERIFY(f().isVisible());
    auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(campo);
    if (correcao != QLatin1String("-"))
        digita(campo, correcao);
    QWidget *antes = f().pcInformacoes->currentWidget();
    QTabBar *abas = f().pcInformacoes->tabBar();
    // The target is index 2, or 3 when the tab shown is already 2, so the click always asks for
    // another tab.
    const int destino = f().pcInformacoes->currentIndex() == 2 ? 3 : 2;
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(destino).center());
    // Two boxes only in the row where the date stays wrong: the save's box and the same message
    // again on the click.
    QTEST(int(caixas.boxes.size()), "caixas");
    QFETCH(bool, trocou);
    if (trocou)
        QCOMPARE(f().pcInformacoes->currentIndex(), destino);
    else
        QCOMPARE(f().pcInformacoes->currentWidget(), antes);
}

void tst_ufmDadosEstab::semEmpregadosComVinculos_data()
{
    QTest::addColumn<MessageButton>("resposta");
    QTest::newRow("Não") << MessageButton::No;
    QTest::newRow("Cancelar") << MessageButton::Cancel;
    QTest::newRow("Sim") << MessageButton::Yes;
}

void tst_ufmDadosEstab::semEmpregadosComVinculos()
{
    QFETCH(MessageButton, resposta);
    Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
    campos.insert({{"NuVinculosEstabelecimento", "000002"}, {"NuEstrangeirosEstabelec", "00001"}});
    grava(campos);
    // A second establishment with a link of its own. That link must survive when cnpj() drops its
    // links.
    grava(estabelecimentoValido(ambos(), QStringLiteral("1")));
    vinculo(cnpj(), QStringLiteral("1"), QStringLiteral("10000000001"));
    // The foreign link, nationality "20", matching the stored foreign count of one.
    vinculo(cnpj(), QStringLiteral("1"), QStringLiteral("10000000002"), QStringLiteral("20"));
    vinculo(ambos(), QStringLiteral("1"), QStringLiteral("10000000003")); // another establishment's
    abre(cnpj());
    test::ScriptedModal janelas;
    test::ScriptedPresenter caixas;
    // Button 1 is the no-employees choice. This CNPJ has no CEI vinculado, so 1007 is shown, as in
    // identificacao.
    QTest::mouseClick(f().dgTipoVorn->botoes()[1], Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 1); // "1007"
    // The answer goes to the next box, the 1005 question raised by Ok.
    caixas.answer(resposta);
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 2);
    QCOMPARE(caixas.boxes[1].text, msg("1005"));
    // No and Cancel both keep the form open, all three links, and the stored type "0".
    if (resposta != MessageButton::Yes) {
        QVERIFY(f().isVisible());
        QCOMPARE(vinculos().size(), 3);
        QCOMPARE(linha(cnpj()).value("InVornNegEstabelecimento"), QStringLiteral("0"));
        return;
    }
    QVERIFY(!f().isVisible());
    // Yes deletes only this establishment's links, sets the type to "1", zeroes both counts and
    // clears the marker.
    QCOMPARE(vinculos(), QStringList{QStringLiteral("10000000003 1 00000000000000")});
    const Campos gravada = linha(cnpj());
    QCOMPARE(gravada.value("InVornNegEstabelecimento"), QStringLiteral("1"));
    QCOMPARE(gravada.value("NuVinculosEstabelecimento"), QStringLiteral("000000"));
    QCOMPARE(gravada.value("NuEstrangeirosEstabelec"), QStringLiteral("00000"));
    QCOMPARE(gravada.value("InOpcaoAberta"), QString());
}

void tst_ufmDadosEstab::vinculosAcompanhamTipoECei_data()
{
    QTest::addColumn<bool>("mudaTipo");
    QTest::addColumn<QString>("cei");
    QTest::addColumn<QString>("esperado");
    // A new CEI vinculado is stored in every link as "00" plus the twelve digits, with the type
    // unchanged.
    QTest::newRow("novo CEI vinculado") << false << ceiVinculado() << "1 00" + ceiVinculado();
    // A switch to CEI rewrites the type of every link to "3".
    QTest::newRow("novo tipo") << true << "" << "3 00000000000000";
    QTest::newRow("nada muda") << false << "" << "1 00000000000000";
}

void tst_ufmDadosEstab::vinculosAcompanhamTipoECei()
{
    QFETCH(bool, mudaTipo);
    QFETCH(QString, cei);
    QFETCH(QString, esperado);
    grava(estabelecimentoValido(ambos(), QStringLiteral("1")));
    vinculo(ambos(), QStringLiteral("1"), QStringLiteral("10000000001"));
    vinculo(ambos(), QStringLiteral("1"), QStringLiteral("10000000002"));
    abre(ambos());
    if (mudaTipo)
        QTest::mouseClick(f().dbrTipoInscr->botoes()[1], Qt::LeftButton);
    if (!cei.isEmpty()) {
        digita(f().meCeiVinc, cei);
        QTest::keyClick(f().meCeiVinc, Qt::Key_Tab);
    }
    // Created after the edits, so only boxes raised by Ok are counted.
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 0);
    QVERIFY(!f().isVisible());
    QCOMPARE(vinculos(), QStringList({QStringLiteral("10000000001 ") + esperado, QStringLiteral("10000000002 ") + esperado}));
    // The establishment row takes the same type as the links, the first character of `esperado`.
    QCOMPARE(linha(ambos()).value("InInscrEstabelecimento"), esperado.left(1));
}

void tst_ufmDadosEstab::erroNaGravacaoNaoAlteraNada()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    vinculo(cnpj(), QStringLiteral("1"), QStringLiteral("10000000001"));
    // The row's write fails in the engine, after the links were updated.
    abre(cnpj());
    // Gives Ok a change to write into the links before the establishment row is written.
    digita(f().meCeiVinc, ceiVinculado());
    QTest::keyClick(f().meCeiVinc, Qt::Key_Tab);
    digita(f().deLogradouro, QStringLiteral("avenida central"));
    const Campos antes = linha(cnpj());
    // A temporary trigger that aborts every update of bd8emp, so the row's own write fails inside
    // the database engine.
    execWrite(QStringLiteral("create temp trigger falhaEmp before update on bd8emp "
                             "begin select raise(abort, 'falha de teste'); end"));
    test::ScriptedPresenter caixas;
    QTest::mouseClick(f().BtOk, Qt::LeftButton);
    // The failure reaches the handler installed in initTestCase and counts once.
    QCOMPARE(m_terminou, 1); // the error went to the program's handler
    QCOMPARE(caixas.boxes.size(), 1);
    // Dropped before reading, so linha() and vinculos() see the state left after the failed save.
    execWrite(QStringLiteral("drop trigger falhaEmp"));
    QCOMPARE(linha(cnpj()), antes);
    // The link keeps its fourteen-zero CEI vinculado although the form had a new one to write into
    // it.
    QCOMPARE(vinculos(), QStringList{QStringLiteral("10000000001 1 00000000000000")});
}

// Cancelar › Sim while the data folder cannot be written: the marker's write is refused while the form
// is still open, the box comes over it and the form stays as it was, what was typed included; once the
// folder can be written, Cancelar closes it with the marker cleared and nothing typed stored.
void tst_ufmDadosEstab::cancelarRecusadoPeloDisco()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    digita(f().deLogradouro, QStringLiteral("avenida central"));
    const Campos antes = linha(cnpj());
    QCOMPARE(antes.value(QStringLiteral("InOpcaoAberta")), QStringLiteral("0"));
    // The folder that holds the data files, the one made read-only below.
    const QString pasta = databaseFolder();
    test::ScriptedPresenter caixas;
    caixas.answer(MessageButton::Yes);
    {
        // The folder is read-only only while this object lives, so the second Cancelar below runs
        // with it writable again.
        test::SomenteLeitura protecao(pasta);
        // Some platforms or users cannot make the folder read-only; the slot is skipped rather
        // than failed.
        if (!protecao.protegida())
            QSKIP("the folder cannot be made read-only here");
        QTest::mouseClick(f().BtCancelar, Qt::LeftButton);
        QVERIFY(f().isVisible());
    }
    // The exit question, then one box built from the folder's name and the "nothing changed" text.
    QCOMPARE(caixas.textos(), (QStringList{QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"),
                                           TextoSemGravacao(pasta) + TextoNadaAlterado()}));
    // The refused write did not go to the program's handler.
    QCOMPARE(m_terminou, 0);
    // The typed text is still in the form, shown in upper case.
    QCOMPARE(f().deLogradouro->text(), QStringLiteral("AVENIDA CENTRAL"));
    QCOMPARE(linha(cnpj()), antes);

    caixas.boxes.clear();
    caixas.answer(MessageButton::Yes);
    QTest::mouseClick(f().BtCancelar, Qt::LeftButton);
    QVERIFY(!f().isVisible());
    QCOMPARE(caixas.boxes.size(), 1);
    // After the second Cancelar the row equals the one read before, except that the marker is
    // cleared.
    Campos depois = antes;
    depois.insert(QStringLiteral("InOpcaoAberta"), QString());
    QCOMPARE(linha(cnpj()), depois);
}

void tst_ufmDadosEstab::vinculosAbreOPrimeiroVinculo()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    int novos = 0;
    QList<ChaveEstabelecimento> listas;
    // Replaces the hook the form calls to open a new link, so no link form opens. The lambda
    // checks the globals the form sets for it: this inscription, and no PIS.
    f().AbreNovoVinculo = [&] {
        ++novos;
        QCOMPARE(InscricaoVinculo, cnpj());
        QCOMPARE(PisVinculo, QString());
    };
    // Replaces the hook that opens the employee list and records the key it receives.
    f().MostraEmpregados = [&](const ChaveEstabelecimento &c) { listas << c; };
    // With no link stored, Vinculos asks for a first link and never for the list.
    QTest::mouseClick(f().BtVinculos, Qt::LeftButton);
    QCOMPARE(novos, 1);
    QVERIFY(listas.isEmpty());
    // With a link: the employee list.
    vinculo(cnpj(), QStringLiteral("1"), QStringLiteral("10000000001"));
    // A new form, so the stored link is counted when it opens.
    abre(cnpj());
    f().MostraEmpregados = [&](const ChaveEstabelecimento &c) { listas << c; };
    QTest::mouseClick(f().BtVinculos, Qt::LeftButton);
    QCOMPARE(listas, (QList<ChaveEstabelecimento>{{kAno, cnpj(), kPrefixo}}));
    // The link count stored in the row is now one.
    QCOMPARE(linha(cnpj()).value("NuVinculosEstabelecimento"), QStringLiteral("000001"));
}

// Handing over to the links tells the establishment list which year to list when it comes back: the base
// year, or the year after it for an establishment of that year.
void tst_ufmDadosEstab::vinculosMarcamOAnoDaLista_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("anoBase");
    QTest::newRow("base year") << "2010" << true;
    QTest::newRow("the year after") << "2011" << false;
}

void tst_ufmDadosEstab::vinculosMarcamOAnoDaLista()
{
    QFETCH(QString, ano);
    QFETCH(bool, anoBase);
    Campos campos = estabelecimentoValido(cnpj(), QStringLiteral("1"));
    campos.insert(QStringLiteral("AnBase"), ano);
    grava(campos);
    TfmConEstab lista;
    fmConEstab = &lista;
    // Starts with the opposite of the expected value, so the final comparison proves the form
    // wrote it.
    lista.ListaAnoBase = !anoBase;
    m_form = std::make_unique<TfmDadosEstab>();
    f().AnoEstab = ano;
    f().InscricaoEstab = cnpj();
    f().PrefixoEstab = kPrefixo;
    // Shown directly instead of through abre(), because abre() would set the year to kAno and this
    // slot needs `ano`.
    f().show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    int novos = 0;
    // Replaces the new-link hook. No link is stored, so Vinculos calls it once.
    f().AbreNovoVinculo = [&] { ++novos; };
    test::ScriptedPresenter caixas;
    QTest::mouseClick(f().BtVinculos, Qt::LeftButton);
    QCOMPARE(caixas.textos(), QStringList());
    QCOMPARE(novos, 1);
    QCOMPARE(lista.ListaAnoBase, anoBase);
    fmConEstab = nullptr;
}

void tst_ufmDadosEstab::ajudaDosCampos()
{
    // Records the help pages requested instead of opening them; last() is the most recent.
    test::ScriptedHelp ajuda;
    TfmDadosEstab form;
    int contextos = 0;
    // Collects the form's help contexts that lack a page and counts the contexts in `contextos`.
    const QStringList faltas = test::contextosSemPagina(&form, &contextos);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral(", "))));
    // At least twenty widgets carry a help context.
    QVERIFY(contextos >= 20);
    // The CNAE code and its description have topics of their own.
    QCOMPARE(ContextoAjuda(form.deCNAE), 193);
    QCOMPARE(ContextoAjuda(form.edTxCNAE), 46);
    // Nothing cut off on the screen of the run (tst_FormTamanhoTela shows it on the screens of the users).
    const QSize tela = form.screen()->availableGeometry().size();
    // The form's minimum size must fit the available area of the screen it is on.
    QVERIFY2(form.minimumSizeHint().width() <= tela.width() && form.minimumSizeHint().height() <= tela.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(form.minimumSizeHint().width()).arg(form.minimumSizeHint().height())));
    // F1 on a field; the help button refers to the field entered last.
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    // Given the focus directly, so F1 asks for the page of the e-mail field.
    f().deEmail->setFocus();
    QTest::keyClick(f().deEmail, Qt::Key_F1);
    QCOMPARE(ajuda.last(), QStringLiteral("dadosestab.html#email"));
    f().cbEncerramento->setFocus();
    // The button takes the focus on click, yet the topic requested is the checkbox's.
    QTest::mouseClick(f().BtAjuda, Qt::LeftButton);
    QCOMPARE(ajuda.last(), QStringLiteral("dadosestab.html#encerramento"));
    // The CNAE description is no tab stop, but a click takes the focus there and F1 gives its own topic.
    f().pcInformacoes->setCurrentWidget(f().tEconomicas);
    // A click is the only way into the description, since it is no tab stop; the next lines check
    // that it took the focus.
    QTest::mouseClick(f().edTxCNAE, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f().edTxCNAE);
    QTest::keyClick(f().edTxCNAE, Qt::Key_F1);
    QCOMPARE(ajuda.last(), QStringLiteral("responsavel.html#inscricao"));
}

// The form shows a caption and no button in its title bar: no close box, no system menu, no minimise or
// maximise; the window the platform gets is asked for the same.
void tst_ufmDadosEstab::semIconesDeBorda()
{
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    constexpr Qt::WindowFlags botoes = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                       Qt::WindowContextHelpButtonHint;
    // Checks both the widget's flags and the flags of the window it was shown in.
    for (const Qt::WindowFlags flags : {f().windowFlags(), f().windowHandle()->flags()}) {
        QVERIFY(flags.testFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint));
        // None of the title-bar buttons is requested.
        QCOMPARE(flags & botoes, Qt::WindowFlags());
    }
}

void tst_ufmDadosEstab::camposNaLarguraGravada_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("largura");
    // Each row names an edit and the width its column keeps.
    QTest::newRow("company name") << "deRazao" << 52;
    QTest::newRow("own use") << "deUsoEmpresa" << 12;
    QTest::newRow("street") << "deLogradouro" << 40;
    QTest::newRow("complement") << "deComplemento" << 21;
    QTest::newRow("district") << "deBairro" << 19;
    QTest::newRow("e-mail") << "deEmail" << 45;
}

// The first form of the run (its edits bound before the establishment table was ever opened): a text typed
// past its field's width stops there, so that the edit shows what the row keeps.
void tst_ufmDadosEstab::camposNaLarguraGravada()
{
    QFETCH(QString, edit);
    QFETCH(int, largura);
    grava(estabelecimentoValido(cnpj(), QStringLiteral("1")));
    abre(cnpj());
    auto *e = f().findChild<QLineEdit *>(edit);
    QVERIFY(e);
    // Ten characters past the width: for the company name, 62 'a' are typed and 52 remain.
    digita(e, QString(largura + 10, QLatin1Char('a')));
    QCOMPARE(e->text().size(), largura);
}

// Runs the slots under a QApplication, which the focus, window and key checks need.
QTEST_MAIN(tst_ufmDadosEstab)
#include "tst_ufmDadosEstab.moc"
