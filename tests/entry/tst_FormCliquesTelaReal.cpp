// The responsible form on a real screen, with the program's own boxes: a click on "Nome/Razão Social", letters
// and a click on "Logradouro" given in one burst while the program is busy leave every letter in the name,
// whose exit check then passes, and the focus in Logradouro, as the same given slowly.

#include "PeloServidor.h"
#include "ProgramaTeste.h"
#include "TelaReal.h"

#include "app/QtAtivacao.h"
#include "entry/ufmDadosResp.h"

#include <QLineEdit>

using namespace gdvorn;
using namespace gdvorn::test;

class tst_FormCliquesTelaReal : public QObject {
    Q_OBJECT

private slots:
    void cliqueAtrasDasLetras_data() { maquinas(); }

    void cliqueAtrasDasLetras()
    {
        QFETCH(int, maquina);
        ProgramaTeste programa;
        CaixasReais caixas;
        const auto carga = cargaDa(Maquina(maquina));
        const QString texto = QStringLiteral("abcdefgh");
        const int n = rodadas();
        int erradas = 0;
        for (int vez = 0; vez < n; ++vez) {
            TfmDadosResp form;
            form.show();
            QVERIFY(VoltaAtiva(&form));
            auto *nome = form.findChild<QLineEdit *>(QStringLiteral("deNome"));
            auto *logradouro = form.findChild<QLineEdit *>(QStringLiteral("deLogradouro"));
            QVERIFY(nome && logradouro);
            caixas.textos.clear();
            enviaPeloServidor({cliqueEm(nome), tipo(texto), cliqueEm(logradouro)}, Maquina(maquina));
            // Until every letter is in, the click has taken the focus to Logradouro and nothing is held, at most
            // 15 s.
            const auto certo = [&] { return nome->text().compare(texto, Qt::CaseInsensitive) == 0 && logradouro->hasFocus(); };
            const bool assentou = QTest::qWaitFor([&] { return certo() && !TeclasRetidas(); }, 15000);
            QTest::qWait(100); // a letter or click left behind would land by now
            if (!assentou || !certo() || !logradouro->text().isEmpty() || !caixas.textos.isEmpty()) {
                ++erradas;
                qWarning("vez %d: assentou %d, nome \"%s\", logradouro \"%s\", foco no logradouro: %d, caixas: %s", vez,
                         assentou, qPrintable(nome->text()), qPrintable(logradouro->text()), logradouro->hasFocus(),
                         qPrintable(caixas.textos.join(QLatin1String(" | "))));
            }
        }
        qInfo("rodadas erradas: %d de %d", erradas, n);
        QCOMPARE(erradas, 0);
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormCliquesTelaReal)
#include "tst_FormCliquesTelaReal.moc"
