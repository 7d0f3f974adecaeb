/*
 * Keeps the installed file dialog in a function-local static pointer, falling back to one that
 * always answers with an empty path, which callers read as a cancel.
 */
#include "app/base/DialogoArquivo.h"

namespace gdvorn {

namespace {

class SemDialogo : public DialogoArquivo {
public:
    QString escolhe(QWidget *, const PedidoArquivo &, int *) override { return QString(); }
};

DialogoArquivo *&instalado()
{
    static DialogoArquivo *d = nullptr;
    return d;
}

} // namespace

DialogoArquivo &dialogoArquivo()
{
    static SemDialogo padrao;
    return instalado() ? *instalado() : padrao;
}

DialogoArquivo *setDialogoArquivo(DialogoArquivo *d)
{
    // The caller gets the previous one back, so a test can reinstall it when done.
    DialogoArquivo *anterior = instalado();
    instalado() = d;
    return anterior;
}

} // namespace gdvorn
