// The responsible-person form driven offscreen: the type required before the number, the CPF copied to
// the CPF edit, the focus after a refused type, the street number as stored and shown, the municipality
// refused, the municipality button that checks the field left, OK that posts and Cancel that drops.

#include "app/base/Table.h"
#include "app/udmDadosResp.h"
#include "entry/FormEdits.h"
#include "entry/ufmDadosResp.h"
#include "app/ugExcecao.h"

#include "FixtureResponsavel.h"
#include "ProgramaTeste.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Opens the form through the command and runs `script` on it.
void abre(ScriptedModal &janelas, std::function<void(TfmDadosResp &)> script)
{
    janelas.then([script](QDialog &d) { script(static_cast<TfmDadosResp &>(d)); });
    AbreDadosResp(nullptr);
}

QString mensagem(const QString &codigo)
{
    Table t(QStringLiteral("tb8msg"));
    t.Open();
    return t.FindKey({codigo}) ? t.FieldByName(QStringLiteral("TxMensagem")).AsString().trimmed() : codigo;
}

// What the clerk is left with after typing `teclas` from `campo` (its text typed over when `apaga`, else
// typed after): the boxes, where the focus is, what the edits show and what the table holds, and whether
// the program was asked to end.
QString depoisDeDigitar(const QString &campo, bool apaga, const QString &teclas, Entrega entrega)
{
    gravaResponsavel();
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    bool encerrou = false;
    const auto termina = setTerminaPrograma([&encerrou] { encerrou = true; });
    QStringList mostrado;
    QString foco;
    janelas.then([&](QDialog &d) {
        auto &f = static_cast<TfmDadosResp &>(d);
        auto *edit = f.findChild<QLineEdit *>(campo);
        edit->setFocus();
        if (apaga)
            edit->selectAll();
        else
            edit->end(false);
        digitaNaJanela(&f, teclas, entrega);
        if (f.isVisible())
            foco = f.focusWidget() ? f.focusWidget()->objectName() : QStringLiteral("-");
        for (QLineEdit *e : {static_cast<QLineEdit *>(f.deCpfResponsavel), f.deNomeResp,
                             static_cast<QLineEdit *>(f.deDataNascResp), f.deEmail})
            mostrado << e->displayText();
    });
    int resultado = 0;
    {
        TfmDadosResp janela(nullptr);
        resultado = ExecutaModal(janela);
    }
    setTerminaPrograma(termina);
    QStringList gravado;
    for (const char *nome : {"CoCpfResponsavel", "NoResponsavelDeclaracao", "DaNascimentoRespArquivo", "TxEMailRespArquivo"})
        gravado << campoResponsavel(nome);
    return QStringLiteral("boxes: %1\nfocus: %2\nresult: %3\nshown: %4\nstored: %5\nended: %6")
        .arg(caixas.textos().join(QLatin1String(" | ")), foco, QString::number(resultado),
             mostrado.join(QLatin1String(" | ")), gravado.join(QLatin1String(" | ")), encerrou ? "yes" : "no");
}

} // namespace

class tst_ufmDadosResp : public QObject {
    Q_OBJECT

private slots:
    void init() { m_programa = std::make_unique<ProgramaTeste>(); }
    void cleanup() { m_programa.reset(); }

    void semTipoPedeOTipo();
    void cpfCopiadoParaOCpf();
    void cpfSobCnpjFocaOTipo();
    void numeroGravadoEMostrado();
    void municipioRecusado();
    void nomeLongoDoMunicipioDoInicio();
    void cancelarDescarta();
    void mascarasDoCepMunicipioENascimento();
    void tipoEscolhidoSaiComTabEEnter_data();
    void tipoEscolhidoSaiComTabEEnter();
    void botaoDoMunicipio_data();
    void botaoDoMunicipio();
    void rajadaComoUmaAUma_data();
    void rajadaComoUmaAUma();

private:
    std::unique_ptr<ProgramaTeste> m_programa;
};

