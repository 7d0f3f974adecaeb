// The drags the lists offer, through the X server (xdotool), in a modal window, as a clerk gives them: slowly,
// in one burst on a machine idle or busy, with the program stopped while the events come, and with the rest of
// the drag in one burst once it runs. Each ends at the release, no Esc needed, and drops as it should: a column
// of the transmission window's list, dragged by its button across two columns and let go on the third, takes
// that column's place; a row dragged onto the insert mark at the top of the row two further on goes there.

#include "app/QtModal.h"
#include "app/ugConfiguracao.h"
#include "listview/QtLvDragDrop.h"
#include "listview/QtLvListview.h"
#include "workflows/ufmTransmite.h"
#include "workflows/ufmTransmiteLista.h"

#include "FixtureTabelas.h"
#include "ProgramFixture.h"
#include "Rodadas.h"
#include "TelaReal.h"
#include "VolumesTransmissao.h"

#include <QDialog>
#include <QDrag>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <utility>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// How the drag's events come: slowly, as a hand gives them; all in one burst; or the press and the first move
// slowly, and the rest (the moves, the release) in one burst once the drag runs.
enum class Envio { Devagar, Rajada, DuranteOArrasto };

// The xdotool chains of a drag through `pontos` of `lista`'s viewport (two at least): pressed at the first and
// moved past the drag threshold (`inicio`); moved over each point after it and let go on the last (`fim`). With `devagar`, a
// pause after each step.
struct Arrasto {
    Arrasto(lv::QtLvListview &lista, const QList<QPoint> &pontos, bool devagar)
    {
        const auto passo = [&](QStringList &comandos, QPoint p, const char *botao) {
            comandos += cliqueEm(lista.viewport(), p).mid(0, 5); // the move alone
            if (botao)
                comandos << QLatin1String(botao) << QStringLiteral("1");
            if (devagar)
                comandos << QStringLiteral("sleep") << QStringLiteral("0.3");
        };
        // Past the threshold towards the next point.
        const int limiar = 2 * QGuiApplication::styleHints()->startDragDistance();
        const QPoint rumo = pontos.at(1) - pontos.first();
        const auto sinal = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
        passo(inicio, pontos.first(), "mousedown");
        passo(inicio, pontos.first() + limiar * QPoint(sinal(rumo.x()), sinal(rumo.y())), nullptr);
        for (qsizetype i = 1; i < pontos.size(); ++i)
            passo(fim, pontos.at(i), i + 1 == pontos.size() ? "mouseup" : nullptr);
    }
    QStringList inicio, fim;
};

// The drag through `pontos` of `lista`, its events sent as `envio` and `maquina` say; fails when it did not end
// at the release (`oQue` names what was dragged). `moveu` tells a drag too short to be seen running.
void arrasta(lv::QtLvListview &lista, const QList<QPoint> &pontos, Envio envio, Maquina maquina, const QString &oQue,
             int vez, const std::function<bool()> &moveu)
{
    const Arrasto arrasto(lista, pontos, envio == Envio::Devagar);
    // Watched from within the drag's own loop, which runs under every wait of the test: the rest of the drag sent
    // once the drag runs; a drag that has not ended when the time is up cancelled, as Esc would, so that the test
    // goes on and says so.
    bool comecou = false, cancelada = false;
    QElapsedTimer desde;
    desde.start();
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!lista.viewport()->findChild<QDrag *>())
            return;
        if (!std::exchange(comecou, true) && envio == Envio::DuranteOArrasto)
            enviaPeloServidor({arrasto.fim}, maquina);
        if (desde.elapsed() > kEsperaTela && !cancelada) {
            cancelada = true;
            QDrag::cancel();
        }
    });
    vigia.start();
    switch (envio) {
    case Envio::Devagar: // read as it comes
        QVERIFY(QProcess::startDetached(QStringLiteral("xdotool"), arrasto.inicio + arrasto.fim));
        break;
    case Envio::Rajada:
        enviaPeloServidor({arrasto.inicio + arrasto.fim}, maquina);
        break;
    case Envio::DuranteOArrasto:
        QVERIFY(QProcess::startDetached(QStringLiteral("xdotool"), arrasto.inicio));
        break;
    }
    // Ended: the drag's object gone with its loop.
    const bool terminou = QTest::qWaitFor([&] { return !lista.viewport()->findChild<QDrag *>() && (comecou || moveu()); },
                                          2 * kEsperaTela);
    vigia.stop();
    QVERIFY2(!cancelada,
             qPrintable(QStringLiteral("vez %1: o arrasto de %2 não terminou ao soltar o botão; cancelado").arg(vez).arg(oQue)));
    QVERIFY2(terminou, qPrintable(QStringLiteral("vez %1: nenhum arrasto de %2").arg(vez).arg(oQue)));
}

// Runs `acao` on the modal window the program shows next, once it is active on the screen, and closes it after.
void NaJanelaModal(const std::function<void(QDialog &)> &acao)
{
    QuandoAtiva<QDialog>([acao](QDialog &janela) {
        acao(janela);
        janela.reject();
    });
}

} // namespace

class tst_FormArrastoTelaReal : public QObject {
    Q_OBJECT

private slots:
    void colunaArrastada_data() { envios(); }

