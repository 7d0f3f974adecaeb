#pragma once
// The actions over a written declaration that the recording wizard's last page offers and the analysis
// wizard offers too: the summary ("rptProtocolo") and the label ("rptEtiqueta") shown in the preview,
// and the summary saved as a PDF file. Each disables every button of its window while it runs, and none
// starts while another runs.
//
// With no printer installed the preview still opens, after a message, with printing from it turned off.
// The PDF is saved the one way a report is (GravaRelatorio): an earlier file of that name, once the user
// allowed its replacement, stays as it was until the new one is whole, and a file that could not be
// written is told as such (a full disk as a full disk).

class QPushButton;
class QWidget;

namespace gdvorn::AcoesResumo {

// The summary of the base year in the preview.
void Resumo(QPushButton *botao);
// The label of the base year (with the edited version) in the preview.
void Etiqueta(QPushButton *botao);
// Asks for a file (the file-dialog seam, over `pai`), confirms an overwrite and writes the summary as PDF.
void SalvaResumo(QWidget *pai, QPushButton *botao);

} // namespace gdvorn::AcoesResumo
