/*
 * Lists the base year's establishments in a table and, depending on ModoExclusao, either opens the
 * chosen one or hands it to the deletion form. Each showing picks the button panel for the mode,
 * clears the search edits and fills the table through ListaCompleta. Typing an inscription or a
 * name, or choosing letters, rebuilds the table through pMontaQuery, which always queries the base
 * year. leConsulta keeps the year, the stored inscription and its type in roles of the inscription
 * cell, so that linha can rebuild the establishment's key from the current row. Alt+F3, Alt+F4,
 * Alt+F5 and the context menu queue the bulk link wizards, after which the list closes.
 */
#include "entry/ufmConEstab.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/QtColunaLetras.h"
#include "entry/QtListaLinhas.h"
#include "entry/QtMaiusculas.h"
#include "entry/ufmAssistentesVinculos.h"
#include "entry/ufmExcluir.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace gdvorn {

// The open list, if any; the destructor clears it only when it still points to the instance being
// destroyed.
TfmConEstab *fmConEstab = nullptr;

namespace {

// The table's column order; ColRazao is the column that takes the spare width.
enum Coluna { ColInscricao, ColPrefixo, ColRazao, ColCei, ColEmpregados };
// Item roles on the inscription cell: the year, the inscription as stored and its type. The cell
// itself shows the formatted inscription.
enum Papel { PapelAno = Qt::UserRole, PapelInscricao, PapelTipo };

} // namespace

TfmConEstab::TfmConEstab(QWidget *parent) : EntryForm(parent)
{
    setObjectName(QStringLiteral("fmConEstab"));
    setWindowTitle(QStringLiteral("GDVorn - Informações Referentes aos Estabelecimentos"));
    constroi();
}

TfmConEstab::~TfmConEstab()
{
    if (fmConEstab == this)
        fmConEstab = nullptr;
}

