#include "app/QtRelatorio.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtTextoLido.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"

#include "app/base/DialogoArquivo.h"
#include "app/base/Presenter.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace gdvorn {

namespace {

// The font of the reports; the scripts install it so that every machine prints the same pages.
const QString kFonte = QStringLiteral("DejaVu Sans Mono");

QRectF emPixels(const QRectF &mm, const QPaintDevice &d)
{
    const double x = d.logicalDpiX() / 25.4, y = d.logicalDpiY() / 25.4;
    return QRectF(mm.left() * x, mm.top() * y, mm.width() * x, mm.height() * y);
}

QSizeF papelMm(const QPagedPaintDevice &d) { return d.pageLayout().fullRect(QPageLayout::Millimeter).size(); }

// The whole sheet, without margins: the pages keep margins of their own.
QPageLayout folha(const QPageSize &papel, QPageLayout::Orientation orientacao = QPageLayout::Portrait)
{
    return QPageLayout(papel, orientacao, QMarginsF(0, 0, 0, 0));
}

// Pages being made under a status window: the window takes input for itself alone meanwhile, so a report
// run started then (by a timer) would show a preview that nobody could close.
int g_geracoes = 0;

// The pages of `gera` into `destino` under a status window with `modelo`.
void geraComEstado(const QString &modelo, const GeraPaginas &gera, DestinoPaginas &destino)
{
    struct Geracao {
        Geracao() { ++g_geracoes; }
        ~Geracao() { --g_geracoes; }
    } geracao;
    TfmEstadoRelatorio estado(modelo, QApplication::activeWindow());
    estado.show();
    PaginasComEstado paginas(destino, estado);
    gera(paginas);
}

// The status texts, from the report system's.
const TRvSystem &textos()
{
    static const TRvSystem s;
    return s;
}

// The pages of `gera` painted on `dispositivo` under a status window with `modelo`: the number of pages, -1
// when the device cannot be painted on or refuses the end of the pages.
int pinta(QPagedPaintDevice &dispositivo, const QString &modelo, const GeraPaginas &gera)
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return -1;
    PintorPaginas p(pintor, dispositivo);
    geraComEstado(modelo, gera, p);
    if (!pintor.end())
        return -1;
    return p.paginas();
}

// The pages as PDF on `folhaPdf` into `saida`, as `pinta` paints them.
int pintaPdf(QIODevice &saida, const QString &titulo, const QPageLayout &folhaPdf, const QString &modelo,
             const GeraPaginas &gera)
{
    QPdfWriter pdf(&saida);
    pdf.setResolution(300);
    pdf.setTitle(titulo);
    pdf.setPageLayout(folhaPdf);
    return pinta(pdf, modelo, gera);
}

// A printer for the tool bar and the menu where the desktop has no icon theme: a sheet going into a
// printer's body and out below it.
QIcon iconeImpressora()
{
    QPixmap figura(32, 32);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 19.5, 15, 9));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 80));
    p.drawEllipse(QRectF(23, 14, 3, 3));
    p.end();
    return QIcon(figura);
}

// Each page to two destinations: the preview paints it and keeps its text.
class DuasSaidas : public DestinoPaginas {
public:
    DuasSaidas(DestinoPaginas &uma, DestinoPaginas &outra) : m_uma(uma), m_outra(outra) {}
    void pagina(const Pagina &p) override
    {
        m_uma.pagina(p);
        m_outra.pagina(p);
    }

private:
    DestinoPaginas &m_uma;
    DestinoPaginas &m_outra;
};

// The page the preview shows, as a screen reader reads it: a read-only text, the page laid out in characters
// as the text renderer lays it (the view shows the same page as a picture), named by its place in the report
// ("Página 2 de 5"), its caret where TfmVisualizacao keeps it.
class PaginaFalada : public TextoLido {
public:
    PaginaFalada(QWidget *vista, const TfmVisualizacao &janela) : TextoLido(vista, QAccessible::EditableText), m_janela(janela) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_janela.nomePagina() : TextoLido::text(t);
    }
    using TextoLido::text;
    QAccessible::State state() const override
    {
        QAccessible::State estado = TextoLido::state();
        estado.readOnly = true;
        estado.multiLine = true;
        estado.selectableText = true;
        return estado;
    }

