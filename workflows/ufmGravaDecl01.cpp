// The recording wizard's page 01: the responsible person's data, then the consistency analysis.

#include "workflows/ufmGravaDecl.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"
#include "app/QtProgresso.h"
#include "app/base/Presenter.h"
#include "app/udmDadosResp.h"
#include "app/ugExcecao.h"
#include "app/base/EngineError.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "rules/ugConsistencia.h"
#include "workflows/ufmRetifDecl.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace gdvorn {

TfmGravaDecl01::TfmGravaDecl01(TfmGravaDecl03 *seguinte) : TPaginaGravacao("fmGravaDecl01", 892), m_seguinte(seguinte)
{
    constroi();
    ligaCriticas();
}

void TfmGravaDecl01::constroi()
{
    laResponsavel = new QLabel(QStringLiteral("Dados do Responsável"), this);
    laResponsavel->setObjectName(QStringLiteral("laResponsavel"));
    QFont negrito = laResponsavel->font();
    negrito.setBold(true);
    laResponsavel->setFont(negrito);
    paDadosResp = new QGroupBox(this);
    paDadosResp->setObjectName(QStringLiteral("paDadosResp"));

    // The responsible's name keeps the responsible form's topic: the number this page once had is the link
    // form's arrival year, whose topic F1 would open here.
    UgDadosResp::CriaEditsResp(*this, paDadosResp, {"bbMunicipios", "deDataNasc", 133, 42, 42});
    deDataNasc = edNascimento;
    bbMunicipios = botaoMunicipio;

    auto *forma = new QFormLayout(paDadosResp);
    forma->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    forma->addRow(QStringLiteral("Inscrição"), UgDadosResp::LinhaInscricaoResp(*this, paDadosResp));
    forma->addRow(QStringLiteral("Razão Social/Nome "), deNome);
    forma->addRow(QStringLiteral("Logradouro"), deLogradouro);
    forma->addRow(QStringLiteral("Número"), UgDadosResp::LinhaNumeroResp(*this, paDadosResp));
    forma->addRow(QStringLiteral("Bairro/Distrito"), UgDadosResp::LinhaBairroResp(*this, paDadosResp));
    auto *municipio = new QHBoxLayout;
    municipio->addWidget(deCodMunicipio);
    municipio->addWidget(bbMunicipios);
    municipio->addWidget(deNomeMunicipio, 1);
    municipio->addWidget(deUF);
    forma->addRow(QStringLiteral("Município"), municipio);
    forma->addRow(QStringLiteral("Telefone"), UgDadosResp::LinhaTelefoneResp(*this, paDadosResp));
    forma->addRow(QStringLiteral("E-mail"), deEmail);
    forma->addRow(QStringLiteral("Nome do Responsável"), deNomeResp);
    auto *cpf = new QHBoxLayout;
    cpf->addWidget(deCpfResponsavel, 1);
    cpf->addWidget(RotuloDe(QStringLiteral("Data de Nascimento"), deDataNasc, paDadosResp));
    cpf->addWidget(deDataNasc);
    forma->addRow(QStringLiteral("CPF do Responsável"), cpf);
    RotulaLinhas(forma);
    // Qt names the field by its caption as it stands, with the blank that spaces it.
    Rotula(qobject_cast<QLabel *>(forma->labelForField(deNome)), deNome);

    paVerificar = new QWidget(this);
    paVerificar->setObjectName(QStringLiteral("paVerificar"));
    auto *verificar = new QVBoxLayout(paVerificar);
    verificar->addStretch();
    verificar->addWidget(new QLabel(QStringLiteral("Verificando Informações . . ."), paVerificar));
    prDecl01 = new QProgressBar(paVerificar);
    prDecl01->setObjectName(QStringLiteral("prDecl01"));
    verificar->addWidget(prDecl01);
    verificar->addStretch();
    paVerificar->hide();

    Corpo->addWidget(laResponsavel);
    Corpo->addWidget(paDadosResp, 1);
    Corpo->addWidget(paVerificar, 1);
    criaBotoesPadrao([this] { Voltar(); }, [this] { Avancar(); }, [this] { Cancelar(); });

    // From the last field on to Next: Back, which drops the page, is the last stop.
    const QList<QWidget *> ordem{dbrTipoInscr, mdInscricao, deNome,     deLogradouro,     deNumero,   deComplemento,
                                 deBairro,     deCep,       deCodMunicipio, deDDD,        deTelefone, deEmail,
                                 deNomeResp,   deCpfResponsavel, deDataNasc, bbAvancar,  bbCancelar, bbVoltar};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    UgDadosResp::LigaEditsResp(m_binder, *this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
        if (novo && paDadosResp->isAncestorOf(novo))
            m_campo = novo;
    });
    connect(bbMunicipios, &QToolButton::clicked, this, Protegido([this] { UgDadosResp::EscolheMunicipioResp(*this, m_binder); }));
}

void TfmGravaDecl01::ligaCriticas()
{
    for (const auto &[campo, critica] : UgDadosResp::CriticasSaidaResp(*this, m_binder))
        Portao().aoSair(campo, critica);
    for (const auto &[campo, acao] : UgDadosResp::EntradasResp(*this))
        Portao().aoEntrar(campo, acao);
}

