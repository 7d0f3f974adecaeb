// The bulk link wizards driven offscreen from the establishment list (Alt+F3, Alt+F4, Alt+F5): the
// pages, their refusals by message code, and what the finish leaves in the tables.

#include "app/base/Table.h"
#include "app/ufmAssistente.h"
#include "app/ugExcecao.h"
#include "entry/FormEdits.h"
#include "entry/ufmAssistentesVinculos.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmNovaDecl.h"
#include "entry/ugOperacoesVinculos.h"
#include "rules/ugRegrasInscricao.h"

#include "EstadoDosControles.h"
#include "FixtureVinculos.h"
#include "LinhasDeclaracao.h"
#include "ProgramaTeste.h"
#include "Rajada.h"
#include "RecusaDoMotor.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

const QString kAno = QStringLiteral("2010");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kCei = QStringLiteral("00000100000002");
const QString kNomeLongo = QStringLiteral("MARIA DAS DORES DE ALBUQUERQUE CAVALCANTI FERREIRA S"); // 52

QString textoMensagem(const QString &codigo)
{
    Table t(QStringLiteral("tb8msg"));
    t.Open();
    return t.FindKey({codigo}) ? t.FieldByName(QStringLiteral("TxMensagem")).AsString().trimmed() : codigo;
}

// A number valid both as a CNPJ and as a CEI.
QString valeComoAmbos()
{
    for (qint64 i = 100000000000;; ++i) {
        const QString t = QStringLiteral("00") + QString::number(i);
        if (CriticaInscricao(t) == QLatin1String("0050"))
            return t;
    }
}

template <typename T>
T *em(QDialog &janela, const char *pagina, const char *nome)
{
    QWidget *p = janela.findChild<QWidget *>(QLatin1String(pagina));
    T *c = p ? p->findChild<T *>(QLatin1String(nome)) : nullptr;
    if (!c)
        qFatal("%s.%s not found", pagina, nome);
    return c;
}

void clica(QDialog &janela, const char *pagina, const char *botao) { em<QPushButton>(janela, pagina, botao)->click(); }

// Chooses the item of the establishment with `inscricao` and `prefixo`.
void escolhe(QDialog &janela, const char *pagina, const char *combo, const QString &inscricao,
             const QString &prefixo = QStringLiteral("00"))
{
    auto *c = em<QComboBox>(janela, pagina, combo);
    for (int i = 0; i < c->count(); ++i) {
        const QStringList k = c->itemData(i).toStringList();
        if (k.value(1) == inscricao && k.value(2) == prefixo)
            c->setCurrentIndex(i);
    }
}

// Ticks the items whose line contains `texto` (each toggled by a click on its text).
void marca(QListWidget *lista, const QString &texto, int vezes = -1)
{
    for (int i = 0; i < lista->count() && vezes != 0; ++i)
        if (lista->item(i)->text().contains(texto)) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
            --vezes;
        }
}

QString pagina(QDialog &janela) { return static_cast<TfmAssistente &>(janela).PaginaAtual()->objectName(); }

} // namespace

class tst_ufmAssistentesVinculos : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_programa = std::make_unique<ProgramaTeste>();
        m_lista = std::make_unique<TfmConEstab>();
        m_lista->EscolheTipoInscricao = [] { return QStringLiteral("chooser of the list"); };
        m_caixas.boxes.clear();
        gravaEstab(kAno, kCnpj, "00", "ACME", {{"InVornNegEstabelecimento", "0"}, {"NuEstrangeirosEstabelec", "00000"}});
        gravaEstab(kAno, kCnpj, "01", "ACME FILIAL", {{"InVornNegEstabelecimento", "0"}});
        gravaVinculo(kAno, kCnpj, "00", "10000000001", "BETO", {{"NuSequencialRegistro", "000001"}});
        gravaVinculo(kAno, kCnpj, "00", "10000000001", "BETO", {{"NuSequencialRegistro", "000002"}});
        gravaVinculo(kAno, kCnpj, "00", "20000000002", kNomeLongo, {{"CoNacionalidade", "20"}});
        gravaVinculo(kAno, kCnpj, "00", "00000000000", "ZELIA SEM PIS");
        gravaVinculo(kAno, kCnpj, "01", "10000000001", "BETO", {{"CoVinculo", "10"}});
    }
    void cleanup()
    {
        m_lista.reset();
        m_programa.reset();
    }

    void exclusaoDeDoisMarcados();
    void aceleradoresDaPagina03_data();
    void aceleradoresDaPagina03();
    void voltarReconstroiALista();
    void transferenciaParaNovoDestino_data();
    void transferenciaParaNovoDestino();
    void transferenciaQueColidiria_data();
    void transferenciaQueColidiria();
    void alteraCodigoDeTodos();
    void recusas_data();
    void recusas();
    void marcarCustaOMesmoEmListaGrande();
    void voltarDoCodigoMantemAEscolha_data();
    void voltarDoCodigoMantemAEscolha();
    void nadaEscolhidoPeloUsuario_data();
    void nadaEscolhidoPeloUsuario();
    void recusaDoMotorDevolveAPagina_data();
    void recusaDoMotorDevolveAPagina();

private:
    // Shows the list, presses Alt+`tecla` and lets `roteiro` drive the wizard; the windows the wizard opens
    // in turn are driven by `depois`, in order.
    void abre(Qt::Key tecla, ScriptedModal::Script roteiro, const QList<ScriptedModal::Script> &depois = {})
    {
        ScriptedModal janelas;
        janelas.then(std::move(roteiro));
        for (const ScriptedModal::Script &s : depois)
            janelas.then(s);
        m_lista->show();
        m_lista->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_lista.get()));
        QTest::keyClick(m_lista->mdInscricao, tecla, Qt::AltModifier);
        QTRY_VERIFY(!janelas.shown.isEmpty());
        QVERIFY(janelas.shown.size() > 1 || janelas.active);
        QTRY_VERIFY(!m_lista->isVisible()); // the list closes after the wizard
        m_janelas = janelas.shown;
    }
    bool ultima(const QString &codigo) const
    {
        return !m_caixas.boxes.isEmpty() && m_caixas.boxes.last().text.contains(textoMensagem(codigo));
    }

    std::unique_ptr<ProgramaTeste> m_programa;
    std::unique_ptr<TfmConEstab> m_lista;
    ScriptedPresenter m_caixas;
    QStringList m_janelas; // the windows the last wizard showed, itself first
};

