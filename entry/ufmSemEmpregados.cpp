/*
 * A notice for establishments declared without employees: a centred tip, a link opened through
 * TfmGDVORN::AbreLink, and a "do not show again" box bound to the Boolean InDicasSemEmpregados of
 * the first row of bd8resp. The caller asks DeveMostrar whether to show it. Only the Ok button
 * stores the box, so closing with the close box leaves the stored flag as it was.
 */
#include "entry/ufmSemEmpregados.h"

#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace gdvorn {

TfmSemEmpregados::TfmSemEmpregados(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), taResp(QStringLiteral("bd8resp"))
{
    setObjectName(QStringLiteral("fmSemEmpregados"));
    // Declares the single field this dialog reads and writes, a Boolean, before the table is
    // opened.
    taResp.setFieldDeclarations({FieldDef{QStringLiteral("InDicasSemEmpregados"), FieldType::Boolean, 0}});

    auto *texto = new QTextEdit(this);
    texto->setObjectName(QStringLiteral("Memo1"));
    texto->setReadOnly(true);
    texto->setFrameShape(QFrame::NoFrame);
    texto->setFocusPolicy(Qt::NoFocus);
    texto->setAlignment(Qt::AlignCenter);
    const QString dica = QStringLiteral("Existe uma forma mais rápida de você declarar seu estabelecimento \n"
                                        "sem empregados,  através da Internet usando  a opção VORN Negativa.");
    texto->setPlainText(dica);
    QTextCursor cursor(texto->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignCenter);
    cursor.mergeBlockFormat(centro);
    // Its lines whole and unbroken, in whatever font: as wide as the longest, as high as their number.
    const QFontMetrics fm = texto->fontMetrics();
    // The margin counts the document margin and the frame on both sides, plus four spare pixels.
    // With the tip's two lines the height is 2 × lineSpacing plus this margin. The width also adds
    // the scroll-bar extent, so a bar never narrows the text into wrapping.
    const int margem = 2 * int(texto->document()->documentMargin()) + 2 * texto->frameWidth() + 4;
    int largura = 0;
    for (const QString &l : dica.split(QLatin1Char('\n')))
        largura = std::max(largura, fm.horizontalAdvance(l));
    texto->setMinimumWidth(largura + margem + texto->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    texto->setFixedHeight(fm.lineSpacing() * int(dica.count(QLatin1Char('\n')) + 1) + margem);

    URLLabel = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kEnderecoServico), this);
    URLLabel->setObjectName(QStringLiteral("URLLabel"));
    URLLabel->setAlignment(Qt::AlignCenter);
    URLLabel->setCursor(Qt::PointingHandCursor);
    connect(URLLabel, &QLabel::linkActivated, this,
            [](const QString &endereco) { Protege([&] { TfmGDVORN::AbreLink(endereco); }); });
    dkDicas = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"), this);
    dkDicas->setObjectName(QStringLiteral("dkDicas"));
    BtFechar = new QPushButton(QStringLiteral("&Ok"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    connect(BtFechar, &QPushButton::clicked, this, Protegido([this] { BtFecharClick(); }));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(URLLabel);
    auto *base = new QHBoxLayout;
    base->addWidget(dkDicas, 1);
    base->addWidget(BtFechar);
    layout->addLayout(base);
    resize(460, 170);

    // The box is bound before any row is read. Open and First put the table on its first row, and
    // carrega copies that row's flag into the box.
    m_binder.liga(dkDicas, QStringLiteral("InDicasSemEmpregados"));
    taResp.Open();
    taResp.First();
    m_binder.carrega();
}

TfmSemEmpregados::~TfmSemEmpregados() = default;

bool TfmSemEmpregados::DeveMostrar()
{
    setWindowTitle(QStringLiteral("GDVorn") + QString::number(Configuracao().AnoBase) +
                   QStringLiteral(" - Declaração Sem Empregados"));
    // Rereads the first row on every call, so both the box and the answer follow whatever was
    // stored since construction.
    taResp.First();
    m_binder.carrega();
    // The notice is shown while no answer row exists or the stored flag is false. Ticking the box
    // suppresses it only once Ok has saved the flag as true.
    return taResp.IsEmpty() || !taResp.FieldByName(QStringLiteral("InDicasSemEmpregados")).AsBoolean();
}

void TfmSemEmpregados::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ok takes the focus on every showing, so Enter closes the notice at once.
    BtFechar->setFocus();
}

void TfmSemEmpregados::BtFecharClick()
{
    // Edit must come first; grava then copies the box into the row and Post stores it. The dialog
    // is accepted only after the write.
    taResp.Edit();
    m_binder.grava();
    taResp.Post();
    accept();
}

} // namespace gdvorn
