/*
 * Lists the declarations found on drive A or C for the base year. The user can tick declarations
 * and transmit them through the external VornNet program, or, in print mode, print the receipts of
 * transmitted ones. The user can also analyse one file or load one file for browsing. Row i of the
 * list always pairs with m_caminhos[i], because BitBtnCClick refills both together. m_impressao is
 * set before showing by PreparaImpressao, m_unidadeA chooses the drive of the next listing, and
 * m_carregando marks a file load, during which cancel and Esc only interrupt the analyser. Button
 * enabling follows the selection through SeguirSelecao, and done resets the configuration flags
 * that print mode sets.
 */
#include "workflows/ufmTransmite.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtOcupacao.h"
#include "app/QtModal.h"
#include "app/base/Presenter.h"
#include "app/base/Progresso.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugDrives.h"
#include "app/ugEstrutura.h"
#include "app/ugExcecao.h"
#include "fileformat/ugHashVorn.h"
#include "listview/QtLvListview.h"
#include "app/QtProgresso.h"
#include "app/udmGDVorn.h"
#include "fileformat/ugAnaliseEstrutura.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmTransmiteLista.h"
#include "workflows/ugTransmite.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace gdvorn {

namespace {

// The base year as text, appended to messages.
QString anoBase() { return QString::number(Configuracao().AnoBase); }

// A read-only instruction box that takes no focus, fixed at three lines plus 12 px. Example: a
// line spacing of 16 gives 60 px.
QPlainTextEdit *memo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *m = new QPlainTextEdit(texto, pai);
    m->setObjectName(QLatin1String(nome));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 12);
    return m;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    // Enter on the list presses no button.
    b->setAutoDefault(false);
    return b;
}

// A page with its corner folded: the drawing under the three pictures.
void folha(QPainter &p, QColor papel)
{
    // The outline's corner runs from (10,0) to (14,4). The polyline below draws the fold line of
    // that corner.
    const QPolygon contorno({QPoint(2, 0), QPoint(10, 0), QPoint(14, 4), QPoint(14, 15), QPoint(2, 15)});
    p.setPen(QColor(90, 90, 90));
    p.setBrush(papel);
    p.drawPolygon(contorno);
    p.drawPolyline(QPolygon({QPoint(10, 0), QPoint(10, 4), QPoint(14, 4)}));
    p.setPen(QColor(70, 110, 190));
    // Three text lines at y 6, 9 and 12.
    for (int y = 6; y <= 12; y += 3)
        p.drawLine(4, y, 11, y);
}

QImage figura(const std::function<void(QPainter &)> &desenha)
{
    // A 16x16 transparent canvas, so only the drawing shows against the list and legend.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    desenha(p);
    return img;
}

} // namespace

// The legend shows the images in this order, each paired by position with a text from
// TextosImagensTransmissao.
QList<QImage> ImagensTransmissao()
{
    const QImage gravada = figura([](QPainter &p) { folha(p, Qt::white); });
    const QImage transmitida = figura([](QPainter &p) {
        folha(p, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 150, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A green tick over the page.
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(7, 13), QPointF(15, 3)}));
    });
    const QImage retificadora = figura([](QPainter &p) {
        // A tinted page with one red stroke.
        folha(p, QColor(255, 244, 200));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 14), QPointF(14, 5));
    });
    const QImage reciboInvalido = figura([](QPainter &p) {
        folha(p, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 5), QPointF(14, 13));
        // A red cross over the page.
        p.drawLine(QPointF(14, 5), QPointF(6, 13));
    });
    return {gravada, transmitida, retificadora, reciboInvalido};
}