void tst_ufmAssistentesVinculos::exclusaoDeDoisMarcados()
{
    abre(Qt::Key_F4, [](QDialog &j) {
        clica(j, "fmExclMult00", "btAvancar");
        escolhe(j, "fmExclMult01", "cbEstabelecimentos", kCnpj);
        clica(j, "fmExclMult01", "btAvancar");
        QCOMPARE(em<QLineEdit>(j, "fmExclMult02", "edNomeEstabelecimento")->text(), QStringLiteral("ACME"));
        em<QRadioButton>(j, "fmExclMult02", "rbNome")->setChecked(true);
        clica(j, "fmExclMult02", "btAvancar");
        auto *lista = em<TListaMarcada>(j, "fmExclMult03", "clVinculos");
        QCOMPARE(lista->count(), 4);
        QCOMPARE(lista->item(2)->text().left(52), kNomeLongo);
        // The second of the two links of the same PIS and admission, and the 52-character name.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
        marca(lista, kNomeLongo);
        clica(j, "fmExclMult03", "btAvancar");
        QCOMPARE(em<QLineEdit>(j, "fmExclMult04", "edTotalEmpregados")->text(), QStringLiteral("2"));
        clica(j, "fmExclMult04", "btConcluir");
    });
    QCOMPARE(m_caixas.boxes.last().text, QStringLiteral("2 Empregado(s) excluído(s) com sucesso."));
    QSqlQuery q(database());
    q.exec(QStringLiteral("SELECT NuPrefixoEstabelecimento || NoEmpregado || NuSequencialRegistro FROM bd8vinc.bd8vinc "
                          "ORDER BY 1"));
    QStringList ficaram;
    while (q.next())
        ficaram << q.value(0).toString();
    QCOMPARE(ficaram, (QStringList{"00BETO000001", "00ZELIA SEM PIS", "01BETO"}));
    QCOMPARE(campoEstab(kAno, kCnpj, "00", "NuVinculosEstabelecimento"), QStringLiteral("000002"));
    QCOMPARE(campoEstab(kAno, kCnpj, "00", "NuEstrangeirosEstabelec"), QStringLiteral("00000"));
}

// Page 03's Avançar and then Concluir by their accelerators: Alt+C is read on page 04, where it is Concluir,
// whether the keys come slowly or together.
void tst_ufmAssistentesVinculos::aceleradoresDaPagina03_data()
{
    QTest::addColumn<int>("entrega");
    QTest::newRow("slowly") << int(test::Entrega::Pausada);
    QTest::newRow("together") << int(test::Entrega::Rajada);
}

void tst_ufmAssistentesVinculos::aceleradoresDaPagina03()
{
    QFETCH(int, entrega);
    abre(Qt::Key_F4, [entrega](QDialog &j) {
        clica(j, "fmExclMult00", "btAvancar");
        escolhe(j, "fmExclMult01", "cbEstabelecimentos", kCnpj);
        clica(j, "fmExclMult01", "btAvancar");
        em<QRadioButton>(j, "fmExclMult02", "rbNome")->setChecked(true);
        clica(j, "fmExclMult02", "btAvancar");
        auto *lista = em<TListaMarcada>(j, "fmExclMult03", "clVinculos");
        marca(lista, kNomeLongo);
        // The clerk's window is the active one (the list the wizard was opened from may still hold the
        // activation offscreen).
        j.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &j);
        test::digitaNaJanela(&j, test::alt('a') + test::alt('c'), test::Entrega(entrega));
        QVERIFY(!j.isVisible());
    });
    QCOMPARE(m_caixas.textos().join(u'|'), QStringLiteral("1 Empregado(s) excluído(s) com sucesso."));
    QCOMPARE(campoEstab(kAno, kCnpj, "00", "NuVinculosEstabelecimento"), QStringLiteral("000003"));
}

void tst_ufmAssistentesVinculos::voltarReconstroiALista()
{
    abre(Qt::Key_F4, [](QDialog &j) {
        clica(j, "fmExclMult00", "btAvancar");
        escolhe(j, "fmExclMult01", "cbEstabelecimentos", kCnpj);
        clica(j, "fmExclMult01", "btAvancar");
        clica(j, "fmExclMult02", "btAvancar");
        auto *lista = em<TListaMarcada>(j, "fmExclMult03", "clVinculos");
        QVERIFY(lista->item(0)->text().startsWith(QStringLiteral("000.00000"))); // by PIS/PASEP
        marca(lista, QStringLiteral("ZELIA"));
        clica(j, "fmExclMult03", "btVoltar");
        QCOMPARE(pagina(j), QStringLiteral("fmExclMult02"));
        em<QRadioButton>(j, "fmExclMult02", "rbNome")->setChecked(true);
        clica(j, "fmExclMult02", "btAvancar");
        QVERIFY(lista->item(0)->text().startsWith(QStringLiteral("BETO ")));
        QVERIFY(lista->item(3)->text().startsWith(QStringLiteral("ZELIA")));
        QCOMPARE(lista->marcados(), 0);
        clica(j, "fmExclMult03", "btCancelar");
    });
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj), 5);
}

