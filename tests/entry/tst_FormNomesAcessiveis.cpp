// What a screen reader says of the fields of the entry windows: each field a clerk types into or chooses in
// has a name of its own (the accessibility tree's name, as a reader gets it), never empty, never the title of
// a frame it shares with other fields, never the name of another field beside it; a question's group is named
// by its question, a choice box by its caption rather than its choice, and a button by what it does (a picker
// button by what it picks, not "..."); a code is heard with its meaning; the file dialog's boxes are named by
// their captions, popup menus by their titles.

#include "app/QtDialogoArquivo.h"
#include "app/QtNomesAcessiveis.h"
#include "app/ufmAssistente.h"
#include "entry/ufmAltVinculo.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmExclMult.h"
#include "entry/ufmSeletores.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "NomesAcessiveis.h"
#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace gdvorn;

class tst_FormNomesAcessiveis : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_programa = std::make_unique<test::ProgramaTeste>();
        test::dadosDasJanelasDeEntrada();
    }
    void cleanup() { m_programa.reset(); }

    void cadaCampoComSeuNome_data();
    void cadaCampoComSeuNome();
    void assistentesESeletores_data();
    void assistentesESeletores();
    void caixaDeEscolhaDizNomeEEscolha();
    void seletoresPeloQueEscolhem_data();
    void seletoresPeloQueEscolhem();
    void codigoOuvidoComSignificado_data();
    void codigoOuvidoComSignificado();
    void dialogoArquivoCaixasPelaLegenda();
    void menusNomeados();
    void valorOuvidoInteiro();
    void mascaraVaziaCala();

private:
    // Opens `janela` and runs `confere` on it as it is shown.
    void naJanela(const QString &janela, const std::function<void(QDialog &)> &confere);
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_FormNomesAcessiveis::naJanela(const QString &janela, const std::function<void(QDialog &)> &confere)
{
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    janelas.then([&](QDialog &aberta) {
        // The new declaration asks for the type before anything else.
        if (auto *cnpj = aberta.findChild<QRadioButton *>(QStringLiteral("rbTipoCNPJ")))
            QTest::mouseClick(cnpj, Qt::LeftButton);
        confere(aberta);
    });
    QVERIFY(test::AbreJanelaDeEntrada(janela));
    QCOMPARE(janelas.shown.size(), 1);
}

void tst_FormNomesAcessiveis::cadaCampoComSeuNome_data()
{
    QTest::addColumn<QString>("janela");
    for (const char *janela : {"fmDadosEstab", "fmDadosEmpreg", "fmDadosResp", "fmNovaDecl", "fmConEstab", "fmConEmpreg"})
        QTest::newRow(janela) << QString::fromLatin1(janela);
}

void tst_FormNomesAcessiveis::cadaCampoComSeuNome()
{
    QFETCH(QString, janela);
    QStringList visto;
    naJanela(janela, [&](QDialog &aberta) { visto = test::faltasDeNome(aberta); });
    QVERIFY2(visto.isEmpty(), qPrintable(QLatin1Char('\n') + visto.join(QLatin1Char('\n'))));
}

// The bulk link wizards, every page (the establishment's choice box, the check list of links, the destination),
// and the pickers (the search edit).
void tst_FormNomesAcessiveis::assistentesESeletores_data()
{
    QTest::addColumn<QString>("janela");
    for (const char *janela : {"fmExclMult", "fmCopEstab", "fmAltVinculo", "fmTb8Raca", "frmT8Munic"})
        QTest::newRow(janela) << QString::fromLatin1(janela);
}

void tst_FormNomesAcessiveis::assistentesESeletores()
{
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    std::unique_ptr<QWidget> aberta;
    if (janela == QLatin1String("fmExclMult"))
        aberta = CriaExclMult();
    else if (janela == QLatin1String("fmCopEstab"))
        aberta = CriaCopEstab();
    else if (janela == QLatin1String("fmAltVinculo"))
        aberta = CriaAltVinculo();
    else if (janela == QLatin1String("fmTb8Raca"))
        aberta = std::make_unique<TfmTb8Raca>();
    else
        aberta = std::make_unique<TfrmT8Munic>();
    const QStringList visto = test::faltasDeNome(*aberta);
    QVERIFY2(visto.isEmpty(), qPrintable(QLatin1Char('\n') + visto.join(QLatin1Char('\n'))));
}