void tst_ufmDadosResp::semTipoPedeOTipo()
{
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        f.mdInscricao->setFocus();
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().text, mensagem(QStringLiteral("0049")));
        QCOMPARE(QApplication::focusWidget(), f.dbrTipoInscr->botoes().first());
        QVERIFY(!f.dbrTipoInscr->botoes().first()->isChecked());
    });
}

void tst_ufmDadosResp::cpfCopiadoParaOCpf()
{
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        f.dbrTipoInscr->botoes().at(2)->click(); // CPF
        f.mdInscricao->setFocus();
        QTest::keyClicks(f.mdInscricao, QStringLiteral("52998224725"));
        QTest::keyClick(f.mdInscricao, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), 0);
        QCOMPARE(f.edTipodeInscricao->text(), QStringLiteral("CPF"));
        QCOMPARE(f.deCpfResponsavel->textoArmazenado(), QStringLiteral("52998224725"));
        QCOMPARE(dmDadosResp->ta8Resp.FieldByName(QStringLiteral("CoCgcCeiResponsavel")).AsString(),
                 QStringLiteral("00052998224725"));
    });
}

void tst_ufmDadosResp::cpfSobCnpjFocaOTipo()
{
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        f.dbrTipoInscr->botoes().at(0)->click(); // CNPJ
        f.mdInscricao->setFocus();
        QTest::keyClicks(f.mdInscricao, QStringLiteral("52998224725"));
        QTest::keyClick(f.mdInscricao, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().text, mensagem(QStringLiteral("0131")));
        QCOMPARE(QApplication::focusWidget(), f.dbrTipoInscr->botoes().at(0));
    });
}

void tst_ufmDadosResp::numeroGravadoEMostrado()
{
    gravaResponsavel(QStringLiteral("12"));
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) { f.bbOk->click(); });
    QCOMPARE(caixas.boxes.size(), 0);
    QCOMPARE(campoResponsavel("NuLogradouroRespArquivo"), QStringLiteral("000012"));
    abre(janelas, [&](TfmDadosResp &f) {
        QCOMPARE(f.deNumero->text(), QStringLiteral("12"));
        QCOMPARE(f.mdInscricao->textoArmazenado(), QStringLiteral("11222333000181"));
        QCOMPARE(f.edTipodeInscricao->text(), QStringLiteral("CNPJ"));
    });
}

void tst_ufmDadosResp::municipioRecusado()
{
    gravaResponsavel();
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        f.deCodMunicipio->setFocus();
        f.deCodMunicipio->clear();
        QTest::keyClicks(f.deCodMunicipio, QStringLiteral("9999999"));
        QTest::keyClick(f.deCodMunicipio, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(f.deNomeMunicipio->text(), QString());
        QCOMPARE(f.deUF->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.deCodMunicipio);
    });
}

void tst_ufmDadosResp::nomeLongoDoMunicipioDoInicio()
{
    // A name wider than its box reads from its start, when opened and when a typed code is checked.
    gravaResponsavel();
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        f.deNomeMunicipio->setFixedWidth(60);
        f.deCodMunicipio->setFocus();
        f.deCodMunicipio->selectAll();
        QTest::keyClicks(f.deCodMunicipio, QStringLiteral("3549805"));
        QTest::keyClick(f.deCodMunicipio, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), 0);
        QCOMPARE(f.deNomeMunicipio->text(), QStringLiteral("SÃO JOSÉ DO RIO PRETO"));
        QCOMPARE(f.deNomeMunicipio->cursorPosition(), 0);
        QCOMPARE(f.deNomeMunicipio->toolTip(), f.deNomeMunicipio->text());
    });
}

