#pragma once
// A window on a screen of the size the program meets (tst_FormTamanhoTela, tst_FormTamanhoTelaFluxos):
// each screen is an offscreen one of its own, in a child run of the test (rodaNaTela), and confere tells
// whether a user reaches everything the window shows: its frame and every button outside its scrolling body
// inside the available area, every tab caption whole (where the bar scrolls, by its arrows), no tool bar
// hiding a button behind its extension, and
// a field focused at the bottom of a body that scrolls brought into view. No window is taller or wider than the
// screen, no scrolling body, text box or check list scrolls sideways (a check list's lines whole), and every
// masked field, amount, number and code shows its whole value. The screens are tried in the tests' DejaVu Sans
// and in Noto Sans (LinhasDasTelas).

#include "app/FormBinder.h"
#include "entry/FormEdits.h"

#include "ScriptedModal.h"
#include "TextosPintados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace gdvorn::test {

// True in a child run on the screen a parent run gave it.
inline bool NumaTelaPedida() { return qEnvironmentVariableIsSet("GDVORN_TELA_TAMANHO"); }

// The screen a parent run gave this one ("1024x768"), in the pixels the windows are laid out in: a screen
// of more dots per inch than 96 is scaled, and offers the windows that much less.
inline QSize telaPedida()
{
    const QStringList t = qEnvironmentVariable("GDVORN_TELA_TAMANHO").split(QLatin1Char('x'));
    const int dpi = qEnvironmentVariableIntValue("GDVORN_TELA_DPI");
    const double escala = dpi > 0 ? dpi / 96.0 : 1.0;
    return QSize(int(t.value(0).toInt() / escala), int(t.value(1).toInt() / escala));
}

// The desktop font of the user of a child run (a larger one than the default, asked for to read better,
// and the family of the desktop: Noto Sans on many); each test of a screen calls it before it builds a window.
inline void FonteDaTelaPedida()
{
    if (const int pontos = qEnvironmentVariableIntValue("GDVORN_TELA_PONTOS"); pontos > 0) {
        QFont fonte = QApplication::font();
        fonte.setPointSize(pontos);
        QApplication::setFont(fonte);
    }
    // A family the machine lacks would be measured in another one, and the run would tell nothing of it.
    if (const QString familia = qEnvironmentVariable("GDVORN_TELA_FONTE"); !familia.isEmpty())
        QVERIFY2(QFontInfo(QApplication::font()).family() == familia,
                 qPrintable(QStringLiteral("a fonte %1 não está instalada (scripts/dependencias.sh), %2 no lugar dela")
                                .arg(familia, QFontInfo(QApplication::font()).family())));
}

inline QString texto(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A widget's rectangle in the screen's coordinates.
inline QRect naTela(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

inline QString nome(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        return w->objectName() + QLatin1Char('"') + b->text() + QLatin1Char('"');
    return w->objectName();
}

// The body areas (CorpoRolavel) a window shows (a page of a window that is not shown has its own).
inline QList<QScrollArea *> corpos(QWidget &janela)
{
    QList<QScrollArea *> lista;
    for (QScrollArea *a : janela.findChildren<QScrollArea *>(QStringLiteral("CorpoRolavel")))
        if (a->isVisible())
            lista << a;
    return lista;
}

inline bool dentroDeUmCorpo(const QWidget *w, const QList<QScrollArea *> &areas)
{
    for (const QScrollArea *a : areas)
        if (a->isAncestorOf(w))
            return true;
    return false;
}

// Whether the scrolling body `a` shows its whole width: what is wider than the screen gives way inside the
// body, so that no field's right part hides beyond its view (only the height scrolls).
inline bool naoRolaDeLado(const QScrollArea *a)
{
    const int alem = a->horizontalScrollBar()->maximum();
    if (alem == 0)
        return true;
    qWarning("%s rola %d pixels de lado (vista de %d)", qPrintable(a->parentWidget()->objectName()), alem,
             a->viewport()->width());
    return false;
}

// The width `edit` has for its text: inside its frame, its text margins and the margin the edit keeps on each
// side of the text.
inline int larguraDoTexto(const QLineEdit *edit)
{
    QStyleOptionFrame op;
    op.initFrom(edit);
    op.rect = edit->rect();
    op.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, edit) : 0;
    op.midLineWidth = 0;
    op.state |= QStyle::State_Sunken;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &op, edit).marginsRemoved(edit->textMargins());
    return r.width() - 2 * 2;
}

