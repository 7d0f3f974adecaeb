// The employment-link form offscreen: opening a new and a stored link, the field checks on exit with their
// gates, the monthly pay checks, the tab traps and the cancel.

#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/ugExcecao.h"
#include "app/ugMensagens.h"
#include "app/ugValores.h"
#include "entry/FormEdits.h"
#include "entry/ufmDadosEmpreg.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "ProgramaTeste.h"
#include "ScriptedHelp.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "entry/ufmSeletores.h"

#include <QTreeWidget>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLabel>
#include <QTabBar>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {
const QString &kPis = kPisBancada;
} // namespace

// Qt Test runs each private slot below as one test case, calling init before and cleanup after it;
// a slot whose name ends in _data supplies the rows its namesake reads with QFETCH, and the case
// runs once per row. The fields are rebuilt for every case, so no case sees another's form or
// messages.
class tst_ufmDadosEmpreg : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> programa;
    // Records each message box the form shows and gives the answers queued with answer(); the
    // cases judge the form mostly by presenter->boxes and by where the focus ends.
    std::unique_ptr<ScriptedPresenter> presenter;
    // Owned here and reset in cleanup before the presenter and the program, the reverse of the
    // order they are made in.
    std::unique_ptr<TfmDadosEmpreg> form;
    // The link row that abre last inserted into bd8vinc, kept so a case can compare what the form
    // shows with what was stored (mesmoPis reads NoEmpregado from it).
    QVariantMap gravado;

    // Looks a control up by its objectName. A missing one calls qFatal, which ends the whole run
    // at once rather than letting a case dereference a null pointer.
    template <typename T = QWidget>
    T *w(const char *nome)
    {
        auto *c = form->findChild<T *>(QLatin1String(nome));
        if (!c)
            qFatal("control %s missing", nome);
        return c;
    }
    QLineEdit *ed(const char *nome) { return w<QLineEdit>(nome); }
    // The tab page that holds `controle` (its fields sit in the page's scrolling body).
    QWidget *paginaDe(QWidget *controle)
    {
        QWidget *pagina = controle;
        while (pagina && !qobject_cast<QStackedWidget *>(pagina->parentWidget()))
            pagina = pagina->parentWidget();
        if (!pagina)
            qFatal("%s is on no tab page", qPrintable(controle->objectName()));
        return pagina;
    }
    // What a masked edit stores (its text shows the mask's literals too).
    QString guardado(const char *nome) { return w<MaskEdit>(nome)->textoArmazenado(); }
    // Opens the stored link (with `mudancas`) or a new one.
    void abre(bool armazenado = true, const QVariantMap &mudancas = {}, const QVariantMap &estab = {})
    {
        // The establishment row goes in before the link row, and the form is created only after
        // both rows and the context exist. An empty PIS passed to contextoVinculo is how a new
        // link is opened.
        insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste(estab));
        gravado = vinculoDeTeste(kPis, mudancas);
        insereLinha(QStringLiteral("bd8vinc"), gravado);
        contextoVinculo(armazenado ? kPis : QString(), gravado);
        form = std::make_unique<TfmDadosEmpreg>();
        form->show();
        // QVERIFY inside this helper returns from the helper only. The failure is still recorded
        // against the running case.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Types `texto` into `nome` (replacing it) and leaves with `tecla`.
    void digitaESai(const char *nome, const QString &texto, Qt::Key tecla = Qt::Key_Tab)
    {
        // Selecting all and pressing Delete empties the edit first, so the keys typed replace its
        // text. An empty `texto` leaves a masked edit showing only its literals.
        QLineEdit *e = ed(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        // The leaving key goes to whichever widget holds the focus at that moment. Backtab is sent
        // with Shift, the modifier Qt pairs with that key.
        QTest::keyClick(QApplication::focusWidget(), tecla, tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // Lets the focus change and any exit check it triggers run before the case asserts on the
        // result.
        QCoreApplication::processEvents();
    }
    // Brings `pagina` forward with the focus parked on the help button, so that no field is left on the way.
    void vaiPara(const char *pagina)
    {
        w("BtAjuda")->setFocus();
        // The page is found by its objectName, the same name aba() reports back.
        w<QTabWidget>("pcEmpregados")->setCurrentWidget(w(pagina));
    }
    // Gives an empty name when nothing has the focus, so a comparison fails cleanly instead of
    // crashing.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // The objectName of the page shown, for example "tVinculo".
    QString aba() { return w<QTabWidget>("pcEmpregados")->currentWidget()->objectName(); }

private slots:
    // A fresh program and presenter for every case; the form itself is only made by the case.
    void init()
    {
        programa = std::make_unique<ProgramaTeste>();
        presenter = std::make_unique<ScriptedPresenter>();
    }
    void cleanup()
    {
        form.reset();
        presenter.reset();
        programa.reset();
    }

    // The establishment's inscription type chooses how its number is labelled and punctuated in
    // the window title. For type "3" the 14 stored digits "00123456789012" lose their two leading
    // zeros and show as 12345.67890-12.
    void legendaPorInscricao_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("CNPJ") << "1" << "11222333000181" << "CNPJ: 11.222.333/0001-81";
        QTest::newRow("CEI") << "3" << "00123456789012" << "CEI: 12345.67890-12";
    }
    void legendaPorInscricao()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, inscricao);
        QFETCH(QString, mostrada);
        // Only the inscription and its type are overridden; the company name in the expected title
        // comes from the rest of the test establishment.
        insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste(
                                             {{"CoCgcCeiEstabelecimento", inscricao}, {"InInscrEstabelecimento", tipo}}));
        contextoVinculo();
        // Both globals are set directly; contextoVinculo is called here without a PIS.
        InscricaoVinculo = inscricao;
        TipoInscricaoVinculo = tipo;
        form = std::make_unique<TfmDadosEmpreg>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The title joins the company name, the formatted inscription and a fixed suffix naming
        // the prefix and the form.
        QCOMPARE(form->windowTitle(), QStringLiteral("EMPRESA EXEMPLO LTDA - ") + mostrada +
                                          QStringLiteral(" | Prefixo: 01 - Informações Referentes ao Empregado / Servidor"));
    }

    void cabeNumaTelaDe1024()
    {
        // At the size it takes on a 1024 x 768 screen every tab caption shows whole (no scroll arrows), each
        // option group keeps its natural height, and a long description shows its start and its tool tip.
        abre();
        // 1000 x 550 is the size checked here for a 1024 x 768 screen.
        form->resize(1000, 550);
        QCoreApplication::processEvents();
        auto *abas = w<QTabWidget>("pcEmpregados");
        QTabBar *barra = abas->tabBar();
        // All seven captions have to fit together: the bar's preferred width must not exceed the
        // tab widget's width, and the failure message prints both widths.
        QCOMPARE(barra->count(), 7);
        QVERIFY2(barra->sizeHint().width() <= abas->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(barra->sizeHint().width()).arg(abas->width())));
        for (int i = 0; i < barra->count(); ++i) {
            // simplified() turns line breaks into single spaces, so a caption broken over two
            // lines has the same words on one line as its tool tip.
            QVERIFY(barra->tabText(i).simplified() == barra->tabToolTip(i));
            // fontMetrics().size with flags 0 measures every line of a caption, so a two-line
            // caption needs a tab tall enough for both lines.
            QVERIFY(barra->tabRect(i).height() >= barra->fontMetrics().size(0, barra->tabText(i)).height());
        }
        // Each option group is checked on its own page, which is brought forward first so the
        // group has been laid out.
        for (const auto &[grupo, pagina] : {std::pair{"dgDeficiencia", "tDadosPessoais"}, std::pair{"dgAlvara", "tVinculo"},
                                            std::pair{"dbrSindicalizado", "tSindicais"}}) {
            vaiPara(pagina);
            QCoreApplication::processEvents();
            QCOMPARE(w(grupo)->height(), w(grupo)->sizeHint().height());
        }
        // The monthly-pay tab names its hours column.
        QCOMPARE(w<QLabel>("lbHorasExtras1")->text(), QStringLiteral("Horas Extras"));
        // A description longer than its edit is written straight into it.
        QLineEdit *descricao = ed("edTxAdmissao");
        const QString longa = QStringLiteral("Transferência de empregado oriundo de estabelecimento da mesma empresa ou de outra empresa");
        descricao->setText(longa);
        QCoreApplication::processEvents();
        // Retried until the cursor is back at the start or the timeout passes, so the start of the
        // text is what shows.
        QTRY_COMPARE(descricao->cursorPosition(), 0);
        QCOMPARE(descricao->toolTip(), longa);
    }

    // The same case first opens a new link and then the stored one.
    void abreNovoEArmazenado()
    {
        abre(false);
        QCOMPARE(form->ModoEdicao, QStringLiteral("I"));
        QVERIFY(!w<QPushButton>("BtExcluir")->isEnabled());
        QCOMPARE(foco(), QStringLiteral("dePisPasep"));
        QCOMPARE(guardado("dePisPasep"), QString());
        // The form and program are dropped and the program is rebuilt, so the stored link opens
        // from a fresh program while the same presenter stays.
        form.reset();
        programa.reset();
        programa = std::make_unique<ProgramaTeste>();

        // Amounts are stored as digits whose last two are the cents: "000123456" shows as 1.234,56
        // and "00012345" as 123,45.
        abre(true, {{"VaSalContratualEmpregado", "000123456"}, {"VaGlobalFerias", "00012345"}});
        QCOMPARE(form->ModoEdicao, QStringLiteral("A"));
        QVERIFY(w<QPushButton>("BtExcluir")->isEnabled());
        QCOMPARE(foco(), QStringLiteral("deNomeEmpregado"));
        QCOMPARE(ed("dePisPasep")->displayText(), QStringLiteral("130.00000.00.2"));
        QCOMPARE(ed("edSalario")->text().trimmed(), QStringLiteral("1.234,56"));
        QCOMPARE(ed("deValorGlobalFerias")->text().trimmed(), QStringLiteral("123,45"));
        // The notice amount is not among the stored changes and still shows as 0,00 instead of an
        // empty field.
        QCOMPARE(ed("edAvisoPrevio")->text().trimmed(), QStringLiteral("0,00"));
        QVERIFY(!ed("edTxRaca")->text().isEmpty());
        QVERIFY(!ed("edTxVinculo")->text().isEmpty());
        QCOMPARE(w<QComboBox>("cbSexo")->currentIndex(), 0);
        QCOMPARE(form->PisOriginal, kPis);
        // With no closing flag set the effective year is the base year, 2010.
        QCOMPARE(form->AnoEfetivo, 2010);
    }

    // A PIS is given to the context, but no link row with that PIS was ever inserted.
    void chaveSemVinculoFecha()
    {
        insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste());
        contextoVinculo(QStringLiteral("99999999999"));
        form = std::make_unique<TfmDadosEmpreg>();
        form->show();
        // The form closes itself after it is shown, so the check is retried until it is hidden.
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(presenter->boxes.first().kind, MessageKind::Error);
        // "<ausente>" is the answer for a field of a link that was never stored, so the failed
        // opening wrote nothing for that PIS.
        QCOMPARE(campoGravado(QStringLiteral("99999999999"), QStringLiteral("AnBase")), QStringLiteral("<ausente>"));
    }

    // Each row gives a separation cause, a birth date and a link type, then whether the separation
    // date and the notice amount are editable, whether the permit group is enabled, and the value
    // that group ends with.
    void travasNaAbertura_data()
    {
        QTest::addColumn<QString>("causa");
        QTest::addColumn<QString>("nascimento");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("dataAberta");
        QTest::addColumn<bool>("avisoAberto");
        QTest::addColumn<bool>("alvaraAberto");
        QTest::addColumn<QString>("alvara");
        // The stored permit is empty in every row, so the "2" expected in most rows is set by the
        // form itself, and type 55 with a minor leaves it empty.
        QTest::newRow("sem causa, adulto") << "00" << "15031980" << "10" << false << false << false << "2";
        QTest::newRow("causa 11") << "11" << "15031980" << "10" << true << true << false << "2";
        QTest::newRow("causa 32") << "32" << "15031980" << "10" << true << false << false << "2";
        // Born in 1994, the employee is 16 in the base year of 2010, so both of the last two rows
        // are minors.
        QTest::newRow("menor, tipo 55") << "00" << "15031994" << "55" << false << false << false << "";
        QTest::newRow("menor, tipo 10") << "00" << "15031994" << "10" << false << false << true << "2";
    }
    void travasNaAbertura()
    {
        QFETCH(QString, causa);
        QFETCH(QString, nascimento);
        QFETCH(QString, tipo);
        QFETCH(bool, dataAberta);
        QFETCH(bool, avisoAberto);
        QFETCH(bool, alvaraAberto);
        QFETCH(QString, alvara);
        // A separation date is stored only when there is a cause. "1005" is the day and month,
        // which shows as 10/05/.
        abre(true, {{"CoCausaDesligamento", causa},
                    {"DaDesligamentoEmpregado", causa == "00" ? "0000" : "1005"},
                    {"DaNascimentoEmpregado", nascimento},
                    {"CoVinculo", tipo},
                    {"InAlvaraEmpregado", ""}});
        QCOMPARE(!ed("deDataDeslig")->isReadOnly(), dataAberta);
        QCOMPARE(!ed("edAvisoPrevio")->isReadOnly(), avisoAberto);
        QCOMPARE(w("dgAlvara")->isEnabled(), alvaraAberto);
        QCOMPARE(w<RadioGroup>("dgAlvara")->valor(), alvara);
    }

    void causa80EsvaziaDataSoComEdicaoAberta()
    {
        // With cause 80 the stored separation date is emptied on opening.
        abre(true, {{"CoCausaDesligamento", "80"}, {"DaDesligamentoEmpregado", "1005"}});
        QCOMPARE(guardado("deDataDeslig"), QString());
        // The form object is shown again for the next link: the edit is locked now and the date stays.
        form->findChild<QPushButton *>("BtCancelar")->click();
        presenter->answer(MessageButton::Yes);
        QVERIFY(!form->isVisible());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Shown again, the date keeps its stored day and month, and the year part of the mask
        // stays empty.
        QCOMPARE(ed("deDataDeslig")->displayText(), QStringLiteral("10/05/"));
    }

    // The two masked date fields, one row each, named after the field.
    void mascaraVaziaNaoECriticada_data()
    {
        QTest::addColumn<QString>("campo");
        for (const char *campo : {"deNascimento", "deAdmissao"})
            QTest::newRow(campo) << QString::fromLatin1(campo);
    }
    // A new link shown after a stored one: the masked edits are empty again, and one left empty (its literals
    // alone) is an empty field, which its exit check passes over.
    void mascaraVaziaNaoECriticada()
    {
        QFETCH(QString, campo);
        // A stored link is opened and cancelled first, so the masked edits held values before the
        // new link is shown in the same form.
        abre();
        w<QPushButton>("BtCancelar")->click();
        QVERIFY(!form->isVisible());
        contextoVinculo();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Messages from the first opening are discarded, so only the exit check of the empty field
        // counts.
        presenter->boxes.clear();
        const QByteArray nome = campo.toLatin1();
        QCOMPARE(guardado(nome.constData()), QString());
        // The field's own page is found from the field and brought forward by its name.
        vaiPara(paginaDe(ed(nome.constData()))->objectName().toLatin1().constData());
        digitaESai(nome.constData(), QString());
        QVERIFY2(presenter->boxes.isEmpty(), qPrintable(presenter->textos().join(QLatin1Char('|'))));
        QVERIFY(foco() != campo);
    }

    void mesmoPis()
    {
        // The check is run on a new link, and the PIS is changed through the global before each
        // call.
        abre(false);
        PisVinculo = QStringLiteral("12345678919");
        // A PIS that matches no stored link returns "3" without asking anything.
        QCOMPARE(form->BuscaDadosPis(), QStringLiteral("3"));
        QVERIFY(presenter->boxes.isEmpty());

        PisVinculo = kPis;
        // The answer is queued before the call that asks. No returns "1" and copies nothing, so
        // the name stays empty.
        presenter->answer(MessageButton::No);
        QCOMPARE(form->BuscaDadosPis(), QStringLiteral("1"));
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(ed("deNomeEmpregado")->text(), QString());

        // Yes returns "2" and copies the stored person's data into the new link: name, birth date,
        // sex and nationality.
        presenter->answer(MessageButton::Yes);
        QCOMPARE(form->BuscaDadosPis(), QStringLiteral("2"));
        QCOMPARE(ed("deNomeEmpregado")->text(), gravado.value("NoEmpregado").toString());
        QCOMPARE(ed("deNascimento")->displayText(), QStringLiteral("15/03/1980"));
        QCOMPARE(w<QComboBox>("cbSexo")->currentIndex(), 0);
        QVERIFY(!ed("edTxNacionalidade")->text().isEmpty());
    }

    // `codigo` is either a message code passed to MostraMensagem or "grande N", meaning the
    // too-large text TextoValorGrande builds for N. `abaEsperada` and `focoFinal` are where the
    // refused field keeps the user.
    void criticaNaSaida_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("abaEsperada");
        QTest::addColumn<QString>("focoFinal");
        QTest::newRow("nascimento") << "deNascimento" << "01011800" << "0175" << "tDadosPessoais" << "deNascimento";
        QTest::newRow("horas") << "deHoras" << "45" << "0250" << "tAdmissao" << "deHoras";
        QTest::newRow("tipo de salario") << "deTipoSalContratual" << "9" << "0240" << "tAdmissao"
                                         << "deTipoSalContratual";
        QTest::newRow("salario letras") << "edSalario" << "abc" << "0040" << "tAdmissao" << "edSalario";
        // An amount too large for its field is told so, not asked for as if it had not been typed.
        QTest::newRow("salario longo") << "edSalario" << "1234567890" << "grande 9" << "tAdmissao" << "edSalario";
        // Masked fields are typed as bare digits, so the mask's literals are filled in by the edit
        // as the digits go in.
        QTest::newRow("tipo de vinculo") << "deVinculo" << "99" << "0270" << "tVinculo" << "deVinculo";
        // Typed through their masks, judged on the digits.
        QTest::newRow("cpf") << "deCPF" << "12345678900" << "0210" << "tDadosPessoais" << "deCPF";
        QTest::newRow("cbo") << "deCBO" << "999999" << "0260" << "tAdmissao" << "deCBO";
        QTest::newRow("municipio") << "deMunicipioTrabalho" << "9999999" << "0090" << "tVinculo"
                                   << "deMunicipioTrabalho";
        QTest::newRow("inicio de afastamento") << "dePrimInicio" << "3102" << "3630" << "tAfastamento" << "dePrimInicio";
        // Admission is on 01/03/2010, so an amount in January falls before it.
        QTest::newRow("mes antes da admissao") << "edJaneiro" << "1000" << "0310" << "tRemuneracoes" << "edJaneiro";
        QTest::newRow("mes letras") << "edMaio" << "abc" << "0040" << "tRemuneracoes" << "edMaio";
        QTest::newRow("mes dez digitos") << "edMaio" << "9999999999" << "grande 9" << "tRemuneracoes" << "edMaio";
        QTest::newRow("contribuicao oito digitos") << "deValorSindical" << "1234567" << "grande 8" << "tSindicais"
                                                   << "deValorSindical";
    }
    void criticaNaSaida()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, abaEsperada);
        QFETCH(QString, focoFinal);
        // Every row opens the stored link with this admission date, which only the January row
        // depends on.
        abre(true, {{"DaAdmissaoEmpregado", "01032010"}});
        // Focus is parked on the help button before the page changes, so no field is left on the
        // way there.
        w("BtAjuda")->setFocus();
        w<QTabWidget>("pcEmpregados")->setCurrentWidget(paginaDe(ed(campo.toLatin1())));
        digitaESai(campo.toLatin1(), texto);
        QVERIFY2(!presenter->boxes.isEmpty(), "no message");
        // Exactly one message: the refusal must not be repeated by the focus coming back to the
        // field.
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(aba(), abaEsperada);
        QCOMPARE(foco(), focoFinal);
        // A refused exit clears the flag that lets the tab bar change pages; abaRecusadaUmaVez
        // shows the bar being held.
        QVERIFY(!form->TrocaAbaPermitida);
        // The rule's own text was shown.
        const QString esperado = [&] {
            // mid(7) drops the "grande " prefix, so "grande 9" asks for the text with 9.
            if (codigo.startsWith(QLatin1String("grande ")))
                return TextoValorGrande(codigo.mid(7).toInt());
            // The message is shown once through a scratch presenter and its text is taken as the
            // expected one, so the comparison does not depend on wording written out here.
            ScriptedPresenter p;
            MostraMensagem(codigo);
            return p.boxes.first().text;
        }();
        QCOMPARE(presenter->boxes.first().text, esperado);
    }

    // The one stored link is used for a backwards exit, a cancel and an Enter exit from the same
    // birth date field.
    void semCriticaParaTrasOuParaCancelar()
    {
        abre();
        // Backwards in the personal tab: nothing checked.
        digitaESai("deNascimento", QStringLiteral("01011800"), Qt::Key_Backtab);
        QVERIFY(presenter->boxes.isEmpty());
        QCOMPARE(foco(), QStringLiteral("deNomeEmpregado"));
        // To Cancelar: nothing checked; with a PIS the cancel asks, No goes back to the name.
        ed("deNascimento")->setFocus();
        presenter->answer(MessageButton::No);
        // The mouse click on Cancelar takes the focus off the date, and that exit is not checked
        // either. The only box is the cancel question, and the No queued before the click keeps
        // the form open.
        QTest::mouseClick(w<QPushButton>("BtCancelar"), Qt::LeftButton);
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(presenter->boxes.first().text, QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?"));
        QCOMPARE(foco(), QStringLiteral("deNomeEmpregado"));
        QVERIFY(form->isVisible());
        // Enter moves forward as Tab does, with the check.
        digitaESai("deNascimento", QStringLiteral("01011800"), Qt::Key_Return);
        QCOMPARE(presenter->boxes.size(), 2);
        QCOMPARE(foco(), QStringLiteral("deNascimento"));
    }

    // The tab bar refuses to leave a page while a field on it holds a refused value, and lets the
    // page go once the value is corrected.
    void abaRecusadaUmaVez()
    {
        abre();
        vaiPara("tVinculo");
        ed("deVinculo")->setFocus();
        ed("deVinculo")->selectAll();
        // The value is typed but the field is not left, so the refusal comes from the click on the
        // tab bar.
        QTest::keyClicks(ed("deVinculo"), QStringLiteral("99"));
        auto *barra = w<QTabWidget>("pcEmpregados")->tabBar();
        // Index 0 is the personal data page, tDadosPessoais.
        const QPoint pessoais = barra->tabRect(0).center();
        QTest::mouseClick(barra, Qt::LeftButton, {}, pessoais);
        QCOMPARE(aba(), QStringLiteral("tVinculo"));
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(foco(), QStringLiteral("deVinculo"));
        // Two backspaces remove the two typed digits before the accepted code "10" goes in.
        QTest::keyClick(ed("deVinculo"), Qt::Key_Backspace);
        QTest::keyClick(ed("deVinculo"), Qt::Key_Backspace);
        QTest::keyClicks(ed("deVinculo"), QStringLiteral("10"));
        QTest::mouseClick(barra, Qt::LeftButton, {}, pessoais);
        QCOMPARE(aba(), QStringLiteral("tDadosPessoais"));
    }

    // Tab from the last field of a page moves on to the next page and its first field. Nothing was
    // changed, so no message is expected.
    void armadilhasDeAba()
    {
        abre();
        vaiPara("tAdmissao");
        ed("deCBO")->setFocus();
        QTest::keyClick(ed("deCBO"), Qt::Key_Tab);
        // The move to the next page is retried until the focus arrives there.
        QTRY_COMPARE(foco(), QStringLiteral("deVinculo"));
        QCOMPARE(aba(), QStringLiteral("tVinculo"));
        ed("deMunicipioTrabalho")->setFocus();
        QTest::keyClick(ed("deMunicipioTrabalho"), Qt::Key_Tab);
        QTRY_COMPARE(foco(), QStringLiteral("dePrimCod"));
        QCOMPARE(aba(), QStringLiteral("tAfastamento"));
        QVERIFY(presenter->boxes.isEmpty());
    }

    // A new link is dropped without a question only when nothing was typed into it: a field typed without a
    // PIS, or an amount (kept by its edit until the save), is asked about first; No goes back to the name.
    void cancelarNovoSoPerguntaComDigitacao_data()
    {
        // The empty row types nothing at all.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado"); // typed into the field, the focus left on the PIS
        QTest::addColumn<bool>("passa");       // the field is entered and left by Tab instead
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("nothing typed") << "" << "" << false << false;
        QTest::newRow("name without a PIS") << "deNomeEmpregado" << "FULANO" << false << true;
        QTest::newRow("admission date") << "deAdmissao" << "01022010" << false << true;
        QTest::newRow("monthly pay") << "edMarco" << "1200" << false << true;
        // keyClicks sends the "\b" as a backspace, so the name is empty again before the cancel.
        QTest::newRow("typed and erased") << "deNomeEmpregado" << "A\b" << false << false;
        // An hours field that is only entered and left stores zeros, and that alone does not count
        // as typing.
        QTest::newRow("hours passed by (stored as zeros)") << "deHorasJaneiro" << "" << true << false;
    }
    void cancelarNovoSoPerguntaComDigitacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(bool, passa);
        QFETCH(bool, pergunta);
        abre(false);
        const QByteArray nome = campo.toLatin1();
        // Only the Tab row moves the focus; the other rows type straight into the widget, and the
        // focus stays on the PIS.
        if (passa) {
            vaiPara(paginaDe(ed(nome))->objectName().toLatin1());
            ed(nome)->setFocus();
            QTest::keyClick(ed(nome), Qt::Key_Tab);
        } else if (!campo.isEmpty()) {
            // QTest delivers these keys to the widget named, so the PIS is never left and its
            // check never runs.
            ed(nome)->selectAll();
            QTest::keyClicks(ed(nome), digitado);
        }
        // Nothing may be shown before the cancel, or the later message counts would be wrong.
        QVERIFY2(presenter->boxes.isEmpty(), qPrintable(presenter->textos().join(QLatin1Char('|'))));
        auto *cancelar = w<QPushButton>("BtCancelar");
        if (pergunta) {
            // The first cancel is answered No: the form stays open on the personal page with the
            // focus on the name. Yes is then queued for the second cancel.
            presenter->answer(MessageButton::No);
            QTest::mouseClick(cancelar, Qt::LeftButton);
            QCOMPARE(presenter->textos(),
                     QStringList{QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?")});
            QVERIFY(form->isVisible());
            QCOMPARE(aba(), QStringLiteral("tDadosPessoais"));
            QCOMPARE(foco(), QStringLiteral("deNomeEmpregado"));
            presenter->answer(MessageButton::Yes);
        }
        QTest::mouseClick(cancelar, Qt::LeftButton);
        // Two boxes means the question was asked once for each click.
        QCOMPARE(presenter->boxes.size(), pergunta ? 2 : 0);
        QVERIFY(!form->isVisible());
        // Cancelling the new link leaves the counts as they were: one link, not "no links", and
        // one link stored.
        QCOMPARE(form->QtdVinculos, 1);
        QVERIFY(!form->SemVinculos);
        QCOMPARE(vinculosGravados(), 1);
    }

    void mesFormatadoEFalhasDoSalvamento()
    {
        // January and February are stored as zero and admission is in March, so only months from
        // March onwards may hold pay.
        abre(true, {{"DaAdmissaoEmpregado", "01032010"}, {"VaJaneiroEmpregado", "0"}, {"VaFevereiroEmpregado", "0"}});
        vaiPara("tRemuneracoes");
        // A whole number typed into a month is taken as reais: 1234 shows as 1.234,00.
        digitaESai("edAbril", QStringLiteral("1234"));
        QCOMPARE(ed("edAbril")->text().trimmed(), QStringLiteral("1.234,00"));
        // A zero month is not compared with the admission.
        digitaESai("edJaneiro", QStringLiteral("0"));
        QVERIFY(presenter->boxes.isEmpty());
        // Letters typed and left towards the tab bar are refused on save.
        ed("edJunho")->setText(QStringLiteral("abc"));
        QVERIFY(!Protege([this] { form->ValidaMesesRemuneracao(); }));
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(foco(), QStringLiteral("edJunho"));
        // Eleven digits are refused by the save as well, with the focus put on June.
        ed("edJunho")->setText(QStringLiteral("12345678901"));
        QVERIFY(!Protege([this] { form->ValidaMesesRemuneracao(); }));
        QCOMPARE(foco(), QStringLiteral("edJunho"));
        // June is corrected first, so the next refusal can only be February's.
        ed("edJunho")->setText(QStringLiteral("100,00"));
        // A month before the admission stops the save too, with the focus on it.
        ed("edFevereiro")->setText(QStringLiteral("100,00"));
        QVERIFY(!Protege([this] { form->ValidaMesesRemuneracao(); }));
        QCOMPARE(foco(), QStringLiteral("edFevereiro"));
        QCOMPARE(aba(), QStringLiteral("tRemuneracoes"));
        // Back at zero, February passes, and the whole check passes.
        ed("edFevereiro")->setText(QStringLiteral("0,00"));
        QVERIFY(Protege([this] { form->ValidaMesesRemuneracao(); }));
    }

    void mesAbaixoDoContratual()
    {
        // The contract salary "000200000" is 2.000,00, so a month of 1000 is below it.
        abre(true, {{"VaSalContratualEmpregado", "000200000"}});
        vaiPara("tRemuneracoes");
        // No is queued for the question about the lower amount, and the focus stays in May.
        presenter->answer(MessageButton::No);
        digitaESai("edMaio", QStringLiteral("1000"));
        QVERIFY(presenter->boxes.last().text.startsWith(QStringLiteral("Atenção: O valor da remuneração")));
        QCOMPARE(foco(), QStringLiteral("edMaio"));
        QCOMPARE(ed("edMaio")->text(), QStringLiteral("1000,00"));
    }

    // `vinculos` is the total number of links and `estrangeiros` how many of the added ones are
    // foreign. `aviso` is whether a message mentioning foreigners is expected.
    void estrangeiros_data()
    {
        QTest::addColumn<int>("vinculos");
        QTest::addColumn<int>("estrangeiros");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("6 com 3") << 6 << 3 << true;
        QTest::newRow("6 com 2") << 6 << 2 << false;
        QTest::newRow("5 com 5") << 5 << 5 << false;
    }
    void estrangeiros()
    {
        QFETCH(int, vinculos);
        QFETCH(int, estrangeiros);
        QFETCH(bool, aviso);
        // The link opened is one of them (a Brazilian); the others are added here.
        for (int i = 1; i < vinculos; ++i)
            insereLinha(QStringLiteral("bd8vinc"),
                   vinculoDeTeste(QStringLiteral("1200000000%1").arg(i),
                                  {{"CoNacionalidade", i <= estrangeiros ? "21" : "10"}}));
        abre();
        // The opened link then becomes foreign too. For "6 com 3" that makes four of six.
        digitaESai("deNacionalidade", QStringLiteral("21"));
        QCOMPARE(foco(), QStringLiteral("deAnoChegada"));
        // The warning is looked for among all boxes, because other messages may come with it.
        bool mostrado = false;
        for (const auto &b : presenter->boxes)
            mostrado = mostrado || b.text.contains(QStringLiteral("estrangeiros"));
        QCOMPARE(mostrado, aviso);
    }

    void verbaSemCausaNaoTravaAbas()
    {
        // Paid holidays are stored as 100,00 before 500 is typed.
        abre(true, {{"VaGlobalFerias", "00010000"}});
        vaiPara("tVerbas");
        digitaESai("deValorGlobalFerias", QStringLiteral("500"));
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(foco(), QStringLiteral("deValorGlobalFerias"));
        // Unlike a refused field, this message keeps the focus on the field but leaves tab changes
        // allowed.
        QVERIFY(form->TrocaAbaPermitida);
    }

    void avisosSoNaSaida()
    {
        // Born in 1997, the employee is 13 in the base year of 2010.
        abre(true, {{"DaNascimentoEmpregado", "15031997"}});
        // Under 15 in the base year: a warning on exit, nothing on save; neither stops.
        QVERIFY(Protege([this] { form->ValidaNascimento(false); }));
        QVERIFY(presenter->boxes.isEmpty());
        // The true argument is the exit variant: one warning, and the check still passes.
        QVERIFY(Protege([this] { form->ValidaNascimento(true); }));
        QCOMPARE(presenter->boxes.size(), 1);
    }

    void salarioContratual()
    {
        // Salary type 1 with a zero contract salary.
        abre(true, {{"VaSalContratualEmpregado", "000000000"}, {"CoTipoSalarioContratual", "1"}});
        // No salary for a link that owes one: stops on the salary, the tab switch stays allowed.
        QVERIFY(!Protege([this] { form->ValidaTipoSalario(true); }));
        QCOMPARE(foco(), QStringLiteral("edSalario"));
        QCOMPARE(aba(), QStringLiteral("tAdmissao"));
        // The tab flag and the shown-warning flag are both still untouched after the stop.
        QVERIFY(form->TrocaAbaPermitida);
        QVERIFY(!form->AvisoSalarioMostrado);
        // Below the minimum wage: a warning, remembered so that the save does not repeat it.
        ed("edSalario")->setText(QStringLiteral("100,00"));
        // This call passes with one more box, the warning, and marks it shown.
        QVERIFY(Protege([this] { form->ValidaTipoSalario(true); }));
        QCOMPARE(presenter->boxes.size(), 2);
        QVERIFY(form->AvisoSalarioMostrado);
        // The save variant then passes without a third box.
        QVERIFY(Protege([this] { form->ValidaTipoSalario(false); }));
        QCOMPARE(presenter->boxes.size(), 2);
    }

    void avisosDeTipoDeVinculoTresVezes()
    {
        // The establishment's CNAE is set to 8411600 for this link.
        abre(true, {}, {{"CoCnae2", "8411600"}});
        // Five exit checks in a row all pass, and only three of them show a message.
        for (int i = 0; i < 5; ++i)
            QVERIFY(Protege([this] { form->ValidaTipoVinculo(true); }));
        QCOMPARE(presenter->boxes.size(), 3);
        // The count belongs to the run: another showing of the form shows no more.
        QVERIFY(Protege([this] { form->ValidaTipoVinculo(true); }));
        // The count stays at three for a sixth call.
        QCOMPARE(presenter->boxes.size(), 3);
    }

    void aprendizNoMesmoAnoNaSaidaENoSalvamento()
    {
        // Closed in the next year: dates are judged in 2011, when this apprentice turns 24 in June.
        abre(true, {{"CoVinculo", "55"}, {"DaNascimentoEmpregado", "15061987"}, {"VaDezembroEmpregado", "000000000"}});
        // The flag is set after the first showing, so the form is closed with done() and shown
        // again for the flag to count. The effective year then moves to 2011.
        EncerradoAnoSeguinte = true;
        form->done(QDialog::Rejected);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->AnoEfetivo, 2011);
        vaiPara("tRemuneracoes");
        // June 1987 to 2011 makes 24, so December falls after the apprentice's birthday month.
        digitaESai("edDezembro", QStringLiteral("1000"));
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(foco(), QStringLiteral("edDezembro"));
        // The save must give the same text as the exit check did.
        const QString naSaida = presenter->boxes.last().text;
        QVERIFY(!Protege([this] { form->ValidaMesesRemuneracao(); }));
        QCOMPARE(presenter->boxes.size(), 2);
        QCOMPARE(presenter->boxes.last().text, naSaida);
        // The first month after the birthday month stops the save (in the base year it would pass).
        QCOMPARE(foco(), QStringLiteral("edJulho"));
    }

    // `antes` is focused before `campo`, `peloBotao` is the help topic the button asks for, and
    // `peloF1` the one F1 asks for.
    void ajuda_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("peloBotao");
        QTest::addColumn<QString>("peloF1");
        // The final instalment and the hours are not recorded as entered: the help button refers to the
        // control entered before them, F1 to themselves.
        QTest::newRow("final instalment") << "edAdiantamento" << "edParcelaFinal" << "vinculo.html#adiantamento"
                                          << "vinculo.html#parcelafinal";
        QTest::newRow("January's hours") << "edJaneiro" << "deHorasJaneiro" << "vinculo.html#remuneracoes"
                                         << "vinculo.html#horasmes";
        QTest::newRow("December's hours after the advance month")
            << "deMesAdiantamento" << "deHorasDezembro" << "vinculo.html#adiantamento" << "vinculo.html#horasmes";
    }
    // The help recorder exists before the form opens, and last() gives the topic most recently
    // asked for.
    void ajuda()
    {
        QFETCH(QString, antes);
        QFETCH(QString, campo);
        QFETCH(QString, peloBotao);
        QFETCH(QString, peloF1);
        ScriptedHelp ajuda;
        abre();
        vaiPara("tRemuneracoes");
        // Both controls are focused in turn, so the one entered before `campo` is known to the
        // form.
        ed(antes.toLatin1().constData())->setFocus();
        ed(campo.toLatin1().constData())->setFocus();
        QTest::mouseClick(w<QPushButton>("BtAjuda"), Qt::LeftButton);
        QCOMPARE(ajuda.last(), peloBotao);
        // The button click takes the focus, so it is put back before F1 is pressed.
        ed(campo.toLatin1().constData())->setFocus();
        QTest::keyClick(ed(campo.toLatin1().constData()), Qt::Key_F1);
        QCOMPARE(ajuda.last(), peloF1);
    }

    void sexoPorSetasFicaNoCampo()
    {
        // On a new link the combo starts with no choice, so the first Down lands on the first
        // item, 1-Masculino.
        abre(false);
        auto *sexo = w<QComboBox>("cbSexo");
        w("BtAjuda")->setFocus(); // the new link's empty PIS is not left on the way
        sexo->setFocus();
        // The arrow keys change the choice and keep the focus.
        QTest::keyClick(sexo, Qt::Key_Down);
        QCOMPARE(sexo->currentText(), QStringLiteral("1-Masculino"));
        QCOMPARE(foco(), QStringLiteral("cbSexo"));
        QTest::keyClick(sexo, Qt::Key_Down);
        QCOMPARE(sexo->currentText(), QStringLiteral("2-Feminino"));
        QCOMPARE(foco(), QStringLiteral("cbSexo"));
        // Each arrow change is written to the InSexo field right away, without leaving the combo.
        QCOMPARE(dmEntradaDados->ta8Empreg.FieldByName(QStringLiteral("InSexo")).AsString(), QStringLiteral("2"));
        QTest::keyClick(sexo, Qt::Key_Up);
        QCOMPARE(foco(), QStringLiteral("cbSexo"));
        // Enter leaves, as Tab does.
        QTest::keyClick(sexo, Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("deNacionalidade"));
        QCOMPARE(dmEntradaDados->ta8Empreg.FieldByName(QStringLiteral("InSexo")).AsString(), QStringLiteral("1"));
        // A choice made in the open list moves on to the nationality.
        sexo->setFocus();
        sexo->showPopup();
        QAbstractItemView *lista = sexo->view();
        QTRY_VERIFY(lista->isVisible());
        // Model row 1 is the second item, 2-Feminino, as the Down presses showed.
        const QRect item = lista->visualRect(lista->model()->index(1, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_COMPARE(sexo->currentText(), QStringLiteral("2-Feminino"));
        // The click in the open list both sets the choice and moves the focus on.
        QCOMPARE(form->focusWidget()->objectName(), QStringLiteral("deNacionalidade"));
    }

    void anoDeChegadaFechadoSemNacionalidade()
    {
        abre(false);
        // With no nationality the arrival year is read-only and takes no focus at all.
        QLineEdit *ano = ed("deAnoChegada");
        QVERIFY(ano->isReadOnly());
        QCOMPARE(ano->focusPolicy(), Qt::NoFocus);
        // With no nationality the focus passes the arrival year by, and nothing is refused.
        w("BtAjuda")->setFocus(); // the new link's empty PIS is not left on the way
        ed("deNacionalidade")->setFocus();
        QTest::keyClick(ed("deNacionalidade"), Qt::Key_Tab);
        // Tab from the nationality skips the year and lands on schooling.
        QCOMPARE(foco(), QStringLiteral("deInstrucao"));
        QVERIFY(presenter->boxes.isEmpty());
        // A foreign nationality opens it.
        digitaESai("deNacionalidade", QStringLiteral("21"));
        QCOMPARE(foco(), QStringLiteral("deAnoChegada"));
        QVERIFY(!ano->isReadOnly());
    }

    void tituloDaArvoreNaoDescreveOCodigo_data()
    {
        // `cbo` and `municipio` are the stored codes; `descritos` says whether their descriptions
        // should show.
        QTest::addColumn<QString>("cbo");
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<bool>("descritos");
        // As a file may bring them in: a CBO family and a state for codes.
        QTest::newRow("títulos das árvores") << "2124" << "35" << false;
        // Full codes: the municipality 3550308 is described as SÃO PAULO.
        QTest::newRow("códigos") << "212405" << "3550308" << true;
    }
    void tituloDaArvoreNaoDescreveOCodigo()
    {
        // The headings of the pickers' trees describe no code of a stored link.
        QFETCH(QString, cbo);
        QFETCH(QString, municipio);
        QFETCH(bool, descritos);
        // Both codes are stored on the opened link.
        abre(true, {{"CoCbo", cbo}, {"CoMunicipioTrabalho", municipio}});
        QCOMPARE(ed("edTxCBO")->text().isEmpty(), !descritos);
        QCOMPARE(ed("deNomeMunicipioTrabalho")->text(), descritos ? QStringLiteral("SÃO PAULO") : QString());
    }

    void seletoresPreenchemADescricao()
    {
        // Each then() handler runs on the next modal dialog shown, in the order queued.
        ScriptedModal modal;
        // Builds a handler that selects the first tree item whose text starts with `codigo` at any
        // depth and confirms it. The dialog is either a list picker or a tree picker, and the
        // reference cast throws if it is neither.
        auto escolhe = [](const QString &codigo) {
            return [codigo](QDialog &janela) {
                QTreeWidget *arvore = janela.findChild<QTreeWidget *>();
                const auto itens = arvore->findItems(codigo, Qt::MatchStartsWith | Qt::MatchRecursive);
                // QVERIFY here returns from the handler only.
                QVERIFY(!itens.isEmpty());
                arvore->setCurrentItem(itens.first());
                if (auto *lista = dynamic_cast<TfmSeletorLista *>(&janela))
                    lista->SelecionaCodigo();
                else
                    dynamic_cast<TfmSeletorArvore &>(janela).SelecionaCodigo();
            };
        };
        // The first handler serves the nationality picker and the second the municipality picker.
        modal.then(escolhe(QStringLiteral("21")));
        modal.then(escolhe(QStringLiteral("3509502")));
        abre();
        // The picker button is clicked with the focus on an earlier field of the tab.
        ed("deNomeEmpregado")->setFocus();
        QTest::mouseClick(w("sbNacionalidade"), Qt::LeftButton);
        QCOMPARE(ed("deNacionalidade")->text(), QStringLiteral("21"));
        QCOMPARE(ed("edTxNacionalidade")->text(), QStringLiteral("Argentina"));
        // After the pick the focus goes past the nationality to the arrival year, even though it
        // started on the name.
        QCOMPARE(form->focusWidget()->objectName(), QStringLiteral("deAnoChegada"));
        vaiPara("tVinculo");
        // The municipality picker is clicked with the focus on the link type, an earlier field of
        // that page.
        ed("deVinculo")->setFocus();
        QTest::mouseClick(w("bbCodMunicipio"), Qt::LeftButton);
        // Both handlers were used, one dialog each.
        QCOMPARE(modal.shown.size(), 2);
        QCOMPARE(ed("deNomeMunicipioTrabalho")->text(), QStringLiteral("CAMPINAS"));
        // The state abbreviation is filled from the municipality chosen.
        QCOMPARE(ed("deSiglaUFTrabalho")->text(), QStringLiteral("SP"));
        QVERIFY(presenter->boxes.isEmpty());
    }

    void seletorDeVinculo()
    {
        ScriptedModal modal;
        // The link-type picker is always the list picker, so only that cast is tried.
        modal.then([](QDialog &janela) {
            auto &lista = dynamic_cast<TfmSeletorLista &>(janela);
            const auto itens = lista.arvore->findItems(QStringLiteral("10"), Qt::MatchStartsWith | Qt::MatchRecursive);
            QVERIFY(!itens.isEmpty());
            lista.arvore->setCurrentItem(itens.first());
            lista.SelecionaCodigo();
        });
        // The stored type is 55, and the picker changes it to 10.
        abre(true, {{"CoVinculo", "55"}});
        vaiPara("tVinculo");
        QTest::mouseClick(w("sbVinculo"), Qt::LeftButton);
        QCOMPARE(modal.shown.size(), 1);
        QCOMPARE(ed("deVinculo")->text(), QStringLiteral("10"));
        QVERIFY(!ed("edTxVinculo")->text().isEmpty());
        QCOMPARE(aba(), QStringLiteral("tVinculo"));
        // After the pick the focus moves past the link type to the separation code, still on the
        // same page.
        QCOMPARE(form->focusWidget()->objectName(), QStringLiteral("deCodDeslig"));
        QVERIFY(presenter->boxes.isEmpty());
    }

    void salvarMostraAAbaAntesDaMensagem_data()
    {
        // Each row stores an invalid value in one field of a different tab than the pay tab.
        QTest::addColumn<QString>("campo"); // the stored field that the save refuses
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("abaEsperada");
        QTest::addColumn<QString>("focoFinal");
        QTest::newRow("birth date") << "DaNascimentoEmpregado" << "01011800" << "0175" << "tDadosPessoais"
                                    << "deNascimento";
        QTest::newRow("weekly hours") << "HoSemanaisEmpregado" << "45" << "0250" << "tAdmissao" << "deHoras";
        QTest::newRow("link type") << "CoVinculo" << "99" << "0270" << "tVinculo" << "deVinculo";
    }
    // OK pressed on the pay tab: the save's check of a field of another tab brings that tab forward before
    // its message, and the focus ends in the field; nothing is stored.
    void salvarMostraAAbaAntesDaMensagem()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        QFETCH(QString, abaEsperada);
        QFETCH(QString, focoFinal);
        // The invalid value is stored before opening, so the OK press is the only thing that
        // checks it.
        abre(true, {{campo, valor}});
        vaiPara("tRemuneracoes");
        QStringList abasNasCaixas;
        // The page current at the moment each box is shown is recorded, one entry per box, in box
        // order.
        presenter->onShow = [this, &abasNasCaixas](const ShownBox &) { abasNasCaixas << aba(); };
        QTest::mouseClick(w<QPushButton>("BtOk"), Qt::LeftButton);
        // The rule's message is found among all the boxes shown, since the save may show others,
        // and its index picks the page recorded for it.
        const qsizetype i = presenter->textos().indexOf(textoDaMensagem(codigo));
        QVERIFY2(i >= 0, qPrintable(presenter->textos().join(QLatin1Char('|'))));
        QCOMPARE(abasNasCaixas.at(i), abaEsperada);
        QCOMPARE(aba(), abaEsperada);
        QCOMPARE(foco(), focoFinal);
        QVERIFY(form->isVisible());
        // The field still holds the value stored before, and the form is still open.
        QCOMPARE(campoGravado(kPis, campo), valor);
    }
};

// QTEST_MAIN builds the application and runs every case. The moc include is needed because the
// class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_ufmDadosEmpreg)
#include "tst_ufmDadosEmpreg.moc"