void tst_ufmDadosResp::cancelarDescarta()
{
    gravaResponsavel();
    ScriptedModal janelas;
    abre(janelas, [&](TfmDadosResp &f) {
        f.deBairro->setText(QStringLiteral("OUTRO"));
        f.bbCancelar->click();
    });
    QCOMPARE(campoResponsavel("NoBairroRespArquivo"), QStringLiteral("CENTRO"));
    QCOMPARE(dmDadosResp, nullptr);
}

void tst_ufmDadosResp::tipoEscolhidoSaiComTabEEnter_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("botao");
    QTest::newRow("Tab from CNPJ") << int(Qt::Key_Tab) << 0;
    QTest::newRow("Tab from CPF") << int(Qt::Key_Tab) << 2;
    QTest::newRow("Enter from CNPJ") << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter from CEI") << int(Qt::Key_Return) << 1;
}

void tst_ufmDadosResp::tipoEscolhidoSaiComTabEEnter()
{
    // With a type chosen, the keyboard leaves the type group for the number.
    QFETCH(int, tecla);
    QFETCH(int, botao);
    gravaResponsavel();
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        QRadioButton *rb = f.dbrTipoInscr->botoes().at(botao);
        rb->setFocus();
        QTest::keyClick(rb, Qt::Key_Space);
        QVERIFY(rb->isChecked());
        QCOMPARE(QApplication::focusWidget(), rb);
        QTest::keyClick(rb, Qt::Key(tecla));
        QCOMPARE(QApplication::focusWidget(), f.mdInscricao);
        QCOMPARE(caixas.boxes.size(), 0);
        // Shift+Tab comes back to the chosen type.
        QTest::qWait(1);
        QTest::keyClick(f.mdInscricao, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), rb);
    });
}

void tst_ufmDadosResp::mascarasDoCepMunicipioENascimento()
{
    gravaResponsavel();
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    abre(janelas, [&](TfmDadosResp &f) {
        auto *nascimento = f.findChild<MaskEdit *>(QStringLiteral("deDataNascResp"));
        QVERIFY(nascimento);
        QCOMPARE(f.deCep->displayText(), QStringLiteral("01001-000"));
        QCOMPARE(f.deCodMunicipio->displayText(), QStringLiteral("35-50308"));
        QCOMPARE(nascimento->displayText(), QStringLiteral("01/01/1970"));
        // Emptied, a masked edit counts as empty: its check does not run, the field is stored empty.
        for (MaskEdit *edit : {f.deCep, nascimento}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QCOMPARE(caixas.boxes.size(), 0);
        QCOMPARE(dmDadosResp->ta8Resp.FieldByName(QStringLiteral("CoCepRespArquivo")).AsString(), QString());
        QCOMPARE(dmDadosResp->ta8Resp.FieldByName(QStringLiteral("DaNascimentoRespArquivo")).AsString(), QString());
        // Typed, it stores the digits alone.
        f.deCep->setFocus();
        QTest::keyClicks(f.deCep, QStringLiteral("01310100"));
        QTest::keyClick(f.deCep, Qt::Key_Tab);
        nascimento->setFocus();
        QTest::keyClicks(nascimento, QStringLiteral("15031980"));
        QTest::keyClick(nascimento, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), 0);
        QCOMPARE(f.deCep->displayText(), QStringLiteral("01310-100"));
        QCOMPARE(dmDadosResp->ta8Resp.FieldByName(QStringLiteral("CoCepRespArquivo")).AsString(),
                 QStringLiteral("01310100"));
        QCOMPARE(dmDadosResp->ta8Resp.FieldByName(QStringLiteral("DaNascimentoRespArquivo")).AsString(),
                 QStringLiteral("15031980"));
    });
}

