// A column of the transmission window's list dragged by its button through the X server (xdotool): pressed,
// dragged across two columns and let go on the third. The drag ends at the release, no Esc needed, and the
// column takes the place of the column it was dropped on; given slowly, in one burst on a machine idle or busy,
// and with the program stopped while the events come.

#include "app/ugConfiguracao.h"
#include "listview/QtLvListview.h"
#include "workflows/ufmTransmite.h"

#include "FixtureTabelas.h"
#include "ProgramFixture.h"
#include "Rodadas.h"
#include "TelaReal.h"
#include "VolumesTransmissao.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTemporaryDir>

#include <utility>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// How the drag's events come: slowly, as a hand gives them; all in one burst; or the press and the first move
// slowly, and the rest (the moves over the columns, the release) in one burst once the drag runs.
enum class Envio { Devagar, Rajada, DuranteOArrasto };

// The xdotool chains of a drag of the column at `de`: pressed at its middle and moved past the drag threshold
// (`inicio`); moved over the middle of the next column, onto the middle of the column two further on and let
// go there (`fim`). With `devagar`, a pause after each step.
struct ArrastoDeColuna {
    ArrastoDeColuna(lv::QtLvListview &lista, int de, bool devagar)
    {
        const lv::TLvHeader &cabecalho = lista.Header();
        const auto meio = [&](int posicao) {
            const lv::LvRect r = cabecalho.ColumnByPosition(posicao)->DisplayRect();
            return QPoint((r.left + r.right) / 2, cabecalho.RuntimeHeight() / 2);
        };
        const auto passo = [&](QStringList &comandos, QPoint p, const char *botao) {
            comandos += cliqueEm(lista.viewport(), p).mid(0, 5); // the move alone
            if (botao)
                comandos << QLatin1String(botao) << QStringLiteral("1");
            if (devagar)
                comandos << QStringLiteral("sleep") << QStringLiteral("0.3");
        };
        passo(inicio, meio(de), "mousedown");
        passo(inicio, meio(de) + QPoint(2 * QGuiApplication::styleHints()->startDragDistance(), 0), nullptr);
        passo(fim, meio(de + 1), nullptr);
        passo(fim, meio(de + 2), "mouseup");
    }
    QStringList inicio, fim;
};

} // namespace

class tst_FormArrastoTelaReal : public QObject {
    Q_OBJECT

private slots:
    void colunaArrastada_data()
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
        QuandoAtiva<QDialog>([&](QDialog &aberta) {
            auto *janela = qobject_cast<TfmTransmite *>(&aberta);
            QVERIFY(janela);
            vista = true;
            rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) { rodada(*janela, Envio(envio), Maquina(maquina), vez, errada); },
                        janela);
            aberta.reject();
        });
        AbreTransmissao(nullptr, false, false);
        QVERIFY(vista);
    }

private:
    // One drag of the column at position 1 onto the one at position 3: fails when the drag did not end at the
    // release, marks the round wrong when the column did not take position 3.
    static void rodada(TfmTransmite &janela, Envio envio, Maquina maquina, int vez, bool &errada)
    {
        lv::QtLvListview &lista = *janela.LvListview1;
        lv::TLvColumn *arrastada = lista.Header().ColumnByPosition(1);
        const QString legenda = arrastada->Caption();
        const ArrastoDeColuna arrasto(lista, 1, envio == Envio::Devagar);
        // Watched from within the drag's own loop, which runs under every wait of the test: the rest of the drag
        // sent once the drag runs; a drag that has not ended when the time is up cancelled, as Esc would, so
        // that the test goes on and says so.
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
        // Ended: the drag's object gone with its loop (the column moved tells a drag too short to be seen).
        const bool terminou = QTest::qWaitFor(
            [&] { return !lista.viewport()->findChild<QDrag *>() && (comecou || arrastada->Position() != 1); },
            2 * kEsperaTela);
        vigia.stop();
        QVERIFY2(!cancelada, qPrintable(QStringLiteral("vez %1: o arrasto de \"%2\" não terminou ao soltar o botão; cancelado")
                                            .arg(vez)
                                            .arg(legenda)));
        QVERIFY2(terminou, qPrintable(QStringLiteral("vez %1: nenhum arrasto de \"%2\"").arg(vez).arg(legenda)));
        if (arrastada->Position() != 3) {
            errada = true;
            qWarning("vez %d: \"%s\" na posição %d depois de solta na 3", vez, qPrintable(legenda), arrastada->Position());
        }
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormArrastoTelaReal)

#include "tst_FormArrastoTelaReal.moc"