protected:
    QString lido() const override { return m_janela.textoPagina(); }
    int cursor() const override { return m_janela.posicaoLeitura(); }

private:
    const TfmVisualizacao &m_janela;
};

// The preview's view of the pages is told as PaginaFalada.
QAccessibleInterface *fabricaPagina(const QString &, QObject *objeto)
{
    auto *vista = qobject_cast<QGraphicsView *>(objeto);
    if (!vista || !vista->parentWidget() || vista->parentWidget()->objectName() != QLatin1String("Visualizador"))
        return nullptr;
    if (auto *janela = qobject_cast<TfmVisualizacao *>(vista->parentWidget()->parentWidget()))
        return new PaginaFalada(vista, *janela);
    return nullptr;
}

} // namespace

QFont FonteItem(const ItemPagina &item, double larguraPx, const QSizeF &papelMm, const QPaintDevice &dispositivo)
{
    QFont f(kFonte);
    f.setStyleHint(QFont::Monospace);
    f.setBold(item.negrito);
    const double escala = std::min(1.0, (papelMm.width() - 2 * MargemMm) / (LarguraA4Mm - 2 * MargemMm));
    f.setPointSizeF(item.tamanhoFonte * escala);
    const double largura = QFontMetricsF(f, &dispositivo).horizontalAdvance(item.texto);
    if (largura > larguraPx && largura > 0)
        f.setPointSizeF(std::max(4.0, f.pointSizeF() * larguraPx / largura));
    return f;
}

void PintorPaginas::pagina(const Pagina &p)
{
    if (m_paginas++ > 0)
        m_dispositivo.newPage();
    const QSizeF papel = papelMm(m_dispositivo);
    for (const ItemPagina &i : p.itens) {
        const QRectF r = emPixels(i.retanguloMm(papel), m_dispositivo);
        switch (i.tipo) {
        case ItemPagina::Linha: {
            m_pintor.setPen(QPen(Qt::black, m_dispositivo.logicalDpiX() / 254.0));
            const double y = r.center().y();
            m_pintor.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            break;
        }
        case ItemPagina::Caixa:
            m_pintor.setPen(QPen(Qt::black, m_dispositivo.logicalDpiX() / 254.0));
            m_pintor.drawRect(r);
            break;
        case ItemPagina::Texto: {
            m_pintor.setFont(FonteItem(i, r.width(), papel, m_dispositivo));
            m_pintor.setPen(Qt::black);
            const int alinhamento = (i.alinhamento ? i.alinhamento : int(Qt::AlignLeft)) | Qt::AlignVCenter;
            m_pintor.drawText(r, alinhamento | Qt::TextSingleLine, i.texto);
            break;
        }
        }
    }
}

int GravaPdf(QIODevice &saida, const QString &titulo, const GeraPaginas &gera)
{
    return pintaPdf(saida, titulo, folha(QPageSize(QPageSize::A4)), textos().EstadoGerando, gera);
}

void InformaImpressao(const RespostaImpressao &resposta, const QString &impressora)
{
    const QString onde = impressora.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(impressora);
    const QString motivo = resposta.motivo.trimmed();
    if (!resposta.aceito) {
        QString texto = QStringLiteral("O relatório não foi impresso");
        texto += impressora.isEmpty() ? QString() : QStringLiteral(" na impressora") + onde;
        texto += motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo;
        texto += QStringLiteral("\nVerifique se a impressora está ligada e aceitando trabalhos e imprima de novo.");
        presenter().show(MessageKind::Error, texto, {MessageButton::Ok});
    } else if (resposta.parada) {
        QString texto = QStringLiteral("O relatório foi enviado, mas a impressora") + onde +
                        QStringLiteral(" está parada");
        texto += motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo;
        texto += QStringLiteral("\nEle será impresso quando a impressora for liberada.");
        presenter().show(MessageKind::Information, texto, {MessageButton::Ok});
    }
}