// Whether `edit` shows its text whole (what it displays, blanks included).
inline bool mostraValorInteiro(const QLineEdit *edit, const QString &caso)
{
    const QString texto = edit->displayText();
    const int precisa = edit->fontMetrics().horizontalAdvance(texto) + 1; // and the text cursor
    if (precisa <= larguraDoTexto(edit))
        return true;
    qWarning("%s (%s): \"%s\" pede %d pixels, tem %d", qPrintable(edit->objectName()), qPrintable(caso), qPrintable(texto),
             precisa, larguraDoTexto(edit));
    return false;
}

// A bound edit of a field of words (a short free text: MaskEdit::dePalavras).
inline bool campoDePalavras(const QLineEdit *edit)
{
    const auto *e = qobject_cast<const MaskEdit *>(edit);
    return e && e->dePalavras();
}

// An edit that shows a value a user reads whole: a masked field, an amount, a field of a table no wider than a
// CNPJ's 14 characters (a number or a code typed without a mask: a count, a percentage; or a short text), or a
// read-only view of one (digits and the signs of a mask or an amount).
inline bool campoDeValor(const QLineEdit *edit)
{
    static const QRegularExpression valor(QStringLiteral("^[\\d .,/()-]*\\d[\\d .,/()-]*$"));
    return !edit->inputMask().isEmpty() || edit->inherits("gdvorn::MoneyEdit") ||
           (dynamic_cast<const BoundControl *>(edit) && edit->maxLength() <= kLarguraDeCodigo) ||
           (edit->isReadOnly() && valor.match(edit->displayText()).hasMatch());
}

// Every masked field, amount, number, code and short text `janela` shows has room for its whole value: the value
// it shows, and, in one a user types in, its widest one (every digit of a mask or of its field's width, the
// largest amount of its field, a short text's width in its widest capital letter, W in the tests' fonts).
inline bool valoresInteiros(QWidget &janela)
{
    bool inteiros = true;
    for (QLineEdit *edit : janela.findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || !campoDeValor(edit))
            continue;
        if (!edit->displayText().trimmed().isEmpty())
            inteiros &= mostraValorInteiro(edit, QStringLiteral("mostrado"));
        auto *ligado = dynamic_cast<BoundControl *>(edit);
        if (edit->isReadOnly() || !ligado)
            continue;
        const QSignalBlocker calado(edit);
        const QString antes = ligado->textoArmazenado();
        const bool valor = edit->inherits("gdvorn::MoneyEdit");
        // The stored cents are zero-filled to the field's width.
        ligado->mostraArmazenado(valor ? QString(antes.isEmpty() ? 9 : antes.size(), QLatin1Char('9'))
                                       : QString(30, QLatin1Char(campoDePalavras(edit) ? 'W' : '0')));
        inteiros &= mostraValorInteiro(edit, QStringLiteral("maior"));
        ligado->mostraArmazenado(antes);
    }
    return inteiros;
}

// Whether every read-only text box `janela` shows (a text it gives to read) has its whole text in view, or
// the window is as tall as its screen allows: a box scrolls only where the screen has no room.
inline bool textosALerInteiros(QWidget &janela)
{
    const QRect area = janela.screen()->availableGeometry();
    if (janela.frameGeometry().height() >= area.height() - 1)
        return true;
    for (QAbstractScrollArea *caixa : janela.findChildren<QAbstractScrollArea *>()) {
        const auto *texto = qobject_cast<QTextEdit *>(caixa);
        const auto *plano = qobject_cast<QPlainTextEdit *>(caixa);
        if (!caixa->isVisible() || !((texto && texto->isReadOnly()) || (plano && plano->isReadOnly())))
            continue;
        if (const int oculto = caixa->verticalScrollBar()->maximum(); oculto > 0) {
            qWarning("%s esconde %d de seu texto, a janela com %d pixels de altura em %d", qPrintable(caixa->objectName()),
                     oculto, janela.frameGeometry().height(), area.height());
            return false;
        }
    }
    return true;
}