void tst_ufmAssistentesVinculos::transferenciaParaNovoDestino_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("escolha");   // the button clicked in the chooser; "-" when none is shown
    QTest::addColumn<QString>("antes");     // the chooser's answer kept from an earlier use
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QString>("inscricao"); // as stored
    QTest::addColumn<QString>("tipo");
    QTest::newRow("cei, empty prefix") << kCei.mid(2) << "-" << "" << "" << kCei << "3";
    QTest::newRow("cnpj, prefix 02") << "11444777000161" << "-" << "" << "02" << "11444777000161" << "1";
    const QString ambos = valeComoAmbos();
    QTest::newRow("both, chosen CEI") << ambos << "rbCEI" << "CNPJ" << "00" << ambos << "3";
    QTest::newRow("both, chosen CNPJ after a CEI") << ambos << "rbCNPJ" << "CEI" << "00" << ambos << "1";
    QTest::newRow("both, no choice") << ambos << "" << "" << "00" << ambos << "1";
    QTest::newRow("both, no choice after a CEI") << ambos << "" << "CEI" << "00" << ambos << "1";
}

void tst_ufmAssistentesVinculos::transferenciaParaNovoDestino()
{
    QFETCH(QString, digitado);
    QFETCH(QString, escolha);
    QFETCH(QString, antes);
    QFETCH(QString, prefixo);
    QFETCH(QString, inscricao);
    QFETCH(QString, tipo);
    TipoInscricaoEscolhido = antes;
    const ScriptedModal::Script responde = [&](QDialog &tipos) {
        if (!escolha.isEmpty())
            tipos.findChild<QRadioButton *>(escolha)->click();
        tipos.findChild<QPushButton *>(QStringLiteral("BtOk"))->click();
    };
    abre(Qt::Key_F3, [&](QDialog &j) {
        clica(j, "fmCopEstab00", "btAvancar");
        escolhe(j, "fmCopEstab01", "cbEstabelecimento", kCnpj);
        clica(j, "fmCopEstab01", "btAvancar");
        auto *lista = em<TListaMarcada>(j, "fmCopEstab02", "clVinculos");
        em<QRadioButton>(j, "fmCopEstab02", "rbSelecaoTodos")->click();
        marca(lista, QStringLiteral("ZELIA")); // unticked again
        QCOMPARE(lista->marcados(), 3);
        clica(j, "fmCopEstab02", "btAvancar");
        auto *inscr = em<MaskEdit>(j, "fmCopEstab03", "mdCGCCEI");
        auto *pref = em<QLineEdit>(j, "fmCopEstab03", "edPrefixo");
        QCOMPARE(em<QLineEdit>(j, "fmCopEstab03", "edTotalEmpregados")->text(), QStringLiteral("3"));
        inscr->setFocus();
        QTest::keyClicks(inscr, digitado);
        pref->setFocus();
        QTest::keyClicks(pref, prefixo);
        em<QPushButton>(j, "fmCopEstab03", "btConcluir")->setFocus();
        clica(j, "fmCopEstab03", "btConcluir");
    }, {responde});
    QVERIFY2(ultima(QStringLiteral("1309")), qPrintable(m_caixas.boxes.isEmpty() ? QString() : m_caixas.boxes.last().text));
    QCOMPARE(m_janelas.mid(1), escolha == QLatin1String("-") ? QStringList() : QStringList{QStringLiteral("fmTipoInscricao")});
    // The answer the establishment list keeps is the chooser's own, as the clicks left it.
    QCOMPARE(TipoInscricaoEscolhido, escolha == QLatin1String("rbCEI")    ? QStringLiteral("CEI")
                                     : escolha == QLatin1String("rbCNPJ") ? QStringLiteral("CNPJ")
                                     : antes.isEmpty() && escolha.isEmpty() ? QStringLiteral("CNPJ")
                                                                            : antes);
    const QString p = prefixo.isEmpty() ? QStringLiteral("00") : prefixo;
    const ChaveEstabelecimento destino{kAno, inscricao, p};
    QCOMPARE(CampoEstabelecimento(destino, QStringLiteral("InInscrEstabelecimento")).value_or("<none>"), tipo);
    QCOMPARE(*CampoEstabelecimento(destino, QStringLiteral("NoRazaoEstabelecimento")), QString());
    QCOMPARE(*CampoEstabelecimento(destino, QStringLiteral("NuVinculosEstabelecimento")), QStringLiteral("000003"));
    QCOMPARE(*CampoEstabelecimento(destino, QStringLiteral("NuEstrangeirosEstabelec")), QStringLiteral("00001"));
    QCOMPARE(*CampoEstabelecimento(destino, QStringLiteral("InOpcaoAberta")), QString());
    // The destination's employee list (year, inscription, prefix, linked CEI and type) shows them.
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT count(*) FROM bd8vinc.bd8vinc WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
                             "AND NuPrefixoEstabelecimento = ? AND CoCgcVinculado = '00000000000000' "
                             "AND InInscrEstabelecimento = ?"));
    for (const QString &v : {kAno, inscricao, p, tipo})
        q.addBindValue(v);
    q.exec();
    q.next();
    QCOMPARE(q.value(0).toInt(), 3);
    QCOMPARE(campoEstab(kAno, kCnpj, "00", "NuVinculosEstabelecimento"), QStringLiteral("000001"));
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj, "01"), 1);
}

void tst_ufmAssistentesVinculos::transferenciaQueColidiria_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("diferenca"); // how the second link is told apart in the message
    QTest::newRow("CEI vinculado") << "CoCgcVinculado" << "00000100000002" << "CEI vinculado 00000100000002";
    QTest::newRow("tipo") << "InInscrEstabelecimento" << "3" << "inscrição CEI";
}

