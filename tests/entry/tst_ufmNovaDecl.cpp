// The new-declaration dialog driven as a user drives it: type, number, prefix, name, OK; the row it
// leaves in BD8EMP; the refusals and the copy of an establishment already stored.

#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ufmNovaDecl.h"
#include "rules/ugRegrasInscricao.h"

#include "ProgramaTeste.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TestData.h"

#include <QCheckBox>
#include <QClipboard>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace gdvorn;

namespace {

// The first number of `digitos` digits after `base` that the classifier puts in `classe`.
QString numero(const QString &base, int digitos, const char *classe)
{
    // Tries the suffixes 000 to 999 in order and keeps the first hit. For cnpj(), "11222333000"
    // plus "000" gives "11222333000000", already 14 digits, so left() cuts nothing. For cei(),
    // "123456789" plus "000" gives the 12 digits "123456789000".
    for (int i = 0; i < 1000; ++i) {
        const QString n = (base + QString::number(i).rightJustified(3, QLatin1Char('0'))).left(digitos);
        // A 12-digit number is classified in its 14-digit form with two leading zeros. That is
        // also the form under which inscricaoPeloTipo finds the stored CEI row.
        const QString forma = n.size() == 12 ? QStringLiteral("00") + n : n;
        if (CriticaInscricao(forma) == QLatin1String(classe))
            return n;
    }
    // Empty when none of the thousand tries falls in the class. initTestCase refuses that before
    // any data row can use an empty number.
    return QString();
}

// The base has 11 digits, so the three varied digits are the number's last three.
QString cnpj() { return numero(QStringLiteral("11222333000"), 14, "0051"); }
QString cei() { return numero(QStringLiteral("123456789"), 12, "0052"); }
// Fourteen digits valid as a CNPJ and, from the third digit, as a CEI.
QString ambos()
{
    // The prefix has nine digits and five more are varied, giving up to 100000 candidates of 14
    // digits. Each candidate is classified as it stands, with no padding.
    for (int i = 0; i < 100000; ++i) {
        const QString n = QStringLiteral("001234567") + QString::number(i).rightJustified(5, QLatin1Char('0'));
        if (CriticaInscricao(n) == QLatin1String("0050"))
            return n;
    }
    return QString();
}


// The stored row of (year, inscription, prefix); empty when there is none.
QMap<QString, QString> linhaGravada(const QString &inscricao, const QString &prefixo)
{
    // The key is always year "2010", the only year the dialog and gravaEstabelecimento use in
    // these tests.
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    QMap<QString, QString> campos;
    // On a miss the map stays empty, so value() on any field gives an empty string. Tests
    // comparing to QString() rely on that.
    if (t.FindKey({QStringLiteral("2010"), inscricao, prefixo}))
        for (const QString &nome : t.FieldNames())
            campos.insert(nome, t.FieldByName(nome).AsString());
    return campos;
}

// Counts every row of bd8emp, whatever its year, inscription or prefix.
int linhas()
{
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    return t.RecordCount();
}

// Appends one 2010 row outside the dialog to stand for an establishment already stored. Fields
// absent from `outros` are not set here.
void gravaEstabelecimento(const QString &inscricao, const QString &prefixo, const QString &tipo,
                          const QMap<QString, QString> &outros = {})
{
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("AnBase")).setAsString(QStringLiteral("2010"));
    t.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).setAsString(inscricao);
    t.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).setAsString(prefixo);
    t.FieldByName(QStringLiteral("InInscrEstabelecimento")).setAsString(tipo);
    for (auto it = outros.cbegin(); it != outros.cend(); ++it)
        t.FieldByName(it.key()).setAsString(it.value());
    t.Post();
}

} // namespace