// Whether the check list `lista` (TListaMarcada) shows each of its lines whole: none reaches past the list's width,
// which it has no way to scroll to, and each row is as tall as its line wrapped at the row's width (the check box
// and the margins around it and the text, as the style lays a row out, taken from the row).
inline bool linhasInteiras(const QListWidget *lista)
{
    if (const int alem = lista->horizontalScrollBar()->maximum(); alem > 0) {
        qWarning("%s rola %d pixels de lado", qPrintable(lista->objectName()), alem);
        return false;
    }
    const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    const int marca = lista->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, lista);
    const QFontMetrics fm = lista->fontMetrics();
    for (int i = 0; i < lista->count(); ++i) {
        const QRect linha = lista->visualItemRect(lista->item(i));
        const int largura = linha.width() - marca - 4 * margem;
        const QRect texto = fm.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, lista->item(i)->text());
        if (texto.width() > largura || texto.height() > linha.height()) {
            qWarning("%s: \"%s\" pede %dx%d, a linha tem %dx%d", qPrintable(lista->objectName()),
                     qPrintable(lista->item(i)->text()), texto.width(), texto.height(), largura, linha.height());
            return false;
        }
    }
    return true;
}

// Whether a user reads every caption of the tab bar `abas` whole: painted in full, no letter left out and none
// elided (no ellipsis), in the part of the bar its scroll arrows leave free, where the bar is scrolled to by
// them (from its first tab, the right arrow pressed until it can go no further). The bar is left scrolled as
// it was.
inline bool legendasInteiras(QTabBar *abas)
{
    QToolButton *esquerda = nullptr, *direita = nullptr;
    QRegion livre(abas->rect());
    for (QToolButton *seta : abas->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (!seta->isVisible())
            continue;
        (seta->arrowType() == Qt::LeftArrow ? esquerda : direita) = seta;
        livre -= seta->geometry();
    }
    const auto semBrancos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[\\s&]"))); };
    int voltas = 0;
    for (; esquerda && esquerda->isEnabled(); ++voltas)
        esquerda->click();
    QList<QString> pintadas(abas->count());
    QList<bool> lidas(abas->count(), false);
    for (int posicao = 0; posicao <= abas->count(); ++posicao) {
        TextosPintados pintados(*abas);
        abas->render(&pintados);
        for (int i = 0; i < abas->count(); ++i) {
            QString mostrado;
            bool aVista = true;
            for (const TextosPintados::Texto &t : pintados.textos())
                if (abas->tabRect(i).contains(t.caixa.center().toPoint())) {
                    mostrado += t.texto;
                    aVista &= (QRegion(t.caixa.toAlignedRect().adjusted(1, 1, -1, -1)) - livre).isEmpty();
                }
            if (!lidas[i])
                pintadas[i] = mostrado;
            lidas[i] = lidas[i] || (aVista && !mostrado.contains(QChar(0x2026)) &&
                                    semBrancos(mostrado) == semBrancos(abas->tabText(i)));
        }
        if (!direita || !direita->isEnabled())
            break;
        direita->click();
    }
    while (esquerda && esquerda->isEnabled())
        esquerda->click();
    for (int v = 0; v < voltas; ++v)
        direita->click();
    bool inteiras = true;
    for (int i = 0; i < abas->count(); ++i)
        if (!lidas[i]) {
            qWarning("%s: aba \"%s\" pintada \"%s\" em %s", qPrintable(abas->parentWidget()->objectName()),
                     qPrintable(abas->tabText(i).simplified()), qPrintable(pintadas[i]), qPrintable(texto(abas->tabRect(i))));
            inteiras = false;
        }
    return inteiras;
}