// The analyser is created once and owned by the dialog, and reused for every file loaded. value(i)
// yields an empty text for any image without a matching text.
TfmTransmite::TfmTransmite(QWidget *parent)
    : QDialog(parent), m_analisador(std::make_unique<TAnaliseEstrutura>())
{
    DefineIconesBorda(*this, IconesBorda::Fechar);
    setObjectName(QStringLiteral("fmTransmite"));
    setWindowTitle(QStringLiteral("Transmissão via Internet"));
    const QList<QImage> imagens = ImagensTransmissao();
    for (int i = 0; i < imagens.size(); ++i)
        m_imagens.Add(imagens.at(i), TextosImagensTransmissao().value(i));
    constroi();
}

TfmTransmite::~TfmTransmite() = default;

// Builds every widget and layout, sets the tab order and connects the buttons. Print mode later
// changes only which of these widgets are shown.
void TfmTransmite::constroi()
{
    memoTransmite = memo(this, "memoTransmite",
                         QStringLiteral("Selecione a unidade de onde será feita a transmissão. Se disco flexível, "
                                        "coloque o disquete com a declaração na respectiva unidade. ") +
                             QStringLiteral("Selecione a declaração que será transmitida. Clique no botão Transmitir."));
    memoImprime = memo(this, "memoImprime",
                       QStringLiteral("Selecione a unidade que contém o recibo de entrega da declaração .Se disco "
                                      "flexível, coloque o disquete com o recibo de declaração na respectiva ") +
                           QStringLiteral("unidade. Selecione o recibo que será impresso. Clique no botão Imprimir."));
    // The print instructions stay hidden until PreparaImpressao swaps them with the transmission
    // text.
    memoImprime->hide();

    BitBtnA = botao(this, "BitBtnA", QStringLiteral("A:"));
    BitBtnC = botao(this, "BitBtnC", QStringLiteral("C:"));
    for (QPushButton *b : {BitBtnA, BitBtnC})
        b->setIcon(style()->standardIcon(b == BitBtnA ? QStyle::SP_DriveFDIcon : QStyle::SP_DriveHDIcon));

    LvListview1 = new lv::QtLvListview(this);
    LvListview1->setObjectName(QStringLiteral("LvListview1"));
    NomeiaCampo(LvListview1, QStringLiteral("Declarações"));
    ConfiguraListaTransmissao(*LvListview1, &m_imagens);
    ListaTransmissaoComMarcas(*LvListview1, true);
    // Every change of tick or selection runs SeguirSelecao, so the buttons follow the list.
    MantemMarcaESelecao(*LvListview1, [this] { SeguirSelecao(); });

    // The legend under the list.
    auto *paLegenda = new QWidget(this);
    paLegenda->setObjectName(QStringLiteral("paLegenda"));
    auto *legenda = new QHBoxLayout(paLegenda);
    legenda->setContentsMargins(0, 0, 0, 0);
    // The legend shows one picture and its caption per image, spaced 16 px apart.
    for (int i = 0; i < m_imagens.Count(); ++i) {
        auto *figura = new QLabel(paLegenda);
        figura->setPixmap(QPixmap::fromImage(m_imagens.Image(i)));
        auto *texto = new QLabel(m_imagens.Text(i), paLegenda);
        legenda->addWidget(figura);
        legenda->addWidget(texto);
        legenda->addSpacing(16);
    }
    legenda->addStretch();

    chkSelectAll = new QCheckBox(QStringLiteral("&Seleciona/desmarca todas as declarações"), this);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    chkCertif = new QCheckBox(QStringLiteral("T&ransmitir com Certificação"), this);
    chkCertif->setObjectName(QStringLiteral("chkCertif"));

    btnTransmite = botao(this, "btnTransmite", QStringLiteral("&Transmitir"));
    btnImprime = botao(this, "btnImprime", QStringLiteral("&Imprime"));
    btnImprime->hide();
    btnConsulta = botao(this, "btnConsulta", QStringLiteral("Consultar &Arquivo"));
    // Consult and Analyse start disabled. SeguirSelecao enables them once rows are selected.
    btnConsulta->setEnabled(false);
    btAnalise = botao(this, "btAnalise", QStringLiteral("A&nalisar Arquivo"));
    btAnalise->setEnabled(false);
    btnCancelar = botao(this, "btnCancelar", QStringLiteral("&Cancelar"));
    laStatus = new QLabel(QStringLiteral("Verificando arquivo ..."), this);
    laStatus->setObjectName(QStringLiteral("laStatus"));
    // The status text and progress bar appear only while ConsultaArquivo loads a file.
    laStatus->hide();
    prCarregarArq = new QProgressBar(this);
    prCarregarArq->setObjectName(QStringLiteral("prCarregarArq"));
    prCarregarArq->hide();

    auto *unidades = new QHBoxLayout;
    unidades->addWidget(new QLabel(QStringLiteral("Unidade:"), this));
    unidades->addWidget(BitBtnA);
    unidades->addWidget(BitBtnC);
    unidades->addStretch();
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(chkSelectAll);
    marcas->addSpacing(24);
    marcas->addWidget(chkCertif);
    marcas->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(laStatus);
    botoes->addWidget(prCarregarArq, 1);
    botoes->addStretch();
    botoes->addWidget(btnTransmite);
    botoes->addWidget(btnImprime);
    botoes->addWidget(btnConsulta);
    botoes->addWidget(btAnalise);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(memoTransmite);
    layout->addWidget(memoImprime);
    layout->addLayout(unidades);
    layout->addWidget(LvListview1, 1);
    layout->addWidget(paLegenda);
    layout->addLayout(marcas);
    layout->addLayout(botoes);
    const QList<QWidget *> ordem{BitBtnA, BitBtnC, LvListview1, chkSelectAll, chkCertif, btnTransmite, btnImprime,
                                 btnConsulta, btAnalise, btnCancelar};
    // Links each widget to the next in the order above, pair by pair.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
    // The columns are sized here, before the first resize lays out the name column.
    ajustaColunas();
    resize(1020, 570);
    // The filter lets Esc on the list reach reject, before the list can handle the key.
    LvListview1->installEventFilter(this);

    connect(BitBtnA, &QPushButton::clicked, this, Protegido([this] { BitBtnAClick(); }));
    connect(BitBtnC, &QPushButton::clicked, this, Protegido([this] { BitBtnCClick(); }));
    connect(btnTransmite, &QPushButton::clicked, this, Protegido([this] { btnTransmiteClick(); }));
    connect(btnImprime, &QPushButton::clicked, this, Protegido([this] { btnImprimeClick(); }));
    connect(chkSelectAll, &QCheckBox::clicked, this, Protegido([this] { chkSelectAllClick(); }));
    connect(btAnalise, &QPushButton::clicked, this, Protegido([this] { btAnaliseClick(); }));
    connect(btnConsulta, &QPushButton::clicked, this, Protegido([this] { btnConsultaClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, Protegido([this] { btnCancelarClick(); }));
}

void TfmTransmite::ajustaColunas()
{
    // Every caption shows whole (in the header's font), and every column of a fixed form its widest value (in
    // the list's): the receipt's number (its prefix and nine digits), a formatted CNPJ, the counts' six digits.
    lv::QtLvListview &l = *LvListview1;
    // Two measures are needed because the captions are drawn in the header's font and the values
    // in the list's.
    const QFontMetrics legendas(l.Header().Font()), itens(l.Font());
    const QHash<int, QString> maiores{{ctCrea, QStringLiteral("590000000000")},
                                      {ctInscricao, QStringLiteral("00.000.000/0000-00")},
                                      {ctPrefixo, QStringLiteral("00")},
                                      {ctSequencial, QStringLiteral("00")},
                                      {ctEstabelecimentos, QStringLiteral("999999")},
                                      {ctVinculos, QStringLiteral("999999")}};
    lv::TLvColumns &colunas = l.Header().Columns();
    for (int i = 0; i < colunas.Count(); ++i) {
        lv::TLvColumn *c = colunas[i];
        // Width is the larger of the caption and the sample value. A column with no sample gets an
        // empty string and is sized by its caption alone. Example: a caption of 70 px and a sample
        // of 110 px need 130 with the margin.
        const int largura = std::max(legendas.horizontalAdvance(c->Caption()), itens.horizontalAdvance(maiores.value(i)));
        // Columns are only widened, never shrunk below their set width.
        if (c->Width() < largura + 20)
            c->SetWidth(largura + 20);
    }
}

// Sums the widths of the other columns and measures the widest name plus 16 px. Example: a
// viewport of 900, other columns of 650 and a widest name of 180 give max(180, 250, 100) = 250.
void TfmTransmite::ajustaRazaoSocial()
{
    // The name takes the rest of the list's width, and more when a name needs it.
    lv::QtLvListview &l = *LvListview1;
    lv::TLvColumns &colunas = l.Header().Columns();
    int outras = 0;
    for (int i = 0; i < colunas.Count(); ++i)
        outras += i == ctRazaoSocial ? 0 : colunas[i]->Width();
    const QFontMetrics metricas(l.Font());
    int maior = 0;
    for (int i = 0; i < l.Items().Count(); ++i)
        maior = std::max(maior, metricas.horizontalAdvance(l.Items()[i]->Captions(ctRazaoSocial)) + 16);
    // Inside an update: its end lays the items out again, so that a selected row's bar spans the new width.
    lv::LvUpdateBracket atualizacao(l);
    colunas[ctRazaoSocial]->SetWidth(std::max({maior, l.viewport()->width() - outras, 100}));
}

// Runs on every resize, so the name column keeps filling the width.
void TfmTransmite::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ajustaRazaoSocial();
}

// Switches the dialog to printing receipts. It must run before the first show, since showEvent
// reads m_impressao. The configuration flags it sets are reset by done.
void TfmTransmite::PreparaImpressao(bool pelaAssistente)
{
    m_impressao = true;
    setWindowTitle(QStringLiteral("Imprimir Protocolo de Transmissão"));
    memoImprime->show();
    memoTransmite->hide();
    btnImprime->show();
    btnTransmite->hide();
    // The menu's protocol command offers no analysis; the print wizard's leaves it.
    btAnalise->setVisible(pelaAssistente);
    // Tab goes from the C button straight to Print, since Transmit is hidden.
    setTabOrder(BitBtnC, btnImprime);
    // Print mode lists rows without tick marks.
    ListaTransmissaoComMarcas(*LvListview1, false);
    Configuracao().ModoImprimeProtocolo = true;
    Configuracao().ProtocoloPeloAssistente = pelaAssistente ? 1 : 0;
}

// Only the first show fills the list. After a recording with TransmiteAposGravacao at 1, the flag
// is consumed and the drive of the generated file is listed. A drive other than A or C lists
// nothing. Otherwise drive C is listed.
void TfmTransmite::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    Protege([this] {
        // Both action buttons stay off until the listing runs SeguirSelecao.
        btnTransmite->setEnabled(false);
        btnImprime->setEnabled(false);
        chkSelectAll->setVisible(!m_impressao);
        TConfiguracao &c = Configuracao();
        if (c.TransmiteAposGravacao == 1) {
            // Consumed at once, so the next opening lists C by default.
            c.TransmiteAposGravacao = 0;
            const QString unidade = UnidadeDoArquivo(c.CaminhoArquivoGerado);
            if (unidade == QLatin1String("C"))
                BitBtnCClick();
            else if (unidade == QLatin1String("A"))
                BitBtnAClick();
        } else {
            BitBtnCClick();
        }
    });
    // The instructions, which no focus reaches, heard with the list the window opens on.
    DescreveResultado(this, LvListview1, (m_impressao ? memoImprime : memoTransmite)->toPlainText());
    LvListview1->setFocus();
}

