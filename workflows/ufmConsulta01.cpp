// The file browser's summary page and establishment list, and the builders of the pages.

#include "workflows/ufmConsulta.h"

#include "app/QtLinhasAcentuadas.h"
#include "app/QtModal.h"
#include "app/base/Table.h"
#include "app/ugConfiguracao.h"
#include "entry/FormEdits.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ugConsulta.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace gdvorn {

namespace consulta {

QLineEdit *Campo(QGridLayout *grade, int linha, int coluna, const char *nome, const QString &legenda, int colunas,
                 QLineEdit *edit)
{
    // Edits and captions are parented to the widget the grid is installed on, so the grid must
    // already belong to a widget. An edit passed in is reparented there as well.
    QWidget *pai = grade->parentWidget();
    if (!edit)
        edit = new QLineEdit(pai);
    edit->setParent(pai);
    edit->setObjectName(QLatin1String(nome));
    edit->setReadOnly(true);
    auto *rotulo = new QLabel(legenda, pai);
    rotulo->setBuddy(edit);
    // A narrow screen with a larger font wraps the caption: the value below it is what needs the room.
    rotulo->setWordWrap(true);
    // Logical row `linha` takes two grid rows: the caption on row 2*linha and the value on
    // 2*linha+1. For example, linha 2 uses grid rows 4 and 5.
    grade->addWidget(rotulo, linha * 2, coluna, 1, colunas);
    grade->addWidget(edit, linha * 2 + 1, coluna, 1, colunas);
    return edit;
}

QLabel *Descricao(QGridLayout *grade, int linha, int coluna, const char *nome, const QString &legenda, int colunas)
{
    QWidget *pai = grade->parentWidget();
    auto *texto = new QLabel(pai);
    texto->setObjectName(QLatin1String(nome));
    // Plain text, so a stored description containing '<' or '&' shows as it is; it can be selected
    // with the mouse but never edited, like the read-only edits beside it.
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    texto->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *rotulo = new QLabel(legenda, pai);
    rotulo->setBuddy(texto);
    grade->addWidget(rotulo, linha * 2, coluna, 1, colunas);
    grade->addWidget(texto, linha * 2 + 1, coluna, 1, colunas);
    return texto;
}

void PreparaGrade(QTreeView *g, const char *nome, const QStringList &amostras)
{
    g->setObjectName(QLatin1String(nome));
    g->setRootIsDecorated(false);
    g->setUniformRowHeights(true);
    g->setItemDelegate(new DelegadoLinhaAcentuada(g));
    g->setAllColumnsShowFocus(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The item's text margins (the style's focus frame) on both sides, and a little air.
    const int margens = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 8;
    int larga = 0;
    for (int i = 0; i < amostras.size(); ++i) {
        // A column with an empty sample keeps its current width. Otherwise it takes the wider of
        // the sample's advance plus the margins and the header's size hint for its title.
        if (!amostras.at(i).isEmpty())
            g->setColumnWidth(i, std::max(g->fontMetrics().horizontalAdvance(amostras.at(i)) + margens,
                                          g->header()->sectionSizeHint(i)));
        // `larga` ends on the widest column, and a tie keeps the earlier one. With grEmp's
        // samples, the 36-'X' name column (index 2) wins unless some title is wider.
        if (g->columnWidth(i) > g->columnWidth(larga))
            larga = i;
    }
    // The widest column (a name) takes what the others leave of the list's width, so that every column is in
    // view without scrolling sideways; its texts are then cut short with an ellipsis.
    g->header()->setStretchLastSection(false);
    // Last-section stretching is switched off first, so only the widest column absorbs the list's
    // spare width.
    g->header()->setSectionResizeMode(larga, QHeaderView::Stretch);
    // Never narrower than its title, as far as the screen has room for the list (inside the page's and its
    // group's margins, beside the body's scroll bar).
    int outras = 0;
    // The width of every column except the stretched one.
    for (int i = 0; i < amostras.size(); ++i)
        outras += i == larga ? 0 : g->columnWidth(i);
    // Room taken outside the list: four left layout margins and the body's vertical scroll bar.
    const int dentro = 4 * g->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The minimum is the other columns, the stretched column's title hint and the frame on both
    // sides, capped by the free screen width less `dentro`. On a small screen the list can
    // therefore be narrower than its titles.
    g->setMinimumWidth(std::min(outras + g->header()->sectionSizeHint(larga) + 2 * g->frameWidth(),
                                TamanhoLivreNaTela(*g).width() - dentro));
}

QTreeWidget *Grade(QWidget *pai, const char *nome, const QList<QPair<QString, QString>> &colunas)
{
    auto *g = new QTreeWidget(pai);
    g->setColumnCount(int(colunas.size()));
    QStringList titulos;
    QStringList amostras;
    for (const auto &c : colunas) {
        titulos << c.first;
        amostras << c.second;
    }
    g->setHeaderLabels(titulos);
    // Runs after the titles are set, because PreparaGrade uses each section's size hint, which
    // depends on its title.
    PreparaGrade(g, nome, amostras);
    return g;
}

QGridLayout *Grupo(QWidget *pai, const char *nome, const QString &titulo, QGroupBox **grupo)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    // Only the grid is returned, so a caller that needs the box itself (to disable it or lay it
    // out) asks for it through `grupo`.
    if (grupo)
        *grupo = g;
    return new QGridLayout(g);
}

