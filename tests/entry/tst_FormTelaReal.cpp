// The entry forms on a real screen, with the program's own boxes: what a clerk types after a refusal box goes
// into the field the box hands back, whole; a picker's move runs the entry of the field it reaches; a click on
// Ok that a passing warning interrupted still saves; keys typed ahead arrive together and are handled one by one;
// a paste with the middle button goes where typing would.

#include "BancadaDadosEmpreg.h"
#include "FixtureResponsavel.h"
#include "TelaReal.h"

#include "app/QtAplicacao.h"
#include "app/QtAtivacao.h"
#include "app/base/Table.h"
#include "app/ugExcecao.h"
#include "entry/FormEdits.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmSeletores.h"

#include <QClipboard>
#include <QProcess>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

enum class Recusa { NaGravacao, NaSaida };

struct Bancada : BancadaDadosEmpreg {
    std::unique_ptr<CaixasReais> caixas;

    // The stored link with `mudancas` of an establishment still active, on screen with real boxes.
    void abreComCaixas(const QVariantMap &mudancas)
    {
        presenter.reset();
        caixas = std::make_unique<CaixasReais>();
        abre(true, mudancas, {{"DaEncerramentoAtividade", ""}});
    }
    ~Bancada()
    {
        form.reset();
        caixas.reset();
    }
    void clica(const char *nome) const { ClicaPelaTela(w(nome)); }
    // Keys as the keyboard sends them: to the control that has the focus of the active window.
    static void digita(const QString &texto)
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), texto);
    }
    static void tecla(Qt::Key k)
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), k);
    }
    void esperaForm() const { QVERIFY(VoltaAtiva(form.get())); }
};

// The program-wide municipality picker, shown with real boxes, that fills the municipality of a new
// establishment row.
struct BancadaMunicipios {
    ProgramaTeste programa;
    CaixasReais caixas;
    TfrmT8Munic seletor;
    Table estab{QStringLiteral("bd8emp")};

    BancadaMunicipios()
    {
        frmT8Munic = &seletor;
        estab.Open();
        estab.Append();
    }
    ~BancadaMunicipios()
    {
        frmT8Munic = nullptr;
        estab.Cancel();
    }
    Field campo() { return estab.FieldByName(QStringLiteral("CoMunicipio")); }
};

// Picks the entry of the list picker that starts with `codigo`: a click on it, then Enter.
void escolhe(TfmSeletorLista &seletor, const QString &codigo)
{
    const QList<QTreeWidgetItem *> itens = seletor.arvore->findItems(codigo, Qt::MatchStartsWith);
    QVERIFY(!itens.isEmpty());
    seletor.arvore->scrollToItem(itens.first());
    QTest::mouseClick(seletor.arvore->viewport(), Qt::LeftButton, {},
                      seletor.arvore->visualItemRect(itens.first()).center());
    // The click chooses where it makes a double click with the one before it: the picker is gone, and an Enter
    // would go on to the window under it.
    if (seletor.isVisible())
        QTest::keyClick(seletor.arvore, Qt::Key_Return);
}

} // namespace

class tst_FormTelaReal : public QObject {
    Q_OBJECT

private slots:
    void digitadoDepoisDaRecusa_data();
    void digitadoDepoisDaRecusa();
    void responsavelRecusado_data();
    void responsavelRecusado();
    void causaPeloSeletor();
    void valorDeixadoPeloSeletor();
    void okDepoisDeAvisoQuePassa_data();
    void okDepoisDeAvisoQuePassa();
    void novaPesquisaNoSeletorDeMunicipios();
    void seletorReabertoComOTecladoNaPesquisa();
    void rajadaDoEmailAoOk();
    void rajadasQueFecham_data();
    void rajadasQueFecham();
    void colagemDoBotaoDoMeioNoCpf();
    void colagemDoBotaoDoMeioNoValorZerado();
    void recusaDoEstabelecimentoUmaVez_data();
    void recusaDoEstabelecimentoUmaVez();
};