void TfmTransmite::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The first activation: the keyboard starts on the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_ativada) {
        m_ativada = true;
        LvListview1->setFocus();
    }
}

void TfmTransmite::reject()
{
    // Esc and the close box while a file loads only ask the analyser to stop.
    if (m_carregando) {
        btnCancelarClick();
        return;
    }
    // Without a load running, the normal close goes through done.
    QDialog::reject();
}

bool TfmTransmite::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == LvListview1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // Esc with no modifiers closes the window, or interrupts a load, and is consumed.
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

void TfmTransmite::btnCancelarClick()
{
    // ProtocoloPeloAssistente is cleared even when the click only interrupts a load and the window
    // stays open.
    Configuracao().ProtocoloPeloAssistente = 0;
    if (m_carregando) {
        m_analisador->Interrompe();
        return;
    }
    QDialog::reject();
}

void TfmTransmite::done(int resultado)
{
    // QDialog::reject and accept both end in done, so every way of closing resets these two
    // configuration flags.
    Configuracao().ProtocoloPeloAssistente = 0;
    Configuracao().ModoImprimeProtocolo = false;
    QDialog::done(resultado);
}

// Lists drive A's folder when BitBtnAClick set m_unidadeA, otherwise drive C's. The list and
// m_caminhos are rebuilt in the same order. The drive buttons are disabled while the listing runs.
void TfmTransmite::BitBtnCClick()
{
    BitBtnA->setEnabled(false);
    BitBtnC->setEnabled(false);
    const QString pasta = PastaDaUnidade(m_unidadeA ? QStringLiteral("A") : QStringLiteral("C"));
    const ListagemDeclaracoes listagem = ListaDeclaracoes(pasta, Configuracao().AnoBase);
    lv::QtLvListview &l = *LvListview1;
    m_caminhos.clear();
    l.BeginUpdate();
    l.Items().Clear();
    // Tick marks appear only outside print mode.
    ListaTransmissaoComMarcas(l, !m_impressao);
    for (const DeclaracaoListada &d : listagem.declaracoes) {
        lv::TLvItem *item = l.Items().Add();
        // Transmitted takes precedence over an invalid receipt, and that over merely recorded. A
        // correcting declaration also gets its own icon in its column.
        item->SetImageIndex(d.transmitida ? itTransmitida : d.reciboInvalido ? itReciboInvalido : itGravada);
        item->SetCaptions(ctCrea, d.crea);
        item->SetCaptions(ctInscricao, d.inscricao);
        item->SetCaptions(ctPrefixo, d.prefixo);
        item->SetCaptions(ctSequencial, d.sequencial);
        item->SetCaptions(ctEstabelecimentos, d.estabelecimentos);
        item->SetCaptions(ctVinculos, d.vinculos);
        item->SetCaptions(ctRazaoSocial, d.razaoSocial);
        if (d.retificadora)
            item->SetImageIndexes(ctRetificadora, itRetificadora);
        m_caminhos << d.caminho;
    }
    l.EndUpdate(true);
    // The keyboard starts on the first row, as in the check lists: the first Space ticks it.
    l.Selection().SetFocusedItem(l.Groups().FirstVisibleItem());
    ajustaRazaoSocial();
    // The flag is cleared, so the next call without BitBtnAClick lists C.
    m_unidadeA = false;
    chkSelectAll->setChecked(false);
    // Unreadable files are reported, and the readable ones stay listed.
    if (!listagem.ilegiveis.isEmpty())
        presenter().show(MessageKind::Error, TextoArquivosIlegiveis(listagem.ilegiveis), {MessageButton::Ok});
    if (listagem.declaracoes.isEmpty())
        presenter().show(MessageKind::Warning,
                         QStringLiteral("Unidade não contém declaração do GDVorn") + anoBase() + QLatin1Char('.'),
                         {MessageButton::Ok});
    BitBtnA->setEnabled(true);
    BitBtnC->setEnabled(true);
    // Buttons follow the new listing, which starts with nothing selected.
    SeguirSelecao();
}

