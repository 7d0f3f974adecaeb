// The program's file dialog: shown as every window is (ExecutaModal, so the tests' executor drives it),
// starting in the folder asked for, and listing dates, sizes and kinds in Portuguese whatever the system's
// locale (the tests run in the "C" one).

#include "app/QtDialogoArquivo.h"

#include "ScriptedModal.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

// Checks that the dialog opened by QtDialogoArquivo::escolhe starts in the folder asked for and
// shows a file's size, kind and date, and a folder's kind, in Brazilian Portuguese. The test fills
// a temporary folder with a 1536-byte file dated 2010-12-31 23:05 and a subfolder. It then queues
// a ScriptedModal step that runs while the dialog is shown and copies the row texts and column
// fits into locals. Those locals are compared only after escolhe returns.
class tst_QtDialogoArquivo : public QObject {
    Q_OBJECT
private slots:
    void listaEmPortugues()
    {
        QTemporaryDir pasta;
        // A name as long as a declaration's.
        QFile arquivo(pasta.filePath(QStringLiteral("Vorn2010_112223330001810101G.bkp")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // 1536 bytes is more than one kibibyte, so the expected size depends on the locale's unit
        // and decimal separator, not on a plain byte count.
        arquivo.write(QByteArray(1536, 'x'));
        arquivo.close();
        const QDateTime quando(QDate(2010, 12, 31), QTime(23, 5));
        // The time is set on a fresh handle after all writing is done, because a later write would
        // move the modification time again.
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        QVERIFY(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
        arquivo.close();

        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("copias")));

        PedidoArquivo pedido;
        pedido.titulo = QStringLiteral("Restaurar arquivo de Backup ...");
        pedido.filtro = QStringLiteral("Backup Files|*.BKP");
        pedido.pastaInicial = pasta.path();
        ScriptedModal modal;
        QString tamanho, data, tipo, tipoPasta, pastaMostrada;
        bool dataInteira = false, nomeInteiro = false;
        modal.then([&](QDialog &d) {
            auto &dialogo = static_cast<QFileDialog &>(d);
            pastaMostrada = dialogo.directory().absolutePath();
            // The row as the dialog's list shows it.
            auto *modelo = dialogo.findChild<QFileSystemModel *>();
            QVERIFY(modelo);
            // The columns are read through the proxy when the dialog has one, since its rows can
            // differ from the source model's. For the same reason, indexes from the file system
            // model are mapped through it below.
            QAbstractItemModel *lista = dialogo.proxyModel() ? static_cast<QAbstractItemModel *>(dialogo.proxyModel()) : modelo;
            QModelIndex linha;
            // The file system model fills in asynchronously, so the test polls until the file's
            // index is valid.
            QTRY_VERIFY((linha = modelo->index(arquivo.fileName())).isValid());
            if (dialogo.proxyModel())
                linha = dialogo.proxyModel()->mapFromSource(linha);
            tamanho = lista->index(linha.row(), 1, linha.parent()).data().toString();
            tipo = lista->index(linha.row(), 2, linha.parent()).data().toString();
            data = lista->index(linha.row(), 3, linha.parent()).data().toString();
            QModelIndex subpasta = modelo->index(pasta.filePath(QStringLiteral("copias")));
            if (dialogo.proxyModel())
                subpasta = dialogo.proxyModel()->mapFromSource(subpasta);
            tipoPasta = lista->index(subpasta.row(), 2, subpasta.parent()).data().toString();
            auto *detalhes = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(detalhes);
            // Each column must be wider than its text (for the name, its text plus the icon), so
            // neither the date nor the long name is cut short.
            dataInteira = detalhes->header()->sectionSize(3) > detalhes->fontMetrics().horizontalAdvance(data);
            nomeInteiro = detalhes->header()->sectionSize(0) >
                          detalhes->fontMetrics().horizontalAdvance(QFileInfo(arquivo).fileName()) + detalhes->iconSize().width();
        });
        QtDialogoArquivo().escolhe(nullptr, pedido);
        // Exactly one dialog was shown, so the step above ran once and every local it fills has
        // been set.
        QCOMPARE(modal.shown.size(), 1);
        QCOMPARE(pastaMostrada, QDir(pasta.path()).absolutePath());
        const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
        QCOMPARE(tamanho, pt.formattedDataSize(1536));
        QCOMPARE(data, pt.toString(quando, QLocale::ShortFormat));
        QVERIFY(dataInteira);
        QVERIFY(nomeInteiro);
        QCOMPARE(tipo, QStringLiteral("Arquivo BKP"));
        QCOMPARE(tipoPasta, QStringLiteral("Pasta"));
    }
};

QTEST_MAIN(tst_QtDialogoArquivo)
#include "tst_QtDialogoArquivo.moc"
