// The establishment form on a real screen, with the program's own boxes, input given in one burst while the
// program is busy or stopped, as given slowly: letters typed into Complemento and a click on the title bar's
// close button leave the letters in the field, and then the question of the close waits for its answer.

#include "BancadaDadosEmpreg.h"
#include "PeloServidor.h"
#include "TelaReal.h"

#include "entry/ufmDadosEstab.h"

#include <QLineEdit>

#include <functional>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// The rounds on `maquina`, each on the form opened anew on the test establishment, the boxes real; `rodada` gives a
// round's verdict. Fails when any round went wrong.
void rodadasNoForm(Maquina maquina, const std::function<bool(TfmDadosEstab &, CaixasReais &, int)> &rodada)
{
    ProgramaTeste programa;
    insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste());
    contextoVinculo();
    CaixasReais caixas;
    const auto carga = cargaDa(maquina);
    const int n = rodadas();
    int erradas = 0;
    for (int vez = 0; vez < n; ++vez) {
        TfmDadosEstab form;
        form.AnoEstab = AnoBaseVinculo;
        form.InscricaoEstab = InscricaoVinculo;
        form.PrefixoEstab = PrefixoVinculo;
        // The form of the round before is gone without closing, its update left open: the program says so.
        if (vez > 0)
            caixas.responde(QStringLiteral("OK"));
        form.show();
        QVERIFY(VoltaAtiva(&form));
        caixas.textos.clear();
        erradas += rodada(form, caixas, vez) ? 0 : 1;
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("rodadas erradas: %d de %d", erradas, n);
    QCOMPARE(erradas, 0);
}

} // namespace

class tst_FormEstabTelaReal : public QObject {
    Q_OBJECT

private slots:
    void fechamentoAtrasDasLetras_data() { maquinas(); }

    void fechamentoAtrasDasLetras()
    {
        QFETCH(int, maquina);
        rodadasNoForm(Maquina(maquina), [maquina](TfmDadosEstab &form, CaixasReais &caixas, int vez) {
            auto *complemento = form.findChild<QLineEdit *>(QStringLiteral("deComplemento"));
            if (!complemento)
                return false;
            complemento->setFocus();
            complemento->clear();
            caixas.responde(QStringLiteral("&Não"));
            enviaPeloServidor({tipo(QStringLiteral("Passos")), cliqueNoFecharDaBarra(&form)}, Maquina(maquina));
            const QString pergunta = QStringLiteral("As informações não salvas serão perdidas. Deseja sair?");
            const bool assentou = QTest::qWaitFor(
                [&] { return caixas.textos.size() == 1 && !QApplication::activeModalWidget() && !TeclasRetidas(); }, 15000);
            QTest::qWait(100); // a letter left behind would land by now
            if (assentou && complemento->text() == QLatin1String("PASSOS") && caixas.textos == QStringList{pergunta} &&
                form.isVisible())
                return true;
            qWarning("vez %d: assentou %d, complemento \"%s\", aberto %d, caixas: %s", vez, assentou,
                     qPrintable(complemento->text()), form.isVisible(), qPrintable(caixas.textos.join(QLatin1String(" | "))));
            return false;
        });
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormEstabTelaReal)
#include "tst_FormEstabTelaReal.moc"
