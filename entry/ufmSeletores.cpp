/*
 * Provides the code pickers of the entry forms. List pickers (TfmSeletorLista) fill a one-level
 * tree from a table, with each entry reading "code + kSeparadorCodigo + description". Tree pickers
 * (TfmSeletorArvore) nest the same entries under groups, using the length of each code to tell
 * groups from entries, and add a search box. Either kind cuts the first characters of the chosen
 * entry back out as the code and writes it to a field of the employment row
 * (dmEntradaDados->ta8Empreg), of the establishment row (ta8Empresa) or to MunicipioSelecionado.
 * The callers set MesAdiantamento or NumeroAfastamento before showing the picker that reads them.
 * CriaSeletoresIniciais creates the CNAE and municipality pickers once, for reuse.
 */
#include "entry/ufmSeletores.h"

#include "app/QtAplicacao.h"
#include "app/QtLinhasAcentuadas.h"
#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/ufmAssistente.h"
#include "app/base/Presenter.h"
#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ufmCriticaEdit.h"
#include "app/ugExcecao.h"
#include "entry/ugPesquisa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace gdvorn {

// Chooses the field TfmMesesAno::escreve writes: true writes Me13AdiantamentoEmpregado, false
// writes Me13ParcelaFinalEmpregado.
bool MesAdiantamento = false;
// Selects which of the three leave-motive fields TfmTb8Afast::escreve writes; only 1, 2 and 3
// write anything.
int NumeroAfastamento = 0;
// Receives the code taken in TfrmT8Munic; SelecionaMunicipio copies it into the caller's field
// only when an entry was chosen.
QString MunicipioSelecionado;
// Set by CriaSeletoresIniciais and set back to null by the function it returns; SelecionaMunicipio
// reuses frmT8Munic while it is set.
TfmTb8Cnae *fmTb8Cnae = nullptr;
TfrmT8Munic *frmT8Munic = nullptr;

namespace {

// Entries as tall as their text needs at the column's width: the tree measures an entry's height on one
// line whatever its wrapping.
class EntradaEmLinhas : public DelegadoLinhaAcentuada {
public:
    using DelegadoLinhaAcentuada::DelegadoLinhaAcentuada;
    // Example: a depth-3 entry in a tree with root decoration counts nivel 4; with a 500-pixel
    // column and an indentation of 20 the text is wrapped to 420 pixels.
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // novaArvore creates this delegate with the tree as its parent, which the cast relies on.
        const auto *arvore = static_cast<const QTreeView *>(parent());
        int nivel = arvore->rootIsDecorated() ? 1 : 0;
        for (QModelIndex acima = indice.parent(); acima.isValid(); acima = acima.parent())
            ++nivel;
        // The style wraps the text only within a valid rectangle; its height does not count.
        QStyleOptionViewItem medida(opcao);
        // Each ancestor, plus the root decoration when shown, takes one indentation off the width
        // the text may wrap in.
        medida.rect = QRect(0, 0, arvore->columnWidth(indice.column()) - nivel * arvore->indentation(), 1);
        return DelegadoLinhaAcentuada::sizeHint(medida, indice);
    }
};

// Builds the one-column tree, without a header, that both picker kinds use; entries differ in
// height, so uniform row heights stay off.
QTreeWidget *novaArvore(QWidget *pai, const QString &nome)
{
    auto *arvore = new QTreeWidget(pai);
    arvore->setObjectName(nome);
    arvore->setHeaderHidden(true);
    arvore->setColumnCount(1);
    // The column is as wide as the window: a description longer than that goes on in the lines below, so
    // that every one shows whole without scrolling sideways. Each entry also shows its text as a tool tip.
    arvore->setWordWrap(true);
    arvore->setUniformRowHeights(false);
    arvore->header()->setStretchLastSection(true);
    arvore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate is owned by the tree, so it goes with it.
    arvore->setItemDelegate(new EntradaEmLinhas(arvore));
    // A new width of the column measures the entries again.
    QObject::connect(arvore->header(), &QHeaderView::sectionResized, arvore, [arvore] { arvore->doItemsLayout(); },
                     Qt::QueuedConnection);
    return arvore;
}

