/*
 * Fills combo boxes and check lists with the lines that ugListas builds, and reads back what the
 * user checked. Every check-list filler goes through preencheLista, so each line arrives as an
 * unchecked, checkable item. CarregaEstabelecimentosLista then pairs row i with key i from the
 * same call.
 */
#include "app/ufmListas.h"

#include "app/ugListas.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>

namespace gdvorn {

namespace {

void preencheLista(QListWidget *lista, const QStringList &linhas)
{
    lista->clear();
    for (const QString &linha : linhas) {
        auto *item = new QListWidgetItem(linha, lista);
        // OR-ing the checkable flag into the item's existing flags gives it a check box without
        // dropping its other flags.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

} // namespace

void CarregaEstabelecimentosCombo(QComboBox *combo, const QString &ano, const QString &opcao)
{
    combo->clear();
    combo->addItems(LinhasEstabelecimentosCombo(ano, opcao));
}

void CarregaEstabelecimentosLista(QListWidget *lista, const QString &ano, const QString &opcao,
                                  const QString &ordem)
{
    QList<ChaveEstabelecimento> chaves;
    preencheLista(lista, LinhasEstabelecimentosLista(ano, opcao, ordem, &chaves));
    // Row i takes key i, so the keys must come back one per line and in line order.
    for (int i = 0; i < lista->count(); ++i) {
        const ChaveEstabelecimento &c = chaves.at(i);
        lista->item(i)->setData(Qt::UserRole, QStringList{c.AnBase, c.Inscricao, c.Prefixo});
    }
}

void CarregaEmpregados(QListWidget *lista, const QString &ano, const QString &inscricao, const QString &ordem,
                       const QString &prefixo)
{
    preencheLista(lista, LinhasEmpregados(ano, inscricao, ordem, prefixo));
}

int ItensMarcados(const QListWidget *lista, QStringList &itens)
{
    itens.clear();
    for (int i = 0; i < lista->count(); ++i) {
        // The text is cut to LarguraItemMarcado characters, so only the leading columns of each
        // line are returned.
        const QListWidgetItem *item = lista->item(i);
        if (item->checkState() == Qt::Checked)
            itens << item->text().left(LarguraItemMarcado);
    }
    return int(itens.size());
}

int LarguraMaiorItem(const QListWidget *lista)
{
    int maior = 0;
    for (int i = 0; i < lista->count(); ++i)
        maior = std::max(maior, int(lista->item(i)->text().size()));
    return maior;
}

} // namespace gdvorn
