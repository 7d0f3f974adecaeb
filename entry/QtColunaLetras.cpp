#include "entry/QtColunaLetras.h"

#include "app/QtModal.h"
#include "app/ugExcecao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace gdvorn {

ColunaLetras::ColunaLetras(QWidget *parent, std::function<void(const QString &)> aoClicar) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColunaLetras"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    const QStringList letras{QString(),          QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("C"),
                             QStringLiteral("D"),  QStringLiteral("EF"), QStringLiteral("GH"), QStringLiteral("IJ"),
                             QStringLiteral("KL"), QStringLiteral("M"),  QStringLiteral("N"),  QStringLiteral("O"),
                             QStringLiteral("PQ"), QStringLiteral("RS"), QStringLiteral("TU"), QStringLiteral("VW"),
                             QStringLiteral("X"),  QStringLiteral("YZ")};
    QList<QToolButton *> botoes;
    for (const QString &l : letras) {
        auto *b = new QToolButton(this);
        botoes << b;
        b->setObjectName(l.isEmpty() ? QStringLiteral("SbTodos") : QStringLiteral("Sb") + l);
        // The button of every letter says so: without a caption a flat button vanishes once released.
        b->setText(l.isEmpty() ? QStringLiteral("Todos") : l);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        grupo->addButton(b);
        connect(b, &QToolButton::clicked, this, Protegido([aoClicar, l] { aoClicar(l); }));
        if (l.isEmpty())
            SbTodos = b;
    }
    SbTodos->setChecked(true);
    // A screen too short for the column (a larger desktop font): the buttons may lose their air above and below
    // the letters, so that the window fits; where even a line each does not fit, they take as many columns as
    // it needs, top to bottom, then left to right. The window's margins and a title bar are left out of the room.
    const int linha = fontMetrics().height() + 2;
    for (QToolButton *b : botoes)
        b->setMinimumHeight(linha);
    const int livre = TamanhoLivreNaTela(*parent).height() - 2 * style()->pixelMetric(QStyle::PM_LayoutTopMargin) -
                      style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int linhas = std::clamp(livre / linha, 1, int(botoes.size()));
    for (int i = 0; i < botoes.size(); ++i)
        layout->addWidget(botoes.at(i), i % linhas, i / linhas);
    layout->setRowStretch(linhas, 1);
}

} // namespace gdvorn
