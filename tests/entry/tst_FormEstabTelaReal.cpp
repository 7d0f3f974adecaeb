// The establishment form on a real screen, with the program's own boxes, input given in one burst while the
// program is busy or stopped, as given slowly: letters typed into Complemento and a click on the title bar's
// close button leave the letters in the field, and then the question of the close waits for its answer; a
// value typed into "Para Uso da Empresa" just before a fast Ok (pressed, dragged off, let go, then Space
// Space, the second answering the box of the save) is the value saved.

#include "BancadaDadosEmpreg.h"
#include "PeloServidor.h"
#include "TelaReal.h"

#include "entry/ufmDadosEstab.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// The test establishment, with no union contribution given: its save tells "Contribuição sindical não
// informada." and goes on.
void estabelecimentoSemContribuicao()
{
    insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"},
                                                                   {"CoCNPJSindical", ""},
                                                                   {"CoCNPJCentralizada", ""}}));
    contextoVinculo();
}

// `n` rounds on `maquina`, each on the form opened anew on the establishment, the boxes real; `rodada` gives a
// round's verdict. Fails when any round went wrong.
void rodadasNoForm(Maquina maquina, const std::function<bool(TfmDadosEstab &, CaixasReais &, int)> &rodada)
{
    ProgramaTeste programa;
    estabelecimentoSemContribuicao();
    CaixasReais caixas;
    const auto carga = cargaDa(maquina);
    const int n = rodadas();
    int erradas = 0;
    for (int vez = 0; vez < n; ++vez) {
        TfmDadosEstab form;
        form.AnoEstab = AnoBaseVinculo;
        form.InscricaoEstab = InscricaoVinculo;
        form.PrefixoEstab = PrefixoVinculo;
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

QStringList xdotool(const char *acao, const QStringList &args = {})
{
    return QStringList{QLatin1String(acao)} + args;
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

    void okRapidoGravaODigitado_data() { maquinas(); }

    void okRapidoGravaODigitado()
    {
        QFETCH(int, maquina);
        rodadasNoForm(Maquina(maquina), [maquina](TfmDadosEstab &form, CaixasReais &caixas, int vez) {
            auto *uso = form.findChild<QLineEdit *>(QStringLiteral("deUsoEmpresa"));
            auto *ok = form.findChild<QPushButton *>(QStringLiteral("BtOk"));
            if (!uso || !ok)
                return false;
            uso->setFocus();
            caixas.respondePeloTeclado();
            const QString valor = QStringLiteral("uso %1").arg(vez);
            QStringList fora = cliqueEm(ok, QPoint(ok->width() / 2, -ok->height()));
            fora.resize(5); // the pointer moved off the button, above it: no click
            QStringList sobre = cliqueEm(ok);
            sobre.resize(5);
            enviaPeloServidor({xdotool("key", {QStringLiteral("ctrl+a")}), tipo(valor), sobre,
                               xdotool("mousedown", {QStringLiteral("1")}), fora, xdotool("mouseup", {QStringLiteral("1")}),
                               xdotool("key", {QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("space"),
                                               QStringLiteral("space")})},
                              Maquina(maquina));
            const bool assentou = QTest::qWaitFor([&] { return !form.isVisible() && !TeclasRetidas(); }, 15000);
            const QString gravado = campoEstabelecimento(QStringLiteral("TxUsoEstabelecimento"));
            if (assentou && gravado == valor.toUpper() &&
                caixas.textos == QStringList{QStringLiteral("Contribuição sindical não informada.")})
                return true;
            qWarning("vez %d: assentou %d, gravado \"%s\", campo \"%s\", caixas: %s", vez, assentou, qPrintable(gravado),
                     qPrintable(uso->text()), qPrintable(caixas.textos.join(QLatin1String(" | "))));
            if (QWidget *aberta = QApplication::activeModalWidget(); aberta && aberta != &form)
                static_cast<QDialog *>(aberta)->reject();
            return false;
        });
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormEstabTelaReal)
#include "tst_FormEstabTelaReal.moc"