// Lists drive A only when a disk is ready and has files. Otherwise it empties the list and paths
// together and warns.
void TfmTransmite::BitBtnAClick()
{
    m_unidadeA = true;
    const QString a = QStringLiteral("A");
    if (AguardaDisquete(a) && DestinoComArquivos(a, faDirectory | faArchive)) {
        BitBtnCClick();
        return;
    }
    m_unidadeA = false;
    LvListview1->Items().Clear();
    m_caminhos.clear();
    SeguirSelecao();
    presenter().show(MessageKind::Warning, QStringLiteral("Unidade não contém declaração."), {MessageButton::Ok});
}

void TfmTransmite::SeguirSelecao()
{
    // Transmit needs a selection outside print mode, and Print needs one in print mode. Analyse
    // needs exactly one selected row. Consult takes any selection and refuses more than one
    // itself.
    const bool algum = LvListview1->Selection().Count() > 0;
    btnTransmite->setEnabled(!m_impressao && algum);
    btnImprime->setEnabled(m_impressao && algum);
    btAnalise->setEnabled(LvListview1->Selection().Count() == 1);
    btnConsulta->setEnabled(algum);
}

void TfmTransmite::btAnaliseClick()
{
    lv::TLvGlobalItems &itens = LvListview1->Items();
    QString caminho;
    // Takes the path of the first selected row. An empty path leaves the dialog unchanged.
    for (int i = 0; i < itens.Count() && caminho.isEmpty(); ++i)
        if (itens[i]->Selected())
            caminho = m_caminhos.value(i);
    if (caminho.isEmpty())
        return;
    AbreAnalise(this, caminho);
    // After the analysis the same drive is listed again.
    if (m_unidadeA)
        BitBtnAClick();
    else
        BitBtnCClick();
}