// Two ticked links that differ only in what the transfer overwrites would become one key at the
// destination: the page refuses them, naming both, before anything is written, and stays open.
void tst_ufmAssistentesVinculos::transferenciaQueColidiria()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, diferenca);
    gravaVinculo(kAno, kCnpj, "00", "30000000003", "CAIO", {{"CoCgcVinculado", "00000000000000"}, {"InInscrEstabelecimento", "1"}});
    QVariantMap outro{{"CoCgcVinculado", "00000000000000"}, {"InInscrEstabelecimento", "1"}};
    outro[campo] = valor;
    gravaVinculo(kAno, kCnpj, "00", "30000000003", "CAIO", outro);
    const int antes = contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj, "00");
    abre(Qt::Key_F3, [&](QDialog &j) {
        clica(j, "fmCopEstab00", "btAvancar");
        escolhe(j, "fmCopEstab01", "cbEstabelecimento", kCnpj);
        clica(j, "fmCopEstab01", "btAvancar");
        auto *lista = em<TListaMarcada>(j, "fmCopEstab02", "clVinculos");
        marca(lista, QStringLiteral("CAIO"));
        marca(lista, QStringLiteral("ZELIA"));
        QCOMPARE(lista->marcados(), 3);
        m_caixas.boxes.clear();
        clica(j, "fmCopEstab02", "btAvancar");
        QCOMPARE(m_caixas.boxes.size(), 1);
        const QString texto = m_caixas.boxes.first().text;
        QCOMPARE(m_caixas.boxes.first().kind, MessageKind::Warning);
        QVERIFY2(texto.contains(QStringLiteral("CAIO (CEI vinculado 00000000000000, inscrição CNPJ)")), qPrintable(texto));
        QVERIFY2(texto.contains(diferenca), qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("ZELIA")));
        QCOMPARE(pagina(j), QStringLiteral("fmCopEstab02"));
        QVERIFY(lista->currentItem()->text().contains(QStringLiteral("CAIO")));
        // With one of them unticked the transfer goes on.
        lista->alterna(lista->currentItem());
        clica(j, "fmCopEstab02", "btAvancar");
        QCOMPARE(pagina(j), QStringLiteral("fmCopEstab03"));
        clica(j, "fmCopEstab03", "btCancelar");
    });
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj, "00"), antes);
    QCOMPARE(contaLinhas(QStringLiteral("bd8emp"), kAno, kCnpj), 2);
}

void tst_ufmAssistentesVinculos::alteraCodigoDeTodos()
{
    execSql(QStringLiteral("UPDATE bd8vinc.bd8vinc SET TxtVinculo = 'DESCRICAO ANTERIOR' "
                           "WHERE NoEmpregado = 'ZELIA SEM PIS'"));
    abre(Qt::Key_F5, [](QDialog &j) {
        clica(j, "fmAltVinculo00", "btAvancar");
        escolhe(j, "fmAltVinculo01", "cbSelecaoEstab", kCnpj);
        clica(j, "fmAltVinculo01", "btAvancar");
        QCOMPARE(em<QLineEdit>(j, "fmAltVinculo02", "EdMostraNome")->text(), QStringLiteral("ACME"));
        auto *codigos = em<QListWidget>(j, "fmAltVinculo02", "llVinculo");
        // Codes 10 and 60 begin alike: each description shows whole, down to the words that tell them apart.
        auto *descricao = em<QLabel>(j, "fmAltVinculo02", "dbcdDescrVinculo");
        for (const char *codigo : {"10", "60", "30"}) {
            codigos->setCurrentItem(codigos->findItems(QLatin1String(codigo), Qt::MatchExactly).value(0));
            QVERIFY(descricao->text().size() > 20);
            QTRY_VERIFY2(descricao->heightForWidth(descricao->width()) <= descricao->height(), codigo);
        }
        clica(j, "fmAltVinculo02", "btConcluir");
    });
    QVERIFY(ultima(QStringLiteral("1305")));
    const QStringList r = codigosDosVinculos();
    // Only the code changes; the stored descriptions stay as they were.
    QCOMPARE(r, (QStringList{"00|30||3", "00|30|DESCRICAO ANTERIOR|1", "01|10||1"}));
}

void tst_ufmAssistentesVinculos::recusas_data()
{
    QTest::addColumn<QString>("cenario");
    QTest::addColumn<QString>("codigo"); // empty: no box at all
    for (const char *c : {"exclusao", "transferencia", "codigo"})
        QTest::newRow(qPrintable(QStringLiteral("1301 %1").arg(QLatin1String(c)))) << QStringLiteral("1301 ") + QLatin1String(c)
                                                                                  << "1301";
    QTest::newRow("1302 no links") << "1302" << "1302";
    QTest::newRow("0053 invalid inscription") << "0053" << "0053";
    QTest::newRow("1310 nothing ticked") << "1310" << "1310";
    QTest::newRow("1311 bad linked CEI") << "1311" << "1311";
    QTest::newRow("1308 destination is the source") << "1308 origem" << "1308";
    QTest::newRow("1308 destination stored") << "1308 outro" << "1308";
    QTest::newRow("1306 no code") << "1306" << "1306";
    QTest::newRow("1307 cnpj only, CEI code") << "1307 1" << "1307";
    QTest::newRow("1307 cei only, CNPJ code") << "1307 3" << "1307";
    QTest::newRow("1307 both, stored CEI") << "1307 ambos" << "1307";
    QTest::newRow("1304 links gone") << "1304" << "1304";
    QTest::newRow("code list left for cancel") << "cancelar" << "";
}