// What a user must be able to reach: the frame, the buttons (those of a scrolling body by scrolling), the
// tab captions and the tool bars' buttons. `ultimo` names the body's field at its bottom: when the body
// scrolls, focusing it must bring it into view.
inline void confere(QWidget &janela, const QString &ultimo)
{
    // Measured as the user sees it: a window filled once shown lays itself out again in the event loop.
    QTest::qWait(50);
    const QRect area = janela.screen()->availableGeometry();
    // A scaled screen rounds its size either way.
    QVERIFY2(qAbs(area.width() - telaPedida().width()) <= 1 && qAbs(area.height() - telaPedida().height()) <= 1,
             qPrintable(texto(area)));
    // A maximised window is where the window system puts it (a scaled screen rounds that too).
    QVERIFY2(janela.isMaximized() || janela.frameGeometry().height() <= area.height(),
             qPrintable(QStringLiteral("%1 pixels de altura em %2").arg(janela.frameGeometry().height()).arg(area.height())));
    QVERIFY2(janela.isMaximized() || area.contains(janela.frameGeometry()),
             qPrintable(texto(janela.frameGeometry()) + QStringLiteral(" fora de ") + texto(area)));
    const QRect cliente = naTela(&janela);
    const QList<QScrollArea *> areas = corpos(janela);
    for (QAbstractButton *b : janela.findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || dentroDeUmCorpo(b, areas) || qobject_cast<QTabBar *>(b->parentWidget()))
            continue;
        QVERIFY2(cliente.contains(naTela(b)), qPrintable(nome(b) + QLatin1Char(' ') + texto(naTela(b)) +
                                                         QStringLiteral(" fora de ") + texto(cliente)));
    }
    for (QScrollArea *a : areas) {
        QVERIFY2(cliente.contains(naTela(a)), qPrintable(texto(naTela(a))));
        // A body scrolls only where the screen has no room for the window it would make.
        const int falta = a->verticalScrollBar()->maximum();
        QVERIFY2(janela.isMaximized() || falta == 0 || janela.frameGeometry().height() + falta > area.height(),
                 qPrintable(QStringLiteral("%1 rola %2 pixels com %3 livres na tela").arg(a->parentWidget()->objectName())
                                .arg(falta).arg(area.height() - janela.frameGeometry().height())));
        // Once laid out: a view filled as it is shown settles its width in the event loop.
        QTRY_VERIFY(naoRolaDeLado(a));
    }
    // A check list shows its lines whole, wrapped where the window has no room for them (once laid out again
    // for the width the window gave it).
    for (QListWidget *lista : janela.findChildren<QListWidget *>())
        if (lista->isVisible() && lista->inherits("gdvorn::TListaMarcada"))
            QTRY_VERIFY(linhasInteiras(lista));
    // A text box shows its lines whole, wrapped where the window has no room for them.
    for (QPlainTextEdit *caixa : janela.findChildren<QPlainTextEdit *>())
        QVERIFY2(!caixa->isVisible() || caixa->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1 rola %2 pixels de lado").arg(caixa->objectName())
                                .arg(caixa->horizontalScrollBar()->maximum())));
    QVERIFY(valoresInteiros(janela));
    for (QTabBar *abas : janela.findChildren<QTabBar *>()) {
        if (!abas->isVisible())
            continue;
        for (int i = 0; i < abas->count(); ++i) {
            // Every line of the caption.
            const int linhas = abas->fontMetrics().size(Qt::TextShowMnemonic, abas->tabText(i)).height();
            QVERIFY2(linhas <= abas->tabRect(i).height(),
                     qPrintable(abas->tabText(i) + QStringLiteral(" em ") + texto(abas->tabRect(i))));
        }
        QVERIFY(legendasInteiras(abas));
    }
    for (QToolBar *barra : janela.findChildren<QToolBar *>()) {
        const auto *extensao = barra->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY2(!extensao || !extensao->isVisible(), "botões atrás da extensão da barra");
    }
    // A form with a field named has it in one body on the small screens, which scrolls when the form is
    // taller; the field at its bottom is in view once focused, scrolled to or shown whole.
    if (ultimo.isEmpty())
        return;
    auto *campo = janela.findChild<QWidget *>(ultimo);
    QVERIFY2(campo, qPrintable(ultimo));
    QList<QScrollArea *> doCampo;
    for (QScrollArea *a : areas)
        if (a->isAncestorOf(campo))
            doCampo << a;
    if (area.height() <= 600)
        QCOMPARE(doCampo.size(), 1);
    for (QScrollArea *a : doCampo) {
        campo->setFocus();
        QCOMPARE(QApplication::focusWidget(), campo);
        const QRect visto(campo->mapTo(a->viewport(), QPoint(0, 0)), campo->size());
        QVERIFY2(a->viewport()->rect().contains(visto), qPrintable(ultimo + QLatin1Char(' ') + texto(visto)));
    }
}