void tst_FormTelaReal::digitadoDepoisDaRecusa_data()
{
    QTest::addColumn<QVariantMap>("vinculo");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("recusa");
    QTest::addColumn<QString>("deixado");   // the field typed into and left, when not the refused one
    QTest::addColumn<QString>("primeiro");  // typed before leaving (refused on leaving)
    QTest::addColumn<QString>("codigo");    // the refusal's message
    QTest::addColumn<QString>("digitado");  // typed after the box
    QTest::addColumn<QString>("nomeCampo"); // the stored field
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("aviso"); // the warning the save shows after the refusal, if any

    const QVariantMap adiantamentoZero{{"Me13AdiantamentoEmpregado", "11"}, {"Va13AdiantamentoEmpregado", "000000000"}};
    QTest::newRow("money 9, 13th advance, at save")
        << adiantamentoZero << "tRemuneracoes" << "edAdiantamento" << int(Recusa::NaGravacao) << "" << "" << "0330"
        << "900" << "Va13AdiantamentoEmpregado" << "000090000" << "";
    QTest::newRow("money 9, 13th advance, on leaving")
        << QVariantMap{} << "tRemuneracoes" << "edAdiantamento" << int(Recusa::NaSaida) << "" << "9,9,9" << ""
        << "900" << "Va13AdiantamentoEmpregado" << "000090000" << "";
    QTest::newRow("money 9, monthly pay, on leaving")
        << QVariantMap{} << "tRemuneracoes" << "edMarco" << int(Recusa::NaSaida) << "" << "9,9,9" << "0040"
        << "1200" << "VaMarcoEmpregado" << "000120000" << "";
    const QVariantMap kDemitido{{"CoCausaDesligamento", "11"},
                                {"DaDesligamentoEmpregado", "3112"},
                                {"VaAvisoPrevioEmpregado", "000010000"}};
    QTest::newRow("money 9, final part, at save")
        << QVariantMap{{"Me13ParcelaFinalEmpregado", "12"}, {"Va13ParcelaFinalEmpregado", "000000000"}}
        << "tRemuneracoes" << "edParcelaFinal" << int(Recusa::NaGravacao) << "" << "" << "0331" << "1250"
        << "Va13ParcelaFinalEmpregado" << "000125000" << "3508";
    QTest::newRow("money 8, collective agreement, months left")
        << kDemitido << "tVerbas" << "deValorGlobalDissidio" << int(Recusa::NaSaida) << "deCompetenciaDissidio" << "02" << "3682" << "450"
        << "VaGlobalDissidio" << "00045000" << "";
    QTest::newRow("money 8, collective agreement, left")
        << kDemitido << "tVerbas" << "deValorGlobalDissidio" << int(Recusa::NaSaida) << "" << "4,5,0" << "" << "450"
        << "VaGlobalDissidio" << "00045000" << "";
    QTest::newRow("masked, birth date, at save")
        << QVariantMap{{"DaNascimentoEmpregado", "31021980"}} << "tDadosPessoais" << "deNascimento"
        << int(Recusa::NaGravacao) << "" << "" << "" << "10051970" << "DaNascimentoEmpregado" << "10051970" << "";
    QTest::newRow("masked, birth date, on leaving")
        << QVariantMap{} << "tDadosPessoais" << "deNascimento" << int(Recusa::NaSaida) << "" << "31021980" << ""
        << "10051970" << "DaNascimentoEmpregado" << "10051970" << "";
    QTest::newRow("plain, name, at save")
        << QVariantMap{{"NoEmpregado", "MARIA"}} << "tDadosPessoais" << "deNomeEmpregado" << int(Recusa::NaGravacao) << ""
        << "" << "0161" << "MARIA DA SILVA" << "NoEmpregado" << "MARIA DA SILVA" << "";
    QTest::newRow("plain, name, on leaving")
        << QVariantMap{} << "tDadosPessoais" << "deNomeEmpregado" << int(Recusa::NaSaida) << "" << "MARIA" << "0161"
        << "MARIA DA SILVA" << "NoEmpregado" << "MARIA DA SILVA" << "";
}