QGroupBox *ParSimNao(QWidget *pai, const char *nome, const QString &titulo, const QString &rotulo)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QHBoxLayout(g);
    if (!rotulo.isEmpty())
        l->addWidget(new QLabel(rotulo, g));
    // The object names use the ASCII suffixes "Sim"/"Nao" that Preenche looks for, while the
    // second caption shows "Não". Both buttons share the group box as parent, so Qt makes them
    // mutually exclusive.
    for (const auto &[sufixo, legenda] : {std::pair{"Sim", "Sim"}, {"Nao", "Não"}}) {
        auto *b = new QRadioButton(QString::fromUtf8(legenda), g);
        b->setObjectName(QLatin1String(nome) + QLatin1String(sufixo));
        l->addWidget(b);
    }
    l->addStretch();
    return g;
}

} // namespace consulta

namespace {

// Enter on a list opens its row (the window's Enter rule asks the page), a double click too.
void AbreComDuploClique(TPaginaConsulta *pagina, QTreeWidget *grade)
{
    // The page is the connection's context, so the connection ends with the page. abreLinha's
    // result is ignored here.
    QObject::connect(grade, &QTreeWidget::itemDoubleClicked, pagina, [pagina] { pagina->abreLinha(); });
}

} // namespace

// --- summary -------------------------------------------------------------------------------------------