TfmEstadoRelatorio::TfmEstadoRelatorio(const QString &modelo, QWidget *parent) : QDialog(parent), m_modelo(modelo)
{
    setObjectName(QStringLiteral("fmEstadoRelatorio"));
    setWindowTitle(textos().TituloEstado);
    auto *layout = new QVBoxLayout(this);
    lbEstado = new QLabel(TextoEstado(m_modelo, 0), this);
    lbEstado->setObjectName(QStringLiteral("lbEstado"));
    lbEstado->setMinimumWidth(240);
    layout->addWidget(lbEstado);
    // The page count has no end known beforehand.
    setRange(0, std::numeric_limits<int>::max());
}

void TfmEstadoRelatorio::mostraPosicao(int posicao) { lbEstado->setText(TextoEstado(m_modelo, posicao)); }

bool TfmEstadoRelatorio::aceitaEntrada(QObject *receptor) const
{
    auto *w = qobject_cast<QWidget *>(receptor);
    return w && w->window() == this;
}

bool QtSaidaRelatorio::haImpressora() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool QtSaidaRelatorio::imprime(QPrinter &impressora, const QString &titulo, const GeraPaginas &gera)
{
    impressora.setFullPage(true);
    const QPageLayout papel = folha(impressora.pageLayout().pageSize(), impressora.pageLayout().orientation());
    if (impressora.outputFormat() == QPrinter::PdfFormat && !impressora.outputFileName().isEmpty()) {
        // The dialog's print to a file is a report kept as a file: saved as the preview's Salvar saves, so
        // that a full disk is told and an earlier file of that name stays whole. PDF whatever the name.
        return GravaRelatorio(impressora.outputFileName(), [&](QIODevice &arquivo) {
            return pintaPdf(arquivo, titulo, papel, textos().EstadoImprimindo, gera) >= 0;
        });
    }
    // Qt keeps to itself what the print system answers: the pages go to it as a file of our own, through
    // its own library, which does tell.
    QTemporaryFile pdf(QDir::temp().filePath(QStringLiteral("gdvorn-XXXXXX.pdf")));
    if (!pdf.open() || pintaPdf(pdf, titulo, papel, textos().EstadoImprimindo, gera) < 0 || !pdf.flush()) {
        InformaImpressao({false, false, pdf.errorString()}, impressora.printerName());
        return false;
    }
    const RespostaImpressao resposta = enviaImpressora(impressora, pdf.fileName(), titulo);
    InformaImpressao(resposta, impressora.printerName());
    return resposta.aceito;
}

