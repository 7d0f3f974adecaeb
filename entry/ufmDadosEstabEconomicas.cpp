// The establishment form's economic, PAT and union tabs: the activity (CNAE), legal nature, owners and
// data-base month (tEconomicas), size, Simples and the PAT question (tEconomicas2), the PAT counts and
// percentages (tEconomicas3) and the union contributions (tSindicais). Here: the controls of the four
// tabs, their opening steps, the economic and PAT handlers and checks, and the checks the save appends
// (positions 15 to 42 of its list); the union handlers and checks are in ufmDadosEstabSindicais.cpp.

#include "entry/ufmDadosEstab.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ugCriticas.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "app/ugValores.h"
#include "entry/FormEdits.h"
#include "entry/ufmSeletores.h"
#include "entry/ugDadosEstabEconomicas.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasAtividade.h"
#include "rules/ugRegrasPat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// Builds and drives the economic, PAT and union tabs of the establishment form.
// MontaAbasEconomicas creates the controls, binds most of them to row fields through m_binder, and
// then wires the handlers. Those handlers check each field as it is left and, on a forward Tab,
// carry the focus along a fixed path: month, then size, then Simples, then the PAT question, then
// either the counts or the union tab. AbreAbasEconomicas loads descriptions, locks and the
// zero-padded "Preparado" strings, which PreparaGravacaoEconomicas later writes straight into the
// row. The m_carregando and m_ajustandoEconomicas flags keep the value-changed handlers from
// reacting to the code's own writes.
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;");
const QString kZeros14 = QStringLiteral("00000000000000");

// The row that ValidaCnae, ValidaNaturezaJuridica and PreparaGravacaoEconomicas write directly by
// field name, without going through gravaCampo.
Table &linha() { return dmEntradaDados->ta8Empresa; }

// The PAT count and percentage fields, in tab order of their edits.
const char *const kPercentuais[] = {"PoServicoProprio",   "PoAdmCozinha",    "PoRefeicaoTransportadora",
                                    "PoRefeicaoConvenio", "PoCestaAlimento", "PoAlimentacaoConvenio"};

// The description of `codigo` in a code table (empty when the code is not there).
QString descricao(Table &tabela, const QString &codigo, const QString &campo)
{
    // The code table opens on first use, so callers may pass a closed table.
    if (!tabela.Active())
        tabela.Open();
    // FindKey positions the table on the code's row before the field is read. Example: a code that
    // is not in taCNAE gives an empty description, and ValidaCnae stores that empty text in
    // TxtCnae as well.
    return tabela.FindKey({codigo}) ? tabela.FieldByName(campo).AsString().trimmed() : QString();
}

// A number typed with leading zeros, shown as its decimal value; any other text stays as it is.
QString valorDecimal(const QString &texto)
{
    // Example: "007" becomes "7" when EhNumerico accepts it. Text it rejects, such as a value with
    // a blank inside, is returned unchanged.
    return EhNumerico(texto) ? QString::number(texto.toLongLong()) : texto;
}

// Gives every button the group's help context, so F1 on a focused button opens the same topic as
// the group. It runs when the group is entered.
void ajudaDosBotoes(RadioGroup *grupo, int contexto)
{
    for (QRadioButton *b : grupo->botoes())
        setContextoAjuda(b, contexto);
}

} // namespace

// ---- layout ----