void tst_ufmAssistentesVinculos::recusas()
{
    QFETCH(QString, cenario);
    QFETCH(QString, codigo);
    const QString ambos = valeComoAmbos();
    gravaEstab(kAno, QStringLiteral("12222333000100"), "00", "INVALIDA", {{"InVornNegEstabelecimento", "0"}});
    gravaEstab(kAno, kCei, "00", "SO CEI", {{"InVornNegEstabelecimento", "0"}, {"InInscrEstabelecimento", "3"}});
    gravaEstab(kAno, ambos, "00", "AMBOS", {{"InVornNegEstabelecimento", "0"}, {"InInscrEstabelecimento", "3"}});
    gravaEstab(kAno, QStringLiteral("11444777000161"), "00", "SEM VINCULOS", {{"InVornNegEstabelecimento", "0"}});
    gravaEstab(kAno, QStringLiteral("11444777000161"), "05", "CEI RUIM",
               {{"InVornNegEstabelecimento", "0"}, {"CoCgcVinculado", "00000100000003"}});
    for (const QString &i : {QStringLiteral("12222333000100"), kCei, ambos, QStringLiteral("11444777000161")})
        gravaVinculo(kAno, i, "05", "30000000003", "X"); // under prefix 05, listed for "CEI RUIM" only
    for (const QString &i : {QStringLiteral("12222333000100"), kCei, ambos})
        gravaVinculo(kAno, i, "00", "30000000003", "X");
    const QStringList antes = [] {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SELECT * FROM bd8vinc.bd8vinc ORDER BY rowid"));
        QStringList r;
        while (q.next())
            r << q.value(1).toString() + q.value(2).toString() + q.value(21).toString();
        return r;
    }();

    const bool exclusao = cenario == QLatin1String("1301 exclusao") || cenario == QLatin1String("1302") ||
                          cenario == QLatin1String("0053") || cenario == QLatin1String("1310");
    const bool transferencia = cenario.startsWith(QLatin1String("1308")) || cenario == QLatin1String("1311") ||
                               cenario == QLatin1String("1301 transferencia");
    const Qt::Key tecla = exclusao ? Qt::Key_F4 : transferencia ? Qt::Key_F3 : Qt::Key_F5;
    QString ficou; // the page the refusal leaves shown
    abre(tecla, [&](QDialog &j) {
        if (exclusao) {
            clica(j, "fmExclMult00", "btAvancar");
            const QString inscricao = cenario == QLatin1String("1302")   ? QStringLiteral("11444777000161")
                                      : cenario == QLatin1String("0053") ? QStringLiteral("12222333000100")
                                                                         : kCnpj;
            if (!cenario.startsWith(QLatin1String("1301")))
                escolhe(j, "fmExclMult01", "cbEstabelecimentos", inscricao);
            clica(j, "fmExclMult01", "btAvancar");
            if (cenario == QLatin1String("1310")) {
                clica(j, "fmExclMult02", "btAvancar");
                clica(j, "fmExclMult03", "btAvancar");
            }
        } else if (transferencia) {
            clica(j, "fmCopEstab00", "btAvancar");
            if (cenario == QLatin1String("1311"))
                escolhe(j, "fmCopEstab01", "cbEstabelecimento", QStringLiteral("11444777000161"), "05");
            else if (cenario != QLatin1String("1301 transferencia"))
                escolhe(j, "fmCopEstab01", "cbEstabelecimento", kCnpj);
            clica(j, "fmCopEstab01", "btAvancar");
            if (cenario.startsWith(QLatin1String("1308"))) {
                marca(em<TListaMarcada>(j, "fmCopEstab02", "clVinculos"), QStringLiteral("BETO"), 1);
                clica(j, "fmCopEstab02", "btAvancar");
                auto *inscr = em<MaskEdit>(j, "fmCopEstab03", "mdCGCCEI");
                inscr->setFocus();
                QTest::keyClicks(inscr, cenario.endsWith(QLatin1String("origem")) ? kCnpj : kCei.mid(2));
                em<QLineEdit>(j, "fmCopEstab03", "edPrefixo")->setFocus();
                clica(j, "fmCopEstab03", "btConcluir");
            }
        } else {
            clica(j, "fmAltVinculo00", "btAvancar");
            const QString inscricao = cenario == QLatin1String("1307 3")       ? kCei
                                      : cenario == QLatin1String("1307 ambos") ? ambos
                                                                               : kCnpj;
            if (cenario != QLatin1String("1301 codigo"))
                escolhe(j, "fmAltVinculo01", "cbSelecaoEstab", inscricao);
            clica(j, "fmAltVinculo01", "btAvancar");
            if (pagina(j) == QLatin1String("fmAltVinculo02")) {
                auto *codigos = em<QListWidget>(j, "fmAltVinculo02", "llVinculo");
                const QString cod = cenario == QLatin1String("1307 1") ? QStringLiteral("15") : QStringLiteral("10");
                if (cenario != QLatin1String("1306")) {
                    codigos->setFocus();
                    codigos->setCurrentItem(codigos->findItems(cod, Qt::MatchExactly).value(0));
                }
                if (cenario == QLatin1String("cancelar")) {
                    codigos->setCurrentItem(codigos->findItems(QStringLiteral("15"), Qt::MatchExactly).value(0));
                    em<QPushButton>(j, "fmAltVinculo02", "btCancelar")->setFocus();
                    clica(j, "fmAltVinculo02", "btCancelar");
                    return;
                }
                if (cenario == QLatin1String("1304"))
                    execSql(QStringLiteral("DELETE FROM bd8vinc.bd8vinc WHERE NuPrefixoEstabelecimento = '00'"));
                clica(j, "fmAltVinculo02", "btConcluir");
            }
        }
        ficou = pagina(j);
    });
    if (codigo.isEmpty()) {
        QCOMPARE(m_caixas.boxes.size(), 0);
        return;
    }
    QVERIFY2(ultima(codigo), qPrintable(m_caixas.boxes.isEmpty() ? QStringLiteral("no box") : m_caixas.boxes.last().text));
    QVERIFY(!ficou.endsWith(QLatin1String("00"))); // the page that refused stays
    if (cenario != QLatin1String("1304")) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SELECT * FROM bd8vinc.bd8vinc ORDER BY rowid"));
        QStringList depois;
        while (q.next())
            depois << q.value(1).toString() + q.value(2).toString() + q.value(21).toString();
        QCOMPARE(depois, antes);
    }
}

