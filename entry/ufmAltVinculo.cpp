/*
 * Builds the three-page wizard that gives every link of one establishment the same link-type code.
 * CriaAltVinculo creates the pages and chains them through Seguinte and Anterior. Page 01's
 * callback writes the chosen establishment and its class into page 00's Estado, which page 02
 * holds by reference, and fills page 02's read-only boxes. Page 02 lists the codes of tb8vinc and
 * checks the current one against the establishment in ConfereCodigo: on a click, on leaving the
 * list and on Concluir. Only after that check does it run the change through ExecucaoComBarra on
 * its progress bar.
 */
#include "entry/ufmAltVinculo.h"

#include "entry/ugDadosEmpreg.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Abort.h"
#include "app/base/Table.h"
#include "app/ugExcecao.h"
#include "app/ugMensagens.h"
#include "rules/ugRegrasContrato.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

const QString kLegenda = QStringLiteral("Assistente para Alterar Código de Vínculo de todos Empregados/Servidores");
// Object names of the three read-only boxes, in the order GrupoEstabelecimento fills inscription,
// prefix and name; kLegendas gives their captions in the same order.
const char *const kCaixas[3] = {"EdMostraCGC", "EdMostraPrefixo", "EdMostraNome"};
const QStringList kLegendas{QStringLiteral("Inscrição CNPJ/CEI"), QStringLiteral("Prefixo"),
                            QStringLiteral("Nome/Firma/Razão Social do Estabelecimento")};

} // namespace