void TfmConEstab::constroi()
{
    paAnoBase = new QLabel(this);
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    paAnoBase->setAlignment(Qt::AlignCenter);
    mdInscricao = new MaskEdit(this, QStringLiteral("99999999999999;0;_"));
    mdInscricao->setObjectName(QStringLiteral("mdInscricao"));
    setContextoAjuda(mdInscricao, 28);
    edRazao = new QLineEdit(this);
    edRazao->setObjectName(QStringLiteral("edRazao"));
    edRazao->setValidator(new Maiusculas(edRazao));
    setContextoAjuda(edRazao, 31);

    DBGridEstab = new QTableWidget(0, 5, this);
    DBGridEstab->setObjectName(QStringLiteral("DBGridEstab"));
    NomeiaCampo(DBGridEstab, QStringLiteral("Estabelecimentos"));
    DBGridEstab->setHorizontalHeaderLabels({QStringLiteral("CNPJ/CEI"), QStringLiteral("Prefixo"),
                                            QStringLiteral("Razão Social"), QStringLiteral("CEI Vinculado"),
                                            QStringLiteral("Empregados")});
    // The name takes the width the other columns leave.
    PreparaListaLinhas(DBGridEstab, ColRazao);

    auto *localizar = new QGroupBox(QStringLiteral("Localizar por"), this);
    // The captions above their fields, as in the employee list: beside them they left the name a few letters
    // of a small screen.
    auto *ll = new QGridLayout(localizar);
    ll->addWidget(RotuloDe(QStringLiteral("Inscrição CNPJ/CEI"), mdInscricao, localizar), 0, 0);
    ll->addWidget(mdInscricao, 1, 0);
    ll->addWidget(RotuloDe(QStringLiteral("Razão Social"), edRazao, localizar), 0, 1);
    ll->addWidget(edRazao, 1, 1);
    ll->setColumnStretch(1, 1);
    // A minimum width measured on sixteen 'X' characters, so the name edit keeps room even on a
    // narrow window.
    edRazao->setMinimumWidth(LarguraParaTexto(edRazao, QString(16, QLatin1Char('X'))));

    auto botao = [&](const char *nome, const QString &legenda, QWidget *pai) {
        auto *b = new QPushButton(legenda, pai);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    // Two button panels share the left side; showEvent shows only the one that belongs to the
    // current mode.
    paAbrir = new QWidget(this);
    paAbrir->setObjectName(QStringLiteral("paAbrir"));
    BtExibir = botao("BtExibir", QStringLiteral("&Exibir"), paAbrir);
    BtCancelar = botao("BtCancelar", QStringLiteral("&Retornar"), paAbrir);
    auto *la = new QVBoxLayout(paAbrir);
    la->addWidget(BtExibir);
    la->addWidget(BtCancelar);
    la->addStretch();
    paExcluir = new QWidget(this);
    paExcluir->setObjectName(QStringLiteral("paExcluir"));
    btExcluir = botao("btExcluir", QStringLiteral("&Excluir"), paExcluir);
    btCancExcluir = botao("btCancExcluir", QStringLiteral("&Retornar"), paExcluir);
    auto *le = new QVBoxLayout(paExcluir);
    le->addWidget(btExcluir);
    le->addWidget(btCancExcluir);
    le->addStretch();

    // An empty letter text stands for the all button: the filters are cleared and the focus goes
    // as on leaving the inscription. Any other text is one or two letters.
    auto *letras = new ColunaLetras(this, [this](const QString &l) { l.isEmpty() ? todos(u'2') : letra(l); });
    SbTodos = letras->SbTodos;

    auto *centro = new QVBoxLayout;
    centro->addWidget(paAnoBase);
    centro->addWidget(localizar);
    centro->addWidget(DBGridEstab, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(paAbrir);
    layout->addWidget(paExcluir);
    layout->addLayout(centro, 1);
    layout->addWidget(letras);
    TamanhoInicial(*this, QSize(780, 500), QSize(850, 550));
    setBotoesSaida({BtCancelar, btCancExcluir});
    // Qt's focus chain skips the hidden panel's buttons, so Tab goes from the edits through the
    // shown panel and then to the table.
    const QList<QWidget *> ordem{mdInscricao, edRazao, BtExibir, BtCancelar, btExcluir, btCancExcluir, DBGridEstab};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Every keystroke in either edit refills the table; m_montando stops this while the code
    // clears the edits.
    connect(mdInscricao, &QLineEdit::textChanged, this, Protegido([this] { pMontaQuery(); }));
    connect(edRazao, &QLineEdit::textChanged, this, Protegido([this] { pMontaQuery(); }));
    // Unless the focus went to a Retornar button or to the table, the table is refilled. The focus
    // then goes to the name when no inscription was typed, and otherwise by the rows found.
    aoSair(mdInscricao, [this] {
        if (focoNaSaida())
            return;
        pMontaQuery();
        pSetaFoco(u'2');
    });
    // A typed name also checks the all button before the refill; the focus then goes by the rows
    // found.
    aoSair(edRazao, [this] {
        if (focoNaSaida())
            return;
        if (!edRazao->text().trimmed().isEmpty())
            SbTodos->setChecked(true);
        pMontaQuery();
        pSetaFoco(u'3');
    });
    connect(BtExibir, &QPushButton::clicked, this, Protegido([this] { BtExibirClick(); }));
    connect(btExcluir, &QPushButton::clicked, this, Protegido([this] { btExcluirClick(); }));
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btCancExcluir, &QPushButton::clicked, this, [this] { reject(); });
    // A double click acts as the mode's main button.
    connect(DBGridEstab, &QTableWidget::cellDoubleClicked, this, Protegido([this] {
                ModoExclusao ? btExcluirClick() : BtExibirClick();
            }));
}

// The focus as it stands: the control entered already has it when the edit's exit check runs. Letting the
// pending events run here would hand the keys typed ahead to the controls they cross, in the middle of
// the check.
bool TfmConEstab::focoNaSaida() const
{
    // Exibir and Excluir are not among these, so leaving an edit for either of them refilters the
    // table first.
    const QWidget *w = QApplication::focusWidget();
    return w == BtCancelar || w == btCancExcluir || w == DBGridEstab;
}

// Reads every record of q into a fresh table, row by row, and closes q. The count loses its
// padding: "000001" shows as 1, and a blank count stays blank. When any row was read, the first
// one becomes current.
void TfmConEstab::leConsulta(Query &q)
{
    DBGridEstab->setRowCount(0);
    int linha = 0;
    for (; !q.Eof(); q.Next()) {
        const QString inscricao = q.FieldByName(QStringLiteral("coCgcCeiEstabelecimento")).AsString();
        const QString tipo = q.FieldByName(QStringLiteral("InInscrEstabelecimento")).AsString();
        DBGridEstab->insertRow(linha);
        auto *item = new QTableWidgetItem(InscricaoMostradaEstab(inscricao, tipo));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setData(PapelAno, q.FieldByName(QStringLiteral("anbase")).AsString());
        item->setData(PapelInscricao, inscricao);
        item->setData(PapelTipo, tipo);
        DBGridEstab->setItem(linha, ColInscricao, item);
        auto *prefixo = new QTableWidgetItem(q.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).AsString());
        prefixo->setTextAlignment(Qt::AlignCenter);
        DBGridEstab->setItem(linha, ColPrefixo, prefixo);
        DBGridEstab->setItem(linha, ColRazao,
                             new QTableWidgetItem(q.FieldByName(QStringLiteral("NoRazaoEstabelecimento")).AsString()));
        DBGridEstab->setItem(linha, ColCei, new QTableWidgetItem(CeiVinculadoMostradoEstab(
                                                 q.FieldByName(QStringLiteral("CoCgcVinculado")).AsString())));
        // The count is stored zero-padded ("000001"): shown as a number.
        const QString vinculos = q.FieldByName(QStringLiteral("NuVinculosEstabelecimento")).AsString().trimmed();
        auto *empregados = new QTableWidgetItem(vinculos.isEmpty() ? QString() : QString::number(vinculos.toInt()));
        empregados->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGridEstab->setItem(linha, ColEmpregados, empregados);
        ++linha;
    }
    q.Close();
    if (linha > 0)
        DBGridEstab->setCurrentCell(0, 0);
}

