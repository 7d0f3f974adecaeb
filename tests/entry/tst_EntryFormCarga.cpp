// The toolkit's load of a form's row (EntryForm::Carrega) with the two forms that load one, the
// establishment form and the link form: a load the engine really refuses is told in the handler's box,
// the form is never left usable, it closes by itself, and the stored files are byte for byte as they
// were. The same form shown again once the engine works loads its row as usual.

#include "app/base/Database.h"
#include "app/ugExcecao.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmDadosEstab.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "ProgramaTeste.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Another program holding a database file: an exclusive lock that refuses even reading it.
class ArquivoTravado {
public:
    explicit ArquivoTravado(const QString &arquivo)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexao);
        db.setDatabaseName(arquivo);
        m_travado = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ArquivoTravado()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kConexao, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kConexao);
    }
    ArquivoTravado(const ArquivoTravado &) = delete;
    ArquivoTravado &operator=(const ArquivoTravado &) = delete;
    bool travado() const { return m_travado; }

private:
    static inline const QString kConexao = QStringLiteral("outro-programa");
    bool m_travado = false;
};

QByteArray bytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_EntryFormCarga : public QObject {
    Q_OBJECT
private slots:
    // An unforeseen engine error ends the program after its box: here the test goes on.
    void initTestCase() { m_terminaAntes = setTerminaPrograma([this] { ++m_terminos; }); }
    void cleanupTestCase() { setTerminaPrograma(m_terminaAntes); }

    void cargaRecusada_data();
    void cargaRecusada();

private:
    std::function<void()> m_terminaAntes;
    int m_terminos = 0;
};

void tst_EntryFormCarga::cargaRecusada_data()
{
    QTest::addColumn<bool>("estabelecimento"); // the establishment form; else the link form
    QTest::addColumn<QString>("recusa");       // "pasta": the data folder cannot be written; else the file held
    // Opening writes the establishment's open marker first: refused, nothing of the row is shown.
    QTest::newRow("establishment, folder not writable") << true << "pasta";
    QTest::newRow("establishment, file held by another program") << true << "bd8emp.db";
    // The link form only reads when it opens: a file another program holds refuses that.
    QTest::newRow("link, file held by another program") << false << "bd8vinc.db";
}

void tst_EntryFormCarga::cargaRecusada()
{
    QFETCH(bool, estabelecimento);
    QFETCH(QString, recusa);
    ProgramaTeste programa;
    // A stored establishment whose activity answer is "2": a blank form saved over it would make it "1".
    insereLinha(QStringLiteral("bd8emp"), estabelecimentoDeTeste({{"InAtividadeAnoBase", "2"}}));
    const QVariantMap vinculo = vinculoDeTeste(kPisBancada);
    insereLinha(QStringLiteral("bd8vinc"), vinculo);
    const QDir dados(programa.dados());
    const QByteArray empresaAntes = bytes(dados.filePath(QStringLiteral("bd8emp.db")));
    const QByteArray vinculosAntes = bytes(dados.filePath(QStringLiteral("bd8vinc.db")));
    QVERIFY(!empresaAntes.isEmpty() && !vinculosAntes.isEmpty());

    std::unique_ptr<EntryForm> form;
    if (estabelecimento) {
        auto estab = std::make_unique<TfmDadosEstab>();
        estab->AnoEstab = QStringLiteral("2010");
        estab->InscricaoEstab = QStringLiteral("11222333000181");
        estab->PrefixoEstab = QStringLiteral("01");
        form = std::move(estab);
    } else {
        contextoVinculo(kPisBancada, vinculo);
        form = std::make_unique<TfmDadosEmpreg>();
    }

    ScriptedPresenter caixas;
    {
        std::unique_ptr<SomenteLeitura> pasta;
        std::unique_ptr<ArquivoTravado> arquivo;
        if (recusa == QLatin1String("pasta")) {
            pasta = std::make_unique<SomenteLeitura>(programa.dados());
            QVERIFY(pasta->protegida());
        } else {
            arquivo = std::make_unique<ArquivoTravado>(dados.filePath(recusa));
            QVERIFY(arquivo->travado());
        }
        form->show();
        // The handler's box said why; behind it nothing of the form can be used, and it goes at once.
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
        // The folder that cannot be written is named, not a file the engine did not find, and the program goes on.
        if (recusa == QLatin1String("pasta")) {
            QVERIFY2(caixas.boxes[0].text.contains(QDir::toNativeSeparators(programa.dados())), qPrintable(caixas.boxes[0].text));
            QCOMPARE(m_terminos, 0);
        }
        QVERIFY(!form->isEnabled());
        QTRY_VERIFY(!form->isVisible());
    }
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(bytes(dados.filePath(QStringLiteral("bd8emp.db"))), empresaAntes);
    QCOMPARE(bytes(dados.filePath(QStringLiteral("bd8vinc.db"))), vinculosAntes);

    // Once the engine works again the same form opens the row as usual.
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->isEnabled());
    QCOMPARE(caixas.boxes.size(), 1);
    const char *nome = estabelecimento ? "deRazao" : "deNomeEmpregado";
    QVERIFY(!form->findChild<QLineEdit *>(QLatin1String(nome))->text().isEmpty());
}

QTEST_MAIN(tst_EntryFormCarga)
#include "tst_EntryFormCarga.moc"
