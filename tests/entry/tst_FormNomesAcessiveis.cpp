// What a screen reader says of the fields of the entry windows: each field a clerk types into or chooses in
// has a name of its own (the accessibility tree's name, as a reader gets it), never empty, never the title of
// a frame it shares with other fields, never the name of another field beside it; a question's group is named
// by its question, a choice box by its caption rather than its choice, and a button by what it does (a picker
// button by what it picks, not "...").

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

using namespace gdvorn;

namespace {

QString nome(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// A control a clerk types into or chooses in. A one-pixel edit only passes the Tab on; a read-only edit the
// focus never reaches only shows a description; an edit inside a combo or spin box is part of it.
bool ehCampo(QWidget *w)
{
    if (w->isHidden())
        return false;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->maximumSize() == QSize(1, 1) || (e->isReadOnly() && e->focusPolicy() == Qt::NoFocus))
            return false;
        return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget());
    }
    if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        return true;
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return !g->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    return false;
}

// Where a reader says a field is: its frame with a title, else its tab page, else the window.
QWidget *contexto(QWidget *w, QWidget *janela)
{
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (auto *g = qobject_cast<QGroupBox *>(p); g && !g->title().trimmed().isEmpty())
            return p;
        if (qobject_cast<QStackedWidget *>(p->parentWidget()))
            return p;
    }
    return janela;
}

// Every fault of the window's naming, one per line.
QStringList faltas(QWidget &janela)
{
    QStringList faltas;
    QList<QWidget *> campos;
    for (QWidget *w : janela.findChildren<QWidget *>())
        if (ehCampo(w))
            campos << w;
    QMultiHash<QPair<QWidget *, QString>, QString> vistos; // (context, name) -> fields
    for (QWidget *w : campos) {
        const QString n = nome(w);
        const QString quem = w->objectName() + QStringLiteral(" \"") + n + QLatin1Char('"');
        if (n.trimmed().isEmpty()) {
            faltas << w->objectName() + QStringLiteral(": no name");
            continue;
        }
        vistos.insert({contexto(w, &janela), n}, w->objectName());
        // A frame around several fields names none of them.
        for (QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget()) {
            auto *g = qobject_cast<QGroupBox *>(p);
            if (!g || g->title().simplified() != n.simplified())
                continue;
            const auto dentro = std::count_if(campos.cbegin(), campos.cend(), [g](QWidget *c) { return g->isAncestorOf(c); });
            if (dentro > 1)
                faltas << quem + QStringLiteral(": the title of a frame around ") + QString::number(dentro) +
                              QStringLiteral(" fields");
        }
        if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().trimmed().isEmpty() &&
                                                     n.simplified() != g->title().remove(QLatin1Char('&')).simplified())
            faltas << quem + QStringLiteral(": not its own question \"") + g->title() + QLatin1Char('"');
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->findText(n) >= 0)
            faltas << quem + QStringLiteral(": named by a choice");
    }
    for (const auto &chave : vistos.uniqueKeys())
        if (vistos.count(chave) > 1)
            faltas << QStringList(vistos.values(chave)).join(QLatin1String(", ")) + QStringLiteral(": all named \"") +
                          chave.second + QLatin1Char('"');
    for (auto *b : janela.findChildren<QAbstractButton *>()) {
        if (b->isHidden() || qobject_cast<QRadioButton *>(b))
            continue;
        const QString n = nome(b).trimmed();
        if (n.isEmpty() || n == QLatin1String("..."))
            faltas << b->objectName() + QStringLiteral(": button named \"") + n + QLatin1Char('"');
    }
    return faltas;
}

} // namespace

class tst_FormNomesAcessiveis : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_programa = std::make_unique<test::ProgramaTeste>();
        test::dadosDasJanelasDeEntrada();
    }
    void cleanup() { m_programa.reset(); }

    void cadaCampoComSeuNome_data();
    void cadaCampoComSeuNome();
    void seletoresPeloQueEscolhem_data();
    void seletoresPeloQueEscolhem();

private:
    // Opens `janela` and runs `confere` on it as it is shown.
    void naJanela(const QString &janela, const std::function<void(QDialog &)> &confere);
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_FormNomesAcessiveis::naJanela(const QString &janela, const std::function<void(QDialog &)> &confere)
{
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    janelas.then([&](QDialog &aberta) {
        // The new declaration asks for the type before anything else.
        if (auto *cnpj = aberta.findChild<QRadioButton *>(QStringLiteral("rbTipoCNPJ")))
            QTest::mouseClick(cnpj, Qt::LeftButton);
        confere(aberta);
    });
    QVERIFY(test::AbreJanelaDeEntrada(janela));
    QCOMPARE(janelas.shown.size(), 1);
}

void tst_FormNomesAcessiveis::cadaCampoComSeuNome_data()
{
    QTest::addColumn<QString>("janela");
    for (const char *janela : {"fmDadosEstab", "fmDadosEmpreg", "fmDadosResp", "fmNovaDecl", "fmConEstab", "fmConEmpreg"})
        QTest::newRow(janela) << QString::fromLatin1(janela);
}

void tst_FormNomesAcessiveis::cadaCampoComSeuNome()
{
    QFETCH(QString, janela);
    QStringList visto;
    naJanela(janela, [&](QDialog &aberta) { visto = faltas(aberta); });
    QVERIFY2(visto.isEmpty(), qPrintable(QLatin1Char('\n') + visto.join(QLatin1Char('\n'))));
}

// The hint the window gives each picker button is what a reader says of it.
void tst_FormNomesAcessiveis::seletoresPeloQueEscolhem_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("dito");
    QTest::newRow("establishment municipality") << "fmDadosEstab" << "sbCodMunicipio" << "Selecione o Código do Município";
    QTest::newRow("CNAE") << "fmDadosEstab" << "sbCNAE" << "Selecione o Código da Atividade Econômica";
    QTest::newRow("legal nature") << "fmDadosEstab" << "sbNatJuridica" << "Selecione o Código da Natureza Jurídica";
    QTest::newRow("responsible municipality") << "fmDadosResp" << "bbCodMunicipio" << "Selecione o Código do Município";
    QTest::newRow("work place") << "fmDadosEmpreg" << "bbCodMunicipio" << "Selecione o Código do Município";
    QTest::newRow("race") << "fmDadosEmpreg" << "sbRaca" << "Selecione Raça/Cor";
    QTest::newRow("second leave") << "fmDadosEmpreg" << "sbSegAfastamento" << "Selecione o Motivo do 2º Afastamento";
}

void tst_FormNomesAcessiveis::seletoresPeloQueEscolhem()
{
    QFETCH(QString, janela);
    QFETCH(QString, botao);
    QFETCH(QString, dito);
    QString visto;
    naJanela(janela, [&](QDialog &aberta) {
        auto *b = aberta.findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        visto = nome(b);
    });
    QCOMPARE(visto, dito);
}

QTEST_MAIN(tst_FormNomesAcessiveis)
#include "tst_FormNomesAcessiveis.moc"