RespostaImpressao QtSaidaRelatorio::enviaImpressora(QPrinter &impressora, const QString &arquivoPdf,
                                                    const QString &titulo)
{
    // An instance ("PDF/rascunho") prints on its printer.
    const QByteArray nome = impressora.printerName().section(QLatin1Char('/'), 0, 0).toUtf8();
    cups_option_t *opcoes = nullptr;
    int n = cupsAddOption("copies", QByteArray::number(std::max(1, impressora.copyCount())).constData(), 0, &opcoes);
    if (impressora.copyCount() > 1)
        n = cupsAddOption("collate", impressora.collateCopies() ? "true" : "false", n, &opcoes);
    switch (impressora.duplex()) {
    case QPrinter::DuplexNone:
        n = cupsAddOption("sides", "one-sided", n, &opcoes);
        break;
    case QPrinter::DuplexLongSide:
        n = cupsAddOption("sides", "two-sided-long-edge", n, &opcoes);
        break;
    case QPrinter::DuplexShortSide:
        n = cupsAddOption("sides", "two-sided-short-edge", n, &opcoes);
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    // The paper chosen, so that the print system neither scales the pages nor takes its default paper.
    const QPageSize papel = impressora.pageLayout().pageSize();
    if (papel.id() != QPageSize::Custom)
        n = cupsAddOption("media", papel.key().toUtf8().constData(), n, &opcoes);
    // The rest of what the dialog set for the print system (the printer's own properties, pages per
    // sheet, page set and order, job options): Qt's dialog keeps it as name and value pairs under the print
    // engine's key for them.
    constexpr auto kOpcoesCups = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList pares =
        impressora.printEngine() ? impressora.printEngine()->property(kOpcoesCups).toStringList() : QStringList();
    for (qsizetype i = 0; i + 1 < pares.size(); i += 2)
        n = cupsAddOption(pares.at(i).toUtf8().constData(), pares.at(i + 1).toUtf8().constData(), n, &opcoes);
    if (impressora.printRange() == QPrinter::PageRange && !impressora.pageRanges().isEmpty() &&
        !cupsGetOption("page-ranges", n, opcoes))
        n = cupsAddOption("page-ranges", impressora.pageRanges().toString().toUtf8().constData(), n, &opcoes);
    const int trabalho =
        cupsPrintFile(nome.constData(), QFile::encodeName(arquivoPdf).constData(), titulo.toUtf8().constData(), n, opcoes);
    cupsFreeOptions(n, opcoes);
    RespostaImpressao resposta;
    if (trabalho == 0) {
        resposta.motivo = QString::fromUtf8(cupsLastErrorString());
        // Without the service the library gives only the failed connection's words ("No such file or
        // directory"): say what they mean.
        if (http_t *servico = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr))
            httpClose(servico);
        else
            resposta.motivo = QStringLiteral("o serviço de impressão não está respondendo (%1)").arg(resposta.motivo);
        return resposta;
    }
    resposta.aceito = true;
    // A stopped printer takes the job and holds it: the user is to know it is not on paper yet.
    if (cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), nullptr)) {
        const char *estado = cupsGetOption("printer-state", destino->num_options, destino->options);
        if (estado && QByteArray(estado) == QByteArray::number(int(IPP_PSTATE_STOPPED))) {
            resposta.parada = true;
            resposta.motivo =
                QString::fromUtf8(cupsGetOption("printer-state-message", destino->num_options, destino->options));
        }
        cupsFreeDests(1, destino);
    }
    return resposta;
}

bool QtSaidaRelatorio::escolheImpressora(QPrinter &impressora)
{
    QPrintDialog d(&impressora);
    d.setObjectName(QStringLiteral("dlgImpressao"));
    d.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                 QAbstractPrintDialog::PrintShowPageSize);
    return ExecutaModal(d) == QDialog::Accepted;
}

QtSaidaRelatorio::ArquivoEscolhido QtSaidaRelatorio::escolheArquivo(QWidget *pai)
{
    PedidoArquivo pedido;
    pedido.tipo = PedidoArquivo::Salvar;
    pedido.titulo = QStringLiteral("Salvar Como");
    pedido.filtro = QStringLiteral("Adobe Acrobat (PDF)|*.pdf|Plain Text (TXT)|*.txt");
    pedido.extensaoPadrao = QStringLiteral("pdf");
    pedido.confirmaSobrescrita = true;
    int tipo = 0;
    const QString arquivo = dialogoArquivo().escolhe(pai, pedido, &tipo);
    return {arquivo, tipo == 1 ? FormatoRelatorio::Texto : FormatoRelatorio::Pdf};
}

void QtSaidaRelatorio::visualiza(TRvSystem &sistema, const QString &nome, const GeraPaginas &gera)
{
    TfmVisualizacao v(*this, sistema, nome, gera);
    v.setWindowState(Qt::WindowMaximized);
    ExecutaModal(v);
}

bool QtSaidaRelatorio::gravaPdf(QIODevice &saida, const QString &titulo, const GeraPaginas &gera)
{
    return GravaPdf(saida, titulo, gera) >= 0;
}

void QtSaidaRelatorio::executa(TRvSystem &sistema, const QString &nome, const GeraPaginas &gera)
{
    if (g_geracoes > 0)
        return;
    switch (sistema.Destino) {
    case DestinoRelatorio::Arquivo:
        GravaRelatorio(sistema.ArquivoSaida, nome, gera, this);
        break;
    case DestinoRelatorio::Impressora: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(sistema.TituloTrabalho);
        impressora.setPageSize(QPageSize(QPageSize::A4));
        if (escolheImpressora(impressora))
            imprime(impressora, sistema.TituloTrabalho, gera);
        break;
    }
    case DestinoRelatorio::Visualizacao:
        visualiza(sistema, nome, gera);
        break;
    }
}

