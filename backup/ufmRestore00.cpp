/*
 * Restores a backup archive from a window. After the user confirms, the window asks for a .BKP
 * file and checks its extension, its existence and its archive title against the base year. It
 * then runs RestauracaoSegura with the progress shown and reports the outcome. The archive
 * component's errors are not shown as they occur: its OnError handler keeps the text and stops the
 * component, and the kept text is shown once the progress widgets are back. Each refusal and the
 * end of the run close the window with accept.
 */
#include "backup/ufmRestore00.h"

#include "app/QtOcupacao.h"
#include "app/base/Presenter.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/base/DialogoArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace gdvorn {

namespace {
// Shared by the OnError handler and the ArquivoBackupInvalido catch, so both report the same
// wording.
const QString kErroRestauracao = QStringLiteral("Ocorreu um erro durante o processo de restauração.");
}

TfmRestore00::TfmRestore00(QWidget *parent)
    : TfmCopiaSeguranca(parent, QStringLiteral("Restaurar Cópia de Segurança "),
                        QStringLiteral("Esta opção permite ao usuário restaurar a cópia de segurança.\n\n"
                                       "Todas as informações da base de dados do sistema serão substituídas pelas "
                                       "dos arquivos da cópia de segurança.\n\n"
                                       "Clique no botão <Iniciar> para restaurar os dados da cópia de segurança."),
                        QStringLiteral("laRestore"), QStringLiteral("Progresso restauração da cópia de segurança"),
                        QStringLiteral("prRestore"), QStringLiteral("Cancelar o processo de Restore ?"))
{
    setObjectName(QStringLiteral("fmRestore00"));
    m_bk.OnError = [this](int codigo, const QString &texto) {
        // A head that cannot be read is answered by the title check.
        if (m_lendoCabecalho)
            return;
        // A restored file that could not be written (a full disk above all) comes named with the reason.
        guardaErro(texto == TextoErroBackup(codigo) ? kErroRestauracao : kErroRestauracao + QStringLiteral("\n\n") + texto);
        // Stops the archive component at its first reported error instead of letting it go on.
        m_bk.Stop();
    };
    connect(bbAction, &QPushButton::clicked, this, Protegido([this] { bbActionClick(); }));
}

void TfmRestore00::bbActionClick()
{
    if (presenter().show(MessageKind::Confirmation,
                         QStringLiteral("Ao restaurar a Base de Dados do GDVORN, os dados existentes nela serão "
                                        "perdidos.\r\nVocê confirma a operação?"),
                         {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes)
        return;
    // Read once, so the title check and the restore use the same base year.
    const int ano = Configuracao().AnoBase;
    PedidoArquivo odRestore;
    odRestore.tipo = PedidoArquivo::Abrir;
    odRestore.titulo = QStringLiteral("Restaurar arquivo de Backup ...");
    odRestore.filtro = QStringLiteral("Backup Files|*.BKP");
    // Where the backup's dialog starts, so that the copy just made is there to pick.
    odRestore.pastaInicial = QDir::homePath();
    m_arquivo = dialogoArquivo().escolhe(this, odRestore);
    if (m_arquivo.isEmpty()) {
        accept();
        return;
    }
    auto recusa = [this](const QString &texto) {
        presenter().show(MessageKind::Warning, texto, {MessageButton::Ok});
        accept();
    };
    // The suffix is compared upper-cased, so "copia.bkp" passes as "copia.BKP" does, while
    // "copia.zip" is refused.
    if (QFileInfo(m_arquivo).suffix().toUpper() != QLatin1String("BKP"))
        return recusa(QStringLiteral("Extensao inválida de arquivo de backup."));
    if (!QFileInfo::exists(m_arquivo))
        return recusa(QStringLiteral("Arquivo inexistente."));
    QString titulo;
    // The flag is set only around ReadArchiveInfo, so the OnError handler ignores the errors of
    // this read alone.
    m_lendoCabecalho = true;
    m_bk.ReadArchiveInfo(m_arquivo, nullptr, titulo);
    m_lendoCabecalho = false;
    // The title must be "Vorn" followed by the base year, as TituloCopia builds it.
    if (titulo != TituloCopia(ano))
        return recusa(QStringLiteral("Esse não é um arquivo de backup VORN válido"));

    RestauracaoSegura restauracao;
    RestauracaoSegura::Resultado r = RestauracaoSegura::NaoRestaurada;
    {
        // The scope ends before mostraErroGuardado, so the label, the bar and the buttons are
        // given back before any box appears.
        Ocupacao ocupacao;
        mostraProgresso(ocupacao);
        try {
            r = restauracao.Restaura(m_bk, m_arquivo, ano);
        } catch (const ArquivoBackupInvalido &) {
            guardaErro(kErroRestauracao);
        }
    }
    mostraErroGuardado();
    const QString mantidos = QStringLiteral("\r\nA cópia de segurança não foi restaurada: os dados existentes foram mantidos.");
    switch (r) {
    case RestauracaoSegura::Restaurada:
        presenter().show(MessageKind::Information, QStringLiteral("Restauração da cópia bem sucedida."),
                         {MessageButton::Ok});
        break;
    case RestauracaoSegura::TabelasEstranhas:
        presenter().show(MessageKind::Warning, restauracao.motivo() + mantidos, {MessageButton::Ok});
        break;
    // Both come with the reason from restauracao.motivo() in an error box, followed by the note
    // that the old data were kept.
    case RestauracaoSegura::TrocaFalhou:
    case RestauracaoSegura::SemGravacao:
        presenter().show(MessageKind::Error, restauracao.motivo() + mantidos, {MessageButton::Ok});
        break;
    case RestauracaoSegura::NaoRestaurada:
        break;
    }
    accept();
}

} // namespace gdvorn