// Each test gets a fresh program and a shown, active dialog. The dialog's AbreEstabelecimento is
// replaced so that the hand-over is only recorded in m_entregue.
class tst_ufmNovaDecl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These message codes must be installed with the kinds paired with them.
        test::expectInstalledMessages({{"1000", "ERR"}, {"1001", "CNF"}, {"1003", "ERR"}, {"1004", "ERR"},
                                       {"1009", "ERR"}, {"3625", "INF"}});
        // The number searches run here once, so a failed search stops the run before any data row
        // uses its result.
        QVERIFY(!cnpj().isEmpty());
        QVERIFY(!cei().isEmpty());
        QVERIFY(!ambos().isEmpty());
    }
    void init()
    {
        // The program is built before the dialog, and cleanup destroys them in the reverse order.
        m_programa = std::make_unique<test::ProgramaTeste>();
        m_dialogo = std::make_unique<TfmNovaDecl>();
        m_dialogo->AbreEstabelecimento = [this](const QString &a, const QString &i, const QString &p) {
            m_entregue = QStringList{a, i, p};
        };
        // Cleared so a test sees a hand-over made only by its own dialog.
        m_entregue.clear();
        m_dialogo->show();
        // Tests start from the dialog's own initial focus, so it must be active before they read
        // QApplication::focusWidget().
        QVERIFY(QTest::qWaitForWindowActive(m_dialogo.get()));
    }
    void cleanup()
    {
        m_dialogo.reset();
        m_programa.reset();
    }

    void novaDeclaracaoDePontaAPonta();
    void numeroSemTipo();
    void inscricaoPeloTipo_data();
    void inscricaoPeloTipo();
    void okSemNumero();
    void chaveOcupadaNaoGrava();
    void copiaDoEstabelecimentoCadastrado_data();
    void copiaDoEstabelecimentoCadastrado();
    void semEmpregadosLiberaAAtividade();
    void tipoDepoisDeEstabelecimentoExistente();
    void cancelarNaoGrava();
    void okECancelarPeloTeclado_data();
    void okECancelarPeloTeclado();
    void guardaOQueMostra_data();
    void guardaOQueMostra();
    void tamanhoPelaTela();

private:
    TfmNovaDecl &d() { return *m_dialogo; }
    // Picks the type by its index in botoes(). Index 0 is used with cnpj() and index 1 with cei().
    void escolheTipo(int botao) { QTest::mouseClick(d().dbrTipoInscr->botoes()[botao], Qt::LeftButton); }
    // home(false) puts the cursor at the start without selecting, so the text goes in front of any
    // content. Called with an empty string, it only focuses the edit.
    void digita(QWidget *w, const QString &texto)
    {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->home(false);
        QTest::keyClicks(w, texto);
    }
    std::unique_ptr<test::ProgramaTeste> m_programa;
    std::unique_ptr<TfmNovaDecl> m_dialogo;
    QStringList m_entregue;
};