void tst_FormTelaReal::digitadoDepoisDaRecusa()
{
    QFETCH(QVariantMap, vinculo);
    QFETCH(QString, aba);
    QFETCH(QString, campo);
    QFETCH(int, recusa);
    QFETCH(QString, deixado);
    QFETCH(QString, primeiro);
    QFETCH(QString, codigo);
    QFETCH(QString, digitado);
    QFETCH(QString, nomeCampo);
    QFETCH(QString, gravado);
    QFETCH(QString, aviso);

    Bancada b;
    b.abreComCaixas(vinculo);
    b.caixas->responde(QStringLiteral("OK")); // the refusal
    QLineEdit *edit = b.ed(qPrintable(deixado.isEmpty() ? campo : deixado));
    if (recusa == int(Recusa::NaSaida)) {
        // Clicked into, typed over, left by Tab.
        b.w<QTabWidget>("pcEmpregados")->setCurrentWidget(b.w(qPrintable(aba)));
        ClicaPelaTela(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Bancada::digita(primeiro);
        Bancada::tecla(Qt::Key_Tab);
    } else {
        b.clica("BtOk");
    }
    QVERIFY2(b.caixas->textos.size() == 1, qPrintable(b.caixas->textos.join(QLatin1String(" | "))));
    if (!codigo.isEmpty())
        QCOMPARE(b.caixas->textos.first(), textoDaMensagem(codigo));
    b.esperaForm();
    QCOMPARE(b.aba(), aba);
    QCOMPARE(b.foco(), campo);
    Bancada::digita(digitado);
    if (!aviso.isEmpty())
        b.caixas->responde(QStringLiteral("OK"));
    b.clica("BtOk");
    QVERIFY2(!b.form->isVisible(), qPrintable(b.caixas->textos.join(QLatin1String(" | "))));
    // The refusal told once, not again at the save.
    QCOMPARE(b.caixas->textos.mid(1), aviso.isEmpty() ? QStringList() : QStringList{textoDaMensagem(aviso)});
    QCOMPARE(campoGravado(kPisBancada, nomeCampo), gravado);
}

void tst_FormTelaReal::responsavelRecusado_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("errado");
    QTest::addColumn<QString>("proximo"); // the field clicked to leave
    QTest::addColumn<QString>("certo");
    QTest::addColumn<QString>("nomeCampo");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("DDD") << "deDDD" << "0" << "deNomeResp" << "11" << "NuFoneDDD" << "11";
    QTest::newRow("CPF") << "deCpfResponsavel" << "11144477736" << "deDataNascResp" << "11144477735"
                         << "CoCpfResponsavel" << "11144477735";
}

void tst_FormTelaReal::responsavelRecusado()
{
    QFETCH(QString, campo);
    QFETCH(QString, errado);
    QFETCH(QString, proximo);
    QFETCH(QString, certo);
    QFETCH(QString, nomeCampo);
    QFETCH(QString, gravado);

    ProgramaTeste programa;
    gravaResponsavel();
    CaixasReais caixas;
    caixas.responde(QStringLiteral("OK")); // the refusal
    TfmDadosResp form;
    form.show();
    QVERIFY(VoltaAtiva(&form));
    auto *edit = form.findChild<QLineEdit *>(campo);
    ClicaPelaTela(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, errado);
    ClicaPelaTela(form.findChild<QWidget *>(proximo));
    QCOMPARE(caixas.textos.size(), 1);
    QVERIFY(VoltaAtiva(&form));
    QCOMPARE(QApplication::focusWidget(), edit);
    Bancada::digita(certo);
    ClicaPelaTela(form.bbOk);
    QVERIFY2(!form.isVisible(), qPrintable(caixas.textos.join(QLatin1String(" | "))));
    QCOMPARE(caixas.textos.join(QLatin1String(" | ")), caixas.textos.first()); // the refusal alone, also at the save
    QCOMPARE(campoResponsavel(qPrintable(nomeCampo)), gravado);
}

// Cause 11 chosen with the picker: the focus lands on the dismissal date as from the cause by Tab, the date's
// entry shows the year beside it, and the date left without termination payments says so.
void tst_FormTelaReal::causaPeloSeletor()
{
    Bancada b;
    b.abreComCaixas({});
    b.w<QTabWidget>("pcEmpregados")->setCurrentWidget(b.w("tVinculo"));
    ClicaPelaTela(b.w("deVinculo"));
    QuandoAtiva<TfmSeletorLista>([](TfmSeletorLista &s) { escolhe(s, QStringLiteral("11")); });
    b.clica("sbDesligamento");
    b.esperaForm();
    QCOMPARE(b.foco(), QStringLiteral("deDataDeslig"));
    QCOMPARE(b.ed("deCodDeslig")->text(), QStringLiteral("11"));
    QCOMPARE(b.ed("deAnoDeslig")->text(), QStringLiteral("2010"));
    b.caixas->responde(QStringLiteral("OK"));      // no termination payments
    b.caixas->responde(QStringLiteral("&Não"));    // notice pay indemnified?
    Bancada::digita(QStringLiteral("3112"));
    Bancada::tecla(Qt::Key_Tab);
    QCOMPARE(b.caixas->textos.join(QLatin1String(" | ")),
             textoDaMensagem(QStringLiteral("3758")) + QStringLiteral(" | O Aviso Prévio foi indenizado?"));
    b.esperaForm();
    b.clica("BtOk");
    QVERIFY2(!b.form->isVisible(), qPrintable(b.caixas->textos.join(QLatin1String(" | "))));
    QCOMPARE(campoGravado(kPisBancada, "CoCausaDesligamento"), QStringLiteral("11"));
    QCOMPARE(campoGravado(kPisBancada, "DaDesligamentoEmpregado"), QStringLiteral("3112"));
}