// Ticking lines one by one in the deletion wizard: on 60,000 links a tick costs what it costs on 600
// (the times are compared with those of moving the cursor on the same list, so the machine's speed
// cancels out).
void tst_ufmAssistentesVinculos::marcarCustaOMesmoEmListaGrande()
{
    // The time of `vezes` presses of `tecla` on the list, the best of five rounds.
    const auto mede = [](QListWidget *lista, Qt::Key tecla, int vezes) {
        qint64 melhor = std::numeric_limits<qint64>::max();
        for (int rodada = 0; rodada < 5; ++rodada) {
            lista->setCurrentRow(100 + rodada * vezes);
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < vezes; ++i) {
                QTest::keyClick(lista, tecla);
                if (tecla == Qt::Key_Return)
                    QTest::keyClick(lista, Qt::Key_Down);
            }
            QCoreApplication::processEvents();
            melhor = std::min(melhor, t.nsecsElapsed());
        }
        return double(melhor);
    };
    QList<double> razoes;
    for (const int n : {600, 60000}) {
        execSql(QStringLiteral("DELETE FROM bd8vinc.bd8vinc"));
        execSql(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                               "INSERT INTO bd8vinc.bd8vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                               "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, CoCgcVinculado, "
                               "InInscrEstabelecimento) "
                               "SELECT '2010', '%2', '00', printf('%011d', 30000000000 + x), '01022009', "
                               "'EMPREGADO ' || x, '00000000000000', '1' FROM n")
                    .arg(n)
                    .arg(kCnpj));
        if (!m_lista)
            m_lista = std::make_unique<TfmConEstab>();
        abre(Qt::Key_F4, [&](QDialog &j) {
            clica(j, "fmExclMult00", "btAvancar");
            escolhe(j, "fmExclMult01", "cbEstabelecimentos", kCnpj);
            clica(j, "fmExclMult01", "btAvancar");
            clica(j, "fmExclMult02", "btAvancar");
            auto *lista = em<TListaMarcada>(j, "fmExclMult03", "clVinculos");
            QCOMPARE(lista->count(), n);
            const double move = mede(lista, Qt::Key_Down, 40);
            const double marca = mede(lista, Qt::Key_Return, 40) - move;
            QCOMPARE(lista->marcados(), 200);
            razoes << marca / move;
            qDebug("%d linhas: mover %.0f us, marcar %.0f us", n, move / 40000, marca / 40000);
            clica(j, "fmExclMult03", "btCancelar");
        });
        m_lista.reset();
    }
    // A tick costs about a microsecond over a move of some tens, so the difference is mostly noise on a busy
    // machine (it can even come out below zero); a tick that lays out the whole list costs thousands of moves.
    QVERIFY2(razoes.at(1) < 10 * std::max(razoes.at(0), 1.0), qPrintable(QStringLiteral("%1 / %2").arg(razoes.at(1)).arg(razoes.at(0))));
}

void tst_ufmAssistentesVinculos::voltarDoCodigoMantemAEscolha_data()
{
    QTest::addColumn<QString>("codigo");        // the code chosen before going back
    QTest::addColumn<QString>("outro");         // the establishment chosen then: "" none, "01" the other prefix, "cei"
    QTest::addColumn<QString>("mensagem");      // the box of the finish
    QTest::addColumn<QStringList>("vinculos"); // the links afterwards: establishment (prefix or "cei") and code
    QTest::newRow("same establishment") << "30" << "" << "1305"
                                        << QStringList{"00 30", "00 30", "00 30", "00 30", "01 10", "cei 10"};
    QTest::newRow("another prefix") << "30" << "01" << "1305"
                                    << QStringList{"00 ", "00 ", "00 ", "00 ", "01 30", "cei 10"};
    // The code kept from before is judged again for the establishment now chosen.
    QTest::newRow("a CEI, with a code for CNPJs kept") << "10" << "cei" << "1307"
                                                       << QStringList{"00 ", "00 ", "00 ", "00 ", "01 10", "cei 10"};
}

// "< &Voltar" from the code page shows the establishment page as it was left: the establishment still
// chosen, "&Avançar >" still the default button. Shown again, the code page keeps the code chosen and
// empties only its description.
void tst_ufmAssistentesVinculos::voltarDoCodigoMantemAEscolha()
{
    QFETCH(QString, codigo);
    QFETCH(QString, outro);
    QFETCH(QString, mensagem);
    gravaEstab(kAno, kCei, "00", "SO CEI", {{"InVornNegEstabelecimento", "0"}, {"InInscrEstabelecimento", "3"}});
    gravaVinculo(kAno, kCei, "00", "30000000003", "X", {{"CoVinculo", "10"}, {"InInscrEstabelecimento", "3"}});
    QString codigoDeNovo = QStringLiteral("<none>"), descricaoDeNovo = QStringLiteral("<none>");
    abre(Qt::Key_F5, [&](QDialog &j) {
        clica(j, "fmAltVinculo00", "btAvancar");
        escolhe(j, "fmAltVinculo01", "cbSelecaoEstab", kCnpj);
        auto *combo = em<QComboBox>(j, "fmAltVinculo01", "cbSelecaoEstab");
        const QString escolhido = combo->currentText();
        QTest::mouseClick(em<QPushButton>(j, "fmAltVinculo01", "btAvancar"), Qt::LeftButton);
        auto *codigos = em<QListWidget>(j, "fmAltVinculo02", "llVinculo");
        codigos->setCurrentItem(codigos->findItems(codigo, Qt::MatchExactly).value(0));
        QTest::mouseClick(em<QPushButton>(j, "fmAltVinculo02", "btVoltar"), Qt::LeftButton);
        QCOMPARE(pagina(j), QStringLiteral("fmAltVinculo01"));
        QCOMPARE(combo->currentText(), escolhido);
        QCOMPARE(j.focusWidget(), em<QPushButton>(j, "fmAltVinculo01", "btAvancar")); // as it was pressed
        if (outro == QLatin1String("01"))
            escolhe(j, "fmAltVinculo01", "cbSelecaoEstab", kCnpj, "01");
        else if (outro == QLatin1String("cei"))
            escolhe(j, "fmAltVinculo01", "cbSelecaoEstab", kCei);
        // Enter in the list goes to the default button.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(pagina(j), QStringLiteral("fmAltVinculo02"));
        codigoDeNovo = codigos->currentItem() ? codigos->currentItem()->text() : QString();
        descricaoDeNovo = em<QLabel>(j, "fmAltVinculo02", "dbcdDescrVinculo")->text();
        clica(j, "fmAltVinculo02", "btConcluir");
    });
    QCOMPARE(codigoDeNovo, codigo);
    QCOMPARE(descricaoDeNovo, QString());
    QVERIFY2(ultima(mensagem), qPrintable(m_caixas.textos().join(QLatin1Char('|'))));
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT CASE WHEN CoCgcCeiEstabelecimento = ? THEN 'cei' ELSE NuPrefixoEstabelecimento "
                             "END || ' ' || CoVinculo FROM bd8vinc.bd8vinc ORDER BY 1"));
    q.addBindValue(kCei);
    q.exec();
    QStringList vinculos;
    while (q.next())
        vinculos << q.value(0).toString();
    QTEST(vinculos, "vinculos");
}