// Lists the year after the base year unless ListaAnoBase is set, and falls back to the base year
// when that year has no rows. With base year N and ListaAnoBase false, N+1 is tried first, then N.
// The label always shows N. When neither year has rows, the table empties and the dialog closes.
void TfmConEstab::ListaCompleta()
{
    SbTodos->setChecked(true);
    const int ano = Configuracao().AnoBase + (ListaAnoBase ? 0 : 1);
    paAnoBase->setText(QStringLiteral("Declaração Ano-Base %1").arg(Configuracao().AnoBase));
    Query q;
    ListaAnoEstab(q, QString::number(ano));
    if (q.IsEmpty())
        ListaAnoEstab(q, QString::number(Configuracao().AnoBase));
    if (q.IsEmpty()) {
        q.Close();
        DBGridEstab->setRowCount(0);
        // Closed once the showing has finished.
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    leConsulta(q);
}

// Ignored while the code clears the edits. It sets ListaAnoBase, so every later ListaCompleta
// lists the base year itself. The letters in m_filtro stay in force beside what the edits hold.
void TfmConEstab::pMontaQuery()
{
    if (m_montando)
        return;
    m_filtro.inscricao = mdInscricao->textoArmazenado();
    m_filtro.razao = edRazao->text();
    ListaAnoBase = true;
    Query q;
    MontaQueryEstab(q, QString::number(Configuracao().AnoBase), m_filtro);
    leConsulta(q);
}

// '1' goes to the inscription, and '2' goes to the name when the inscription is blank. Otherwise
// the focus goes by rows. One row puts it on Excluir or Exibir, depending on the mode, and several
// put it on the table. With no rows it goes to Exibir in open mode and stays where it was in
// deletion mode.
void TfmConEstab::pSetaFoco(QChar c)
{
    if (c == u'1') {
        mdInscricao->setFocus();
        return;
    }
    if (c == u'2' && mdInscricao->textoArmazenado().trimmed().isEmpty()) {
        edRazao->setFocus();
        return;
    }
    const int linhas = DBGridEstab->rowCount();
    if (linhas == 1)
        (ModoExclusao ? btExcluir : BtExibir)->setFocus();
    else if (linhas > 1)
        DBGridEstab->setFocus();
    else if (!ModoExclusao)
        BtExibir->setFocus();
}

// The edits are cleared without querying, then "AB" gives letra1 "A" and letra2 "B", while a
// single letter leaves letra2 empty. The focus then goes by the rows found.
void TfmConEstab::letra(const QString &letras)
{
    m_montando = true;
    mdInscricao->clear();
    edRazao->clear();
    m_montando = false;
    m_filtro.letra1 = letras.left(1);
    m_filtro.letra2 = letras.mid(1, 1);
    pMontaQuery();
    pSetaFoco(u'3');
}

// Everything cleared, the base year queried, and the focus placed by `foco`.
void TfmConEstab::todos(QChar foco)
{
    m_montando = true;
    mdInscricao->clear();
    edRazao->clear();
    m_montando = false;
    m_filtro = {};
    SbTodos->setChecked(true);
    pMontaQuery();
    pSetaFoco(foco);
}

// The panel and the cancel button follow ModoExclusao on every showing, so the mode must be set
// before the dialog is shown. The edits are cleared without querying and the filter is reset;
// ListaCompleta then fills the table.
void TfmConEstab::showEvent(QShowEvent *event)
{
    EntryForm::showEvent(event);
    paExcluir->setVisible(ModoExclusao);
    paAbrir->setVisible(!ModoExclusao);
    setBotaoCancelar(ModoExclusao ? btCancExcluir : BtCancelar);
    m_montando = true;
    mdInscricao->clear();
    edRazao->clear();
    m_montando = false;
    m_filtro = {};
    Protege([this] { ListaCompleta(); });
    mdInscricao->setFocus();
}

// Refills the table after a form opened from the list closes, then puts the focus on the
// inscription.
void TfmConEstab::apresenta()
{
    Protege([this] { ListaCompleta(); });
    pSetaFoco(u'1');
}

// Fills chave and tipo from the current row. Returns false when there is no current row or cell.
// It also returns false when the stored inscription is blank, although chave and tipo are filled
// in that case.
bool TfmConEstab::linha(ChaveEstabelecimento &chave, QString &tipo) const
{
    const int l = DBGridEstab->currentRow();
    if (l < 0 || !DBGridEstab->item(l, ColInscricao))
        return false;
    const QTableWidgetItem *item = DBGridEstab->item(l, ColInscricao);
    chave = {item->data(PapelAno).toString(), item->data(PapelInscricao).toString(),
             DBGridEstab->item(l, ColPrefixo)->text()};
    tipo = item->data(PapelTipo).toString();
    return !chave.Inscricao.trimmed().isEmpty();
}

// With no usable row, message 1301 shows and the full list is read. DecideAbertura may ask for the
// inscription type to be chosen, through EscolheTipoInscricao when it is set and with an empty
// choice otherwise. Invalida stops with message 1002. A new type is written through
// CorrigeTipoInscricao before the prefix is judged. The table is refilled afterwards, also when
// AbreEstabelecimento is unset.
void TfmConEstab::BtExibirClick()
{
    ChaveEstabelecimento chave;
    QString tipo;
    if (!linha(chave, tipo)) {
        MostraMensagem(QStringLiteral("1301"));
        todos(u'2');
        return;
    }
    QString tipoNovo;
    AcaoAbrir acao = DecideAbertura(chave.Inscricao, tipo, tipoNovo);
    if (acao == AcaoAbrir::Escolhe)
        acao = DecideEscolha(EscolheTipoInscricao ? EscolheTipoInscricao() : QString(), tipoNovo);
    if (acao == AcaoAbrir::Invalida) {
        MostraMensagem(QStringLiteral("1002"));
        return;
    }
    if (!tipoNovo.isEmpty())
        CorrigeTipoInscricao(chave, tipoNovo);
    if (!PrefixoAceito(chave.Prefixo)) {
        MostraMensagem(QStringLiteral("1052"));
        return;
    }
    if (AbreEstabelecimento) {
        // Hidden while the establishment form (and what it opens) is on screen.
        OcultaEnquanto oculta(*this);
        AbreEstabelecimento(chave);
    }
    apresenta();
}

// When no current row has an inscription, it turns to the base year's record stored with an empty
// inscription in bd8emp; when there is no such record, message 1301 shows. It returns without a
// word when no deletion form exists.
void TfmConEstab::btExcluirClick()
{
    ChaveEstabelecimento chave;
    QString tipo;
    if (!linha(chave, tipo)) {
        // A row stored with a blank inscription can still be deleted.
        Table empresa(QStringLiteral("bd8emp"));
        empresa.Open();
        const QString ano = QString::number(Configuracao().AnoBase);
        if (!empresa.FindKey({ano, QString()})) {
            MostraMensagem(QStringLiteral("1301"));
            return;
        }
        chave = {ano, QString(), empresa.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).AsString()};
    }
    if (!fmExcluir)
        return;
    // The deletion form takes the key through these fields before it runs.
    fmExcluir->AnoExclusao = chave.AnBase;
    fmExcluir->InscricaoExclusao = chave.Inscricao;
    fmExcluir->PrefixoExclusao = chave.Prefixo;
    AvisaOperacaoAberta(chave.AnBase, chave.Inscricao, chave.Prefixo);
    {
        OcultaEnquanto oculta(*this);
        ExecutaModal(*fmExcluir);
    }
    apresenta();
}

