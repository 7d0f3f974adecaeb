// The establishment deletion window: what a screen reader is told of the establishment before the clerk acts,
// and around its run: busy while the deletion runs (both buttons disabled,
// Esc refused), and given back as it was before "&Excluir" when the engine refuses the deletion, to try
// again or to close.

#include "app/base/Database.h"
#include "app/ugExcecao.h"
#include "entry/ufmExcluir.h"

#include "EstadoDosControles.h"
#include "LinhasDeclaracao.h"
#include "ProgramaTeste.h"
#include "RecusaDoMotor.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

const QString kAno = QStringLiteral("2010");
const QString kCnpj = QStringLiteral("11222333000181");

} // namespace

class tst_ufmExcluir : public QObject {
    Q_OBJECT

private slots:
    // ACME (prefix 00) with eight links, and its branch (01) with one.
    void init()
    {
        m_programa = std::make_unique<ProgramaTeste>();
        gravaEstab(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("ACME"), {{"NuVinculosEstabelecimento", "000008"}});
        gravaEstab(kAno, kCnpj, QStringLiteral("01"), QStringLiteral("ACME FILIAL"), {{"NuVinculosEstabelecimento", "000001"}});
        for (int i = 1; i <= 8; ++i)
            gravaVinculo(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("1000000000%1").arg(i),
                         QStringLiteral("EMPREGADO %1").arg(i));
        gravaVinculo(kAno, kCnpj, QStringLiteral("01"), QStringLiteral("10000000009"), QStringLiteral("FILIAL"));
    }
    void cleanup()
    {
        m_janela.reset();
        m_programa.reset();
    }

    void oQueSeExcluiAntesDeAgir();
    void ocupadaDuranteAExclusao();
    void recusaDoMotorDevolveAJanela_data();
    void recusaDoMotorDevolveAJanela();

private:
    // The window for ACME, shown and active as the establishment list leaves it.
    void abre()
    {
        m_janela = std::make_unique<TfmExcluir>();
        m_janela->AnoExclusao = kAno;
        m_janela->InscricaoExclusao = kCnpj;
        m_janela->PrefixoExclusao = QStringLiteral("00");
        m_janela->show();
        m_janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    }

    std::unique_ptr<ProgramaTeste> m_programa;
    std::unique_ptr<TfmExcluir> m_janela;
};

// No focus reaches the boxes: the focus starts on "&Excluir", which a reader says with what it deletes, each value
// by its caption (the CNPJ, the name and the employees the deletion takes), the empty ones left out.
void tst_ufmExcluir::oQueSeExcluiAntesDeAgir()
{
    abre();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_janela->bbExcluir));
    QAccessibleInterface *botao = QAccessible::queryAccessibleInterface(m_janela->bbExcluir);
    QCOMPARE(botao->text(QAccessible::Name), QStringLiteral("Excluir"));
    QCOMPARE(botao->text(QAccessible::Description),
             QStringLiteral("Inscrição CNPJ/CEI: 11.222.333/0001-81 CNPJ. Prefixo: 00. Razão Social: ACME. "
                            "Total de Empregados/Servidores: 8."));
    // Shown again for the branch, the window says the branch.
    m_janela->hide();
    m_janela->PrefixoExclusao = QStringLiteral("01");
    m_janela->show();
    QVERIFY(botao->text(QAccessible::Description).contains(QStringLiteral("Razão Social: ACME FILIAL. Total de Empregados/Servidores: 1.")));
}