TfmVisualizacao::TfmVisualizacao(QtSaidaRelatorio &saida, TRvSystem &sistema, const QString &nome,
                                 GeraPaginas gera, QWidget *parent)
    : QDialog(parent), m_saida(saida), m_sistema(sistema), m_nome(nome), m_gera(std::move(gera))
{
    static const bool fabrica = [] {
        QAccessible::installFactory(fabricaPagina);
        return true;
    }();
    Q_UNUSED(fabrica);
    setObjectName(QStringLiteral("fmVisualizacao"));
    setWindowTitle(sistema.TituloVisualizacao);
    setContextoAjuda(this, ContextoAjudaVisualizacao);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menus = new QMenuBar(this);
    auto *barra = m_barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("BarraVisualizacao"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setIconSize(QSize(16, 16));
    const auto padrao = [this](QStyle::StandardPixmap figura) { return style()->standardIcon(figura); };
    const auto acao = [this](QMenu *menu, const char *nome, const QString &legenda, const QIcon &figura,
                             const QList<QKeySequence> &teclas) {
        QAction *a = menu->addAction(figura, legenda);
        a->setObjectName(QLatin1String(nome));
        a->setShortcuts(teclas);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the keys work wherever the focus stands in the window
        return a;
    };
    QMenu *arquivo = menus->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("Arquivo"));
    if (sistema.ImprimeDaVisualizacao) {
        Imprimir = acao(arquivo, "Imprimir", QStringLiteral("&Imprimir..."),
                        QIcon::fromTheme(QStringLiteral("document-print"), iconeImpressora()), {QKeySequence::Print});
        connect(Imprimir, &QAction::triggered, this, [this] { Protege([this] { ImprimirClick(); }); });
    }
    SalvarComo = acao(arquivo, "SalvarComo", QStringLiteral("&Salvar Como..."), padrao(QStyle::SP_DialogSaveButton),
                      {QKeySequence::Save});
    connect(SalvarComo, &QAction::triggered, this, [this] { Protege([this] { SalvarComoClick(); }); });
    arquivo->addSeparator();
    Fechar = acao(arquivo, "Fechar", QStringLiteral("&Fechar"), padrao(QStyle::SP_DialogCloseButton), {Qt::Key_Escape});
    connect(Fechar, &QAction::triggered, this, &QDialog::reject);

    QMenu *exibir = menus->addMenu(QStringLiteral("&Exibir"));
    exibir->setObjectName(QStringLiteral("Exibir"));
    Primeira = acao(exibir, "Primeira", QStringLiteral("P&rimeira Página"), padrao(QStyle::SP_MediaSkipBackward),
                    {Qt::CTRL | Qt::Key_Home});
    Anterior = acao(exibir, "Anterior", QStringLiteral("Página &Anterior"), padrao(QStyle::SP_MediaSeekBackward),
                    {Qt::Key_PageUp});
    Proxima = acao(exibir, "Proxima", QStringLiteral("&Próxima Página"), padrao(QStyle::SP_MediaSeekForward),
                   {Qt::Key_PageDown});
    Ultima = acao(exibir, "Ultima", QStringLiteral("Ú&ltima Página"), padrao(QStyle::SP_MediaSkipForward),
                  {Qt::CTRL | Qt::Key_End});
    exibir->addSeparator();
    Ampliar = acao(exibir, "Ampliar", QStringLiteral("A&mpliar"), padrao(QStyle::SP_ArrowUp),
                   {QKeySequence::ZoomIn, Qt::Key_Plus});
    Reduzir = acao(exibir, "Reduzir", QStringLiteral("&Reduzir"), padrao(QStyle::SP_ArrowDown),
                   {QKeySequence::ZoomOut, Qt::Key_Minus});
    PaginaInteira = acao(exibir, "PaginaInteira", QStringLiteral("Página &Inteira"), padrao(QStyle::SP_FileDialogContentsView),
                         {Qt::CTRL | Qt::Key_0});
    LarguraPagina = acao(exibir, "LarguraPagina", QStringLiteral("Largura da Pá&gina"), padrao(QStyle::SP_FileDialogDetailedView),
                         {Qt::CTRL | Qt::Key_1});
    layout->setMenuBar(menus);
    // Short captions on the tool bar, so that every button shows on a 1024-pixel screen.
    const QList<QPair<QAction *, QString>> curtas{
        {Primeira, QStringLiteral("Primeira")}, {Anterior, QStringLiteral("Anterior")}, {Proxima, QStringLiteral("Próxima")},
        {Ultima, QStringLiteral("Última")},     {Ampliar, QStringLiteral("Ampliar")},   {Reduzir, QStringLiteral("Reduzir")},
        {PaginaInteira, QStringLiteral("Inteira")}, {LarguraPagina, QStringLiteral("Largura")},
        {SalvarComo, QStringLiteral("Salvar")}, {Fechar, QStringLiteral("Fechar")}};
    for (const auto &[a, texto] : curtas)
        a->setIconText(texto);
    if (Imprimir)
        Imprimir->setIconText(QStringLiteral("Imprimir"));

    auto *impressora = new QPrinter(QPrinter::HighResolution);
    impressora->setPageSize(QPageSize(QPageSize::A4));
    impressora->setFullPage(true);
    Visualizador = new QPrintPreviewWidget(impressora, this);
    Visualizador->setObjectName(QStringLiteral("Visualizador"));
    connect(Visualizador, &QPrintPreviewWidget::destroyed, [impressora] { delete impressora; });
    connect(Visualizador, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) {
        GravadorPaginas lidas;
        Protege([&] {
            pinta(*p, textos().EstadoGerando, [this, &lidas](DestinoPaginas &pintadas) {
                DuasSaidas ambas(pintadas, lidas);
                m_gera(ambas);
            });
        });
        m_textos = lidas.textos;
        m_paginaLida = 0;
    });
    const auto vai = [this](int pagina) {
        Visualizador->setCurrentPage(std::clamp(pagina, 1, std::max(1, Visualizador->pageCount())));
        atualizaPagina();
    };
    connect(Primeira, &QAction::triggered, this, [vai] { vai(1); });
    // From the page being read, which Down and Up may have left while the view still calls the one before current.
    connect(Anterior, &QAction::triggered, this, [this, vai] { vai(m_paginaLida - 1); });
    connect(Proxima, &QAction::triggered, this, [this, vai] { vai(m_paginaLida + 1); });
    connect(Ultima, &QAction::triggered, this, [this, vai] { vai(Visualizador->pageCount()); });
    connect(Ampliar, &QAction::triggered, Visualizador, [this] { Visualizador->zoomIn(); });
    connect(Reduzir, &QAction::triggered, Visualizador, [this] { Visualizador->zoomOut(); });
    connect(PaginaInteira, &QAction::triggered, Visualizador, &QPrintPreviewWidget::fitInView);
    connect(LarguraPagina, &QAction::triggered, Visualizador, &QPrintPreviewWidget::fitToWidth);
    connect(Visualizador, &QPrintPreviewWidget::previewChanged, this, &TfmVisualizacao::atualizaPagina);

    for (QAction *a : {Primeira, Anterior})
        barra->addAction(a);
    lbPagina = new QLabel(this);
    lbPagina->setObjectName(QStringLiteral("lbPagina"));
    lbPagina->setContentsMargins(8, 0, 8, 0);
    barra->addWidget(lbPagina);
    for (QAction *a : {Proxima, Ultima})
        barra->addAction(a);
    barra->addSeparator();
    for (QAction *a : {Reduzir, Ampliar, PaginaInteira, LarguraPagina})
        barra->addAction(a);
    barra->addSeparator();
    if (Imprimir)
        barra->addAction(Imprimir);
    barra->addAction(SalvarComo);
    barra->addAction(Fechar);
    layout->addWidget(barra);
    layout->addWidget(Visualizador);
    // By keyboard and ear: the page takes the focus as the window opens, read as text; Tab goes on to the
    // tool bar's buttons, which a tool bar would leave out of the Tab order.
    for (QAction *a : barra->actions())
        if (QWidget *botao = barra->widgetForAction(a); botao && qobject_cast<QToolButton *>(botao))
            botao->setFocusPolicy(Qt::TabFocus);
    m_vista = Visualizador->findChild<QGraphicsView *>();
    if (m_vista) {
        m_vista->installEventFilter(this);
        m_vista->setFocus(Qt::OtherFocusReason);
    }
    atualizaPagina();
    m_larguraComLegendas = barra->sizeHint().width();
    resize(1000, 740);
}