// Enter or Return in the table acts as the mode's main button and is consumed.
bool TfmConEstab::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && objeto == DBGridEstab) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Protege([this] { ModoExclusao ? btExcluirClick() : BtExibirClick(); });
            return true;
        }
    }
    // ShortcutOverride is accepted too, so that no shortcut claims the key. Only the KeyPress
    // opens a wizard, so each press opens one.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Only while the list is shown, and only for the list itself or one of its children.
        if (k->modifiers() == Qt::AltModifier
            && (k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4 || k->key() == Qt::Key_F5)
            && isVisible() && (objeto == this || (objeto->isWidgetType() && isAncestorOf(static_cast<QWidget *>(objeto))))) {
            // The bulk wizards' keys, taken before any control (or the desktop's Alt+F4) sees them.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                abreAssistente(k->key());
            return true;
        }
    }
    return EntryForm::eventFilter(objeto, event);
}

// Handles the same keys when they reach the dialog itself rather than passing through the filter.
void TfmConEstab::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::AltModifier
        && (event->key() == Qt::Key_F3 || event->key() == Qt::Key_F4 || event->key() == Qt::Key_F5)) {
        event->accept();
        abreAssistente(event->key());
        return;
    }
    EntryForm::keyPressEvent(event);
}

// The filter, the keys and the menu all go through here, so the wizard never runs inside their
// handlers.
void TfmConEstab::abreAssistente(int tecla)
{
    // Opened once the key's own handling is over, so that the wizard's window becomes the active one.
    QMetaObject::invokeMethod(this, [this, tecla] { Protege([this, tecla] { executaAssistente(tecla); }); },
                              Qt::QueuedConnection);
}

