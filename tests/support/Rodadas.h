#pragma once
// The rounds of a real-screen test of input given through the X server (PeloServidor.h): each row of such a
// test runs rodadas() rounds on a machine idle, busy or with the program stopped while the input is sent.

#include "PeloServidor.h"
#include "TelaReal.h"

#include <functional>

namespace gdvorn::test {

// The rows of a test run on each machine, without and with what the bool column `coluna` tells (`com`).
inline void maquinasComESem(const char *coluna, const char *com)
{
    QTest::addColumn<int>("maquina");
    QTest::addColumn<bool>(coluna);
    const struct {
        const char *nome;
        Maquina m;
    } linhas[] = {{"idle machine", Maquina::Livre}, {"busy machine", Maquina::Ocupada}, {"program stopped", Maquina::Parada}};
    for (const auto &l : linhas) {
        QTest::newRow(l.nome) << int(l.m) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(l.nome), QLatin1String(com)))) << int(l.m) << true;
    }
}

// The rounds of a test of input through the X server: rodadas() of them, with the machine as `maquina` makes it
// (busy loops beside the program while they run). `rodada` runs one and marks it `errada` when it went wrong,
// its warning saying how; with `volta`, each round ends once `volta` is active on the screen again. Fails when
// a round went wrong.
inline void rodaRodadas(Maquina maquina, const std::function<void(int vez, bool &errada)> &rodada, QWidget *volta = nullptr)
{
    const auto carga = cargaDa(maquina);
    const int n = rodadas();
    int erradas = 0;
    for (int vez = 0; vez < n; ++vez) {
        bool errada = false;
        rodada(vez, errada);
        if (QTest::currentTestFailed())
            return;
        erradas += errada ? 1 : 0;
        if (volta) {
            QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(volta), qPrintable(QStringLiteral("vez %1").arg(vez)), kEsperaTela);
        }
    }
    qInfo("rodadas erradas: %d de %d", erradas, n);
    QCOMPARE(erradas, 0);
}

} // namespace gdvorn::test