// The employment row that the list pickers and the CBO picker write to; linhaEstabelecimento is
// the row that the CNAE and legal-nature pickers write to.
Table &linhaVinculo() { return dmEntradaDados->ta8Empreg; }
Table &linhaEstabelecimento() { return dmEntradaDados->ta8Empresa; }

// The entry drawn as current is the selected one (the first entry when there is none), so that Enter picks
// it without an arrow key first.
void selecionaAtual(QTreeWidget *arvore)
{
    QTreeWidgetItem *item = arvore->currentItem();
    if (!item)
        item = arvore->topLevelItem(0);
    if (!item)
        return;
    arvore->setCurrentItem(item);
    item->setSelected(true);
    arvore->scrollToItem(item);
}

// Walks a table in key order from its first row.
template <class F>
void percorre(Table &tabela, F &&linha)
{
    // An inactive table is opened first; the walk leaves the cursor at Eof.
    if (!tabela.Active())
        tabela.Open();
    tabela.First();
    while (!tabela.Eof()) {
        linha(tabela);
        tabela.Next();
    }
}

} // namespace

// ---- list pickers ----

// A window manager cuts a title that does not fit its bar ("Relação de…ses do Ano"): a fixed-size picker is at
// least as wide as its title in a bold face of the window's font, with room for the bar's icon and buttons (two
// lines' height each: a window manager that ignores the hints draws minimise and maximise beside the close box).
static int LarguraDoTitulo(const QWidget &janela)
{
    // Example: a title 300 pixels wide with a line height of 16 asks for 300 + 8 × 16 = 428
    // pixels.
    QFont negrito = janela.font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    return fm.horizontalAdvance(janela.windowTitle()) + 8 * fm.height();
}

TfmSeletorLista::TfmSeletorLista(const ConfigLista &config, QWidget *parent) : QDialog(parent), m_config(config)
{
    setObjectName(config.nome);
    setWindowTitle(config.legenda);
    arvore = novaArvore(this, config.arvore);
    NomeiaCampo(arvore, config.legenda);
    arvore->setRootIsDecorated(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(arvore);
    // A resizable picker becomes a plain window at config.tamanho. Otherwise the size is fixed,
    // with a close box only, and widened to the title when config.tamanho is narrower.
    if (config.dimensionavel) {
        setWindowFlags(Qt::Window);
        resize(config.tamanho);
    } else {
        DefineIconesBorda(*this, IconesBorda::Fechar);
        setFixedSize(config.tamanho.expandedTo(QSize(LarguraDoTitulo(*this), 0)));
    }
    // With imagem on, every entry gets the one file icon (adicionaEntrada uses the first icon
    // held).
    if (config.imagem)
        ilImagens << style()->standardIcon(QStyle::SP_FileIcon);

    // The filter turns Enter and Return on the tree into a pick.
    arvore->installEventFilter(this);
    // cliqueSimples picks on one click; the other pickers need a double click.
    if (config.cliqueSimples)
        connect(arvore, &QTreeWidget::itemClicked, this, Protegido([this] { SelecionaCodigo(); }));
    else
        connect(arvore, &QTreeWidget::itemDoubleClicked, this, Protegido([this] { SelecionaCodigo(); }));

    // TfmMesesAno has no source table and adds its own entries.
    if (config.fonte) {
        arvore->clear();
        percorre(*config.fonte, [&](Table &t) {
            // The entry starts with the code, so SelecionaCodigo recovers it by length: for
            // example, TfmTb8Instr takes the first 2 characters.
            adicionaEntrada(t.FieldByName(config.campoCodigo).AsString() + kSeparadorCodigo +
                            t.FieldByName(config.campoDescricao).AsString());
        });
    }
}

void TfmSeletorLista::adicionaEntrada(const QString &texto)
{
    auto *item = new QTreeWidgetItem(arvore, QStringList{texto});
    // The tool tip shows the whole text also where the width cuts it.
    item->setToolTip(0, texto);
    if (!ilImagens.isEmpty())
        item->setIcon(0, ilImagens.first());
}

void TfmSeletorLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing draws the current entry (or the first) as selected and puts the keyboard on the
    // tree.
    selecionaAtual(arvore);
    arvore->setFocus();
}