void tst_ufmAssistentesVinculos::nadaEscolhidoPeloUsuario_data()
{
    QTest::addColumn<int>("qual"); // AssistenteVinculos
    QTest::addColumn<QString>("paginaDaLista"); // the page of the list
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("botao");  // the button that goes on
    QTest::addColumn<QString>("codigo"); // its refusal
    QTest::newRow("deletion") << int(AssistenteVinculos::Exclusao) << "fmExclMult03" << "clVinculos" << "btAvancar" << "1310";
    QTest::newRow("transfer") << int(AssistenteVinculos::Transferencia) << "fmCopEstab02" << "clVinculos" << "btAvancar" << "1310";
    QTest::newRow("link code") << int(AssistenteVinculos::CodigoVinculo) << "fmAltVinculo02" << "llVinculo" << "btConcluir" << "1306";
}

// The list of the page has the focus when the page shows, and again after a Tab into it. A check list starts
// on its first line, which Space ticks and Enter unticks; the code list chooses nothing by Enter or Space until
// the user moves to a line. The page goes on only with what the user chose: its refusal, and no link changed.
void tst_ufmAssistentesVinculos::nadaEscolhidoPeloUsuario()
{
    QFETCH(int, qual);
    QFETCH(QString, paginaDaLista);
    QFETCH(QString, lista);
    QFETCH(QString, botao);
    QFETCH(QString, codigo);
    execSql(QStringLiteral("UPDATE bd8vinc.bd8vinc SET CoVinculo = '30' WHERE NuPrefixoEstabelecimento = '00'"));
    const auto vinculos = [] {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SELECT NuPrefixoEstabelecimento || CoPisPasepEmpregado || CoVinculo FROM bd8vinc.bd8vinc "
                              "ORDER BY 1"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    const QStringList antes = vinculos();
    const QByteArray pb = paginaDaLista.toLatin1(), lb = lista.toLatin1(), bb = botao.toLatin1();
    const char *p = pb.constData(), *l = lb.constData(), *b = bb.constData();
    const QByteArray intro = pb.chopped(2) + "00", escolha = pb.chopped(2) + "01";
    // The wizard on its own, the active window, as on screen.
    std::unique_ptr<TfmAssistente> j = CriaAssistenteVinculos(AssistenteVinculos(qual), nullptr);
    j->show();
    j->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(j.get()));
    j->inicia();
    QVERIFY(!j->windowFlags().testFlag(Qt::WindowCloseButtonHint)); // its pages have no border icons
    clica(*j, intro.constData(), "btAvancar");
    auto *combo = j->findChild<QWidget *>(QLatin1String(escolha))->findChild<QComboBox *>();
    escolhe(*j, escolha.constData(), qPrintable(combo->objectName()), kCnpj);
    clica(*j, escolha.constData(), "btAvancar");
    if (AssistenteVinculos(qual) == AssistenteVinculos::Exclusao)
        clica(*j, "fmExclMult02", "btAvancar");
    QCOMPARE(pagina(*j), paginaDaLista);
    auto *itens = em<QListWidget>(*j, p, l);
    QVERIFY(itens->count() > 0);
    for (const bool porTab : {false, true}) {
        if (porTab) {
            em<QPushButton>(*j, p, b)->setFocus();
            itens->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(QApplication::focusWidget(), itens);
        QTest::keyClick(itens, porTab ? Qt::Key_Return : Qt::Key_Space);
        if (auto *marcada = qobject_cast<TListaMarcada *>(itens)) {
            // A check list starts on its first line: Space ticks it, Enter then unticks it.
            QCOMPARE(marcada->item(0)->checkState(), porTab ? Qt::Unchecked : Qt::Checked);
            QCOMPARE(marcada->marcados(), porTab ? 0 : 1);
        } else
            QCOMPARE(em<QLabel>(*j, p, "dbcdDescrVinculo")->text(), QString()); // no code shown as chosen
    }
    m_caixas.boxes.clear();
    clica(*j, p, b);
    QCOMPARE(m_caixas.boxes.size(), 1);
    QVERIFY2(ultima(codigo), qPrintable(m_caixas.boxes.at(0).text));
    QCOMPARE(pagina(*j), paginaDaLista);
    j.reset();
    QCOMPARE(vinculos(), antes);
}

void tst_ufmAssistentesVinculos::recusaDoMotorDevolveAPagina_data()
{
    QTest::addColumn<int>("qual");        // AssistenteVinculos
    QTest::addColumn<QString>("arquivo"); // the database the run must make grow, whose disk is full; empty:
                                          // the data folder cannot be written (the first write is refused)
    QTest::addColumn<QString>("sucesso"); // the box of the run tried again: a message code or its text
    QTest::addColumn<QString>("fim");     // after the refusal: "again", or what closes the wizard
    // The deletion and the transfer write the chosen links' keys into a table of their own (temp); the
    // code change makes each link longer (a code where there was none).
    const struct {
        const char *nome;
        AssistenteVinculos qual;
        const char *arquivo;
        const char *sucesso;
    } assistentes[] = {{"deletion", AssistenteVinculos::Exclusao, "temp", " Empregado(s) excluído(s) com sucesso."},
                       {"transfer", AssistenteVinculos::Transferencia, "temp", "1309"},
                       {"link code", AssistenteVinculos::CodigoVinculo, "bd8vinc", "1305"}};
    for (const auto &a : assistentes) {
        for (const char *fim : {"again", "btCancelar", "Esc"})
            QTest::addRow("%s, full disk, %s", a.nome, fim) << int(a.qual) << a.arquivo << a.sucesso << fim;
        QTest::addRow("%s, read-only folder, again", a.nome) << int(a.qual) << "" << a.sucesso << "again";
    }
}

// The engine refuses the finish (a full disk during the run, or a data folder that cannot be written; told
// by the handler, the program going on): the last page is as it was before "&Concluir" (Voltar and
// Concluir enabled, the bar hidden, the focus on Concluir), the stored rows are as they were (the marker
// the deletion and the code change commit before a run cleared again, so that nothing reports an
// interrupted run), and the page goes on: "&Concluir" again, once the cause is gone, does the work; Cancel
// and Esc end the wizard.
void tst_ufmAssistentesVinculos::recusaDoMotorDevolveAPagina()
{
    QFETCH(int, qual);
    QFETCH(QString, arquivo);
    QFETCH(QString, sucesso);
    QFETCH(QString, fim);
    execSql(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1500) "
                           "INSERT INTO bd8vinc.bd8vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, CoCgcVinculado, "
                           "InInscrEstabelecimento, CoVinculo) "
                           "SELECT '2010', '%1', '00', printf('%011d', 30000000000 + x), '01022009', "
                           "'EMPREGADO ' || x, '00000000000000', '1', '' FROM n")
                .arg(kCnpj));
    std::unique_ptr<TfmAssistente> j = CriaAssistenteVinculos(AssistenteVinculos(qual), nullptr);
    j->show();
    j->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(j.get()));
    j->inicia();
    // To the last page with every link of the establishment ticked (the code change: code 10 chosen).
    switch (AssistenteVinculos(qual)) {
    case AssistenteVinculos::Exclusao:
        clica(*j, "fmExclMult00", "btAvancar");
        escolhe(*j, "fmExclMult01", "cbEstabelecimentos", kCnpj);
        clica(*j, "fmExclMult01", "btAvancar");
        clica(*j, "fmExclMult02", "btAvancar");
        em<TListaMarcada>(*j, "fmExclMult03", "clVinculos")->marcaTodos(true);
        clica(*j, "fmExclMult03", "btAvancar");
        break;
    case AssistenteVinculos::Transferencia: {
        clica(*j, "fmCopEstab00", "btAvancar");
        escolhe(*j, "fmCopEstab01", "cbEstabelecimento", kCnpj);
        clica(*j, "fmCopEstab01", "btAvancar");
        em<QRadioButton>(*j, "fmCopEstab02", "rbSelecaoTodos")->click();
        clica(*j, "fmCopEstab02", "btAvancar");
        auto *inscricao = em<MaskEdit>(*j, "fmCopEstab03", "mdCGCCEI");
        inscricao->setFocus();
        QTest::keyClicks(inscricao, kCei.mid(2));
        em<QLineEdit>(*j, "fmCopEstab03", "edPrefixo")->setFocus();
        break;
    }
    case AssistenteVinculos::CodigoVinculo: {
        clica(*j, "fmAltVinculo00", "btAvancar");
        escolhe(*j, "fmAltVinculo01", "cbSelecaoEstab", kCnpj);
        clica(*j, "fmAltVinculo01", "btAvancar");
        auto *codigos = em<QListWidget>(*j, "fmAltVinculo02", "llVinculo");
        codigos->setFocus();
        codigos->setCurrentItem(codigos->findItems(QStringLiteral("10"), Qt::MatchExactly).value(0));
        break;
    }
    }
    TPaginaAssistente *conclusao = j->PaginaAtual();
    auto *concluir = conclusao->findChild<QPushButton *>(QStringLiteral("btConcluir"));
    concluir->setFocus();
    const QStringList controles = EstadoDosControles(conclusao);
    QVERIFY2(controles.contains(QStringLiteral("btVoltar enabled shown")), qPrintable(controles.join(QLatin1Char(','))));
    const QStringList gravadas = LinhasGravadas();
    m_caixas.boxes.clear();

    if (arquivo.isEmpty()) {
        SomenteLeitura pasta(databaseFolder());
        if (!pasta.protegida())
            QSKIP("the data folder cannot be made read-only here");
        concluir->click();
    } else {
        const test::DiscoCheio cheio(arquivo); // the file may not grow any more
        concluir->click();
    }
    QCOMPARE(m_caixas.textos(), QStringList{(arquivo.isEmpty() ? TextoSemGravacao(databaseFolder())
                                                               : TextoDiscoCheio(databaseFolder())) +
                                            TextoNadaAlterado()});
    QVERIFY(j->isVisible());
    QCOMPARE(j->PaginaAtual(), conclusao);
    QCOMPARE(EstadoDosControles(conclusao), controles);
    QCOMPARE(LinhasGravadas(), gravadas);

    m_caixas.boxes.clear();
    if (fim == QLatin1String("again")) {
        concluir->click();
        QVERIFY2(ultima(sucesso), qPrintable(m_caixas.textos().join(QLatin1Char('|'))));
        QVERIFY(LinhasGravadas() != gravadas);
    } else {
        if (fim == QLatin1String("Esc"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            conclusao->findChild<QPushButton *>(fim)->click();
        QCOMPARE(m_caixas.boxes.size(), 0);
        QCOMPARE(LinhasGravadas(), gravadas);
    }
    QVERIFY(!j->isVisible());
}

QTEST_MAIN(tst_ufmAssistentesVinculos)
#include "tst_ufmAssistentesVinculos.moc"