// An amount typed into the 13th-salary advance and left for the final part's picker is checked and shown
// formatted as it is left, when the picker's move takes the focus to the final part.
void tst_FormTelaReal::valorDeixadoPeloSeletor()
{
    Bancada b;
    b.abreComCaixas({});
    b.w<QTabWidget>("pcEmpregados")->setCurrentWidget(b.w("tRemuneracoes"));
    QLineEdit *adiantamento = b.ed("edAdiantamento");
    ClicaPelaTela(adiantamento);
    QTest::keyClick(adiantamento, Qt::Key_A, Qt::ControlModifier);
    Bancada::digita(QStringLiteral("1250"));
    QuandoAtiva<TfmSeletorLista>([](TfmSeletorLista &s) { escolhe(s, QStringLiteral("12")); });
    b.clica("sbMesParcelaFinal");
    b.esperaForm();
    QCOMPARE(b.foco(), QStringLiteral("edParcelaFinal"));
    QCOMPARE(adiantamento->text().trimmed(), QStringLiteral("1.250,00"));
    QVERIFY2(b.caixas->textos.isEmpty(), qPrintable(b.caixas->textos.join(QLatin1String(" | "))));
    b.caixas->responde(QStringLiteral("OK")); // the advance above one and a half times the monthly mean, at the save
    b.clica("BtOk");
    QVERIFY2(!b.form->isVisible(), qPrintable(b.caixas->textos.join(QLatin1String(" | "))));
    QCOMPARE(b.caixas->textos, QStringList{textoDaMensagem(QStringLiteral("3508"))});
    QCOMPARE(campoGravado(kPisBancada, "Va13AdiantamentoEmpregado"), QStringLiteral("000125000"));
    QCOMPARE(campoGravado(kPisBancada, "Me13ParcelaFinalEmpregado"), QStringLiteral("12"));
}

// A field typed and left by a click on Ok: the box its check shows passes (a notice taken, a question answered
// Sim by a click), and the click saves, though its release went to the form while the box covered it; also
// where the check, passing, puts the focus on the next field itself (the hours accepted, on to the next month).
void tst_FormTelaReal::okDepoisDeAvisoQuePassa_data()
{
    QTest::addColumn<QVariantMap>("vinculo");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("respostas"); // the button clicked in each box
    QTest::addColumn<QString>("codigo");   // the box's message
    QTest::addColumn<QString>("texto");    // the text of the box, or of the one after the message
    QTest::addColumn<QString>("nomeCampo");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("no termination payments, notice")
        << QVariantMap{{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "3011"},
                       {"VaAvisoPrevioEmpregado", "000010000"}, {"VaDezembroEmpregado", "000000000"},
                       {"HoTrabalhadasDezembro", "000"}}
        << "tVinculo" << "deDataDeslig" << "3112" << QStringList{"OK", "&Sim"} << "3758" << "O Aviso Prévio foi indenizado?"
        << "DaDesligamentoEmpregado" << "3112";
    QTest::newRow("pay below the contractual salary, Sim")
        << QVariantMap{} << "tRemuneracoes" << "edMaio" << "600" << QStringList{"&Sim"} << ""
        << QStringLiteral("Atenção: O valor da remuneração declarada é menor do que o valor do salário contratual "
                          "informado. Confirma?")
        << "VaMaioEmpregado" << "000060000";
    QTest::newRow("hours above the month's limit, Sim")
        << QVariantMap{} << "tRemuneracoes" << "deHorasMaio" << "300" << QStringList{"&Sim"} << "3699" << ""
        << "HoTrabalhadasMaio" << "300";
}

void tst_FormTelaReal::okDepoisDeAvisoQuePassa()
{
    QFETCH(QVariantMap, vinculo);
    QFETCH(QString, aba);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QStringList, respostas);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QFETCH(QString, nomeCampo);
    QFETCH(QString, gravado);

    Bancada b;
    b.abreComCaixas(vinculo);
    b.w<QTabWidget>("pcEmpregados")->setCurrentWidget(b.w(qPrintable(aba)));
    QLineEdit *edit = b.ed(qPrintable(campo));
    ClicaPelaTela(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Bancada::digita(digitado);
    auto *ok = b.w<QPushButton>("BtOk");
    // The hand lets the button go once the box is up: the release goes to the form, which the box blocks.
    b.caixas->antesDoClique = [ok] { SoltaPelaTela(ok); };
    for (const QString &resposta : std::as_const(respostas))
        b.caixas->responde(resposta);
    PressionaPelaTela(ok);
    QTRY_VERIFY2_WITH_TIMEOUT(!b.form->isVisible(), qPrintable(b.caixas->textos.join(QLatin1String(" | "))), kEsperaTela);
    QStringList esperadas{texto};
    if (!codigo.isEmpty())
        esperadas.prepend(textoDaMensagem(codigo));
    esperadas.removeAll(QString());
    QCOMPARE(b.caixas->textos.join(QLatin1String(" | ")), esperadas.join(QLatin1String(" | ")));
    QCOMPARE(campoGravado(kPisBancada, nomeCampo), gravado);
}

