#pragma once
// The painted output of the reports: one painter for PDF (QPdfWriter, A4, 300 dpi), the printer
// (QPrinter through the print dialog: printer, paper, copies, collation, duplex and the printer's own
// options) and the preview window "Visualização do Relatório", whose menu "Arquivo" prints (unless printing
// from the preview is off), saves the report as PDF or text (GravaRelatorio, the one way a report is saved)
// and closes the window, and whose menu "Exibir" and tool bar move through the pages and zoom.
// The program installs QtSaidaRelatorio as the report output at start-up.
//
// While pages are made or printed, the status window "Report Status" tells the page under way ("Gerando
// página 3", "Imprimindo página 3"). That window takes the input for itself alone, so no report run starts
// while it is up: one asked then (a button clicked by a timer while the pages are made) does nothing.
//
// Printing paints the pages as PDF on the paper chosen and hands that file to the print system (CUPS),
// whose answer says whether the job was taken: a job refused, or a print system that is not running, is
// told in an error box with the reason, never lost in silence; a job taken by a stopped printer is told
// too, since it waits there. The dialog's print to a file writes the file named there as PDF on the paper
// chosen, saved as every report file is (GravaRelatorio: an earlier file of that name stays whole until the
// new one is, a failure told with the file and its cause). With no printer left when the preview's
// Imprimir is chosen, the user is told as before every report and no dialog opens.
//
// The modal parts are seams: the printer dialog, the save dialog, the preview window and the hand-over to
// the print system are virtual, so tests run without a device or a modal window.

#include "app/udmRaveRelatorios.h"

#include <QDialog>
#include <QStringList>

class QGraphicsView;
class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;
class QAction;
class QFont;

namespace gdvorn {

// The font a text item is painted in on `dispositivo`, in a box `larguraPx` wide: its own size, and
// smaller only when its text is longer than its cells. Fixed-pitch, so that the text holds its cells as the
// text renderer's characters do; on a paper narrower than A4 every size shrinks alike.
QFont FonteItem(const ItemPagina &item, double larguraPx, const QSizeF &papelMm, const QPaintDevice &dispositivo);

// Paints each page handed to it on a paged device, a new device page per page, laid out on the device's
// paper.
class PintorPaginas : public DestinoPaginas {
public:
    PintorPaginas(QPainter &pintor, QPagedPaintDevice &dispositivo) : m_pintor(pintor), m_dispositivo(dispositivo) {}
    void pagina(const Pagina &p) override;
    int paginas() const { return m_paginas; }

private:
    QPainter &m_pintor;
    QPagedPaintDevice &m_dispositivo;
    int m_paginas = 0;
};

// The status window of a run: shown while it lives, its text `modelo` with the number of the last page
// made. Input reaches it alone while the run lets events run.
class TfmEstadoRelatorio : public QDialog, public Progresso {
    Q_OBJECT
public:
    explicit TfmEstadoRelatorio(const QString &modelo, QWidget *parent = nullptr);
    QLabel *lbEstado = nullptr;

protected:
    void mostraPosicao(int posicao) override;
    bool aceitaEntrada(QObject *receptor) const override;

private:
    QString m_modelo;
};

// The report's pages as PDF (A4, 300 dpi) into `saida`, open for writing, under the status window. Returns
// the number of pages, -1 when nothing could be painted there. A file is saved through GravaRelatorio.
int GravaPdf(QIODevice &saida, const QString &titulo, const GeraPaginas &gera);

// What the print system answered to a job.
struct RespostaImpressao {
    bool aceito = false;
    bool parada = false; // taken by a stopped printer: it waits there
    QString motivo;      // the print system's reason for a refusal or a stop, when it gives one
};

// The box that tells the user a print did not happen or waits: an error box with the reason when the job
// was refused, an information box when a stopped printer holds it; nothing when it was simply taken.
void InformaImpressao(const RespostaImpressao &resposta, const QString &impressora);

class QtSaidaRelatorio : public SaidaRelatorio {
public:
    bool haImpressora() override;
    void executa(TRvSystem &sistema, const QString &nome, const GeraPaginas &gera) override;
    bool gravaPdf(QIODevice &saida, const QString &titulo, const GeraPaginas &gera) override;

