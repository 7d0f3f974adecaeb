// The recording wizard's frame and first pages: the base year (00) and the establishment list (02).

#include "workflows/ufmGravaDecl.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/udmDadosResp.h"
#include "app/ufmDrives.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "workflows/ugGravaDecl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

const QString kTituloGravacao = QStringLiteral("Assistente para Gravação");

} // namespace

// The help context is set on the page itself: when F1 is pressed with no widget in focus,
// TeclaDaPagina looks up the context of this window.
TPaginaGravacao::TPaginaGravacao(const char *nomeObjeto, int contextoAjuda) : TPaginaAssistente(nomeObjeto)
{
    setContextoAjuda(this, contextoAjuda);
}

void TPaginaGravacao::criaBotoesPadrao(std::function<void()> voltar, std::function<void()> avancar,
                                       std::function<void()> cancelar)
{
    // The three callbacks are moved into the buttons. A page that wires Next itself passes an
    // empty lambda here and connects the clicked signal on its own, as TfmGravaDecl00 does.
    bbVoltar = criaBotao("bbVoltar", QStringLiteral("< &Voltar"), std::move(voltar));
    bbAvancar = criaBotao("bbAvancar", QStringLiteral("&Avançar >"), std::move(avancar));
    bbCancelar = criaBotao("bbCancelar", QStringLiteral("&Cancelar"), std::move(cancelar));
}

// The text is read-only, takes no focus, has no frame and leaves its viewport unfilled. It
// therefore reads like a wrapping label on the page background and is skipped by Tab.
QPlainTextEdit *TPaginaGravacao::TextoFixo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *t = new QPlainTextEdit(texto, pai);
    t->setObjectName(QLatin1String(nome));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setFrameShape(QFrame::NoFrame);
    t->viewport()->setAutoFillBackground(false);
    return t;
}

void TPaginaGravacao::Avanca(TPaginaAssistente *pagina) { Assistente()->mostra(pagina); }

// The end flag is set only when response data exists. It is set before the wizard closes.
void TPaginaGravacao::Encerra()
{
    if (dmDadosResp)
        dmDadosResp->EncerraAssistente = true;
    Assistente()->fecha();
}

// Enter or Return clicks the focused push button when it is enabled. Otherwise abreLinha may
// handle the focused widget, and avanca runs only when abreLinha is absent or returns false. F1
// opens help for the focused widget, or for the window when nothing has focus. The result is true
// when the key was consumed, and false so the caller can pass the key to the base class.
bool TeclaDaPagina(QWidget *janela, QKeyEvent *event, const std::function<void()> &avanca,
                   const std::function<bool(QWidget *foco)> &abreLinha)
{
    QWidget *foco = QApplication::focusWidget();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (auto *b = qobject_cast<QPushButton *>(foco); b && b->isEnabled())
            b->click();
        else if (!(abreLinha && abreLinha(foco)))
            avanca();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        event->accept();
        MostraAjudaContexto(ContextoAjuda(foco ? foco : janela));
        return true;
    }
    return false;
}

void TPaginaGravacao::keyPressEvent(QKeyEvent *event)
{
    // On these pages, Enter on anything other than a button moves the focus to the next child, as
    // Tab does, instead of advancing.
    if (!TeclaDaPagina(this, event, [this] { focusNextChild(); }))
        TPaginaAssistente::keyPressEvent(event);
}

