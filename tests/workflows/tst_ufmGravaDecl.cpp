// The recording and rectification wizards driven offscreen from the main window: the pages found by
// object name, the wizard run through the scripted modal executor, boxes through the scripted presenter,
// the save dialog through the scripted file dialog and the reports through the report recorder.

#include "Relatorio/ugRelatorios.h"
#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/base/Schema.h"
#include "app/udmDadosResp.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugDrives.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"
#include "entry/FormEdits.h"
#include "fileformat/ugHashVorn.h"
#include "rules/ugConsistencia.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmRetifDecl.h"

#include "tests/workflows/Imutavel.h"
#include "ConteudoArquivo.h"
#include "EstadoDosControles.h"
#include "FixtureConsistencia.h"
#include "FixtureVinculos.h"
#include "GravadorRelatorios.h"
#include "ProgramFixture.h"
#include "Rajada.h"
#include "RecusaDoMotor.h"
#include "ScriptedFileDialog.h"
#include "ScriptedHelp.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"
#include "TestData.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QtTest>

using namespace gdvorn;

namespace {

const QString kA = QStringLiteral("11222333000181");
const QString kB = QStringLiteral("11222333000262");
const QString kC = QStringLiteral("11222333000343");

// The operator at the diskette drive: asked for disk n, takes the disk out (its files go to
// <guardados>/<n-1>) and puts in an empty one.
class Operador : public test::ScriptedPresenter {
public:
    QString drive;
    QString guardados;

    MessageButton show(MessageKind kind, const QString &text, const QList<MessageButton> &buttons) override
    {
        if (text.startsWith(QLatin1String("Insira o disquete # ")) && !drive.isEmpty()) {
            const QString anterior = QString::number(text.mid(20).section(QLatin1Char('\n'), 0, 0).toInt() - 1);
            QDir().mkpath(guardados + QLatin1Char('/') + anterior);
            for (const QString &f : QDir(drive).entryList(QDir::Files))
                QFile::rename(drive + QLatin1Char('/') + f, guardados + QLatin1Char('/') + anterior + QLatin1Char('/') + f);
        }
        return ScriptedPresenter::show(kind, text, buttons);
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &b : boxes)
            t << b.text;
        return t;
    }
    int quantas(const QString &inicio) const
    {
        int n = 0;
        for (const auto &b : boxes)
            n += b.text.startsWith(inicio) ? 1 : 0;
        return n;
    }
};

// The recorder, whose PDF painter may fail.
class SaidaComArquivo : public test::GravadorRelatorios {
public:
    bool falhaArquivo = false;
    bool gravaPdf(QIODevice &saida, const QString &titulo, const GeraPaginas &gera) override
    {
        return GravadorRelatorios::gravaPdf(saida, titulo, gera) && !falhaArquivo;
    }
    QStringList nomes() const
    {
        QStringList n;
        for (const auto &r : relatorios)
            n << r.nome;
        return n;
    }
};

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Record n (from 1) of a volume and its text at columns `inicio` (from 1), `n` characters.
QString trecho(const QByteArray &volume, int registro, int inicio, int n)
{
    return QString::fromLatin1(volume.mid((registro - 1) * 552 + inicio - 1, n));
}

QStringList linhas(const QString &sql)
{
    Query q;
    q.setSql(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    return r;
}

TPaginaAssistente *atual(QDialog &d) { return static_cast<TfmAssistente &>(d).PaginaAtual(); }

template <class T>
T *pagina(QDialog &d)
{
    return d.findChild<T *>();
}

void clicaLinha(QListWidget *lista, int linha)
{
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(linha)).center());
}

// A click as the screen delivers it: a box shown while the button is down is modal, and the release goes
// to the box, never to the list.
void clicaSobCaixa(QListWidget *lista, int linha, const test::ScriptedPresenter &caixas)
{
    const QPoint ponto = lista->visualItemRect(lista->item(linha)).center();
    const qsizetype antes = caixas.boxes.size();
    QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, ponto);
    if (caixas.boxes.size() == antes)
        QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, ponto);
    else
        QTest::mouseRelease(lista->window(), Qt::LeftButton, {}, QPoint(1, 1)); // the box's: the mouse is free again
}

QList<bool> marcas(const QListWidget *lista)
{
    QList<bool> m;
    for (int i = 0; i < lista->count(); ++i)
        m << (lista->item(i)->checkState() == Qt::Checked);
    return m;
}

} // namespace