void TfmTransmite::btnConsultaClick()
{
    lv::TLvGlobalItems &itens = LvListview1->Items();
    QStringList escolhidos;
    for (int i = 0; i < itens.Count(); ++i)
        if (itens[i]->Selected())
            escolhidos << m_caminhos.value(i);
    // More than one selection warns. None does nothing.
    if (escolhidos.size() > 1) {
        presenter().show(MessageKind::Warning, QStringLiteral("Para realizar a consulta, selecione somente uma declaração."),
                         {MessageButton::Ok});
        return;
    }
    if (escolhidos.size() == 1)
        ConsultaArquivo(escolhidos.first());
}

void TfmTransmite::ConsultaArquivo(const QString &caminho)
{
    // AnaliseNaoRealizada stays the result if the analysis never returns a value.
    quint8 resultado = AnaliseNaoRealizada;
    {
        // However the load ends, the buttons come back and then follow the selection, the status goes.
        Ocupacao ocupacao;
        ocupacao.aoDevolver([this] { SeguirSelecao(); })
            .marca(m_carregando)
            .desabilita({BitBtnA, BitBtnC, btnTransmite, btnImprime, btnConsulta})
            .mostra({laStatus, prCarregarArq});
        prCarregarArq->setValue(0);
        // Repainted so that the status text and the zeroed bar appear before the blocking load.
        repaint();
        QtProgresso progresso(prCarregarArq);
        int estabelecimentos = 0, vinculos = 0;
        // The load runs with the drive and action buttons disabled and m_carregando set. Esc or
        // Cancel during it calls Interrompe.
        resultado = m_analisador->AnalisaArquivo(caminho, Configuracao().AnoBase, false, estabelecimentos, vinculos,
                                                 dmGDVorn->DatabaseDirectory(), &progresso);
    }
    // Interrupted, or not loaded at all (the work tables are not this file's): nothing to browse.
    if (resultado & AnaliseInterrompida || resultado == AnaliseNaoRealizada)
        return;
    // A load with an occurrence still opens browsing, with the flag passed as true. A load without
    // one first records the transmission id of the file.
    if (resultado & AnaliseComOcorrencia) {
        ConsultaAposTransmite(this, true);
        return;
    }
    Configuracao().IdTransmissao = IdentificacaoTransmissao(caminho);
    ConsultaAposTransmite(this, false);
}

