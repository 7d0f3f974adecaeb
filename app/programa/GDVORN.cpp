// The program GDVORN. It takes no arguments.

#include "app/QtAplicacao.h"
#include "app/QtModal.h"
#include "app/QtPrograma.h"
#include "backup/ufmRestore00.h"
#include "backup/QtComandosCopia.h"
#include "app/QtDialogoArquivo.h"
#include "entry/ufmSeletores.h"
#include "Relatorio/ugRelatorios.h"
#include "rules/ufmVerInco.h"
#include "entry/QtComandosEntrada.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmPesq.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmTransmite.h"

#include <QApplication>
#include <QProcessEnvironment>

// The platform is chosen from the system environment. It is put into QT_QPA_PLATFORM only while
// the application object is built, because that object is the only one meant to use it.
int main(int argc, char **argv)
{
    // The window system, for the application object only: the programs it starts get the environment as it was.
    const QByteArray plataforma = gdvorn::PlataformaDaTela(QProcessEnvironment::systemEnvironment());
    // False when the environment already names that platform. Then the variable is neither set nor
    // removed, so a value given by the user stays as it was.
    const bool doPrograma = plataforma != qgetenv("QT_QPA_PLATFORM"); // not the clerk's
    if (doPrograma)
        qputenv("QT_QPA_PLATFORM", plataforma);
    gdvorn::TAplicacao app(argc, argv);
    // Removed only when it was set above. Unsetting it without that check would also drop a value
    // the user had set.
    if (doPrograma)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("GDVORN"));
    gdvorn::InstalaTermino();
    gdvorn::QtDialogoArquivo dialogoArquivo;
    gdvorn::setDialogoArquivo(&dialogoArquivo);
    gdvorn::RegistraJanelasCopiaSeguranca();
    // The restore window lives on the stack for the length of its modal run only. It is made each
    // time the callback is called with a parent.
    gdvorn::registraRestauracaoInicial([](QWidget *parent) {
        gdvorn::TfmRestore00 janela(parent);
        gdvorn::ExecutaModal(janela);
    });
    gdvorn::registraPassoInicial(gdvorn::CriaSeletoresIniciais);
    gdvorn::RegistraVerInco();
    gdvorn::setRegistroRelatorios(gdvorn::RegistraRelatorios);
    gdvorn::RegistraJanelasEntrada();
    gdvorn::RegistraGravacao();
    gdvorn::RegistraImportacao();
    gdvorn::RegistraTransmissao();
    gdvorn::RegistraAnalise();
    gdvorn::RegistraPesquisa();
    gdvorn::RegistraImpressao();
    gdvorn::RegistraConsulta();
    // Every registration above is made before the program runs. The file dialog is unregistered
    // afterwards, so no pointer to the local dialog outlives main.
    const int codigo = gdvorn::ExecutaGDVORN();
    gdvorn::setDialogoArquivo(nullptr);
    return codigo;
}
