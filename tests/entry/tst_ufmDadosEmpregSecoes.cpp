// The link form's handlers section by section, offscreen: what leaving a field asks, resets, locks and
// where the focus goes.

#include "BancadaDadosEmpreg.h"
#include "rules/ugRegrasSindicais.h"

#include <QComboBox>
#include <QRadioButton>

using namespace gdvorn;
using namespace gdvorn::test;

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table that its
// same-named slot reads one row at a time with QFETCH. Each test builds its own BancadaDadosEmpreg
// and drives the form with real key and mouse events. It then checks the boxes the presenter
// recorded, the focused control, the current tab and, where it matters, the saved row.
class tst_ufmDadosEmpregSecoes : public QObject {
    Q_OBJECT

private slots:
    // ---- personal data ----

    void pisArmazenadoNaoMuda_data()
    {
        // paraCancelar chooses how the changed PIS is left: false leaves it by Tab, true by a
        // click on BtCancelar.
        QTest::addColumn<bool>("paraCancelar");
        QTest::newRow("Tab") << false;
        QTest::newRow("Cancelar") << true;
    }
    void pisArmazenadoNaoMuda()
    {
        QFETCH(bool, paraCancelar);
        BancadaDadosEmpreg b;
        // abre with no arguments opens a link that is already stored, and that is why its PIS
        // cannot be changed.
        b.abre();
        QLineEdit *pis = b.ed("dePisPasep");
        pis->setFocus();
        // selectAll makes the typed digits replace the stored PIS instead of being inserted into
        // it.
        pis->selectAll();
        QTest::keyClicks(pis, QStringLiteral("12345678919"));
        if (paraCancelar) {
            // The Cancelar path queues two answers: Ok for the error box, then No for the question
            // that follows the click. The form therefore stays open and can be checked below.
            b.presenter->answer(MessageButton::Ok);
            b.presenter->answer(MessageButton::No); // stay in the form
            QTest::mouseClick(b.w<QPushButton>("BtCancelar"), Qt::LeftButton);
        } else {
            QTest::keyClick(pis, Qt::Key_Tab);
        }
        // Whichever way the field is left, the first box must be the error. Only its first line is
        // compared, up to the carriage return that starts the rest of the text.
        QVERIFY(!b.presenter->boxes.isEmpty());
        QCOMPARE(b.presenter->boxes.first().kind, MessageKind::Error);
        QVERIFY(b.presenter->boxes.first().text.startsWith(QStringLiteral("Você não pode alterar o código PIS/PASEP.\r")));
        // The stored text still equals kPisBancada, so the typed number was discarded and not just
        // reported.
        QCOMPARE(b.w<MaskEdit>("dePisPasep")->textoArmazenado(), kPisBancada);
        QCOMPARE(b.form->isVisible(), true);
    }

