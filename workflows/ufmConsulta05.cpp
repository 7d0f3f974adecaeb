// The file browser's employee list and employee view.

#include "workflows/ufmConsulta.h"

#include "app/QtNomesAcessiveis.h"
#include "app/base/Table.h"
#include "app/udmGDVorn.h"
#include "app/ufmLimpaEdits.h"
#include "entry/EntryForm.h"
#include "entry/FormEdits.h"
#include "workflows/ugConsulta.h"
#include "workflows/ugConsultaEmpregados.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace gdvorn {

// --- employee list -------------------------------------------------------------------------------------

TfmConsulta04::TfmConsulta04()
    : TPaginaConsulta("fmConsulta04", QStringLiteral("Consulta Arquivo Vorn - Seleção de Empregados/Servidores"), QSize(860, 550))
{
    auto *selecione = new QGroupBox(QStringLiteral(" Selecione o Empregado/Servidor para Consulta"), this);
    selecione->setObjectName(QStringLiteral("grSelecione"));
    auto *classificacao = new QGroupBox(QStringLiteral("Classificação"), selecione);
    classificacao->setObjectName(QStringLiteral("grClassificacao"));
    rbCodPisPasep = new QRadioButton(QStringLiteral("Código PIS/PASEP"), classificacao);
    rbCodPisPasep->setObjectName(QStringLiteral("rbCodPisPasep"));
    rbNome = new QRadioButton(QStringLiteral("Nome do empregado/servidor"), classificacao);
    rbNome->setObjectName(QStringLiteral("rbNome"));
    auto *c = new QHBoxLayout(classificacao);
    c->addWidget(rbCodPisPasep);
    c->addWidget(rbNome);
    c->addStretch();
    Empregados = new TModeloEmpregados(this);
    grEmpregados = new QTreeView(selecione);
    grEmpregados->setModel(Empregados);
    // The stored digits of the PIS and the dates, the name as the entry lists give it.
    consulta::PreparaGrade(grEmpregados, "grEmpregados", {QString(11, QLatin1Char('0')), QString(8, QLatin1Char('0')),
                                                          QString(36, QLatin1Char('X')), QString(8, QLatin1Char('0'))});
    // A double-click opens the row just as Consultar does.
    connect(grEmpregados, &QTreeView::doubleClicked, this, [this] { abreLinha(); });
    auto *s = new QVBoxLayout(selecione);
    s->addWidget(classificacao);
    s->addWidget(grEmpregados, 1);
    // Only the button that becomes checked rebuilds the list. The other button's toggle-off is
    // ignored, so the list is built once. "1" orders by PIS and "2" by name.
    connect(rbCodPisPasep, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MontaConsultaEmpregados(QStringLiteral("1"));
    });
    connect(rbNome, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MontaConsultaEmpregados(QStringLiteral("2"));
    });

    bbConsultar = criaBotao("bbConsultar", QStringLiteral("&Consultar"), [this] { abreLinha(); });
    bbVoltar = criaBotao("bbVoltar", QStringLiteral("&Voltar"), [this] { Voltar(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { Fechar(); });
    MontaPagina({{selecione, 1}}, {bbConsultar, bbVoltar, bbFechar});
    setTabOrder(rbCodPisPasep, rbNome);
    setTabOrder(rbNome, grEmpregados);
    setTabOrder(grEmpregados, bbConsultar);
    setTabOrder(bbConsultar, bbVoltar);
    setTabOrder(bbVoltar, bbFechar);
}

void TfmConsulta04::aoMostrar()
{
    {
        // With signals blocked, checking the button does not build the list. The explicit call
        // below then builds it exactly once, whether or not the button was already checked.
        const QSignalBlocker bloqueio(rbCodPisPasep);
        rbCodPisPasep->setChecked(true);
    }
    MontaConsultaEmpregados(QStringLiteral("1"));
    grEmpregados->setFocus();
}

void TfmConsulta04::MontaConsultaEmpregados(const QString &ordem)
{
    // QStringList::value returns an empty string past the end, so with no establishment Monta
    // receives empty keys.
    const QStringList e = Janela()->fmConsulta02->ChaveAtual(); // empty without a current establishment
    Empregados->Monta(QStringLiteral("te8vinc"), e.value(0), e.value(1), e.value(2), ordem);
    // The first row becomes current, so Consultar has a row to open. With zero rows, the index
    // stays invalid and abreLinha returns false.
    if (Empregados->rowCount() > 0)
        grEmpregados->setCurrentIndex(Empregados->index(0, 0));
}

// Returns true only when a current row exists and the employee view was shown.
bool TfmConsulta04::abreLinha()
{
    if (!grEmpregados->currentIndex().isValid())
        return false;
    MostraSobre(Janela()->fmConsulta05);
    return true;
}

QStringList TfmConsulta04::ChaveAtual() const
{
    return Empregados->Chave(grEmpregados->currentIndex().row());
}

// --- employee view -------------------------------------------------------------------------------------

namespace {

// Creates a tab page with its grid, written to `*grade`, and adds it to the tab widget.
// simplified() turns "Vínculo\nEmpregatício" into "Vínculo Empregatício" for the tool tip.
QWidget *Aba(QTabWidget *abas, const char *nome, const QString &titulo, QGridLayout **grade)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(nome));
    *grade = new QGridLayout(w);
    // A caption on two lines keeps every tab in the bar with a large font on a small screen; the tool tip
    // gives it on one.
    abas->setTabToolTip(abas->addTab(w, titulo), titulo.simplified());
    // The page is disabled, so its read-only fields take no focus.
    w->setEnabled(false);
    return w;
}