    // The column at position 1 dragged onto the one at position 3 takes its position, in each round.
    void colunaArrastada()
    {
        QFETCH(int, envio);
        QFETCH(int, maquina);
        QTemporaryDir raiz;
        qputenv("GDVORN_RAIZ", raiz.path().toLocal8Bit());
        FixtureTabelas tabelas;
        ProgramFixture programa(tabelas);
        TConfiguracao config;
        const auto restaura = qScopeGuard([anterior = setConfiguracao(&config)] {
            setConfiguracao(anterior);
            qunsetenv("GDVORN_RAIZ");
        });
        const QString pasta = programa.folder() + QStringLiteral("Transmite");
        QVERIFY(QDir().mkpath(pasta));
        QVERIFY(gravaVolume(pasta + QLatin1Char('/') + nomeVolume(1)));
        CaixasReais caixas;
        bool vista = false;
        NaJanelaModal([&](QDialog &aberta) {
            auto *janela = qobject_cast<TfmTransmite *>(&aberta);
            QVERIFY(janela);
            vista = true;
            lv::QtLvListview &lista = *janela->LvListview1;
            const lv::TLvHeader &cabecalho = lista.Header();
            const auto meio = [&](int posicao) {
                const lv::LvRect r = cabecalho.ColumnByPosition(posicao)->DisplayRect();
                return QPoint((r.left + r.right) / 2, cabecalho.RuntimeHeight() / 2);
            };
            rodaRodadas(
                Maquina(maquina),
                [&](int vez, bool &errada) {
                    lv::TLvColumn *arrastada = cabecalho.ColumnByPosition(1);
                    const QString legenda = arrastada->Caption();
                    arrasta(lista, {meio(1), meio(2), meio(3)}, Envio(envio), Maquina(maquina),
                            QStringLiteral("\"%1\"").arg(legenda), vez, [&] { return arrastada->Position() != 1; });
                    if (!QTest::currentTestFailed() && arrastada->Position() != 3) {
                        errada = true;
                        qWarning("vez %d: \"%s\" na posição %d depois de solta na 3", vez, qPrintable(legenda),
                                 arrastada->Position());
                    }
                },
                janela);
        });
        AbreTransmissao(nullptr, false, false);
        QVERIFY(vista);
    }

    void linhaArrastada_data() { envios(); }

    // A list of the same make whose rows may be dragged, with the insert mark: the first row, dragged over the
    // next and let go on the top edge of the row two further on (where the mark shows), goes before that row.
    void linhaArrastada()
    {
        QFETCH(int, envio);
        QFETCH(int, maquina);
        QDialog janela;
        auto *lista = new lv::QtLvListview(&janela);
        ConfiguraListaTransmissao(*lista, nullptr);
        ListaTransmissaoComMarcas(*lista, false);
        lista->DragManager().SetEnabled(true);
        lista->DragManager().InsertMark().SetEnabled(true);
        lista->OnOLEDragStart = [](QMimeData *, lv::TCommonDropEffects &efeitos, bool &permite) {
            efeitos = lv::DropEffectBit(lv::TCommonDropEffect::cdeMove);
            permite = true;
        };
        for (int i = 0; i < 6; ++i) {
            lv::TLvItem *item = lista->Items().Add();
            for (int c = 0; c < QtdColunasTransmissao; ++c)
                item->SetCaptions(c, c == ctRazaoSocial ? QStringLiteral("Empresa %1").arg(i) : QString::number(100 + i));
        }
        (new QVBoxLayout(&janela))->addWidget(lista);
        janela.resize(700, 300);
        const auto linha = [&](int i) {
            return lista->Scrollbars().MapViewRectToWindow(lista->Items()[i]->DisplayRect());
        };
        NaJanelaModal([&](QDialog &) {
            // Where a press takes a row: its caption.
            const lv::LvRect legenda = lista->Items()[0]->ItemRectArray(nullptr).CaptionArea;
            const int x = lista->Scrollbars().MapViewToWindow({(legenda.left + legenda.right) / 2, legenda.top}).x();
            rodaRodadas(
                Maquina(maquina),
                [&](int vez, bool &errada) {
                    lv::TLvItem *arrastada = lista->Items()[0];
                    const QString legenda = arrastada->Captions(ctRazaoSocial);
                    const auto meio = [&](int i) { return QPoint(x, (linha(i).top + linha(i).bottom) / 2); };
                    arrasta(*lista, {meio(0), meio(1), meio(2), QPoint(x, linha(3).top + 1)}, Envio(envio),
                            Maquina(maquina), QStringLiteral("\"%1\"").arg(legenda), vez,
                            [&] { return arrastada->Index() != 0; });
                    if (!QTest::currentTestFailed() && arrastada->Index() != 2) {
                        errada = true;
                        qWarning("vez %d: \"%s\" na linha %d depois de solta no alto da 3", vez, qPrintable(legenda),
                                 arrastada->Index());
                    }
                },
                &janela);
        });
        ExecutaModal(janela);
    }

private:
    // The rows of a drag test: slowly, and each way in a burst on each machine.
    static void envios()
    {
        QTest::addColumn<int>("envio");
        QTest::addColumn<int>("maquina");
        QTest::newRow("slowly") << int(Envio::Devagar) << int(Maquina::Livre);
        const struct {
            Envio envio;
            const char *nome;
        } envios[] = {{Envio::Rajada, "burst"}, {Envio::DuranteOArrasto, "rest of the drag in a burst"}};
        const struct {
            Maquina maquina;
            const char *nome;
        } maquinas[] = {{Maquina::Livre, "idle machine"}, {Maquina::Ocupada, "busy machine"}, {Maquina::Parada, "program stopped"}};
        for (const auto &e : envios)
            for (const auto &m : maquinas)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(e.nome), QLatin1String(m.nome))))
                    << int(e.envio) << int(m.maquina);
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormArrastoTelaReal)

#include "tst_FormArrastoTelaReal.moc"