void TfmTransmite::chkSelectAllClick()
{
    // The box acts on the selection, not on the tick marks, and the focus returns to the list.
    if (chkSelectAll->isChecked())
        LvListview1->Selection().SelectAll();
    else
        LvListview1->Selection().ClearAll();
    LvListview1->setFocus();
}

void TfmTransmite::btnTransmiteClick()
{
    // Whatever happens below, Transmit follows the selection afterwards.
    struct Segue {
        TfmTransmite *janela;
        ~Segue() { janela->SeguirSelecao(); }
    } segue{this};
    // The rows to transmit are the ticked ones, whatever is selected.
    lv::TLvGlobalItems &itens = LvListview1->Items();
    QList<int> marcados;
    for (int i = 0; i < itens.Count(); ++i)
        if (itens[i]->Checked())
            marcados << i;
    for (int i : marcados) {
        // A single already transmitted row stops the whole transmission before any checks.
        if (itens[i]->ImageIndex() == itTransmitida) {
            presenter().show(MessageKind::Warning,
                             QStringLiteral("Você selecionou uma ou mais declarações já transmitidas. Refaça a seleção "
                                            "e tente novamente."),
                             {MessageButton::Ok});
            return;
        }
    }
    const TConfiguracao &config = Configuracao();
    const bool certificado = chkCertif->isChecked();
    // The list is written whole once every file is checked, or with the lines so far when the
    // transmission stops on the way.
    QByteArray lista;
    int linhas = 0;
    // Each file must match the year's name pattern and its hash. A failure shows an error and
    // skips only that file.
    for (int i : marcados) {
        const QString caminho = m_caminhos.value(i);
        // The last 32 characters of the path name the file in the message.
        const QString nome = caminho.right(32);
        if (!NomeNoPadrao(caminho, config.AnoBase)) {
            presenter().show(MessageKind::Error,
                             QStringLiteral("A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere "
                                            "o arquivo novamente para transmissão."),
                             {MessageButton::Ok});
            continue;
        }
        if (!ComparaHashArquivo(caminho)) {
            presenter().show(MessageKind::Error,
                             QStringLiteral("O arquivo \"") + nome + QStringLiteral("\" não é uma declaração válida.\n") +
                                 QStringLiteral("Utilize a função \"Analisar Arquivo\" para validar a declaração, "
                                                "depois tente novamente."),
                             {MessageButton::Ok});
            continue;
        }
        // Transmit is disabled once a file passes the checks. Segue enables it again on any exit.
        btnTransmite->setEnabled(false);
        // Without the certified program, the lines gathered so far are written and the
        // transmission stops.
        if (certificado && !QFileInfo::exists(config.CaminhoVornNetCertificado)) {
            presenter().show(MessageKind::Error,
                             QStringLiteral("Sua versão do VornNet não tem suporte à certificação digital.\n") +
                                 QStringLiteral("Faça a cópia (download) da versão mais recente, instale em seu "
                                                "computador e tente novamente."),
                             {MessageButton::Ok});
            GravaListaTransmissao(lista);
            return;
        }
        lista += LinhaListaTransmissao(caminho, certificado);
        ++linhas;
    }
    // Nothing runs when no file passed or the list could not be written.
    if (linhas == 0 || !GravaListaTransmissao(lista))
        return;
    if (!QFileInfo::exists(config.CaminhoVornNet)) {
        presenter().show(MessageKind::Warning,
                         QStringLiteral("A transmissão da declaração via internet é feita com a utilização\n") +
                             QStringLiteral("do programa VornNet") + anoBase() +
                             QStringLiteral(", não encontrado nesse computador.\n") +
                             QStringLiteral("Faça a cópia do programa(download) e instale em seu computador.\n\n") +
                             QStringLiteral("Ao enviar a declaração, o protocolo de entrega será automaticamente\n") +
                             QStringLiteral("gravado no disco rígido ou disquete."),
                         {MessageButton::Ok});
        return;
    }
    // The certified program is chosen when the box is ticked.
    executa(certificado ? config.CaminhoVornNetCertificado : config.CaminhoVornNet);
    // The drive comes from the first path of the old listing. Example: a first file on A sets
    // m_unidadeA, and BitBtnCClick lists A again without waiting for a disk.
    m_unidadeA = !m_caminhos.isEmpty() && UnidadeDoArquivo(m_caminhos.first()) == QLatin1String("A");
    BitBtnCClick();
}