void tst_ufmNovaDecl::novaDeclaracaoDePontaAPonta()
{
    test::ScriptedPresenter caixas;
    // A new dialog starts on the first type button, with no type chosen yet.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rbTipoCNPJ"));
    QCOMPARE(d().dbrTipoInscr->valor(), QString());
    escolheTipo(0);
    // Tab from the type into "Número": the digits typed at once are all taken.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d().deInscricao);
    QTest::keyClicks(d().deInscricao, cnpj());
    QCOMPARE(d().deInscricao->textoArmazenado(), cnpj());
    QTest::keyClick(d().deInscricao, Qt::Key_Tab);
    // The 14 digits gain the mask's two dots, slash and hyphen, as in 11.222.333/0001-81: 14 + 4 =
    // 18.
    QCOMPARE(d().deInscricao->displayText().size(), 18); // shown as a CNPJ
    QVERIFY(d().deCeiVinc->isEnabled());
    QTest::keyClick(d().dePrefixo, Qt::Key_Return); // Enter moves on as Tab does; empty prefix -> "00"
    QCOMPARE(d().dePrefixo->text(), QStringLiteral("00"));
    digita(d().deRazao, QStringLiteral("padaria pao bom"));
    QCOMPARE(d().deRazao->text(), QStringLiteral("PADARIA PAO BOM"));
    QTest::keyClick(d().deRazao, Qt::Key_Tab);
    // Leaving the name brings exactly one box, a reminder rather than a refusal. The focus still
    // moves on to the own-use edit.
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("Verifique se a razão social informada é a mesma do cadastro do CNPJ ou do CEI."));
    QCOMPARE(QApplication::focusWidget(), d().deUsoEmpresa);
    QTest::mouseClick(d().btOk, Qt::LeftButton);

    // OK hands over year, number and prefix, and the dialog hides. The field checks that follow
    // are the defaults a new row receives.
    QCOMPARE(m_entregue, QStringList({QStringLiteral("2010"), cnpj(), QStringLiteral("00")}));
    QVERIFY(!d().isVisible());
    const auto linha = linhaGravada(cnpj(), QStringLiteral("00"));
    QCOMPARE(linha.value("NoRazaoEstabelecimento"), QStringLiteral("PADARIA PAO BOM"));
    // Type button 0 is stored as "1"; inscricaoPeloTipo shows button 1 stored as "3".
    QCOMPARE(linha.value("InInscrEstabelecimento"), QStringLiteral("1"));
    QCOMPARE(linha.value("InVornNegEstabelecimento"), QStringLiteral("0"));
    QCOMPARE(linha.value("InAtividadeAnoBase"), QStringLiteral("1"));
    QCOMPARE(linha.value("CoCgcVinculado"), QStringLiteral("00000000000000"));
    QCOMPARE(linha.value("NuEnderecoEstabelecimento"), QStringLiteral("000000"));
    QCOMPARE(linha.value("NuVinculosEstabelecimento"), QStringLiteral("000000"));
    QCOMPARE(linha.value("NuEstrangeirosEstabelec"), QStringLiteral("00000"));
    QCOMPARE(linha.value("InEncerramentoAtividade"), QStringLiteral("2"));
    QCOMPARE(linha.value("InOpcaoAberta"), QStringLiteral("0"));
    QCOMPARE(linha.value("VaGlobalSindical"), QStringLiteral("000000000"));
}

void tst_ufmNovaDecl::numeroSemTipo()
{
    test::ScriptedPresenter caixas;
    // Only entering the number edit is needed; nothing is typed.
    d().deInscricao->setFocus();
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Warning);
    QVERIFY(caixas.boxes[0].text.startsWith(QStringLiteral("Selecione o tipo de inscrição")));
    // The refusal sends the focus back to the first type button without choosing it, as the empty
    // value shows.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rbTipoCNPJ"));
    QCOMPARE(d().dbrTipoInscr->valor(), QString());
}

void tst_ufmNovaDecl::inscricaoPeloTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("codigo");
    // An empty code means the number is accepted. Only its emptiness is tested, not which code a
    // refusal shows.
    QTest::newRow("CEI de 12") << 1 << cei() << "";
    QTest::newRow("CEI de 14") << 1 << QStringLiteral("00") + cei() << "1004";
}

void tst_ufmNovaDecl::inscricaoPeloTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, codigo);
    test::ScriptedPresenter caixas;
    escolheTipo(tipo);
    digita(d().deInscricao, numero);
    QTest::keyClick(d().deInscricao, Qt::Key_Tab);
    // The linked-CEI edit stays disabled under the CEI type, accepted or refused.
    QVERIFY(!d().deCeiVinc->isEnabled());
    if (!codigo.isEmpty()) {
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), d().deInscricao);
        return;
    }
    QVERIFY(caixas.boxes.isEmpty());
    d().deRazao->setText(QStringLiteral("OBRA"));
    QTest::mouseClick(d().btOk, Qt::LeftButton);
    // The 12 typed digits are stored with "00" in front, as the row's 14-digit key.
    QCOMPARE(linhaGravada(QStringLiteral("00") + cei(), QStringLiteral("00")).value("InInscrEstabelecimento"),
             QStringLiteral("3"));
}

void tst_ufmNovaDecl::okSemNumero()
{
    test::ScriptedPresenter caixas;
    escolheTipo(0);
    d().deRazao->setText(QStringLiteral("SEM NUMERO"));
    d().btOk->click();
    // OK with type and name but no number shows one box, sends the focus to the number, hands
    // nothing over and stores nothing.
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("Número de inscrição não informado."));
    QCOMPARE(QApplication::focusWidget(), d().deInscricao);
    QVERIFY(m_entregue.isEmpty());
    QCOMPARE(linhas(), 0);
}