// The municipality picker keeps the text searched last; a new search typed into it replaces that text however
// the search box took the focus (a click at its end, the window giving it back).
void tst_FormTelaReal::novaPesquisaNoSeletorDeMunicipios()
{
    BancadaMunicipios b;
    Field campo = b.campo();
    auto procura = [](TfmSeletorArvore &m, const QString &texto, bool clica) {
        if (clica)
            QTest::mouseClick(m.Edit1, Qt::LeftButton, {}, QPoint(m.Edit1->width() - 4, m.Edit1->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), texto);
        const QString digitado = m.Edit1->text();
        QTest::keyClick(m.Edit1, Qt::Key_Return);
        QCOMPARE(digitado, texto);
    };
    QuandoAtiva<TfmSeletorArvore>([&](TfmSeletorArvore &m) {
        procura(m, QStringLiteral("ARIQUEMES"), true);
        QTest::keyClick(m.arvore, Qt::Key_Return); // picked
    });
    TfrmT8Munic::SelecionaMunicipio(campo);
    QCOMPARE(campo.AsString(), QStringLiteral("1100023"));
    // Clicked at the end of the old text; then left with the focus in the box.
    QuandoAtiva<TfmSeletorArvore>([&](TfmSeletorArvore &m) {
        procura(m, QStringLiteral("SANTOS"), true);
        QVERIFY(m.arvore->currentItem()->text(0).contains(QStringLiteral("SANTOS")));
        QTest::mouseClick(m.Edit1, Qt::LeftButton);
        QTest::keyClick(m.Edit1, Qt::Key_Escape);
    });
    TfrmT8Munic::SelecionaMunicipio(campo);
    // The box gets the focus back with the window; the search goes on from the entry found last.
    QWidget *focoAoVoltar = nullptr;
    QuandoAtiva<TfmSeletorArvore>([&](TfmSeletorArvore &m) {
        focoAoVoltar = QApplication::focusWidget();
        procura(m, QStringLiteral("CURITIBA"), false);
        QTest::keyClick(m.arvore, Qt::Key_Return);
    });
    TfrmT8Munic::SelecionaMunicipio(campo);
    QCOMPARE(focoAoVoltar, b.seletor.Edit1);
    QCOMPARE(campo.AsString(), QStringLiteral("4106902"));
    QVERIFY2(b.caixas.textos.isEmpty(), qPrintable(b.caixas.textos.join(QLatin1String(" | "))));
}

// The municipality picker is built once and shown again: a click on Selecionar leaves the window's focus on
// the button, and yet the next showing opens with the keyboard in the search box, the last text selected, so
// what the clerk types there is a new search (the blank of "sao paulo" does not press Selecionar).
void tst_FormTelaReal::seletorReabertoComOTecladoNaPesquisa()
{
    BancadaMunicipios b;
    Field campo = b.campo();
    QuandoAtiva<TfmSeletorArvore>([](TfmSeletorArvore &m) {
        m.Edit1->setText(QStringLiteral("3509502"));
        QTest::keyClick(m.Edit1, Qt::Key_Return);
        // Selecionar picks the entry the search found: clicked before the search ran, it picks nothing.
        QTRY_VERIFY2_WITH_TIMEOUT(m.arvore->currentItem() &&
                                      m.arvore->currentItem()->text(0).startsWith(QLatin1String("3509502")),
                                  "a pesquisa de 3509502 não chegou ao município", kEsperaTela);
        bool clicado = false;
        QObject::connect(m.BitBtn3, &QPushButton::clicked, &m, [&clicado] { clicado = true; });
        ClicaPelaTela(m.BitBtn3);
        QVERIFY2(clicado || !m.isVisible(),
                 qPrintable(QStringLiteral("Selecionar não recebeu o clique: atual %1, bloqueada %2, %3")
                                .arg(m.arvore->currentItem() ? m.arvore->currentItem()->text(0) : QStringLiteral("nenhum"))
                                .arg(QApplication::activeModalWidget() != &m)
                                .arg(LugarNoQt(m))));
    });
    TfrmT8Munic::SelecionaMunicipio(campo);
    QCOMPARE(campo.AsString(), QStringLiteral("3509502"));

    QWidget *foco = nullptr;
    QString selecionado;
    QString digitado;
    bool aberto = false;
    QuandoAtiva<TfmSeletorArvore>([&](TfmSeletorArvore &m) {
        const auto fecha = qScopeGuard([&m] { m.reject(); }); // also when a check below fails
        foco = QApplication::focusWidget();
        selecionado = m.Edit1->selectedText();
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                               QStringLiteral("0"), QStringLiteral("sao paulo")}),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(m.Edit1->text(), QStringLiteral("sao paulo"), kEsperaTela);
        digitado = m.Edit1->text();
        aberto = m.isVisible();
    });
    TfrmT8Munic::SelecionaMunicipio(campo);
    QCOMPARE(foco, b.seletor.Edit1);
    QCOMPARE(selecionado, QStringLiteral("3509502"));
    QCOMPARE(digitado, QStringLiteral("sao paulo"));
    QVERIFY(aberto);
    QVERIFY2(b.caixas.textos.isEmpty(), qPrintable(b.caixas.textos.join(QLatin1String(" | "))));
}