// Shows a window through `abre` and, as the window is shown through ExecutaModal (ScriptedModal), checks that a
// user reaches what it shows (confere) and runs `tambem` on it, when given; fails when no window was shown.
inline void confereAoMostrar(const std::function<void()> &abre, const std::function<void(QDialog &)> &tambem = {})
{
    ScriptedModal janelas;
    bool conferida = false;
    janelas.then([&](QDialog &aberta) {
        confere(aberta, QString());
        if (tambem && !QTest::currentTestFailed())
            tambem(aberta);
        conferida = true;
    });
    abre();
    QVERIFY(conferida);
}

// The same for a window that gives a text to read (a read-only text box): the text whole where the screen has
// room for it.
inline void confereTextosALer(const std::function<void()> &abre)
{
    confereAoMostrar(abre, [](QDialog &janela) { QTRY_VERIFY(textosALerInteiros(janela)); });
}

// The rows of a test's `telas_data`: the screens of the users (column "tela"), their dots per inch
// ("dpi"), the point size of a desktop font made larger ("pontos", 0: the default one) and the desktop's
// font family ("fonte"; empty: the tests' own, DejaVu Sans).
inline void LinhasDasTelas()
{
    QTest::addColumn<QSize>("tela");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pontos");
    QTest::addColumn<QString>("fonte");
    const QString dejavu;
    QTest::newRow("800 x 600") << QSize(800, 600) << 96 << 0 << dejavu;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 96 << 0 << dejavu;
    QTest::newRow("1280 x 720") << QSize(1280, 720) << 96 << 0 << dejavu; // 1920 x 1080 at 150 %
    QTest::newRow("960 x 540") << QSize(960, 540) << 96 << 0 << dejavu;   // 1920 x 1080 at 200 %
    QTest::newRow("1366 x 768 a 120 dpi") << QSize(1366, 768) << 120 << 0 << dejavu;
    QTest::newRow("1366 x 768 a 144 dpi") << QSize(1366, 768) << 144 << 0 << dejavu;
    QTest::newRow("1366 x 768, fonte de 14 pt") << QSize(1366, 768) << 96 << 14 << dejavu;
    // The small screens with that font: what does not fit gives way before the window passes the screen.
    QTest::newRow("1024 x 768, fonte de 14 pt") << QSize(1024, 768) << 96 << 14 << dejavu;
    QTest::newRow("800 x 600, fonte de 14 pt") << QSize(800, 600) << 96 << 14 << dejavu;
    QTest::newRow("911 x 512, fonte de 14 pt") << QSize(911, 512) << 96 << 14 << dejavu; // 1366 x 768 at 150 %
    // Noto Sans, taller than DejaVu Sans, on the smallest screens, at its size and at 14 pt.
    const QString noto = QStringLiteral("Noto Sans");
    QTest::newRow("800 x 600, Noto Sans") << QSize(800, 600) << 96 << 0 << noto;
    QTest::newRow("800 x 600, Noto Sans de 14 pt") << QSize(800, 600) << 96 << 14 << noto;
    QTest::newRow("911 x 512, Noto Sans de 14 pt") << QSize(911, 512) << 96 << 14 << noto;
}