void tst_ufmNovaDecl::chaveOcupadaNaoGrava()
{
    // Stored beforehand under prefix 01, so typing that same prefix hits an occupied key.
    gravaEstabelecimento(cnpj(), QStringLiteral("01"), QStringLiteral("1"), {{"NoRazaoEstabelecimento", "ANTIGA"}});
    test::ScriptedPresenter caixas;
    escolheTipo(0);
    digita(d().deInscricao, cnpj());
    digita(d().dePrefixo, QStringLiteral("01"));
    QTest::keyClick(d().dePrefixo, Qt::Key_Tab);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("Estabelecimento já cadastrado para este ano-base com a mesma inscrição e o mesmo prefixo."));
    QCOMPARE(QApplication::focusWidget(), d().dePrefixo);
    // A click on OK from the prefix runs its check again, which keeps the focus: OK is not pressed.
    d().deRazao->setText(QStringLiteral("NOVA"));
    // The mouse click moves the focus away from the prefix first, which reruns the prefix check.
    QTest::mouseClick(d().btOk, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 2);
    QCOMPARE(caixas.boxes[1].text, caixas.boxes[0].text);
    QCOMPARE(QApplication::focusWidget(), d().dePrefixo);
    // OK itself refuses the key too, before the engine would, and stores nothing.
    d().btOk->click();
    QCOMPARE(caixas.boxes.size(), 3);
    QCOMPARE(caixas.boxes[2].text, caixas.boxes[0].text);
    QVERIFY(m_entregue.isEmpty());
    // The stored row is still the only one, with its old name.
    QCOMPARE(linhas(), 1);
    QCOMPARE(linhaGravada(cnpj(), QStringLiteral("01")).value("NoRazaoEstabelecimento"), QStringLiteral("ANTIGA"));
}

void tst_ufmNovaDecl::copiaDoEstabelecimentoCadastrado_data()
{
    QTest::addColumn<bool>("sim");
    QTest::newRow("Sim") << true;
    QTest::newRow("Não") << false;
}

// Either answer to the confirmation stores the new prefix-02 row and hands it over at once,
// without OK. Name, CNAE and legal nature are copied regardless, and only "Sim" copies the
// address.
void tst_ufmNovaDecl::copiaDoEstabelecimentoCadastrado()
{
    QFETCH(bool, sim);
    // The stored establishment has no street number or counts: the copy gets a new row's defaults there.
    gravaEstabelecimento(cnpj(), QStringLiteral("01"), QStringLiteral("1"),
                         {{"NoRazaoEstabelecimento", "MATRIZ LTDA"}, {"CoCnae2", "0111302"},
                          {"CoNaturezaJuridica", "2062"}, {"EdEstabelecimento", "RUA A"},
                          {"NuVinculosEstabelecimento", "000012"}, {"VaGlobalSindical", "000000150"}});
    test::ScriptedPresenter caixas;
    // Answers the confirmation box raised when the prefix is left.
    caixas.answer(sim ? MessageButton::Yes : MessageButton::No);
    escolheTipo(0);
    digita(d().deInscricao, cnpj());
    digita(d().dePrefixo, QStringLiteral("02"));
    QTest::keyClick(d().dePrefixo, Qt::Key_Tab);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Confirmation);
    QCOMPARE(m_entregue, QStringList({QStringLiteral("2010"), cnpj(), QStringLiteral("02")}));
    const auto linha = linhaGravada(cnpj(), QStringLiteral("02"));
    QCOMPARE(linha.value("NoRazaoEstabelecimento"), QStringLiteral("MATRIZ LTDA"));
    QCOMPARE(linha.value("CoCnae2"), QStringLiteral("0111302"));
    QCOMPARE(linha.value("CoNaturezaJuridica"), QStringLiteral("2062"));
    QCOMPARE(linha.value("EdEstabelecimento"), sim ? QStringLiteral("RUA A") : QString());
    // The stored counts and value do not carry over; the copy gets zeros.
    QCOMPARE(linha.value("NuVinculosEstabelecimento"), QStringLiteral("000000"));
    QCOMPARE(linha.value("NuEnderecoEstabelecimento"), QStringLiteral("000000"));
    QCOMPARE(linha.value("InEncerramentoAtividade"), QStringLiteral("2"));
    QCOMPARE(linha.value("VaGlobalSindical"), QStringLiteral("000000000"));
    QCOMPARE(linha.value("CoCgcVinculado"), QStringLiteral("00000000000000"));
}