void TfmDadosEstab::MontaAbasEconomicas()
{
    // Every bound edit on these tabs comes from criaEdit with its tooltip set. Only the two code
    // edits pass maiusculas as true.
    auto edit = [this](QWidget *pai, const char *nome, const QString &campo, int ajuda, const QString &dica,
                       bool maiusculas = false) {
        MaskEdit *e = criaEdit(pai, nome, campo, ajuda, maiusculas);
        e->setToolTip(dica);
        return e;
    };
    // Shows a code's description. It is locked with Trava, so it is filled only by code
    // (DescreveCodigo, ValidaCnae, ValidaNaturezaJuridica, AbreAbasEconomicas).
    auto descricaoEdit = [](QWidget *pai, const char *nome, int ajuda) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        // Not a tab stop, but a click reaches it, so that F1 there shows the description's own help.
        e->setFocusPolicy(Qt::ClickFocus);
        Trava(e, true);
        setContextoAjuda(e, ajuda);
        return e;
    };
    // The picker button takes no focus, so Tab goes from the code edit straight on to the next
    // field. Its accessible name comes from the same text as its tooltip.
    auto seta = [](QWidget *pai, const char *nome, const QString &dica) {
        auto *b = new QToolButton(pai);
        b->setObjectName(QLatin1String(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(dica);
        NomeiaSeletor(b, dica);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // A yes/no group whose buttons store "1" for "Sim" and "2" for "Não" in the bound field. The
    // buttons are laid side by side.
    auto simNao = [](QWidget *pai, const char *nome, const QString &titulo, const QString &campo,
                     FormBinder &binder) {
        auto *g = new RadioGroup(titulo, pai);
        g->setObjectName(QLatin1String(nome));
        g->adiciona(QLatin1String(nome) + QStringLiteral("Sim"), QStringLiteral("Sim"), QStringLiteral("1"));
        g->adiciona(QLatin1String(nome) + QStringLiteral("Nao"), QStringLiteral("Não"), QStringLiteral("2"));
        static_cast<QBoxLayout *>(g->layout())->setDirection(QBoxLayout::LeftToRight);
        binder.liga(g, campo);
        return g;
    };

    // ---- tEconomicas ----
    auto *v = new QVBoxLayout(tEconomicas);
    // A code group: the instruction, the code edit with its picker button, the description below.
    auto grupoCodigo = [&](const QString &titulo, const QString &instrucao, MaskEdit *&codigo, const char *nomeCodigo,
                           const QString &campo, int ajuda, const QString &dica, const QString &mascara,
                           QToolButton *&botao, const char *nomeBotao, const QString &dicaBotao, QLineEdit *&texto,
                           const char *nomeTexto, int ajudaTexto, const QString &rotuloTexto) {
        // Grid of four columns. Row 0 holds the instruction across all columns; row 1 holds the
        // caption, the code and the picker; row 2 holds the caption and the description spanning
        // columns 1 to 3. Column 3 stretches, so the code and the button keep their widths.
        auto *grupo = new QGroupBox(titulo, tEconomicas);
        auto *l = new QGridLayout(grupo);
        l->addWidget(new QLabel(instrucao, grupo), 0, 0, 1, 4);
        codigo = edit(grupo, nomeCodigo, campo, ajuda, dica, true);
        codigo->setMascara(mascara);
        botao = seta(grupo, nomeBotao, dicaBotao);
        texto = descricaoEdit(grupo, nomeTexto, ajudaTexto);
        l->addWidget(RotuloDe(QStringLiteral("Código"), codigo, grupo), 1, 0);
        l->addWidget(codigo, 1, 1);
        l->addWidget(botao, 1, 2);
        l->addWidget(RotuloDe(rotuloTexto, texto, grupo), 2, 0);
        l->addWidget(texto, 2, 1, 1, 3);
        l->setColumnStretch(3, 1);
        DescreveCodigo(codigo, texto);
        v->addWidget(grupo);
    };
    // The CNAE code is stored in CoCnae2 with help context 193, and its description has its own
    // context, 46.
    grupoCodigo(QStringLiteral("Atividade Econômica (CNAE)"),
                QStringLiteral("Informe a principal atividade econômica do estabelecimento."), deCNAE, "deCNAE",
                QStringLiteral("CoCnae2"), 193,
                QStringLiteral("Informe o Código da Atividade Econômica ou selecione-o clicando no botão ao lado"),
                QStringLiteral("99.99-9/99;0;"), sbCNAE, "sbCNAE",
                QStringLiteral("Selecione o Código da Atividade Econômica."), edTxCNAE, "edTxCNAE", 46,
                QStringLiteral("Classificação "));
    // The legal nature uses help context 47 for both the code and its description.
    grupoCodigo(QStringLiteral("Natureza Jurídica"),
                QStringLiteral("Informe a Natureza Jurídica que caracteriza o estabelecimento."), deNatJuridica,
                "deNatJuridica", QStringLiteral("CoNaturezaJuridica"), 47,
                QStringLiteral("Informe o Código da Natureza Jurídica do estabelecimento ou selecione-o clicando no "
                               "botão ao lado"),
                QStringLiteral("999-9;0;"), sbNatJuridica, "sbNatJuridica",
                QStringLiteral("Selecione o Código da Natureza Jurídica."), edTxNatJuridica, "edTxNatJuridica", 47,
                QStringLiteral("Descrição"));

    // One row holds the owners and data-base frames side by side. It is kept in
    // m_proprietariosDataBase below.
    auto *baixo = new QHBoxLayout;
    auto *gProp = new QGroupBox(QStringLiteral("Proprietários"), tEconomicas);
    auto *h = new QHBoxLayout(gProp);
    deProprietarios = edit(gProp, "deProprietarios", QStringLiteral("NuProprietEstabelecimento"), 53,
                           QStringLiteral("Informar o número de proprietários/sócios que exercem atividade no "
                                          "estabelecimento."));
    h->addWidget(RotuloDe(QStringLiteral("Informe o número de proprietários"), deProprietarios, gProp));
    // Both fields in this row are saved as two digits (PreparaGravacaoEconomicas), hence the
    // narrow width.
    deProprietarios->setMaximumWidth(60);
    h->addWidget(deProprietarios);
    baixo->addWidget(gProp);
    auto *gData = new QGroupBox(QStringLiteral("Data-Base"), tEconomicas);
    h = new QHBoxLayout(gData);
    h->addWidget(new QLabel(QStringLiteral("Informe a Data-Base da maioria dos empregados"), gData));
    deDataBase = edit(gData, "deDataBase", QStringLiteral("MeDataBase"), 54,
                      QStringLiteral("Obrigatório somente para VORN com empregados."));
    h->addWidget(RotuloDe(QStringLiteral("Mês"), deDataBase, gData));
    deDataBase->setMaximumWidth(60);
    h->addWidget(deDataBase);
    baixo->addWidget(gData);
    v->addLayout(baixo);
    v->addStretch();
    m_proprietariosDataBase = baixo;

    // ---- tEconomicas2: size, Simples, PAT question ----
    v = new QVBoxLayout(tEconomicas2);
    // The size stores "1", "2" or "3" in InPorte. "3" locks Simples (AjustaOptanteSimples).
    // entraPorte writes "5" when no button is chosen.
    dgPorte = new RadioGroup(QStringLiteral("Porte do Estabelecimento"), tEconomicas2);
    dgPorte->setObjectName(QStringLiteral("dgPorte"));
    dgPorte->adiciona(QStringLiteral("dgPorteMicro"), QStringLiteral("Microempresa"), QStringLiteral("1"));
    dgPorte->adiciona(QStringLiteral("dgPortePequena"), QStringLiteral("Empresa de Pequeno Porte"), QStringLiteral("2"));
    dgPorte->adiciona(QStringLiteral("dgPorteOutros"),
                      QStringLiteral("Empresa/orgão não classificados nos ítens anteriores"), QStringLiteral("3"));
    dgPorte->setToolTip(QStringLiteral("Informe o Porte do estabelecimento"));
    m_binder.liga(dgPorte, QStringLiteral("InPorte"));
    setContextoAjuda(dgPorte, 55);
    dgOptanteSimples = simNao(tEconomicas2, "dgOptanteSimples", QStringLiteral("Optante pelo Simples"),
                              QStringLiteral("InOptanteSimples"), m_binder);
    dgOptanteSimples->setToolTip(QStringLiteral("Informe se Opta pelo Simples"));
    setContextoAjuda(dgOptanteSimples, 56);
    // The size and Simples buttons in regular type.
    for (RadioGroup *g : {dgPorte, dgOptanteSimples})
        for (QRadioButton *b : g->botoes()) {
            QFont f = b->font();
            f.setBold(false);
            b->setFont(f);
        }
    auto *porteSimples = new QHBoxLayout;
    // Stretch of 2 against 1 gives the size group twice the Simples group's share of spare width.
    porteSimples->addWidget(dgPorte, 2);
    // The Simples answers right under their question, not in the middle of the size group's height.
    porteSimples->addWidget(dgOptanteSimples, 1, Qt::AlignTop);
    // The size's longest answer does not wrap: where the page has no room for both questions side by side the
    // Simples question goes below the size (cedeATela).
    m_porteSimples = porteSimples;
    v->addLayout(porteSimples);

    // The frame around the PAT question keeps its own help context, 57, while the group inside it
    // uses 58, the same context as the counts and percentages.
    auto *patParent = new QGroupBox(QStringLiteral("Programa de Alimentação do Trabalhador (PAT)"), tEconomicas2);
    dgPATParent = patParent;
    dgPATParent->setObjectName(QStringLiteral("dgPATParent"));
    dgPATParent->setToolTip(QStringLiteral("Informe se a empresa participa do PAT"));
    setContextoAjuda(dgPATParent, 57);
    auto *pv = new QHBoxLayout(patParent);
    auto *perguntaPat = new QLabel(QStringLiteral(" Informe se a empresa participa do PAT."), patParent);
    pv->addWidget(perguntaPat);
    dgPat = simNao(patParent, "dgPat", QString(), QStringLiteral("InParticipaPAT"), m_binder);
    // Links the question label to the group, so the group is announced by the question's text.
    Rotula(perguntaPat, dgPat);
    setContextoAjuda(dgPat, 58);
    pv->addWidget(dgPat, 1);
    v->addWidget(patParent);
    v->addStretch();

    // ---- tEconomicas3: PAT counts and percentages ----
    v = new QVBoxLayout(tEconomicas3);
    auto *gPat = new QGroupBox(QStringLiteral("Número de Trabalhadores Beneficiados pelo PAT"), tEconomicas3);
    auto *gv = new QVBoxLayout(gPat);
    // Disabling this container disables all eight count and percentage edits at once. It is
    // enabled only while the answer is "1" (AbreAbasEconomicas, dgPat's valorAlterado, saiPat).
    paPAT = new QWidget(gPat);
    paPAT->setObjectName(QStringLiteral("paPAT"));
    paPAT->setEnabled(false);
    gv->addWidget(paPAT);
    auto *g = new QGridLayout(paPAT);
    const QString dicaQtd = QStringLiteral("Informe o número de trabalhadores por estabelecimento(CNPJ) beneficiados "
                                           "pelo PAT de acordo com a faixa salarial.");
    dePATVincMaior5 = edit(paPAT, "dePATVincMaior5", QStringLiteral("NuVinculoPatMaior5"), 58, dicaQtd);
    dePATVincMenor5 = edit(paPAT, "dePATVincMenor5", QStringLiteral("NuVinculoPatMenor5"), 58, dicaQtd);
    // The "\r\n" in the caption splits it over two lines.
    g->addWidget(RotuloDe(QStringLiteral("Trabalhadores com mais\r\nde 5 salários mínimos"), dePATVincMaior5, paPAT),
                 0, 0);
    g->addWidget(dePATVincMaior5, 0, 1);
    g->addWidget(
        RotuloDe(QStringLiteral("Trabalhadores com menos/igual\r\na 5 salários mínimos"), dePATVincMenor5, paPAT), 0,
        2);
    g->addWidget(dePATVincMenor5, 0, 3);
    const QString dicaPo = QStringLiteral("Informe o percentual de utilização desta modalidade");
    const std::pair<const char *, const char *> percentuais[] = {
        {"deServProprio", "Serviço Próprio (%)"},
        {"deAdmCozinha", "Administração de Cozinhas (%)"},
        {"deRefeicaoTransportadora", "Refeições Transportadas (%)"},
        {"deRefeicaoConvenio", "Refeição Convênio (%)"},
        {"deCestaAlimento", "Cesta de Alimentos (%)"},
        {"deAlimentacaoConvenio", "Alimentação Convênio (%)"},
    };
    // Three parallel tables: index i pairs an object name and caption (percentuais), a row field
    // (kPercentuais) and the member that receives the edit. The same index is what
    // ValidaServicoProprio to ValidaAlimentacaoConvenio pass to validaPercentual, so the three
    // orders must stay aligned.
    MaskEdit **destinos[] = {&deServProprio,      &deAdmCozinha,    &deRefeicaoTransportadora,
                             &deRefeicaoConvenio, &deCestaAlimento, &deAlimentacaoConvenio};
    for (int i = 0; i < 6; ++i) {
        *destinos[i] = edit(paPAT, percentuais[i].first, QLatin1String(kPercentuais[i]), 58, dicaPo);
        // Two percentages per grid row below the counts. Example: i = 3 (Refeição Convênio) lands
        // in row 1 + 3/2 = 2, with its caption in column (3 % 2) * 2 = 2 and its edit in column 3.
        g->addWidget(RotuloDe(QString::fromUtf8(percentuais[i].second), *destinos[i], paPAT), 1 + i / 2, (i % 2) * 2);
        g->addWidget(*destinos[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    v->addWidget(gPat);
    v->addStretch();

    // The two continuation tabs share their caption: a reader tells them apart by the first frame each holds.
    for (const auto &[pagina, moldura] : {std::pair<QWidget *, QGroupBox *>{tEconomicas2, dgPorte}, {tEconomicas3, gPat}}) {
        // The tab caption, simplified to single spaces, plus the title of the page's first frame,
        // such as "<caption>: Porte do Estabelecimento". The name is set on both the page and its
        // tab.
        const int aba = pcInformacoes->indexOf(pagina);
        const QString nome = pcInformacoes->tabText(aba).simplified() + QStringLiteral(": ") + moldura->title();
        pagina->setAccessibleName(nome);
        pcInformacoes->tabBar()->setAccessibleTabName(aba, nome);
    }

    // ---- tSindicais ----
    v = new QVBoxLayout(tSindicais);
    auto *gSind = new QGroupBox(QStringLiteral("Informações Sindicais Patronais"), tSindicais);
    v->addWidget(gSind);
    v->addStretch();
    g = new QGridLayout(gSind);
    auto *pergunta = new QLabel(QStringLiteral("O recolhimento da Contribuição Sindical foi centralizado em outro "
                                               "estabelecimento (matriz/filial)?"),
                                gSind);
    pergunta->setWordWrap(true);
    g->addWidget(pergunta, 0, 0, 1, 3);
    // The centralisation answer is stored in InCentralizada as "1" or "2". AbreAbasEconomicas
    // locks the centraliser's CNPJ edit from it.
    dbrCentralizada = simNao(gSind, "dbrCentralizada", QString(), QStringLiteral("InCentralizada"), m_binder);
    Rotula(pergunta, dbrCentralizada);
    dbrCentralizada->setToolTip(
        QStringLiteral("Selecione se o Estabelecimento teve pagamento da Contribuição Sindical Centralizada."));
    setContextoAjuda(dbrCentralizada, 125);
    g->addWidget(dbrCentralizada, 1, 0);
    dbeCNPJCentralizada = edit(gSind, "dbeCNPJCentralizada", QStringLiteral("CoCNPJCentralizada"), 175,
                               QStringLiteral("Informe o CNPJ da matriz ou filial que centralizou o pagamento da "
                                              "contribuição sindical."));
    // A sub-grid for the centraliser: its caption in column 0, and the "CNPJ" caption above the
    // edit in column 1.
    auto *centralizador = new QGridLayout;
    centralizador->addWidget(new QLabel(QStringLiteral("Estabelecimento Centralizador"), gSind), 0, 0);
    centralizador->addWidget(RotuloDe(QStringLiteral("CNPJ"), dbeCNPJCentralizada, gSind), 0, 1);
    NomeiaCampo(dbeCNPJCentralizada, QStringLiteral("Estabelecimento Centralizador - CNPJ"));
    centralizador->addWidget(dbeCNPJCentralizada, 1, 1);
    centralizador->addWidget(new QLabel(QStringLiteral("da Contribuição (Tributo) Sindical"), gSind), 1, 0);
    g->addLayout(centralizador, 1, 1, 1, 2);

    // Builds one contribution row: caption in column 0, CNPJ edit in column 1, value in column 2.
    // Only the CNPJ is bound through criaEdit. The MoneyEdit is not bound, so
    // PreparaGravacaoEconomicas reads its text and writes it as cents.
    auto contribuicao = [&](int r, const QString &titulo, const char *nomeCnpj, const QString &campoCnpj,
                            const QString &dicaCnpj, const char *nomeValor, const QString &dicaValor, MaskEdit *&cnpj,
                            QLineEdit *&valor) {
        cnpj = edit(gSind, nomeCnpj, campoCnpj, 175, dicaCnpj);
        valor = new MoneyEdit(gSind, 9, ZeroMostrado::Simples, true, 12);
        // The caption of the row and the headers of the columns: each field named by both.
        g->addWidget(RotuloDe(titulo, cnpj, gSind), r, 0);
        NomeiaCampo(cnpj, titulo + QStringLiteral(" - CNPJ"));
        NomeiaCampo(valor, titulo + QStringLiteral(" - Valor"));
        valor->setObjectName(QLatin1String(nomeValor));
        valor->setToolTip(dicaValor);
        setContextoAjuda(valor, 175);
        g->addWidget(cnpj, r, 1);
        g->addWidget(valor, r, 2);
    };
    // Column headers in row 2 sit over the CNPJ and value columns of the contribution rows 3, 5, 6
    // and 7.
    g->addWidget(new QLabel(QStringLiteral("CNPJ da entidade sindical beneficiária"), gSind), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Total Recolhido (R$)"), gSind), 2, 2);
    contribuicao(3, QStringLiteral("Contribuição (Tributo) Sindical"), "deSindical", QStringLiteral("CoCNPJSindical"),
                 QStringLiteral("Informe o CNPJ da entidade sindical patronal beneficiada pela contribuição sindical."),
                 "deValorSindical",
                 QStringLiteral("Informe o valor total pago pelo estabelecimento a título de contribuição sindical "
                                "patronal."),
                 deSindical, deValorSindical);
    // The membership question spans row 4, between the union-tax row and the associative row that
    // its answer locks (travaAssociativa).
    dbrSindicato = simNao(gSind, "dbrSindicato", QStringLiteral("Empresa é Filiada a Sindicato?"),
                          QStringLiteral("InSindicalizada"), m_binder);
    dbrSindicato->setToolTip(QStringLiteral("Selecione se Empresa é filiada a sindicato."));
    setContextoAjuda(dbrSindicato, 200);
    g->addWidget(dbrSindicato, 4, 0, 1, 3);
    contribuicao(5,
                 QString(13, QLatin1Char(' ')) + QStringLiteral("Contribuição Associativa\r\n") +
                     QStringLiteral("(Mensalidade Sindical do Filiado)"),
                 "deAssociativa", QStringLiteral("CoCNPJAssociativa"),
                 QStringLiteral("Informe o CNPJ da entidade sindical patronal beneficiada pela contribuição "
                                "associativa."),
                 "deValorAssociativa",
                 QStringLiteral("Informe o valor total pago pelo estabelecimento a título de contribuição associativa "
                                "patronal."),
                 deAssociativa, deValorAssociativa);
    contribuicao(6, QStringLiteral("Contribuição Assistencial"), "deAssistencial", QStringLiteral("CoCNPJAssistencial"),
                 QStringLiteral("Informe o CNPJ da entidade sindical patronal beneficiada na contribuição "
                                "assistencial."),
                 "deValorAssistencial",
                 QStringLiteral("Informe o valor total pago pelo estabelecimento a título de contribuição "
                                "assistencial patronal."),
                 deAssistencial, deValorAssistencial);
    contribuicao(7, QStringLiteral("Contribuição Confederativa"), "deConfederativa",
                 QStringLiteral("CoCNPJConfederativa"),
                 QStringLiteral("Informe o CNPJ da entidade sindical patronal beneficiada pela contribuição "
                                "confederativa."),
                 "deValorConfederativa",
                 QStringLiteral("Informe o valor total pago pelo estabelecimento a título de contribuição "
                                "confederativa patronal."),
                 deConfederativa, deValorConfederativa);
    // All five CNPJ edits, the centraliser's included, share one mask, set after every one of them
    // exists.
    for (MaskEdit *e : {dbeCNPJCentralizada, deSindical, deAssociativa, deAssistencial, deConfederativa})
        e->setMascara(kMascaraCnpj);

    // Six entries, one per index of kPercentuais. validaPercentual, AbreAbasEconomicas and
    // ValidaPercentuaisPAT write by index and never resize the list, so it must hold six before
    // any of them runs.
    PercentuaisPreparados = QStringList(6, QStringLiteral("000"));
    // Handlers are wired only after every control above exists, since the lambdas use the members
    // directly.
    ligaSaidasEconomicas();
}

// ---- handlers ----

void TfmDadosEstab::ligaSaidasEconomicas()
{
    // Economic data.
    saida(deCNAE, [this] { ValidaCnae(true); });
    // A blank legal nature only clears its description on exit. Its check is left to the save,
    // where ValidaNaturezaJuridica(false) runs.
    aoSair(deNatJuridica, [this] {
        if (deNatJuridica->textoArmazenado().isEmpty()) {
            edTxNatJuridica->clear();
            return;
        }
        ValidaNaturezaJuridica(true);
    });
    saida(deProprietarios, [this] { ValidaProprietarios(); });
    // Leaving the month always goes on to the size, whatever the gate.
    aoSair(deDataBase, [this] {
        // A blank month is not checked on exit; the save's ValidaDataBase still checks it.
        if (PodeCriticar() && !deDataBase->text().trimmed().isEmpty())
            ValidaDataBase();
        // When Recuou() holds, the focus stays wherever the backward move took it.
        if (Recuou())
            return;
        // The page is switched before the focus is set, so dgPorte is visible when focused.
        // entraPorte is called here directly as well as by dgPorte's entry handler.
        pcInformacoes->setCurrentWidget(tEconomicas2);
        foca(dgPorte, Qt::TabFocusReason);
        entraPorte();
    }, false);
    connect(sbCNAE, &QToolButton::clicked, this, Protegido([this] {
                // Focus goes to the code edit first, so an error raised by ValidaCnae after the
                // picker closes is attached to that edit.
                deCNAE->setFocus(Qt::OtherFocusReason);
                if (fmTb8Cnae) {
                    // The shared picker fmTb8Cnae is used when it exists; otherwise a local one
                    // lives only for this click.
                    ExecutaModal(*fmTb8Cnae);
                } else {
                    TfmTb8Cnae seletor(this);
                    ExecutaModal(seletor);
                }
                // Reloads the edit from its bound field, then checks and describes whatever code
                // it now holds.
                m_binder.carrega(deCNAE);
                ValidaCnae(true);
            }));
    connect(sbNatJuridica, &QToolButton::clicked, this, Protegido([this] {
                deNatJuridica->setFocus(Qt::OtherFocusReason);
                {
                    // The legal-nature picker is always local, and the braces destroy it before
                    // the edit is reloaded.
                    TfmTb8NatJu seletor(this);
                    ExecutaModal(seletor);
                }
                m_binder.carrega(deNatJuridica);
                if (deNatJuridica->textoArmazenado().isEmpty())
                    edTxNatJuridica->clear();
                else
                    ValidaNaturezaJuridica(true);
            }));

    // Size and Simples.
    connect(dgPorte, &RadioGroup::valorAlterado, this, [this] {
        // Only a size chosen by the user recomputes Simples. Changes made while loading, or by
        // entraPorte, AbreAbasEconomicas or AjustaOptanteSimples themselves, are ignored.
        if (!m_carregando && !m_ajustandoEconomicas)
            Protege([this] { AjustaOptanteSimples(); });
    });
    aoEntrar(dgPorte, [this] { entraPorte(); });
    aoSair(dgPorte, [this] {
        // Focus moves on only when leaving the size left the tabs' own controls and the move was
        // not backward.
        if (!FocoForaDasAbas() || Recuou())
            return;
        // A disabled Simples (size "3", or no size at all after entraPorte) is skipped, and the
        // focus goes straight to the PAT question.
        if (dgOptanteSimples->isEnabled()) {
            foca(dgOptanteSimples, Qt::TabFocusReason);
            ajudaDosBotoes(dgOptanteSimples, 56);
        } else {
            foca(dgPat, Qt::TabFocusReason);
            entraPat();
        }
    });
    aoEntrar(dgOptanteSimples, [this] { ajudaDosBotoes(dgOptanteSimples, 56); });
    // Leaving Simples goes on to the PAT question, under the same forward-only condition as the
    // size.
    aoSair(dgOptanteSimples, [this] {
        if (!FocoForaDasAbas() || Recuou())
            return;
        foca(dgPat, Qt::TabFocusReason);
        entraPat();
    });

    // PAT.
    aoEntrar(dgPat, [this] { entraPat(); });
    connect(dgPat, &RadioGroup::valorAlterado, this, [this](const QString &valor) {
        // A "Sim" or "Não" set by loading or by the code's own adjustments leaves the panel and
        // the stored counts untouched.
        if (m_carregando || m_ajustandoEconomicas)
            return;
        // The counts are open while the answer is "Sim", however it was given and wherever the focus
        // goes next (a click on a tab, or the click that chose it moved on by the group left before).
        if (valor == QLatin1String("1")) {
            paPAT->setEnabled(true);
            return;
        }
        // Any value other than "1", an empty one included, locks the panel and clears both counts
        // and all six percentages in the row.
        Protege([this] {
            paPAT->setEnabled(false);
            for (const char *nome : {"NuVinculoPatMaior5", "NuVinculoPatMenor5"})
                gravaCampo(QLatin1String(nome), QString());
            for (const char *nome : kPercentuais)
                gravaCampo(QLatin1String(nome), QString());
        });
    });
    // saiPat asks for a missing answer and chooses the next tab.
    aoSair(dgPat, [this] { saiPat(); });
    aoEntrar(dePATVincMaior5, [this] { dePATVincMaior5->setCursorPosition(2); });
    // saida, unlike aoSair, carries no page move here. Each count and percentage is checked on its
    // own exit.
    saida(dePATVincMaior5, [this] { ValidaPATMaior5(); });
    saida(dePATVincMenor5, [this] { ValidaPATMenor5(); });
    saida(deServProprio, [this] { ValidaServicoProprio(true); });
    saida(deAdmCozinha, [this] { ValidaAdmCozinha(true); });
    saida(deRefeicaoTransportadora, [this] { ValidaRefeicaoTransportadora(true); });
    saida(deRefeicaoConvenio, [this] { ValidaRefeicaoConvenio(true); });
    saida(deCestaAlimento, [this] { ValidaCestaAlimento(true); });
    // The last percentage also runs the sum check before the focus moves on. When Recuou() holds,
    // the focus is left on the counts tab.
    aoSair(deAlimentacaoConvenio, [this] {
        ValidaAlimentacaoConvenio(true);
        ValidaPercentuaisPAT(true);
        if (Recuou())
            return;
        // Forward from the last percentage leads to the first union question. entraCentralizada
        // prepares it just as saiPat does when the answer is "Não".
        pcInformacoes->setCurrentWidget(tSindicais);
        foca(dbrCentralizada, Qt::TabFocusReason);
        entraCentralizada();
    });

    // The union tab's handlers are wired here, so calling ligaSaidasEconomicas is enough to wire
    // all four tabs.
    ligaSaidasSindicais();
}

void TfmDadosEstab::entraPorte()
{
    // Help for the buttons is set even when a size is already chosen; only the defaults below
    // depend on the size being empty.
    ajudaDosBotoes(dgPorte, 55);
    if (!dgPorte->valor().isEmpty())
        return;
    // Nothing chosen: the size is marked as not informed (the save refuses it) and Simples waits.
    const QScopedValueRollback<bool> ajustando(m_ajustandoEconomicas, true);
    // The flag is on while these writes happen, so the size and PAT value-changed handlers do not
    // run AjustaOptanteSimples or clear the PAT fields in response.
    gravaCampo(QStringLiteral("InPorte"), QStringLiteral("5"));
    gravaCampo(QStringLiteral("InOptanteSimples"), QStringLiteral("2"));
    dgOptanteSimples->setValor(QString());
    dgOptanteSimples->setEnabled(false);
}

void TfmDadosEstab::entraPat()
{
    // With no answer chosen the stored field is emptied, so ValidaParticipaPAT sees the question
    // as unanswered, and saiPat asks it on a forward exit.
    ajudaDosBotoes(dgPat, 58);
    if (dgPat->valor().isEmpty())
        gravaCampo(QStringLiteral("InParticipaPAT"), QString());
}

void TfmDadosEstab::saiPat()
{
    // The answer only decides where Tab goes on: going back, nothing is asked.
    if (Recuou())
        return;
    // The group's value, not the field, decides: an answer stored without a checked button is
    // asked again.
    QString valor = dgPat->valor();
    if (valor.isEmpty()) {
        // Yes gives "1". Any other result, closing the dialog included, gives "2".
        const bool sim = presenter().show(MessageKind::Confirmation, QStringLiteral("A empresa participa do PAT ?"),
                                          {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes;
        valor = sim ? QStringLiteral("1") : QStringLiteral("2");
        gravaCampo(QStringLiteral("InParticipaPAT"), valor);
    }
    // The answer takes effect however the group is left, a click on a tab included; only the move on to
    // the next field waits for a Tab (a click on a tab chose where to go itself).
    if (valor == QLatin1String("1"))
        paPAT->setEnabled(true);
    // A click on a tab already chose where to go, so the page change below needs the focus to have
    // left the tabs' controls.
    if (!FocoForaDasAbas())
        return;
    // "Sim" leads to the first count; "Não" leads to the union tab's first question.
    if (valor == QLatin1String("1")) {
        pcInformacoes->setCurrentWidget(tEconomicas3);
        foca(dePATVincMaior5, Qt::TabFocusReason);
    } else {
        pcInformacoes->setCurrentWidget(tSindicais);
        foca(dbrCentralizada, Qt::TabFocusReason);
        entraCentralizada();
    }
}

// ---- opening ----

void TfmDadosEstab::AbreAbasEconomicas()
{
    // The flag stays on for the whole opening, so none of the writes below runs the size or PAT
    // value-changed handlers.
    const QScopedValueRollback<bool> ajustando(m_ajustandoEconomicas, true);

    // Descriptions of the activity and the legal nature.
    const QString cnae = campo(QStringLiteral("CoCnae2"));
    // A CNAE that is empty, or that SoZeros accepts, gets no lookup and shows an empty
    // description. The legal nature is skipped only when empty.
    edTxCNAE->setText(cnae.isEmpty() || SoZeros(cnae) ? QString()
                                                      : descricao(dmGDVorn->taCNAE, cnae, QStringLiteral("NoCnae")));
    const QString natureza = campo(QStringLiteral("CoNaturezaJuridica"));
    edTxNatJuridica->setText(natureza.isEmpty()
                                 ? QString()
                                 : descricao(dmGDVorn->taNatJu, natureza, QStringLiteral("NoNaturezaJuridica")));

    // Simples open (the size below may lock it); the PAT panel by the answer.
    dgOptanteSimples->setEnabled(true);
    const QString pat = campo(QStringLiteral("InParticipaPAT"));
    // Any stored answer other than "1" or "2" is cleared, so it counts as unanswered. Example: a
    // stored "0" is emptied, and the panel stays locked because only "1" opens it.
    if (pat != QLatin1String("1") && pat != QLatin1String("2"))
        gravaCampo(QStringLiteral("InParticipaPAT"), QString());
    paPAT->setEnabled(pat == QLatin1String("1"));

    // Counts and percentages without leading zeros; the save writes them back zero-filled.
    auto semZeros = [this](const QString &nome, int largura) {
        const QString valor = campo(nome);
        gravaCampo(nome, NumeroSemZeros(valor, Zeros(largura)));
        return CompletaZeros(valor, largura);
    };
    // Counts use a width of 6 and percentages a width of 3, the same widths the exit checks pad
    // to.
    PatMaior5Preparado = semZeros(QStringLiteral("NuVinculoPatMaior5"), 6);
    PatMenor5Preparado = semZeros(QStringLiteral("NuVinculoPatMenor5"), 6);
    // Index i of PercentuaisPreparados matches kPercentuais[i], which MontaAbasEconomicas sized to
    // six.
    for (int i = 0; i < 6; ++i)
        PercentuaisPreparados[i] = semZeros(QLatin1String(kPercentuais[i]), 3);

    // Union tab: zero CNPJs are empty; the edits open or locked by centralisation and membership.
    for (const char *nome : {"CoCNPJCentralizada", "CoCNPJSindical", "CoCNPJAssociativa", "CoCNPJAssistencial",
                             "CoCNPJConfederativa"})
        if (campo(QLatin1String(nome)) == kZeros14)
            gravaCampo(QLatin1String(nome), QString());
    // The fourteen-zero CNPJs were blanked above, so the emptiness tests below treat them as
    // absent.
    const QString centralizada = campo(QStringLiteral("InCentralizada"));
    // The centraliser's CNPJ is locked only for the answer "2" with no CNPJ stored. A stored CNPJ
    // keeps it open whatever the answer.
    Trava(dbeCNPJCentralizada,
          centralizada == QLatin1String("2") && campo(QStringLiteral("CoCNPJCentralizada")).isEmpty(), CorTrava::Menu);
    // Union-tax locking follows the answer "1" with no CNPJ stored; associative locking follows
    // membership "2".
    travaSindical(centralizada == QLatin1String("1") && campo(QStringLiteral("CoCNPJSindical")).isEmpty());
    travaAssociativa(campo(QStringLiteral("InSindicalizada")) == QLatin1String("2"));

    MostraValoresSindicais();
    // Runs last, so a size of "3" locks Simples again after it was opened above. An empty size
    // clears InOptanteSimples.
    AjustaOptanteSimples();
}

// ---- economic data ----

void TfmDadosEstab::ValidaCnae(bool naSaida)
{
    // The CNAE check goes to erro first. The name check follows, using the establishment's name.
    const QString cnae = deCNAE->textoArmazenado();
    erro(CriticaCnae(cnae), deCNAE);
    const QString nome = CriticaCnaeNome(cnae, campo(QStringLiteral("NoRazaoEstabelecimento")));
    // Result "0363" never goes to erro. It is kept in UltimoCodigo and shown as a message only on
    // exit, so during the save it is only recorded.
    if (nome != QLatin1String("0363"))
        erro(nome, deCNAE);
    const QString texto = descricao(dmGDVorn->taCNAE, cnae, QStringLiteral("NoCnae"));
    edTxCNAE->setText(texto);
    // The description is copied into the row's TxtCnae even when the code was refused; in that
    // case the copied text is empty.
    linha().FieldByName(QStringLiteral("TxtCnae")).setAsString(texto);
    UltimoCodigo = nome;
    if (naSaida && nome == QLatin1String("0363"))
        MostraMensagem(nome);
}

void TfmDadosEstab::ValidaNaturezaJuridica(bool naSaida)
{
    const QString natureza = deNatJuridica->textoArmazenado();
    // Only the code check can raise an error here. The name check is shown as a message on exit
    // and, during the save, only recorded in UltimoCodigo.
    erro(CriticaNaturezaJuridica(natureza), deNatJuridica);
    const QString texto = descricao(dmGDVorn->taNatJu, natureza, QStringLiteral("NoNaturezaJuridica"));
    edTxNatJuridica->setText(texto);
    linha().FieldByName(QStringLiteral("TxtNatJur")).setAsString(texto);
    UltimoCodigo = CriticaNaturezaNome(natureza, campo(QStringLiteral("NoRazaoEstabelecimento")));
    if (naSaida && UltimoCodigo != CodigoValido)
        MostraMensagem(UltimoCodigo);
}

void TfmDadosEstab::ConfereOutrosPrefixos()
{
    // Builds the saved record from the current fields and asks DivergenciasOutrosPrefixos how it
    // differs from the establishment's other prefixes.
    EstabelecimentoSalvo e;
    e.Ano = AnoEstab;
    e.Inscricao = campo(QStringLiteral("CoCgcCeiEstabelecimento"));
    e.Tipo = TipoInscricaoAbertura;
    e.CeiVinculado = campo(QStringLiteral("CoCgcVinculado"));
    e.Prefixo = campo(QStringLiteral("NuPrefixoEstabelecimento"));
    e.RazaoSocial = campo(QStringLiteral("NoRazaoEstabelecimento"));
    e.NaturezaJuridica = campo(QStringLiteral("CoNaturezaJuridica"));
    e.Cnae = campo(QStringLiteral("CoCnae2"));
    // One warning per divergence. Every divergence except the company name brings tEconomicas
    // forward, and each one sets TrocaAbaPermitida to false. With no divergences,
    // TrocaAbaPermitida is left as it was.
    for (DivergenciaPrefixo d : DivergenciasOutrosPrefixos(e)) {
        if (d != DivergenciaPrefixo::RazaoSocial)
            pcInformacoes->setCurrentWidget(tEconomicas);
        presenter().show(MessageKind::Warning, TextoDivergencia(d), {MessageButton::Ok});
        TrocaAbaPermitida = false;
    }
}

void TfmDadosEstab::ValidaProprietarios()
{
    const QString texto = deProprietarios->text().trimmed();
    // Empty text is checked as CompletaZeros("", 2), but it is never written back, so the field
    // keeps its previous value. Example: "03" is checked and then stored as "3".
    erro(CriticaNumerico(CompletaZeros(texto, 2), QStringLiteral("2")), deProprietarios);
    if (!texto.isEmpty())
        gravaCampo(QStringLiteral("NuProprietEstabelecimento"), valorDecimal(texto));
}

void TfmDadosEstab::ValidaDataBase()
{
    // The month as typed, blanks included: a blank inside it is refused.
    const QString mes = CompletaZeros(deDataBase->text(), 2);
    erro(CriticaMesDataBase(mes), deDataBase);
    // Checked a second time against InVornNegEstabelecimento, with the same padded month.
    erro(CriticaDataBaseNegativa(mes, campo(QStringLiteral("InVornNegEstabelecimento"))), deDataBase);
}

// Checks the stored InPorte, not the group, so a size never chosen is seen as the "5" that
// entraPorte wrote.
void TfmDadosEstab::ValidaPorte() { erro(CriticaPorte(campo(QStringLiteral("InPorte"))), dgPorte, false); }

void TfmDadosEstab::ValidaOptanteSimples()
{
    // A locked Simples skips both checks. It is locked when the size is "3" or when entraPorte
    // found no size.
    if (!dgOptanteSimples->isEnabled())
        return;
    const QString simples = campo(QStringLiteral("InOptanteSimples"));
    erro(CriticaOptanteSimples(simples), dgOptanteSimples, false);
    erro(CriticaSimplesPorte(simples, campo(QStringLiteral("InPorte"))), dgOptanteSimples, false);
}

void TfmDadosEstab::AjustaOptanteSimples()
{
    const QScopedValueRollback<bool> ajustando(m_ajustandoEconomicas, true);
    // Three cases. "3" stores "2" and clears and locks the group. An empty size opens the group
    // and clears the field. "1" or "2" opens it and keeps the answer.
    const QString porte = dgPorte->valor();
    if (porte == QLatin1String("3")) {
        gravaCampo(QStringLiteral("InOptanteSimples"), QStringLiteral("2"));
        dgOptanteSimples->setValor(QString());
        dgOptanteSimples->setEnabled(false);
    } else if (porte.isEmpty()) {
        dgOptanteSimples->setEnabled(true);
        gravaCampo(QStringLiteral("InOptanteSimples"), QString());
    } else {
        dgOptanteSimples->setEnabled(true);
    }
}

// ---- PAT ----

QWidget *TfmDadosEstab::respostaPat(const QString &preferido)
{
    // Shows the tab of the PAT question. The returned button is the one for the preferred answer
    // if it is checked, and otherwise the other one, even when nothing is checked. Example: with
    // preferido "1" and no answer chosen, "Não" is returned.
    pcInformacoes->setCurrentWidget(tEconomicas2);
    const QList<QRadioButton *> botoes = dgPat->botoes(); // "Sim", "Não"
    const int i = preferido == QLatin1String("1") ? 0 : 1;
    return botoes[i]->isChecked() ? botoes[i] : botoes[1 - i];
}

void TfmDadosEstab::ValidaParticipaPAT()
{
    // Errors go to the answer's tab but pass no widget to falha, so the focus is not moved.
    UltimoCodigo = CriticaParticipaPAT(campo(QStringLiteral("InParticipaPAT")));
    if (UltimoCodigo == CodigoValido)
        return;
    // The answer's tab comes forward; the focus stays where the save left it.
    mostraAba(dgPat);
    falha(UltimoCodigo, nullptr);
}

void TfmDadosEstab::ValidaPATMaior5()
{
    const QString texto = dePATVincMaior5->text().trimmed();
    // Prepared even from empty text, so the save writes CompletaZeros("", 6) rather than the old
    // count.
    PatMaior5Preparado = CompletaZeros(texto, 6);
    const QString codigo = CriticaQtdPATNumerica(PatMaior5Preparado);
    if (codigo != CodigoValido)
        erro(codigo, paPAT->isEnabled() ? static_cast<QWidget *>(dePATVincMaior5) : respostaPat(QStringLiteral("1")));
    if (!texto.isEmpty())
        gravaCampo(QStringLiteral("NuVinculoPatMaior5"), valorDecimal(texto));
}

void TfmDadosEstab::ValidaPATMenor5()
{
    const QString texto = dePATVincMenor5->text().trimmed();
    PatMenor5Preparado = CompletaZeros(texto, 6);
    // Code 3626 is chosen when both counts pad to six zeros and the answer is "1". It relies on
    // PatMaior5Preparado, which comes from the last ValidaPATMaior5 or from AbreAbasEconomicas.
    const QString codigo = PatMenor5Preparado == Zeros(6) && PatMaior5Preparado == Zeros(6) &&
                                   campo(QStringLiteral("InParticipaPAT")) == QLatin1String("1")
                               ? QStringLiteral("3626")
                               : CriticaQtdPATNumerica(PatMenor5Preparado);
    if (codigo != CodigoValido)
        erro(codigo, paPAT->isEnabled() ? static_cast<QWidget *>(dePATVincMenor5) : respostaPat(QStringLiteral("2")));
    if (!texto.isEmpty())
        gravaCampo(QStringLiteral("NuVinculoPatMenor5"), valorDecimal(texto));
}

void TfmDadosEstab::ValidaQtdPAT(bool naSaida)
{
    // Read before the two count checks; neither of them changes InParticipaPAT.
    const QString participa = campo(QStringLiteral("InParticipaPAT"));
    ValidaPATMaior5();
    ValidaPATMenor5();
    UltimoCodigo = CriticaQtdPAT(participa, PatMenor5Preparado, PatMaior5Preparado);
    // Codes 3522 and 3525 are never errors. They are shown only when naSaida holds, which is true
    // for the save.
    if (UltimoCodigo == QLatin1String("3522") || UltimoCodigo == QLatin1String("3525")) {
        if (naSaida)
            MostraMensagem(UltimoCodigo);
        return;
    }
    if (UltimoCodigo != CodigoValido)
        erro(UltimoCodigo, respostaPat(QStringLiteral("2")));
}

void TfmDadosEstab::validaPercentual(int indice, MaskEdit *edit, bool naSaida)
{
    const QString texto = edit->text().trimmed();
    // The prepared value follows the edit even when it is empty, as it does for the counts.
    PercentuaisPreparados[indice] = CompletaZeros(texto, 3);
    const QString codigo = CriticaPercentualPAT(PercentuaisPreparados[indice]);
    UltimoCodigo = codigo;
    // For 3521 the focus is kept on the edit only while the panel is open. The message is shown
    // whenever naSaida holds, so a locked panel still gets it.
    if (codigo == QLatin1String("3521")) {
        // Above 100: it keeps the focus only while the counts can be typed.
        if (naSaida && paPAT->isEnabled())
            falha(codigo, edit, false);
        if (naSaida)
            MostraMensagem(codigo);
    } else if (codigo != CodigoValido) {
        erro(codigo, paPAT->isEnabled() ? static_cast<QWidget *>(edit) : respostaPat(QStringLiteral("2")));
    }
    if (!texto.isEmpty())
        gravaCampo(QLatin1String(kPercentuais[indice]), valorDecimal(texto));
}

void TfmDadosEstab::ValidaServicoProprio(bool naSaida) { validaPercentual(0, deServProprio, naSaida); }
void TfmDadosEstab::ValidaAdmCozinha(bool naSaida) { validaPercentual(1, deAdmCozinha, naSaida); }
void TfmDadosEstab::ValidaRefeicaoTransportadora(bool naSaida) { validaPercentual(2, deRefeicaoTransportadora, naSaida); }
void TfmDadosEstab::ValidaRefeicaoConvenio(bool naSaida) { validaPercentual(3, deRefeicaoConvenio, naSaida); }
void TfmDadosEstab::ValidaCestaAlimento(bool naSaida) { validaPercentual(4, deCestaAlimento, naSaida); }
void TfmDadosEstab::ValidaAlimentacaoConvenio(bool naSaida) { validaPercentual(5, deAlimentacaoConvenio, naSaida); }

void TfmDadosEstab::ValidaPercentuaisPAT(bool naSaida)
{
    // Re-prepares all six from the stored fields rather than the edits, so this sum check uses
    // what was last written to the row.
    for (int i = 0; i < 6; ++i)
        PercentuaisPreparados[i] = CompletaZeros(campo(QLatin1String(kPercentuais[i])), 3);
    const QStringList &p = PercentuaisPreparados;
    UltimoCodigo = CriticaPercentuaisPAT(campo(QStringLiteral("InParticipaPAT")), p[0], p[1], p[2], p[3], p[4], p[5]);
    if (UltimoCodigo == CodigoValido)
        return;
    // Codes 3600 and 3601 keep the focus on the first percentage only when naSaida holds;
    // otherwise they are just recorded in UltimoCodigo.
    if (UltimoCodigo == QLatin1String("3600") || UltimoCodigo == QLatin1String("3601")) {
        if (naSaida)
            falha(UltimoCodigo, deServProprio, false);
        return;
    }
    erro(UltimoCodigo, paPAT->isEnabled() ? static_cast<QWidget *>(deServProprio) : respostaPat(QStringLiteral("2")));
}

// ---- saving ----

void TfmDadosEstab::AcrescentaCriticasEconomicas()
{
    // The checks run in this order. The CNAE and legal nature run with naSaida false, so their
    // name notices are only recorded. The count and percentage checks run with true.
    // ValidaPercentuaisPAT comes after the six single checks, which write the fields it reads.
    const std::pair<const char *, std::function<void()>> criticas[] = {
        {"ValidaCnae", [this] { ValidaCnae(false); }},
        {"ValidaNaturezaJuridica", [this] { ValidaNaturezaJuridica(false); }},
        {"ConfereOutrosPrefixos", [this] { ConfereOutrosPrefixos(); }},
        {"ValidaProprietarios", [this] { ValidaProprietarios(); }},
        {"ValidaDataBase", [this] { ValidaDataBase(); }},
        {"ValidaPorte", [this] { ValidaPorte(); }},
        {"ValidaOptanteSimples", [this] { ValidaOptanteSimples(); }},
        {"ValidaParticipaPAT", [this] { ValidaParticipaPAT(); }},
        {"ValidaQtdPAT", [this] { ValidaQtdPAT(true); }},
        {"ValidaServicoProprio", [this] { ValidaServicoProprio(true); }},
        {"ValidaAdmCozinha", [this] { ValidaAdmCozinha(true); }},
        {"ValidaRefeicaoTransportadora", [this] { ValidaRefeicaoTransportadora(true); }},
        {"ValidaRefeicaoConvenio", [this] { ValidaRefeicaoConvenio(true); }},
        {"ValidaCestaAlimento", [this] { ValidaCestaAlimento(true); }},
        {"ValidaAlimentacaoConvenio", [this] { ValidaAlimentacaoConvenio(true); }},
        {"ValidaPercentuaisPAT", [this] { ValidaPercentuaisPAT(true); }},
        {"ValidaCentralizada", [this] { ValidaCentralizada(); }},
        {"ValidaCnpjSindicalEstab", [this] { ValidaCnpjSindicalEstab(); }},
        {"ValidaValorGlobalSindical", [this] { ValidaValorGlobalSindical(); }},
        {"ValidaSindicalizada", [this] { ValidaSindicalizada(); }},
        {"ValidaCnpjAssociativaEstab", [this] { ValidaCnpjAssociativaEstab(); }},
        {"ValidaValorGlobalAssociativa", [this] { ValidaValorGlobalAssociativa(); }},
        {"ValidaValorGlobalAssistencial", [this] { ValidaValorGlobalAssistencial(); }},
        {"ValidaValorGlobalConfederativa", [this] { ValidaValorGlobalConfederativa(); }},
        {"ValidaCnpjAssistencialEstab", [this] { ValidaCnpjAssistencialEstab(); }},
        {"ValidaCnpjConfederativaEstab", [this] { ValidaCnpjConfederativaEstab(); }},
        {"ValidaCnpjCentralizada", [this] { ValidaCnpjCentralizada(); }},
        {"AvisaContribuicaoAusente", [this] { AvisaContribuicaoAusente(); }},
    };
    // Each check is appended under its own name, after whatever the save had already appended.
    for (const auto &[nome, critica] : criticas)
        AcrescentaCritica(QLatin1String(nome), critica);
}

void TfmDadosEstab::PreparaGravacaoEconomicas()
{
    // Writes go straight to the row, so the edits keep showing their unpadded values.
    Table &t = linha();
    auto grava = [&t](const char *nome, const QString &valor) { t.FieldByName(QLatin1String(nome)).setAsString(valor); };
    // These are the padded strings from the last check, or from AbreAbasEconomicas when a field
    // was never checked.
    grava("NuVinculoPatMaior5", PatMaior5Preparado);
    grava("NuVinculoPatMenor5", PatMenor5Preparado);
    for (int i = 0; i < 6; ++i)
        grava(kPercentuais[i], PercentuaisPreparados[i]);
    // Empty gives "00"; any other value is padded to two digits by CompletaZeros.
    const auto doisDigitos = [this](const char *nome) {
        const QString v = campo(QLatin1String(nome));
        return v.isEmpty() ? QStringLiteral("00") : CompletaZeros(v, 2);
    };
    grava("NuProprietEstabelecimento", doisDigitos("NuProprietEstabelecimento"));
    grava("MeDataBase", doisDigitos("MeDataBase"));
    // The money edits are unbound, so their shown text is converted to cents here.
    grava("VaGlobalSindical", ValorEmCentavos(deValorSindical->text()));
    grava("VaGlobalAssociativa", ValorEmCentavos(deValorAssociativa->text()));
    grava("VaGlobalAssistencial", ValorEmCentavos(deValorAssistencial->text()));
    grava("VaGlobalConfederativa", ValorEmCentavos(deValorConfederativa->text()));
    // Any membership value other than "1", an empty one included, is saved as "2".
    if (campo(QStringLiteral("InSindicalizada")) != QLatin1String("1"))
        grava("InSindicalizada", QStringLiteral("2"));
}

} // namespace gdvorn
