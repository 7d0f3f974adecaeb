/*
 * Builds the about box: the program picture beside its texts, with a marquee label and OK below. A
 * 100 ms timer, started in the constructor, rotates the marquee for as long as the box exists. The
 * marquee stays empty, so ticks change nothing, until keyPressEvent has matched the six Ctrl
 * letters of kSequencia. mostraCreditos then swaps in the mirrored picture and fills the marquee.
 * The version label is filled on each showing.
 */
#include "app/ufmSobre.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/ufmGDVORN.h"
#include "app/ufmSplash.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The letters that reveal the credits while Ctrl is held.
constexpr int kSequencia[] = {Qt::Key_P, Qt::Key_Z, Qt::Key_K, Qt::Key_X, Qt::Key_M, Qt::Key_Q};
// This must equal the number of entries in kSequencia, because keyPressEvent bounds m_posicao with
// it before indexing the array.
constexpr int kTamanhoSequencia = 6;

} // namespace

TfmSobre::TfmSobre(QWidget *parent, const QString &arquivoPrograma) : QDialog(parent)
{
    DefineIconesBorda(*this, IconesBorda::Nenhum);
    setObjectName(QStringLiteral("fmSobre"));
    setWindowTitle(QStringLiteral("Sobre o GDVORN"));
    resize(512, 325);

    Imagem1 = new QLabel(this);
    Imagem1->setObjectName(QStringLiteral("Imagem1"));
    Imagem1->setPixmap(FiguraPrograma(161, 209));
    Imagem1->setFixedSize(161, 209); // the picture's own size: the layout never crops it
    Imagem2 = new QLabel(this);
    Imagem2->setObjectName(QStringLiteral("Imagem2"));
    // The second picture is the same figure mirrored left to right by a horizontal scale of -1.
    Imagem2->setPixmap(FiguraPrograma(161, 209).transformed(QTransform().scale(-1, 1)));
    Imagem2->setFixedSize(161, 209);
    Imagem2->hide();

    auto *titulo = new QLabel(QStringLiteral("Programa de Declaração da VORN"), this);
    titulo->setObjectName(QStringLiteral("paTitulo"));
    titulo->setFrameShape(QFrame::Panel);
    titulo->setFrameShadow(QFrame::Sunken);
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);

    // The build date is the last-modified date of the program file, shown as day/month/year.
    const QString programa =
        arquivoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : arquivoPrograma;
    lbBuild = new QLabel(QStringLiteral("Build ") +
                             QFileInfo(programa).lastModified().toString(QStringLiteral("dd/MM/yyyy")),
                         this);
    lbBuild->setObjectName(QStringLiteral("lbBuild"));
    const QString ambiente = Configuracao().Ambiente;
    // Only the two named environments are shown; any other value shows a single space.
    lbAmbiente = new QLabel(ambiente == QLatin1String("Desenvolvimento") || ambiente == QStringLiteral("Homologação")
                                ? ambiente
                                : QStringLiteral(" "),
                            this);
    lbAmbiente->setObjectName(QStringLiteral("lbAmbiente"));
    lbVersao = new QLabel(this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));

    URLLabel = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kEnderecoServico), this);
    URLLabel->setObjectName(QStringLiteral("URLLabel"));
    URLLabel->setTextFormat(Qt::RichText);
    URLLabel->setCursor(Qt::PointingHandCursor);
    connect(URLLabel, &QLabel::linkActivated, this,
            [](const QString &endereco) { Protege([&] { TfmGDVORN::AbreLink(endereco); }); });

    lbLetreiro = new QLabel(this);
    lbLetreiro->setObjectName(QStringLiteral("lbLetreiro"));
    lbLetreiro->setMinimumWidth(300);

    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setDefault(true);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *textos = new QVBoxLayout;
    textos->addWidget(titulo);
    textos->addSpacing(8);
    textos->addWidget(new QLabel(QStringLiteral("Programa Desenvolvido pelo KUVELD"), this));
    textos->addWidget(new QLabel(QStringLiteral("Distribuição Gratuita"), this));
    auto *internet = new QHBoxLayout;
    internet->addWidget(new QLabel(QStringLiteral("Internet:"), this));
    internet->addWidget(URLLabel);
    internet->addStretch();
    textos->addLayout(internet);
    textos->addSpacing(8);
    textos->addWidget(lbVersao);
    textos->addWidget(lbBuild);
    textos->addWidget(lbAmbiente);
    textos->addStretch();
    auto *imagens = new QVBoxLayout;
    imagens->addWidget(Imagem1);
    imagens->addWidget(Imagem2);
    imagens->addStretch();
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(imagens);
    corpo->addLayout(textos, 1);
    auto *base = new QHBoxLayout;
    base->addWidget(lbLetreiro, 1);
    base->addWidget(BtOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(base);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, Protegido([this] { Timer1Timer(); }));
    Timer1->start();
}

void TfmSobre::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The version is taken from Configuracao().Versao at each showing, not once in the
    // constructor.
    lbVersao->setText(QStringLiteral("Versão ") + Configuracao().Versao);
    // A reader presents a box by its texts of three words or more: the version, the build and the environment,
    // each shorter, are heard together as the version's line.
    NomeiaCampo(lbVersao, QStringList{lbVersao->text(), lbBuild->text(), lbAmbiente->text()}.join(QLatin1Char(' ')));
}

void TfmSobre::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int tecla = event->key();
        // Only letters are checked, and only until the sequence is complete. After the sixth
        // match, m_posicao stays at 6, and later Ctrl+letters go to QDialog. Ctrl with a
        // non-letter key also goes to QDialog, and it leaves the position unchanged.
        if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z && m_posicao < kTamanhoSequencia) {
            if (tecla == kSequencia[m_posicao]) {
                // Ctrl+P, Z, K, X, M, Q moves m_posicao from 1 to 6, and only the sixth match
                // calls mostraCreditos.
                if (++m_posicao == kTamanhoSequencia)
                    mostraCreditos();
            } else {
                // A wrong key starts again; the first letter itself counts as the start.
                m_posicao = tecla == kSequencia[0] ? 1 : 0;
            }
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TfmSobre::mostraCreditos()
{
    Imagem1->hide();
    Imagem2->show();
    // 63 leading spaces make the marquee start blank. Each tick then moves one character to the
    // end, so the message slides in from the right.
    lbLetreiro->setText(QString(63, QLatin1Char(' ')) + QStringLiteral("GDVORN - Gerador de Declaração VORN - Versão ") +
                        Configuracao().Versao + QStringLiteral(" - Programa Desenvolvido pelo KUVELD"));
}

void TfmSobre::Timer1Timer()
{
    const QString texto = lbLetreiro->text();
    // With fewer than two characters there is nothing to rotate, so the empty marquee before the
    // credits is left alone.
    if (texto.size() > 1)
        lbLetreiro->setText(texto.mid(1) + texto.left(1));
}

} // namespace gdvorn