TPaginaInicial::TPaginaInicial(const char *nomeObjeto, int contextoAjuda, const QString &titulo, bool retificacao,
                               const char *nomeTexto, const QString &texto)
    : TPaginaGravacao(nomeObjeto, contextoAjuda), m_titulo(titulo)
{
    // This page owns the response data and publishes it through the global dmDadosResp. The later
    // pages read that global in aoMostrar, so it holds only while this page is alive.
    m_dados = std::make_unique<TdmDadosResp>();
    dmDadosResp = m_dados.get();
    dmDadosResp->Retificacao = retificacao;
    m_texto = TextoFixo(this, nomeTexto, texto);
    lblAno = new QLabel(QStringLiteral("Declaração Ano-Base ") + QString::number(Configuracao().AnoBase), this);
    lblAno->setObjectName(QStringLiteral("lblAno"));
    QFont negrito = lblAno->font();
    negrito.setBold(true);
    lblAno->setFont(negrito);
    Corpo->addWidget(m_texto, 1);
    Corpo->addWidget(lblAno);
    // Back and Next do nothing here, and Back is disabled; the subclass connects Next itself.
    // Cancel closes the wizard directly, without the EncerraAssistente flag that Encerra sets.
    criaBotoesPadrao([] {}, [] {}, [this] { Assistente()->fecha(); });
    bbVoltar->setEnabled(false);
    pGuardaPosicao();
}

TPaginaInicial::~TPaginaInicial()
{
    // The global is cleared only if it still points at this page's data, so a pointer set
    // elsewhere is left alone.
    if (dmDadosResp == m_dados.get())
        dmDadosResp = nullptr;
}

void TPaginaInicial::pGuardaPosicao() { dmDadosResp->TituloAssistente = m_titulo; }

void TPaginaInicial::aoMostrar()
{
    Assistente()->setWindowTitle(dmDadosResp->TituloAssistente);
    DescreveTextos(this, bbAvancar);
    bbAvancar->setFocus();
}

void TPaginaInicial::aoCancelar() { Assistente()->fecha(); }

// The exercise year is reset from the configured base year on every call, before the list is read.
// An empty list shows message 1700 and moves the focus to Cancel, so callers must check for empty
// themselves.
QList<EstabelecimentoNaLista> TPaginaInicial::EstabelecimentosDoExercicio()
{
    dmDadosResp->AnoExercicio = QString::number(Configuracao().AnoBase);
    QList<EstabelecimentoNaLista> lista = EstabelecimentosDoAno(*dmDadosResp, dmDadosResp->AnoExercicio);
    if (lista.isEmpty()) {
        MostraMensagem(QStringLiteral("1700"));
        bbCancelar->setFocus();
    }
    return lista;
}

TfmGravaDecl00::TfmGravaDecl00(TfmGravaDecl02 *seguinte)
    : TPaginaInicial("fmGravaDecl00", 891, kTituloGravacao, false, "meDecl00",
                     QStringLiteral("Este assistente vai auxiliá-lo na Gravação da Declaração Vorn.")),
      m_seguinte(seguinte)
{
    meDecl00 = m_texto;
    connect(bbAvancar, &QPushButton::clicked, this, Protegido([this] { Avancar(); }));
}

// Each entry is split into a key and a display line at the same index, so row i on page 02 maps
// back to key i. The selection is cleared so that a previous pass's choice is not kept when the
// list is refilled.
void TfmGravaDecl00::Avancar()
{
    const QList<EstabelecimentoNaLista> lista = EstabelecimentosDoExercicio();
    if (lista.isEmpty())
        return;
    QList<ChaveEstabelecimento> chaves;
    QStringList linhas;
    for (const EstabelecimentoNaLista &e : lista) {
        chaves << e.Chave;
        linhas << e.Linha;
    }
    Selecao.clear();
    m_seguinte->Preenche(chaves, linhas);
    Avanca(m_seguinte);
}

