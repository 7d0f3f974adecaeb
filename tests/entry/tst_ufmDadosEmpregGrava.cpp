// Saving and deleting a link through the link form, offscreen: a new link typed tab by tab and stored with
// the establishment's counts, opened again and deleted; the checks only the save runs; the cross-link
// checks; the faults of posting (a refused key keeps the form, a failed count undoes the link); and clicks and
// keys that arrive together, handled as one by one.

#include "BancadaDadosEmpreg.h"
#include "Rajada.h"
#include "SomenteLeitura.h"

#include "app/base/Database.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Month names in calendar order, index 0 being January, spelled as the field and control names
// spell them (so "Marco" has no cedilla); names such as "VaMarcoEmpregado", "edMarco" and
// "deHorasMarco" are built from them.
const char *const kMeses[12] = {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho",
                                "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Runs one SQL statement on the application's own connection. Any failure stops the whole test
// program through qFatal, because the triggers it creates and drops are preconditions of the test
// that uses them.
void executa(const QString &sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
}

// Months from `de` (1-12) on without pay and hours.
QVariantMap semPagamentoDesde(int de, QVariantMap m = {})
{
    // `de` is 1-based. For de = 7 the loop runs over indices 6 to 11, July to December; de = 1
    // blanks the whole year.
    for (int i = de - 1; i < 12; ++i) {
        // Pay is always set to nine zeros, replacing any pay the caller put in `m` for that month.
        m.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(kMeses[i])), QStringLiteral("000000000"));
        const QString horas = QStringLiteral("HoTrabalhadas%1").arg(QLatin1String(kMeses[i]));
        // Hours are filled only when the caller gave none, so a caller can keep hours in an unpaid
        // month. The "hours in a month without pay" row keeps "010" in December this way.
        if (!m.contains(horas))
            m.insert(horas, QStringLiteral("000"));
    }
    return m;
}

// A real mouse click rather than a call to a slot, so the focus leaves the current field as a
// user's click would and that field's exit handling runs first.
void clicaOk(BancadaDadosEmpreg &b) { QTest::mouseClick(b.w<QPushButton>("BtOk"), Qt::LeftButton); }

// Three leaves of a month each, in March, May and July.
QVariantMap tresAfastamentos(QVariantMap m = {})
{
    // Dates are ddmm, each leave covering a whole month. QtDiasAfas "093" is 31 + 31 + 31, the
    // days of March, May and July.
    const QVariantMap afastamentos{
        {"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"}, {"DaFinalPrimeiroAfas", "3103"},
        {"CoMotivoSeguAfas", "50"}, {"DaInicioSegundoAfas", "0105"},  {"DaFinalSegundoAfas", "3105"},
        {"CoMotivoTercAfas", "60"}, {"DaInicioTerceiroAfas", "0107"}, {"DaFinalTerceiroAfas", "3107"},
        {"QtDiasAfas", "093"}};
    // QMap::insert of a whole map replaces keys already in `m`, so the leave values win over any
    // leave fields the caller passed.
    m.insert(afastamentos);
    return m;
}

// The stored link, field by field; not the descriptions the checks write beside the codes.
QStringList linhaGravada()
{
    // Reads the first row of bd8vinc; the tests that call this hold a single stored link.
    Table t(QStringLiteral("bd8vinc"));
    t.Open();
    t.First();
    QStringList campos;
    // Each field becomes "Name=value", so comparing two snapshots names the field that changed.
    for (const QString &campo : t.FieldNames())
        if (!campo.startsWith(QLatin1String("Txt")) && campo != QLatin1String("NoMunicipioTrabalho") &&
            campo != QLatin1String("SgUfTrabalho"))
            campos << campo + QLatin1Char('=') + t.FieldByName(campo).AsString();
    return campos;
}

} // namespace

// Each slot builds its own BancadaDadosEmpreg, so no form or widget state carries from one test to
// the next. QtTest pairs every slot ending in _data with the slot of the same name and runs it
// once per row.
class tst_ufmDadosEmpregGrava : public QObject {
    Q_OBJECT

private slots:
    void vinculoDoComecoAoFim()
    {
        // The bancada is built before the establishment row is inserted, and the inserted row
        // starts with zero links.
        BancadaDadosEmpreg b;
        // Starting from zero links makes the count read 000001 after the save and 000000 after the
        // delete, which proves each was counted exactly once.
        insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste({{"NuVinculosEstabelecimento", "000000"}}));
        // The establishment form hands a new link over: no PIS in the context.
        b.mostra(QString());
        // A new link starts at the PIS. A stored link opened later starts at the name instead.
        QCOMPARE(b.foco(), QStringLiteral("dePisPasep"));