void TfmTransmite::executa(const QString &programa)
{
    // The focus is kept in a QPointer, which becomes null if its widget is destroyed while the
    // program runs.
    const QPointer<QWidget> foco = focusWidget();
    // The whole window is disabled while the external program runs, and ExecAndWait returns when
    // it ends.
    setEnabled(false);
    const ResultadoExecucao r = ExecAndWait(programa);
    // What the user typed or clicked meanwhile is dropped before the window comes back.
    DescartaEntradaPendente();
    setEnabled(true);
    if (foco)
        foco->setFocus();
    // A program that could not start is reported with its path and the reason.
    if (!r.iniciou)
        presenter().show(MessageKind::Error,
                         QStringLiteral("Não foi possível executar o programa ") + programa + QStringLiteral(".\n") +
                             r.motivo,
                         {MessageButton::Ok});
}

// Prints the receipt of each selected row, one report per row.
void TfmTransmite::btnImprimeClick()
{
    lv::TLvGlobalItems &itens = LvListview1->Items();
    for (int i = 0; i < itens.Count(); ++i) {
        if (!itens[i]->Selected())
            continue;
        // A file with a receipt that fails its check reaches the check below and its error.
        if (itens[i]->ImageIndex() != itTransmitida && itens[i]->ImageIndex() != itReciboInvalido) {
            presenter().show(MessageKind::Warning, QStringLiteral("Declaração não transmitida."), {MessageButton::Ok});
            continue;
        }
        const QByteArray linha = PrimeiraLinhaRecibo(NomeReciboTransmissao(m_caminhos.value(i)));
        // The receipt's first line must pass its CRC, or that row is skipped with an error.
        if (!VerificaCRC(linha)) {
            presenter().show(MessageKind::Error, QStringLiteral("Arquivo .rec inválido"), {MessageButton::Ok});
            continue;
        }
        Ocupacao ocupacao;
        // Print stays disabled while the report is generated.
        ocupacao.desabilita({btnImprime});
        GeraRelatorio(ParametrosTransmissao(linha, Configuracao().AnoBase));
    }
}

