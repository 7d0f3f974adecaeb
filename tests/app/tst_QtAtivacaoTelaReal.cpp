// A box or a window answered the moment Qt shows it, before the window manager has given it the keyboard (an
// Enter typed ahead): once it is gone, the window under it is active again, for Qt and for the X server.

#include "TelaReal.h"

#include "app/QtModal.h"
#include "app/QtPresenter.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

enum class Modal { Caixa, Janela };

// The answer comes before the window manager's focus in a few tries out of a hundred, fewer on an idle
// machine: tries until it came first that many times, for as long as the time allows.
constexpr int kVezesMaximo = 3000;
constexpr int kAntesDoFoco = 5;
constexpr int kTempoMaximoMs = 60000;

} // namespace

class tst_QtAtivacaoTelaReal : public QObject {
    Q_OBJECT

private slots:
    void respondidaAntesDoFoco_data()
    {
        QTest::addColumn<int>("modal");
        QTest::newRow("box") << int(Modal::Caixa);
        QTest::newRow("modal window") << int(Modal::Janela);
    }

    void respondidaAntesDoFoco()
    {
        QFETCH(int, modal);
        QDialog form;
        form.setWindowTitle(QStringLiteral("Formulário"));
        auto *campo = new QLineEdit(&form);
        (new QVBoxLayout(&form))->addWidget(campo);
        form.resize(400, 200);
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QCOMPARE(QApplication::focusWidget(), campo);

        int antesDoFoco = 0; // answered while the X focus was still elsewhere
        int vez = 0;
        QElapsedTimer tempo;
        tempo.start();
        for (; vez < kVezesMaximo && antesDoFoco < kAntesDoFoco && tempo.elapsed() < kTempoMaximoMs; ++vez) {
            QTimer relogio;
            relogio.setInterval(1);
            QObject::connect(&relogio, &QTimer::timeout, [&] {
                QWidget *aberta = QApplication::activeModalWidget();
                if (!aberta || aberta == &form || !aberta->isActiveWindow())
                    return;
                relogio.stop();
                antesDoFoco += TemFocoX(aberta) ? 0 : 1;
                QTest::keyClick(aberta, Qt::Key_Escape);
            });
            relogio.start();
            if (Modal(modal) == Modal::Caixa) {
                QtPresenter caixas;
                caixas.show(MessageKind::Confirmation, QStringLiteral("Deseja continuar?"),
                            {MessageButton::Yes, MessageButton::No});
            } else {
                QDialog janela(&form);
                janela.setWindowTitle(QStringLiteral("Janela"));
                janela.resize(300, 150);
                ExecutaModal(janela);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(&form), qPrintable(QStringLiteral("vez %1").arg(vez)), 5000);
            QCOMPARE(QApplication::focusWidget(), campo);
        }
        qInfo("respondida antes do foco do X: %d de %d", antesDoFoco, vez);
        // Every try that came first was checked above; a run in which the window manager always won has shown
        // nothing either way.
        if (antesDoFoco == 0)
            QSKIP("the window manager always came first: the case was never tried");
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtAtivacaoTelaReal)
#include "tst_QtAtivacaoTelaReal.moc"
