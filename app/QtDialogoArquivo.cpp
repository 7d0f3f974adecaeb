#include "app/QtDialogoArquivo.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace gdvorn {

namespace {

// The list's sizes, kinds and dates in the dialog's language: the toolkit's file model writes them in the
// system's, whatever the dialog's.
class ListaNoIdioma : public QIdentityProxyModel {
public:
    ListaNoIdioma(const QLocale &idioma, QObject *pai) : QIdentityProxyModel(pai), m_idioma(idioma) {}
    QVariant data(const QModelIndex &indice, int papel) const override
    {
        const auto *arquivos = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (papel == Qt::DisplayRole && arquivos) {
            const QModelIndex origem = mapToSource(indice);
            if (indice.column() == 1 && !arquivos->isDir(origem))
                return m_idioma.formattedDataSize(arquivos->size(origem));
            if (indice.column() == 2) {
                if (arquivos->isDir(origem))
                    return QStringLiteral("Pasta");
                const QString extensao = arquivos->fileInfo(origem).suffix().toUpper();
                return extensao.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + extensao;
            }
            if (indice.column() == 3)
                return m_idioma.toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(indice, papel);
    }

private:
    QLocale m_idioma;
};

} // namespace

QString QtDialogoArquivo::escolhe(QWidget *pai, const PedidoArquivo &pedido, int *tipo)
{
    QFileDialog d(pai, pedido.titulo);
    // The toolkit's own dialog, in Portuguese: its texts through the program's translations, the dates and
    // sizes of its list through its locale (the system's may be any). Shown as every other window is.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    d.setProxyModel(new ListaNoIdioma(d.locale(), &d));
    if (auto *lista = d.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // Whole names of the program's files (a declaration's has 32 characters), kinds and dates, and a
        // window wide enough for them.
        QHeaderView *colunas = lista->header();
        const auto cabe = [&](int coluna, const QString &exemplo, int folga) {
            const int largura = lista->fontMetrics().horizontalAdvance(exemplo) + folga;
            colunas->resizeSection(coluna, std::max(colunas->sectionSize(coluna), largura));
        };
        cabe(0, QStringLiteral("Vorn2010_112223330001810101G.dec"), lista->iconSize().width() + 32);
        cabe(2, QStringLiteral("Arquivo BKP"), 24);
        cabe(3, d.locale().toString(QDateTime(QDate(2010, 12, 31), QTime(23, 59)), QLocale::ShortFormat), 24);
        int todas = 0;
        for (int i = 0; i < colunas->count(); ++i)
            todas += colunas->sectionSize(i);
        d.resize(std::max(d.width(), todas + 200), d.height());
    }
    d.setAcceptMode(pedido.tipo == PedidoArquivo::Salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(pedido.tipo == PedidoArquivo::Salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // "Descrição|padrões|Descrição|padrões…", the patterns separated by ';': each pattern also matches in
    // lower case on a case-sensitive file system, and "*.*" means every file, as it does on the desktop
    // the filters were written for.
    const QStringList partes = pedido.filtro.split(QLatin1Char('|'));
    QStringList filtros, extensoes;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QStringList padroes;
        for (const QString &padrao : partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = padrao.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : padrao.trimmed();
            padroes << p;
            if (p.toLower() != p)
                padroes << p.toLower();
        }
        filtros << QStringLiteral("%1 (%2)").arg(partes[i], padroes.join(QLatin1Char(' ')));
        const QString primeiro = padroes.value(0);
        extensoes << (primeiro.startsWith(QLatin1String("*.")) && primeiro.indexOf(QLatin1Char('*'), 1) < 0
                          ? primeiro.mid(2)
                          : QString());
    }
    if (!filtros.isEmpty())
        d.setNameFilters(filtros);
    // A name typed without an extension takes the type chosen's: "relatorio" saved as "Plain Text (TXT)"
    // is relatorio.txt, not the first type's.
    d.setDefaultSuffix(pedido.extensaoPadrao);
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&](const QString &filtro) {
        const QString extensao = extensoes.value(filtros.indexOf(filtro));
        d.setDefaultSuffix(extensao.isEmpty() ? pedido.extensaoPadrao : extensao);
    });
    d.setOption(QFileDialog::DontConfirmOverwrite, !pedido.confirmaSobrescrita);
    // Its folder and type boxes are named by their captions: the toolkit names them by the folder and the filter.
    for (const auto &[rotulo, caixa] : {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}})
        Rotula(d.findChild<QLabel *>(QLatin1String(rotulo)), d.findChild<QComboBox *>(QLatin1String(caixa)));
    if (!pedido.nomeInicial.isEmpty()) {
        d.setDirectory(QFileInfo(pedido.nomeInicial).absolutePath());
        d.selectFile(QFileInfo(pedido.nomeInicial).fileName());
    } else if (!pedido.pastaInicial.isEmpty()) {
        d.setDirectory(pedido.pastaInicial);
    }
    if (ExecutaModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    const QFileInfo arquivo(d.selectedFiles().constFirst());
    if (tipo) {
        // A name typed with the extension of a type offered is of that type, whichever was chosen in the
        // box ("relatorio.pdf" with "Plain Text (TXT)" chosen is a PDF), so the file's content and its
        // name agree, and the name the dialog confirmed an overwrite of is the one written. Any other
        // name is of the type chosen.
        *tipo = std::max(0, int(filtros.indexOf(d.selectedNameFilter())));
        const QString sufixo = arquivo.suffix();
        for (qsizetype i = 0; i < extensoes.size(); ++i)
            if (!sufixo.isEmpty() && sufixo.compare(extensoes.at(i), Qt::CaseInsensitive) == 0)
                *tipo = int(i);
    }
    return arquivo.absoluteFilePath();
}

} // namespace gdvorn