        b.digitaESai("dePisPasep", kPisBancada);
        b.digitaESai("deNomeEmpregado", QStringLiteral("MARIA DA SILVA"));
        b.digitaESai("deNascimento", QStringLiteral("20071985"));
        b.digitaESai("deRaca", QStringLiteral("2"));
        // After the race code the focus lands on the "Sim" radio. The test moves it to "Não",
        // checks it with Space and leaves with Tab, which the stored InDeficienteFisico "2"
        // reflects.
        QCOMPARE(b.foco(), QStringLiteral("dgDeficienciaSim"));
        b.w("dgDeficienciaNao")->setFocus();
        QTest::keyClick(b.w("dgDeficienciaNao"), Qt::Key_Space);
        QTest::keyClick(b.w("dgDeficienciaNao"), Qt::Key_Tab);
        QCOMPARE(b.foco(), QStringLiteral("cbSexo"));
        // Combo index 1 is what the expected map pairs with InSexo "2".
        b.w<QComboBox>("cbSexo")->setCurrentIndex(1);
        QTest::keyClick(b.w("cbSexo"), Qt::Key_Tab);
        b.digitaESai("deNacionalidade", QStringLiteral("10"));
        QCOMPARE(b.foco(), QStringLiteral("deInstrucao"));
        b.digitaESai("deInstrucao", QStringLiteral("07"));
        QCOMPARE(b.foco(), QStringLiteral("deCarteiraTrab"));
        b.digitaESai("deCarteiraTrab", QStringLiteral("12345678"));
        b.digitaESai("deCarteiraTrabSerie", QStringLiteral("12345"));
        // An empty CPF is accepted here with no box. It is stored as eleven zeros, matching the
        // link type entered later.
        b.digitaESai("deCPF", QString());
        b.digitaESai("deUsoEmpregado", QString());
        QCOMPARE(b.foco(), QStringLiteral("deAdmissao"));
        // The failure message joins the texts of every box shown, so a stray warning is visible in
        // the test log.
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));

        b.digitaESai("deAdmissao", QStringLiteral("01022005"));
        b.digitaESai("deTipoAdmissao", QStringLiteral("2"));
        // "1500" is stored as VaSalContratualEmpregado "000150000": nine digits, the last two
        // being cents.
        b.digitaESai("edSalario", QStringLiteral("1500"));
        b.digitaESai("deHoras", QStringLiteral("44"));
        b.digitaESai("deTipoSalContratual", QStringLiteral("1"));
        b.digitaESai("deCBO", QStringLiteral("411010"));
        QCOMPARE(b.foco(), QStringLiteral("deVinculo"));
        // A link type that needs no CPF.
        b.digitaESai("deVinculo", QStringLiteral("20"));
        b.digitaESai("deCodDeslig", QString());
        // After an empty dismissal code the focus skips the dismissal date and goes to the
        // work-place municipality.
        QCOMPARE(b.foco(), QStringLiteral("deMunicipioTrabalho"));
        b.digitaESai("deMunicipioTrabalho", QStringLiteral("3550308"));
        QCOMPARE(b.foco(), QStringLiteral("dePrimCod"));
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));

        // With no leave days, leaving the count jumps the focus to the union CNPJ. The stored
        // QtDiasAfas is "000".
        b.digitaESai("deAfastQtDias", QString());
        QCOMPARE(b.foco(), QStringLiteral("deCNPJSindical"));
        b.digitaESai("deCNPJSindical", QStringLiteral("33222111000100"));
        // "15,00" is stored as the eight-digit VaGlobalSindical "00001500".
        b.digitaESai("deValorSindical", QStringLiteral("15,00"));
        QCOMPARE(b.foco(), QStringLiteral("dbrSindicalizadoSim"));
        b.w("dbrSindicalizadoNao")->setFocus();
        QTest::keyClick(b.w("dbrSindicalizadoNao"), Qt::Key_Space);
        QTest::keyClick(b.w("dbrSindicalizadoNao"), Qt::Key_Tab);
        QCOMPARE(b.foco(), QStringLiteral("deCNPJAssistencial"));
        b.digitaESai("deValorConfederativa", QString());
        QCOMPARE(b.foco(), QStringLiteral("edJaneiro"));
        // Every month gets 1500 with empty hours. January is stored as "000150000", and the hours
        // of March as "000".
        for (const char *mes : kMeses) {
            b.digitaESai(QByteArray("ed") + mes, QStringLiteral("1500"));
            b.digitaESai(QByteArray("deHoras") + mes, QString());
        }
        // The 13th-salary advance in month 11 and the final part in month 12, 750 each. The final
        // part is stored as "000075000".
        b.digitaESai("deMesAdiantamento", QStringLiteral("11"));
        b.digitaESai("edAdiantamento", QStringLiteral("750"));
        b.digitaESai("deMesParcelaFinal", QStringLiteral("12"));
        b.digitaESai("edParcelaFinal", QStringLiteral("750"));
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));

        clicaOk(b);
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));
        // A save with no box closes the form and leaves SemVinculos false, since the establishment
        // now has a link.
        QVERIFY(!b.form->isVisible());
        QVERIFY(!b.form->SemVinculos);
        QCOMPARE(campoEstabelecimento(QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000001"));
        // The foreign-worker count stays at zero for this link.
        QCOMPARE(campoEstabelecimento(QStringLiteral("NuEstrangeirosEstabelec")), QStringLiteral("00000"));
        const QVariantMap esperado{{"NoEmpregado", "MARIA DA SILVA"},
                                   {"InSexo", "2"},
                                   {"InDeficienteFisico", "2"},
                                   {"CoDeficienteFisico", "0"},
                                   {"CoCpfEmpregado", "00000000000"},
                                   {"DaDesligamentoEmpregado", "0000"},
                                   {"CoCausaDesligamento", "00"},
                                   {"VaSalContratualEmpregado", "000150000"},
                                   {"VaJaneiroEmpregado", "000150000"},
                                   {"Va13ParcelaFinalEmpregado", "000075000"},
                                   {"VaAvisoPrevioEmpregado", "000000000"},
                                   {"VaGlobalSindical", "00001500"},
                                   {"VaGlobalFerias", "00000000"},
                                   {"HoTrabalhadasMarco", "000"},
                                   {"QtDiasAfas", "000"},
                                   {"InSindicalizadoVinculo", "2"},
                                   {"CoMunicipioTrabalho", "3550308"},
                                   {"SgUfTrabalho", "SP"},
                                   {"AnBase", "2010"},
                                   {"CoCgcVinculado", "00000000000000"}};
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QCOMPARE(campoGravado(kPisBancada, it.key()), it.value().toString());

        // Opened again as the employee list will open it: the same values.
        QVariantMap chave;
        // These are the four fields the test passes as the key, read back from the stored row.
        for (const char *c : {"DaAdmissaoEmpregado", "NoEmpregado", "DaDesligamentoEmpregado", "CoCbo"})
            chave.insert(QLatin1String(c), campoGravado(kPisBancada, QLatin1String(c)));
        b.mostra(kPisBancada, chave);
        QCOMPARE(b.foco(), QStringLiteral("deNomeEmpregado"));
        QCOMPARE(b.ed("deNomeEmpregado")->text(), QStringLiteral("MARIA DA SILVA"));
        // The stored "000150000" comes back with Brazilian separators as "1.500,00". The text is
        // trimmed before comparing.
        QCOMPARE(b.ed("edSalario")->text().trimmed(), QStringLiteral("1.500,00"));
        QCOMPARE(b.ed("deValorSindical")->text().trimmed(), QStringLiteral("15,00"));
        // The municipality name shown is looked up from the stored code 3550308.
        QCOMPARE(b.ed("deNomeMunicipioTrabalho")->text(), QStringLiteral("SÃO PAULO"));
        QCOMPARE(b.w<QComboBox>("cbSexo")->currentIndex(), 1);
        QVERIFY(b.w<QPushButton>("BtExcluir")->isEnabled());

        // Excluir: No keeps it, Yes deletes the only link.
        b.presenter->answer(MessageButton::No);
        QTest::mouseClick(b.w<QPushButton>("BtExcluir"), Qt::LeftButton);
        QCOMPARE(b.presenter->boxes.last().text, QStringLiteral("Deseja excluir o vínculo?"));
        QCOMPARE(b.foco(), QStringLiteral("deNomeEmpregado"));
        QVERIFY(b.form->isVisible());
        b.presenter->answer(MessageButton::Yes);
        QTest::mouseClick(b.w<QPushButton>("BtExcluir"), Qt::LeftButton);
        QVERIFY(!b.form->isVisible());
        // Deleting the only link removes the row, brings the establishment count back to 000000
        // and sets SemVinculos.
        QCOMPARE(vinculosGravados(), 0);
        QCOMPARE(campoEstabelecimento(QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000000"));
        QVERIFY(b.form->SemVinculos);
    }

    void armazenadoSemMudancaGrava()
    {
        BancadaDadosEmpreg b;
        // abre() stores a link and opens it. Saving it untouched must not add a second row or
        // count it twice.
        b.abre();
        clicaOk(b);
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));
        QVERIFY(!b.form->isVisible());
        QCOMPARE(vinculosGravados(), 1);
        // "000100000" is the December pay abre() stored, 1.000,00, written back unchanged.
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("VaDezembroEmpregado")), QStringLiteral("000100000"));
        QCOMPARE(campoEstabelecimento(QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000001"));
    }

    // Each masked field typed through its mask with the keys: the edit shows the mask's literals, the saved
    // row holds exactly the digits typed. The rows "clicked" start from an empty field clicked at its right
    // end, past its blanks, instead of entered by Tab: the keys typed next go in all the same.
    void mascarasGravamOsDigitos_data()
    {
        // These are the control typed, the stored changes applied first, the digits typed, the
        // text the mask shows, the stored field, and whether the field is entered by a click.
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QVariantMap>("mudancas");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("exibido");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("clicado");
        // The leave-date rows start from the three month-long leaves, and each typed date (for
        // example 0203) falls inside its own leave month.
        const QVariantMap afastado = tresAfastamentos();
        const QVariantMap sindicalizado{{"InSindicalizadoVinculo", "1"}, {"CoCNPJPrimAssociativa", "33222111000100"},
                                        {"VaGlobalPrimAssociativa", "00002000"}};
        auto linha = [](const char *controle, const QVariantMap &mudancas, const char *digitado, const char *exibido,
                        const char *campo, bool clicado = false) {
            // The " clicked" suffix keeps the two rows for the same control distinct as data tags.
            QTest::addRow("%s%s", controle, clicado ? " clicked" : "")
                << QString::fromLatin1(controle) << mudancas << QString::fromLatin1(digitado)
                << QString::fromLatin1(exibido) << QString::fromLatin1(campo) << clicado;
        };
        linha("deNascimento", {}, "20061985", "20/06/1985", "DaNascimentoEmpregado");
        linha("deNacionalidade", {{"AnChegadaEmpregado", "2001"}}, "21", "21", "CoNacionalidade");
        linha("deAnoChegada", {{"CoNacionalidade", "21"}, {"AnChegadaEmpregado", "1999"}}, "2001", "2001",
              "AnChegadaEmpregado");
        linha("deCarteiraTrab", {}, "87654321", "87654321", "NuCartTrabEmpregado");
        linha("deCPF", {}, "11144477735", "111.444.777-35", "CoCpfEmpregado");
        linha("deAdmissao", {}, "01032006", "01/03/2006", "DaAdmissaoEmpregado");
        linha("deTipoAdmissao", {{"CoTipoAdmissao", "6"}}, "2", "2", "CoTipoAdmissao");
        linha("deHoras", {}, "40", "40", "HoSemanaisEmpregado");
        linha("deTipoSalContratual", {{"CoTipoSalarioContratual", "2"}}, "1", "1", "CoTipoSalarioContratual");
        linha("deCBO", {}, "411005", "4110-05", "CoCbo");
        // The day-month dismissal date keeps the mask's trailing slash in the display: "3112"
        // shows as "31/12/".
        linha("deDataDeslig", {{"CoCausaDesligamento", "12"}, {"DaDesligamentoEmpregado", "3012"}}, "3112", "31/12/",
              "DaDesligamentoEmpregado");
        linha("deMunicipioTrabalho", {}, "3509502", "35-09502", "CoMunicipioTrabalho");
        linha("dePrimInicio", afastado, "0203", "02/03", "DaInicioprimeiroAfas");
        linha("dePrimFinal", afastado, "2803", "28/03", "DaFinalPrimeiroAfas");
        linha("deSegInicio", afastado, "0205", "02/05", "DaInicioSegundoAfas");
        linha("deSegFinal", afastado, "2805", "28/05", "DaFinalSegundoAfas");
        linha("deTerInicio", afastado, "0207", "02/07", "DaInicioTerceiroAfas");
        linha("deTerFinal", afastado, "2807", "28/07", "DaFinalTerceiroAfas");
        // The union CNPJ is emptied first, so the typed value is a change and is typed into an
        // empty field.
        linha("deCNPJSindical", {{"CoCNPJSindical", ""}}, "11444777000161", "11.444.777/0001-61", "CoCNPJSindical");
        QVariantMap semPrimeira = sindicalizado;
        // The first association is emptied while membership stays, so its CNPJ can be typed into
        // an empty field.
        semPrimeira.insert(QStringLiteral("CoCNPJPrimAssociativa"), QString());
        linha("deCNPJPrimeiroAssociativa", semPrimeira, "11444777000161", "11.444.777/0001-61",
              "CoCNPJPrimAssociativa");
        linha("deCNPJSegundoAssociativa", sindicalizado, "11444777000161", "11.444.777/0001-61",
              "CoCNPJSegAssociativa");
        linha("deCNPJAssistencial", {}, "11444777000161", "11.444.777/0001-61", "CoCNPJAssistencial");
        linha("deCNPJConfederativa", {}, "11444777000161", "11.444.777/0001-61", "CoCNPJConfederativa");
        // Each clicked row starts from a stored value the mask shows as empty text, such as eleven
        // zero digits for the CPF or "0000" for the arrival year. The test asserts this before
        // clicking.
        linha("deCPF", {{"CoCpfEmpregado", "00000000000"}}, "11144477735", "111.444.777-35", "CoCpfEmpregado", true);
        linha("deAnoChegada", {{"CoNacionalidade", "21"}, {"AnChegadaEmpregado", "0000"}}, "2001", "2001",
              "AnChegadaEmpregado", true);
        linha("deMunicipioTrabalho", {}, "3509502", "35-09502", "CoMunicipioTrabalho", true);
        linha("deCNPJAssistencial", {}, "11444777000161", "11.444.777/0001-61", "CoCNPJAssistencial", true);
    }
    void mascarasGravamOsDigitos()
    {
        QFETCH(QString, controle);
        QFETCH(QVariantMap, mudancas);
        QFETCH(QString, digitado);
        QFETCH(QString, exibido);
        QFETCH(QString, campo);
        QFETCH(bool, clicado);
        BancadaDadosEmpreg b;
        // true together with `mudancas` opens a stored link that carries those changes.
        b.abre(true, mudancas);
        const QByteArray nome = controle.toLatin1();
        QLineEdit *edit = b.ed(nome.constData());
        // Parking the focus on the help button before switching tabs means no other field is left
        // on the way to the one typed.
        b.w("BtAjuda")->setFocus();
        b.form->mostraAba(edit);
        if (clicado) {
            QCOMPARE(b.w<MaskEdit>(nome.constData())->textoArmazenado(), QString());
            // The click lands 4 pixels inside the right edge, at mid-height, which is past the
            // mask's blanks. The next check proves the click alone gave the edit the focus.
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
            QCOMPARE(b.foco(), controle);
            QTest::keyClicks(edit, digitado);
            QTest::keyClick(edit, Qt::Key_Tab);
        } else {
            b.digitaESai(nome.constData(), digitado);
        }
        // displayText() includes the mask's literals, such as the dots and dash of the CPF.
        QCOMPARE(edit->displayText(), exibido);
        // OK from the help button: only the field typed was left on the way.
        b.w("BtAjuda")->setFocus();
        clicaOk(b);
        QVERIFY2(!b.form->isVisible(), qPrintable(b.textos().join(QLatin1Char('|'))));
        // The saved field holds only the typed digits, with none of the literals shown.
        QCOMPARE(campoGravado(kPisBancada, campo), digitado);
    }

    // A stored link with every masked field filled shows each through its mask and, saved without a change,
    // stores each exactly as it was.
    void armazenadoMostraAsMascarasEGravaIgual()
    {
        BancadaDadosEmpreg b;
        // Every masked field holds a value, and the leave fields come from tresAfastamentos on top
        // of these changes.
        b.abre(true, tresAfastamentos({{"CoNacionalidade", "21"},
                                      {"AnChegadaEmpregado", "1999"},
                                      {"CoCpfEmpregado", "11144477735"},
                                      {"CoCausaDesligamento", "12"},
                                      {"DaDesligamentoEmpregado", "3112"},
                                      {"CoMunicipioTrabalho", "3509502"},
                                      {"InSindicalizadoVinculo", "1"},
                                      {"CoCNPJPrimAssociativa", "33222111000100"},
                                      {"VaGlobalPrimAssociativa", "00002000"},
                                      {"CoCNPJSegAssociativa", "11444777000161"},
                                      {"CoCNPJAssistencial", "11444777000161"},
                                      {"CoCNPJConfederativa", "11444777000161"}}));
        const QList<QPair<const char *, const char *>> exibidos{
            {"dePisPasep", "130.00000.00.2"},    {"deNascimento", "15/03/1980"},
            {"deNacionalidade", "21"},           {"deAnoChegada", "1999"},
            {"deCarteiraTrab", "12345678"},      {"deCPF", "111.444.777-35"},
            {"deAdmissao", "01/02/2005"},        {"deTipoAdmissao", "2"},
            {"deHoras", "44"},                   {"deTipoSalContratual", "1"},
            {"deCBO", "4110-10"},                {"deDataDeslig", "31/12/"},
            {"deMunicipioTrabalho", "35-09502"}, {"dePrimInicio", "01/03"},
            {"dePrimFinal", "31/03"},            {"deSegInicio", "01/05"},
            {"deSegFinal", "31/05"},             {"deTerInicio", "01/07"},
            {"deTerFinal", "31/07"},             {"deCNPJSindical", "33.222.111/0001-00"},
            {"deCNPJPrimeiroAssociativa", "33.222.111/0001-00"},
            {"deCNPJSegundoAssociativa", "11.444.777/0001-61"},
            {"deCNPJAssistencial", "11.444.777/0001-61"},
            {"deCNPJConfederativa", "11.444.777/0001-61"}};
        // Each control is checked against the text its mask should show for the stored value.
        for (const auto &[controle, exibido] : exibidos)
            QCOMPARE(b.ed(controle)->displayText(), QString::fromLatin1(exibido));
        // The snapshot is taken before saving. Any field re-encoded differently by the round trip
        // shows up as a differing "Name=value" entry.
        const QStringList antes = linhaGravada();
        clicaOk(b);
        QVERIFY2(!b.form->isVisible(), qPrintable(b.textos().join(QLatin1Char('|'))));
        QCOMPARE(linhaGravada(), antes);
    }

    void soOSalvamentoRecusa_data()
    {
        // Each row holds a value that the field's own exit check lets through; only the save
        // rejects it. The row also gives the message code expected, the tab made current and the
        // control focused.
        QTest::addColumn<QVariantMap>("mudancas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("focoFinal");
        QTest::newRow("hours left towards the tab bar")
            << QVariantMap{{"HoTrabalhadasJaneiro", "1a"}} << "0030" << "tRemuneracoes" << "deHorasJaneiro";
        QTest::newRow("hours in a month without pay")
            << semPagamentoDesde(12, {{"HoTrabalhadasDezembro", "010"}}) << "3677" << "tRemuneracoes"
            << "deHorasDezembro";
        QTest::newRow("not a member, with an association")
            << QVariantMap{{"CoCNPJPrimAssociativa", "33222111000100"}} << "3757" << "tSindicais"
            << "deCNPJPrimeiroAssociativa";
        QTest::newRow("part of a work-place code")
            << QVariantMap{{"CoMunicipioTrabalho", "355"}} << "0040" << "tVinculo" << "deMunicipioTrabalho";
    }
    void soOSalvamentoRecusa()
    {
        QFETCH(QVariantMap, mudancas);
        QFETCH(QString, codigo);
        QFETCH(QString, aba);
        QFETCH(QString, focoFinal);
        BancadaDadosEmpreg b;
        b.abre(true, mudancas);
        clicaOk(b);
        // Exactly one box, with the text of the row's code.
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(codigo)});
        QCOMPARE(b.aba(), aba);
        QCOMPARE(b.foco(), focoFinal);
        QVERIFY(b.form->isVisible());
        // The stored leave start still equals what the bancada recorded as stored, so the refused
        // save wrote nothing.
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("DaInicioprimeiroAfas")),
                 b.gravado.value(QStringLiteral("DaInicioprimeiroAfas")).toString());
    }

    void datasDoAfastamentoSoNaSaida_data()
    {
        QTest::addColumn<QVariantMap>("mudancas");
        QTest::addColumn<QString>("admissao"); // typed before the save; empty: none
        // A single March leave of 15 days, 1 to 15 March.
        const QVariantMap afastamento{{"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"},
                                      {"DaFinalPrimeiroAfas", "1503"}, {"QtDiasAfas", "015"}};
        QVariantMap admitidoEmMarco = afastamento;
        // January and February are made unpaid, so an admission on 15 March agrees with the pay.
        for (const char *mes : {"Janeiro", "Fevereiro"}) {
            admitidoEmMarco.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(mes)), QStringLiteral("000000000"));
            admitidoEmMarco.insert(QStringLiteral("HoTrabalhadas%1").arg(QLatin1String(mes)), QStringLiteral("000"));
        }
        // The leave, checked when it was typed, begins before the admission typed afterwards ("3632" on exit).
        QTest::newRow("admission typed after the leave") << admitidoEmMarco << "15032010";
        // The end date, 5 February, is before the start date, 10 February. Both are stored
        // directly, so no exit check ever saw them.
        QVariantMap fimAntes = afastamento;
        fimAntes.insert("DaInicioprimeiroAfas", "1002");
        fimAntes.insert("DaFinalPrimeiroAfas", "0502");
        // An empty admission means nothing is typed before the save.
        QTest::newRow("end before the start") << fimAntes << "";
    }
    void datasDoAfastamentoSoNaSaida()
    {
        QFETCH(QVariantMap, mudancas);
        QFETCH(QString, admissao);
        BancadaDadosEmpreg b;
        b.abre(true, mudancas);
        // The admission is typed on its own tab and must raise no box on exit, even though the
        // leave already stored now begins before it.
        if (!admissao.isEmpty()) {
            b.vaiPara("tAdmissao");
            b.digitaESai("deAdmissao", admissao);
            QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));
        }
        clicaOk(b);
        // The save itself runs no leave-date check, so it closes with no box and stores the leave
        // dates exactly as given.
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));
        QVERIFY(!b.form->isVisible());
        for (const char *nome : {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas"})
            QCOMPARE(campoGravado(kPisBancada, QLatin1String(nome)), mudancas.value(QLatin1String(nome)).toString());
        if (!admissao.isEmpty())
            QCOMPARE(campoGravado(kPisBancada, QStringLiteral("DaAdmissaoEmpregado")), admissao);
    }

    // A field whose check runs only when it is left forward, holding a value that cannot be (a day that does
    // not exist, a code in no table), left backward, towards another tab or by a click on a tab: Ok refuses it
    // with its message and the focus on it, and the stored link stays as it was.
    void impossivelDeixadoParaTras_data()
    {
        // The column values are the control, the impossible value, how the field is left, the
        // message code expected at Ok, and the stored field that must stay unchanged.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("saida"); // "shift+tab", "ctrl+tab" or "aba" (a click on the next tab)
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nomeGravado");
        const auto linha = [](const char *campo, const char *valor, const char *saida, const char *codigo,
                              const char *gravado) {
            QTest::addRow("%s %s, %s", campo, valor, saida)
                << QString::fromLatin1(campo) << QString::fromLatin1(valor) << QString::fromLatin1(saida)
                << QString::fromLatin1(codigo) << QString::fromLatin1(gravado);
        };
        linha("dePrimInicio", "3102", "shift+tab", "3630", "DaInicioprimeiroAfas");
        linha("dePrimFinal", "3102", "shift+tab", "3630", "DaFinalPrimeiroAfas");
        linha("deSegCod", "99", "ctrl+tab", "3629", "CoMotivoSeguAfas");
        linha("deSegInicio", "3002", "shift+tab", "3630", "DaInicioSegundoAfas");
        linha("deSegFinal", "3104", "aba", "3630", "DaFinalSegundoAfas");
        linha("deTerCod", "98", "shift+tab", "3629", "CoMotivoTercAfas");
        linha("deTerInicio", "0013", "ctrl+tab", "3630", "DaInicioTerceiroAfas");
        linha("deTerFinal", "3206", "shift+tab", "3630", "DaFinalTerceiroAfas");
        linha("dePrimCod", "99", "ctrl+tab", "3629", "CoMotivoPrimAfas");
        linha("deNascimento", "31022000", "shift+tab", "0175", "DaNascimentoEmpregado");
        linha("deRaca", "7", "shift+tab", "0481", "CoTipoRaca");
        linha("deNacionalidade", "99", "ctrl+tab", "0181", "CoNacionalidade");
        linha("deInstrucao", "99", "shift+tab", "0201", "CoInstrucao");
        linha("deCPF", "12345678900", "shift+tab", "0210", "CoCpfEmpregado");
        linha("deAdmissao", "31022009", "ctrl+tab", "0390", "DaAdmissaoEmpregado");
        linha("deTipoAdmissao", "5", "shift+tab", "0220", "CoTipoAdmissao");
        linha("deTipoSalContratual", "9", "shift+tab", "0240", "CoTipoSalarioContratual");
        linha("deCBO", "999999", "aba", "0260", "CoCbo");
        linha("deCodDeslig", "99", "shift+tab", "0280", "CoCausaDesligamento");
        linha("deMunicipioTrabalho", "9999999", "shift+tab", "0090", "CoMunicipioTrabalho");
        linha("deMesAdiantamento", "13", "ctrl+tab", "0322", "Me13AdiantamentoEmpregado");
        linha("deMesParcelaFinal", "13", "aba", "0322", "Me13ParcelaFinalEmpregado");
    }
    void impossivelDeixadoParaTras()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, saida);
        QFETCH(QString, codigo);
        QFETCH(QString, nomeGravado);
        BancadaDadosEmpreg b;
        // The three leaves are stored, so the leave code and date fields of all three are filled
        // before one is replaced.
        b.abre(true, tresAfastamentos());
        // The stored value is read before typing, to prove afterwards that the refusal changed
        // nothing.
        const QString antes = campoGravado(kPisBancada, nomeGravado);
        QLineEdit *e = b.ed(qPrintable(campo));
        b.w("BtAjuda")->setFocus();
        b.form->mostraAba(e);
        // The focus reason says the field is entered by Tab. The old text is then selected and
        // deleted before typing.
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, valor);
        if (saida == QLatin1String("shift+tab")) {
            QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (saida == QLatin1String("ctrl+tab")) {
            QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
        } else {
            auto *abas = b.w<QTabWidget>("pcEmpregados");
            QTabBar *barra = abas->tabBar();
            // This is the next tab, wrapping to the first after the last. With 5 tabs and the 5th
            // current (index 4), it is index 0.
            const int proxima = abas->currentIndex() + 1 < abas->count() ? abas->currentIndex() + 1 : 0;
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(proxima).center());
        }
        // Lets the exit and any tab change finish before checking that no box appeared on the way
        // out.
        QCoreApplication::processEvents();
        QVERIFY2(b.presenter->boxes.isEmpty(), qPrintable(b.textos().join(QLatin1Char('|'))));
        // Alt+O is sent to whatever widget holds the focus after the exit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY(b.form->isVisible());
        // The field the focus stood on is left for Ok and judged first (the first cause tells of the base
        // year): the save's refusal comes last, once.
        QVERIFY(!b.textos().isEmpty());
        // Earlier boxes may come first. The last one must be the row's refusal, and it must appear
        // only once.
        QCOMPARE(b.textos().last(), textoDaMensagem(codigo));
        QCOMPARE(b.textos().count(textoDaMensagem(codigo)), 1);
        QCOMPARE(b.foco(), campo);
        QCOMPARE(campoGravado(kPisBancada, nomeGravado), antes);
    }

    void decimoTerceiroAltoAvisaEGrava()
    {
        BancadaDadosEmpreg b;
        // July to December are unpaid, and the 13th-salary advance and final part are 800,00 each.
        b.abre(true, semPagamentoDesde(7, {{"Va13AdiantamentoEmpregado", "000080000"},
                                           {"Va13ParcelaFinalEmpregado", "000080000"}}));
        clicaOk(b);
        // The box appears once, yet the form closes and stores the value, so this message does not
        // refuse the save.
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("3508"))});
        QVERIFY(!b.form->isVisible());
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("Va13ParcelaFinalEmpregado")), QStringLiteral("000080000"));
    }

    void semPagamentoNoAno()
    {
        BancadaDadosEmpreg b;
        // The whole year is unpaid, with no 13th salary and no months given for it.
        b.abre(true, semPagamentoDesde(1, {{"Va13AdiantamentoEmpregado", "000000000"},
                                           {"Va13ParcelaFinalEmpregado", "000000000"},
                                           {"Me13AdiantamentoEmpregado", "00"},
                                           {"Me13ParcelaFinalEmpregado", "00"}}));
        // setText changes March without the focus entering or leaving the field, so only the save
        // judges it.
        b.ed("edMarco")->setText(QStringLiteral("0,00"));
        clicaOk(b);
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("1674"))});
        QCOMPARE(b.aba(), QStringLiteral("tRemuneracoes"));
        // The refusal moves to the pay tab and focuses January, not March where the text was set.
        QCOMPARE(b.foco(), QStringLiteral("edJaneiro"));
        QCOMPARE(b.ed("edFevereiro")->text().trimmed(), QStringLiteral("0,00"));
        QVERIFY(b.form->isVisible());
    }

    void mesDoDesligamentoAcimaDaProporcao()
    {
        // Dismissed on 10 May with notice pay; May paid in full.
        BancadaDadosEmpreg b;
        // June onwards is unpaid, and cause 11 dismisses on 10 May with 500,00 of notice pay. The
        // 13th salary falls in months 04 and 05.
        b.abre(true, semPagamentoDesde(6, {{"CoCausaDesligamento", "11"},
                                           {"DaDesligamentoEmpregado", "1005"},
                                           {"VaAvisoPrevioEmpregado", "000050000"},
                                           {"Me13AdiantamentoEmpregado", "04"},
                                           {"Me13ParcelaFinalEmpregado", "05"}}));
        // "No" to the question keeps the form open: the message is shown, the focus goes to May
        // and tab changes are blocked.
        b.presenter->answer(MessageButton::No);
        clicaOk(b);
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("3776"))});
        QCOMPARE(b.foco(), QStringLiteral("edMaio"));
        QVERIFY(!b.form->TrocaAbaPermitida);
        // Every amount is shown as before, so the repeated save stores the same notice pay.
        QCOMPARE(b.ed("edAvisoPrevio")->text().trimmed(), QStringLiteral("500,00"));
        QCOMPARE(b.ed("edAbril")->text().trimmed(), QStringLiteral("1.000,00"));
        QCOMPARE(b.ed("edMaio")->text().trimmed(), QStringLiteral("1000,00")); // edited without separators
        // The second save is answered "Yes", shows the code 3777 box and stores May at
        // "000100000".
        b.presenter->answer(MessageButton::Yes);
        clicaOk(b);
        QVERIFY(b.mostrou(QStringLiteral("3777")));
        QVERIFY(!b.form->isVisible());
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("VaAvisoPrevioEmpregado")), QStringLiteral("000050000"));
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("VaMaioEmpregado")), QStringLiteral("000100000"));
    }

    void duplicado_data()
    {
        QTest::addColumn<QVariantMap>("outro");
        // The second row for the same PIS has the field the row names changed. The save must still
        // refuse with the admission focused.
        QTest::newRow("another year") << QVariantMap{{"AnBase", "2009"}};
        QTest::newRow("another prefix") << QVariantMap{{"NuPrefixoEstabelecimento", "02"}};
    }
    void duplicado()
    {
        QFETCH(QVariantMap, outro);
        BancadaDadosEmpreg b;
        // The other link is inserted before abre(), so the form's own link is saved while the
        // other already exists.
        insereLinha(QStringLiteral("bd8vinc"), vinculoDeTeste(kPisBancada, outro));
        b.abre();
        clicaOk(b);
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("1671"))});
        QCOMPARE(b.aba(), QStringLiteral("tAdmissao"));
        QCOMPARE(b.foco(), QStringLiteral("deAdmissao"));
        QVERIFY(b.form->isVisible());
    }

    void outrosDadosPessoais_data()
    {
        QTest::addColumn<QVariantMap>("outro");
        QTest::addColumn<QVariantMap>("proprio");
        QTest::addColumn<bool>("aviso");
        // The other link is under prefix "02" with an admission in March 2006. Each row's variants
        // are built by copying it.
        const QVariantMap outraAdmissao{{"NuPrefixoEstabelecimento", "02"}, {"DaAdmissaoEmpregado", "01032006"}};
        QVariantMap outroNascimento = outraAdmissao;
        outroNascimento.insert("DaNascimentoEmpregado", "16031980");
        QVariantMap semCpf = outraAdmissao;
        // A link type that needs no CPF.
        semCpf.insert("CoCpfEmpregado", "00000000000");
        semCpf.insert("CoVinculo", "20");
        QTest::newRow("another birth date") << outroNascimento << QVariantMap{} << true;
        QTest::newRow("the same data") << outraAdmissao << QVariantMap{} << false;
        QTest::newRow("neither has a CPF") << semCpf << QVariantMap{{"CoCpfEmpregado", "00000000000"}, {"CoVinculo", "20"}} << false;
    }
    void outrosDadosPessoais()
    {
        QFETCH(QVariantMap, outro);
        QFETCH(QVariantMap, proprio);
        QFETCH(bool, aviso);
        BancadaDadosEmpreg b;
        insereLinha(QStringLiteral("bd8vinc"), vinculoDeTeste(kPisBancada, outro));
        b.abre(true, proprio);
        clicaOk(b);
        // Only a differing birth date raises the box. In every row the form closes and both links
        // stay stored.
        QCOMPARE(b.textos(), aviso ? QStringList{textoDaMensagem(QStringLiteral("3761"))} : QStringList{});
        QVERIFY(!b.form->isVisible());
        QCOMPARE(vinculosGravados(), 2);
    }

    void okComCampoErradoMostraUmaVez()
    {
        BancadaDadosEmpreg b;
        b.abre();
        QLineEdit *nascimento = b.ed("deNascimento");
        nascimento->setFocus();
        nascimento->selectAll();
        // The digits are typed without leaving the field, so the only exit is the one caused by
        // clicking Ok.
        QTest::keyClicks(nascimento, QStringLiteral("01011800"));
        clicaOk(b);
        // The bad birth date gives one box, not one from the exit and another from the save.
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("0175"))});
        QCOMPARE(b.foco(), QStringLiteral("deNascimento"));
        QVERIFY(b.form->isVisible());
    }

    void aceleradorDoOkSobreCancelar()
    {
        BancadaDadosEmpreg b;
        b.abre(true, {{"NoEmpregado", "FULANO DE TAL"}});
        // The name is changed only through setText, so the stored name must still be the old one
        // at the end.
        b.ed("deNomeEmpregado")->setText(QStringLiteral("OUTRO NOME"));
        b.w("BtCancelar")->setFocus();
        // The key goes to the form itself with the focus on Cancel. The 300 ms wait lets any
        // queued handling run before the checks.
        QTest::keyClick(b.form.get(), Qt::Key_O, Qt::AltModifier);
        QTest::qWait(300);
        QVERIFY(b.form->isVisible());
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("NoEmpregado")), QStringLiteral("FULANO DE TAL"));
    }

    // A click on Ok and the keys typed at once after it, or keys typed ahead across the tabs, arrive together:
    // they are handled as when each comes alone, its timers run out before the next. A click on Ok saves,
    // whatever comes after it: a second click or a Space on the Ok of the form it closed presses nothing
    // there, and an accelerator presses its button before the keys behind it are handled.
    void rajadaComoUmaAUma_data()
    {
        // The columns are the starting control, the text typed there one key at a time, the number
        // of Ok clicks, the keys sent after them, whether the form ends closed, and the code of
        // the first box (empty for none).
        QTest::addColumn<QString>("campo"); // where the user is
        QTest::addColumn<QString>("digitado"); // typed there first, one key after the other
        QTest::addColumn<int>("cliquesOk");  // then clicks on Ok
        QTest::addColumn<QString>("teclas"); // and then these keys
        QTest::addColumn<bool>("fechou");
        QTest::addColumn<QString>("codigo"); // of the first box
        QTest::newRow("Ok clicked, then Tab") << "deNomeEmpregado" << "A" << 1 << "\t" << true << "";
        QTest::newRow("across the tabs, a monthly pay refused")
            << "deValorConfederativa" << "" << 0 << "\t1000\t\t9,9,9\t1200\t" << false << "0040";
        QTest::newRow("Ok clicked twice") << "deNomeEmpregado" << "A" << 2 << "" << true << "";
        QTest::newRow("Ok clicked, then Space") << "deNomeEmpregado" << "A" << 1 << " " << true << "";
        // alt() builds an Alt-modified key, so the keys here are two accelerators in a row.
        QTest::newRow("Alt+O, Alt+E") << "deNomeEmpregado" << "A" << 0 << alt('o') + alt('e') << true << "";
        QTest::newRow("name edited, Alt+O, Tab") << "deNomeEmpregado" << "A" << 0 << alt('o') + "\t" << true << "";
    }
    void rajadaComoUmaAUma()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(int, cliquesOk);
        QFETCH(QString, teclas);
        QFETCH(bool, fechou);
        QFETCH(QString, codigo);
        // Each call builds a fresh bancada, plays the same gestures with the given delivery, and
        // returns a summary of the end state along with the text of the expected first box.
        auto depois = [&](Entrega entrega) {
            int terminou = 0;
            // The program's end is replaced by a counter, so an end request is counted instead of
            // taking place. The old hook is restored before returning.
            const auto anterior = setTerminaPrograma([&terminou] { ++terminou; });
            BancadaDadosEmpreg b;
            b.abre();
            QLineEdit *edit = b.ed(qPrintable(campo));
            b.form->mostraAba(edit);
            edit->setFocus();
            // The cursor goes to the end of the text without selecting, so the typed text is
            // appended.
            edit->end(false);
            QTest::keyClicks(edit, digitado);
            QList<Gesto> g;
            // Each Ok click is one gesture aimed at the Ok button, followed by the gestures parsed
            // from the key string.
            for (int i = 0; i < cliquesOk; ++i)
                g << Gesto{b.w("BtOk"), {}};
            g << gestos(teclas);
            executaNaJanela(b.form.get(), g, entrega);
            QStringList meses;
            for (const char *nome : {"edJaneiro", "edFevereiro", "edMarco"})
                meses << b.ed(nome)->text().trimmed();
            for (const char *nome : {"NoEmpregado", "VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado"})
                meses << campoGravado(kPisBancada, QLatin1String(nome));
            // The box expected first, read while the program's tables are open.
            const QString caixa = codigo.isEmpty() ? QString() : textoDaMensagem(codigo);
            const bool comVinculo = !campoGravado(kPisBancada, QStringLiteral("NoEmpregado")).isEmpty();
            setTerminaPrograma(anterior);
            // The tab and focus are reported only while the form is open, so a closed form gives
            // the same empty values in both deliveries.
            return std::pair{QStringLiteral("boxes: %1\nopen: %2\ntab: %3\nfocus: %4\nmonths, stored: %5\n"
                                            "link kept: %6\nended: %7")
                                 .arg(b.textos().join(QLatin1String(" | ")), b.form->isVisible() ? "yes" : "no",
                                      b.form->isVisible() ? b.aba() : QString(), b.form->isVisible() ? b.foco() : QString(),
                                      meses.join(QLatin1String(" | ")), comVinculo ? "yes" : "no",
                                      QString::number(terminou)),
                             caixa};
        };
        // The paused delivery is the one-at-a-time baseline. Its summary must show the expected
        // open or closed state and start with the expected box, or with none.
        const auto [umaAUma, caixa] = depois(Entrega::Pausada);
        QVERIFY2(umaAUma.contains(fechou ? QLatin1String("\nopen: no\n") : QLatin1String("\nopen: yes\n")),
                 qPrintable(umaAUma));
        QVERIFY2(umaAUma.startsWith(QStringLiteral("boxes: ") + (caixa.isEmpty() ? QStringLiteral("\n") : caixa)),
                 qPrintable(umaAUma));
        // The burst must end in exactly the same state, down to the boxes, stored months and end
        // count.
        QCOMPARE(depois(Entrega::Rajada).first, umaAUma);
    }

    void chaveRecusadaMantemOFormulario()
    {
        BancadaDadosEmpreg b;
        b.abre();
        // A temporary trigger makes every update of the stored link fail with a unique-constraint
        // message, while inserts are untouched.
        executa(QStringLiteral("CREATE TEMP TRIGGER chave BEFORE UPDATE ON bd8vinc.bd8vinc "
                               "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: bd8vinc'); END"));
        QTest::keyClicks(b.ed("deUsoEmpregado"), QStringLiteral("X"));
        clicaOk(b);
        // The refused write shows the code 1059 box. The form keeps the typed "X" and the
        // formatted pay, and nothing reaches the row.
        QCOMPARE(b.textos(), QStringList{textoDaMensagem(QStringLiteral("1059"))});
        QVERIFY(b.form->isVisible());
        QCOMPARE(b.ed("deUsoEmpregado")->text(), QStringLiteral("X"));
        QCOMPARE(b.ed("edJaneiro")->text().trimmed(), QStringLiteral("1.000,00"));
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("TxUsoEmpregado")), QString());
        // Once the key is free the same form saves what was typed.
        executa(QStringLiteral("DROP TRIGGER chave"));
        clicaOk(b);
        QVERIFY(!b.form->isVisible());
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("TxUsoEmpregado")), QStringLiteral("X"));
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("VaJaneiroEmpregado")), QStringLiteral("000100000"));
    }

    // A data folder that cannot be written refuses the post: the box names the folder, the form stays as it
    // was with what was typed, and the same form saves it once the folder can be written again.
    void pastaSemGravacaoMantemOFormulario()
    {
        BancadaDadosEmpreg b;
        b.abre();
        // The snapshot before the refused post must match the row read while the folder is
        // protected.
        const QString antes = linhaGravada().join(QLatin1Char('|'));
        QTest::keyClicks(b.ed("deUsoEmpregado"), QStringLiteral("X"));
        {
            // The folder is protected only within this block. The closing brace ends it before the
            // second Ok.
            SomenteLeitura pasta(b.programa->dados());
            // Checking the protection took hold keeps the test from passing without it.
            QVERIFY(pasta.protegida());
            clicaOk(b);
            QCOMPARE(b.presenter->boxes.size(), 1);
            QCOMPARE(b.presenter->boxes.first().kind, MessageKind::Error);
            // The folder in the box uses the platform's native separators.
            QVERIFY2(b.textos().first().contains(QDir::toNativeSeparators(b.programa->dados())),
                     qPrintable(b.textos().first()));
            QVERIFY(b.form->isVisible());
            // Ok stays enabled, so the same form can post again.
            QVERIFY(b.w("BtOk")->isEnabled());
            QCOMPARE(b.ed("deUsoEmpregado")->text(), QStringLiteral("X"));
            QCOMPARE(b.ed("edJaneiro")->text().trimmed(), QStringLiteral("1.000,00"));
            QCOMPARE(linhaGravada().join(QLatin1Char('|')), antes);
        }
        clicaOk(b);
        QVERIFY(!b.form->isVisible());
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("TxUsoEmpregado")), QStringLiteral("X"));
        QCOMPARE(campoGravado(kPisBancada, QStringLiteral("VaJaneiroEmpregado")), QStringLiteral("000100000"));
    }

    void falhaNasContagensNaoGravaOVinculo()
    {
        bool terminou = false;
        // The program's end is swapped for a flag, so the end request after the failed count can
        // be observed. The old hook is restored only after the bancada is destroyed.
        const auto anterior = setTerminaPrograma([&terminou] { terminou = true; });
        {
            BancadaDadosEmpreg b;
            // The third argument gives the establishment 7 links. The failed count must leave it
            // at 000007.
            b.abre(true, {}, {{"NuVinculosEstabelecimento", "000007"}});
            // The trigger aborts every update of the establishment row, so counting the save fails
            // after the link itself is posted.
            executa(QStringLiteral("CREATE TEMP TRIGGER contagem BEFORE UPDATE ON bd8emp.bd8emp "
                                   "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
            QTest::keyClicks(b.ed("deUsoEmpregado"), QStringLiteral("X"));
            clicaOk(b);
            QCOMPARE(b.presenter->boxes.size(), 1);
            // The single box is a database error box, and the program is asked to end.
            QVERIFY(b.presenter->boxes.first().text.startsWith(QStringLiteral("Erro BDE")));
            QVERIFY(terminou);
            // The link change is undone along with the failed count: "X" is not stored.
            QCOMPARE(campoGravado(kPisBancada, QStringLiteral("TxUsoEmpregado")), QString());
            QCOMPARE(campoEstabelecimento(QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000007"));
            // The trigger is dropped while the bancada still exists, before its destruction at the
            // end of the block.
            executa(QStringLiteral("DROP TRIGGER contagem"));
        }
        setTerminaPrograma(anterior);
    }
};

// QTEST_MAIN creates the application object and runs every private slot of the class, data-driven
// ones once per row.
QTEST_MAIN(tst_ufmDadosEmpregGrava)
#include "tst_ufmDadosEmpregGrava.moc"