// An amount: right-aligned, with room for the largest.
void CabeValor(QLineEdit *e)
{
    e->setAlignment(Qt::AlignRight);
    // The minimum width is the width of the sample "9.999.999,99" in this edit's font.
    e->setMinimumWidth(LarguraParaTexto(e, QStringLiteral("9.999.999,99")));
}

// A read-only edit without a caption of its own (the rows and columns of a table carry them).
QLineEdit *Leitura(QWidget *pai, const QString &nome, bool valor)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    if (valor)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// A captioned field from Campo, given the amount's right alignment and width.
QLineEdit *Valor(QGridLayout *g, int linha, int coluna, const char *nome, const QString &legenda, int colunas = 1)
{
    QLineEdit *e = consulta::Campo(g, linha, coluna, nome, legenda, colunas);
    CabeValor(e);
    return e;
}

} // namespace

// `taVinculo` is this page's own table on te8vinc, used to look up the record of the chosen row.
TfmConsulta05::TfmConsulta05()
    : TPaginaConsulta("fmConsulta05", QStringLiteral("Consulta Empregados/Servidores"), QSize(860, 590)),
      taVinculo(std::make_unique<Table>(QStringLiteral("te8vinc")))
{
    using consulta::Campo;
    QGridLayout *c = consulta::Grupo(this, "grpCadastro", QString(), &grpCadastro);
    Campo(c, 0, 0, "edPISPASEP", QStringLiteral("Cód. PIS/PASEP"));
    Campo(c, 0, 1, "edNomeEmpregado", QStringLiteral("Nome do empregado/servidor"), 4);
    Campo(c, 0, 5, "edDataNascimento", QStringLiteral("Data nasc."));
    Campo(c, 1, 0, "ednacionalidade", QStringLiteral("Nacionalidade"), 2);
    Campo(c, 1, 2, "edAnoChegada", QStringLiteral("Ano Cheg."));
    consulta::Descricao(c, 1, 3, "edGrauInstrucao", QStringLiteral("Grau de instrução"), 3);
    Campo(c, 2, 0, "edTipoRaca", QStringLiteral("Raça/Cor"), 2);
    Campo(c, 2, 2, "edDeficienteFisico", QStringLiteral("Deficiente"), 3);
    Campo(c, 2, 5, "edSexo", QStringLiteral("Sexo"));
    Campo(c, 3, 0, "edCPF", QStringLiteral("CPF"));
    Campo(c, 3, 1, "edCarteiraTrab", QStringLiteral("CTPS - Num"));
    Campo(c, 3, 2, "edCTPSSerie", QStringLiteral("CTPS - Ser"));
    // Six equal columns: row 0 spans 1+4+1, row 1 spans 2+1+3 and row 2 spans 2+3+1.
    for (int i = 0; i < 6; ++i)
        c->setColumnStretch(i, 1);
    grpCadastro->setEnabled(false);

    pcEmpregado = new QTabWidget(this);
    pcEmpregado->setObjectName(QStringLiteral("pcEmpregado"));
    BarraDeDuasLinhas(pcEmpregado->tabBar());
    QGridLayout *g = nullptr;
    // `g` receives each new tab's grid in turn and is reused for every tab.
    Aba(pcEmpregado, "tsVinculo", QStringLiteral("Vínculo\nEmpregatício"), &g);
    Campo(g, 0, 0, "edDataAdmissao", QStringLiteral("Data  "));
    consulta::Descricao(g, 0, 1, "edTipoAdmissao", QStringLiteral("Tipo de admissão/transferência/movimentação"), 3);
    Valor(g, 1, 0, "edSalarioContratual", QStringLiteral("Sal. contratual"));
    Campo(g, 1, 1, "edTipoSalario", QStringLiteral("Tipo sal contr."));
    Campo(g, 1, 2, "edHoras", QStringLiteral("Horas"));
    Campo(g, 1, 3, "edAlvara", QStringLiteral("Alvará "));
    consulta::Descricao(g, 2, 0, "edCBO", QStringLiteral("CBO"), 4);
    consulta::Descricao(g, 3, 0, "edVinculo", QStringLiteral("Vínculo"), 4);
    consulta::Descricao(g, 4, 0, "edDesligamento", QStringLiteral("Causa do desligamento"), 3);
    Campo(g, 4, 3, "edDataDesligamento", QStringLiteral("Data "));
    Valor(g, 5, 0, "edAvisoPrevio", QStringLiteral("Aviso Prévio ($)"));
    Campo(g, 5, 1, "edLocalTrabalho", QStringLiteral("Local de Trabalho"));
    // Row 5 ends at grid row 11, so the stretch on row 12 keeps the fields at the top.
    g->setRowStretch(12, 1);
    for (int i = 0; i < 4; ++i)
        g->setColumnStretch(i, 1);

    Aba(pcEmpregado, "tsAfastamento", QStringLiteral("Afastamento"), &g);
    int linha = 0;
    // The three absences take rows 0–2. After the loop, `linha` is 3, so the total of days goes
    // under the end dates in column 3.
    for (const auto &[titulo, codigo, texto, inicio, fim] :
         {std::tuple{"Primeiro Afastamento", "dePrimCod", "edTxPrimAfast", "dePrimInicio", "dePrimFinal"},
          {"Segundo Afastamento", "deSegCod", "edTxSegAfas", "deSegInicio", "deSegFinal"},
          {"Terceiro Afastamento", "deTerCod", "EdTxTerAfas", "deTerInicio", "deTerFinal"}}) {
        Campo(g, linha, 0, codigo, QStringLiteral("Cód."));
        Campo(g, linha, 1, texto, QLatin1String(titulo));
        Campo(g, linha, 2, inicio, QStringLiteral("Data Início"));
        Campo(g, linha++, 3, fim, QStringLiteral("Data Final"));
    }
    Campo(g, linha, 3, "deAfastQtDias", QStringLiteral("Total de Dias"));
    g->setRowStretch(12, 1);
    // The text column gets four times the width of the code and date columns.
    g->setColumnStretch(1, 4);
    for (int i : {0, 2, 3})
        g->setColumnStretch(i, 1);

    Aba(pcEmpregado, "tsSindicais", QStringLiteral("Informações\nSindicais"), &g);
    linha = 0;
    for (const auto &[cnpj, valor, nome] :
         {std::tuple{"edCNPJSindical", "edValorSindical", "Contribuição Sindical"},
          {"edCNPJPrimAssociativa", "edValorPrimAssociativa", "1ª Contribuição Associativa"},
          {"edCNPJSegAssociativa", "edValorSegAssociativa", "2ª Contribuição Associativa"},
          {"edCNPJAssistencial", "edValorAssistencial", "Contribuição Assistencial"},
          {"edCNPJConfederativa", "edValorConfederativa", "Contribuição Confederativa"}}) {
        Campo(g, linha, 0, cnpj, QStringLiteral("CNPJ ") + QString::fromUtf8(nome));
        Valor(g, linha++, 1, valor, QStringLiteral("Valor ") + QString::fromUtf8(nome));
    }
    // The pair spans grid rows 0–3 in column 2, beside the first two of the five contribution
    // rows.
    g->addWidget(consulta::ParSimNao(g->parentWidget(), "rbSindicalizado", QStringLiteral("Sindicalizado")), 0, 2, 4, 1);
    g->setRowStretch(12, 1);

    Aba(pcEmpregado, "tsRemuneracoes", QStringLiteral("Remunerações\nMensais"), &g);
    QGroupBox *mensais = nullptr;
    QGridLayout *m = consulta::Grupo(g->parentWidget(), "grMensais", QStringLiteral("Remunerações mensais  (R$)  e Horas Extras mensais"), &mensais);
    // Each month has two spellings. The first forms the object names, such as "edMarco" and
    // "edHorasMarco"; the second is the caption.
    static const char *const meses[12][2] = {{"Janeiro", "Janeiro"}, {"Fevereiro", "Fevereiro"}, {"Marco", "Março"},
                                             {"Abril", "Abril"},     {"Maio", "Maio"},           {"Junho", "Junho"},
                                             {"Julho", "Julho"},     {"Agosto", "Agosto"},       {"Setembro", "Setembro"},
                                             {"Outubro", "Outubro"}, {"Novembro", "Novembro"},   {"Dezembro", "Dezembro"}};
    for (int i = 0; i < 12; ++i) {
        // Months 0–5 go to columns 0–2 and months 6–11 to columns 3–5, on rows 1–6. Setembro (i =
        // 8) lands at column 3, row 3. Row 0 holds the headers.
        const int coluna = (i / 6) * 3, l = i % 6 + 1;
        auto *rotulo = new QLabel(QString::fromUtf8(meses[i][1]), mensais);
        QLineEdit *valor = Leitura(mensais, QStringLiteral("ed") + QLatin1String(meses[i][0]), true);
        CabeValor(valor);
        QLineEdit *horas = Leitura(mensais, QStringLiteral("edHoras") + QLatin1String(meses[i][0]), true);
        Rotula(rotulo, valor);
        // A reader in the grid hears the month and the column, which the headers above give the eye.
        NomeiaCampo(valor, rotulo->text() + QStringLiteral(" - Valor"));
        NomeiaCampo(horas, rotulo->text() + QStringLiteral(" - Horas Extras"));
        m->addWidget(rotulo, l, coluna);
        m->addWidget(valor, l, coluna + 1);
        m->addWidget(horas, l, coluna + 2);
    }
    // Each half of the grid gets its own "Valor" and "Horas Extras" headers in row 0.
    for (int coluna : {0, 3}) {
        m->addWidget(new QLabel(QStringLiteral("Valor"), mensais), 0, coluna + 1);
        m->addWidget(new QLabel(QStringLiteral("Horas Extras"), mensais), 0, coluna + 2);
    }
    // The monthly group spans both columns above the two 13th-salary groups.
    g->addWidget(mensais, 0, 0, 1, 2);
    QGroupBox *adiantamento = nullptr, *final = nullptr;
    QGridLayout *a = consulta::Grupo(g->parentWidget(), "grAdiantamento", QStringLiteral("13 Salário Adiantamento"), &adiantamento);
    Campo(a, 0, 0, "edAdiantamento", QStringLiteral("Mês"));
    Valor(a, 0, 1, "edValorAdiantamento", QStringLiteral("Valor"));
    QGridLayout *f = consulta::Grupo(g->parentWidget(), "grFinal", QStringLiteral("13 Salário Parcela Final"), &final);
    Campo(f, 0, 0, "edFinal", QStringLiteral("Mês"));
    Valor(f, 0, 1, "edValorFinal", QStringLiteral("Valor"));
    g->addWidget(adiantamento, 1, 0);
    g->addWidget(final, 1, 1);
    g->setRowStretch(2, 1);

    Aba(pcEmpregado, "tsRescisao", QStringLiteral("Verbas Pagas\nna Rescisão"), &g);
    g->addWidget(new QLabel(QStringLiteral("VALOR TOTAL"), g->parentWidget()), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("QTDE MESES"), g->parentWidget()), 0, 2);
    linha = 1;
    for (const auto &[valor, meses, legenda] :
         {std::tuple{"edValorGlobalFerias", "", "Férias Indenizadas"}, {"edValorGlobalMultas", "", "Multas Rescisórias do FGTS"},
          {"edValorGlobalBcoHoras", "edCompetenciaHoras", "Banco de Horas"},
          {"edValorGlobalDissidio", "edCompetenciaDissidio", "Reajuste Coletivo"},
          {"edValorGlobalGratificacoes", "edCompetenciaGratificacoes", "Gratificações"}}) {
        auto *rotulo = new QLabel(QString::fromUtf8(legenda), g->parentWidget());
        QLineEdit *v = Leitura(g->parentWidget(), QLatin1String(valor), true);
        CabeValor(v);
        // The caption becomes the amount edit's buddy; the count edit is named separately below.
        rotulo->setBuddy(v);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(v, linha, 1);
        // An empty months name means the amount has no month count. Its first character is then
        // the terminator, so the first two rows get no count edit.
        if (*meses) {
            QLineEdit *qtd = Leitura(g->parentWidget(), QLatin1String(meses), false);
            NomeiaCampo(qtd, rotulo->text() + QStringLiteral(" - Meses"));
            g->addWidget(qtd, linha, 2);
        }
        ++linha;
    }
    // After the five rows, `linha` is 6; the stretch on row 6 keeps the rows at the top.
    g->setRowStretch(linha, 1);
    // The empty column 3 takes the spare width, so columns 0–2 keep their natural size.
    g->setColumnStretch(3, 1);

    // Both directions show the first tab after a move.
    bbAnterior = criaBotao("bbAnterior", QStringLiteral("< &Anterior"), [this] { Move(-1); });
    bbProximo = criaBotao("bbProximo", QStringLiteral("&Próximo >"), [this] { Move(1); });
    bbVoltar = criaBotao("bbVoltar", QStringLiteral("&Voltar"), [this] { Voltar(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { Fechar(); });
    MontaPagina({{grpCadastro, 0}, {pcEmpregado, 1}}, {bbAnterior, bbProximo, bbVoltar, bbFechar});
    setTabOrder(pcEmpregado, bbAnterior);
    setTabOrder(bbAnterior, bbProximo);
    setTabOrder(bbProximo, bbVoltar);
    setTabOrder(bbVoltar, bbFechar);
}

// Defaulted in this file, where Table is a complete type, which std::unique_ptr<Table> needs in
// order to delete it.
TfmConsulta05::~TfmConsulta05() = default;

void TfmConsulta05::aoMostrar()
{
    // Each showing starts on the first tab, with the fields filled before the buttons are set.
    pcEmpregado->setCurrentIndex(0);
    MostraEmpregado();
    AtualizaNavegacao();
    // The keyboard starts on the tab bar, which shows it with its focus frame.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    pcEmpregado->setFocus();
}

void TfmConsulta05::MostraEmpregado()
{
    LimpaEdits(this);
    Table &t = *taVinculo;
    // The table is opened on first use and stays open for later lookups.
    if (!t.Active())
        t.Open();
    // The key comes from the list page's current row. When it is not found, every field reads as
    // empty.
    const bool achou = t.FindKey(Janela()->fmConsulta04->ChaveAtual());
    Preenche(gdvorn::MostraEmpregado([&](const QString &campo) { return achou ? t.FieldByName(campo).AsString() : QString(); },
                                     *dmGDVorn));
}

void TfmConsulta05::AtualizaNavegacao()
{
    const QTreeView *grade = Janela()->fmConsulta04->grEmpregados;
    bbAnterior->setEnabled(HaLinha(grade, -1));
    bbProximo->setEnabled(HaLinha(grade, 1));
}

void TfmConsulta05::Move(int passo)
{
    // Moves the list page's current row, so the list and this view stay in step. When the move
    // fails, nothing changes.
    if (!MoveLinha(Janela()->fmConsulta04->grEmpregados, passo))
        return;
    MostraEmpregado();
    AtualizaNavegacao();
    pcEmpregado->setCurrentIndex(0);
    // A button disabled at the end of the rows would keep the focus; it passes to Previous, then
    // Next, then Back, the first that is enabled.
    if (QWidget *foco = focusWidget(); !foco || !foco->isEnabled())
        (bbAnterior->isEnabled() ? bbAnterior : bbProximo->isEnabled() ? bbProximo : bbVoltar)->setFocus();
}

} // namespace gdvorn