TfmConsulta01::TfmConsulta01()
    : TPaginaConsulta("fmConsulta01", QStringLiteral("Consulta Arquivo VORN"), QSize(860, 550)),
      taResponsavel(std::make_unique<Table>(QStringLiteral("te8resp")))
{
    using consulta::Campo;
    // The responsible person's fields on four equally stretching columns, in logical rows 0–4.
    QGridLayout *r = consulta::Grupo(this, "grResponsavel", QStringLiteral("Dados do Responsável"), &grResponsavel);
    Campo(r, 0, 0, "edInscricao", QStringLiteral("Inscrição CNPJ/CEI/CPF"));
    Campo(r, 0, 1, "edNomeRazaoSocialResponsavel", QStringLiteral("Razão Social/Nome"), 3);
    Campo(r, 1, 0, "edTelefoneContato", QStringLiteral("Telefone p/contato"));
    Campo(r, 1, 1, "edLogradouroResponsavel", QStringLiteral("Logradouro (rua,avenida, praça,...)"), 2);
    Campo(r, 1, 3, "edNumeroResponsavel", QStringLiteral("Número"));
    Campo(r, 2, 0, "edComplementoResponsavel", QStringLiteral("Complemento"));
    Campo(r, 2, 1, "edBairro", QStringLiteral("Bairro"));
    // The masked edit is created without a parent; Campo gives it one.
    Campo(r, 2, 2, "mdCep", QStringLiteral("CEP"), 1, new MaskEdit(nullptr, QStringLiteral("99999-999;0;_")));
    Campo(r, 2, 3, "mdCodigoMunicipio", QStringLiteral("Cód. munic."), 1, new MaskEdit(nullptr, QStringLiteral("99-99999;0;_")));
    // The town with its state in the first half, so that the e-mail has the other half for its 45 characters.
    auto *municipio = new QGridLayout;
    municipio->setContentsMargins(0, 0, 0, 0);
    // Placed at grid row 6 (logical row 3), spanning two rows and columns 0–1, beside the e-mail
    // at column 2. It is added before the Campo calls below so that its parentWidget() is already
    // the group box.
    r->addLayout(municipio, 3 * 2, 0, 2, 2);
    Campo(municipio, 0, 0, "edNomeMunicipio", QStringLiteral("Nome do município"));
    QLineEdit *uf = Campo(municipio, 0, 1, "edUF", QStringLiteral("UF"));
    // Room for two wide letters plus 16 pixels; column 0's stretch gives the rest of the half to
    // the town's name.
    uf->setFixedWidth(uf->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    municipio->setColumnStretch(0, 1);
    Campo(r, 3, 2, "edEmail", QStringLiteral("E-mail"), 2);
    Campo(r, 4, 0, "edNomeResponsavel", QStringLiteral("Nome Responsável"), 2);
    Campo(r, 4, 2, "edCpfResponsavel", QStringLiteral("CPF Responsável"));
    Campo(r, 4, 3, "mdDataNasc", QStringLiteral("Data de Nascimento"), 1, new MaskEdit(nullptr, QStringLiteral("99/99/9999;0;_")));
    for (int c = 0; c < 4; ++c)
        r->setColumnStretch(c, 1);
    // The disabled group's fields take no focus, so Tab runs only through the buttons in the order
    // set below.
    grResponsavel->setEnabled(false);

    QGridLayout *e = consulta::Grupo(this, "grEstabelecimentos", QStringLiteral("Dados dos Estabelecimentos "), &grEstabelecimentos);
    QGroupBox *retificacao = nullptr;
    QGridLayout *rt = consulta::Grupo(grEstabelecimentos, "grRetificacao", QStringLiteral("Retificação de declaração"), &retificacao);
    e->addWidget(retificacao, 0, 0);
    ckRetificacao = new QCheckBox(QStringLiteral("Estabelecimentos no arquivo  estão sendo retificados."), retificacao);
    ckRetificacao->setObjectName(QStringLiteral("ckRetificacao"));
    // Spans two grid rows so the check box stands level with both the captions and the values of
    // the fields beside it.
    rt->addWidget(ckRetificacao, 0, 0, 2, 1);
    Campo(rt, 0, 1, "mdDataRetificacao", QStringLiteral("Data da retificação"), 1,
          new MaskEdit(nullptr, QStringLiteral("99/99/9999;0;_")));
    Campo(rt, 0, 2, "edCoCrea", QStringLiteral("CREA Retificado"));
    grEstabelecimentos->setEnabled(false);

    // The page pointer is read from the window at click time, so the list page must exist by the
    // time this page can be clicked.
    bbDisquete = criaBotao("bbDisquete", QStringLiteral("&Conteúdo do arquivo"), [this] { MostraSobre(Janela()->fmConsulta02); });
    bbRelatorio = criaBotao("bbRelatorio", QStringLiteral("&Relatório"), [this] { RelatorioClick(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { Fechar(); });
    m_padrao = bbDisquete;
    MontaPagina({{grResponsavel, 0}, {grEstabelecimentos, 0}}, {bbDisquete, bbRelatorio, bbFechar});
    setTabOrder(bbDisquete, bbRelatorio);
    setTabOrder(bbRelatorio, bbFechar);
}

TfmConsulta01::~TfmConsulta01() = default;

void TfmConsulta01::aoMostrar()
{
    Table &t = *taResponsavel;
    // The table is opened on the first show and stays open for later ones.
    if (!t.Active())
        t.Open();
    t.First();
    const bool vazia = t.Eof();
    // With no row, every field reads as an empty string, so Preenche blanks the page instead of
    // reading past the end.
    Preenche(MostraResponsavel([&](const QString &campo) { return vazia ? QString() : t.FieldByName(campo).AsString(); }));
    bbDisquete->setFocus();
}

void TfmConsulta01::RelatorioClick()
{
    {
        // The window stays off the screen only for this block's lifetime; the page is refilled
        // after it ends, once the wizard is done.
        OcultaEnquanto oculta(*Janela());
        ImprimeArquivoConsultado(Janela());
    }
    aoMostrar();
}

// --- establishment list --------------------------------------------------------------------------------

TfmConsulta02::TfmConsulta02()
    : TPaginaConsulta("fmConsulta02", QStringLiteral("Consulta Arquivo Vorn - Seleção de Estabelecimento"), QSize(850, 550)),
      taEmpresa(std::make_unique<Table>(QStringLiteral("te8emp")))
{
    paInfo = new QLabel(this);
    paInfo->setObjectName(QStringLiteral("paInfo"));
    paInfo->setAlignment(Qt::AlignCenter);
    paInfo->setFrameShape(QFrame::Panel);
    paInfo->setFrameShadow(QFrame::Raised);
    QFont f = paInfo->font();
    f.setBold(true);
    paInfo->setFont(f);
    // Each column with room for what it holds: the stored digits, the name as the entry lists give it.
    grEmp = consulta::Grade(this, "grEmp", {{QStringLiteral("CNPJ/CEI"), QString(14, QLatin1Char('0'))},
                                            {QStringLiteral("Prefixo"), QString()},
                                            {QStringLiteral("Razão Social"), QString(36, QLatin1Char('X'))},
                                            {QStringLiteral("CEI Vinculado"), QString(14, QLatin1Char('0'))},
                                            {QStringLiteral("Núm. Vínculos"), QString(6, QLatin1Char('0'))}});
    AbreComDuploClique(this, grEmp);
    bbConsultar = criaBotao("bbConsultar", QStringLiteral("&Consultar"), [this] { abreLinha(); });
    bbVoltar = criaBotao("bbVoltar", QStringLiteral("&Voltar"), [this] { Voltar(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { Fechar(); });
    m_padrao = bbConsultar;
    MontaPagina({{paInfo, 0}, {grEmp, 1}}, {bbConsultar, bbVoltar, bbFechar});
    setTabOrder(grEmp, bbConsultar);
    setTabOrder(bbConsultar, bbVoltar);
    setTabOrder(bbVoltar, bbFechar);
}

TfmConsulta02::~TfmConsulta02() = default;

void TfmConsulta02::aoMostrar()
{
    // The base year is read from the configuration on every show.
    paInfo->setText(QStringLiteral("Declaração do Ano-Base ") + QString::number(Configuracao().AnoBase));
    // The file does not change while it is browsed: the rows are read once; coming back from the view the
    // list stands on the row the view paged to.
    if (!m_carregada) {
        m_carregada = true;
        Table &t = *taEmpresa;
        if (!t.Active())
            t.Open();
        // The item data holds the values of te8emp's primary-index fields, in index order;
        // ChaveAtual hands them to the establishment view.
        const QStringList chave = t.definition().primaryIndex()->fields;
        for (t.First(); !t.Eof(); t.Next()) {
            auto *item = new QTreeWidgetItem(grEmp);
            int coluna = 0;
            for (const char *campo : {"CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "NoRazaoEstabelecimento",
                                      "CoCgcVinculado", "NuVinculosEstabelecimento"})
            {
                // A name the list's width cuts reads whole in its tool tip.
                const QString texto = t.FieldByName(QLatin1String(campo)).AsString();
                item->setText(coluna, texto);
                // `coluna` is advanced only after setText has used it, so the text and the tool
                // tip go to the same column.
                item->setToolTip(coluna++, texto.trimmed());
            }
            QStringList valores;
            for (const QString &c : chave)
                valores << t.FieldByName(c).AsString();
            item->setData(0, Qt::UserRole, valores);
        }
        // The first row is made current so that "&Consultar" or Enter works at once. An empty file
        // leaves no current row, and abreLinha then declines.
        if (grEmp->topLevelItemCount() > 0)
            grEmp->setCurrentItem(grEmp->topLevelItem(0));
    }
    grEmp->setFocus();
}

bool TfmConsulta02::abreLinha()
{
    // Without a current row nothing opens, and false tells the window that Enter was not taken
    // here.
    if (!grEmp->currentItem())
        return false;
    // The view finds its establishment through this page's ChaveAtual.
    MostraSobre(Janela()->fmConsulta03);
    return true;
}

QStringList TfmConsulta02::ChaveAtual() const
{
    // An empty list when there is no current row; for te8emp the key is the year, inscription and
    // prefix.
    return grEmp->currentItem() ? grEmp->currentItem()->data(0, Qt::UserRole).toStringList() : QStringList();
}

} // namespace gdvorn