// Runs the test functions `funcoes` of this test in a child run with `ambiente` added to this run's
// environment, and fails with what the child printed when one of them failed.
inline void rodaFilho(const QStringList &funcoes, const QHash<QString, QString> &ambiente)
{
    QProcess filho;
    QProcessEnvironment todo = QProcessEnvironment::systemEnvironment();
    for (auto it = ambiente.begin(); it != ambiente.end(); ++it)
        todo.insert(it.key(), it.value());
    filho.setProcessEnvironment(todo);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), funcoes);
    QVERIFY(filho.waitForFinished(120000));
    QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, filho.readAll().constData());
}

// The screen of a child run into `ambiente`: its size ("1024x768"), dots per inch and desktop font
// (FonteDaTelaPedida), and, for a family of its own, the configuration of the fonts in tests/support/fontes
// that names it the desktop's.
inline void ambienteDaTela(QHash<QString, QString> &ambiente, const QSize &tela, int dpi, int pontos, const QString &fonte)
{
    ambiente.insert(QStringLiteral("GDVORN_TELA_TAMANHO"), QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()));
    ambiente.insert(QStringLiteral("GDVORN_TELA_DPI"), QString::number(dpi));
    ambiente.insert(QStringLiteral("GDVORN_TELA_PONTOS"), QString::number(pontos));
    if (!fonte.isEmpty()) {
        const QString conf = QStringLiteral(GDVORN_SOURCE_DIR "/tests/support/fontes/%1.conf")
                                 .arg(fonte.section(QLatin1Char(' '), 0, 0).toLower());
        QVERIFY2(QFile::exists(conf), qPrintable(conf));
        ambiente.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        ambiente.insert(QStringLiteral("GDVORN_TELA_FONTE"), fonte);
    }
}

// Runs the test functions `funcoes` of this test in a child run on an offscreen screen of size `tela`, of
// `dpi` dots per inch, with a desktop font of `pontos` points (0: the default) of the family `fonte` (empty:
// the tests' own; else a configuration of the fonts in tests/support/fontes names it the desktop's).
inline void rodaNaTela(const QSize &tela, const QStringList &funcoes, int dpi = 96, int pontos = 0,
                       const QString &fonte = QString())
{
    QTemporaryDir pasta;
    QFile configuracao(pasta.filePath(QStringLiteral("tela.json")));
    QVERIFY(configuracao.open(QIODevice::WriteOnly));
    configuracao.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                      R"( "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(tela.width())
                           .arg(tela.height())
                           .arg(dpi)
                           .toUtf8());
    configuracao.close();
    QHash<QString, QString> ambiente{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuracao.fileName()}};
    ambienteDaTela(ambiente, tela, dpi, pontos, fonte);
    if (!QTest::currentTestFailed())
        rodaFilho(funcoes, ambiente);
}

// Runs the test functions `funcoes` of this test (a real-screen test) in a child run on the real screen of size
// `tela` that the fixture started beside the run's own (scripts/tela-real.sh), its windows scaled by `escala`
// as a desktop set to that scale scales them, with a desktop font of `pontos` points of the family `fonte` (empty:
// the tests' own).
inline void rodaNaTelaReal(const QSize &tela, const QStringList &funcoes, qreal escala, int pontos,
                           const QString &fonte = QString())
{
    const QString tamanho = QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
    const QString display = QFileInfo(qEnvironmentVariable("GDVORN_TELA_REAL")).dir().filePath(QStringLiteral("display-") + tamanho);
    QVERIFY2(QFile::exists(display), qPrintable(QStringLiteral("sem a tela de %1 (scripts/tela-real.sh)").arg(tamanho)));
    QHash<QString, QString> ambiente{{QStringLiteral("GDVORN_TELA_REAL"), display},
                                     {QStringLiteral("QT_SCALE_FACTOR"), QString::number(escala)}};
    ambienteDaTela(ambiente, tela, qRound(96 * escala), pontos, fonte);
    rodaFilho(funcoes, ambiente);
}

} // namespace gdvorn::test