void TfmVisualizacao::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Narrower than the captions need (an 800-pixel screen, a 1024-pixel one with a wide font), the bar
    // would hide its last buttons, Imprimir, Salvar and Fechar, behind its extension: the page and zoom
    // buttons show their icons alone then, each caption in its tip.
    const Qt::ToolButtonStyle estilo =
        width() >= m_larguraComLegendas ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QAction *a : {Primeira, Anterior, Proxima, Ultima, Reduzir, Ampliar, PaginaInteira, LarguraPagina})
        if (auto *b = qobject_cast<QToolButton *>(m_barra->widgetForAction(a)))
            b->setToolButtonStyle(estilo);
}

void TfmVisualizacao::atualizaPagina()
{
    const int pagina = Visualizador->currentPage(), total = Visualizador->pageCount();
    lbPagina->setText(QStringLiteral("Página %1 de %2").arg(total ? pagina : 0).arg(total));
    // The buttons that go on enabled first: a button pressed that goes off (Primeira on the first page) hands the
    // focus to the next one that works (Próxima), not past all those still off.
    std::vector<std::pair<QAction *, bool>> estados{
        {Primeira, pagina > 1}, {Anterior, pagina > 1}, {Proxima, pagina < total}, {Ultima, pagina < total}};
    std::stable_partition(estados.begin(), estados.end(), [](const auto &estado) { return estado.second; });
    for (const auto &[acao, ligada] : estados)
        acao->setEnabled(ligada);
    // Another page shown (by its keys, by scrolling) is read from its start, where the view stands.
    if (!m_rolando && pagina != m_paginaLida && m_vista)
        leNaPagina(pagina, 0, false);
}