bool TfmSeletorLista::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == arvore && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // The key is not consumed here: after the pick it still goes on through
        // QDialog::eventFilter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            Protege([this] { SelecionaCodigo(); });
    }
    return QDialog::eventFilter(objeto, event);
}

void TfmSeletorLista::SelecionaCodigo()
{
    QTreeWidgetItem *item = arvore->currentItem();
    // Nothing happens without a current, selected, top-level entry.
    if (!item || !item->isSelected() || item->parent())
        return;
    // The dialog closes only when escreve reports a write; TfmTb8Afast returns false for a
    // NumeroAfastamento outside 1..3, so its picker stays open.
    if (escreve(item->text(0).left(m_config.caracteres)))
        accept();
}

bool TfmSeletorLista::escreve(const QString &codigo)
{
    // The default write puts the code into the employment row's field named by destino; the
    // pickers that write elsewhere override this.
    linhaVinculo().FieldByName(m_config.destino).setAsString(codigo);
    return true;
}

namespace {

ConfigLista lista(const char *nome, const char *legenda, const char *arvore, Table *fonte, const char *codigo,
                  const char *descricao, int caracteres, const char *destino, bool cliqueSimples = false)
{
    ConfigLista c;
    c.nome = QLatin1String(nome);
    // Titles carry accented letters and are decoded as UTF-8; the object and field names are taken
    // as Latin-1.
    c.legenda = QString::fromUtf8(legenda);
    c.arvore = QLatin1String(arvore);
    c.fonte = fonte;
    c.campoCodigo = QLatin1String(codigo);
    c.campoDescricao = QLatin1String(descricao);
    c.caracteres = caracteres;
    c.destino = QLatin1String(destino);
    c.cliqueSimples = cliqueSimples;
    return c;
}

} // namespace

// Each list picker below gives its source table, its code and description columns, the number of
// code characters and the destination field.
TfmTb8Instr::TfmTb8Instr(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8Instr", "Relação de Grau de Instrução", "tvInstrucao", &dmGDVorn->taInstrucao,
                            "CoInstrucao", "NoInstrucao", 2, "CoInstrucao"),
                      parent)
{
}

TfmTp8adm::TfmTp8adm(QWidget *parent)
    : TfmSeletorLista(lista("fmTp8adm", "Relação do Tipo de Admissão", "tvAdmissao", &dmGDVorn->taAdmissao,
                            "CoTipoAdmissao", "NoTipoAdmissao", 1, "CoTipoAdmissao"),
                      parent)
{
}

// The salary-type and link-type pickers pick on a single click.
TfmTb8TpSal::TfmTb8TpSal(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8TpSal", "Relação de Tipo de Salário", "tvSalario", &dmGDVorn->taSalario,
                            "CoTipoSalarioContratual", "NoTipoSalarioContratual", 1, "CoTipoSalarioContratual", true),
                      parent)
{
}

TfmTb8Vinc::TfmTb8Vinc(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8Vinc", "Relação de Tipo de Vínculo Empregatício", "tvTpVinculo",
                            &dmGDVorn->taTpVinc, "CoVinculo", "NoVinculo", 2, "CoVinculo", true),
                      parent)
{
}

TfmTb8Desl::TfmTb8Desl(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8Desl", "Relação dos Tipos de Desligamento", "tvDesligamento", &dmGDVorn->taDesl,
                            "CoCausaDesligamento", "NoCausaDesligamento", 2, "CoCausaDesligamento"),
                      parent)
{
}

// The race picker reads the CoRaca column and writes the CoTipoRaca field.
TfmTb8Raca::TfmTb8Raca(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8Raca", "Relação de Raça/Cor", "tvRaca", &dmGDVorn->taRaca, "CoRaca", "NoRaca", 2,
                            "CoTipoRaca"),
                      parent)
{
}

TfmTb8Nacio::TfmTb8Nacio(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8Nacio", "Relação de Nacionalidade", "tvNacionalidade",
                            &dmGDVorn->taNacionalidade, "CoNacionalidade", "NoNacionalidade", 2, "CoNacionalidade"),
                      parent)
{
}