// F3 picks the transfer, F4 the deletion, and any other key the link-code change.
void TfmConEstab::executaAssistente(int tecla)
{
    const AssistenteVinculos qual = tecla == Qt::Key_F3   ? AssistenteVinculos::Transferencia
                                    : tecla == Qt::Key_F4 ? AssistenteVinculos::Exclusao
                                                          : AssistenteVinculos::CodigoVinculo;
    // The list hides while the wizard runs and then closes: the establishments may have changed.
    std::unique_ptr<TfmAssistente> assistente = CriaAssistenteVinculos(qual, this);
    assistente->inicia();
    OcultaJanela(*this);
    ExecutaModal(*assistente);
    // The wizard is destroyed before the list closes. The qualified call runs QDialog's own done,
    // not any override of it.
    assistente.reset();
    QDialog::done(QDialog::Rejected);
}

// The text after the tab shows as each item's key. Each action queues its wizard, as the keys do.
void TfmConEstab::contextMenuEvent(QContextMenuEvent *event)
{
    // The bulk wizards from the menu too, for desktops that keep Alt+F4 (or the others) for themselves.
    QMenu menu(this);
    const struct {
        const char *nome;
        const char *texto;
        int tecla;
    } itens[] = {{"acTransferir", "Transferir empregados para outra inscrição...\tAlt+F3", Qt::Key_F3},
                 {"acExcluirMultiplos", "Excluir múltiplos empregados/servidores...\tAlt+F4", Qt::Key_F4},
                 {"acAlterarVinculo", "Alterar código de vínculo de todos os empregados/servidores...\tAlt+F5",
                  Qt::Key_F5}};
    for (const auto &item : itens) {
        QAction *acao = menu.addAction(QString::fromUtf8(item.texto));
        acao->setObjectName(QLatin1String(item.nome));
        const int tecla = item.tecla;
        connect(acao, &QAction::triggered, this, [this, tecla] { abreAssistente(tecla); });
    }
    // MostraMenu, when it is set, shows the menu instead of QMenu::exec.
    if (MostraMenu)
        MostraMenu(menu, event->globalPos());
    else
        menu.exec(event->globalPos());
}

} // namespace gdvorn
