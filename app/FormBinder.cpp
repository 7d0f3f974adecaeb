/*
 * Binds form widgets to fields of one table by field name and copies values both ways. liga
 * records each link, limits text widgets to the catalogue's field width, and hooks the change
 * signal so a user edit is written to the field while the table is in Edit or Insert state.
 * carrega fills widgets from the current row with m_carregando raised so those hooks do not write
 * back, and grava copies widgets into fields. Controls are always tested as BoundControl, then
 * QCheckBox, then QLineEdit; other widgets are linked but never copied.
 */
#include "app/FormBinder.h"

#include "app/base/Schema.h"

#include <QCheckBox>
#include <QLineEdit>

namespace gdvorn {

bool FormBinder::emEdicao() const
{
    return m_tabela && (m_tabela->State() == DataSetState::Edit || m_tabela->State() == DataSetState::Insert);
}

void FormBinder::liga(QWidget *controle, const QString &campo)
{
    m_ligacoes.append({controle, campo});
    auto aoMudar = [this, controle] {
        // m_carregando is true only inside carregaUm, so values put in by loading are not written
        // back into the row.
        if (!m_carregando && emEdicao())
            grava(controle);
    };
    // The width comes from the catalogue, not from the table: a form binds its edits when it is built, mostly
    // before its table is opened, and an edit without its width would show more than the row keeps.
    int largura = 0;
    bool palavras = false;
    if (const TableDef *t = m_tabela ? Schema::table(m_tabela->TableName()) : nullptr) {
        const FieldDef *f = t->field(campo);
        // Only text fields get a width; for other types, or a field absent from the catalogue,
        // largura stays 0 and no limit is set.
        if (f && f->type == FieldType::Text) {
            largura = f->width;
            palavras = f->holdsWords();
        }
    }
    if (auto *b = dynamic_cast<BoundControl *>(controle)) {
        if (largura > 0)
            b->defineLargura(largura, palavras);
        b->aoAlterar(aoMudar);
    } else if (auto *c = qobject_cast<QCheckBox *>(controle)) {
        QObject::connect(c, &QCheckBox::toggled, c, aoMudar);
    } else if (auto *e = qobject_cast<QLineEdit *>(controle)) {
        if (largura > 0)
            e->setMaxLength(largura);
        // textEdited fires only on user typing, not on setText, whereas QCheckBox::toggled also
        // fires from setChecked.
        QObject::connect(e, &QLineEdit::textEdited, e, aoMudar);
    }
}

QString FormBinder::campo(const QWidget *controle) const
{
    const Ligacao *l = ligacao(controle);
    return l ? l->campo : QString();
}

const FormBinder::Ligacao *FormBinder::ligacao(const QWidget *controle) const
{
    for (const Ligacao &l : m_ligacoes)
        if (l.controle == controle)
            return &l;
    return nullptr;
}

void FormBinder::carregaUm(const Ligacao &l)
{
    if (!l.controle)
        return;
    const Field f = m_tabela->FieldByName(l.campo);
    m_carregando = true;
    if (auto *b = dynamic_cast<BoundControl *>(l.controle.data()))
        b->mostraArmazenado(f.AsString());
    else if (auto *c = qobject_cast<QCheckBox *>(l.controle))
        c->setChecked(f.AsBoolean());
    else if (auto *e = qobject_cast<QLineEdit *>(l.controle))
        e->setText(f.AsString());
    m_carregando = false;
}

void FormBinder::gravaUm(const Ligacao &l)
{
    if (!l.controle)
        return;
    Field f = m_tabela->FieldByName(l.campo);
    if (auto *b = dynamic_cast<BoundControl *>(l.controle.data()))
        f.setAsString(b->textoArmazenado());
    else if (auto *c = qobject_cast<QCheckBox *>(l.controle))
        f.setAsBoolean(c->isChecked());
    else if (auto *e = qobject_cast<QLineEdit *>(l.controle))
        f.setAsString(e->text().trimmed());
}

void FormBinder::carrega()
{
    for (const Ligacao &l : m_ligacoes)
        carregaUm(l);
}

void FormBinder::grava()
{
    for (const Ligacao &l : m_ligacoes)
        gravaUm(l);
}

void FormBinder::carrega(QWidget *controle)
{
    if (const Ligacao *l = ligacao(controle))
        carregaUm(*l);
}

void FormBinder::grava(QWidget *controle)
{
    if (const Ligacao *l = ligacao(controle))
        gravaUm(*l);
}

} // namespace gdvorn