void TfmTb8Nacio::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click that reaches the dialog itself also picks the current entry.
    TfmSeletorLista::mouseDoubleClickEvent(event);
    Protege([this] { SelecionaCodigo(); });
}

TfmMesesAno::TfmMesesAno(QWidget *parent)
    : TfmSeletorLista(
          [] {
              // No table and no field names: the months are added in the body, and escreve chooses
              // its own field. There is no icon, and the size 263 × 208 is fixed, widened to the
              // title when needed.
              ConfigLista c = lista("fmMesesAno", "Relação de Meses do Ano", "tvMesesAno", nullptr, "", "", 2, "", true);
              c.imagem = false;
              c.tamanho = {263, 208};
              return c;
          }(),
          parent)
{
    // Each entry starts with its two-digit month, which is the part SelecionaCodigo cuts.
    for (const char *mes : {"01 - Janeiro", "02 - Fevereiro", "03 - Março", "04 - Abril", "05 - Maio", "06 - Junho",
                            "07 - Julho", "08 - Agosto", "09 - Setembro", "10 - Outubro", "11 - Novembro",
                            "12 - Dezembro"})
        adicionaEntrada(QString::fromUtf8(mes));
}

void TfmMesesAno::SelecionaCodigo()
{
    QTreeWidgetItem *item = arvore->currentItem();
    // Without a selected entry nothing is written, yet the picker closes all the same.
    if (item && item->isSelected())
        escreve(item->text(0).left(2));
    accept();
}

bool TfmMesesAno::escreve(const QString &codigo)
{
    // MesAdiantamento must be set before the picker is shown.
    linhaVinculo()
        .FieldByName(MesAdiantamento ? QStringLiteral("Me13AdiantamentoEmpregado")
                                     : QStringLiteral("Me13ParcelaFinalEmpregado"))
        .setAsString(codigo);
    return true;
}

TfmTb8Afast::TfmTb8Afast(QWidget *parent)
    : TfmSeletorLista(
          [] {
              // The destination is empty because escreve below chooses among three fields.
              ConfigLista c = lista("fmTb8Afast", "Relação de Códigos de Afastamento", "TvAfastamento",
                                    &dmGDVorn->TaAfastamento, "CoAfastamento", "NoAfastamento", 2, "");
              c.tamanho = {529, 279};
              // The leave picker is a resizable window, not a fixed dialog.
              c.dimensionavel = true;
              return c;
          }(),
          parent)
{
}