TfmGravaDecl02::TfmGravaDecl02(TfmGravaDecl01 *seguinte) : TPaginaGravacao("fmGravaDecl02", 891), m_seguinte(seguinte)
{
    meDecl02 = TextoFixo(this, "meDecl02",
                         QStringLiteral("Selecione as empresas que devem ser gravadas no disquete ou drive C:"));
    // The instruction text is capped at three text lines, so the list below gets the remaining
    // height.
    meDecl02->setMaximumHeight(meDecl02->fontMetrics().height() * 3);
    clEmpresas = new TListaMarcada(this);
    clEmpresas->setObjectName(QStringLiteral("clEmpresas"));
    NomeiaCampo(clEmpresas, meDecl02->toPlainText()); // what the text above asks of the list
    clEmpresas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    clEmpresas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ckSelecionarTudo = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."), this);
    ckSelecionarTudo->setObjectName(QStringLiteral("ckSelecionarTudo"));
    // Only the clicked signal is used, which a user click emits and setChecked does not. The reset
    // in Preenche therefore leaves the rows as they are.
    connect(ckSelecionarTudo, &QCheckBox::clicked, this, [this](bool marcado) { clEmpresas->marcaTodos(marcado); });
    Corpo->addWidget(meDecl02);
    Corpo->addWidget(clEmpresas, 1);
    Corpo->addWidget(ckSelecionarTudo);
    // Back shows Anterior, which CriaGravacao sets; it must be set before this button is used.
    criaBotoesPadrao([this] { Assistente()->mostra(Anterior); }, [this] { Avancar(); }, [this] { Encerra(); });
}

void TfmGravaDecl02::Preenche(const QList<ChaveEstabelecimento> &chaves, const QStringList &linhas)
{
    m_chaves = chaves;
    clEmpresas->clear();
    for (const QString &l : linhas) {
        auto *item = new QListWidgetItem(l, clEmpresas);
        item->setCheckState(Qt::Unchecked);
    }
    ckSelecionarTudo->setChecked(false);
}

void TfmGravaDecl02::aoMostrar()
{
    Assistente()->setWindowTitle(dmDadosResp->TituloAssistente);
    bbVoltar->setEnabled(true);
    bbAvancar->setEnabled(true);
    bbAvancar->setFocus();
}

void TfmGravaDecl02::aoCancelar() { Encerra(); }

// At least one checked row is required, otherwise message 1301 is shown. The keys are written into
// page 00's Selecao, the same list that pages 01 and 03 point to. For example, rows 0 and 2
// checked out of three give the keys at indexes 0 and 2, in that order.
void TfmGravaDecl02::Avancar()
{
    if (QtdMarcados(clEmpresas) == 0) {
        MostraMensagem(QStringLiteral("1301"));
        clEmpresas->setFocus();
        return;
    }
    QList<ChaveEstabelecimento> &selecao = Anterior->Selecao;
    selecao.clear();
    for (int i = 0; i < clEmpresas->count(); ++i)
        if (clEmpresas->item(i)->checkState() == Qt::Checked)
            selecao << m_chaves.value(i);
    Avanca(m_seguinte);
}

std::unique_ptr<TfmAssistente> CriaGravacao(QWidget *parent)
{
    // The pages are built from last to first, so that each constructor can receive its successor.
    auto assistente = std::make_unique<TfmAssistente>(kTituloGravacao, parent);
    assistente->setObjectName(QStringLiteral("fmGravaDecl"));
    auto *p04 = new TfmGravaDecl04;
    auto *p03 = new TfmGravaDecl03(p04);
    auto *p01 = new TfmGravaDecl01(p03);
    auto *p02 = new TfmGravaDecl02(p01);
    auto *p00 = new TfmGravaDecl00(p02);
    // Page 02 goes back to page 00, page 01 to page 02; 01 and 03 work on the selection kept by page 00.
    p02->Anterior = p00;
    p01->Anterior = p02;
    p01->Selecao = &p00->Selecao;
    p03->Selecao = &p00->Selecao;
    // The casts give the initializer list a single element type. The pages are added in the
    // forward order 00, 02, 01, 03, 04.
    for (TPaginaAssistente *p : {static_cast<TPaginaAssistente *>(p00), static_cast<TPaginaAssistente *>(p02),
                                 static_cast<TPaginaAssistente *>(p01), static_cast<TPaginaAssistente *>(p03),
                                 static_cast<TPaginaAssistente *>(p04)})
        assistente->adiciona(p);
    return assistente;
}

} // namespace gdvorn
