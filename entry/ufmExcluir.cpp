#include "entry/ufmExcluir.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/ugExcecao.h"
#include "entry/FormEdits.h"
#include "entry/ugExcluiEstab.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The captions of the boxes, which also name their values in what the button is heard to delete.
const QString kInscricao = QStringLiteral("Inscrição CNPJ/CEI");
const QString kPrefixo = QStringLiteral("Prefixo");
const QString kCeiVinculado = QStringLiteral("CEI Vinculado");
const QString kTotalEmpregados = QStringLiteral("Total de Empregados/Servidores");
const QString kRazaoSocial = QStringLiteral("Razão Social");
const QString kUsoEmpresa = QStringLiteral("Para Uso da Empresa");

} // namespace

TfmExcluir::TfmExcluir(QWidget *parent) : QDialog(parent)
{
    DefineIconesBorda(*this, IconesBorda::Nenhum);
    setObjectName(QStringLiteral("fmExcluir"));
    setWindowTitle(QStringLiteral("Exclusão de Estabelecimento"));
    auto leitura = [&](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    paAnoBase = new QLabel(this);
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    pbTipoVorn = new QLabel(this);
    pbTipoVorn->setObjectName(QStringLiteral("pbTipoVorn"));
    mdInscricao = new MaskEdit(this);
    mdInscricao->setObjectName(QStringLiteral("mdInscricao"));
    mdInscricao->setReadOnly(true);
    mdInscricao->setFocusPolicy(Qt::NoFocus);
    edTipoCGCCEI = leitura("edTipoCGCCEI");
    edPrefixo = leitura("edPrefixo");
    edCgcVinculado = leitura("edCgcVinculado");
    edTotalEmpregados = leitura("edTotalEmpregados");
    edRazaoSocial = leitura("edRazaoSocial");
    MostraDoInicio(edRazaoSocial);
    edUsoEmpresa = leitura("edUsoEmpresa");
    BarraDeProgress = new QProgressBar(this);
    BarraDeProgress->setObjectName(QStringLiteral("BarraDeProgress"));
    BarraDeProgress->hide();
    m_execucao = ExecucaoComBarra(BarraDeProgress);
    bbExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    bbExcluir->setObjectName(QStringLiteral("bbExcluir"));
    sbCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    sbCancelar->setObjectName(QStringLiteral("sbCancelar"));

    auto *botoes = new QVBoxLayout;
    botoes->addWidget(bbExcluir);
    botoes->addWidget(sbCancelar);
    botoes->addStretch();
    auto *dados = new QFormLayout;
    auto *topo = new QHBoxLayout;
    topo->addWidget(paAnoBase);
    topo->addWidget(pbTipoVorn);
    dados->addRow(topo);
    auto *insc = new QHBoxLayout;
    insc->addWidget(mdInscricao, 1);
    insc->addWidget(edTipoCGCCEI);
    dados->addRow(kInscricao, insc);
    dados->addRow(kPrefixo, edPrefixo);
    dados->addRow(kCeiVinculado, edCgcVinculado);
    dados->addRow(kTotalEmpregados, edTotalEmpregados);
    auto *razao = Moldura(kRazaoSocial + QLatin1Char(' '), this);
    (new QVBoxLayout(razao))->addWidget(edRazaoSocial);
    dados->addRow(razao);
    dados->addRow(kUsoEmpresa, edUsoEmpresa);
    dados->addRow(BarraDeProgress);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(botoes);
    layout->addLayout(dados, 1);
    TamanhoInicial(*this, QSize(639, 217), QSize(850, 340));

    connect(bbExcluir, &QPushButton::clicked, this, Protegido([this] { bbExcluirClick(); }));
    connect(sbCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void TfmExcluir::setVisible(bool visivel)
{
    // Filled before it is sized: each value whole, the name too where the screen has room (else from its
    // start, whole in its tool tip). The window is as wide as what it shows asks: its minimum with the name's box
    // as wide as its name (before the window is first shown its layout has placed none of its boxes; and its size
    // hint counts each box at a width of its own, which a short value does not need). Its own size is kept where
    // the screen has room for it; on a screen too small for it (a larger font scale), the window takes no more
    // than what it shows asks, not the screen's whole width with room to spare beside the name.
    if (visivel && !isVisible()) {
        m_excluiu = false;
        Protege([this] { MostraEstabelecimento(); });
        for (QLineEdit *valor : {edTipoCGCCEI, edPrefixo, edCgcVinculado, edTotalEmpregados, edUsoEmpresa})
            valor->setMinimumWidth(LarguraParaTexto(valor, valor->text()));
        const int minimo = edRazaoSocial->minimumWidth();
        edRazaoSocial->setMinimumWidth(LarguraParaTexto(edRazaoSocial, edRazaoSocial->text()));
        const QSize comONome = minimumSizeHint();
        edRazaoSocial->setMinimumWidth(minimo);
        const QSize livre = TamanhoLivreNaTela(*this);
        const QSize proprio = livre.expandedTo(size()) == livre ? size() : QSize();
        resize(proprio.expandedTo(comONome).boundedTo(livre));
    }
    QDialog::setVisible(visivel);
}

void TfmExcluir::reject()
{
    // A deletion under way is not stopped: it is one transaction, and it ends on its own.
    if (!m_execucao.emCurso())
        QDialog::reject();
}

void TfmExcluir::MostraEstabelecimento()
{
    const DadosExclusao d = gdvorn::MostraEstabelecimento(ChaveEstabelecimento{AnoExclusao, InscricaoExclusao, PrefixoExclusao});
    // A row that is gone leaves the boxes filled from it as they were.
    if (d.encontrado) {
        edCgcVinculado->setText(d.CeiVinculado);
        edTotalEmpregados->setText(d.TotalEmpregados);
        edRazaoSocial->setText(d.RazaoSocial);
        edUsoEmpresa->setText(d.UsoEmpresa);
        pbTipoVorn->setText(d.TipoVorn);
    }
    edPrefixo->setText(PrefixoExclusao);
    paAnoBase->setText(d.AnoBase);
    mdInscricao->setMascara(d.Mascara);
    mdInscricao->mostraArmazenado(d.Inscricao);
    edTipoCGCCEI->setText(d.TipoInscricao);
    bbExcluir->setAccessibleDescription(oQueSeExclui());
    bbExcluir->setFocus();
}

QString TfmExcluir::oQueSeExclui() const
{
    QStringList partes;
    const auto parte = [&partes](const QString &legenda, const QString &valor) {
        if (!valor.trimmed().isEmpty())
            partes << legenda + QStringLiteral(": ") + valor.trimmed();
    };
    parte(kInscricao, mdInscricao->text().trimmed() + QLatin1Char(' ') + edTipoCGCCEI->text());
    parte(kPrefixo, edPrefixo->text());
    parte(kCeiVinculado, edCgcVinculado->text());
    parte(kRazaoSocial, edRazaoSocial->text());
    parte(kTotalEmpregados, edTotalEmpregados->text());
    parte(kUsoEmpresa, edUsoEmpresa->text());
    return partes.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void TfmExcluir::bbExcluirClick()
{
    const QString texto = QStringLiteral("A exclusão remove da base do sistema todas as informações\r"
                                         "referentes ao estabelecimento e seus empregados, se houver.\r"
                                         "Você tem certeza que deseja excluir ?");
    if (presenter().show(MessageKind::Confirmation, texto, {MessageButton::Yes, MessageButton::No},
                         QStringLiteral("Confirmação"), MessageButton::No)
        != MessageButton::Yes)
        return;
    const ChaveEstabelecimento chave{AnoExclusao, InscricaoExclusao, PrefixoExclusao};
    MarcaExclusao(chave);
    m_execucao.executa([&chave](Progresso &progresso) { return std::optional<int>(ExcluiEstabelecimento(chave, progresso)); },
                       {bbExcluir, sbCancelar});
    m_excluiu = true;
    presenter().show(MessageKind::Information, QStringLiteral("Estabelecimento excluído com sucesso."), {MessageButton::Ok});
    accept();
}

} // namespace gdvorn