QString TfmVisualizacao::textoPagina() const
{
    return m_textos.value(m_paginaLida - 1);
}

QString TfmVisualizacao::nomePagina() const
{
    const int total = Visualizador->pageCount();
    return QStringLiteral("Página %1 de %2").arg(total ? m_paginaLida : 0).arg(total);
}

bool TfmVisualizacao::eventFilter(QObject *objeto, QEvent *event)
{
    // Up and Down move the reader's caret to the line above or below, on to the next page past the last line
    // and back to the one before past the first, the view scrolling with it.
    if (objeto != m_vista || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    const bool desce = tecla->key() == Qt::Key_Down, sobe = tecla->key() == Qt::Key_Up;
    if ((!desce && !sobe) || tecla->modifiers() != Qt::NoModifier)
        return QDialog::eventFilter(objeto, event);
    const QString texto = textoPagina();
    const int pagina = m_paginaLida;
    if (desce) {
        const qsizetype fim = texto.indexOf(QLatin1Char('\n'), m_leitura);
        if (fim >= 0 && fim + 1 < texto.size())
            leNaPagina(pagina, int(fim + 1), true);
        else if (pagina < Visualizador->pageCount())
            leNaPagina(pagina + 1, 0, true);
    } else if (m_leitura > 0) {
        // The line above starts after the break before the one that ends it.
        leNaPagina(pagina, m_leitura > 1 ? int(texto.lastIndexOf(QLatin1Char('\n'), m_leitura - 2) + 1) : 0, true);
    } else if (pagina > 1) {
        const QString anterior = m_textos.value(pagina - 2);
        leNaPagina(pagina - 1, anterior.size() > 1 ? int(anterior.lastIndexOf(QLatin1Char('\n'), anterior.size() - 2) + 1) : 0,
                   true);
    }
    return true;
}

void TfmVisualizacao::leNaPagina(int pagina, int posicao, bool rola)
{
    const bool outroNome = pagina != m_paginaLida;
    const QRectF antes = linhaLida();
    m_paginaLida = pagina;
    m_leitura = posicao;
    if (rola) {
        // The view moves as the caret does, its line keeping its place on the screen, and never out of sight;
        // the page the view then calls current is the view's affair: the reader stays on the caret's page.
        const bool rolando = std::exchange(m_rolando, true);
        QScrollBar *rolagem = m_vista->verticalScrollBar();
        if (const QRectF depois = linhaLida(); depois.isValid() && antes.isValid())
            rolagem->setValue(rolagem->value() + qRound(depois.top() - antes.top()));
        if (const QRectF linha = linhaLida(); linha.isValid()) {
            const double margem = 2 * linha.height(), altura = m_vista->viewport()->height();
            if (linha.top() - margem < 0)
                rolagem->setValue(rolagem->value() + int(std::floor(linha.top() - margem)));
            else if (linha.bottom() + margem > altura)
                rolagem->setValue(rolagem->value() + int(std::ceil(linha.bottom() + margem - altura)));
        }
        m_rolando = rolando;
    }
    // Told to the page with the focus only: a page made current as the view lays the pages out, before the
    // window is active, is no news to a reader, who hears the page as the focus reaches it. A page turned from a
    // button of the window (Próxima, Última) is heard with the button, as its description.
    if (!QAccessible::isActive() || !m_vista)
        return;
    if (QWidget *foco = QApplication::focusWidget(); outroNome && foco && foco != m_vista && foco->window() == this)
        DescreveResultado(nullptr, foco, nomePagina());
    if (!m_vista->hasFocus())
        return;
    if (outroNome) {
        QAccessibleEvent nome(m_vista, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nome);
    }
    QAccessibleTextCursorEvent cursor(m_vista, m_leitura);
    QAccessible::updateAccessibility(&cursor);
}

QRectF TfmVisualizacao::linhaLida() const
{
    if (!m_vista || !m_vista->scene())
        return QRectF();
    // The pages stand one below the other in the view's scene, each as tall as its sheet.
    QList<QRectF> folhas;
    for (const QGraphicsItem *item : m_vista->scene()->items())
        if (!item->parentItem())
            folhas << item->sceneBoundingRect();
    std::sort(folhas.begin(), folhas.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    if (m_paginaLida < 1 || m_paginaLida > folhas.size())
        return QRectF();
    const QRectF folha = folhas.at(m_paginaLida - 1);
    const int linha = int(textoPagina().left(m_leitura).count(QLatin1Char('\n')));
    const double escala = folha.height() / AlturaA4Mm;
    const double topo = folha.top() + (MargemMm + linha * AlturaCelulaMm) * escala;
    const QPointF canto = m_vista->mapFromScene(QPointF(folha.left(), topo));
    const QPointF oposto = m_vista->mapFromScene(QPointF(folha.right(), topo + AlturaCelulaMm * escala));
    return QRectF(canto, oposto);
}

void TfmVisualizacao::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Protege([this] { MostraAjudaContexto(ContextoAjuda(this)); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmVisualizacao::ImprimirClick()
{
    // The print system may have gone since the preview opened: its dialog would then offer only a file
    // that nobody asked for. Say so as every report does, and print no more from here.
    if (!m_sistema.VerificaImpressora()) {
        Imprimir->setEnabled(false);
        return;
    }
    // The job is named as a report printed straight from its window is.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m_sistema.TituloTrabalho);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    if (m_saida.escolheImpressora(impressora))
        m_saida.imprime(impressora, m_sistema.TituloTrabalho, m_gera);
}

void TfmVisualizacao::SalvarComoClick()
{
    const QtSaidaRelatorio::ArquivoEscolhido escolhido = m_saida.escolheArquivo(this);
    if (!escolhido.arquivo.isEmpty())
        GravaRelatorio(escolhido.arquivo, m_nome, m_gera, &m_saida, escolhido.formato);
}

} // namespace gdvorn