void TfmGravaDecl01::aoMostrar()
{
    Assistente()->setWindowTitle(dmDadosResp->TituloAssistente);
    mostraDados();
    // Off the edits while the row is loaded, so that none shows its entry mask over the value it gets.
    bbAvancar->setFocus();
    UgDadosResp::MostraResp(*this, m_binder, paDadosResp);
    m_mostrados = UgDadosResp::ValoresResp(*this);
    // Into the type group, as entering it does (its checked button): an Enter at once must not run Next.
    dbrTipoInscr->setFocus();
}

void TfmGravaDecl01::mostraDados()
{
    laResponsavel->show();
    paVerificar->hide();
    paDadosResp->show();
    bbVoltar->setEnabled(true);
    bbAvancar->setEnabled(true);
}

void TfmGravaDecl01::Avancar()
{
    {
        using enum UgDadosResp::CriticaResp;
        UgDadosResp::ConfereEGravaResp(*this, {Inscricao, RazaoSocial, DDD, Telefone, Logradouro, Numero, Complemento,
                                               Bairro, Cep, Municipio, Email, Nome, Cpf, CpfInscricao, Nascimento});
    }
    // What the edits show is stored now: Back after a run that stops here drops nothing.
    m_mostrados = UgDadosResp::ValoresResp(*this);
    // The record is in edit again at once, before anything can fail: the row just posted is the cursor's,
    // so no read is needed, while after a write the engine refused (a file that cannot be written) every
    // read fails until the file can be written again. So however the run below ends, what is typed next
    // goes into the record, and Next stores it.
    dmDadosResp->ta8Resp.Edit();

    // Until page 03 takes over, however the run ends (interrupted, or refused by the engine: a full disk,
    // a file or folder that cannot be written), this page comes back as it was and the focus on Next, for
    // another try or Cancel.
    bool avancou = false;
    Ocupacao ocupacao;
    ocupacao.aoDevolver([this, &avancou] {
        if (!avancou && dmDadosResp->ta8Resp.Active()) // not after the page's own Cancel
            bbAvancar->setFocus();
    });

    bool analisada = false;
    try {
        analisada = analisa(ocupacao);
    } catch (const EngineError &e) {
        // Refused by the disk after the record was posted: the box must not say that nothing was changed.
        const QString prevista = TextoFalhaPrevista(e);
        if (prevista.isEmpty())
            throw;
        ocupacao.devolve();
        presenter().beep();
        presenter().show(MessageKind::Error,
                         prevista + QStringLiteral("\n\nOs dados do responsável foram gravados. A verificação da "
                                                   "declaração não foi feita e nenhum outro dado foi alterado. "
                                                   "Corrija o problema e clique em Avançar de novo."),
                         {MessageButton::Ok});
        return;
    }
    if (!analisada)
        return;
    avancou = true;
    Avanca(m_seguinte);
}

bool TfmGravaDecl01::analisa(Ocupacao &ocupacao)
{
    if (Retificacao) {
        const QString codigo = Retificacao->CopiaSelecaoRetificacao();
        if (codigo != QLatin1String("0000")) {
            MostraMensagem(codigo);
            Retificacao->LiberaSelecaoRetificacao();
            Cancelar();
            return false;
        }
    }

    prDecl01->setValue(0);
    ocupacao.oculta({laResponsavel, paDadosResp}).desabilita({bbVoltar, bbAvancar}).mostra({paVerificar});
    quint8 resultado = 0;
    {
        Ocupacao executando(Executando);
        QtProgresso progresso(prDecl01);
        repaint();
        resultado = AnalisaDeclaracao(&progresso, QString(), Retificacao != nullptr, Retificacao ? nullptr : Selecao,
                                      dmDadosResp->AnoExercicio, false, false, false);
    }
    if (resultado & Consistencia::AnaliseInterrompida) {
        presenter().show(MessageKind::Information, QStringLiteral("Consistência interrompida pelo usuário"),
                         {MessageButton::Ok});
        return false;
    }
    if (Retificacao)
        Retificacao->LiberaSelecaoRetificacao();
    dmDadosResp->ResultadoConsistencia = resultado;
    return true;
}

// Back and Cancel drop what was typed on the page and not stored: not without asking.
bool TfmGravaDecl01::PodeDescartar() const
{
    return UgDadosResp::ValoresResp(*this) == m_mostrados || ConfirmaDescarte();
}

void TfmGravaDecl01::Voltar()
{
    if (!PodeDescartar()) { // kept, the page waits on Next
        bbAvancar->setFocus(Qt::OtherFocusReason);
        return;
    }
    Table &resp = dmDadosResp->ta8Resp;
    if (resp.State() == DataSetState::Edit || resp.State() == DataSetState::Insert)
        resp.Cancel();
    resp.Close();
    Assistente()->mostra(Anterior);
}

void TfmGravaDecl01::Cancelar()
{
    if (Executando) {
        InterrompeAnalise();
        return;
    }
    if (!PodeDescartar()) {
        // Kept: back to the field the user was in, whether Esc or Cancel asked, so that a Space typed next
        // does not press Cancel again.
        Portao().focaSemEntrada(m_campo ? m_campo.data() : dbrTipoInscr);
        return;
    }
    Table &resp = dmDadosResp->ta8Resp;
    if (resp.State() == DataSetState::Edit || resp.State() == DataSetState::Insert)
        resp.Cancel();
    resp.Close();
    Encerra();
}

void TfmGravaDecl01::aoCancelar() { Cancelar(); }

} // namespace gdvorn