// The sex box is spoken by its caption; its choice is still said, as its value, and its list is still reached
// and opened from it.
void tst_FormNomesAcessiveis::caixaDeEscolhaDizNomeEEscolha()
{
    QString nome, valor;
    QAccessible::Role papel = QAccessible::NoRole;
    bool lista = false, abre = false;
    naJanela(QStringLiteral("fmDadosEmpreg"), [&](QDialog &aberta) {
        auto *sexo = aberta.findChild<QComboBox *>(QStringLiteral("cbSexo"));
        QVERIFY(sexo);
        sexo->setCurrentIndex(1);
        QAccessibleInterface *caixa = QAccessible::queryAccessibleInterface(sexo);
        nome = caixa->text(QAccessible::Name);
        valor = caixa->text(QAccessible::Value);
        papel = caixa->role();
        lista = caixa->childCount() == 1 && caixa->child(0) && caixa->child(0)->object() == sexo->view() &&
                caixa->indexOfChild(caixa->child(0)) == 0;
        abre = caixa->actionInterface() &&
               caixa->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction());
    });
    QCOMPARE(nome, QStringLiteral("Sexo"));
    QCOMPARE(valor, QStringLiteral("2-Feminino"));
    QCOMPARE(papel, QAccessible::ComboBox);
    QVERIFY2(lista, "the list is the box's one child");
    QVERIFY(abre);
}

// The hint the window gives each picker button is what a reader says of it.
void tst_FormNomesAcessiveis::seletoresPeloQueEscolhem_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("dito");
    QTest::newRow("establishment municipality") << "fmDadosEstab" << "sbCodMunicipio" << "Selecione o Código do Município";
    QTest::newRow("CNAE") << "fmDadosEstab" << "sbCNAE" << "Selecione o Código da Atividade Econômica";
    QTest::newRow("legal nature") << "fmDadosEstab" << "sbNatJuridica" << "Selecione o Código da Natureza Jurídica";
    QTest::newRow("responsible municipality") << "fmDadosResp" << "bbCodMunicipio" << "Selecione o Código do Município";
    QTest::newRow("work place") << "fmDadosEmpreg" << "bbCodMunicipio" << "Selecione o Código do Município";
    QTest::newRow("race") << "fmDadosEmpreg" << "sbRaca" << "Selecione Raça/Cor";
    QTest::newRow("second leave") << "fmDadosEmpreg" << "sbSegAfastamento" << "Selecione o Motivo do 2º Afastamento";
}

void tst_FormNomesAcessiveis::seletoresPeloQueEscolhem()
{
    QFETCH(QString, janela);
    QFETCH(QString, botao);
    QFETCH(QString, dito);
    QString visto;
    naJanela(janela, [&](QDialog &aberta) {
        auto *b = aberta.findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        visto = test::nomeAcessivel(b);
    });
    QCOMPARE(visto, dito);
}

// A code's meaning, shown in a field no focus reaches, is the code field's description: as the window opens on
// the stored row, and as the clerk types a new code and leaves it.
void tst_FormNomesAcessiveis::codigoOuvidoComSignificado_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("significado");
    QTest::addColumn<QString>("digitado"); // empty: the stored code
    QTest::addColumn<QString>("ouvido");   // empty: what the meaning field shows
    QTest::newRow("race typed") << "fmDadosEmpreg" << "deRaca" << "edTxRaca" << "2" << "Branca";
    QTest::newRow("CBO") << "fmDadosEmpreg" << "deCBO" << "edTxCBO" << "" << "";
    QTest::newRow("nationality") << "fmDadosEmpreg" << "deNacionalidade" << "edTxNacionalidade" << "" << "";
    QTest::newRow("establishment municipality") << "fmDadosEstab" << "deMunicipio" << "deNomeMunicipio" << "" << "";
    QTest::newRow("CNAE") << "fmDadosEstab" << "deCNAE" << "edTxCNAE" << "" << "";
    QTest::newRow("responsible municipality") << "fmDadosResp" << "deCodMunicipio" << "deNomeMunicipio" << "" << "";
}

void tst_FormNomesAcessiveis::codigoOuvidoComSignificado()
{
    QFETCH(QString, janela);
    QFETCH(QString, codigo);
    QFETCH(QString, significado);
    QFETCH(QString, digitado);
    QFETCH(QString, ouvido);
    QString descricao, mostrado;
    naJanela(janela, [&](QDialog &aberta) {
        auto *c = aberta.findChild<QLineEdit *>(codigo);
        auto *s = aberta.findChild<QLineEdit *>(significado);
        QVERIFY(c && s);
        if (!digitado.isEmpty()) {
            c->setFocus();
            c->selectAll();
            QTest::keyClick(c, Qt::Key_Delete);
            QTest::keyClicks(c, digitado);
            QTest::keyClick(c, Qt::Key_Tab);
        }
        descricao = QAccessible::queryAccessibleInterface(c)->text(QAccessible::Description);
        mostrado = s->text().simplified();
    });
    QVERIFY(!mostrado.isEmpty());
    if (!ouvido.isEmpty())
        QCOMPARE(mostrado, ouvido);
    QCOMPARE(descricao, mostrado);
}