// A letter, Tab and Enter typed together from the e-mail, as the keyboard sends them to the X server while
// the program is busy: the e-mail is checked as it is left, then Enter on Ok saves the row and closes the
// form, and the program goes on.
void tst_FormTelaReal::rajadaDoEmailAoOk()
{
    ProgramaTeste programa;
    gravaResponsavel();
    CaixasReais caixas;
    bool encerrou = false;
    const auto termina = setTerminaPrograma([&encerrou] { encerrou = true; });
    {
        TfmDadosResp form;
        form.show();
        QVERIFY(VoltaAtiva(&form));
        ClicaPelaTela(form.deEmail);
        QTest::keyClick(form.deEmail, Qt::Key_End);
        // xdotool returns once the X server has the keys; they wait in the queue until the loop runs again.
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                                    QStringLiteral("z\t\r")}),
                 0);
        QTRY_VERIFY2_WITH_TIMEOUT(!form.isVisible(), qPrintable(caixas.textos.join(QLatin1String(" | "))), kEsperaTela);
        QTest::qWait(100);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    setTerminaPrograma(termina);
    QVERIFY2(caixas.textos.isEmpty(), qPrintable(caixas.textos.join(QLatin1String(" | "))));
    QVERIFY(!encerrou);
    QCOMPARE(campoResponsavel("TxEMailRespArquivo"), QStringLiteral("ACME@ACME.COM.BRz"));
}

// Keys that close the form and keys behind them, typed in one burst over a window standing for the one the
// form is shown over: Ok pressed twice by the keys (Enter after Tab in the responsible form, Space or Enter on
// the Ok of the others), or Ok's accelerator and Cancelar's. As the same keys typed one by one: the first saves
// and closes the form, or shows its warning; the second answers that warning (the form then saves and closes)
// or, with the form gone, reaches the window under it. Never the closing form: no second save, no question
// ("Deseja sair ?" after Alt+C), no error.
void tst_FormTelaReal::rajadasQueFecham_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QStringList>("xdotool");
    QTest::addColumn<QString>("sob"); // typed into the window under the form; null where the second key may answer the box
    QTest::addColumn<bool>("teclado"); // the second key answers the form's box, not the harness's click
    // Enter or Space twice on the focused Ok.
    const QStringList espacoEspaco{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                                   QStringLiteral("space"), QStringLiteral("space")};
    const QStringList enterEnter{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                                 QStringLiteral("Return"), QStringLiteral("Return")};
    const QStringList okCancelar{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                                 QStringLiteral("alt+o"), QStringLiteral("alt+c")};
    QTest::newRow("responsible: z, Tab, Enter, Enter")
        << "responsavel"
        << QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("z\t\r\r")}
        << "" << false;
    QTest::newRow("responsible: Alt+O, Alt+C") << "responsavel" << okCancelar << "" << false;
    // The second Space or Enter answers the warning that the first showed.
    QTest::newRow("establishment, no union contribution: Space, Space on Ok")
        << "estabelecimento" << espacoEspaco << QString() << true;
    QTest::newRow("establishment, no union contribution: Enter, Enter on Ok")
        << "estabelecimento" << enterEnter << QString() << true;
    QTest::newRow("establishment, no union contribution: Alt+O, Alt+C")
        << "estabelecimento" << okCancelar << QString() << false;
    // The second Space types a blank into the window under the form.
    QTest::newRow("link: Space, Space on Ok") << "vinculo" << espacoEspaco << " " << false;
    QTest::newRow("link: Enter, Enter on Ok") << "vinculo" << enterEnter << "" << false;
    QTest::newRow("link: Alt+O, Alt+C") << "vinculo" << okCancelar << "" << false;
}