bool TfmTb8Afast::escreve(const QString &codigo)
{
    static const char *const kCampos[] = {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"};
    // Example: NumeroAfastamento 2 writes CoMotivoSeguAfas; 0 or 4 writes nothing and returns
    // false.
    if (NumeroAfastamento < 1 || NumeroAfastamento > 3)
        return false;
    linhaVinculo().FieldByName(QLatin1String(kCampos[NumeroAfastamento - 1])).setAsString(codigo);
    return true;
}

TfmTb8Deficiente::TfmTb8Deficiente(QWidget *parent)
    : TfmSeletorLista(lista("fmTb8Deficiente", "Relação de Tipos de Deficiência", "tvDeficiente",
                            &dmGDVorn->taDeficiente, "CoTipoDeficiencia", "NoTipoDeficiencia", 1, "CoDeficienteFisico"),
                      parent)
{
}

bool TfmTb8Deficiente::escreve(const QString &codigo)
{
    Field campo = linhaVinculo().FieldByName(QStringLiteral("CoDeficienteFisico"));
    // The name is looked up from the value the field holds after the write.
    campo.setAsString(codigo);
    Table &tipos = dmGDVorn->taDeficiente;
    // The name is shown only when edTxDeficiente is set and the type is found by key; FindKey
    // moves taDeficiente's cursor.
    if (edTxDeficiente && tipos.FindKey({campo.AsString()}))
        edTxDeficiente->setText(tipos.FieldByName(QStringLiteral("NoTipoDeficiencia")).AsString());
    return true;
}

// ---- tree pickers ----

TfmSeletorArvore::TfmSeletorArvore(const ConfigArvore &config, QWidget *parent) : QDialog(parent), m_config(config)
{
    DefineIconesBorda(*this, IconesBorda::Fechar);
    setObjectName(config.nome);
    setWindowTitle(config.legenda);
    // The number of group levels is also the depth at which choosable entries stand: {2, 3, 4} for
    // CBO gives 3.
    m_nivelFolha = int(config.gruposPorNivel.size());
    // Icon 0 is a closed group, 1 a group that is current, 2 a choosable entry; constroi and the
    // currentItemChanged handler index them this way.
    ilImagens << style()->standardIcon(QStyle::SP_DirClosedIcon) << style()->standardIcon(QStyle::SP_DirOpenIcon)
              << style()->standardIcon(QStyle::SP_FileIcon);

    arvore = novaArvore(this, config.arvore);
    NomeiaCampo(arvore, config.legenda);
    arvore->setMinimumHeight(185);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // A name pasted with its line break searches for the name.
    InstalaLinhaUnica();
    btnNext = new QPushButton(QStringLiteral("&Próxima"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnPrev = new QPushButton(QStringLiteral("&Anterior"), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    BitBtn3 = new QPushButton(QStringLiteral("Selecionar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // With no auto-default button, Enter in the search box reaches returnPressed and searches
    // forward instead of pressing a button.
    for (QPushButton *b : {btnNext, btnPrev, BitBtn3})
        b->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Localizar:"), this);
    rotulo->setBuddy(Edit1);
    busca->addWidget(rotulo);
    busca->addWidget(Edit1, 1);
    busca->addWidget(btnNext);
    busca->addWidget(btnPrev);
    busca->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(arvore, 1);
    layout->addLayout(busca);
    resize(config.tamanho);

    connect(arvore, &QTreeWidget::itemDoubleClicked, this, Protegido([this] { SelecionaCodigo(); }));
    connect(BitBtn3, &QPushButton::clicked, this, Protegido([this] { SelecionaCodigo(); }));
    connect(btnNext, &QPushButton::clicked, this, Protegido([this] { btnNextClick(); }));
    connect(btnPrev, &QPushButton::clicked, this, Protegido([this] { btnPrevClick(); }));
    // Enter in the search box searches forward, as Próxima does.
    connect(Edit1, &QLineEdit::returnPressed, this, Protegido([this] { btnNextClick(); }));
    // Groups show the open folder while selected.
    connect(arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual, QTreeWidgetItem *antes) {
        if (antes && grupo(antes))
            antes->setIcon(0, ilImagens[0]);
        if (atual && grupo(atual))
            atual->setIcon(0, ilImagens[1]);
    });
    arvore->installEventFilter(this);
    Edit1->installEventFilter(this);
    // A search starts after the entry the user chose, and from the first entry while none is: the tree
    // taking the focus must not make its first entry current (a search from there would pass it by).
    LinhaAtualDoUsuario(arvore);
}

void TfmSeletorArvore::constroi()
{
    // Subclass constructors call constroi after this constructor, once the configuration (and
    // TfmTb8Cnae's ordenada) is final.
    arvore->clear();
    // The latest group of each level: a row's parent is the latest group of the level above.
    QList<QTreeWidgetItem *> ultimos(m_nivelFolha, nullptr);
    percorre(*m_config.fonte, [&](Table &t) {
        const QString codigo = t.FieldByName(m_config.campoCodigo).AsString();
        const QString texto = codigo + kSeparadorCodigo + t.FieldByName(m_config.campoDescricao).AsString();
        // A code whose length is in gruposPorNivel is a group at that index. For CBO, "01" is
        // level 0, "011" is 1 and "0110" is 2, while a 6-character code matches none and becomes a
        // leaf at level 3.
        int nivel = int(m_config.gruposPorNivel.indexOf(int(codigo.size())));
        const bool ehGrupo = nivel >= 0;
        if (!ehGrupo)
            nivel = m_nivelFolha;
        QTreeWidgetItem *pai = nivel > 0 ? ultimos[nivel - 1] : nullptr;
        auto *item = pai ? new QTreeWidgetItem(pai, QStringList{texto}) : new QTreeWidgetItem(arvore, QStringList{texto});
        item->setIcon(0, ehGrupo ? ilImagens[0] : ilImagens[2]);
        item->setToolTip(0, texto);
        // Where the groups above are missing the entry stands at the root; its level is where it stands.
        item->setData(0, Qt::UserRole, ehGrupo);
        if (ehGrupo) {
            ultimos[nivel] = item;
            // A new group closes the deeper branches, so later rows never hang under a group from
            // an earlier branch.
            for (int i = nivel + 1; i < m_nivelFolha; ++i)
                ultimos[i] = nullptr;
        }
    });
    // Sorting compares the whole entry text, so entries fall in code order at every level.
    if (m_config.ordenada)
        arvore->sortItems(0, Qt::AscendingOrder);
}

bool TfmSeletorArvore::grupo(const QTreeWidgetItem *item) { return item->data(0, Qt::UserRole).toBool(); }

int TfmSeletorArvore::nivel(const QTreeWidgetItem *item) const
{
    // Depth counts ancestors: entries at the root are 0.
    int n = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++n;
    return n;
}

void TfmSeletorArvore::showEvent(QShowEvent *event)
{
    // Cleared on every showing, so selecionou() reports only this showing.
    m_selecionou = false;
    // Every showing opens with the keyboard in the search box, also when the picker was used before and its
    // focus was left on Selecionar. The text searched last stays, selected: the first character typed into
    // the box starts a new search.
    m_pesquisaNova = true;
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    QDialog::showEvent(event);
}

void TfmSeletorArvore::SelecionaCodigo()
{
    QTreeWidgetItem *item = arvore->currentItem();
    // Only entries at depth m_nivelFolha are taken. Groups are never taken, and neither are
    // entries that stand higher because their groups are absent.
    if (!item || nivel(item) != m_nivelFolha)
        return;
    // Example: a CBO entry gives its first 6 characters.
    escreve(item->text(0).left(m_config.caracteres));
    m_selecionou = true;
    accept();
}

namespace {

// A key that types a character (not a control key, not a shortcut).
bool digitaCaractere(const QKeyEvent &tecla)
{
    // Printable text with no Control, Alt or Meta held; Shift still counts as typing.
    return !tecla.text().isEmpty() && tecla.text().at(0).isPrint() &&
           !(tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool TfmSeletorArvore::eventFilter(QObject *objeto, QEvent *event)
{
    // A focus that arrives by mouse keeps the caret where the click put it.
    if (objeto == Edit1 && event->type() == QEvent::FocusIn && m_pesquisaNova &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
        // The window's activation clears the selection of an edit that has no focus yet: the old text is
        // selected again as the focus arrives.
        Edit1->selectAll();
        return QDialog::eventFilter(objeto, event);
    }
    if (objeto == Edit1 && event->type() == QEvent::KeyPress && m_pesquisaNova) {
        // However the box took the focus (a click at the end of the old text, the window coming back), the
        // first character typed replaces the old search; a key that moves or deletes first edits it.
        const auto &tecla = *static_cast<QKeyEvent *>(event);
        // Shift, Tab and Enter leave the old text selected, so Enter searches it again and the box
        // stays in its new-search state.
        if (tecla.key() == Qt::Key_Shift || tecla.key() == Qt::Key_Tab || tecla.key() == Qt::Key_Backtab ||
            tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter)
            return QDialog::eventFilter(objeto, event);
        // Any other key ends that state. A printable key first empties the box so that it types
        // into a clean search; a moving or deleting key edits the old text.
        m_pesquisaNova = false;
        if (digitaCaractere(tecla))
            Edit1->clear();
        return QDialog::eventFilter(objeto, event);
    }
    // What follows handles only keys pressed on the tree.
    if (objeto != arvore || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    auto *teclaEvento = static_cast<QKeyEvent *>(event);
    const int tecla = teclaEvento->key();
    const QString texto = teclaEvento->text();
    // Space is left to the tree, so it does not start a search.
    if (digitaCaractere(*teclaEvento) && !texto.at(0).isSpace()) {
        // A new search text: typed into the search box, replacing the one searched before.
        Edit1->setFocus(Qt::ShortcutFocusReason);
        Edit1->setText(texto);
        m_pesquisaNova = false;
        // The key is consumed, so the character is not typed twice and the tree does not jump to
        // an entry by its own key search.
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, event);
    // Enter picks a leaf, which closes the picker. In the modes that expand, Enter also moves the
    // focus on and opens a current group.
    Protege([this] {
        SelecionaCodigo();
        if (m_config.enter == EnterNaArvore::Seleciona)
            return;
        focusNextChild();
        QTreeWidgetItem *item = arvore->currentItem();
        if (!item || !grupo(item))
            return;
        const int n = nivel(item);
        // For CBO (3 levels), a group at depth 0 or 1 opens one level, and a group at depth 2
        // opens all it holds. The SelecionaEExpande mode always opens the whole branch.
        if (m_config.enter == EnterNaArvore::SelecionaEExpandeNivel && n < m_nivelFolha - 1)
            item->setExpanded(true);
        else
            arvore->expandRecursively(arvore->indexFromItem(item));
    });
    // Enter is consumed in every case, so the tree's own Enter handling does not run.
    return true;
}

QTreeWidgetItem *TfmSeletorArvore::LocalizaProximo(QTreeWidget *tree, const QString &texto)
{
    if (tree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem *atual = tree->currentItem();
    // The search starts after the current entry, or at the first entry when none is current. The
    // iterator also visits entries inside closed groups.
    QTreeWidgetItemIterator it = atual ? ++QTreeWidgetItemIterator(atual) : QTreeWidgetItemIterator(tree);
    for (; *it; ++it) {
        if (ContemTextoPesquisa((*it)->text(0), texto)) {
            // The match's groups are opened so that it can be shown and scrolled to; the search
            // does not wrap past the end.
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
            return *it;
        }
    }
    return nullptr;
}

QTreeWidgetItem *TfmSeletorArvore::LocalizaAnterior(QTreeWidget *tree, const QString &texto)
{
    QTreeWidgetItem *atual = tree->currentItem();
    // A backward search needs a current entry to start from, and it starts at the entry before
    // that one.
    if (tree->topLevelItemCount() == 0 || !atual)
        return nullptr;
    QTreeWidgetItemIterator it(atual);
    for (--it; *it; --it) {
        if (ContemTextoPesquisa((*it)->text(0), texto)) {
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
            return *it;
        }
    }
    return nullptr;
}

void TfmSeletorArvore::pesquisa(bool frente)
{
    // A blank search text is not passed to criticaPesquisa. The text searched is read only after
    // that check.
    if (!Edit1->text().trimmed().isEmpty())
        criticaPesquisa();
    const QString texto = Edit1->text();
    QTreeWidgetItem *achado = frente ? LocalizaProximo(arvore, texto) : LocalizaAnterior(arvore, texto);
    // With no match, the message appears, and the current entry and the focus stay as they were.
    if (!achado) {
        presenter().show(MessageKind::Information,
                         frente ? QStringLiteral("Fim da Pesquisa") : QStringLiteral("Fim da pesquisa"),
                         {MessageButton::Ok});
        return;
    }
    // On a match the keyboard moves to the tree, so Enter then picks the match.
    arvore->setFocus();
    arvore->setCurrentItem(achado);
    arvore->scrollToItem(achado);
}

void TfmSeletorArvore::btnNextClick() { pesquisa(true); }
void TfmSeletorArvore::btnPrevClick() { pesquisa(false); }

namespace {

ConfigArvore configArvore(const char *nome, const char *legenda, const char *arvore, Table *fonte,
                          const char *codigo, const char *descricao, QList<int> grupos, int caracteres,
                          EnterNaArvore enter)
{
    ConfigArvore c;
    c.nome = QLatin1String(nome);
    c.legenda = QString::fromUtf8(legenda);
    c.arvore = QLatin1String(arvore);
    c.fonte = fonte;
    c.campoCodigo = QLatin1String(codigo);
    c.campoDescricao = QLatin1String(descricao);
    c.gruposPorNivel = std::move(grupos);
    c.caracteres = caracteres;
    c.enter = enter;
    return c;
}

} // namespace

// CBO groups have codes of 2, 3 and 4 characters, and leaves give 6 characters; each Enter opens
// one level.
TfmTb8CBO::TfmTb8CBO(QWidget *parent)
    : TfmSeletorArvore(configArvore("fmTb8CBO", "Relação dos Códigos de Ocupação ( CBO )", "tvCBO", &dmGDVorn->taCBO,
                                    "CoCbo", "NoCbo", {2, 3, 4}, 6, EnterNaArvore::SelecionaEExpandeNivel),
                       parent)
{
    constroi();
}

void TfmTb8CBO::escreve(const QString &codigo)
{
    linhaVinculo().FieldByName(QStringLiteral("CoCbo")).setAsString(codigo);
}

TfmTb8Cnae::TfmTb8Cnae(QWidget *parent)
    : TfmSeletorArvore(configArvore("fmTb8Cnae", "Relação de Atividades Econômicas ( CNAE )", "tvCNAE",
                                    &dmGDVorn->taCNAE, "CoCnae", "NoCnae", {2}, 7, EnterNaArvore::SelecionaEExpande),
                       parent)
{
    // Set before constroi, which is where the sort happens.
    m_config.ordenada = true;
    constroi();
}

void TfmTb8Cnae::escreve(const QString &codigo)
{
    // The CNAE goes to the establishment row, not to the employment row.
    linhaEstabelecimento().FieldByName(QStringLiteral("CoCnae2")).setAsString(codigo);
}

// Legal-nature groups have one-character codes, and 5 characters are cut from each entry.
TfmTb8NatJu::TfmTb8NatJu(QWidget *parent)
    : TfmSeletorArvore(configArvore("fmTb8NatJu", "Relação de Códigos de Natureza Jurídica", "tvNatJuridica",
                                    &dmGDVorn->taNatJu, "CoNaturezaJuridica", "NoNaturezaJuridica", {1}, 5,
                                    EnterNaArvore::Seleciona),
                       parent)
{
    constroi();
}

void TfmTb8NatJu::escreve(const QString &codigo)
{
    // The 4-character field keeps the code of the 5 characters taken.
    linhaEstabelecimento().FieldByName(QStringLiteral("CoNaturezaJuridica")).setAsString(codigo.trimmed());
}

TfrmT8Munic::TfrmT8Munic(QWidget *parent)
    : TfmSeletorArvore(configArvore("frmT8Munic", "Relação de Unidades da Federação", "tvCodMunicipio",
                                    &dmGDVorn->taMunicipio, "CoMunicipio", "NoMunicipio", {2}, 7,
                                    EnterNaArvore::SelecionaEExpande),
                       parent)
{
    // Sizes the window after the base constructor has applied config.tamanho.
    resize(599, 252);
    constroi();
}

// Writes only the global; SelecionaMunicipio moves it into the field.
void TfrmT8Munic::escreve(const QString &codigo) { MunicipioSelecionado = codigo; }

// The search text of this picker goes through CriticaEditTexto before each non-blank search.
void TfrmT8Munic::criticaPesquisa() { CriticaEditTexto(Edit1); }

void TfrmT8Munic::SelecionaMunicipio(Field campo)
{
    // When no shared picker exists, a temporary one is made for this call and destroyed on return.
    std::unique_ptr<TfrmT8Munic> proprio;
    TfrmT8Munic *picker = frmT8Munic;
    if (!picker) {
        proprio = std::make_unique<TfrmT8Munic>();
        picker = proprio.get();
    }
    picker->m_selecionou = false;
    ExecutaModal(*picker);
    // Closing the picker without choosing a municipality leaves the field as it was.
    if (picker->selecionou())
        campo.setAsString(MunicipioSelecionado);
}

std::function<void()> CriaSeletoresIniciais()
{
    // The two pickers have no parent. The returned function is what deletes them and sets the
    // pointers back to null, after which SelecionaMunicipio builds a picker for each call.
    fmTb8Cnae = new TfmTb8Cnae;
    frmT8Munic = new TfrmT8Munic;
    return [] {
        delete frmT8Munic;
        frmT8Munic = nullptr;
        delete fmTb8Cnae;
        fmTb8Cnae = nullptr;
    };
}

} // namespace gdvorn