void tst_ufmNovaDecl::semEmpregadosLiberaAAtividade()
{
    test::ScriptedModal janelas;
    // The activity choice is enabled only while dgTipoVorn's second button is chosen.
    QVERIFY(!d().dgEmAtividade->isEnabled());
    d().dgTipoVorn->botoes()[1]->click();
    QVERIFY(d().dgEmAtividade->isEnabled());
    // The first switch to that button shows the no-employees tip once.
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmSemEmpregados")});
    d().dgTipoVorn->botoes()[0]->click();
    QVERIFY(!d().dgEmAtividade->isEnabled());
    // Switched off in the tip, it is not shown again.
    janelas.then([](QDialog &dica) {
        // Ticks the tip's switch before closing it; this scripted showing is the second entry in
        // janelas.shown.
        dica.findChild<QCheckBox *>(QStringLiteral("dkDicas"))->setChecked(true);
        QTest::mouseClick(dica.findChild<QPushButton *>(QStringLiteral("BtFechar")), Qt::LeftButton);
    });
    d().dgTipoVorn->botoes()[1]->click();
    d().dgTipoVorn->botoes()[0]->click();
    d().dgTipoVorn->botoes()[1]->click();
    // The third switch shows no tip, so the count stays at two.
    QCOMPARE(janelas.shown.size(), 2);
}

// The inscription stored under another prefix with the other type, valid as both CNPJ and CEI: the user goes
// on as for a new establishment. The first entry into the declaration type after that finding clears it;
// that entry and the next go to the chosen button, from which the arrow keys choose.
void tst_ufmNovaDecl::tipoDepoisDeEstabelecimentoExistente()
{
    test::ScriptedModal janelas; // the no-employees tip
    // Cleared first so the check after the prefix proves this run set the flag.
    Configuracao().EstabelecimentoExistente = false;
    // Stored with type "3" while the user chooses button 0, so the inscription exists under the
    // other type.
    gravaEstabelecimento(ambos(), QStringLiteral("01"), QStringLiteral("3"));
    test::ScriptedPresenter caixas;
    escolheTipo(0);
    digita(d().deInscricao, ambos());
    QTest::keyClick(d().deInscricao, Qt::Key_Tab);
    digita(d().dePrefixo, QStringLiteral("02"));
    QTest::keyClick(d().dePrefixo, Qt::Key_Tab);
    QVERIFY(caixas.boxes.isEmpty());
    QVERIFY(Configuracao().EstabelecimentoExistente);
    // No box comes, and the focus goes on to the linked-CEI edit, as for a new establishment.
    QCOMPARE(QApplication::focusWidget(), d().deCeiVinc);

    // The first entry clears the finding; the focus is where it shows, on the selected button, and the
    // arrow keys choose from there.
    d().dgTipoVorn->setFocus(Qt::TabFocusReason);
    QVERIFY(!Configuracao().EstabelecimentoExistente);
    QCOMPARE(d().dgTipoVorn->valor(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), d().dgTipoVorn->botoes().first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(d().dgTipoVorn->valor(), QStringLiteral("1"));
    // Goes back to "0", so the second entry finds the first button chosen again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);

    // Leaving and entering once more checks that a later entry also lands on the chosen button
    // without changing the value.
    d().deCeiVinc->setFocus(Qt::BacktabFocusReason);
    d().dgTipoVorn->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), d().dgTipoVorn->botoes().first());
    QCOMPARE(d().dgTipoVorn->valor(), QStringLiteral("0"));
}