// While the links are deleted both buttons are disabled and Esc leaves the window up: the deletion runs
// to its end, then the window tells it and closes.
void tst_ufmExcluir::ocupadaDuranteAExclusao()
{
    abre();
    ScriptedPresenter caixas;
    caixas.answer(MessageButton::Yes);
    QStringList durante;
    connect(m_janela->BarraDeProgress, &QProgressBar::valueChanged, m_janela.get(), [&](int passo) {
        if (passo < 1 || !durante.isEmpty())
            return;
        QTest::keyClick(m_janela.get(), Qt::Key_Escape);
        durante = EstadoDosControles(m_janela.get());
        durante.removeLast(); // the focus: the disabled buttons have none to hold
        durante << (m_janela->isVisible() ? QStringLiteral("window shown") : QStringLiteral("window hidden"));
    });
    m_janela->bbExcluir->click();
    QCOMPARE(durante, (QStringList{"BarraDeProgress enabled shown", "bbExcluir disabled shown",
                                   "sbCancelar disabled shown", "window shown"}));
    QCOMPARE(caixas.textos().value(1), QStringLiteral("Estabelecimento excluído com sucesso."));
    QVERIFY(!m_janela->isVisible());
    QCOMPARE(contaLinhas(QStringLiteral("bd8emp"), kAno, kCnpj), 1);
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj), 1);
}

void tst_ufmExcluir::recusaDoMotorDevolveAJanela_data()
{
    QTest::addColumn<QString>("fim"); // after the refusal: "again", or what closes the window
    QTest::newRow("again") << "again";
    QTest::newRow("sbCancelar") << "sbCancelar";
    QTest::newRow("Esc") << "Esc";
}

// The links' file cannot be written (the engine, which opened it so, refuses to delete the links once the
// establishment's row is gone inside the transaction and the bar has made its first step). After the
// handler's box the window is as before "&Excluir" (the bar hidden, both buttons enabled, the focus on
// "&Excluir") and every row is as it was, the marker committed before the deletion cleared again. Once
// the file can be written (and is opened so again) "&Excluir" deletes; "&Cancelar" and Esc close.
void tst_ufmExcluir::recusaDoMotorDevolveAJanela()
{
    QFETCH(QString, fim);
    const QString vinculos = QDir(m_programa->dados()).filePath(QStringLiteral("bd8vinc.db"));
    const QStringList gravadas = LinhasGravadas();
    auto protecao = std::make_unique<SomenteLeitura>(vinculos);
    if (!protecao->protegida())
        QSKIP("the file cannot be made read-only here");
    m_programa->close();
    m_programa->open();
    abre();
    const QStringList controles = EstadoDosControles(m_janela.get());
    QCOMPARE(controles.last(), QStringLiteral("focus bbExcluir"));
    ScriptedPresenter caixas;
    caixas.answer(MessageButton::Yes);
    int passo = 0;
    connect(m_janela->BarraDeProgress, &QProgressBar::valueChanged, m_janela.get(),
            [&](int p) { passo = std::max(passo, p); });

    m_janela->bbExcluir->click();
    QCOMPARE(passo, 1);
    QCOMPARE(caixas.boxes.size(), 2);
    const QString recusa = caixas.boxes.at(1).text;
    QVERIFY2(recusa.contains(QDir::toNativeSeparators(vinculos)) && recusa.endsWith(TextoNadaAlterado()), qPrintable(recusa));
    QVERIFY(m_janela->isVisible());
    QCOMPARE(EstadoDosControles(m_janela.get()), controles);
    QCOMPARE(LinhasGravadas(), gravadas);

    caixas.boxes.clear();
    if (fim == QLatin1String("again")) {
        protecao.reset();
        m_programa->close();
        m_programa->open();
        caixas.answer(MessageButton::Yes);
        m_janela->bbExcluir->click();
        QCOMPARE(caixas.textos().value(1), QStringLiteral("Estabelecimento excluído com sucesso."));
        QCOMPARE(contaLinhas(QStringLiteral("bd8emp"), kAno, kCnpj), 1);
        QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj), 1);
    } else {
        if (fim == QLatin1String("Esc"))
            QTest::keyClick(m_janela->focusWidget(), Qt::Key_Escape);
        else
            m_janela->sbCancelar->click();
        QCOMPARE(caixas.boxes.size(), 0);
        QCOMPARE(LinhasGravadas(), gravadas);
    }
    QVERIFY(!m_janela->isVisible());
}

QTEST_MAIN(tst_ufmExcluir)
#include "tst_ufmExcluir.moc"