// The toolkit names the folder and type boxes of its file dialog by the folder and the filter they show.
void tst_FormNomesAcessiveis::dialogoArquivoCaixasPelaLegenda()
{
    QTemporaryDir pasta;
    test::ScriptedModal janelas;
    QStringList vistos;
    janelas.then([&](QDialog &d) {
        for (const auto &[rotulo, caixa] :
             {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
            auto *r = d.findChild<QLabel *>(QLatin1String(rotulo));
            auto *c = d.findChild<QComboBox *>(QLatin1String(caixa));
            QVERIFY(r && c);
            const QString nome = test::nomeAcessivel(c);
            if (nome.isEmpty() || nome != r->text().remove(QLatin1Char('&')).simplified() || c->findText(nome) >= 0)
                vistos << QLatin1String(caixa) + QStringLiteral(" \"") + nome + QStringLiteral("\" beside \"") + r->text() +
                              QLatin1Char('"');
        }
    });
    PedidoArquivo pedido;
    pedido.tipo = PedidoArquivo::Salvar;
    pedido.titulo = QStringLiteral("Salvar cópia");
    pedido.filtro = QStringLiteral("Cópia de segurança|*.BKP");
    pedido.pastaInicial = pasta.path();
    QtDialogoArquivo().escolhe(nullptr, pedido);
    QCOMPARE(janelas.shown.size(), 1);
    QVERIFY2(vistos.isEmpty(), qPrintable(vistos.join(QLatin1Char('\n'))));
}

// A popup menu is named as it shows: by its title, or, an edit's own, as a context menu.
void tst_FormNomesAcessiveis::menusNomeados()
{
    InstalaFocoFalado();
    QLineEdit campo;
    std::unique_ptr<QMenu> contexto(campo.createStandardContextMenu());
    QMenuBar barra;
    QMenu *declaracao = barra.addMenu(QStringLiteral("&Declaração"));
    declaracao->addAction(QStringLiteral("&Abrir"));
    for (QMenu *m : {contexto.get(), declaracao})
        m->popup(QPoint(10, 10));
    QCOMPARE(test::nomeAcessivel(contexto.get()), QStringLiteral("Menu de contexto"));
    QCOMPARE(test::nomeAcessivel(declaracao), QStringLiteral("Declaração"));
}

// A reader that reads a field's text by the runs of its attributes (as Orca does) hears the value whole: the
// run a field tells for each offset holds that offset. Qt's own edit told an empty run at each offset, and a
// date was heard "15/03/198", a one-digit code as nothing.
void tst_FormNomesAcessiveis::valorOuvidoInteiro()
{
    InstalaFocoFalado(); // as the program's application object does, before any window
    naJanela(QStringLiteral("fmDadosEmpreg"), [](QDialog &aberta) {
        for (const auto &[nome, digitado, valor] : {std::tuple{"deNascimento", "15031980", "15/03/1980"},
                                                    std::tuple{"deRaca", "2", "2"}}) {
            auto *campo = aberta.findChild<QLineEdit *>(QLatin1String(nome));
            QVERIFY(campo);
            campo->setFocus();
            QTest::keyClicks(campo, QLatin1String(digitado));
            QAccessibleTextInterface *texto = QAccessible::queryAccessibleInterface(campo)->textInterface();
            QVERIFY(texto);
            QCOMPARE(texto->text(0, texto->characterCount()), QLatin1String(valor));
            QString lido;
            for (int k = 0; k < texto->characterCount();) {
                int inicio = -1, fim = -1;
                texto->attributes(k, &inicio, &fim);
                QVERIFY2(inicio <= k && k < fim, qPrintable(QStringLiteral("%1 %2: %3-%4").arg(nome).arg(k).arg(inicio).arg(fim)));
                lido += texto->text(k, fim);
                k = fim;
            }
            QCOMPARE(lido, QLatin1String(valor));
            int inicio = -1, fim = -1; // the line at the cursor, as a reader reads a field it enters
            QCOMPARE(texto->textAtOffset(texto->cursorPosition(), QAccessible::LineBoundary, &inicio, &fim),
                     QLatin1String(valor));
        }
    });
}

// A masked field with nothing typed in it (its blanks and separators only) reads as empty, not as "//" or "..-",
// which a reader reads as punctuation.
void tst_FormNomesAcessiveis::mascaraVaziaCala()
{
    InstalaFocoFalado();
    naJanela(QStringLiteral("fmDadosEmpreg"), [](QDialog &aberta) {
        for (const char *nome : {"deNascimento", "deCPF"}) {
            auto *campo = aberta.findChild<QLineEdit *>(QLatin1String(nome));
            QVERIFY(campo && !campo->inputMask().isEmpty());
            campo->setFocus();
            campo->clear();
            QAccessibleInterface *objeto = QAccessible::queryAccessibleInterface(campo);
            QAccessibleTextInterface *texto = objeto->textInterface();
            QVERIFY(texto);
            QCOMPARE(texto->characterCount(), 0);
            QCOMPARE(texto->text(0, -1), QString());
            QCOMPARE(objeto->text(QAccessible::Value), QString());
            int inicio = -1, fim = -1;
            QCOMPARE(texto->textAtOffset(0, QAccessible::LineBoundary, &inicio, &fim), QString());
        }
    });
}

QTEST_MAIN(tst_FormNomesAcessiveis)
#include "tst_FormNomesAcessiveis.moc"
