// The painted output: PDF pages match the text pages, the status window follows the pages made or
// printed, and the preview window's menu and help.

#include "app/QtRelatorio.h"

#include "app/QtDialogoArquivo.h"
#include "app/ugExcecao.h"

#include "ConteudoArquivo.h"
#include "MontagemTemporaria.h"
#include "ProcessoFilho.h"
#include "ScriptedHelp.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace gdvorn;

namespace {

GeraPaginas tresPaginas()
{
    return [](DestinoPaginas &d) {
        MontadorRelatorio m(d, QStringLiteral("Título"), QStringLiteral("2010"), QStringLiteral("v"));
        for (int i = 0; i < 3; ++i) {
            m.texto(QStringLiteral("página com um texto bem mais longo que o espaço da célula ") + QString(80, QLatin1Char('W')));
            m.novaPagina();
        }
        m.termina();
    };
}

// The preview shown with its pages made: making them shows the status window for a moment, after which the
// preview is the active window again.
bool mostraComPaginas(TfmVisualizacao &v)
{
    v.show();
    if (!QTest::qWaitForWindowActive(&v))
        return false;
    v.Visualizador->updatePreview();
    v.activateWindow();
    return QTest::qWaitForWindowActive(&v);
}

// The report output of the program while it lives, as the program installs its own.
class SaidaInstalada : public QtSaidaRelatorio {
public:
    SaidaInstalada() { m_anterior = setSaidaRelatorio(this); }
    ~SaidaInstalada() override { setSaidaRelatorio(m_anterior); }

private:
    SaidaRelatorio *m_anterior = nullptr;
};

class SaidaSemDialogos : public SaidaInstalada {
public:
    QString arquivo;
    bool impressora = true;
    bool haImpressora() override { return impressora; }
    ArquivoEscolhido escolheArquivo(QWidget *) override
    {
        return {arquivo, arquivo.endsWith(QLatin1String(".txt")) ? FormatoRelatorio::Texto : FormatoRelatorio::Pdf};
    }
    // The printer "chosen" prints into a PDF file.
    bool escolheImpressora(QPrinter &impressora) override
    {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        return true;
    }
};

// A printer chosen in the dialog on `papel`, whose print system gives `resposta`: records each job handed
// to it (its name and the PDF file's bytes) and never reaches a real print system.
class ImpressoraDeTeste : public SaidaInstalada {
public:
    bool impressora = true;
    QPageSize papel{QPageSize::A4};
    RespostaImpressao resposta{true, false, QString()};
    int dialogos = 0;
    QStringList trabalhos;
    QList<QByteArray> arquivos;

    bool haImpressora() override { return impressora; }
    bool escolheImpressora(QPrinter &p) override
    {
        ++dialogos;
        p.setPrinterName(QStringLiteral("PDF"));
        p.setPageSize(papel);
        return true;
    }
    RespostaImpressao enviaImpressora(QPrinter &, const QString &arquivoPdf, const QString &titulo) override
    {
        trabalhos << titulo;
        QFile f(arquivoPdf);
        arquivos << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        return resposta;
    }
};

// Keeps the pages themselves.
struct GravadorDePaginas : DestinoPaginas {
    QList<Pagina> paginas;
    void pagina(const Pagina &p) override { paginas << p; }
};

int paginasPdf(const QByteArray &pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// What the status window reads once each page is handed on: three pages, and after them what it read.
GeraPaginas tresPaginasLendoEstado(QStringList &lido)
{
    return [&lido](DestinoPaginas &d) {
        const auto estado = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("fmEstadoRelatorio") && w->isVisible())
                    return w->windowTitle() + QLatin1String(": ") + w->findChild<QLabel *>(QStringLiteral("lbEstado"))->text();
            return QStringLiteral("sem janela");
        };
        for (int i = 1; i <= 3; ++i) {
            Pagina p;
            p.numero = i;
            d.pagina(p);
            lido << estado();
        }
    };
}

} // namespace