void tst_FormTelaReal::rajadasQueFecham()
{
    QFETCH(QString, formulario);
    QFETCH(QStringList, xdotool);
    QFETCH(QString, sob);
    QFETCH(bool, teclado);
    Bancada b;
    QWidget principal; // the window the form is shown over, as the program's
    auto *campoSob = new QLineEdit(&principal);
    principal.show();
    QVERIFY(VoltaAtiva(&principal));
    bool encerrou = false;
    const auto termina = setTerminaPrograma([&encerrou] { encerrou = true; });
    std::unique_ptr<EntryForm> form;
    QString esperado; // the one box expected
    if (formulario == QLatin1String("responsavel")) {
        b.presenter.reset();
        b.caixas = std::make_unique<CaixasReais>();
        gravaResponsavel();
        auto *resp = new TfmDadosResp;
        form.reset(resp);
        form->show();
        QVERIFY(VoltaAtiva(form.get()));
        ClicaPelaTela(resp->deEmail);
        QTest::keyClick(resp->deEmail, Qt::Key_End);
        if (xdotool.first() == QLatin1String("key"))
            QTest::keyClick(resp->deEmail, Qt::Key_Z);
    } else if (formulario == QLatin1String("estabelecimento")) {
        esperado = textoDaMensagem(QStringLiteral("3687"));
        b.presenter.reset();
        b.caixas = std::make_unique<CaixasReais>();
        insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"},
                                                                     {"CoCNPJSindical", ""},
                                                                     {"VaGlobalSindical", ""}}));
        auto *estab = new TfmDadosEstab;
        estab->AnoEstab = QStringLiteral("2010");
        estab->InscricaoEstab = QStringLiteral("11222333000181");
        estab->PrefixoEstab = QStringLiteral("01");
        if (teclado)
            b.caixas->respondePeloTeclado();
        else
            b.caixas->responde(QStringLiteral("OK"));
        form.reset(estab);
        form->show();
        QVERIFY(VoltaAtiva(form.get()));
        ClicaPelaTela(estab->deRazao);
        if (xdotool.contains(QLatin1String("space")) || xdotool.contains(QLatin1String("Return")))
            estab->BtOk->setFocus();
    } else {
        b.abreComCaixas({});
        b.w(xdotool.contains(QLatin1String("space")) || xdotool.contains(QLatin1String("Return")) ? "BtOk"
                                                                                                 : "deNomeEmpregado")
            ->setFocus();
    }
    QWidget *janela = b.form ? static_cast<QWidget *>(b.form.get()) : form.get();
    // xdotool returns once the X server has the keys; they wait in the queue until the loop runs again.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), xdotool), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(!janela->isVisible(), qPrintable(b.caixas->textos.join(QLatin1String(" | "))), kEsperaTela);
    QCOMPARE(static_cast<QDialog *>(janela)->result(), int(QDialog::Accepted));
    QTRY_VERIFY2_WITH_TIMEOUT(!TeclasRetidas(), "teclas ainda retidas", kEsperaTela); // every key handed on, none left for the next window
    QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(&principal), qPrintable(EstadoDaTela()), kEsperaTela);
    // Once every key is handed on: a box the second key brought is among them.
    QCOMPARE(b.caixas->textos.join(QLatin1String(" | ")), esperado);
    QVERIFY(!encerrou);
    if (formulario == QLatin1String("responsavel"))
        QVERIFY(campoResponsavel("TxEMailRespArquivo").endsWith(QLatin1Char('z')));
    if (!sob.isNull())
        QTRY_COMPARE_WITH_TIMEOUT(campoSob->text(), sob, kEsperaTela);
    form.reset();
    setTerminaPrograma(termina);
}

// The CPF copied elsewhere (the X selection) and pasted with the middle button into the empty edit, the press
// on its blanks: the number goes in whole, from the first digit.
void tst_FormTelaReal::colagemDoBotaoDoMeioNoCpf()
{
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *antes = new QLineEdit(&janela);
    auto *cpf = new MaskEdit(&janela, QStringLiteral("999.999.999-99;0;"));
    l->addWidget(antes);
    l->addWidget(cpf);
    janela.show();
    QVERIFY(VoltaAtiva(&janela));
    antes->setFocus();
    QClipboard *area = QGuiApplication::clipboard();
    QVERIFY(area->supportsSelection());
    area->setText(QStringLiteral("11144477735"), QClipboard::Selection);
    const QPoint onde = cpf->mapTo(&janela, QPoint(cpf->width() - 4, cpf->height() / 2));
    QTest::mousePress(janela.windowHandle(), Qt::MiddleButton, {}, onde);
    QTest::mouseRelease(janela.windowHandle(), Qt::MiddleButton, {}, onde);
    QTRY_COMPARE_WITH_TIMEOUT(cpf->textoArmazenado(), QStringLiteral("11144477735"), kEsperaTela);
    QCOMPARE(cpf->displayText(), QStringLiteral("111.444.777-35"));
}