void tst_ufmDadosResp::botaoDoMunicipio_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos"); // the boxes shown, in order
    QTest::addColumn<bool>("escolheu");       // the picker was opened
    QTest::addColumn<QString>("foco");
    // The municipality code waits for the pick; the picker's choice is then checked.
    QTest::newRow("code refused, left for the button") << "deCodMunicipio" << "9999999" << QStringList{"0090"} << true
                                                       << "deCodMunicipio";
    QTest::newRow("name refused, left for the button") << "deNome" << "MATRIZ" << QStringList{"0111"} << false
                                                       << "deNome";
    QTest::newRow("street refused, left for the button") << "deLogradouro" << "AAAA" << QStringList{"3100"} << false
                                                         << "deLogradouro";
    QTest::newRow("name accepted, left for the button") << "deNome" << "ACME LTDA" << QStringList{} << true
                                                        << "bbCodMunicipio";
}

// A click on the municipality button leaves the field the user was in: only the municipality code's own
// check waits for the pick; any other field is checked as it is left, and a refusal keeps the picker shut.
void tst_ufmDadosResp::botaoDoMunicipio()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    QFETCH(bool, escolheu);
    gravaResponsavel();
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    QString foco;
    abre(janelas, [&](TfmDadosResp &f) {
        auto *edit = f.findChild<QLineEdit *>(campo);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
        QTest::mouseClick(f.bbCodMunicipio, Qt::LeftButton);
        // The form's own focus: the picker, closed, may leave no window active offscreen.
        foco = f.focusWidget() ? f.focusWidget()->objectName() : QString();
    });
    QStringList esperado;
    for (const QString &codigo : codigos)
        esperado << mensagem(codigo);
    QCOMPARE(caixas.textos(), esperado);
    QCOMPARE(janelas.shown.contains(QStringLiteral("frmT8Munic")), escolheu);
    QTEST(foco, "foco");
}

void tst_ufmDadosResp::rajadaComoUmaAUma_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("apaga");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("codigo"); // the first box
    QTest::addColumn<QString>("foco");   // at the end; "" when the form closed
    QTest::newRow("valid") << "deCpfResponsavel" << true << "11144477735\tMARIA SILVA\t15031980\t" << ""
                           << "deEmail";
    QTest::newRow("invalid CPF") << "deCpfResponsavel" << true << "11144477736\tMARIA SILVA\t" << "0210"
                                 << "deNomeResp";
    QTest::newRow("impossible date") << "deNomeResp" << true << "MARIA SILVA\t31021980\tM@X.COM\t" << "0175"
                                     << "deEmail";
    QTest::newRow("one-word name") << "deNomeResp" << true << "MARIA\t15031980\t" << "3716" << "deNomeResp";
    QTest::newRow("z, Tab, Enter from the e-mail") << "deEmail" << false << "z\t\r" << "" << "";
    // The second Enter reaches the form already closed by the first: it presses nothing there.
    QTest::newRow("z, Tab, Enter, Enter from the e-mail") << "deEmail" << false << "z\t\r\r" << "" << "";
}

// Keys typed ahead arrive together: each field they cross is checked as it is left, and a key that presses
// Ok does so once the check of the field left before it is over, as when the keys come one by one.
void tst_ufmDadosResp::rajadaComoUmaAUma()
{
    QFETCH(QString, campo);
    QFETCH(bool, apaga);
    QFETCH(QString, teclas);
    QFETCH(QString, codigo);
    QFETCH(QString, foco);
    const QString umaAUma = depoisDeDigitar(campo, apaga, teclas, Entrega::UmaAUma);
    QVERIFY2(umaAUma.startsWith(QStringLiteral("boxes: ") + (codigo.isEmpty() ? QStringLiteral("\n") : mensagem(codigo))),
             qPrintable(umaAUma));
    QVERIFY2(umaAUma.contains(QStringLiteral("\nfocus: ") + foco + QLatin1Char('\n')), qPrintable(umaAUma));
    QVERIFY2(umaAUma.endsWith(QLatin1String("ended: no")), qPrintable(umaAUma));
    QCOMPARE(depoisDeDigitar(campo, apaga, teclas, Entrega::Rajada), umaAUma);
}

QTEST_MAIN(tst_ufmDadosResp)
#include "tst_ufmDadosResp.moc"