void tst_ufmNovaDecl::guardaOQueMostra_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("colado"); // pasted with Ctrl+V, else typed
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado");
    // This name is longer than 52 characters, so both typing and pasting keep only its first 52.
    const QString nome = QStringLiteral("DISTRIBUIDORA DE MATERIAIS DE CONSTRUCAO E FERRAGENS DO VALE LTDA");
    QTest::newRow("company name typed, 52") << "deRazao" << "NoRazaoEstabelecimento" << false << nome << nome.left(52);
    QTest::newRow("company name pasted, 52") << "deRazao" << "NoRazaoEstabelecimento" << true << nome << nome.left(52);
    // Of "012" the prefix edit keeps "01", which is also the prefix the row is read back under.
    QTest::newRow("prefix typed, 2") << "dePrefixo" << "NuPrefixoEstabelecimento" << false << "012" << "01";
    // The 12 characters kept end in a space, so what is shown has a trailing blank that the stored
    // value lacks.
    QTest::newRow("own use typed, 12") << "deUsoEmpresa" << "TxUsoEstabelecimento" << false
                                       << "USO INTERNO FILIAL 0001-XYZ" << "USO INTERNO ";
    QTest::newRow("own use pasted, 12") << "deUsoEmpresa" << "TxUsoEstabelecimento" << true
                                        << "USO INTERNO FILIAL 0001-XYZ" << "USO INTERNO ";
    // The inner line break becomes one space and the trailing one is dropped, so nothing is drawn
    // as a blank.
    QTest::newRow("company name pasted from two lines") << "deRazao" << "NoRazaoEstabelecimento" << true
                                                        << "PADARIA\r\nPAO BOM\r\n" << "PADARIA PAO BOM";
    // A tab and a newline as copied from a cell: the tab becomes a space and the final newline
    // goes.
    QTest::newRow("own use pasted from a cell") << "deUsoEmpresa" << "TxUsoEstabelecimento" << true << "LOJA\t1\n"
                                                << "LOJA 1";
}

// What each edit shows, typed or pasted, is what its check reads and the row keeps: no more than the field's
// width, no control character that the edit draws as a blank and the check refuses.
void tst_ufmNovaDecl::guardaOQueMostra()
{
    QFETCH(QString, edit);
    QFETCH(QString, campo);
    QFETCH(bool, colado);
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    test::ScriptedPresenter caixas;
    // Focuses the edit at its start. Edits not under test get `outro` typed, and the one under
    // test gets `texto` pasted through the clipboard or typed.
    auto entra = [&](QLineEdit *e, const QString &outro) {
        digita(e, QString());
        if (e->objectName() != edit) {
            QTest::keyClicks(e, outro);
        } else if (colado) {
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(e, texto);
        }
    };
    escolheTipo(0);
    digita(d().deInscricao, cnpj());
    QTest::keyClick(d().deInscricao, Qt::Key_Tab);
    entra(d().dePrefixo, QStringLiteral("01"));
    entra(d().deRazao, QStringLiteral("PADARIA PAO BOM"));
    QTest::keyClick(d().deRazao, Qt::Key_Tab); // "3625", then the own-use edit
    QCOMPARE(QApplication::focusWidget(), d().deUsoEmpresa);
    entra(d().deUsoEmpresa, QStringLiteral("LOJA 1"));
    // The edit's text is compared exactly, trailing space included.
    QCOMPARE(d().findChild<QLineEdit *>(edit)->text(), mostrado);
    QTest::mouseClick(d().btOk, Qt::LeftButton);

    // The single box is the name reminder; any refusal of the entered text would add more.
    QCOMPARE(caixas.boxes.size(), 1);
    QVERIFY(!m_entregue.isEmpty());
    // The prefix is read from the edit: "01" whether typed directly or cut from "012".
    QCOMPARE(linhaGravada(cnpj(), d().dePrefixo->text()).value(campo), mostrado.trimmed());
}

void tst_ufmNovaDecl::cancelarNaoGrava()
{
    escolheTipo(0);
    digita(d().deInscricao, cnpj());
    // Esc closes the dialog from the number edit, with no row and no hand-over.
    QTest::keyClick(d().deInscricao, Qt::Key_Escape);
    QVERIFY(!d().isVisible());
    QCOMPARE(linhas(), 0);
    QVERIFY(m_entregue.isEmpty());
}

