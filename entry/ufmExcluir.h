#pragma once
// The establishment deletion window: shows the chosen establishment read-only, asks for confirmation,
// then marks it (committed on its own) and deletes it with all its links in one transaction, with the bar
// BarraDeProgress (ugExcluiEstab). It closes after a deletion or on "&Cancelar" (Esc too). While the
// deletion runs both buttons are disabled and Esc does nothing; a deletion the engine refuses (told by the
// handler, the program going on) leaves the window as it was before "&Excluir", to try again or close.
// No focus reaches its boxes: "&Excluir", where the focus starts, is described by what it deletes (each value
// shown after its caption, the number of employees among them), so that a screen reader says it before the
// clerk acts.

#include "app/ugListas.h"
#include "entry/ufmAssistentesVinculos.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace gdvorn {

class MaskEdit;

class TfmExcluir : public QDialog {
    Q_OBJECT
public:
    explicit TfmExcluir(QWidget *parent = nullptr);

    // Set by the establishment list before it shows the window.
    QString AnoExclusao;
    QString InscricaoExclusao;
    QString PrefixoExclusao;

    void MostraEstabelecimento();
    void bbExcluirClick();
    // Whether the last showing deleted the establishment.
    bool excluiu() const { return m_excluiu; }

    QLabel *paAnoBase = nullptr;
    QLabel *pbTipoVorn = nullptr;
    MaskEdit *mdInscricao = nullptr;
    QLineEdit *edTipoCGCCEI = nullptr, *edPrefixo = nullptr, *edCgcVinculado = nullptr,
              *edTotalEmpregados = nullptr, *edRazaoSocial = nullptr, *edUsoEmpresa = nullptr;
    QProgressBar *BarraDeProgress = nullptr;
    QPushButton *bbExcluir = nullptr;
    QPushButton *sbCancelar = nullptr;

    void reject() override;

    // Shown, the window is filled first, then sized from its values.
    void setVisible(bool visivel) override;

private:
    // The values shown, each after its caption ("Inscrição CNPJ/CEI: 11.222.333/0001-81 CNPJ. Prefixo: 00. ...").
    QString oQueSeExclui() const;

    bool m_excluiu = false;
    ExecucaoComBarra m_execucao{nullptr};
};

} // namespace gdvorn