    // Prints the report on the printer set up in `impressora` (by escolheImpressora), on its paper, under
    // the status window; the job is named `titulo` (the report system's job title, from the preview as from
    // a report run to the printer). A job the print system does not take is told (InformaImpressao). True
    // when it was taken; a print to a file, when the file was put in place.
    bool imprime(QPrinter &impressora, const QString &titulo, const GeraPaginas &gera);

    // The print dialog, shown through ExecutaModal like every window of the program; false when the user
    // gives up.
    virtual bool escolheImpressora(QPrinter &impressora);
    // Hands the PDF file `arquivoPdf` to the print system as a job named `titulo` with what the dialog set
    // in `impressora` (printer, copies, collation, duplex, paper, pages, the printer's own options), and
    // returns its answer.
    virtual RespostaImpressao enviaImpressora(QPrinter &impressora, const QString &arquivoPdf, const QString &titulo);
    // The save dialog of the preview (the program's file dialog): the file named there (empty when given
    // up) and its type, which decides how it is written: that of the name's extension, ".pdf" or ".txt",
    // or else the type chosen, whose extension a name typed without one takes.
    struct ArquivoEscolhido {
        QString arquivo;
        FormatoRelatorio formato = FormatoRelatorio::Pdf;
    };
    virtual ArquivoEscolhido escolheArquivo(QWidget *pai);
    // Shows the preview window modally (ExecutaModal).
    virtual void visualiza(TRvSystem &sistema, const QString &nome, const GeraPaginas &gera);
};

// The help context of the preview window.
inline constexpr int ContextoAjudaVisualizacao = 1910;

// The preview window, maximised. Keys: Page Down / Page Up the next and previous page, Ctrl+Home and
// Ctrl+End the first and last, Ctrl++ and Ctrl+- (also + and -) zoom, Ctrl+0 the whole page, Ctrl+P
// prints when printing is allowed, Esc closes.
class TfmVisualizacao : public QDialog {
    Q_OBJECT
public:
    TfmVisualizacao(QtSaidaRelatorio &saida, TRvSystem &sistema, const QString &nome, GeraPaginas gera,
                    QWidget *parent = nullptr);

    QPrintPreviewWidget *Visualizador = nullptr;
    QAction *Imprimir = nullptr; // nullptr while printing from the preview is off; disabled once no
                                 // printer is found
    QAction *SalvarComo = nullptr;
    QAction *Primeira = nullptr, *Anterior = nullptr, *Proxima = nullptr, *Ultima = nullptr;
    QAction *Ampliar = nullptr, *Reduzir = nullptr, *PaginaInteira = nullptr, *LarguraPagina = nullptr;
    QAction *Fechar = nullptr;
    QLabel *lbPagina = nullptr; // "Página 2 de 5"

    void ImprimirClick();
    void SalvarComoClick();

    // What a screen reader reads of the page, which the view shows as a picture: its text as the page model
    // lays it out in characters, its name ("Página 2 de 5") and where the reader's caret stands in it (the start
    // of a line). Up and Down move the caret line by line, on to the next or the previous page past the page's
    // ends, the view scrolling along; another page shown (by its keys, by scrolling) is read from its start.
    QString textoPagina() const;
    QString nomePagina() const;
    int posicaoLeitura() const { return m_leitura; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    // F1: the window's help topic.
    void keyPressEvent(QKeyEvent *event) override;
    // The tool bar's captions while the window has room for them all.
    void resizeEvent(QResizeEvent *event) override;

private:
    void atualizaPagina();
    // The reader's caret at `posicao` of page `pagina`, told to a reader; with `rola`, the view scrolled along.
    void leNaPagina(int pagina, int posicao, bool rola);
    // Where the line of the reader's caret stands in the view (empty without pages).
    QRectF linhaLida() const;

    QToolBar *m_barra = nullptr;
    QGraphicsView *m_vista = nullptr; // the pages' view, which takes the focus
    QStringList m_textos;             // the text of each page painted
    int m_paginaLida = 0;             // the page whose text the reader's caret is in
    bool m_rolando = false;           // the view scrolled along with the reader's caret
    int m_leitura = 0;                // the reader's caret
    int m_larguraComLegendas = 0; // the tool bar's width with its captions beside the icons

    QtSaidaRelatorio &m_saida;
    TRvSystem &m_sistema;
    QString m_nome;
    GeraPaginas m_gera;
};

} // namespace gdvorn
