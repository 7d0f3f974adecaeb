#pragma once
// The progress of a long operation shown on a form's progress bar.
//
// While a run lets events run, the keyboard of the bar's window waits: only Esc goes through (the window's
// cancel, which asks "Deseja interromper?"), and a click on its cancel button works as ever. Every other key
// for that window (an Enter typed ahead with the keys that started the run, keys typed while it runs) is
// held and handed over in the order typed once the run is over, with the other input held (on X11 the one
// queue of app/QtAtivacao holds it as it comes from the X server; a key the toolkit hands over meanwhile is
// held through RetemTecla): each reaches the first window that takes keys then (the next page, a box the end of the
// run showed, a window the key before it opened), once, as if typed after the run. So an Enter typed ahead never
// presses the cancel button that the run left the focus on. A window may keep one progress for all its runs.

#include "app/base/Progresso.h"

#include <QPointer>
#include <QProgressBar>

#include <memory>

namespace gdvorn {

class RetencaoTeclas;

class QtProgresso : public Progresso {
public:
    // Shows the range and position on `barra` (not owned; nothing is shown once it is gone). The bar
    // takes the current range and position at once.
    explicit QtProgresso(QProgressBar *barra);
    ~QtProgresso() override;
    QtProgresso(const QtProgresso &) = delete;
    QtProgresso &operator=(const QtProgresso &) = delete;

protected:
    void mostraIntervalo(int minimo, int maximo) override;
    void mostraPosicao(int posicao) override;
    // Input goes to the bar's own window (its cancel button) and to a modal box open over it.
    bool aceitaEntrada(QObject *receptor) const override;
    // Of the keys of the bar's window, Esc alone.
    bool aceitaTecla(QObject *receptor, int tecla) const override;

private:
    QPointer<QProgressBar> m_barra;
    std::unique_ptr<RetencaoTeclas> m_retencao;
};

} // namespace gdvorn