void TfmTransmite::GeraRelatorio(const QList<QPair<QString, QString>> &parametros)
{
    // Checks for a printer first. Versao is set before the other parameters, which are passed as
    // given.
    dmRaveRelatorios->RvSystem1.VerificaImpressora(TRvSystem::kNaoHaImpressoras);
    TRvProject &projeto = dmRaveRelatorios->RvProject2;
    projeto.SetParam(QStringLiteral("Versao"), Configuracao().Versao);
    for (const auto &[nome, valor] : parametros)
        projeto.SetParam(nome, valor);
    projeto.ExecuteReport(QStringLiteral("Transmissao"));
}

// Print mode is prepared before the modal run, so the first show lists rows without tick marks.
void AbreTransmissao(QWidget *pai, bool impressao, bool pelaAssistente)
{
    TfmTransmite janela(pai);
    if (impressao)
        janela.PreparaImpressao(pelaAssistente);
    ExecutaModal(janela);
}

// Registers the transmission command and the receipt command, which opens the dialog in print mode
// outside the wizard.
void RegistraTransmissao()
{
    RegistraJanela(QStringLiteral("Transmite1"), [](QWidget *pai) { AbreTransmissao(pai, false, false); });
    RegistraJanela(QStringLiteral("ProtocolodeTransmisso1"), [](QWidget *pai) { AbreTransmissao(pai, true, false); });
}

} // namespace gdvorn