// An amount showing only its zero, and an amount copied elsewhere (the X selection) pasted into it with the
// middle button: the amount takes the zero's place, not a place beside it ("1.234,560,00").
void tst_FormTelaReal::colagemDoBotaoDoMeioNoValorZerado()
{
    InstalaLinhaUnica(); // as the program's application object does
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *antes = new QLineEdit(&janela);
    auto *valor = new MoneyEdit(&janela);
    valor->mostraArmazenado(QStringLiteral("000000000"));
    l->addWidget(antes);
    l->addWidget(valor);
    janela.show();
    QVERIFY(VoltaAtiva(&janela));
    antes->setFocus();
    const QPoint onde = valor->mapTo(&janela, QPoint(valor->width() / 4, valor->height() / 2));
    QTest::mousePress(janela.windowHandle(), Qt::MiddleButton, {}, onde);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), valor, kEsperaTela);
    QClipboard *area = QGuiApplication::clipboard();
    QVERIFY(area->supportsSelection());
    area->setText(QStringLiteral("1.234,56"), QClipboard::Selection);
    QTest::mouseRelease(janela.windowHandle(), Qt::MiddleButton, {}, onde);
    QTRY_COMPARE_WITH_TIMEOUT(valor->text(), QStringLiteral("1.234,56"), kEsperaTela);
    QCOMPARE(valor->textoArmazenado(), QStringLiteral("000123456"));
}

// A refusal in the establishment form told once, over the field's own page, with the keys the clerk types:
// the month refused by Alt+O (the save does not tell it again over another page), the share above 100
// left by Ctrl+Tab (the way back with Ctrl+Shift+Tab does not judge it again).
void tst_FormTelaReal::recusaDoEstabelecimentoUmaVez_data()
{
    QTest::addColumn<QVariantMap>("mudancas");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("teclas"); // xdotool's keys, after the value typed
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("aba");   // after the keys
    QTest::addColumn<QString>("foco");
    QTest::newRow("month 13, Alt+O") << QVariantMap{} << "deDataBase" << "13" << QStringList{"alt+o"} << "0071"
                                     << "tEconomicas" << "deDataBase";
    QTest::newRow("PAT 150, Ctrl+Tab, Ctrl+Shift+Tab")
        << QVariantMap{{"InParticipaPAT", "1"}, {"NuVinculoPatMaior5", "4"}} << "deServProprio" << "150"
        << QStringList{"ctrl+Tab", "ctrl+shift+Tab"} << "3521" << "tEconomicas3" << "dePATVincMaior5";
}

void tst_FormTelaReal::recusaDoEstabelecimentoUmaVez()
{
    QFETCH(QVariantMap, mudancas);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, teclas);
    QFETCH(QString, codigo);
    Bancada b;
    b.presenter.reset();
    b.caixas = std::make_unique<CaixasReais>();
    b.caixas->responde(QStringLiteral("OK")); // the refusal, once
    QVariantMap estab = estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}});
    estab.insert(mudancas);
    insereLinha(QStringLiteral("bd8emp"), estab);
    auto form = std::make_unique<TfmDadosEstab>();
    form->AnoEstab = QStringLiteral("2010");
    form->InscricaoEstab = QStringLiteral("11222333000181");
    form->PrefixoEstab = QStringLiteral("01");
    form->show();
    QVERIFY(VoltaAtiva(form.get()));
    auto *edit = form->findChild<QLineEdit *>(campo);
    form->mostraAba(edit);
    ClicaPelaTela(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, valor);
    QStringList abasDasCaixas;
    b.caixas->antesDoClique = [&] {
        abasDasCaixas << form->findChild<QTabWidget *>(QStringLiteral("pcInformacoes"))->currentWidget()->objectName();
    };
    for (const QString &t : std::as_const(teclas)) {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), t}), 0);
        // The keys wait in the X queue until the loop runs; a box they bring is answered meanwhile.
        QTest::qWait(500);
        QVERIFY(VoltaAtiva(form.get()));
    }
    QCOMPARE(b.caixas->textos.join(QLatin1String(" | ")), textoDaMensagem(codigo));
    QTEST(abasDasCaixas.join(QLatin1Char(' ')), "aba");
    QTEST(form->findChild<QTabWidget *>(QStringLiteral("pcInformacoes"))->currentWidget()->objectName(), "aba");
    QTEST(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), "foco");
    form.reset();
}

GDVORN_TESTE_TELA_REAL(tst_FormTelaReal)
#include "tst_FormTelaReal.moc"