// Alt+O Alt+C on a filled dialog: Ok stores the row and hands it to the establishment form before Cancelar's
// key comes, which then reaches the dialog closed and presses nothing, whether the keys come slowly or
// together.
void tst_ufmNovaDecl::okECancelarPeloTeclado_data()
{
    // The delivery mode is stored as an int column and cast back to test::Entrega when used.
    QTest::addColumn<int>("entrega");
    QTest::newRow("slowly") << int(test::Entrega::Pausada);
    QTest::newRow("together") << int(test::Entrega::Rajada);
}

void tst_ufmNovaDecl::okECancelarPeloTeclado()
{
    QFETCH(int, entrega);
    test::ScriptedPresenter caixas;
    int cancelou = 0;
    // Counts every press of Cancelar, during the hand-over and after it.
    connect(d().BtCancelar, &QPushButton::clicked, this, [&cancelou] { ++cancelou; });
    int cancelouNoFormulario = -1;
    m_dialogo->AbreEstabelecimento = [&](const QString &a, const QString &i, const QString &p) {
        m_entregue = QStringList{a, i, p};
        // The establishment form works on the row handed over while it is open: the dialog's Cancelar, which
        // closes that row's table, must not run meanwhile.
        test::esvazia();
        // The pause gives a pending Alt+C time to arrive while the hand-over is still running.
        // cancelouNoFormulario records whether Cancelar ran in that window.
        QTest::qWait(150);
        cancelouNoFormulario = cancelou;
    };
    escolheTipo(0);
    digita(d().deInscricao, cnpj());
    digita(d().deRazao, QStringLiteral("PADARIA PAO BOM"));
    test::digitaNaJanela(&d(), test::alt('o') + test::alt('c'), test::Entrega(entrega));
    QCOMPARE(m_entregue.value(1), cnpj());
    QCOMPARE(cancelouNoFormulario, 0);
    QCOMPARE(cancelou, 0);
    QVERIFY(!d().isVisible());
    // Accepted shows that Ok closed the dialog. The late Alt+C, arriving after, did not change its
    // result.
    QCOMPARE(d().result(), int(QDialog::Accepted));
    QCOMPARE(linhas(), 1);
}

// The dialog's first size: 720 x 400, and 880 x 400 on a screen wider than 1024 pixels, which this test
// checks in a run of its own on an offscreen screen of 1280 x 1024.
void tst_ufmNovaDecl::tamanhoPelaTela()
{
    // Only the child run started below sets this variable, with its screen 1280 pixels wide.
    const bool larga = qEnvironmentVariableIsSet("GDVORN_TELA_LARGA");
    // Ties the expected width to the screen, so each run checks the case it is meant for.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().width() > 1024, larga);
    // 1024 is not wider than 1024, so a screen of exactly that width gets 720 x 400.
    QCOMPARE(TfmNovaDecl().size(), larga ? QSize(880, 400) : QSize(720, 400));
    if (larga)
        return;
    QTemporaryDir pasta;
    QFile configuracao(pasta.filePath(QStringLiteral("tela.json")));
    QVERIFY(configuracao.open(QIODevice::WriteOnly));
    // A one-screen description of 1280 x 1024 at 96 dpi and device pixel ratio 1, read by the
    // offscreen platform through QT_QPA_PLATFORM.
    configuracao.write(R"({"screens": [{"name": "larga", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    configuracao.close();
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuracao.fileName());
    ambiente.insert(QStringLiteral("GDVORN_TELA_LARGA"), QStringLiteral("1"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test binary again, but only this test function, under the wide screen.
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tamanhoPelaTela")});
    QVERIFY(filho.waitForFinished(60000));
    // The child's merged output becomes the failure message, so its own failing comparison is
    // shown here.
    QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, filho.readAll().constData());
}

QTEST_MAIN(tst_ufmNovaDecl)
#include "tst_ufmNovaDecl.moc"
