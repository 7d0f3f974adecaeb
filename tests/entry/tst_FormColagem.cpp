// Text pasted and then typed into the edits of the entry windows, as a clerk copies it from a PDF or an
// e-mail: each capital-letter edit (the responsible person's, link's and establishment's forms, the
// new-declaration dialog, both lists' search boxes) turns letters into capitals without moving the keys
// typed after a letter whose capital is longer ("ß", "ﬁ", "ﬂ"); a paste is cleaned before the edit's width
// cuts it, so a blank or a line break never takes the place of a character that fits.

#include "app/QtAplicacao.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "ProgramaTeste.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace gdvorn;

class tst_FormColagem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstalaLinhaUnica(); } // the program's application object installs it
    void init()
    {
        m_programa = std::make_unique<test::ProgramaTeste>();
        test::dadosDasJanelasDeEntrada();
    }
    void cleanup() { m_programa.reset(); }

    void colaEDigita_data();
    void colaEDigita();

private:
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_FormColagem::colaEDigita_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("colado"); // over the edit's whole text, by Ctrl+V
    QTest::addColumn<QString>("digitado"); // then typed
    QTest::addColumn<QString>("mostrado");
    const auto caso = [](const char *nome, const char *janela, const char *campo, const QString &colado,
                         const QString &digitado, const QString &mostrado) {
        QTest::newRow(nome) << QString::fromLatin1(janela) << QString::fromLatin1(campo) << colado << digitado << mostrado;
    };
    // Capitals: a letter whose capital is longer stays as it is, for the name's check to refuse; every key
    // typed after it lands where it was typed.
    caso("responsible name, ligature pasted", "fmDadosResp", "deNome", QStringLiteral("maria jose da silva ﬁlha"),
         QStringLiteral(" neta"), QStringLiteral("MARIA JOSE DA SILVA ﬁLHA NETA"));
    caso("responsible name, sharp s typed", "fmDadosResp", "deNomeResp", QString(), QStringLiteral("karl weiß junior"),
         QStringLiteral("KARL WEIß JUNIOR"));
    caso("link name, ligature pasted", "fmDadosEmpreg", "deNomeEmpregado", QStringLiteral("jose da silva ﬁlho"),
         QStringLiteral(" junior"), QStringLiteral("JOSE DA SILVA ﬁLHO JUNIOR"));
    caso("link name, fl typed", "fmDadosEmpreg", "deNomeEmpregado", QString(), QStringLiteral("ﬂavio souza"),
         QStringLiteral("ﬂAVIO SOUZA"));
    caso("establishment name, sharp s pasted", "fmDadosEstab", "deRazao", QStringLiteral("weiß bäckerei"),
         QStringLiteral(" ltda"), QStringLiteral("WEIß BÄCKEREI LTDA"));
    caso("establishment street, fl typed", "fmDadosEstab", "deLogradouro", QStringLiteral("rua"),
         QStringLiteral(" ﬂores 1"), QStringLiteral("RUA ﬂORES 1"));
    caso("new declaration name, fi pasted", "fmNovaDecl", "deRazao", QStringLiteral("padaria ﬁna"),
         QStringLiteral(" ltda"), QStringLiteral("PADARIA ﬁNA LTDA"));
    caso("establishment list search, typed", "fmConEstab", "edRazao", QString(), QStringLiteral("weiß karl"),
         QStringLiteral("WEIß KARL"));
    caso("employee list search, pasted", "fmConEmpreg", "edNome", QStringLiteral("ﬂavio"), QStringLiteral(" weiß"),
         QStringLiteral("ﬂAVIO WEIß"));
    // Cleaned first, then cut to the width.
    caso("responsible number, blank before six digits", "fmDadosResp", "deNumero", QStringLiteral(" 123456"), QString(),
         QStringLiteral("123456"));
    caso("link race, blank before the code", "fmDadosEmpreg", "deRaca", QStringLiteral(" 2"), QString(),
         QStringLiteral("2"));
    caso("new declaration prefix, blank before", "fmNovaDecl", "dePrefixo", QStringLiteral(" 01"), QString(),
         QStringLiteral("01"));
    caso("new declaration own use, two lines that fit", "fmNovaDecl", "deUsoEmpresa", QStringLiteral("ab\r\ncdefghijk"),
         QString(), QStringLiteral("AB CDEFGHIJK"));
    caso("establishment name, no-break space and zero-width space", "fmDadosEstab", "deRazao",
         QStringLiteral("\u00A0PADARIA\u00A0PAO\u200B BOM\u200E\uFEFF\u00A0"), QString(), QStringLiteral("PADARIA PAO BOM"));
}

void tst_FormColagem::colaEDigita()
{
    QFETCH(QString, janela);
    QFETCH(QString, campo);
    QFETCH(QString, colado);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QString visto;
    janelas.then([&](QDialog &aberta) {
        // The new declaration asks for the type before anything else.
        if (auto *cnpj = aberta.findChild<QRadioButton *>(QStringLiteral("rbTipoCNPJ")))
            QTest::mouseClick(cnpj, Qt::LeftButton);
        auto *edit = aberta.findChild<QLineEdit *>(campo);
        QVERIFY(edit);
        edit->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->selectAll();
        if (!colado.isEmpty()) {
            QGuiApplication::clipboard()->setText(colado);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        test::executaNaJanela(edit, test::gestos(digitado), test::Entrega::UmaAUma);
        visto = edit->text();
    });
    QVERIFY(test::AbreJanelaDeEntrada(janela));
    QCOMPARE(janelas.shown.size(), 1);
    QCOMPARE(visto, mostrado);
    QVERIFY2(caixas.boxes.isEmpty(), qPrintable(caixas.textos().join(QLatin1String(" | "))));
}

QTEST_MAIN(tst_FormColagem)
#include "tst_FormColagem.moc"