TfmAltVinculo00::TfmAltVinculo00()
    : TPaginaIntroducaoVinculos("fmAltVinculo00",
                                {QStringLiteral("Este assistente permite que você altere o código de vínculo "),
                                 QStringLiteral("de TODOS os empregados/servidor de um estabelecimento "),
                                 QStringLiteral("(inscrição/prefixo). "),
                                 QStringLiteral("Caso os empregados/servidores a alterar estejam em prefixos "),
                                 QStringLiteral("diferentes, o procedimento deverá ser executado novamente "),
                                 QStringLiteral("para o "), QStringLiteral("outro prefixo.")},
                                QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >"))
{
}

TfmAltVinculo02::TfmAltVinculo02(EstadoAltVinculo &estado)
    : TPaginaAssistente("fmAltVinculo02"), m_estado(estado), m_execucao(nullptr)
{
    Corpo->addWidget(RotuloAssistente(this, QStringLiteral("Selecione o código do vínculo que deverá constar para todos os "
                                                 "empregados/servidores.")));
    Corpo->addWidget(GrupoEstabelecimento(this, kCaixas, kLegendas, EdMostraCGC, EdMostraPrefixo, EdMostraNome));
    auto *grupo = new QGroupBox(QStringLiteral("Código do Vínculo do Empregado/Servidor"), this);
    auto *lg = new QHBoxLayout(grupo);
    llVinculo = new QListWidget(grupo);
    llVinculo->setObjectName(QStringLiteral("llVinculo"));
    NomeiaCampo(llVinculo, grupo->title()); // a list is not named by its frame, as an edit is
    llVinculo->setMaximumWidth(80);
    // The list takes the focus when the page shows: a code is chosen only by the user's click or keys.
    LinhaAtualDoUsuario(llVinculo);
    // The description whole, on as many lines as it takes: codes whose descriptions begin alike (10 and 60)
    // differ only at their end.
    dbcdDescrVinculo = new QLabel(grupo);
    dbcdDescrVinculo->setObjectName(QStringLiteral("dbcdDescrVinculo"));
    dbcdDescrVinculo->setWordWrap(true);
    dbcdDescrVinculo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    dbcdDescrVinculo->setFrameShape(QFrame::StyledPanel);
    dbcdDescrVinculo->setBackgroundRole(QPalette::Button);
    dbcdDescrVinculo->setAutoFillBackground(true);
    lg->addWidget(llVinculo);
    lg->addWidget(dbcdDescrVinculo, 1, Qt::AlignTop);
    Corpo->addWidget(grupo, 1);
    {
        // Each row of tb8vinc becomes an item showing CoVinculo, with NoVinculo kept under
        // Qt::UserRole for the description label.
        Table tipos(QStringLiteral("tb8vinc"));
        tipos.Open();
        for (tipos.First(); !tipos.Eof(); tipos.Next()) {
            auto *item = new QListWidgetItem(tipos.FieldByName(QStringLiteral("CoVinculo")).AsString(), llVinculo);
            item->setData(Qt::UserRole, tipos.FieldByName(QStringLiteral("NoVinculo")).AsString());
        }
    }
    // Moving to another item, or to none when item is null, shows that item's description and
    // drops any earlier acceptance, so Concluir checks the new code instead of reusing one that
    // passed for another row.
    connect(llVinculo, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        dbcdDescrVinculo->setText(item ? item->data(Qt::UserRole).toString() : QString());
        CodigoAceito.clear();
    });
    // A click checks the code at once, except while m_criticando is held by a check already under
    // way, so one choice does not bring the message twice.
    connect(llVinculo, &QListWidget::itemClicked, this, [this] {
        if (!m_criticando)
            Protege([this] { ConfereCodigo(); });
    });
    pbAlteracao = new QProgressBar(this);
    pbAlteracao->setObjectName(QStringLiteral("pbAlteracao"));
    pbAlteracao->setVisible(false);
    Corpo->addWidget(pbAlteracao);
    // The page's execution runs over pbAlteracao; aoCancelar, Concluir and the exit gate ask it
    // whether a change is under way.
    m_execucao = ExecucaoComBarra(pbAlteracao);
    // This page stands over page 01, which stays as the user left it, establishment chosen.
    btVoltar = criaBotao("btVoltar", QStringLiteral("< &Voltar"), [this] { Assistente()->retorna(Anterior); });
    btConcluir = criaBotao("btConcluir", QStringLiteral("&Concluir"), [this] { Concluir(); });
    btCancelar = criaBotao("btCancelar", QStringLiteral("C&ancelar"), [this] { aoCancelar(); });
    // Leaving the list checks the code with m_criticando held, and a failing code aborts. The last
    // function says when the gate applies: not during a check, not while the change runs, and not
    // when the focus is on btCancelar, so Cancelar stays reachable with a failing code.
    Portao().aoSair(
        llVinculo,
        [this] {
            const Ocupacao criticando(m_criticando);
            if (!ConfereCodigo())
                Abort();
        },
        [this] { return !m_criticando && !m_execucao.emCurso() && QApplication::focusWidget() != btCancelar; });
}

void TfmAltVinculo02::aoMostrar()
{
    const Ocupacao criticando(m_criticando);
    // A code chosen before stays chosen; it is judged again, as the establishment may have changed.
    dbcdDescrVinculo->clear();
    CodigoAceito.clear();
    // The bar shows only while a change runs, so a page shown anew starts with it hidden.
    pbAlteracao->setVisible(false);
    btConcluir->setDefault(true);
    llVinculo->setFocus();
}

// Takes the current item's code (empty when none is current) and the inscription type, and asks
// CriticaTipoVinculo. Any answer but "0000" clears CodigoAceito, shows message 1307 and puts the
// focus back on the list; "0000" stores the code as accepted.
bool TfmAltVinculo02::ConfereCodigo()
{
    const QListWidgetItem *item = llVinculo->currentItem();
    const QString codigo = item ? item->text().trimmed() : QString();
    // A code valid for both kinds of number follows the type stored with the establishment.
    QString tipo;
    // Classes 0051 and 0052 give the type outright, "1" and "3". Any other class reads
    // InInscrEstabelecimento from the establishment, and an absent field leaves the type empty.
    // Example: Classe "0052" checks the code with tipo "3", whatever the establishment stores.
    if (m_estado.Classe == QLatin1String("0051"))
        tipo = QStringLiteral("1");
    else if (m_estado.Classe == QLatin1String("0052"))
        tipo = QStringLiteral("3");
    else
        tipo = CampoEstabelecimento(m_estado.Estab, QStringLiteral("InInscrEstabelecimento")).value_or(QString());
    if (CriticaTipoVinculo(codigo, tipo) != QLatin1String("0000")) {
        CodigoAceito.clear();
        MostraMensagem(QStringLiteral("1307"));
        llVinculo->setFocus();
        return false;
    }
    CodigoAceito = codigo;
    return true;
}