class tst_QtRelatorio : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void pdfTemUmaPaginaPorPaginaDeTexto()
    {
        QBuffer saida;
        QVERIFY(saida.open(QIODevice::WriteOnly));
        QCOMPARE(GravaPdf(saida, QStringLiteral("r"), tresPaginas()), 3);
        const QByteArray pdf = saida.data();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(paginasPdf(pdf), 3);
    }

    void janelaDeEstado_data()
    {
        QTest::addColumn<int>("destino");
        QTest::addColumn<QString>("texto");
        QTest::newRow("pdf") << int(DestinoRelatorio::Arquivo) << "Gerando página %1";
        QTest::newRow("impressora") << int(DestinoRelatorio::Impressora) << "Imprimindo página %1";
    }
    void janelaDeEstado()
    {
        QFETCH(int, destino);
        QFETCH(QString, texto);
        SaidaSemDialogos saida;
        saida.arquivo = m_dir.filePath(QStringLiteral("estado.pdf"));
        TRvSystem sistema;
        sistema.Destino = DestinoRelatorio(destino);
        sistema.ArquivoSaida = saida.arquivo;
        QStringList lido;
        saida.executa(sistema, QStringLiteral("r"), tresPaginasLendoEstado(lido));
        QStringList esperado;
        for (int i = 1; i <= 3; ++i)
            esperado << QStringLiteral("Report Status: ") + texto.arg(i);
        QCOMPARE(lido, esperado);
        QVERIFY(QFile::exists(saida.arquivo));
        // gone with the run
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("fmEstadoRelatorio") || !w->isVisible());
    }

    // A report run asked while the pages of another are being made (a click that a timer delivers while the
    // status window holds the input) does nothing: its preview would take no input under that window.
    void nenhumRelatorioDentroDeOutro()
    {
        struct : SaidaSemDialogos {
            int visualizacoes = 0;
            void visualiza(TRvSystem &, const QString &, const GeraPaginas &) override { ++visualizacoes; }
        } saida;
        saida.arquivo = m_dir.filePath(QStringLiteral("externo.pdf"));
        TRvSystem externo;
        externo.Destino = DestinoRelatorio::Arquivo;
        externo.ArquivoSaida = saida.arquivo;
        TRvSystem interno;
        interno.Destino = DestinoRelatorio::Visualizacao;
        saida.executa(externo, QStringLiteral("externo"), [&](DestinoPaginas &d) {
            saida.executa(interno, QStringLiteral("interno"), tresPaginas());
            tresPaginas()(d);
        });
        QCOMPARE(saida.visualizacoes, 0);
        QVERIFY(QFile::exists(saida.arquivo));
        saida.executa(interno, QStringLiteral("depois"), tresPaginas());
        QCOMPARE(saida.visualizacoes, 1);
    }

    void f1NaVisualizacao()
    {
        test::ScriptedHelp ajuda;
        SaidaSemDialogos saida;
        TRvSystem sistema;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        v.show();
        QTest::keyClick(v.Visualizador, Qt::Key_F1);
        QCOMPARE(ajuda.last(), QStringLiteral("relatorio.html"));
    }

    void visualizacaoSemImprimirQuandoDesligado_data()
    {
        QTest::addColumn<bool>("imprime");
        QTest::newRow("com impressão") << true;
        QTest::newRow("sem impressão") << false;
    }
    void visualizacaoSemImprimirQuandoDesligado()
    {
        QFETCH(bool, imprime);
        SaidaSemDialogos saida;
        TRvSystem sistema;
        sistema.ImprimeDaVisualizacao = imprime;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        QCOMPARE(v.windowTitle(), QStringLiteral("Visualização do Relatório"));
        QCOMPARE(v.findChild<QAction *>(QStringLiteral("Imprimir")) != nullptr, imprime);
        QVERIFY(v.findChild<QAction *>(QStringLiteral("SalvarComo")));
        // Every tool button shows on a 1024-pixel screen.
        const int largura = v.findChild<QToolBar *>(QStringLiteral("BarraVisualizacao"))->sizeHint().width();
        QVERIFY2(largura <= 1024, qPrintable(QString::number(largura)));
        v.Visualizador->updatePreview();
        QCOMPARE(v.Visualizador->pageCount(), 3);
    }

    void teclasDaVisualizacao()
    {
        // Pages, zoom, print and close from the keyboard, wherever the focus stands in the window.
        SaidaSemDialogos saida;
        saida.arquivo = m_dir.filePath(QStringLiteral("teclas.pdf"));
        TRvSystem sistema;
        sistema.ImprimeDaVisualizacao = true;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        QVERIFY(mostraComPaginas(v));
        QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : v.Visualizador;
        const auto pagina = [&] { return v.Visualizador->currentPage(); };
        const auto rotulo = [&] { return v.findChild<QLabel *>(QStringLiteral("lbPagina"))->text(); };
        QCOMPARE(pagina(), 1);
        QCOMPARE(rotulo(), QStringLiteral("Página 1 de 3"));
        QVERIFY(!v.Anterior->isEnabled() && !v.Primeira->isEnabled() && v.Proxima->isEnabled());
        QTest::keyClick(foco, Qt::Key_PageDown);
        QCOMPARE(pagina(), 2);
        QTest::keyClick(foco, Qt::Key_PageDown);
        QTest::keyClick(foco, Qt::Key_PageDown);
        QCOMPARE(pagina(), 3);
        QCOMPARE(rotulo(), QStringLiteral("Página 3 de 3"));
        QVERIFY(!v.Proxima->isEnabled() && !v.Ultima->isEnabled());
        QTest::keyClick(foco, Qt::Key_PageUp);
        QCOMPARE(pagina(), 2);
        QTest::keyClick(foco, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(pagina(), 1);
        QTest::keyClick(foco, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(pagina(), 3);
        // Zoom in and out, then the whole page again.
        const qreal inicial = v.Visualizador->zoomFactor();
        QTest::keyClick(foco, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(v.Visualizador->zoomFactor() > inicial);
        QTest::keyClick(foco, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(foco, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(v.Visualizador->zoomFactor() < inicial);
        QTest::keyClick(foco, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(v.Visualizador->zoomMode(), QPrintPreviewWidget::FitInView);
        // Print (to the scripted printer, a PDF file).
        QTest::keyClick(foco, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(QFile::exists(saida.arquivo));
        // Esc closes.
        QTest::keyClick(foco, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(v.result(), int(QDialog::Rejected));
    }

    // By keyboard and ear: the page takes the focus as the window opens, read as a text named by its place,
    // the page's text as the page model lays it out; Down and Up move its caret from line to line, across the
    // pages' ends; a new page is read from its start; Tab goes through the tool bar's buttons, enabled ones
    // only, and back to the page; Space presses the button with the focus.
    void paginaLidaPeloTeclado()
    {
        SaidaSemDialogos saida;
        TRvSystem sistema;
        sistema.ImprimeDaVisualizacao = true;
        GravadorPaginas texto;
        tresPaginas()(texto);
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        QVERIFY(mostraComPaginas(v));
        QWidget *pagina = QApplication::focusWidget();
        QVERIFY(pagina && v.Visualizador->isAncestorOf(pagina));
        QAccessibleInterface *lida = QAccessible::queryAccessibleInterface(pagina);
        QAccessibleTextInterface *linhas = lida->textInterface();
        QVERIFY(linhas);
        QCOMPARE(lida->text(QAccessible::Name), QStringLiteral("Página 1 de 3"));
        QVERIFY(lida->state().readOnly && lida->state().focused);
        QCOMPARE(linhas->text(0, linhas->characterCount()), texto.textos.at(0));
        QCOMPARE(linhas->cursorPosition(), 0);
        const int segunda = int(texto.textos.at(0).indexOf(QLatin1Char('\n')) + 1);
        // The view moves along, as Down has always scrolled it.
        QScrollBar *rolagem = static_cast<QAbstractScrollArea *>(pagina)->verticalScrollBar();
        const int rolado = rolagem->value();
        QTest::keyClick(pagina, Qt::Key_Down);
        QCOMPARE(linhas->cursorPosition(), segunda);
        QVERIFY2(rolagem->value() > rolado, qPrintable(QStringLiteral("%1 -> %2").arg(rolado).arg(rolagem->value())));
        int inicio = 0, fim = 0;
        QCOMPARE(linhas->textAtOffset(segunda, QAccessible::LineBoundary, &inicio, &fim),
                 texto.textos.at(0).section(QLatin1Char('\n'), 1, 1) + QLatin1Char('\n'));
        QTest::keyClick(pagina, Qt::Key_Up);
        QCOMPARE(linhas->cursorPosition(), 0);
        QTest::keyClick(pagina, Qt::Key_Up);
        QCOMPARE(linhas->cursorPosition(), 0);
        // Past the page's last line, on to the next page's first; back before it, the last line of the page before.
        const int ultima = int(texto.textos.at(0).lastIndexOf(QLatin1Char('\n'), texto.textos.at(0).size() - 2) + 1);
        for (qsizetype i = texto.textos.at(0).count(QLatin1Char('\n')); i > 0; --i)
            QTest::keyClick(pagina, Qt::Key_Down);
        QCOMPARE(lida->text(QAccessible::Name), QStringLiteral("Página 2 de 3"));
        QCOMPARE(linhas->cursorPosition(), 0);
        QTest::keyClick(pagina, Qt::Key_Up);
        QCOMPARE(lida->text(QAccessible::Name), QStringLiteral("Página 1 de 3"));
        QCOMPARE(linhas->cursorPosition(), ultima);
        QTest::keyClick(pagina, Qt::Key_PageDown);
        QCOMPARE(lida->text(QAccessible::Name), QStringLiteral("Página 2 de 3"));
        QCOMPARE(linhas->text(0, linhas->characterCount()), texto.textos.at(1));
        QCOMPARE(linhas->cursorPosition(), 0);
        QTest::keyClick(pagina, Qt::Key_Home, Qt::ControlModifier);
        QStringList ordem;
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *botao = qobject_cast<QToolButton *>(QApplication::focusWidget());
            ordem << (botao ? botao->defaultAction()->objectName() : QStringLiteral("página"));
        } while (QApplication::focusWidget() != pagina && ordem.size() < 12);
        QCOMPARE(ordem, (QStringList{QStringLiteral("Proxima"), QStringLiteral("Ultima"), QStringLiteral("Reduzir"),
                                     QStringLiteral("Ampliar"), QStringLiteral("PaginaInteira"),
                                     QStringLiteral("LarguraPagina"), QStringLiteral("Imprimir"),
                                     QStringLiteral("SalvarComo"), QStringLiteral("Fechar"), QStringLiteral("página")}));
        QTest::keyClick(pagina, Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!v.isVisible());
    }

    void salvarComoTextoOuPdf()
    {
        SaidaSemDialogos saida;
        TRvSystem sistema;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        saida.arquivo = m_dir.filePath(QStringLiteral("r.txt"));
        v.SalvarComo->trigger();
        QFile t(saida.arquivo);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll().count('\f'), 2);
        saida.arquivo = m_dir.filePath(QStringLiteral("s.pdf"));
        v.SalvarComo->trigger();
        QVERIFY(QFile::exists(saida.arquivo));
    }

    // Salvar in the program's save dialog: the type chosen there decides how the report is written, and a
    // name typed without an extension takes that type's; a name typed with the extension of the other type
    // is written as that type, its content and its name agreeing.
    void salvarComoNoTipoEscolhido_data()
    {
        QTest::addColumn<bool>("texto"); // "Plain Text (TXT)" chosen; else the first type, PDF
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<bool>("emTexto"); // written as text; else as PDF
        QTest::newRow("text, no extension") << true << "relatorio" << "relatorio.txt" << true;
        QTest::newRow("PDF, no extension") << false << "relatorio" << "relatorio.pdf" << false;
        QTest::newRow("text, a name with a dot") << true << "erros.2010" << "erros.2010" << true;
        QTest::newRow("text chosen, .pdf typed") << true << "relatorio.pdf" << "relatorio.pdf" << false;
        QTest::newRow("text chosen, .PDF typed") << true << "relatorio.PDF" << "relatorio.PDF" << false;
        QTest::newRow("PDF chosen, .txt typed") << false << "relatorio.txt" << "relatorio.txt" << true;
    }
    void salvarComoNoTipoEscolhido()
    {
        QFETCH(bool, texto);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(bool, emTexto);
        QTemporaryDir dir;
        QtDialogoArquivo dialogo;
        DialogoArquivo *anterior = setDialogoArquivo(&dialogo);
        test::ScriptedModal janelas;
        janelas.then([&](QDialog &d) {
            static_cast<QFileDialog &>(d).setDirectory(dir.path());
            if (texto)
                QTest::keyClick(d.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
            auto *nome = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(nome, digitado);
            QTest::keyClick(nome, Qt::Key_Return);
        });
        SaidaInstalada saida;
        TRvSystem sistema;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        v.SalvarComo->trigger();
        setDialogoArquivo(anterior);
        QCOMPARE(janelas.shown.size(), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{gravado});
        const QByteArray conteudo = test::le(dir.filePath(gravado));
        if (emTexto) {
            QCOMPARE(conteudo.count('\f'), 2);
            QVERIFY(conteudo.contains("Título"));
        } else {
            QCOMPARE(paginasPdf(conteudo), 3);
        }
    }

    // The disk fills up while the report is saved over an earlier one (a file-size limit stands in for
    // it): the earlier file is whole, nothing else is left in the folder, the box says the disk is full
    // and names the file, and the program goes on.
    void salvarComDiscoCheio_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("texto") << "r.txt";
        QTest::newRow("pdf") << "r.pdf";
    }
    void salvarComDiscoCheio()
    {
        QFETCH(QString, nome);
        QTemporaryDir dir;
        SaidaSemDialogos saida;
        saida.arquivo = dir.filePath(nome);
        test::grava(saida.arquivo, "antigo");
        TRvSystem sistema;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        const int codigo = test::emProcessoFilho([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limite{100, 100};
            setrlimit(RLIMIT_FSIZE, &limite);
            test::ScriptedPresenter caixas;
            bool terminou = false;
            const auto anterior = setTerminaPrograma([&] { terminou = true; });
            v.SalvarComo->trigger();
            setTerminaPrograma(anterior);
            const QString esperado = QStringLiteral("Não há espaço livre no disco de destino para gravar o arquivo \"") +
                                     saida.arquivo + QLatin1Char('"');
            _exit(!terminou && caixas.boxes.size() == 1 && caixas.boxes[0].kind == MessageKind::Error &&
                          caixas.boxes[0].text.startsWith(esperado)
                      ? 0
                      : 3);
        });
        QCOMPARE(codigo, 0);
        QCOMPARE(test::le(saida.arquivo), QByteArray("antigo"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{nome});
    }

    // What the print system answers reaches the user: a refusal as an error with its reason, a job held by
    // a stopped printer as a notice, a job taken with no box. From the preview as from a report run to the
    // printer, the job carries the report system's job title. Either way the job holds every page.
    void respostaDaImpressora_data()
    {
        QTest::addColumn<bool>("pelaVisualizacao");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<bool>("parada");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<int>("caixa"); // -1: none
        QTest::addColumn<QStringList>("trechos");
        const int erro = int(MessageKind::Error), informacao = int(MessageKind::Information);
        QTest::newRow("aceito") << true << true << false << "" << -1 << QStringList();
        QTest::newRow("recusado") << true << false << false << "Printer not accepting jobs." << erro
                                  << QStringList{"O relatório não foi impresso", ": Printer not accepting jobs.",
                                                 "Verifique se a impressora está ligada"};
        QTest::newRow("sem motivo") << true << false << false << "" << erro
                                    << QStringList{"O relatório não foi impresso", "Verifique"};
        QTest::newRow("impressora parada") << true << true << true << "Paused" << informacao
                                           << QStringList{"está parada: Paused", "será impresso quando"};
        QTest::newRow("recusado pelo menu") << false << false << false << "Connection refused" << erro
                                            << QStringList{"O relatório não foi impresso", ": Connection refused"};
    }
    void respostaDaImpressora()
    {
        QFETCH(bool, pelaVisualizacao);
        QFETCH(bool, aceito);
        QFETCH(bool, parada);
        QFETCH(QString, motivo);
        QFETCH(int, caixa);
        QFETCH(QStringList, trechos);
        test::ScriptedPresenter caixas;
        ImpressoraDeTeste saida;
        saida.resposta = {aceito, parada, motivo};
        TRvSystem sistema;
        if (pelaVisualizacao) {
            TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
            v.Imprimir->trigger();
        } else {
            sistema.Destino = DestinoRelatorio::Impressora;
            saida.executa(sistema, QStringLiteral("r"), tresPaginas());
        }
        QCOMPARE(saida.trabalhos, QStringList{QStringLiteral("ReportPrinter Report")});
        QCOMPARE(paginasPdf(saida.arquivos.value(0)), 3);
        if (caixa < 0) {
            QVERIFY(caixas.boxes.isEmpty());
            return;
        }
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(int(caixas.boxes[0].kind), caixa);
        for (const QString &trecho : trechos)
            QVERIFY2(caixas.boxes[0].text.contains(trecho), qPrintable(caixas.boxes[0].text));
    }

    // The dialog's print to a file names a file that cannot be written: the user is told which, and the
    // program goes on.
    void imprimirParaArquivoQueNaoAbre()
    {
        test::ScriptedPresenter caixas;
        bool terminou = false;
        const auto anterior = setTerminaPrograma([&] { terminou = true; });
        SaidaSemDialogos saida;
        saida.arquivo = m_dir.filePath(QStringLiteral("não existe/r.pdf"));
        TRvSystem sistema;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        v.Imprimir->trigger();
        setTerminaPrograma(anterior);
        QVERIFY(!terminou);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
        QCOMPARE(caixas.boxes[0].text, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nA pasta \"%2\" não existe.")
                                           .arg(QDir::toNativeSeparators(saida.arquivo),
                                                QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("não existe")))));
    }

    // The dialog's print to a file over an earlier file, on a disk that is full: the box names the file and
    // says the disk is full, the earlier file is whole and nothing is left beside it, and the program goes
    // on; once there is room, the same print puts the report's pages there.
    void imprimirParaArquivoComDiscoCheio_data()
    {
        QTest::addColumn<bool>("pelaVisualizacao");
        QTest::newRow("visualização") << true;
        QTest::newRow("menu") << false;
    }
    void imprimirParaArquivoComDiscoCheio()
    {
        QFETCH(bool, pelaVisualizacao);
        test::MontagemTemporaria disco(1 << 20);
        if (!disco.montada())
            QSKIP("no file system can be mounted here (root is needed): the full disk is not tried");
        SaidaSemDialogos saida;
        saida.arquivo = disco.filePath(QStringLiteral("r.pdf"));
        test::grava(saida.arquivo, "antigo");
        disco.enche();
        test::ScriptedPresenter caixas;
        bool terminou = false;
        const auto anterior = setTerminaPrograma([&] { terminou = true; });
        TRvSystem sistema;
        const auto imprime = [&] {
            if (pelaVisualizacao) {
                TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
                v.Imprimir->trigger();
            } else {
                sistema.Destino = DestinoRelatorio::Impressora;
                saida.executa(sistema, QStringLiteral("r"), tresPaginas());
            }
        };
        imprime();
        QCOMPARE(caixas.textos(), QStringList{TextoSemEspaco(QStringLiteral("o arquivo \"%1\"").arg(QDir::toNativeSeparators(saida.arquivo)))});
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
        QCOMPARE(test::le(saida.arquivo), QByteArray("antigo"));
        QCOMPARE(QDir(disco.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.pdf")});

        disco.esvazia();
        caixas.boxes.clear();
        imprime();
        setTerminaPrograma(anterior);
        QVERIFY(!terminou);
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(paginasPdf(test::le(saida.arquivo)), 3);
    }

    // A print to a file killed half way, as by a power cut, leaves the earlier file of that name whole and
    // nothing else under its name.
    void imprimirParaArquivoMortoNoMeio()
    {
        QTemporaryDir dir;
        SaidaSemDialogos saida;
        saida.arquivo = dir.filePath(QStringLiteral("r.pdf"));
        test::grava(saida.arquivo, "antigo");
        const int codigo = test::emProcessoFilho([&] {
            test::ScriptedPresenter caixas;
            TRvSystem sistema;
            sistema.Destino = DestinoRelatorio::Impressora;
            saida.executa(sistema, QStringLiteral("r"), [](DestinoPaginas &d) {
                MontadorRelatorio m(d, QStringLiteral("Título"), QStringLiteral("2010"), QStringLiteral("v"));
                for (int i = 0; i < 2; ++i) {
                    m.texto(QString(200, QLatin1Char('W')));
                    m.novaPagina();
                }
                std::raise(SIGKILL);
            });
        });
        QCOMPARE(codigo, -1);
        QCOMPARE(test::le(saida.arquivo), QByteArray("antigo"));
    }

    // The print dialog and the preview are the program's modal windows: shown through its one modal seam
    // (centred, scriptable), the preview maximised; a dialog given up prints nothing.
    void dialogosPelaJanelaModal()
    {
        test::ScriptedModal janelas;
        bool dialogo = false;
        bool maximizada = false;
        janelas.then([&](QDialog &d) { dialogo = qobject_cast<QPrintDialog *>(&d) != nullptr; });
        janelas.then([&](QDialog &d) { maximizada = d.windowState().testFlag(Qt::WindowMaximized); });
        struct : ImpressoraDeTeste {
            bool escolheImpressora(QPrinter &p) override { return QtSaidaRelatorio::escolheImpressora(p); }
        } saida;
        TRvSystem sistema;
        sistema.Destino = DestinoRelatorio::Impressora;
        saida.executa(sistema, QStringLiteral("r"), tresPaginas());
        sistema.Destino = DestinoRelatorio::Visualizacao;
        saida.executa(sistema, QStringLiteral("r"), tresPaginas());
        QCOMPARE(janelas.shown, (QStringList{QStringLiteral("dlgImpressao"), QStringLiteral("fmVisualizacao")}));
        QVERIFY(dialogo);
        QVERIFY(maximizada);
        QVERIFY(saida.trabalhos.isEmpty());
    }

    // The print system goes away while a preview is open: Imprimir says so as every report does, opens no
    // dialog (whose only choice would write a file nobody asked for) and prints no more from this run.
    void visualizacaoPerdeAImpressora()
    {
        test::ScriptedPresenter caixas;
        ImpressoraDeTeste saida;
        TRvSystem sistema;
        TfmVisualizacao v(saida, sistema, QStringLiteral("r"), tresPaginas());
        QVERIFY(v.Imprimir->isEnabled());
        saida.impressora = false;
        v.Imprimir->trigger();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não é possível imprimir: não há impressoras instaladas.")});
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Warning);
        QCOMPARE(saida.dialogos, 0);
        QVERIFY(saida.trabalhos.isEmpty());
        QVERIFY(!v.Imprimir->isEnabled());
        QVERIFY(!sistema.ImprimeDaVisualizacao);
        // not the save button's picture
        QVERIFY(v.Imprimir->icon().pixmap(16).toImage() != v.SalvarComo->icon().pixmap(16).toImage());
    }

    // On Letter, shorter than A4, the pages are laid out on the sheet chosen: its size in the file handed
    // over, and every item, the footer's rule and "Página N" above all, inside it.
    void paginasNoPapelEscolhido()
    {
        ImpressoraDeTeste saida;
        saida.papel = QPageSize(QPageSize::Letter);
        TRvSystem sistema;
        sistema.Destino = DestinoRelatorio::Impressora;
        saida.executa(sistema, QStringLiteral("r"), tresPaginas());
        const QByteArray pdf = saida.arquivos.value(0);
        QCOMPARE(paginasPdf(pdf), 3);
        static const QRegularExpression folhaCarta(QStringLiteral("/MediaBox \\[0 0 612(\\.0+)? 792(\\.0+)?\\]"));
        QCOMPARE(int(QString::fromLatin1(pdf).count(folhaCarta)), 3);

        GravadorDePaginas paginas;
        tresPaginas()(paginas);
        const QSizeF carta = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        for (const Pagina &p : std::as_const(paginas.paginas)) {
            bool rodape = false;
            for (const ItemPagina &i : p.itens) {
                const QRectF r = i.retanguloMm(carta);
                QVERIFY2(QRectF(QPointF(0, 0), carta).contains(r), qPrintable(i.texto));
                if (i.texto == QStringLiteral("Página %1").arg(p.numero)) {
                    rodape = true;
                    QVERIFY(r.bottom() <= carta.height() - MargemMm + 0.01);
                }
            }
            QVERIFY(rodape);
        }
    }

    // Every cell of a detail band prints in the band's font, however full its cells, and narrower than its
    // cells, so that the next column keeps its distance: on A4 and on Letter.
    void celulasNaFonteDaFaixa_data()
    {
        QTest::addColumn<QPageSize>("papel");
        QTest::newRow("A4") << QPageSize(QPageSize::A4);
        QTest::newRow("Carta") << QPageSize(QPageSize::Letter);
    }
    void celulasNaFonteDaFaixa()
    {
        QFETCH(QPageSize, papel);
        const QSizeF mm = papel.size(QPageSize::Millimeter);
        QImage dispositivo(1, 1, QImage::Format_RGB32);
        dispositivo.setDotsPerMeterX(11811); // 300 dpi, as the PDF
        dispositivo.setDotsPerMeterY(11811);
        struct Celula {
            QString texto;
            int largura;
            bool negrito;
        };
        const QList<Celula> celulas{{QStringLiteral("123.45678.90-1"), 14, false},
                                    {QStringLiteral("WAGNER MMMMMMM DA CONCEIÇÃO WWWWWWWWWWWWW"), 40, false},
                                    {QStringLiteral("01/01/2005"), 10, false},
                                    {QStringLiteral("123456"), 6, false},
                                    {QStringLiteral("Campo"), 5, true},
                                    {QStringLiteral("Vínculos"), 9, true},
                                    {QStringLiteral("Encerram."), 10, true}};
        QList<double> tamanhos;
        for (const Celula &c : celulas) {
            ItemPagina i;
            i.texto = c.texto;
            i.largura = c.largura;
            i.negrito = c.negrito;
            const double largura = i.retanguloMm(mm).width() * 300 / 25.4;
            const QFont f = FonteItem(i, largura, mm, dispositivo);
            tamanhos << f.pointSizeF();
            QVERIFY2(QFontMetricsF(f, &dispositivo).horizontalAdvance(c.texto) <= largura, qPrintable(c.texto));
        }
        for (double t : std::as_const(tamanhos))
            QCOMPARE(t, tamanhos.first());
    }
};

QTEST_MAIN(tst_QtRelatorio)
#include "tst_QtRelatorio.moc"
