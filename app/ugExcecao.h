#pragma once
// The one answer to an unexpected error: an error box in words the help desk can use, then the end of
// the program.
//
// Event handlers run inside Protege (or are connected through Protegido): the silent abort (EAbort) is
// swallowed there, every other exception goes to GDVORNExcecaoGeral, which passes it to TrataExcecao.
// The application object's notify is the backstop for whatever escapes a handler anyway.
//
// Boxes (each an error box with OK; line breaks are "\n"):
//   EngineError    "Erro BDE " + code, category text, code text(s)   beep first
//   DatabaseError  "Erro DataBase." + blank line + the message          beep first
//   anything else  "Erro fatal." + blank line + the message
// each followed by a blank line, "Erro não previsto." and "Contatar a CATVORN comunicando todos os itens
// da mensagem.". After the box the program is asked to end (TerminaPrograma). The one exception that
// lets the program go on: the engine's lookup error (10756) while a lookup combo box has the focus.
//
// Failures that can be foreseen are told as what they are, naming the folder or file of the program's
// connection, instead of the boxes above:
//   a full disk (DiskFull)                  the data folder named, the operation refused, the program goes on
//   a folder or file that cannot be written the folder or file named, the operation refused, the program goes on
//   a file another program holds            the file named (the data folder when it is let go before it is
//   (TableBusy held elsewhere)              found), the operation refused, the program goes on
//   a damaged file (DamagedFile)            the file named with the advice to restore a backup copy; the
//                                           program ends (its start-up checks the file and offers the restore)
//   a read or write the disk refused        the file named (the data folder when the file is not known) as a
//   (DiskIoError)                           failure of the disk; the program ends
// and a file the program writes for the user (a report, the transmission list, a backup copy) that could
// not be put in place is told the one way below: a full medium as such, any other failure with the
// system's reason; the earlier file of that name is whole (DurableFile) and the program goes on.

#include "app/base/EngineError.h"

#include <QString>

#include <exception>
#include <functional>

namespace gdvorn {

class DurableFile;

// The texts of the three boxes.
QString TextoErroBDE(const EngineError &E);
QString TextoErroDataBase(const DatabaseError &E);
QString TextoErroFatal(const QString &mensagem);

// The texts of the foreseen failures. `pasta` and `arquivo` are paths (shown with native separators);
// an empty one leaves the name out.
QString TextoDiscoCheio(const QString &pasta);
QString TextoSemGravacao(const QString &local); // a folder or a file, as the path is one or the other
QString TextoArquivoDanificado(const QString &arquivo, const QString &motivo);
// The disk failed to read or write `local`: a file, or the data folder when the file is not known.
QString TextoFalhaDoDisco(const QString &local);
// Another program holds `local`: a file, the data folder when the file is not known, or "" (no name);
// `programa` names that program when it is known (ProgramaQueUsa).
QString TextoArquivoEmUso(const QString &local, const QString &programa = QString());
// The closing of a failure that left everything as it was.
QString TextoNadaAlterado();
// The destination's medium is full: `oQue` ("a cópia de segurança", "o arquivo \"x\"") could not be written.
QString TextoSemEspaco(const QString &oQue);
// Whether the user chose the folder written in (a report, a backup copy) or the program fixed it (the
// transmission list in the root folder): only the first can be told to choose another.
enum class OrigemPasta { Escolhida, Fixa };
// A file written through DurableFile that failed: TextoSemEspaco when its medium is full, else the file
// named with the reason (TextoMotivoSistema).
QString TextoArquivoNaoGravado(const DurableFile &arquivo, OrigemPasta origem = OrigemPasta::Escolhida);
// Why the system refused to write in `pasta`, in Portuguese, for the error code `erro` (errno) of the
// refusal: no permission, a write-protected medium, a folder that is not there or a file where a folder
// should be (that name told), a failing disk.
QString TextoMotivoSistema(int erro, const QString &pasta, OrigemPasta origem = OrigemPasta::Escolhida);
// The text of a foreseen engine failure, without its closing: a full disk with the data folder named, a
// folder or file that cannot be written named (the data folder, or else its first file that cannot be
// written), a file held by another program named (ArquivoEmUso) with what to do; "" for any other failure. The one reading of these failures: MostraErroBDE shows it, and an
// operation that tells its own failure (a rebuild, a recording) ends its box with it.
QString TextoFalhaPrevista(const EngineError &E);

// Runs `limpeza`, a clean-up the user did not ask for (the drop of a wizard's work tables once it has
// closed). A foreseen failure (TextoFalhaPrevista: a full disk, a file or folder that cannot be written, a
// file in use) is left untold: a run the same disk refused has told the cause already, and what is left
// waits for the next run, which drops it first. Any other failure is thrown on.
void LimpaSemAviso(const std::function<void()> &limpeza);

// The application-wide exception handler: the silent abort and an empty pointer are discarded, any
// other exception goes to TrataExcecao (one that is no std::exception as "Erro fatal." without message).
void GDVORNExcecaoGeral(std::exception_ptr E);

// Shows the box of E's kind (engine error first, then other database error, then any other), then asks
// the program to end. The silent abort shows nothing.
void TrataExcecao(const std::exception &E);

// The engine error's box: ignored (nothing shown, the program goes on) for code 10756 while a lookup
// combo box has the focus; a foreseen failure (above) told as what it is; otherwise beep, the box, and
// the end of the program.
void MostraErroBDE(const EngineError &E);

// Runs an event handler: true when it ran to its end; false when it stopped with the silent abort
// (swallowed) or with another exception (sent to GDVORNExcecaoGeral).
bool Protege(const std::function<void()> &handler);

// A handler for QObject::connect that runs `handler` inside Protege (the signal's arguments are dropped).
template <class F>
auto Protegido(F handler)
{
    return [handler = std::move(handler)]() mutable { Protege(handler); };
}

// The end of the program after an unexpected error. By default asks the application to leave its
// message loop (queued, so that it also works before the loop runs); tests install their own.
// Returns the one installed before.
std::function<void()> setTerminaPrograma(std::function<void()> termina);
void TerminaPrograma();

// Whether the focused control is a lookup combo box (installed by the application object; without one,
// never). Returns the one installed before.
std::function<bool()> setFocoEmComboLookup(std::function<bool()> teste);

} // namespace gdvorn