    // A new link's PIS left empty is refused however it is left, a click on another tab included; leaving
    // it for Cancelar checks nothing.
    void pisVazioDeVinculoNovo_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("click on the name") << "nome";
        QTest::newRow("click on another tab") << "aba";
        QTest::newRow("Cancelar") << "cancelar";
    }
    void pisVazioDeVinculoNovo()
    {
        QFETCH(QString, saida);
        BancadaDadosEmpreg b;
        // abre(false) opens a new link, and its focus starts on the PIS, as the next check
        // confirms.
        b.abre(false);
        QLineEdit *pis = b.ed("dePisPasep");
        QCOMPARE(b.foco(), QStringLiteral("dePisPasep"));
        // The tab bar is fetched before the exit is sent because the "aba" row clicks the centre
        // of the second tab's rectangle.
        auto *barra = b.w<QTabWidget>("pcEmpregados")->tabBar();
        if (saida == QLatin1String("Tab"))
            QTest::keyClick(pis, Qt::Key_Tab);
        else if (saida == QLatin1String("Enter"))
            QTest::keyClick(pis, Qt::Key_Return);
        else if (saida == QLatin1String("nome"))
            QTest::mouseClick(b.ed("deNomeEmpregado"), Qt::LeftButton);
        else if (saida == QLatin1String("aba"))
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
        else
            QTest::mouseClick(b.w<QPushButton>("BtCancelar"), Qt::LeftButton);
        // Cancelar is the one exit that skips the check: nothing is shown and the form closes, so
        // the steps after it do not apply.
        if (saida == QLatin1String("cancelar")) {
            // On failure, the message lists whatever texts did appear, joined by '|'.
            QVERIFY2(b.textos().isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));
            QVERIFY(!b.form->isVisible());
            return;
        }
        // Every other exit shows only message 0153 and keeps the user on tDadosPessoais with the
        // focus back on the PIS. This holds even when the exit was a click on another tab.
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("0153"))});
        QCOMPARE(b.aba(), QStringLiteral("tDadosPessoais"));
        QCOMPARE(b.foco(), QStringLiteral("dePisPasep"));
        // A PIS typed then is checked and the form goes on.
        QTest::keyClicks(pis, QStringLiteral("12345678919"));
        QTest::keyClick(pis, Qt::Key_Tab);
        // The count is still one: the valid PIS raises no second box, and the focus moves on to
        // the name.
        QCOMPARE(b.textos().size(), 1);
        QCOMPARE(b.foco(), QStringLiteral("deNomeEmpregado"));
    }

    // A new link is typed with the PIS of the link the fixture stored. The form asks once, and Yes
    // copies the stored personal data into the new link.
    void mesmoPisUmaConsultaPorPis()
    {
        BancadaDadosEmpreg b;
        b.abre(false);
        // Yes is queued before the PIS is left, so it answers the box that leaving raises, message
        // 1050.
        b.presenter->answer(MessageButton::Yes);
        b.digitaESai("dePisPasep", kPisBancada);
        QCOMPARE(b.presenter->boxes.size(), 1);
        QVERIFY(b.mostrou(QStringLiteral("1050")));
        // The focus skips the name, which is already filled from the copy, and lands on the CPF.
        // The name's text must match NoEmpregado in b.gravado.
        QCOMPARE(b.foco(), QStringLiteral("deCPF"));
        QCOMPARE(b.ed("deNomeEmpregado")->text(), b.gravado.value("NoEmpregado").toString());
        // Leaving the PIS again with the same number asks nothing.
        b.digitaESai("dePisPasep", kPisBancada);
        // The count is unchanged, so leaving with a number already looked up does not ask again.
        QCOMPARE(b.presenter->boxes.size(), 1);
    }

    // The personal data copied from another link of the PIS: an employee without a disability has no type,
    // locked and empty as on opening, not the "0" the other link stores; one with a disability has the
    // other link's type, open to be changed.
    void mesmoPisCopiaADeficiencia_data()
    {
        QTest::addColumn<QString>("indicador");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mostrado");
        // In the first row, indicator 2 arrives with a stored type of 0, yet the type must show
        // empty. In the second row, indicator 1 with type 3 must show 3.
        QTest::newRow("no disability") << "2" << "0" << "";
        QTest::newRow("a disability") << "1" << "3" << "3";
    }
    void mesmoPisCopiaADeficiencia()
    {
        QFETCH(QString, indicador);
        QFETCH(QString, tipo);
        QFETCH(QString, mostrado);
        BancadaDadosEmpreg b;
        // abre(false) is given the two disability fields together with the new-link flag, and Yes
        // to 1050 brings them in through the copy.
        b.abre(false, {{"InDeficienteFisico", indicador}, {"CoDeficienteFisico", tipo}});
        b.presenter->answer(MessageButton::Yes);
        b.digitaESai("dePisPasep", kPisBancada);
        QVERIFY(b.mostrou(QStringLiteral("1050")));
        // Indicator 1 must check dgDeficienciaSim; the other row's indicator must check
        // dgDeficienciaNao.
        QCOMPARE(b.w<QRadioButton>(indicador == QLatin1String("1") ? "dgDeficienciaSim" : "dgDeficienciaNao")->isChecked(), true);
        QCOMPARE(b.ed("deDeficiente")->text(), mostrado);
        // The type is read-only exactly when nothing is shown, and its description edTxDeficiente
        // is empty in exactly that case too.
        QCOMPARE(b.ed("deDeficiente")->isReadOnly(), mostrado.isEmpty());
        QCOMPARE(b.ed("edTxDeficiente")->text().isEmpty(), mostrado.isEmpty());
    }

    // Answering No to the same-PIS question abandons the new link instead of copying into it.
    void mesmoPisRecusadoAbandona()
    {
        BancadaDadosEmpreg b;
        b.abre(false);
        QString devolvido;
        // DevolvePisLista is replaced with a lambda that captures devolvido by reference, so the
        // PIS it receives can be read after the form has closed.
        b.form->DevolvePisLista = [&](const QString &pis) { devolvido = pis; };
        b.presenter->answer(MessageButton::No);
        b.digitaESai("dePisPasep", kPisBancada);
        QVERIFY(!b.form->isVisible());
        // vinculosGravados() stays at 1, so the abandoned link was never saved next to the stored
        // one.
        QCOMPARE(vinculosGravados(), 1);
        // The employee list gets the PIS back, to look for the employee's other link.
        QCOMPARE(devolvido, kPisBancada);
    }

    void deficiencia()
    {
        BancadaDadosEmpreg b;
        b.abre();
        // Leaving the race goes into the group: no button chosen yet takes the first one, unselected.
        b.form->findChild<RadioGroup *>("dgDeficiencia")->setValor(QString());
        b.digitaESai("deRaca", QStringLiteral("2"));
        // The focus lands on the first button, Sim, but does not check it.
        QCOMPARE(b.foco(), QStringLiteral("dgDeficienciaSim"));
        QVERIFY(!b.w<QRadioButton>("dgDeficienciaSim")->isChecked());
        // "Sim " opens the type; "Não" locks it and moves to the sex.
        QTest::keyClick(b.w("dgDeficienciaSim"), Qt::Key_Space);
        QTest::keyClick(b.w("dgDeficienciaSim"), Qt::Key_Tab);
        QCOMPARE(b.foco(), QStringLiteral("deDeficiente"));
        QVERIFY(!b.ed("deDeficiente")->isReadOnly());
        // Não is focused directly and chosen with Space, which switches the choice away from Sim.
        // The following Tab must then skip the type, which is now locked.
        b.w("dgDeficienciaNao")->setFocus();
        QTest::keyClick(b.w("dgDeficienciaNao"), Qt::Key_Space);
        QTest::keyClick(b.w("dgDeficienciaNao"), Qt::Key_Tab);
        QCOMPARE(b.foco(), QStringLiteral("cbSexo"));
        QVERIFY(b.ed("deDeficiente")->isReadOnly());
        // None of these steps raised a box: choosing and changing the disability only lock, open
        // and move the focus.
        QVERIFY(b.presenter->boxes.isEmpty());
    }

    // "Sim " chosen by a click as well as by the keys opens the type once the group is left, however it is left.
    void deficienciaSimAbreOTipo_data()
    {
        QTest::addColumn<QString>("comeco");  // where the focus stands before "Sim " is chosen
        QTest::addColumn<bool>("clique");     // "Sim " chosen by a click (else by the arrow key)
        QTest::addColumn<QString>("saida");   // how the group is left: a key, or a click on a control
        QTest::newRow("setas e Enter") << "grupo" << false << "Enter";
        QTest::newRow("clique e Tab") << "grupo" << true << "Tab";
        QTest::newRow("clique e clique no tipo") << "grupo" << true << "deDeficiente";
        QTest::newRow("clique vindo do sexo e Tab") << "cbSexo" << true << "Tab";
        QTest::newRow("clique vindo da raca e Tab") << "deRaca" << true << "Tab";
    }

    void deficienciaSimAbreOTipo()
    {
        QFETCH(QString, comeco);
        QFETCH(bool, clique);
        QFETCH(QString, saida);
        BancadaDadosEmpreg b;
        b.abre(); // a link stored with "Não"
        // The "grupo" rows enter the group by leaving the race, as deficiencia does. The other
        // rows put the focus on a neighbouring control, so the click on Sim itself brings the
        // focus into the group.
        if (comeco == QLatin1String("grupo"))
            b.digitaESai("deRaca", QStringLiteral("2"));
        else
            b.w(comeco.toLatin1().constData())->setFocus();
        QWidget *sim = b.w("dgDeficienciaSim");
        if (clique)
            QTest::mouseClick(sim, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // processEvents lets queued focus and click handling run before the choice is checked.
        QCoreApplication::processEvents();
        QVERIFY(b.w<QRadioButton>("dgDeficienciaSim")->isChecked());
        // Tab and Enter go to whatever control holds the focus. Any other saida value names a
        // control that is clicked, here the type field itself.
        if (saida == QLatin1String("Tab") || saida == QLatin1String("Enter"))
            QTest::keyClick(QApplication::focusWidget(), saida == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
        else
            QTest::mouseClick(b.w(saida.toLatin1().constData()), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Every row must end the same way: the type is editable, sbDeficiente is enabled and the
        // focus is on the type.
        QVERIFY(!b.ed("deDeficiente")->isReadOnly());
        QVERIFY(b.w("sbDeficiente")->isEnabled());
        QCOMPARE(b.foco(), QStringLiteral("deDeficiente"));
    }

    // A foreigner's arrival year left empty is refused whichever way it is left; a year typed then passes.
    void anoDeChegadaVazioDeEstrangeiro_data()
    {
        QTest::addColumn<Qt::Key>("tecla");
        QTest::newRow("Tab") << Qt::Key_Tab;
        // Key_Backtab leaves the field backwards, so the refusal is checked in both directions.
        QTest::newRow("Shift+Tab") << Qt::Key_Backtab;
    }
    void anoDeChegadaVazioDeEstrangeiro()
    {
        QFETCH(Qt::Key, tecla);
        BancadaDadosEmpreg b;
        // The stored arrival year is all zeros, so the field can be left empty on a link whose
        // nationality requires the year.
        b.abre(true, {{"CoNacionalidade", "21"}, {"AnChegadaEmpregado", "0000"}});
        // The third argument to digitaESai is the key used to leave, which is the row's Tab or
        // Shift+Tab.
        b.digitaESai("deAnoChegada", QString(), tecla);
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("0191"))});
        QCOMPARE(b.foco(), QStringLiteral("deAnoChegada"));
        // The count stays at 1 and the focus leaves the field, so the typed year raised nothing.
        b.digitaESai("deAnoChegada", QStringLiteral("2001"), tecla);
        QCOMPARE(b.textos().size(), 1);
        QVERIFY(b.foco() != QLatin1String("deAnoChegada"));
    }

    // Leaving a higher education than the age allows asks; Sim goes on to the work card, or with the click on Ok that left
    // the field, saves.
    void instrucaoPergunta_data()
    {
        QTest::addColumn<MessageButton>("resposta");
        QTest::addColumn<bool>("porOk");
        // Each row pairs the answer to 3771 with how the field is left. An empty focoFinal marks
        // the one row that must save and close.
        QTest::addColumn<QString>("focoFinal"); // empty: saved and closed
        QTest::newRow("Sim segue") << MessageButton::Yes << false << "deCarteiraTrab";
        QTest::newRow("Não fica") << MessageButton::No << false << "deInstrucao";
        QTest::newRow("Sim, left by Ok, saves") << MessageButton::Yes << true << "";
        QTest::newRow("Não, left by Ok, stays") << MessageButton::No << true << "deInstrucao";
    }
    void instrucaoPergunta()
    {
        QFETCH(MessageButton, resposta);
        QFETCH(bool, porOk);
        QFETCH(QString, focoFinal);
        BancadaDadosEmpreg b;
        // Only the birth date is overridden, and with it an education of 10 counts as higher than
        // the age allows, so 3771 is asked.
        b.abre(true, {{"DaNascimentoEmpregado", "15031990"}});
        b.presenter->answer(resposta);
        // On the Ok path the field is typed into but never left by key. The click on BtOk is what
        // leaves it, so the check runs as part of that click.
        if (porOk) {
            QLineEdit *instrucao = b.ed("deInstrucao");
            instrucao->setFocus();
            instrucao->selectAll();
            QTest::keyClicks(instrucao, QStringLiteral("10"));
            QTest::mouseClick(b.w<QPushButton>("BtOk"), Qt::LeftButton);
        } else {
            b.digitaESai("deInstrucao", QStringLiteral("10"));
        }
        QVERIFY2(!b.presenter->boxes.isEmpty(), "no question");
        QCOMPARE(b.presenter->boxes.first().kind, MessageKind::Confirmation);
        QCOMPARE(b.presenter->boxes.first().text, textoDaMensagem(QStringLiteral("3771")));
        // Exactly one box on every path: on the Ok path with Yes, the save that follows adds no
        // further message.
        QVERIFY2(b.presenter->boxes.size() == 1, qPrintable(b.textos().join(QLatin1String(" | "))));
        // In the saved case the form is hidden, and campoGravado reads CoInstrucao back as 10 from
        // the row stored for kPisBancada.
        if (focoFinal.isEmpty()) {
            QVERIFY(!b.form->isVisible());
            QCOMPARE(campoGravado(kPisBancada, QStringLiteral("CoInstrucao")), QStringLiteral("10"));
        } else {
            QVERIFY(b.form->isVisible());
            QCOMPARE(b.foco(), focoFinal);
        }
    }

    void serieSemNumeroVaiAoNumero()
    {
        BancadaDadosEmpreg b;
        // The work card number is stored as zeros, so a series typed without a number shows 3723
        // and sends the focus back to deCarteiraTrab.
        b.abre(true, {{"NuCartTrabEmpregado", "00000000"}});
        b.digitaESai("deCarteiraTrabSerie", QStringLiteral("12345"));
        QVERIFY(b.mostrou(QStringLiteral("3723")));
        QCOMPARE(b.foco(), QStringLiteral("deCarteiraTrab"));
    }

    void usoDaEmpresaAbreAdmissao()
    {
        BancadaDadosEmpreg b;
        b.abre();
        // Leaving deUsoEmpregado, even when empty, switches to tAdmissao and focuses deAdmissao.
        b.digitaESai("deUsoEmpregado", QString());
        QCOMPARE(b.aba(), QStringLiteral("tAdmissao"));
        QCOMPARE(b.foco(), QStringLiteral("deAdmissao"));
        // An empty contractual salary shows zero and is not checked.
        b.digitaESai("edSalario", QString());
        // The displayed amount is compared after trimming; the emptied salary shows 0,00 and
        // raises no box.
        QCOMPARE(b.ed("edSalario")->text().trimmed(), QStringLiteral("0,00"));
        QVERIFY(b.presenter->boxes.isEmpty());
    }

    // ---- link type, permit, work place ----

    void alvaraDeMenor()
    {
        BancadaDadosEmpreg b;
        // The employee was born on 15 March 1996 and admitted on 1 February 2010, which makes them
        // 13 at admission. That is under the 16 in the question.
        b.abre(true, {{"DaNascimentoEmpregado", "15031996"}, {"DaAdmissaoEmpregado", "01022010"}});
        b.presenter->answer(MessageButton::Yes);
        // Protege runs ValidaAlvara, and the test expects it to report true once the permit
        // question is answered Yes.
        QVERIFY(Protege([&b] { b.form->ValidaAlvara(); }));
        QCOMPARE(b.presenter->boxes.size(), 1);
        QCOMPARE(b.presenter->boxes.first().text, QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?"));
        // After Yes, dgAlvara is enabled and holds 1, the same value that Sim gives in
        // alvaraRespondidoLevaOFoco.
        QVERIFY(b.w("dgAlvara")->isEnabled());
        QCOMPARE(b.w<RadioGroup>("dgAlvara")->valor(), QStringLiteral("1"));
    }

    // A minor's saved link without a permit, its link type left by Tab: the question answered Sim chooses Sim
    // while the focus, entering the group, stood on Não; the focus goes to Sim, so a Space keeps the choice.
    void alvaraRespondidoLevaOFoco()
    {
        BancadaDadosEmpreg b;
        b.abre(true, {{"DaNascimentoEmpregado", "15031996"}, {"DaAdmissaoEmpregado", "01022010"},
                      {"InAlvaraEmpregado", "2"}});
        b.vaiPara("tVinculo");
        QTest::mouseClick(b.ed("deVinculo"), Qt::LeftButton);
        QCOMPARE(b.foco(), QStringLiteral("deVinculo"));
        // Yes is queued only after the focus is on deVinculo, just before the Tab that raises the
        // question.
        b.presenter->answer(MessageButton::Yes);
        QTest::keyClick(b.ed("deVinculo"), Qt::Key_Tab);
        QCOMPARE(b.textos(), QStringList{QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?")});
        auto *grupo = b.w<RadioGroup>("dgAlvara");
        QCOMPARE(grupo->valor(), QStringLiteral("1"));
        // The focus must move to dgAlvaraSim. If it stayed on Não, where it entered, the Space
        // below would switch the choice back.
        QCOMPARE(b.foco(), QStringLiteral("dgAlvaraSim"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The value is still 1 after the Space, so the key kept the choice the answer made.
        QCOMPARE(grupo->valor(), QStringLiteral("1"));
    }

    void semAlvaraExcluiSoComSim_data()
    {
        QTest::addColumn<MessageButton>("resposta3532");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("Sim exclui") << MessageButton::Yes << true;
        QTest::newRow("Não mantém") << MessageButton::No << false;
        // Cancel stands for the box closed without choosing Yes or No; like No, it must keep the
        // link.
        QTest::newRow("caixa fechada mantém") << MessageButton::Cancel << false;
    }
    void semAlvaraExcluiSoComSim()
    {
        QFETCH(MessageButton, resposta3532);
        QFETCH(bool, excluido);
        BancadaDadosEmpreg b;
        // A second link is inserted into bd8vinc before opening, and NuVinculosEstabelecimento is
        // given as 000002 to match it.
        insereLinha(QStringLiteral("bd8vinc"), vinculoDeTeste(QStringLiteral("12345678919")));
        b.abre(true, {{"DaNascimentoEmpregado", "15031996"}, {"DaAdmissaoEmpregado", "01022010"}},
               {{"NuVinculosEstabelecimento", "000002"}});
        // Four answers are queued in the order the boxes come during ValidaAlvara. The first three
        // are fixed, and the fourth is the row's answer, which goes to 3532.
        for (MessageButton r : {MessageButton::No, MessageButton::Ok, MessageButton::No, resposta3532})
            b.presenter->answer(r);
        // ValidaAlvara must fail in every row, whether or not the link is deleted.
        QVERIFY(!Protege([&b] { b.form->ValidaAlvara(); }));
        QVERIFY(b.mostrou(QStringLiteral("3533")));
        QVERIFY(b.mostrou(QStringLiteral("3532")));
        // Sim deletes the link: one row remains, the count drops from 000002 to 000001 and the
        // form closes. No and Cancel keep both rows, and the open form is left with the permit set
        // to 2.
        QCOMPARE(vinculosGravados(), excluido ? 1 : 2);
        QCOMPARE(campoEstabelecimento(QStringLiteral("NuVinculosEstabelecimento")),
                 excluido ? QStringLiteral("000001") : QStringLiteral("000002"));
        QCOMPARE(b.form->isVisible(), !excluido);
        if (!excluido)
            QCOMPARE(b.w<RadioGroup>("dgAlvara")->valor(), QStringLiteral("2"));
    }

    void aprendizComAlvara()
    {
        BancadaDadosEmpreg b;
        // CoVinculo 55 together with a permit (InAlvaraEmpregado 1) is refused with 3531.
        b.abre(true, {{"DaNascimentoEmpregado", "15031996"}, {"DaAdmissaoEmpregado", "01022010"},
                      {"CoVinculo", "55"}, {"InAlvaraEmpregado", "1"}});
        QVERIFY(!Protege([&b] { b.form->ValidaAlvara(); }));
        QVERIFY(b.mostrou(QStringLiteral("3531")));
        QCOMPARE(b.aba(), QStringLiteral("tVinculo"));
        // The failure keeps the user on tVinculo and leaves TrocaAbaPermitida false.
        QVERIFY(!b.form->TrocaAbaPermitida);
    }

    void localDeTrabalho()
    {
        BancadaDadosEmpreg b;
        b.abre();
        b.vaiPara("tVinculo");
        b.ed("edAvisoPrevio")->setFocus();
        // The full seven-digit code fills the name and the state, and writes SgUfTrabalho into
        // ta8Empreg without any box.
        b.digitaESai("deMunicipioTrabalho", QStringLiteral("3550308"));
        QVERIFY(b.presenter->boxes.isEmpty());
        QCOMPARE(b.ed("deNomeMunicipioTrabalho")->text(), QStringLiteral("SÃO PAULO"));
        QCOMPARE(b.ed("deSiglaUFTrabalho")->text(), QStringLiteral("SP"));
        QCOMPARE(dmEntradaDados->ta8Empreg.FieldByName(QStringLiteral("SgUfTrabalho")).AsString(), QStringLiteral("SP"));
        // Part of a code passes here without a word, the earlier municipality's name and state gone with
        // it; the save refuses it.
        b.vaiPara("tVinculo");
        b.ed("edAvisoPrevio")->setFocus();
        // The user goes back to tVinculo and leaves the field with only three digits, so the same
        // field is checked after a valid code was in it.
        b.digitaESai("deMunicipioTrabalho", QStringLiteral("355"));
        QVERIFY(b.presenter->boxes.isEmpty());
        QCOMPARE(b.ed("deNomeMunicipioTrabalho")->text(), QString());
        QCOMPARE(b.ed("deSiglaUFTrabalho")->text(), QString());
        QCOMPARE(dmEntradaDados->ta8Empreg.FieldByName(QStringLiteral("SgUfTrabalho")).AsString(), QString());
        // ValidaMunicipioTrabalho is called directly with true. It fails with 0040 and returns the
        // user to the field on tVinculo.
        QVERIFY(!Protege([&b] { b.form->ValidaMunicipioTrabalho(true); }));
        QVERIFY(b.mostrou(QStringLiteral("0040")));
        QCOMPARE(b.foco(), QStringLiteral("deMunicipioTrabalho"));
        QCOMPARE(b.aba(), QStringLiteral("tVinculo"));
    }

    // ---- dismissal, notice pay, termination ----

    void causaDeDesligamento_data()
    {
        QTest::addColumn<QString>("causa");
        QTest::addColumn<bool>("dataAberta");
        QTest::addColumn<bool>("verbasHabilitadas");
        QTest::addColumn<QString>("focoFinal");
        // Both rows start from a stored cause of 32 with a date and a holiday amount. Cause 80
        // locks and clears the date and the year, disables the amounts and moves on to
        // deMunicipioTrabalho. Cause 30 keeps the date open and the amounts enabled, and stops on
        // the date.
        QTest::newRow("80") << "80" << false << false << "deMunicipioTrabalho";
        QTest::newRow("30") << "30" << true << true << "deDataDeslig";
    }
    void causaDeDesligamento()
    {
        QFETCH(QString, causa);
        QFETCH(bool, dataAberta);
        QFETCH(bool, verbasHabilitadas);
        QFETCH(QString, focoFinal);
        BancadaDadosEmpreg b;
        // VaGlobalFerias is stored as non-zero, yet both rows expect it and edAvisoPrevio to show
        // 0,00, so a new cause resets those amounts either way.
        b.abre(true, {{"CoCausaDesligamento", "32"}, {"DaDesligamentoEmpregado", "1005"}, {"VaGlobalFerias", "00010000"}});
        b.vaiPara("tVinculo");
        b.w("dgAlvaraSim")->setFocus();
        b.digitaESai("deCodDeslig", causa);
        QCOMPARE(!b.ed("deDataDeslig")->isReadOnly(), dataAberta);
        if (!dataAberta) {
            // textoArmazenado is empty, so the locked date was cleared in what is stored as well
            // as what is shown.
            QCOMPARE(b.w<MaskEdit>("deDataDeslig")->textoArmazenado(), QString());
            QCOMPARE(b.ed("deAnoDeslig")->text().trimmed(), QString());
        }
        QCOMPARE(b.ed("deValorGlobalFerias")->isEnabled(), verbasHabilitadas);
        QCOMPARE(b.ed("deValorGlobalFerias")->text().trimmed(), QStringLiteral("0,00"));
        QCOMPARE(b.ed("edAvisoPrevio")->text().trimmed(), QStringLiteral("0,00"));
        QCOMPARE(b.foco(), focoFinal);
    }

    void anoDoDesligamento_data()
    {
        QTest::addColumn<QString>("encerramento");
        QTest::addColumn<QString>("ano");
        // The dismissal date 1005 carries no year, so deAnoDeslig comes from the establishment's
        // closure date. No closure gives 2010, the base year. A closure in 2010 or 2011 gives that
        // year. A closure date of zeros, or one in 2009, leaves the year empty.
        QTest::newRow("never closed") << "" << "2010";
        QTest::newRow("closed in the base year") << "30062010" << "2010";
        QTest::newRow("closed the year after") << "30062011" << "2011";
        QTest::newRow("closure date of zeros") << "00000000" << "";
        QTest::newRow("closed the year before") << "30062009" << "";
    }
    void anoDoDesligamento()
    {
        QFETCH(QString, encerramento);
        QFETCH(QString, ano);
        BancadaDadosEmpreg b;
        b.abre(true, {{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1005"}},
               {{"DaEncerramentoAtividade", encerramento}});
        b.vaiPara("tVinculo");
        QCOMPARE(b.ed("deAnoDeslig")->text(), ano);
        // Entering the date shows it afresh.
        b.ed("deAnoDeslig")->setText(QStringLiteral("x"));
        b.ed("deDataDeslig")->setFocus();
        QCOMPARE(b.ed("deAnoDeslig")->text(), ano);
    }

    void avisoPrevioIndenizado()
    {
        BancadaDadosEmpreg b;
        // An establishment whose closure date was never given: the dismissal is in the base year.
        b.abre(true, {{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1005"}},
               {{"DaEncerramentoAtividade", ""}});
        b.vaiPara("tVinculo");
        QCOMPARE(b.ed("deAnoDeslig")->text(), QStringLiteral("2010"));
        b.ed("deCodDeslig")->setFocus();
        b.presenter->answer(MessageButton::Ok);  // "3758"
        b.presenter->answer(MessageButton::Yes); // indemnified
        // Leaving the date with 1005 first shows 3758, answered Ok, and then the indemnified
        // question, answered Yes, which opens edAvisoPrevio and moves the focus there.
        b.digitaESai("deDataDeslig", QStringLiteral("1005"));
        QVERIFY(b.mostrou(QStringLiteral("3758")));
        QCOMPARE(b.presenter->boxes.last().text, QStringLiteral("O Aviso Prévio foi indenizado?"));
        QCOMPARE(b.foco(), QStringLiteral("edAvisoPrevio"));
        // Left at zero: said, asked again; No locks it and moves on.
        b.presenter->answer(MessageButton::Ok);
        b.presenter->answer(MessageButton::No);
        b.digitaESai("edAvisoPrevio", QStringLiteral("0"));
        // The last two boxes are read from the end because the earlier boxes of this test remain
        // in the list.
        const int n = b.presenter->boxes.size();
        QCOMPARE(b.presenter->boxes.at(n - 2).text, QStringLiteral("Informe o Aviso Prévio Indenizado."));
        QCOMPARE(b.presenter->boxes.at(n - 1).text, QStringLiteral("O Aviso Prévio foi indenizado?"));
        QCOMPARE(b.foco(), QStringLiteral("deMunicipioTrabalho"));
        // After No, the notice amount is locked and the focus has moved on to deMunicipioTrabalho.
        QVERIFY(b.ed("edAvisoPrevio")->isReadOnly());
    }

    void focoDepoisDoAvisoDeVerbas()
    {
        BancadaDadosEmpreg b;
        b.abre(true, {{"CoCausaDesligamento", "10"}, {"DaDesligamentoEmpregado", "3112"}},
               {{"DaEncerramentoAtividade", ""}});
        b.vaiPara("tVinculo");
        // The box takes the focus as a real one does: the form is left inactive while it is up.
        QWidget caixa;
        // If the QVERIFY inside the lambda fails, it only returns from the lambda. The failure is
        // still recorded for the test.
        b.presenter->onShow = [&caixa](const ShownBox &) {
            caixa.show();
            caixa.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&caixa));
            caixa.hide();
        };
        b.digitaESai("deDataDeslig", QStringLiteral("3112"));
        QVERIFY(b.mostrou(QStringLiteral("3758")));
        // Closed, it gives the form back its focus once the window is active again.
        b.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.form.get()));
        QCOMPARE(b.foco(), QStringLiteral("deMunicipioTrabalho"));
        // Tab from the municipality reaches dePrimCod, so the restored focus really is one the key
        // order follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(b.foco(), QStringLiteral("dePrimCod"));
        // onShow is cleared before the save, so boxes raised by BtOk do not open the extra window.
        b.presenter->onShow = {};
        QTest::mouseClick(b.w<QPushButton>("BtOk"), Qt::LeftButton);
        QVERIFY(!b.form->isVisible());
        // The saved row holds cause 10, the date 3112 and a notice amount of nine zeros.
        QCOMPARE(campoGravado(kPisBancada, "CoCausaDesligamento"), QStringLiteral("10"));
        QCOMPARE(campoGravado(kPisBancada, "DaDesligamentoEmpregado"), QStringLiteral("3112"));
        QCOMPARE(campoGravado(kPisBancada, "VaAvisoPrevioEmpregado"), QStringLiteral("000000000"));
    }

    void perguntaDoAvisoMesmoParaCancelar()
    {
        BancadaDadosEmpreg b;
        b.abre(true, {{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1005"}, {"VaGlobalFerias", "00010000"}});
        b.vaiPara("tVinculo");
        b.ed("deDataDeslig")->setFocus();
        b.presenter->answer(MessageButton::No);  // indemnified?
        b.presenter->answer(MessageButton::No);  // leave the form?
        QTest::mouseClick(b.w<QPushButton>("BtCancelar"), Qt::LeftButton);
        // The question is still the first box even though BtCancelar is what leaves the date, so
        // it is asked before the cancel's own question.
        QCOMPARE(b.presenter->boxes.first().text, QStringLiteral("O Aviso Prévio foi indenizado?"));
    }

    // Going back from the date with cause 11 and no termination amounts: the amounts' message and the question
    // still come, and the focus goes on backward whatever the answer, to the cause and on to the link type.
    void recuoDaDataDeDesligamento_data()
    {
        QTest::addColumn<bool>("indenizado");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void recuoDaDataDeDesligamento()
    {
        QFETCH(bool, indenizado);
        BancadaDadosEmpreg b;
        b.abre(true, {{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1005"}},
               {{"DaEncerramentoAtividade", ""}});
        b.vaiPara("tVinculo");
        b.ed("deDataDeslig")->setFocus();
        b.presenter->answer(MessageButton::Ok); // "3758"
        // The first answer goes to 3758; the second answers the indemnified question with the
        // row's choice.
        b.presenter->answer(indenizado ? MessageButton::Yes : MessageButton::No);
        // Shift+Backtab leaves the date backwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(b.textos(), (QStringList{textoDaMensagem(QStringLiteral("3758")),
                                          QStringLiteral("O Aviso Prévio foi indenizado?")}));
        QCOMPARE(b.foco(), QStringLiteral("deCodDeslig"));
        // The answer still takes effect on the way back: Yes leaves edAvisoPrevio editable, and No
        // makes it read-only.
        QCOMPARE(b.ed("edAvisoPrevio")->isReadOnly(), !indenizado);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        // Going back from the cause raises no further box, and the focus skips the locked permit.
        QCOMPARE(b.presenter->boxes.size(), 2);
        QCOMPARE(b.foco(), QStringLiteral("deVinculo")); // the permit is closed to a Brazilian
    }

    void mesesDaVerba()
    {
        BancadaDadosEmpreg b;
        // VaGlobalBcoHoras is non-zero, so emptying its month deCompetenciaHoras shows 3680 and
        // keeps the user on the field in tVerbas.
        b.abre(true, {{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1005"}, {"VaGlobalBcoHoras", "00010000"}});
        b.vaiPara("tVerbas");
        b.digitaESai("deCompetenciaHoras", QString());
        QVERIFY(b.mostrou(QStringLiteral("3680")));
        QCOMPARE(b.foco(), QStringLiteral("deCompetenciaHoras"));
        QCOMPARE(b.aba(), QStringLiteral("tVerbas"));
    }

    void verbaNaSaida_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo"); // empty: no box
        QTest::addColumn<QString>("focoFinal");
        // An emptied amount is no number: refused as the save refuses it.
        for (const char *campo : {"deValorGlobalFerias", "deValorGlobalMultas", "deValorGlobalBcoHoras",
                                  "deValorGlobalDissidio", "deValorGlobalGratificacoes"})
            QTest::addRow("%s emptied", campo) << campo << "" << "0040" << campo;
        // Zero is a number, so it passes without a box and the focus goes on to the next amount,
        // deValorGlobalMultas.
        QTest::newRow("holiday pay at zero") << "deValorGlobalFerias" << "0" << "" << "deValorGlobalMultas";
    }
    void verbaNaSaida()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, focoFinal);
        BancadaDadosEmpreg b;
        b.abre(true, {{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1005"}, {"VaGlobalFerias", "00010000"}});
        b.vaiPara("tVerbas");
        b.digitaESai(campo.toLatin1().constData(), texto);
        QCOMPARE(b.textos(), codigo.isEmpty() ? QStringList() : QStringList{textoDaMensagem(codigo)});
        QCOMPARE(b.foco(), focoFinal);
        QCOMPARE(b.aba(), QStringLiteral("tVerbas"));
        // TrocaAbaPermitida must be true exactly when no box was shown, so a refused amount also
        // blocks changing tab.
        QCOMPARE(b.form->TrocaAbaPermitida, codigo.isEmpty());
    }

    // ---- leaves ----

    void afastamentos_data()
    {
        QTest::addColumn<QVariantMap>("mudancas");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("focoFinal");
        // comCausa sets a first cause of 40 and 10 days, so rows built on it exercise the dates
        // and days rather than a missing cause.
        const QVariantMap comCausa{{"CoMotivoPrimAfas", "40"}, {"QtDiasAfas", "010"}};
        QTest::newRow("dates without cause") << QVariantMap{} << "dePrimInicio" << "0103" << "3646" << "dePrimCod";
        QTest::newRow("cause without start") << comCausa << "dePrimInicio" << "" << "3638" << "dePrimInicio";
        // 3102 names 31 February, a day that does not exist.
        QTest::newRow("31 February") << comCausa << "dePrimInicio" << "3102" << "3630" << "dePrimInicio";
        QVariantMap admitido = comCausa;
        admitido.insert("DaAdmissaoEmpregado", "15032010");
        // The start 0103 falls before the admission on 15 March, which is set only in this row's
        // map.
        QTest::newRow("before the admission") << admitido << "dePrimInicio" << "0103" << "3632" << "dePrimInicio";
        QVariantMap desligado = comCausa;
        desligado.insert("CoCausaDesligamento", "32");
        desligado.insert("DaDesligamentoEmpregado", "1006");
        desligado.insert("DaInicioprimeiroAfas", "0106");
        // The dismissal is 1006 and the leave starts on 0106, so an end of 1506 runs past the
        // dismissal.
        QTest::newRow("ends after the dismissal") << desligado << "dePrimFinal" << "1506" << "3631" << "dePrimFinal";
        QVariantMap inicio = comCausa;
        inicio.insert("DaInicioprimeiroAfas", "1002");
        // The leave starts on 1002, so an end of 0502 comes before it.
        QTest::newRow("ends before it starts") << inicio << "dePrimFinal" << "0502" << "3633" << "dePrimFinal";
        // Rows with no first cause send the focus to dePrimCod whichever field was typed in.
        QTest::newRow("second without first") << QVariantMap{} << "deSegCod" << "40" << "3748" << "dePrimCod";
        QTest::newRow("cause with no days") << comCausa << "deAfastQtDias" << "000" << "3644" << "deAfastQtDias";
        QTest::newRow("400 days") << comCausa << "deAfastQtDias" << "400" << "3640" << "deAfastQtDias";
        QTest::newRow("days without cause") << QVariantMap{} << "deAfastQtDias" << "010" << "3753" << "dePrimCod";
    }
    void afastamentos()
    {
        QFETCH(QVariantMap, mudancas);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, focoFinal);
        BancadaDadosEmpreg b;
        b.abre(true, mudancas);
        b.vaiPara("tAfastamento");
        b.digitaESai(campo.toLatin1().constData(), texto);
        // On failure, the message lists the texts that did appear.
        QVERIFY2(b.mostrou(codigo), qPrintable(b.textos().join(QLatin1Char('|'))));
        QCOMPARE(b.foco(), focoFinal);
        QCOMPARE(b.aba(), QStringLiteral("tAfastamento"));
    }

    void avisoDeAnosAnterioresSoNaPrimeira()
    {
        BancadaDadosEmpreg b;
        b.abre();
        b.vaiPara("tAfastamento");
        b.digitaESai("dePrimCod", QStringLiteral("40"));
        QCOMPARE(b.presenter->boxes.size(), 1);
        // The base-year notice is compared only up to its first line break.
        QVERIFY(b.presenter->boxes.first().text.startsWith(QStringLiteral("As informações referem-se ao ano-base 2010.\r")));
        QCOMPARE(b.ed("edTxPrimAfast")->text(), QStringLiteral("Doença não relacionada ao trabalho"));
        // The second cause with the same code adds no box, because only the first cause shows the
        // notice.
        b.digitaESai("deSegCod", QStringLiteral("40"));
        QCOMPARE(b.presenter->boxes.size(), 1);
        // The total days left forwards opens the unions on the union-tax CNPJ.
        b.digitaESai("deAfastQtDias", QStringLiteral("010"));
        QCOMPARE(b.aba(), QStringLiteral("tSindicais"));
        QCOMPARE(b.foco(), QStringLiteral("deCNPJSindical"));
    }

    // ---- unions ----

    void cnpjsDasEntidades_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("codigo");
        // The row names call 11222333000181 the own CNPJ. 33222111000100 is the first association
        // CNPJ already stored by abre in cnpjsDasEntidades.
        QTest::newRow("own CNPJ, union tax") << "deCNPJSindical" << "11222333000181" << "3743";
        QTest::newRow("own CNPJ, confederative") << "deCNPJConfederativa" << "11222333000181" << "3743";
        QTest::newRow("same association twice") << "deCNPJSegundoAssociativa" << "33222111000100" << "3745";
    }
    void cnpjsDasEntidades()
    {
        QFETCH(QString, campo);
        QFETCH(QString, cnpj);
        QFETCH(QString, codigo);
        BancadaDadosEmpreg b;
        // The link is opened as unionised with the first association filled, so the second
        // association field is open and can repeat it.
        b.abre(true, {{"InSindicalizadoVinculo", "1"}, {"CoCNPJPrimAssociativa", "33222111000100"}});
        b.vaiPara("tSindicais");
        b.digitaESai(campo.toLatin1().constData(), cnpj);
        QVERIFY2(b.mostrou(codigo), qPrintable(b.textos().join(QLatin1Char('|'))));
        // In every row the focus stays on the refused field.
        QCOMPARE(b.foco(), campo);
    }

    void cnpjAceitoGanhaAMascara_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("exibido");
        QTest::addColumn<bool>("aceito");
        const QList<QPair<const char *, const char *>> cnpjs{{"deCNPJSindical", "CoCNPJSindical"},
                                                            {"deCNPJPrimeiroAssociativa", "CoCNPJPrimAssociativa"},
                                                            {"deCNPJSegundoAssociativa", "CoCNPJSegAssociativa"},
                                                            {"deCNPJAssistencial", "CoCNPJAssistencial"},
                                                            {"deCNPJConfederativa", "CoCNPJConfederativa"}};
        // A structured binding splits each control/field pair, and each pair becomes a row whose
        // valid CNPJ must be accepted.
        for (const auto &[controle, campo] : cnpjs)
            QTest::newRow(controle) << controle << campo << "11444777000161" << "11.444.777/0001-61" << true;
        // The refused row uses the CNPJ that cnpjsDasEntidades rejects with 3743.
        QTest::newRow("refused") << "deCNPJConfederativa" << "CoCNPJConfederativa" << "11222333000181"
                                 << "11.222.333/0001-81" << false;
    }
    // A CNPJ that passes its checks gets the mask that shows its separators as literals; the row keeps the
    // 14 digits. A refused one keeps the mask it had.
    void cnpjAceitoGanhaAMascara()
    {
        QFETCH(QString, controle);
        QFETCH(QString, campo);
        QFETCH(QString, cnpj);
        QFETCH(QString, exibido);
        QFETCH(bool, aceito);
        BancadaDadosEmpreg b;
        // InSindicalizadoVinculo 1 keeps the association fields open, so each of the five controls
        // can be typed into.
        b.abre(true, {{"CoCNPJSindical", ""}, {"VaGlobalSindical", "00000000"}, {"InSindicalizadoVinculo", "1"}});
        const QByteArray nome = controle.toLatin1();
        auto *edit = b.w<MaskEdit>(nome.constData());
        const QString declarada = QStringLiteral("99.999.999/9999-99;0;");
        // Before anything is typed, every control must carry the declared mask.
        QCOMPARE(edit->mascara(), declarada);
        b.vaiPara("tSindicais");
        b.digitaESai(nome.constData(), cnpj);
        // Once accepted, the mask marks each separator with a backslash. In every row, displayText
        // shows the dotted form while the field in ta8Empreg holds the 14 digits.
        QCOMPARE(edit->mascara(), aceito ? QStringLiteral("99\\.999\\.999\\/9999\\-99;0;") : declarada);
        // The focus leaves the control exactly when the CNPJ is accepted.
        QCOMPARE(b.foco() != controle, aceito);
        QCOMPARE(edit->displayText(), exibido);
        QCOMPARE(dmEntradaDados->ta8Empreg.FieldByName(campo).AsString(), cnpj);
    }

    void perguntaDaEntidade_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<MessageButton>("resposta");
        QTest::addColumn<bool>("perguntado");
        QTest::addColumn<bool>("fica");
        QTest::newRow("No keeps the focus") << "deCNPJAssistencial" << "33222111000100" << MessageButton::No << true << true;
        QTest::newRow("Yes moves on") << "deCNPJAssistencial" << "33222111000100" << MessageButton::Yes << true << false;
        // For CnpjQyv the union-tax field asks nothing and moves on, while the assistance field
        // asks and, on No, stays.
        QTest::newRow("owning body, union tax") << "deCNPJSindical" << CnpjQyv << MessageButton::No << false << false;
        QTest::newRow("owning body, assistance") << "deCNPJAssistencial" << CnpjQyv << MessageButton::No << true
                                                 << true;
    }
    void perguntaDaEntidade()
    {
        QFETCH(QString, campo);
        QFETCH(QString, cnpj);
        QFETCH(MessageButton, resposta);
        QFETCH(bool, perguntado);
        QFETCH(bool, fica);
        BancadaDadosEmpreg b;
        // ProgramaTeste::addRow puts 11444777000161 into tbtrab before the form opens.
        ProgramaTeste::addRow(QStringLiteral("tbtrab"), {QStringLiteral("11444777000161")});
        b.abre();
        b.vaiPara("tSindicais");
        b.presenter->answer(resposta);
        b.digitaESai(campo.toLatin1().constData(), cnpj);
        // Whether the question appears is checked on its own, independently of where the focus
        // ends.
        QCOMPARE(b.textos().contains(QStringLiteral("Este campo deve ser preenchido obrigatoriamente com o CNPJ da "
                                                     "entidade sindical laboral. Confirma?")),
                 perguntado);
        QCOMPARE(b.foco() == campo, fica);
    }

    void naoSindicalizadoTravaAssociacoes()
    {
        BancadaDadosEmpreg b;
        b.abre(true, {{"InSindicalizadoVinculo", "1"}, {"CoCNPJPrimAssociativa", "33222111000100"},
                      {"VaGlobalPrimAssociativa", "00001000"}});
        b.vaiPara("tSindicais");
        b.w("dbrSindicalizadoNao")->setFocus();
        // Space chooses Não, and Tab leaves the group.
        QTest::keyClick(b.w("dbrSindicalizadoNao"), Qt::Key_Space);
        QTest::keyClick(b.w("dbrSindicalizadoNao"), Qt::Key_Tab);
        // Não clears the first association CNPJ in the control and in ta8Empreg, locks it, zeroes
        // its value and sends the focus past the associations to deCNPJAssistencial.
        QCOMPARE(b.foco(), QStringLiteral("deCNPJAssistencial"));
        QCOMPARE(b.w<MaskEdit>("deCNPJPrimeiroAssociativa")->textoArmazenado(), QString());
        QVERIFY(b.ed("deCNPJPrimeiroAssociativa")->isReadOnly());
        QCOMPARE(b.ed("devalorPrimeiroAssociativa")->text().trimmed(), QStringLiteral("0,00"));
        QCOMPARE(dmEntradaDados->ta8Empreg.FieldByName(QStringLiteral("CoCNPJPrimAssociativa")).AsString(), QString());
    }

    void semRespostaDeSindicalizado()
    {
        BancadaDadosEmpreg b;
        // The unionised question was never answered, yet an association CNPJ is stored.
        b.abre(true, {{"InSindicalizadoVinculo", ""}, {"CoCNPJPrimAssociativa", "33222111000100"}});
        b.vaiPara("tSindicais");
        b.digitaESai("deCNPJPrimeiroAssociativa", QStringLiteral("33222111000100"));
        // Leaving that CNPJ shows 3724 and sends the focus into the group on an unchecked
        // dbrSindicalizadoSim.
        QVERIFY(b.mostrou(QStringLiteral("3724")));
        QCOMPARE(b.foco(), QStringLiteral("dbrSindicalizadoSim"));
        QVERIFY(!b.w<QRadioButton>("dbrSindicalizadoSim")->isChecked());
        // Leaving the union-tax value always leads into the group.
        b.digitaESai("deValorSindical", QStringLiteral("10,00"));
        QCOMPARE(b.foco(), QStringLiteral("dbrSindicalizadoSim"));
    }

    // ---- pay ----

    void admissaoSemPagamento_data()
    {
        QTest::addColumn<QString>("admissao");
        QTest::addColumn<bool>("recusa");
        // January to May are zeroed in both rows. Admission in May 2010 is refused with 3679 once
        // December is left; admission in May 2009 is not.
        QTest::newRow("admitted in May of the base year") << "01052010" << true;
        QTest::newRow("admitted in May of an earlier year") << "01052009" << false;
    }
    void admissaoSemPagamento()
    {
        QFETCH(QString, admissao);
        QFETCH(bool, recusa);
        QVariantMap m{{"DaAdmissaoEmpregado", admissao}};
        for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio"})
            m.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000000000"));
        BancadaDadosEmpreg b;
        b.abre(true, m);
        b.vaiPara("tRemuneracoes");
        b.digitaESai("edDezembro", QStringLiteral("1000"));
        QCOMPARE(b.mostrou(QStringLiteral("3679")), recusa);
        // The focus reaches deHorasDezembro in both rows, so 3679 does not keep the user on the
        // pay.
        QCOMPARE(b.foco(), QStringLiteral("deHorasDezembro"));
    }

    void anoSemPagamentoEDecimoTerceiroZero()
    {
        // Every month's pay and hours are zeroed on a dismissed link, so December left at 0 makes
        // a year with no pay and shows 1060.
        QVariantMap m{{"CoCausaDesligamento", "32"}, {"DaDesligamentoEmpregado", "1005"}};
        for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                                "Outubro", "Novembro", "Dezembro"}) {
            m.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000000000"));
            m.insert(QStringLiteral("HoTrabalhadas%1").arg(QLatin1String(mes)), QStringLiteral("000"));
        }
        BancadaDadosEmpreg b;
        b.abre(true, m);
        b.vaiPara("tRemuneracoes");
        b.digitaESai("edDezembro", QStringLiteral("0"));
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("1060"))});
        QCOMPARE(b.foco(), QStringLiteral("deHorasDezembro"));
        // A non-number is put into edAdiantamento before the final installment is left, and it
        // must come back as 0,00 next to 1061.
        b.ed("edAdiantamento")->setText(QStringLiteral("abc"));
        b.digitaESai("edParcelaFinal", QStringLiteral("0"));
        QVERIFY(b.mostrou(QStringLiteral("1061")));
        QCOMPARE(b.ed("edAdiantamento")->text().trimmed(), QStringLiteral("0,00"));
    }

    void horas_data()
    {
        QTest::addColumn<QString>("horas");
        QTest::addColumn<MessageButton>("resposta");
        QTest::addColumn<QString>("focoFinal");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("limite"); // "3698" said after the question
        QTest::newRow("empty becomes 000") << "" << MessageButton::Ok << "edFevereiro" << "000" << false;
        QTest::newRow("too many, Yes") << "150" << MessageButton::Yes << "edFevereiro" << "150" << false;
        // 150 hours asks 3699. Yes moves on to edFevereiro; No keeps the focus on the hours and
        // then shows 3698.
        QTest::newRow("too many, No") << "150" << MessageButton::No << "deHorasJaneiro" << "150" << true;
    }
    void horas()
    {
        QFETCH(QString, horas);
        QFETCH(MessageButton, resposta);
        QFETCH(QString, focoFinal);
        QFETCH(QString, mostrado);
        BancadaDadosEmpreg b;
        b.abre();
        b.vaiPara("tRemuneracoes");
        b.presenter->answer(resposta);
        b.digitaESai("deHorasJaneiro", horas);
        QCOMPARE(b.ed("deHorasJaneiro")->text(), mostrado);
        QCOMPARE(b.foco(), focoFinal);
        // 3699 appears for any hours typed here. The empty row becomes 000 without it, and its
        // queued Ok goes unused.
        QCOMPARE(b.mostrou(QStringLiteral("3699")), !horas.isEmpty());
        // limite is fetched late, just before its first use, which QFETCH allows anywhere in the
        // slot.
        QFETCH(bool, limite);
        QCOMPARE(b.mostrou(QStringLiteral("3698")), limite);
        // When 3698 shows, it must be the last text, after the question.
        if (limite)
            QCOMPARE(b.textos().last(), textoDaMensagem(QStringLiteral("3698")));
    }
};

// QTEST_MAIN creates the application and runs every slot. The moc include gives the class,
// declared in this .cpp, the meta-object that lets Qt Test find its slots.
QTEST_MAIN(tst_ufmDadosEmpregSecoes)
#include "tst_ufmDadosEmpregSecoes.moc"