class tst_ufmGravaDecl : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<test::ProgramFixture> m_programa;
    QString m_transmite;
    std::unique_ptr<QTemporaryDir> m_drive;

    QString volume(int n, const QString &inscricao = kA, const QString &tipo = QStringLiteral("G")) const
    {
        return QStringLiteral("Vorn2010_") + inscricao + QStringLiteral("01") + (n < 10 ? QStringLiteral("0") : QString()) +
               QString::number(n) + tipo + QStringLiteral(".dec");
    }

    void insereEstabelecimento(const QString &inscricao, int vinculos)
    {
        m_tabelas->insere(QStringLiteral("bd8emp"),
                          test::estabelecimentoDeTeste({{"CoCgcCeiEstabelecimento", inscricao},
                                                        {"InVornNegEstabelecimento", vinculos ? "0" : "1"},
                                                        {"NuVinculosEstabelecimento", QString::number(vinculos)}}));
    }
    void insereVinculo(const QString &inscricao, const QString &pis, const QString &nome)
    {
        m_tabelas->insere(QStringLiteral("bd8vinc"),
                          test::vinculoDeTeste(pis, {{"CoCgcCeiEstabelecimento", inscricao}, {"NoEmpregado", nome}}));
    }
    // A and B, each with employees: A two links, B one.
    void duasEmpresas()
    {
        insereEstabelecimento(kA, 2);
        insereEstabelecimento(kB, 1);
        insereVinculo(kA, QStringLiteral("13000000002"), QStringLiteral("ANA MARIA SOUZA"));
        insereVinculo(kA, QStringLiteral("13000000010"), QStringLiteral("BRUNO COSTA LIMA"));
        insereVinculo(kB, QStringLiteral("13000000029"), QStringLiteral("CARLOS ALVES REIS"));
    }

    // Page 00 to page 01 of the recording wizard with every establishment checked; page 01 on return.
    static TfmGravaDecl01 *ateResponsavel(QDialog &d)
    {
        pagina<TfmGravaDecl00>(d)->bbAvancar->click();
        auto *p02 = pagina<TfmGravaDecl02>(d);
        p02->ckSelecionarTudo->click();
        p02->bbAvancar->click();
        return pagina<TfmGravaDecl01>(d);
    }
    // On to page 03; page 03 on return.
    TfmGravaDecl03 *ateGravacao(QDialog &d)
    {
        ateResponsavel(d)->bbAvancar->click();
        return pagina<TfmGravaDecl03>(d);
    }
    // The same, with the generation date typed and drive C: chosen.
    TfmGravaDecl03 *prontaNoDriveC(QDialog &d)
    {
        auto *p03 = ateGravacao(d);
        digitaData(p03->mdDataConcluir, QStringLiteral("15032011"));
        escolheDrive(p03->cbDriveConcluir, QStringLiteral("Drive C:"));
        return p03;
    }
    // The wizard shown and active, on its first page.
    static void mostra(TfmAssistente &assistente)
    {
        assistente.show();
        assistente.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&assistente));
        assistente.inicia();
    }
    static void escolheDrive(QComboBox *combo, const QString &texto) { combo->setCurrentIndex(combo->findText(texto)); }
    static void digita(QLineEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    static void digitaData(MaskEdit *data, const QString &texto) { digita(data, texto); }

private slots:
    void init()
    {
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::preencheTabelasValidas(*m_tabelas);
        test::insereTabelasDoVinculo(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_transmite = m_programa->folder() + QStringLiteral("Transmite/");
        QVERIFY(QDir().mkpath(m_transmite));
        m_drive = std::make_unique<QTemporaryDir>();
        qunsetenv("GDVORN_UNIDADE_A");
        qunsetenv("GDVORN_UNIDADE_B");
        qputenv("GDVORN_RAIZ", m_drive->filePath(QStringLiteral("raiz")).toLocal8Bit());
        QDir().mkpath(m_drive->filePath(QStringLiteral("raiz")));
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
        RegistraGravacao();
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        setConsultaTamanho({});
        qunsetenv("GDVORN_UNIDADE_A");
        m_programa.reset();
        m_tabelas.reset();
        m_drive.reset();
    }

    // Two establishments without findings, both checked, to drive C: one sealed volume, the summary,
    // the label and the summary as a PDF; Close ends the whole wizard.
    void gravaNoDriveC()
    {
        duasEmpresas();
        Operador caixas;
        SaidaComArquivo saida;
        test::ScriptedFileDialog arquivos;
        const QString pdf = m_drive->filePath(QStringLiteral("raiz/Resumo_") + volume(1).chopped(4) + QStringLiteral(".pdf"));
        arquivos.answer(pdf);
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Assistente para Gravação"));
            QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
            auto *p03 = ateGravacao(d);
            QCOMPARE(caixas.textos(), QStringList());
            QCOMPARE(dmDadosResp->ResultadoConsistencia, quint8(0));
            QVERIFY(p03->paConcluir->isVisible());
            QVERIFY(!p03->edCREA->isVisible());
            QCOMPARE(p03->cbDriveConcluir->count(), 1);
            digitaData(p03->mdDataConcluir, QStringLiteral("15032011"));
            escolheDrive(p03->cbDriveConcluir, QStringLiteral("Drive C:"));
            p03->Relogio = [] { return QTime(9, 5, 7); };
            p03->bbAvancar->click();
            auto *p04 = pagina<TfmGravaDecl04>(d);
            QCOMPARE(atual(d), p04);
            QCOMPARE(caixas.textos(), QStringList());
            QVERIFY(p04->meDecl04->toPlainText().contains(kEnderecoServico));
            // The result, in a text no focus reaches, is heard with the button that takes the focus.
            QVERIFY(QAccessible::queryAccessibleInterface(p04->bbRelat)
                        ->text(QAccessible::Description)
                        .startsWith(QLatin1String("Arquivo gerado com SUCESSO ! Importante!")));
            p04->bbRelat->click();
            p04->bbEtiq->click();
            p04->btSalvarRelat->click();
            QCOMPARE(saida.nomes(), (QStringList{"rptProtocolo", "rptEtiqueta", "rptProtocolo"}));
            const QString resumo = saida.relatorios.at(0).paginas.join(QLatin1Char('\f'));
            QVERIFY2(resumo.contains(QStringLiteral("Ano-Base: 2010")), qPrintable(resumo));
            QVERIFY(resumo.contains(QStringLiteral("09:05:07")));
            QVERIFY(resumo.contains(QStringLiteral("15/03/2011")));
            QCOMPARE(saida.relatorios.at(0).destino, DestinoRelatorio::Visualizacao);
            QVERIFY(saida.relatorios.at(1).paginas.join(QLatin1Char('\f')).contains(QStringLiteral("2010,V.01")));
            QCOMPARE(saida.relatorios.at(2).destino, DestinoRelatorio::Arquivo);
            // the label's version stays with the label: the receipt saved after it has none, as the first
            for (int i : {0, 2})
                QVERIFY(!saida.relatorios.at(i).paginas.join(QLatin1Char('\f')).contains(QStringLiteral("Versão")));
            QCOMPARE(arquivos.requests.size(), 1);
            QCOMPARE(arquivos.requests.at(0).filtro, QStringLiteral("Arquivos Adobe PDF|*.pdf"));
            QCOMPARE(arquivos.requests.at(0).pastaInicial, Raiz());
            QVERIFY(QFileInfo(pdf).size() > 0);
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Documento salvo com sucesso.")});
            p04->bbFechar->click();
            QVERIFY(!d.isVisible());
            QVERIFY(dmDadosResp->EncerraAssistente);
            chegou = true;
        });
        fmGDVORN->ControlaBotoes();
        QVERIFY(fmGDVORN->sbGravar->isEnabled());
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QCOMPARE(modal.shown, QStringList{QStringLiteral("fmGravaDecl")});
        QVERIFY(!dmDadosResp);
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files), QStringList{volume(1)});
        QVERIFY(ComparaHashArquivo(m_transmite + volume(1)));
        const QByteArray v = le(m_transmite + volume(1));
        QCOMPARE(v.size(), 7 * 552); // header, A, two links, B, one link, trailer
        QCOMPARE(trecho(v, 1, 232, 8), QStringLiteral("15032011"));
        QCOMPARE(trecho(v, 1, 223, 1), QStringLiteral("2"));
    }

    // To drive A: on a small medium: the second disk is asked for, one warning of the two files, both
    // volumes sealed.
    void gravaEmDisquetes()
    {
        duasEmpresas();
        const QString drive = m_drive->filePath(QStringLiteral("a"));
        QDir().mkpath(drive);
        qputenv("GDVORN_UNIDADE_A", drive.toLocal8Bit());
        setConsultaTamanho([](const QString &) { return qint64(5208); });
        Operador caixas;
        caixas.drive = drive;
        caixas.guardados = m_drive->filePath(QStringLiteral("guardados"));
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = ateGravacao(d);
            QCOMPARE(p03->cbDriveConcluir->count(), 2);
            digitaData(p03->mdDataConcluir, QStringLiteral("15032011"));
            escolheDrive(p03->cbDriveConcluir, QStringLiteral("Drive A:"));
            p03->bbAvancar->click();
            QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
            QCOMPARE(caixas.quantas(QStringLiteral("Insira o disquete # 2")), 1);
            QCOMPARE(caixas.quantas(QStringLiteral("Foram gerados 2 arquivos. Utilize a função \"Transmitir Declaração\"")), 1);
            pagina<TfmGravaDecl04>(d)->bbRelat->click();
            QCOMPARE(caixas.quantas(QStringLiteral("Foram gerados ")), 1);
            pagina<TfmGravaDecl04>(d)->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        const QString v1 = caixas.guardados + QStringLiteral("/1/") + volume(1);
        const QString v2 = drive + QLatin1Char('/') + volume(2);
        QVERIFY2(ComparaHashArquivo(v1), qPrintable(caixas.textos().join(QLatin1Char('|'))));
        QVERIFY(ComparaHashArquivo(v2));
        QCOMPARE(Configuracao().QtdArquivos, 2);
    }

    // Cancel while writing, Yes: the page's box, the input panel back, the volume cut short not left under
    // its name and no protocol tables; Next again, the file is written without an overwrite question.
    void cancelaDuranteGravacao()
    {
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            bool cancelou = false;
            auto conexao = connect(p03->prGravando, &QProgressBar::valueChanged, p03, [&] {
                if (p03->Gravando && !cancelou) {
                    cancelou = true;
                    p03->bbCancelar->click();
                }
            });
            p03->bbAvancar->click();
            disconnect(conexao);
            QVERIFY(cancelou);
            QCOMPARE(caixas.textos(), (QStringList{QStringLiteral("Deseja interromper?"),
                                                   QStringLiteral("A gravação do arquivo \"VORN2010\" interrompida pelo usuário!")}));
            QCOMPARE(atual(d), p03);
            QVERIFY(d.isVisible());
            QVERIFY(p03->paConcluir->isVisible());
            QVERIFY(!p03->paGravando->isVisible());
            QVERIFY(p03->bbAvancar->isEnabled());
            QVERIFY(!QFile::exists(m_transmite + volume(1)));
            QVERIFY(linhas(QStringLiteral("select name from sqlite_master where name like 'te8pro%'")).isEmpty());
            caixas.boxes.clear();
            p03->bbAvancar->click();
            QCOMPARE(caixas.quantas(QStringLiteral("Existe um arquivo de nome \"") + volume(1)), 0);
            QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
            pagina<TfmGravaDecl04>(d)->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QVERIFY(ComparaHashArquivo(m_transmite + volume(1)));
    }

    // The disk refuses the run before anything is written: the work file cannot grow for the protocol
    // tables (a full disk), or the data folder or the Transmite folder cannot be written. The page's
    // write-error box says why in the program's words (never the engine's), naming the folder or the
    // volume; the input panel and Next come back, nothing is written; once the disk takes it, Next records.
    void gravacaoRecusadaPeloDisco_data()
    {
        QTest::addColumn<QString>("recusa");
        QTest::newRow("disco cheio nas tabelas do protocolo") << "disco cheio";
        QTest::newRow("pasta de dados somente leitura") << "dados";
        QTest::newRow("pasta Transmite somente leitura") << "Transmite";
    }
    void gravacaoRecusadaPeloDisco()
    {
        QFETCH(QString, recusa);
        const bool cheio = recusa == QLatin1String("disco cheio");
        if (!cheio) {
            QTemporaryDir sonda;
            if (!test::SomenteLeitura(sonda.path()).protegida())
                QSKIP("a folder cannot be made read-only here");
        }
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            const QString erro = QStringLiteral("Ocorreu um erro durante a gravação do arquivo de declaração VORN2010.\n\n");
            const QString pasta = recusa == QLatin1String("Transmite") ? QDir::cleanPath(m_transmite) : databaseFolder();
            if (cheio) {
                {
                    test::DiscoCheio cheio(QStringLiteral("main"));
                    p03->bbAvancar->click();
                }
                QCOMPARE(caixas.textos(), QStringList{erro + TextoDiscoCheio(databaseFolder()) +
                                                      QStringLiteral(" Libere espaço no disco e tente novamente.")});
            } else {
                {
                    test::SomenteLeitura protecao(pasta);
                    QVERIFY(protecao.protegida());
                    p03->bbAvancar->click();
                }
                if (recusa == QLatin1String("dados"))
                    QCOMPARE(caixas.textos(), QStringList{erro + TextoSemGravacao(pasta)});
                else
                    QCOMPARE(caixas.textos(),
                             (QStringList{erro + QStringLiteral("Não foi possível gravar o arquivo \"%1/%2\".\nO usuário "
                                                                "não tem permissão de gravação na pasta \"%1\". Peça ao "
                                                                "administrador do computador permissão de gravação "
                                                                "nessa pasta ou escolha outra.")
                                                     .arg(pasta, volume(1))}));
            }
            QCOMPARE(caixas.boxes.last().kind, MessageKind::Information);
            QCOMPARE(atual(d), p03);
            QVERIFY(p03->paConcluir->isVisible());
            QVERIFY(p03->paConcluir->isEnabled());
            QVERIFY(!p03->paGravando->isVisible());
            QVERIFY(p03->bbAvancar->isEnabled());
            QVERIFY(!p03->bbVoltar->isEnabled());
            QVERIFY(!p03->Gravando);
            QCOMPARE(QDir(m_transmite).entryList(QDir::Files | QDir::Hidden), QStringList());
            QVERIFY(linhas(QStringLiteral("select name from sqlite_master where name like 'te8pro%'")).isEmpty());
            caixas.boxes.clear();
            p03->bbAvancar->click();
            QCOMPARE(caixas.textos(), QStringList());
            QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
            pagina<TfmGravaDecl04>(d)->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QVERIFY(ComparaHashArquivo(m_transmite + volume(1)));
    }

    // A file named Transmite stands where the folder should be: the page's box says that it is a file, not
    // a folder that does not exist; once it is a folder again, the same page records.
    void transmiteEUmArquivo()
    {
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        const QString transmite = QDir::cleanPath(m_transmite);
        QVERIFY(QDir(transmite).removeRecursively());
        test::grava(transmite, "não é uma pasta");
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            p03->bbAvancar->click();
            QCOMPARE(caixas.textos().value(caixas.textos().size() - 1),
                     QStringLiteral("Ocorreu um erro durante a gravação do arquivo de declaração VORN2010.\n\n"
                                    "Não foi possível gravar o arquivo \"%1/%2\".\nO caminho \"%1\" é um arquivo, não "
                                    "uma pasta.")
                         .arg(transmite, volume(1)));
            QCOMPARE(atual(d), p03);
            QVERIFY(QFile::remove(transmite));
            QVERIFY(QDir().mkpath(transmite));
            caixas.boxes.clear();
            p03->bbAvancar->click();
            QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
            pagina<TfmGravaDecl04>(d)->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QVERIFY(ComparaHashArquivo(m_transmite + volume(1)));
    }

    // The disk fills up while the run writes its protocol rows: the engine's error reaches the handler,
    // which tells the full disk and lets the program go on; the page goes on too, its input panel and Next
    // back, and nothing is left in Transmite.
    void discoCheioDuranteAGravacao()
    {
        // More establishments than one page of the protocol table holds, each with a valid CNPJ of its own.
        for (int filial = 1; filial <= 80; ++filial) {
            const QString raiz = QStringLiteral("11222333%1").arg(filial, 4, 10, QLatin1Char('0'));
            for (int dv = 0; dv < 100; ++dv) {
                const QString cnpj = raiz + QStringLiteral("%1").arg(dv, 2, 10, QLatin1Char('0'));
                if (CnpjValido(cnpj)) {
                    insereEstabelecimento(cnpj, 0);
                    break;
                }
            }
        }
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            // Once the run has made its tables and written its first record, the work file may not grow.
            auto conexao = connect(p03->prGravando, &QProgressBar::valueChanged, p03, [](int valor) {
                if (valor > 0)
                    execSql(QStringLiteral("PRAGMA main.max_page_count = 1"));
            });
            p03->bbAvancar->click();
            disconnect(conexao);
            execSql(QStringLiteral("PRAGMA main.max_page_count = 1073741823"));
            QCOMPARE(caixas.textos(), QStringList{TextoDiscoCheio(databaseFolder()) + TextoNadaAlterado()});
            QCOMPARE(atual(d), p03);
            QVERIFY(p03->paConcluir->isVisible());
            QVERIFY(p03->paConcluir->isEnabled());
            QVERIFY(!p03->paGravando->isVisible());
            QVERIFY(p03->bbAvancar->isEnabled());
            QVERIFY(!p03->bbVoltar->isEnabled());
            QCOMPARE(QDir(m_transmite).entryList(QDir::Files | QDir::Hidden), QStringList());
            caixas.boxes.clear();
            p03->bbAvancar->click();
            QCOMPARE(caixas.quantas(QStringLiteral("Ocorreu")), 0);
            QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
            pagina<TfmGravaDecl04>(d)->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QCOMPARE(linhas(QStringLiteral("select count(*) from te8proes")), QStringList{QStringLiteral("80")});
    }

    void sobreVolumesDeOutraGravacao_data()
    {
        QTest::addColumn<QList<int>>("antigos"); // volumes of an earlier recording of A in Transmite
        QTest::addColumn<bool>("sim");
        QTest::newRow("02 e 03, Não") << QList<int>{2, 3} << false;
        QTest::newRow("02 e 03, Sim") << QList<int>{2, 3} << true;
        QTest::newRow("01 a 03, Sim") << QList<int>{1, 2, 3} << true;
    }

    // An earlier recording of the same declaration left volumes in Transmite: one question, naming the
    // first of them, before anything changes. No: the page's box, page 03 for another try, every file as
    // it was and nothing half written. Yes: the one new volume alone.
    void sobreVolumesDeOutraGravacao()
    {
        QFETCH(QList<int>, antigos);
        QFETCH(bool, sim);
        duasEmpresas();
        for (int n : antigos)
            test::grava(m_transmite + volume(n), "antigo " + QByteArray::number(n));
        Operador caixas;
        caixas.answer(sim ? MessageButton::Yes : MessageButton::No);
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            p03->bbAvancar->click();
            QStringList esperadas{QStringLiteral("Existe um arquivo de nome \"") + volume(antigos.first()) +
                                  QStringLiteral("\" no drive C: .\nAutoriza gravar sobre?")};
            if (sim) {
                QCOMPARE(caixas.textos(), esperadas);
                QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
                pagina<TfmGravaDecl04>(d)->bbFechar->click();
            } else {
                esperadas << QStringLiteral("A gravação do arquivo \"VORN2010\" interrompida pelo usuário!");
                QCOMPARE(caixas.textos(), esperadas);
                QCOMPARE(atual(d), p03);
                QVERIFY(p03->paConcluir->isVisible());
                QVERIFY(p03->bbAvancar->isEnabled());
                p03->bbCancelar->click();
            }
            QVERIFY(!d.isVisible());
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QStringList esperados;
        if (sim) {
            esperados << volume(1);
            QVERIFY(ComparaHashArquivo(m_transmite + volume(1)));
        } else {
            for (int n : antigos) {
                esperados << volume(n);
                QCOMPARE(le(m_transmite + volume(n)), "antigo " + QByteArray::number(n));
            }
        }
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperados);
    }

    // Page 03's date check: Next on the visible panel, and leaving the edit for anything but a button that
    // leaves or prints.
    void dataDaGeracao_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("antes") << "31122010" << "0420";
        QTest::newRow("depois") << "01012012" << "0423";
        QTest::newRow("invalida") << "30022011" << "0421";
    }
    void dataDaGeracao()
    {
        QFETCH(QString, data);
        QFETCH(QString, codigo);
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        modal.then([&](QDialog &d) {
            auto *p03 = ateGravacao(d);
            escolheDrive(p03->cbDriveConcluir, QStringLiteral("Drive C:"));
            digitaData(p03->mdDataConcluir, data);
            // To Cancel: no check.
            QTest::mouseClick(p03->bbCancelar, Qt::LeftButton);
            QCOMPARE(caixas.boxes.size(), 0);
            QVERIFY(!d.isVisible());
        });
        fmGDVORN->Gravardeclarao1->trigger();
        caixas.boxes.clear();
        modal.then([&](QDialog &d) {
            auto *p03 = ateGravacao(d);
            escolheDrive(p03->cbDriveConcluir, QStringLiteral("Drive C:"));
            digitaData(p03->mdDataConcluir, data);
            p03->cbDriveConcluir->setFocus();
            QCOMPARE(caixas.boxes.size(), 1);
            QVERIFY(caixas.boxes.at(0).text.contains(codigo));
            QCOMPARE(QApplication::focusWidget(), p03->mdDataConcluir);
            p03->bbAvancar->click();
            QCOMPARE(caixas.boxes.size(), 2);
            QCOMPARE(atual(d), p03);
            QVERIFY(p03->paConcluir->isVisible());
        });
        fmGDVORN->Gravardeclarao1->trigger();
        test::expectInstalledMessages({{codigo, QStringLiteral("ERR")}});
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files), QStringList());
    }

    // Keys typed ahead from page 03's date arrive together: a refused date is told as it is left and takes
    // back the keys that follow, as when they come one by one.
    void dataDaGeracaoRajada()
    {
        duasEmpresas();
        auto depois = [&](test::Entrega entrega) {
            Operador caixas;
            test::GravadorRelatorios saida;
            test::ScriptedModal modal;
            QString r;
            modal.then([&](QDialog &d) {
                auto *p03 = ateGravacao(d);
                p03->mdDataConcluir->setFocus();
                p03->mdDataConcluir->selectAll();
                test::digitaNaJanela(&d, QStringLiteral("31122010\tD\t"), entrega);
                const QWidget *foco = QApplication::focusWidget();
                r = QStringLiteral("boxes: %1\nfocus: %2\ndate: %3\ndrive: %4")
                        .arg(caixas.textos().join(QLatin1String(" | ")), foco ? foco->objectName() : QString(),
                             p03->mdDataConcluir->textoArmazenado(), p03->cbDriveConcluir->currentText());
                p03->bbCancelar->click();
            });
            fmGDVORN->Gravardeclarao1->trigger();
            return r;
        };
        const QString umaAUma = depois(test::Entrega::UmaAUma);
        QVERIFY2(umaAUma.startsWith(QLatin1String("boxes: Mensagem 0420")), qPrintable(umaAUma));
        QCOMPARE(depois(test::Entrega::Rajada), umaAUma);
    }

    // The panel by the analysis' result, and the findings reports (no printer: preview only, with the
    // warning); with errors Next stays off.
    void paginaDeVerificacao_data()
    {
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("painel");
        QTest::addColumn<bool>("avancar");
        QTest::addColumn<bool>("relatorioAvisos");
        QTest::newRow("nada") << 0 << "paConcluir" << true << false;
        QTest::newRow("avisos") << 1 << "paAvisos" << true << true;
        QTest::newRow("erros") << 2 << "paErros" << false << false;
        QTest::newRow("erros e avisos") << 3 << "paErros" << false << true;
    }
    void paginaDeVerificacao()
    {
        QFETCH(int, resultado);
        QFETCH(QString, painel);
        QFETCH(bool, avancar);
        QFETCH(bool, relatorioAvisos);
        duasEmpresas();
        createTable(Schema::require(QStringLiteral("te8errwa")));
        m_tabelas->insere(QStringLiteral("te8errwa"), {{"errwar", "err"}, {"inscricao", kA}, {"tipoinscricao", "1"},
                                                       {"tiporegistro", "1"}, {"retorno", "1670"}, {"Sequencial", "000001"}});
        Operador caixas;
        test::GravadorRelatorios saida;
        saida.impressora = false;
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p03 = assistente->findChild<TfmGravaDecl03 *>();
        dmDadosResp->ResultadoConsistencia = quint8(resultado);
        assistente->mostra(p03);
        for (QWidget *p : {p03->paErros, p03->paAvisos, p03->paConcluir})
            QCOMPARE(p->isVisible(), p->objectName() == painel);
        QCOMPARE(p03->bbAvancar->isEnabled(), avancar);
        QVERIFY(!p03->bbVoltar->isEnabled());
        if (resultado & 2) {
            QCOMPARE(p03->bbVisualErros->isEnabled(), relatorioAvisos);
            QCOMPARE(p03->paMsgAviso->isVisible(), relatorioAvisos);
            // The button is the one the hint beside it names.
            QCOMPARE(p03->bbVisualErros->text(), QStringLiteral("Relatório &Avisos"));
            QCOMPARE(QApplication::focusWidget(), p03->bbRelatErros);
            p03->bbRelatErros->click();
            QCOMPARE(saida.relatorios.size(), 1);
            QCOMPARE(saida.relatorios.at(0).nome, QStringLiteral("rptErros"));
            QCOMPARE(dmRaveRelatorios->ErrWar, QStringLiteral("err"));
            QVERIFY(!saida.relatorios.at(0).imprimeDaVisualizacao);
            QCOMPARE(saida.relatorios.at(0).destino, DestinoRelatorio::Visualizacao);
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não há impressoras instaladas.")});
        }
        if (resultado == 1) {
            QVERIFY(!p03->lbCreaAvisos->isVisible());
            p03->bbVisualAvisos->click();
            QCOMPARE(dmRaveRelatorios->ErrWar, QStringLiteral("war"));
        }
        // The drive check on Next: nothing chosen.
        if (avancar) {
            MaskEdit *data = resultado ? p03->mdDataAvisos : p03->mdDataConcluir;
            QComboBox *combo = resultado ? p03->cbDriveAvisos : p03->cbDriveConcluir;
            digitaData(data, QStringLiteral("15032011"));
            combo->setCurrentIndex(-1);
            caixas.boxes.clear();
            p03->bbAvancar->click();
            QCOMPARE(caixas.textos().size(), 1);
            QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("0600")));
            QCOMPARE(QApplication::focusWidget(), combo);
            test::expectInstalledMessages({{QStringLiteral("0600"), QStringLiteral("WAR")}});
        }
        QTest::keyClick(assistente.get(), Qt::Key_Escape); // the page's Cancel
        QVERIFY(!assistente->isVisible());
    }

    // Leaving the drive combo of the conclusion panel with no drive chosen: 0600 where the check runs, and
    // the focus stays where the user moved it (Next insists on a drive, see paginaDeVerificacao). A click
    // on Next straight from the combo is one action: one 0600, and Next does not run.
    void saidaDoDriveSemEscolha_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("clique");
        QTest::addColumn<int>("avisos");
        QTest::newRow("a data") << "mdDataConcluir" << false << 1;
        QTest::newRow("Avançar") << "bbAvancar" << false << 1;
        QTest::newRow("Avançar clicked") << "bbAvancar" << true << 1;
        QTest::newRow("Cancelar") << "bbCancelar" << false << 0;
    }
    void saidaDoDriveSemEscolha()
    {
        QFETCH(QString, destino);
        QFETCH(bool, clique);
        QFETCH(int, avisos);
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p03 = assistente->findChild<TfmGravaDecl03 *>();
        dmDadosResp->ResultadoConsistencia = 0;
        assistente->mostra(p03);
        digitaData(p03->mdDataConcluir, QStringLiteral("15032011"));
        p03->cbDriveConcluir->setCurrentIndex(-1);
        p03->cbDriveConcluir->setFocus(Qt::TabFocusReason);
        QCOMPARE(caixas.boxes.size(), 0);
        auto *alvo = p03->findChild<QWidget *>(destino);
        if (clique)
            QTest::mouseClick(alvo, Qt::LeftButton);
        else
            alvo->setFocus(Qt::TabFocusReason);
        QCOMPARE(caixas.boxes.size(), avisos);
        if (avisos)
            QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("0600")));
        QCOMPARE(QApplication::focusWidget(), alvo);
        QCOMPARE(assistente->PaginaAtual(), p03);
    }

    // Page 01 shown: the focus on the type group's checked button (its first, left unchecked, when none
    // is), so an Enter at once moves on instead of running Next; F1 on the responsible's name gives this
    // page's topic.
    void pagina01AoMostrar_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("botao");
        QTest::newRow("CNPJ") << "1" << "rbCNPJ";
        QTest::newRow("CEI") << "3" << "rbCEI";
        QTest::newRow("nenhum") << "" << "rbCNPJ";
    }
    void pagina01AoMostrar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, botao);
        duasEmpresas();
        {
            Table resp(QStringLiteral("bd8resp"));
            resp.Open();
            resp.Edit();
            resp.FieldByName(QStringLiteral("InInscrResponsavel")).setAsString(tipo);
            resp.Post();
        }
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedHelp ajuda;
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p01 = ateResponsavel(*assistente);
        QCOMPARE(assistente->PaginaAtual(), p01);
        auto *marcado = p01->findChild<QRadioButton *>(botao);
        QCOMPARE(QApplication::focusWidget(), marcado);
        QCOMPARE(marcado->isChecked(), !tipo.isEmpty());
        // The three types in three columns of one row.
        const auto *cnpj = p01->findChild<QRadioButton *>(QStringLiteral("rbCNPJ"));
        const auto *cei = p01->findChild<QRadioButton *>(QStringLiteral("rbCEI"));
        const auto *cpf = p01->findChild<QRadioButton *>(QStringLiteral("rbCPF"));
        QCOMPARE(cei->y(), cnpj->y());
        QCOMPARE(cpf->y(), cnpj->y());
        QVERIFY(cnpj->geometry().right() < cei->x() && cei->geometry().right() < cpf->x());
        // Over to the name and back, passing no inscription check (the stored one need not fit the type).
        p01->deNomeResp->setFocus();
        QTest::keyClick(p01->deNomeResp, Qt::Key_F1);
        // The responsible's topic, as on the responsible form, not the link form's arrival year.
        QCOMPARE(ajuda.last(), QStringLiteral("responsavel.html#cpf"));
        marcado->setFocus();
        QTest::keyClick(marcado, Qt::Key_Return);
        QCOMPARE(assistente->PaginaAtual(), p01);
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(QApplication::focusWidget(), p01->mdInscricao);
    }

    // A refused DDD or CPF on the responsible page, left by a click on the next field: the box, then the
    // focus back on the refused field, its text selected for typing over.
    void pagina01RecusaFocaOCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("errado");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("DDD") << "deDDD" << "0" << "deNomeResp";
        QTest::newRow("CPF") << "deCpfResponsavel" << "11144477736" << "deDataNasc";
    }
    void pagina01RecusaFocaOCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, errado);
        QFETCH(QString, proximo);
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p01 = ateResponsavel(*assistente);
        auto *edit = p01->findChild<QLineEdit *>(campo);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, errado);
        const qsizetype antes = caixas.boxes.size();
        QTest::mouseClick(p01->findChild<QWidget *>(proximo), Qt::LeftButton);
        QCOMPARE(caixas.boxes.size(), antes + 1);
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(edit->hasSelectedText());
    }

    // Back, Cancel and Esc on the responsible page drop what was typed there: each asks first when something
    // was (No keeps the page; after Back the focus goes to Next, after Cancel and Esc back to the field), and
    // not when the fields were only passed through. Tab leads from the last field, the birth date, to Next, not to Back.
    void pagina01Voltar_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("digitado");
        QTest::addColumn<MessageButton>("resposta");
        for (const char *acao : {"Voltar", "Cancelar", "Esc"}) {
            QTest::addRow("%s, nada digitado", acao) << QString::fromLatin1(acao) << false << MessageButton::Ok;
            QTest::addRow("%s, digitado, Não", acao) << QString::fromLatin1(acao) << true << MessageButton::No;
            QTest::addRow("%s, digitado, Sim", acao) << QString::fromLatin1(acao) << true << MessageButton::Yes;
        }
    }
    void pagina01Voltar()
    {
        QFETCH(QString, acao);
        QFETCH(bool, digitado);
        QFETCH(MessageButton, resposta);
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p01 = ateResponsavel(*assistente);
        const QString gravado = linhas(QStringLiteral("select NoResponsavelDeclaracao from bd8resp")).value(0);
        if (digitado)
            digita(p01->deNomeResp, QStringLiteral("MARIA DA SILVA"));
        // Through every field to the end, each checked as it is left.
        QWidget *antes = nullptr;
        for (int i = 0; i < 40 && QApplication::focusWidget() != p01->bbAvancar; ++i) {
            antes = QApplication::focusWidget();
            QTest::keyClick(antes, Qt::Key_Tab);
        }
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(QApplication::focusWidget(), p01->bbAvancar);
        QCOMPARE(antes, p01->deDataNasc);

        caixas.answer(resposta);
        if (acao == QLatin1String("Voltar")) {
            p01->bbVoltar->setFocus();
            QTest::keyClick(p01->bbVoltar, Qt::Key_Return);
        } else if (acao == QLatin1String("Cancelar")) {
            // From the name field by its accelerator: the button takes the focus first.
            p01->deNomeResp->setFocus();
            QTest::keyClick(p01->deNomeResp, Qt::Key_C, Qt::AltModifier);
        } else {
            p01->deNomeResp->setFocus();
            QTest::keyClick(p01->deNomeResp, Qt::Key_Escape);
        }
        const QStringList pergunta{QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?")};
        QCOMPARE(caixas.textos(), digitado ? pergunta : QStringList());
        if (resposta == MessageButton::No) {
            QCOMPARE(assistente->PaginaAtual(), p01);
            QVERIFY(assistente->isVisible());
            if (acao == QLatin1String("Voltar")) {
                QCOMPARE(QApplication::focusWidget(), p01->bbAvancar);
            } else {
                // Cancel and Esc alike: back in the field left, where a Space types a blank and asks nothing.
                QCOMPARE(QApplication::focusWidget(), p01->deNomeResp);
                QTest::keyClick(p01->deNomeResp, Qt::Key_End);
                QTest::keyClick(p01->deNomeResp, Qt::Key_Space);
                QCOMPARE(caixas.textos(), pergunta);
                QVERIFY(assistente->isVisible());
                QTest::keyClick(p01->deNomeResp, Qt::Key_Backspace);
            }
            QCOMPARE(p01->deNomeResp->text(), QStringLiteral("MARIA DA SILVA"));
        } else if (acao == QLatin1String("Voltar")) {
            QCOMPARE(assistente->PaginaAtual(), pagina<TfmGravaDecl02>(*assistente));
        } else {
            QVERIFY(!assistente->isVisible());
            QVERIFY(dmDadosResp->EncerraAssistente);
        }
        QCOMPARE(linhas(QStringLiteral("select NoResponsavelDeclaracao from bd8resp")), QStringList{gravado});
    }

    // Next on page 01 refused by the engine when the analysis records its findings or, in a rectification,
    // when the chosen rows are copied into the work tables: the work file may not grow (a full disk), or it
    // cannot be written at all (made immutable; then the engine cannot read either until it can be written).
    // One box tells the cause and that the responsible record, posted before the run, was saved; the page is
    // as it was before Next, the focus on Next, the record in edit, the stored declaration unchanged. Next
    // while the file still refuses stores nothing and says so; Cancel or Esc end the wizard then without
    // another box; once the file takes writes, Next, with a change typed or none, stores what the page shows
    // and reaches page 03.
    void pagina01RecusadaPeloMotor_data()
    {
        QTest::addColumn<bool>("retificacao");
        QTest::addColumn<bool>("naCopia"); // else in the analysis
        QTest::addColumn<QString>("causa"); // "disco cheio" or "imutável" (the work file)
        QTest::addColumn<QString>("depois");
        for (const char *causa : {"disco cheio", "imutável"}) {
            const QString c = QString::fromUtf8(causa);
            // A work file that cannot be written refuses a rectification's copy at once.
            const bool copia = c == QStringLiteral("imutável");
            for (const char *depois : {"Avançar", "Cancelar", "Esc"}) {
                QTest::addRow("%s, gravação, análise, %s", causa, depois) << false << false << c << QString::fromUtf8(depois);
                QTest::addRow("%s, retificação, %s, %s", causa, copia ? "cópia" : "análise", depois)
                    << true << copia << c << QString::fromUtf8(depois);
            }
            if (!copia)
                QTest::addRow("%s, retificação, cópia, Avançar", causa) << true << true << c << QStringLiteral("Avançar");
            QTest::addRow("%s, gravação, análise, Voltar", causa) << false << false << c << QStringLiteral("Voltar");
            QTest::addRow("%s, gravação, análise, Avançar sem alterar", causa)
                << false << false << c << QStringLiteral("Avançar sem alterar");
            if (copia) {
                QTest::addRow("%s, gravação, análise, Avançar ainda recusado", causa)
                    << false << false << c << QStringLiteral("Avançar ainda recusado");
                QTest::addRow("%s, retificação, cópia, Avançar ainda recusado", causa)
                    << true << true << c << QStringLiteral("Avançar ainda recusado");
            }
        }
    }
    void pagina01RecusadaPeloMotor()
    {
        QFETCH(bool, retificacao);
        QFETCH(bool, naCopia);
        QFETCH(QString, causa);
        QFETCH(QString, depois);
        const bool cheio = causa == QLatin1String("disco cheio");
        const QString trabalho = QDir(databaseFolder()).filePath(Schema::fileName(QStringLiteral("trabalho")));
        if (!cheio && !test::ImutavelAqui(databaseFolder()))
            QSKIP("a file cannot be made immutable here (no chattr, or not root)");
        // A's links, all chosen in a rectification: one fits the work file as it is, thirty do not.
        const int vinculos = naCopia ? 30 : 1;
        // A finding makes the analysis create its table: month of the base date 13.
        m_tabelas->insere(QStringLiteral("bd8emp"),
                          test::estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"},
                                                        {"MeDataBase", "13"},
                                                        {"NuVinculosEstabelecimento", QString::number(vinculos)}}));
        for (int i = 0; i < vinculos; ++i)
            insereVinculo(kA, QStringLiteral("2%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("EMPREGADO %1").arg(i));
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        if (retificacao)
            modal.then([](QDialog &regras) { regras.findChild<QPushButton *>(QStringLiteral("BtOk"))->click(); });
        bool chegou = false;
        QStringList guardada;
        modal.then([&](QDialog &d) {
            TfmGravaDecl01 *p01 = nullptr;
            if (retificacao) {
                pagina<TfmRetifDecl01>(d)->bbAvancar->click();
                auto *r02 = pagina<TfmRetifDecl02>(d);
                clicaLinha(r02->clEmpresas, 0);
                r02->ckSelecVinculos->click();
                r02->bbAvancar->click();
                p01 = pagina<TfmGravaDecl01>(d);
            } else {
                p01 = ateResponsavel(d);
            }
            QCOMPARE(atual(d), p01);
            // The record is posted before the refusal, and the box says so.
            digita(p01->deNomeResp, QStringLiteral("MARIA DA SILVA"));
            p01->bbAvancar->setFocus();
            const QStringList controles = test::EstadoDosControles(&d);
            const auto textos = [p01] {
                QStringList t;
                for (const QLineEdit *e : p01->paDadosResp->findChildren<QLineEdit *>())
                    t << e->objectName() + QLatin1Char('=') + e->text();
                return t;
            };
            const QStringList digitados = textos();
            guardada = test::LinhasGravadas();
            std::unique_ptr<test::DiscoCheio> disco;
            std::unique_ptr<test::SomenteLeitura> imutavel;
            if (cheio)
                disco = std::make_unique<test::DiscoCheio>(QStringLiteral("main"));
            else
                imutavel = std::make_unique<test::SomenteLeitura>(trabalho);
            const auto libera = [&] {
                disco.reset();
                imutavel.reset();
            };
            p01->bbAvancar->click();
            const QString falha = cheio ? TextoDiscoCheio(databaseFolder()) : TextoSemGravacao(trabalho);
            const QString gravados = falha + QStringLiteral("\n\nOs dados do responsável foram gravados.");
            QCOMPARE(caixas.boxes.size(), 1);
            QVERIFY2(caixas.boxes[0].text.startsWith(gravados), qPrintable(caixas.boxes[0].text));
            QVERIFY2(!caixas.boxes[0].text.contains(QStringLiteral("nenhum dado foi alterado")), qPrintable(caixas.boxes[0].text));
            QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
            // The page as it was before Next, the record in edit.
            const auto comoAntes = [&] {
                QCOMPARE(atual(d), p01);
                QVERIFY(!p01->Executando);
                QCOMPARE(test::EstadoDosControles(&d), controles);
                QCOMPARE(textos(), digitados);
                QCOMPARE(dmDadosResp->ta8Resp.State(), DataSetState::Edit);
                QVERIFY(p01->paDadosResp->isVisible());
                QVERIFY(p01->laResponsavel->isVisible());
                QVERIFY(!p01->paVerificar->isVisible());
            };
            comoAntes();
            caixas.boxes.clear();
            QString nome = QStringLiteral("MARIA DA SILVA");
            if (depois == QStringLiteral("Avançar ainda recusado")) {
                // Next again before the file can be written: one box, true to what was stored (nothing, when
                // the engine can read nothing; the record again, when it is the copy alone that is refused);
                // the page and the record stay as they were.
                p01->bbAvancar->click();
                QCOMPARE(caixas.boxes.size(), 1);
                QVERIFY2(caixas.boxes[0].text == falha + TextoNadaAlterado() || caixas.boxes[0].text.startsWith(gravados),
                         qPrintable(caixas.boxes[0].text));
                comoAntes();
                caixas.boxes.clear();
            } else if (depois == QLatin1String("Cancelar") || depois == QLatin1String("Esc")) {
                // While the file still refuses: the wizard ends without another word.
                if (depois == QLatin1String("Cancelar"))
                    p01->bbCancelar->click();
                else
                    QTest::keyClick(&d, Qt::Key_Escape);
                QCOMPARE(caixas.textos(), QStringList());
            }
            libera();
            QCOMPARE(linhas(QStringLiteral("select NoResponsavelDeclaracao from bd8resp")), QStringList{nome});
            QCOMPARE(test::LinhasGravadas(), guardada);
            QVERIFY(linhas(QStringLiteral("select name from sqlite_master where name = 'te8errwa'")).isEmpty());
            if (retificacao && d.isVisible())
                QCOMPARE(linhas(QStringLiteral("select count(*) from te8vinc")), QStringList{naCopia ? QStringLiteral("0") : QStringLiteral("1")});
            if (depois.startsWith(QStringLiteral("Avançar"))) {
                // The record is in edit: a change typed now, or what the page shows, is stored by Next.
                if (depois != QStringLiteral("Avançar sem alterar")) {
                    nome = QStringLiteral("JOAO DA SILVA");
                    digita(p01->deNomeResp, nome);
                }
                QTest::mouseClick(p01->bbAvancar, Qt::LeftButton);
                QCOMPARE(caixas.textos(), QStringList());
                QCOMPARE(atual(d), pagina<TfmGravaDecl03>(d));
                QCOMPARE(linhas(QStringLiteral("select NoResponsavelDeclaracao from bd8resp")), QStringList{nome});
                QCOMPARE(dmDadosResp->ResultadoConsistencia, quint8(Consistencia::HaErros));
                if (retificacao)
                    QCOMPARE(linhas(QStringLiteral("select count(*) from te8vinc")), QStringList{QString::number(vinculos)});
                pagina<TfmGravaDecl03>(d)->bbCancelar->click();
            } else if (depois == QLatin1String("Voltar")) {
                // What the page shows was stored by the refused Next: Back drops nothing, so asks nothing.
                p01->bbVoltar->click();
                QCOMPARE(caixas.textos(), QStringList());
                QCOMPARE(atual(d), pagina<TfmGravaDecl02>(d));
                QTest::keyClick(&d, Qt::Key_Escape);
            }
            QVERIFY(!d.isVisible());
            QVERIFY(dmDadosResp->EncerraAssistente);
            chegou = true;
        });
        if (retificacao)
            fmGDVORN->Gravarretificaodadeclarao1->trigger();
        else
            fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QCOMPARE(test::LinhasGravadas(), guardada);
        QCOMPARE(QDir(m_transmite).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Keys typed ahead on the responsible page arrive together and are handled as the same keys typed one by
    // one: each field they cross is checked as it is left, and Next pressed by an Enter among them runs once
    // the check of the field left before it is over.
    void pagina01Rajada_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("apaga");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("pagina"); // where the wizard ends
        QTest::addColumn<QString>("codigo"); // of the first box
        QTest::newRow("three Tabs and Enter from the name") << "deNomeResp" << false << "\t\t\t\r"
                                                            << "fmGravaDecl03" << "";
        QTest::newRow("invalid CPF") << "deCpfResponsavel" << true << "11144477736\t15031980\t" << "fmGravaDecl01"
                                     << "0210";
        QTest::newRow("one-word name, then Next") << "deNomeResp" << true << "MARIA\t\t\t\r" << "fmGravaDecl01"
                                                  << "3716";
    }
    void pagina01Rajada()
    {
        QFETCH(QString, campo);
        QFETCH(bool, apaga);
        QFETCH(QString, teclas);
        QFETCH(QString, pagina);
        QFETCH(QString, codigo);
        duasEmpresas();
        auto depois = [&](test::Entrega entrega) {
            Operador mostradas;
            test::GravadorRelatorios saida;
            bool encerrou = false;
            const auto termina = setTerminaPrograma([&encerrou] { encerrou = true; });
            {
                Table resp(QStringLiteral("bd8resp"));
                resp.Open();
                resp.Edit();
                for (const auto &[nome, valor] : test::responsavelValido().asKeyValueRange())
                    resp.FieldByName(nome).setValue(valor);
                resp.Post();
            }
            auto assistente = CriaGravacao();
            mostra(*assistente);
            auto *p01 = ateResponsavel(*assistente);
            auto *edit = p01->findChild<QLineEdit *>(campo);
            edit->setFocus();
            if (apaga)
                edit->selectAll();
            else
                edit->end(false);
            test::digitaNaJanela(assistente.get(), teclas, entrega);
            const QWidget *foco = QApplication::focusWidget();
            const QString r = QStringLiteral("boxes: %1\npage: %2\nfocus: %3\nCPF: %4\nstored: %5\nended: %6")
                                  .arg(mostradas.textos().join(QLatin1String(" | ")),
                                       assistente->PaginaAtual()->objectName(), foco ? foco->objectName() : QString(),
                                       p01->deCpfResponsavel->displayText(),
                                       linhas(QStringLiteral("select NoResponsavelDeclaracao || ' ' || CoCpfResponsavel "
                                                             "|| ' ' || DaNascimentoRespArquivo from bd8resp"))
                                           .join(QLatin1Char(' ')),
                                       encerrou ? "yes" : "no");
            assistente.reset();
            setTerminaPrograma(termina);
            return std::pair{r, mostradas.textos().value(0)};
        };
        const auto [umaAUma, primeira] = depois(test::Entrega::UmaAUma);
        QVERIFY2(umaAUma.contains(QStringLiteral("\npage: ") + pagina + QLatin1Char('\n')), qPrintable(umaAUma));
        QVERIFY2(umaAUma.endsWith(QLatin1String("ended: no")), qPrintable(umaAUma));
        QVERIFY2(codigo.isEmpty() ? primeira.isEmpty() : primeira.contains(codigo), qPrintable(umaAUma));
        QCOMPARE(depois(test::Entrega::Rajada).first, umaAUma);
    }

    // Going back from page 01 keeps the checks of page 02; none checked gives 1301; a year without
    // establishments gives 1700 on page 00.
    // The responsible person's CEP, municipality and birth date under their masks; an emptied masked edit
    // counts as empty, a typed one stores its digits.
    void mascarasDoResponsavel()
    {
        Operador caixas;
        test::GravadorRelatorios saida;
        duasEmpresas();
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p01 = ateResponsavel(*assistente);
        QCOMPARE(assistente->PaginaAtual(), p01);
        auto *nascimento = qobject_cast<MaskEdit *>(p01->deDataNasc);
        QVERIFY(nascimento);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{5}-\\d{3}$")).match(p01->deCep->displayText()).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}-\\d{5}$")).match(p01->deCodMunicipio->displayText()).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$")).match(nascimento->displayText()).hasMatch());
        const qsizetype antes = caixas.boxes.size();
        p01->deCep->setFocus();
        p01->deCep->selectAll();
        QTest::keyClick(p01->deCep, Qt::Key_Delete);
        QTest::keyClick(p01->deCep, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), antes);
        QCOMPARE(p01->deCep->textoArmazenado(), QString());
        digita(p01->deCep, QStringLiteral("01310100"));
        QTest::keyClick(p01->deCep, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), antes);
        QCOMPARE(p01->deCep->displayText(), QStringLiteral("01310-100"));
        QCOMPARE(dmDadosResp->ta8Resp.FieldByName(QStringLiteral("CoCepRespArquivo")).AsString(),
                 QStringLiteral("01310100"));
    }

    void selecaoDaPagina02()
    {
        Operador caixas;
        test::GravadorRelatorios saida;
        auto vazio = CriaGravacao();
        mostra(*vazio);
        vazio->findChild<TfmGravaDecl00 *>()->bbAvancar->click();
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(vazio->PaginaAtual()->objectName(), QStringLiteral("fmGravaDecl00"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bbCancelar"));
        vazio.reset();
        caixas.boxes.clear();

        duasEmpresas();
        insereEstabelecimento(kC, 0);
        auto assistente = CriaGravacao();
        mostra(*assistente);
        auto *p00 = assistente->findChild<TfmGravaDecl00 *>();
        auto *p02 = assistente->findChild<TfmGravaDecl02 *>();
        auto *p01 = assistente->findChild<TfmGravaDecl01 *>();
        p00->bbAvancar->click();
        QCOMPARE(p02->clEmpresas->count(), 3);
        // A Tab into the list and Space: the list starts on its first line, which Space ticks and unticks.
        p02->clEmpresas->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), p02->clEmpresas);
        QTest::keyClick(p02->clEmpresas, Qt::Key_Space);
        QCOMPARE(marcas(p02->clEmpresas), (QList<bool>{true, false, false}));
        QTest::keyClick(p02->clEmpresas, Qt::Key_Space);
        QCOMPARE(marcas(p02->clEmpresas), (QList<bool>{false, false, false}));
        p02->bbAvancar->click();
        QCOMPARE(caixas.boxes.size(), 1);
        QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("1301")));
        clicaLinha(p02->clEmpresas, 0);
        clicaLinha(p02->clEmpresas, 1);
        clicaLinha(p02->clEmpresas, 2);
        clicaLinha(p02->clEmpresas, 1);
        p02->bbAvancar->click();
        QCOMPARE(assistente->PaginaAtual(), p01);
        QCOMPARE(p00->Selecao, (QList<ChaveEstabelecimento>{{"2010", kA, "01"}, {"2010", kC, "01"}}));
        digita(p01->deNome, QStringLiteral("OUTRO NOME"));
        p01->bbVoltar->click();
        QCOMPARE(assistente->PaginaAtual(), p02);
        QCOMPARE(marcas(p02->clEmpresas), (QList<bool>{true, false, true}));
        p02->bbAvancar->click();
        QCOMPARE(p01->deNome->text(), QStringLiteral("EMPRESA EXEMPLO LTDA"));
        QCOMPARE(p01->deNumero->text(), QStringLiteral("123"));
        // Leaving the company name with a bad text checks it and keeps the focus; blank, nothing is
        // checked, and Enter moves on as Tab does.
        caixas.boxes.clear();
        digita(p01->deNome, QStringLiteral("X"));
        QTest::keyClick(p01->deNome, Qt::Key_Tab);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), p01->deNome);
        p01->deNome->selectAll();
        QTest::keyClick(p01->deNome, Qt::Key_Delete);
        QTest::keyClick(p01->deNome, Qt::Key_Return);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), p01->deLogradouro);
        // A click on Next that leaves a bad company name: its check alone, once, and Next is not run.
        digita(p01->deNome, QStringLiteral("X"));
        caixas.boxes.clear();
        QTest::mouseClick(p01->bbAvancar, Qt::LeftButton);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), p01->deNome);
        QCOMPARE(assistente->PaginaAtual(), p01);
        QVERIFY(!p01->bbAvancar->isDown());
        digita(p01->deNome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
        // A bad telephone found by Next: its edit takes the focus and nothing moves on.
        digita(p01->deTelefone, QStringLiteral("12"));
        caixas.boxes.clear();
        p01->bbAvancar->click();
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), p01->deTelefone);
        QCOMPARE(assistente->PaginaAtual(), p01);
        digita(p01->deTelefone, QStringLiteral("32345678"));
        p01->bbAvancar->click();
        QCOMPARE(assistente->PaginaAtual()->objectName(), QStringLiteral("fmGravaDecl03"));
        Table resp(QStringLiteral("bd8resp"));
        resp.Open();
        QCOMPARE(resp.FieldByName(QStringLiteral("NuLogradouroRespArquivo")).AsString(), QStringLiteral("000123"));
        test::expectInstalledMessages({{QStringLiteral("1700"), QStringLiteral("WAR")}, {QStringLiteral("1301"), QStringLiteral("WAR")}});
    }

    // The rectification: A's links chosen out of key order, B without employees, C left without a link
    // (1304); back onto A with the keys shows its links checked; the CREA checks; the file holds only the
    // chosen links; an interrupted analysis and Next again leave the work tables as chosen.
    void retificacao()
    {
        insereEstabelecimento(kA, 3);
        insereEstabelecimento(kB, 0);
        insereEstabelecimento(kC, 1);
        insereVinculo(kA, QStringLiteral("13000000002"), QStringLiteral("ANA MARIA SOUZA"));
        insereVinculo(kA, QStringLiteral("13000000010"), QStringLiteral("BRUNO COSTA LIMA"));
        insereVinculo(kA, QStringLiteral("13000000029"), QStringLiteral("CARLOS ALVES REIS"));
        insereVinculo(kC, QStringLiteral("13000000037"), QStringLiteral("DANIELA ROCHA"));
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        modal.then([](QDialog &regras) {
            QCOMPARE(regras.windowTitle(), QStringLiteral("Retificação da Declaração"));
            regras.findChild<QPushButton *>(QStringLiteral("BtOk"))->click();
        });
        bool chegou = false;
        modal.then([&](QDialog &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Assistente para Retificação de Declaração"));
            pagina<TfmRetifDecl01>(d)->bbAvancar->click();
            auto *r02 = pagina<TfmRetifDecl02>(d);
            QCOMPARE(atual(d), r02);
            QListWidget *empresas = r02->clEmpresas;
            QListWidget *vinculos = r02->clVinculos;
            clicaLinha(empresas, 0);
            QCOMPARE(vinculos->count(), 3);
            QVERIFY(r02->ckSelecVinculos->isEnabled());
            clicaLinha(vinculos, 2);
            clicaLinha(vinculos, 0);
            clicaLinha(empresas, 2);
            QCOMPARE(marcas(empresas), (QList<bool>{true, false, true}));
            QCOMPARE(vinculos->count(), 1);
            empresas->setFocus();
            QTest::keyClick(empresas, Qt::Key_Up);
            QCOMPARE(caixas.textos().size(), 1);
            QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("1304")));
            QCOMPARE(marcas(empresas), (QList<bool>{true, false, false}));
            QTest::keyClick(empresas, Qt::Key_Up);
            QCOMPARE(empresas->currentRow(), 0);
            QCOMPARE(marcas(vinculos), (QList<bool>{true, false, true}));
            // Checking a chosen link again chooses nothing twice.
            clicaLinha(vinculos, 0);
            clicaLinha(vinculos, 0);
            QCOMPARE(r02->Selecao.Estabelecimentos.at(0).Vinculos.size(), 2);
            QCOMPARE(r02->Selecao.Estabelecimentos.at(0).Vinculos.at(0).CoPisPasepEmpregado, QStringLiteral("13000000029"));
            clicaLinha(empresas, 1);
            QCOMPARE(marcas(empresas), (QList<bool>{true, true, false}));
            QVERIFY(!r02->ckSelecVinculos->isEnabled());
            r02->bbAvancar->click();

            auto *p01 = pagina<TfmGravaDecl01>(d);
            QCOMPARE(atual(d), p01);
            // An interrupted analysis, then Next again.
            bool cancelou = false;
            auto conexao = connect(p01->prDecl01, &QProgressBar::valueChanged, p01, [&] {
                if (p01->Executando && !cancelou) {
                    cancelou = true;
                    p01->bbCancelar->click();
                }
            });
            caixas.boxes.clear();
            p01->bbAvancar->click();
            disconnect(conexao);
            QVERIFY(cancelou);
            QCOMPARE(caixas.textos().last(), QStringLiteral("Consistência interrompida pelo usuário"));
            QCOMPARE(atual(d), p01);
            QVERIFY(p01->paDadosResp->isVisible());
            caixas.boxes.clear();
            p01->bbAvancar->click();
            QCOMPARE(linhas(QStringLiteral("select CoCgcCeiResponsavel from te8resp")).size(), 1);
            QCOMPARE(linhas(QStringLiteral("select CoPisPasepEmpregado from te8vinc order by 1")),
                     (QStringList{QStringLiteral("13000000002"), QStringLiteral("13000000029")}));
            QCOMPARE(linhas(QStringLiteral("select CoCgcCeiEstabelecimento from te8emp order by 1")), (QStringList{kA, kB}));

            auto *p03 = pagina<TfmGravaDecl03>(d);
            QCOMPARE(atual(d), p03);
            QVERIFY2(dmDadosResp->ResultadoConsistencia == 0, qPrintable(caixas.textos().join(QLatin1Char('|'))));
            QVERIFY(p03->edCREA->isVisible());
            digitaData(p03->mdDataConcluir, QStringLiteral("20042011"));
            escolheDrive(p03->cbDriveConcluir, QStringLiteral("Drive C:"));
            for (const char *crea : {"", "000000000000"}) {
                p03->edCREA->setText(QLatin1String(crea));
                caixas.boxes.clear();
                p03->bbAvancar->click();
                QCOMPARE(caixas.boxes.size(), 1);
                QVERIFY(caixas.boxes.at(0).text.contains(QLatin1String(*crea ? "3734" : "3739")));
                QCOMPARE(QApplication::focusWidget(), p03->edCREA);
                QVERIFY(p03->paConcluir->isVisible());
            }
            test::expectInstalledMessages({{QStringLiteral("3739"), QStringLiteral("ERR")}, {QStringLiteral("3734"), QStringLiteral("ERR")},
                                           {QStringLiteral("1304"), QStringLiteral("WAR")}});
            p03->edCREA->setText(QStringLiteral("191234567890"));
            p03->bbAvancar->click();
            QCOMPARE(atual(d), pagina<TfmGravaDecl04>(d));
            pagina<TfmGravaDecl04>(d)->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravarretificaodadeclarao1->trigger();
        QVERIFY(chegou);
        const QString arquivo = m_transmite + volume(1, kA, QStringLiteral("R"));
        QVERIFY(ComparaHashArquivo(arquivo));
        const QByteArray v = le(arquivo);
        QCOMPARE(v.size(), 6 * 552); // header, A, two links, B, trailer
        QCOMPARE(trecho(v, 1, 223, 1), QStringLiteral("1"));
        QCOMPARE(trecho(v, 1, 224, 8), QStringLiteral("20042011"));
        QCOMPARE(trecho(v, 1, 232, 8), QStringLiteral("20042011"));
        QCOMPARE(trecho(v, 1, 372, 12), QStringLiteral("191234567890"));
        QCOMPARE(trecho(v, 6, 37, 1), QStringLiteral("2"));
        QStringList pis;
        for (int r = 1; r <= 6; ++r)
            if (trecho(v, r, 23, 1) == QLatin1String("2"))
                pis << trecho(v, r, 24, 11);
        QCOMPARE(pis, (QStringList{QStringLiteral("13000000002"), QStringLiteral("13000000029")}));
    }

    // The rules are only read: Esc on them goes on to the wizard as their OK does; giving the wizard up
    // then writes no file.
    void retificacaoDepoisDasRegras()
    {
        duasEmpresas();
        Operador caixas;
        test::ScriptedModal modal;
        modal.then([](QDialog &regras) {
            QVERIFY(!regras.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QTest::keyClick(&regras, Qt::Key_Escape);
        });
        fmGDVORN->Gravarretificaodadeclarao1->trigger();
        QCOMPARE(modal.shown, (QStringList{QStringLiteral("fmRetifRegras"), QStringLiteral("fmRetifDecl")}));
        QVERIFY(caixas.boxes.isEmpty());
        QVERIFY(QDir(m_transmite).isEmpty());
    }

    // The rectification's work tables cannot be made (the data folder read-only, a full disk, the work file
    // held by another program): the box keeps its words and says why after them, and the wizard does not
    // open.
    void retificacaoSemTabelasDeTrabalho_data()
    {
        QTest::addColumn<QString>("causa");
        QTest::newRow("pasta de dados somente leitura") << "somente leitura";
        QTest::newRow("disco cheio") << "disco cheio";
        QTest::newRow("arquivo de trabalho em uso") << "em uso";
    }
    void retificacaoSemTabelasDeTrabalho()
    {
        QFETCH(QString, causa);
        duasEmpresas();
        Operador caixas;
        test::ScriptedModal modal;
        modal.then([](QDialog &regras) { QTest::keyClick(&regras, Qt::Key_Escape); });
        const QString pasta = databaseFolder();
        const QString trabalho = QDir(pasta).filePath(Schema::fileName(QStringLiteral("trabalho")));
        {
            std::unique_ptr<test::DiscoCheio> disco;
            std::unique_ptr<test::SomenteLeitura> protecao;
            std::unique_ptr<test::ArquivoTomado> tomado;
            if (causa == QLatin1String("disco cheio")) {
                disco = std::make_unique<test::DiscoCheio>(QStringLiteral("main"));
            } else if (causa == QLatin1String("em uso")) {
                tomado = std::make_unique<test::ArquivoTomado>(trabalho);
            } else {
                protecao = std::make_unique<test::SomenteLeitura>(pasta);
                if (!protecao->protegida())
                    QSKIP("a folder cannot be made read-only here");
            }
            fmGDVORN->Gravarretificaodadeclarao1->trigger();
        }
        QCOMPARE(modal.shown, QStringList{QStringLiteral("fmRetifRegras")});
        const QString inicio = QStringLiteral("Erro na inicialização dos arquivos para gravação de declaração.\r"
                                              "Processo será interrompido\n\n");
        if (causa == QLatin1String("em uso")) {
            QCOMPARE(caixas.textos().size(), 1);
            const QString texto = caixas.textos().constFirst();
            QVERIFY2(texto.startsWith(inicio + TextoArquivoEmUso(trabalho) + QStringLiteral(" Feche esse programa")),
                     qPrintable(texto));
        } else {
            QCOMPARE(caixas.textos(), QStringList{inicio + (causa == QLatin1String("disco cheio") ? TextoDiscoCheio(pasta)
                                                                                                 : TextoSemGravacao(pasta))});
        }
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    }

    // Each wizard's frame has its pages' title bar: none where the pages have no border icons, the close
    // box where they have it, and that close box ends the wizard as its Cancel does.
    void iconesDosAssistentes_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<bool>("fechar");
        QTest::newRow("gravação") << 0 << false;
        QTest::newRow("retificação") << 1 << false;
        QTest::newRow("importação") << 2 << false;
        QTest::newRow("análise") << 3 << false;
        QTest::newRow("impressão") << 4 << true;
    }
    void iconesDosAssistentes()
    {
        QFETCH(int, qual);
        QFETCH(bool, fechar);
        duasEmpresas();
        Operador caixas;
        std::unique_ptr<TfmAssistente> d;
        switch (qual) {
        case 0: d = CriaGravacao(); break;
        case 1: d = CriaRetificacao(); break;
        case 2: d = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010")); break;
        case 3: d = CriaAnalise(nullptr); break;
        default: d = std::make_unique<TAssistenteImpressao>(); break;
        }
        QVERIFY(d);
        mostra(*d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowFlags().testFlag(Qt::WindowCloseButtonHint), fechar);
        if (fechar) {
            d->close();
            QVERIFY(!d->isVisible());
        }
    }

    // The establishments' list as the page shows it, focused, on its first line: Space ticks it, Enter unticks
    // it, and Next with none ticked says 1301. A click on B while A is ticked without a link: 1304 unticks A, and the click still
    // ticks B and lists its links.
    void retificacaoSoOQueOUsuarioEscolhe()
    {
        duasEmpresas();
        Operador caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        modal.then([](QDialog &regras) { regras.findChild<QPushButton *>(QStringLiteral("BtOk"))->click(); });
        bool chegou = false;
        modal.then([&](QDialog &d) {
            pagina<TfmRetifDecl01>(d)->bbAvancar->click();
            auto *r02 = pagina<TfmRetifDecl02>(d);
            TListaMarcada *empresas = r02->clEmpresas;
            QListWidget *vinculos = r02->clVinculos;
            // The list starts on its first line: Space ticks it and lists its links, Enter after a Tab unticks it.
            QCOMPARE(QApplication::focusWidget(), empresas);
            QTest::keyClick(empresas, Qt::Key_Space);
            QCOMPARE(marcas(empresas), (QList<bool>{true, false}));
            QCOMPARE(vinculos->count(), 2);
            r02->bbAvancar->setFocus();
            empresas->setFocus(Qt::TabFocusReason);
            QTest::keyClick(empresas, Qt::Key_Return);
            QCOMPARE(marcas(empresas), (QList<bool>{false, false}));
            r02->bbAvancar->click();
            QCOMPARE(caixas.textos().size(), 1);
            QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("1301")));

            caixas.boxes.clear();
            clicaSobCaixa(empresas, 0, caixas);
            QCOMPARE(vinculos->count(), 2);
            clicaSobCaixa(empresas, 1, caixas);
            QCOMPARE(caixas.textos().size(), 1);
            QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("1304")));
            QCOMPARE(marcas(empresas), (QList<bool>{false, true}));
            QCOMPARE(vinculos->count(), 1);
            QVERIFY(vinculos->item(0)->text().contains(QStringLiteral("CARLOS")));
            clicaLinha(vinculos, 0);
            QCOMPARE(r02->Selecao.Estabelecimentos.at(1).Vinculos.size(), 1);
            QVERIFY(r02->Selecao.Estabelecimentos.at(0).Vinculos.isEmpty());
            chegou = true;
        });
        fmGDVORN->Gravarretificaodadeclarao1->trigger();
        QVERIFY(chegou);
    }

    // An existing summary answered No stays as it was; a PDF that was not written is an error naming it,
    // and the summary saved before is whole.
    void resumoEmPdf()
    {
        duasEmpresas();
        Operador caixas;
        SaidaComArquivo saida;
        test::ScriptedFileDialog arquivos;
        const QString pdf = m_drive->filePath(QStringLiteral("raiz/meu.pdf"));
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        arquivos.answer(pdf);
        arquivos.answer(QString());
        arquivos.answer(pdf);
        test::ScriptedModal modal;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            p03->bbAvancar->click();
            auto *p04 = pagina<TfmGravaDecl04>(d);
            // No printer: the error box, then the label in the preview only.
            saida.impressora = false;
            p04->bbEtiq->click();
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não é possível imprimir: não há impressoras instaladas.")});
            QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Error);
            QCOMPARE(saida.relatorios.size(), 1);
            QCOMPARE(saida.relatorios.at(0).destino, DestinoRelatorio::Visualizacao);
            QVERIFY(!saida.relatorios.at(0).imprimeDaVisualizacao);
            QVERIFY(p04->bbEtiq->isEnabled());
            caixas.boxes.clear();
            caixas.answer(MessageButton::No);
            p04->btSalvarRelat->click();
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Já existe um arquivo de nome \"meu.pdf\" no caminho "
                                                                 "especificado.\rAutoriza gravar sobre?")});
            QCOMPARE(le(pdf), QByteArray("antigo"));
            QCOMPARE(arquivos.requests.at(0).nomeInicial,
                     QDir(Raiz()).filePath(QStringLiteral("Resumo_") + Configuracao().NomeArquivoGerado));
            p04->btSalvarRelat->click(); // the dialog cancelled
            QCOMPARE(caixas.boxes.size(), 1);
            saida.falhaArquivo = true;
            caixas.boxes.clear();
            p04->btSalvarRelat->click(); // Yes, then nothing written
            QCOMPARE(caixas.boxes.size(), 2);
            QCOMPARE(caixas.boxes.at(1).kind, MessageKind::Error);
            QVERIFY(caixas.boxes.at(1).text.contains(QStringLiteral("meu.pdf")));
            // The summary saved before is as it was, and nothing else is left beside it.
            QCOMPARE(le(pdf), QByteArray("antigo"));
            QCOMPARE(QDir(QFileInfo(pdf).path()).entryList({QStringLiteral("meu.pdf*")}, QDir::Files),
                     QStringList{QStringLiteral("meu.pdf")});
            QVERIFY(p04->btSalvarRelat->isEnabled());
            pagina<TfmGravaDecl04>(d)->Button1->click();
            QVERIFY(!d.isVisible());
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QCOMPARE(Configuracao().TransmiteAposGravacao, 1);
    }
    // Clicks and keys made on page 04 while a report runs are dropped: neither the button, disabled then, nor
    // another of the page runs its action inside the report's, and the page is as it was after the report.
    void entradaDuranteORelatorio()
    {
        duasEmpresas();
        Operador caixas;
        struct Ocupada : test::GravadorRelatorios {
            std::function<void()> durante;
            void executa(TRvSystem &sistema, const QString &nome, const GeraPaginas &gera) override
            {
                if (durante)
                    std::exchange(durante, {})();
                GravadorRelatorios::executa(sistema, nome, gera);
            }
        } saida;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            p03->bbAvancar->click();
            auto *p04 = pagina<TfmGravaDecl04>(d);
            QCOMPARE(QApplication::focusWidget(), p04->bbRelat);
            saida.durante = [&] {
                for (QPushButton *b : {p04->bbRelat, p04->bbEtiq}) {
                    const QPointF ponto = b->mapTo(&d, b->rect().center());
                    for (const auto tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                        QCoreApplication::postEvent(d.windowHandle(),
                                                    new QMouseEvent(tipo, ponto, d.mapToGlobal(ponto), Qt::LeftButton,
                                                                    tipo == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                     : Qt::NoButton,
                                                                    Qt::NoModifier));
                }
                test::postaTecla(d.windowHandle(), u'\r');
            };
            QTest::mouseClick(p04->bbRelat, Qt::LeftButton);
            test::esvazia();
            QStringList nomes;
            for (const auto &r : saida.relatorios)
                nomes << r.nome;
            QCOMPARE(nomes, QStringList{QStringLiteral("rptProtocolo")});
            QVERIFY(d.isVisible());
            QCOMPARE(atual(d), p04);
            QVERIFY(p04->bbRelat->isEnabled());
            QCOMPARE(QApplication::focusWidget(), p04->bbRelat);
            QCOMPARE(caixas.textos(), QStringList());
            p04->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
    }

    // Page 04's accelerators, each report shown in a window of its own (a modal loop, as the preview's). Typed
    // slowly, each runs in its turn; typed together, the second reaches the page while the first report's
    // window holds it and is dropped, as keys typed ahead of a long operation are. Never does one run inside
    // the other, and the page's buttons are back once the report is over.
    void aceleradoresDaPagina04_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("entrega");
        QTest::addColumn<QString>("feito");
        QTest::newRow("Alt+R Alt+E slowly") << test::alt('r') + test::alt('e') << int(test::Entrega::Pausada)
                                            << "rptProtocolo rptEtiqueta / 0";
        QTest::newRow("Alt+R Alt+E together") << test::alt('r') + test::alt('e') << int(test::Entrega::Rajada)
                                              << "rptProtocolo / 0";
        QTest::newRow("Alt+E Alt+S slowly") << test::alt('e') + test::alt('s') << int(test::Entrega::Pausada)
                                            << "rptEtiqueta / 1";
        QTest::newRow("Alt+E Alt+S together") << test::alt('e') + test::alt('s') << int(test::Entrega::Rajada)
                                              << "rptEtiqueta / 0";
    }
    void aceleradoresDaPagina04()
    {
        QFETCH(QString, teclas);
        QFETCH(int, entrega);
        QFETCH(QString, feito);
        duasEmpresas();
        Operador caixas;
        struct ComJanela : SaidaComArquivo {
            int emCurso = 0;
            bool aninhou = false;
            void executa(TRvSystem &sistema, const QString &nome, const GeraPaginas &gera) override
            {
                aninhou = aninhou || emCurso > 0;
                ++emCurso;
                QDialog visualizacao;
                QTimer::singleShot(150, &visualizacao, &QDialog::accept);
                visualizacao.exec();
                GravadorRelatorios::executa(sistema, nome, gera);
                --emCurso;
            }
        } saida;
        test::ScriptedFileDialog arquivos;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = prontaNoDriveC(d);
            p03->bbAvancar->click();
            auto *p04 = pagina<TfmGravaDecl04>(d);
            test::digitaNaJanela(&d, teclas, test::Entrega(entrega));
            QTRY_COMPARE(saida.emCurso, 0);
            test::esvazia();
            QCOMPARE(saida.nomes().join(u' ') + QStringLiteral(" / ") + QString::number(arquivos.requests.size()), feito);
            QVERIFY(!saida.aninhou);
            QCOMPARE(atual(d), p04);
            for (QPushButton *b : {p04->bbRelat, p04->bbEtiq, p04->btSalvarRelat, p04->Button1, p04->bbFechar})
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
            QCOMPARE(caixas.textos(), QStringList());
            p04->bbFechar->click();
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
    }

    // A diskette folder set: the drive combo lists A: and C: and chooses neither; Next without a choice
    // is "0600" with the focus on the combo, and nothing is written to A:.
    void semDriveEscolhido()
    {
        duasEmpresas();
        const QString drive = m_drive->filePath(QStringLiteral("a"));
        QDir().mkpath(drive);
        qputenv("GDVORN_UNIDADE_A", drive.toLocal8Bit());
        Operador caixas;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto *p03 = ateGravacao(d);
            QCOMPARE(p03->cbDriveConcluir->count(), 2);
            QCOMPARE(p03->cbDriveConcluir->currentIndex(), -1);
            QCOMPARE(p03->cbDriveAvisos->currentIndex(), -1);
            digitaData(p03->mdDataConcluir, QStringLiteral("15032011"));
            p03->bbAvancar->click();
            QCOMPARE(caixas.textos().size(), 1);
            QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("0600")));
            QCOMPARE(QApplication::focusWidget(), p03->cbDriveConcluir);
            QCOMPARE(atual(d), p03);
            QTest::keyClick(&d, Qt::Key_Escape);
            chegou = true;
        });
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(chegou);
        QCOMPARE(QDir(drive).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(tst_ufmGravaDecl)
#include "tst_ufmGravaDecl.moc"
