// A request to end the program (SIGTERM) that comes while the start-up runs, before its question whether
// to restore a damaged table, and one that comes while a window is open in the message loop. The real
// presenter and the program's own handling of the signal are used; the request stays in force for the rest
// of the process, so each case of a window runs in a child process of its own.

#include "BancadaDadosEmpreg.h"
#include "PastaPrograma.h"
#include "ProcessoFilho.h"
#include "ProgramaTeste.h"
#include "app/base/Progresso.h"
#include "app/base/Table.h"
#include "app/ufmAssistente.h"
#include "entry/FormEdits.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmSeletores.h"
#include "app/QtAplicacao.h"
#include "app/QtModal.h"
#include "app/QtPresenter.h"
#include "app/QtPrograma.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <utility>

using namespace gdvorn;

namespace {

const QString kAno = QStringLiteral("2010");
const QString kInscricao = QStringLiteral("11222333000181");
const QString kPrefixo = QStringLiteral("00");

QString campoGravado(const QString &nome)
{
    Table t(QStringLiteral("bd8emp"));
    t.Open();
    return t.FindKey({kAno, kInscricao, kPrefixo}) ? t.FieldByName(nome).AsString() : QStringLiteral("<sem linha>");
}

// A window whose showing runs a long operation before its own loop begins (a preview that makes its pages as
// it comes up).
class JanelaQueOperaAoMostrar : public QDialog {
public:
    std::function<void()> opera;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (opera)
            std::exchange(opera, nullptr)();
    }
};

// A wizard page whose Cancel asks first, as the wizards' pages do.
class PaginaQuePergunta : public TPaginaAssistente {
public:
    PaginaQuePergunta() : TPaginaAssistente("PaginaQuePergunta") {}
    void aoCancelar() override
    {
        if (presenter().show(MessageKind::Confirmation, QStringLiteral("Deseja sair?"),
                             {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes)
            TPaginaAssistente::aoCancelar();
    }
};

} // namespace

class TestQtAplicacaoTermino : public QObject {
    Q_OBJECT

private slots:
    // What is on screen when the request comes: the establishment form with a change not saved; the same
    // with its Cancel question open ("Deseja sair?", whose escape answer keeps the form); a code picker
    // opened over the form; the link form with a change not saved; a wizard page whose Cancel asks; a long
    // operation's window while it runs (the operation runs to its end first, its window up meanwhile); a
    // window that a timer opened modally inside the running operation, which takes no input while the
    // operation holds it (it closes first, then the operation runs to its end); a window whose loop begins
    // once the operation under way at the request has ended, one level deeper (it closes, then the window
    // under it).
    void requestWithAWindowOpenEndsTheProgram_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("estabelecimento com alteracao") << "estabelecimento";
        QTest::newRow("pergunta do Cancelar") << "pergunta";
        QTest::newRow("seletor sobre o estabelecimento") << "seletor";
        QTest::newRow("vinculo com alteracao") << "vinculo";
        QTest::newRow("pagina de assistente") << "assistente";
        QTest::newRow("operacao longa") << "operacao";
        QTest::newRow("janela aberta dentro da operacao") << "janela na operacao";
        QTest::newRow("janela aberta ao fim da operacao") << "janela apos a operacao";
    }
    void requestWithAWindowOpenEndsTheProgram()
    {
        // Runs before the start-up case: the child must not inherit a request taken by this process.
        QVERIFY(!TerminoPedido());
        QFETCH(QString, janela);
        const int codigo = test::emProcessoFilho([&] {
            emTermino(janela);
            _exit(QTest::currentTestFailed() ? 1 : 0);
        });
        QCOMPARE(codigo, 0);
    }

    void requestBeforeTheQuestionEndsTheStartUp()
    {
        QTemporaryDir pasta;
        test::layProgramFolder(pasta.path());
        test::danificaVinculos(pasta.path());
        if (QTest::currentTestFailed())
            return;
        const QString dados = pasta.path() + QStringLiteral("/dados");
        const auto antes = test::conteudoPasta(dados);

        QtPresenter caixas;
        setPresenter(&caixas);
        int restauracoes = 0;
        registraRestauracaoInicial([&](QWidget *) { ++restauracoes; });
        // A box still up after a while is counted and answered Não: the test never waits on it.
        int esperando = 0;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                ++esperando;
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == QStringLiteral("&Não"))
                        b->click();
            }
        });
        vigia.start(2000);

        InstalaTermino();
        // Delivered at once; the program takes it at its first event processing, the splash's, before the
        // table check finds the damage.
        ::raise(SIGTERM);
        Programa p(pasta.path() + QLatin1Char('/'));
        QVERIFY(!p.Inicia());
        QCOMPARE(p.CodigoSaida(), 1);
        QCOMPARE(esperando, 0);
        QCOMPARE(restauracoes, 0);
        QVERIFY(!fmGDVORN && !dmGDVorn);
        QCOMPARE(test::conteudoPasta(dados), antes);

        // From then on nothing waits for a user: a box takes its escape answer, a window is not shown.
        QVERIFY(TerminoPedido());
        QCOMPARE(caixas.show(MessageKind::Confirmation, QStringLiteral("Sair?"), {MessageButton::Yes, MessageButton::No}),
                 MessageButton::No);
        QCOMPARE(caixas.show(MessageKind::Error, QStringLiteral("Erro"), {MessageButton::Ok}), MessageButton::Ok);
        QDialog janela;
        QCOMPARE(ExecutaModal(janela), int(QDialog::Rejected));
        QCOMPARE(esperando, 0);
        registraRestauracaoInicial(nullptr);
        setPresenter(nullptr);
    }

