#pragma once
// The file dialog of the tests: records each request and answers from a queue (an empty text is a
// cancel), with the type chosen; with the queue empty it cancels. Installed for its lifetime.

#include "app/base/DialogoArquivo.h"

#include <QList>
#include <QQueue>

#include <utility>

namespace gdvorn::test {

class ScriptedFileDialog : public DialogoArquivo {
public:
    ScriptedFileDialog() { m_previous = setDialogoArquivo(this); }
    ~ScriptedFileDialog() override { setDialogoArquivo(m_previous); }

    void answer(const QString &file, int tipo = 0) { m_answers.enqueue({file, tipo}); }
    QString escolhe(QWidget *, const PedidoArquivo &pedido, int *tipo) override
    {
        requests << pedido;
        const auto [file, tipoEscolhido] = m_answers.isEmpty() ? std::pair<QString, int>() : m_answers.dequeue();
        if (tipo)
            *tipo = tipoEscolhido;
        return file;
    }

    QList<PedidoArquivo> requests;

private:
    QQueue<std::pair<QString, int>> m_answers;
    DialogoArquivo *m_previous = nullptr;
};

} // namespace gdvorn::test