void TfmAltVinculo02::aoCancelar()
{
    // While the change runs, Cancelar only asks it to stop and leaves the wizard open; otherwise
    // it closes the wizard.
    if (m_execucao.emCurso()) {
        m_execucao.cancela();
        return;
    }
    Assistente()->fecha();
}

void TfmAltVinculo02::Concluir()
{
    // Does nothing while a change is under way. An accepted code is used as it stands. Otherwise,
    // no current item gives message 1306 and a failing code stops after ConfereCodigo's message.
    if (m_execucao.emCurso())
        return;
    if (CodigoAceito.isEmpty()) {
        if (!llVinculo->currentItem()) {
            MostraMensagem(QStringLiteral("1306"));
            llVinculo->setFocus();
            return;
        }
        if (!ConfereCodigo())
            return;
    }
    // An establishment with no links gives 1304 and changes nothing.
    if (ContaVinculosEstab(m_estado.Estab).vinculos == 0) {
        MostraMensagem(QStringLiteral("1304"));
        return;
    }
    // The run's lambda captures this copy by reference, so the code stays fixed for the whole run
    // whatever happens to CodigoAceito meanwhile.
    const QString codigo = CodigoAceito;
    // Only btVoltar and btConcluir are disabled during the run, leaving btCancelar to stop it.
    // Message 1305 follows only a run that returned a count, and the wizard closes either way.
    const std::optional<int> alterados = m_execucao.executa(
        [this, &codigo](Progresso &p) { return AlteraCodigoVinculo(m_estado.Estab, codigo, p); }, {btVoltar, btConcluir});
    if (alterados)
        MostraMensagem(QStringLiteral("1305"));
    Assistente()->fecha();
}

std::unique_ptr<TfmAssistente> CriaAltVinculo(QWidget *parent)
{
    auto assistente = std::make_unique<TfmAssistente>(kLegenda, parent);
    assistente->setObjectName(QStringLiteral("fmAltVinculo"));
    auto *p00 = new TfmAltVinculo00;
    // p02 is created before p01 because p01's callback fills its boxes. p02 reads p00->Estado by
    // reference, and the callback overwrites that state with the establishment and class on each
    // Avançar, taking the inscription from the combo's listed line.
    auto *p02 = new TfmAltVinculo02(p00->Estado);
    auto *p01 = new TPaginaEscolhaEstab(
        "fmAltVinculo01", "cbSelecaoEstab",
        {QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que você deseja alterar o código de vínculo "
                        "para todos os empregados."),
         {}, QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >")},
        {}, [&estado = p00->Estado, p02](const ChaveEstabelecimento &estab, const QString &classe, const QString &linha) {
            estado = {estab, classe};
            p02->EdMostraCGC->setText(InscricaoListada(linha));
            p02->EdMostraPrefixo->setText(estab.Prefixo);
            p02->EdMostraNome->setText(
                CampoEstabelecimento(estab, QStringLiteral("NoRazaoEstabelecimento")).value_or(QString()));
        });
    // Seguinte is what each Avançar shows next, and Anterior what Voltar goes back to; the pages
    // are added in the order they are walked.
    p00->Seguinte = p01;
    p01->Anterior = p00;
    p01->Seguinte = p02;
    p02->Anterior = p01;
    for (TPaginaAssistente *p : std::initializer_list<TPaginaAssistente *>{p00, p01, p02})
        assistente->adiciona(p);
    return assistente;
}

} // namespace gdvorn