private:
    static void emTermino(const QString &janela)
    {
        {
            // A window that is never closed would hold the child for ever.
            ::alarm(20);
            test::ProgramaTeste programa;
            {
                Table t(QStringLiteral("bd8emp"));
                t.Open();
                t.Append();
                t.FieldByName(QStringLiteral("AnBase")).setAsString(kAno);
                t.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).setAsString(kInscricao);
                t.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).setAsString(kPrefixo);
                t.FieldByName(QStringLiteral("InInscrEstabelecimento")).setAsString(QStringLiteral("1"));
                t.FieldByName(QStringLiteral("NoRazaoEstabelecimento")).setAsString(QStringLiteral("PADARIA PAO BOM"));
                t.Post();
            }
            QtPresenter caixas;
            setPresenter(&caixas);
            InstalaTermino();

            TfmDadosEstab form;
            form.AnoEstab = kAno;
            form.InscricaoEstab = kInscricao;
            form.PrefixoEstab = kPrefixo;
            TfmAssistente assistente(QStringLiteral("Assistente"));
            std::unique_ptr<TfmDadosEmpreg> vinculo;
            QVariantMap vinculoGravado;
            if (janela == QLatin1String("vinculo")) {
                test::insereLinha(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste({}));
                vinculoGravado = test::vinculoDeTeste(test::kPisBancada, {});
                test::insereLinha(QStringLiteral("bd8vinc"), vinculoGravado);
                test::contextoVinculo(test::kPisBancada, vinculoGravado);
                vinculo = std::make_unique<TfmDadosEmpreg>();
            }
            int resultado = -1;
            int resultadoSeletor = -1; // of the picker, or of the window opened inside the operation
            const bool operacaoLonga = janela == QLatin1String("operacao") || janela == QLatin1String("janela na operacao") ||
                                       janela == QLatin1String("janela apos a operacao");
            QDialog operacao;
            int passos = 0;
            bool visivelAoFim = false;
            // Once the window is up, `antes` runs (it may open a window of its own) and the request comes.
            auto pede = [&](const std::function<void()> &antes) {
                QTimer::singleShot(200, [antes] {
                    QTimer::singleShot(200, [] { ::raise(SIGTERM); });
                    antes();
                });
            };
            if (janela == QLatin1String("assistente")) {
                auto *pagina = new PaginaQuePergunta;
                assistente.adiciona(pagina);
                assistente.mostra(pagina);
                pede([&] { static_cast<QDialog &>(assistente).reject(); }); // its question is up when the request comes
                QTimer::singleShot(0, [&] { resultado = ExecutaModal(assistente); });
            } else if (operacaoLonga) {
                auto opera = [&] {
                    Progresso progresso;
                    if (janela == QLatin1String("janela na operacao"))
                        QTimer::singleShot(50, [&] {
                            QDialog dentro;
                            resultadoSeletor = ExecutaModal(dentro);
                        });
                    for (passos = 0; passos < 100; ++passos) {
                        QThread::msleep(10);
                        if (progresso.Interrompido())
                            break;
                    }
                    visivelAoFim = operacao.isVisible();
                };
                if (janela == QLatin1String("janela apos a operacao"))
                    pede([&, opera] { // runs after this block, `opera` gone with it
                        JanelaQueOperaAoMostrar depois;
                        depois.opera = opera;
                        resultadoSeletor = ExecutaModal(depois);
                    });
                else
                    pede(opera);
                QTimer::singleShot(0, [&] { resultado = ExecutaModal(operacao); });
            } else if (vinculo) {
                pede([&] {
                    auto *nome = vinculo->findChild<QLineEdit *>(QStringLiteral("deNomeEmpregado"));
                    nome->setFocus();
                    nome->selectAll();
                    QTest::keyClicks(nome, QStringLiteral("OUTRO NOME"));
                });
                QTimer::singleShot(0, [&] { resultado = ExecutaModal(*vinculo); });
            } else {
                pede([&] {
                    form.deRazao->setFocus();
                    form.deRazao->selectAll();
                    QTest::keyClicks(form.deRazao, QStringLiteral("OUTRO NOME"));
                    if (janela == QLatin1String("pergunta")) {
                        form.BtCancelar->click();
                    } else if (janela == QLatin1String("seletor")) {
                        TfmTb8Raca seletor(&form);
                        resultadoSeletor = ExecutaModal(seletor);
                    }
                });
                QTimer::singleShot(0, [&] { resultado = ExecutaModal(form); });
            }
            const int saida = QApplication::exec();
            ::alarm(0);
            QCOMPARE(saida, 0);
            QCOMPARE(resultado, int(QDialog::Rejected));
            if (janela == QLatin1String("seletor") || janela == QLatin1String("janela na operacao") ||
                janela == QLatin1String("janela apos a operacao"))
                QCOMPARE(resultadoSeletor, int(QDialog::Rejected));
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            QVERIFY(!form.isVisible() && !assistente.isVisible() && !(vinculo && vinculo->isVisible()));
            if (operacaoLonga) {
                QCOMPARE(passos, 100);
                QVERIFY(visivelAoFim);
            }
            if (vinculo)
                QCOMPARE(test::campoGravado(test::kPisBancada, QStringLiteral("NoEmpregado")),
                         vinculoGravado.value(QStringLiteral("NoEmpregado")).toString());
            // The change typed is not saved, the row stays, and its open-form marker is cleared.
            QCOMPARE(campoGravado(QStringLiteral("NoRazaoEstabelecimento")), QStringLiteral("PADARIA PAO BOM"));
            QCOMPARE(campoGravado(QStringLiteral("InOpcaoAberta")), QString());
            setPresenter(nullptr);
        }
    }
};

QTEST_MAIN(TestQtAplicacaoTermino)
#include "tst_QtAplicacaoTermino.moc"
