/*
 * Writes and reads a volume-split archive. Backup collects files by mask and writes a head (title,
 * total size, file count), then for each file its lowercased path, DOS date and runs of
 * independently deflated blocks, optionally preceded by a FILE:LIST entry. When MaxSize is set, a
 * full volume ends with a NEXT:DISK entry, and the file's blocks go on in the next volume. Restore
 * and ReadArchiveInfo walk the same layout through Leitor, and Restore also reads "ECS" runs
 * through ExpandBlock. Failures keep the first error code and clear m_continua, which every loop
 * checks; relata reports once at the end.
 */
#include "backup/BackupFile.h"

#include "app/base/DurableFile.h"
#include "app/base/Presenter.h"
#include "app/ugExcecao.h"
#include "backup/LZRW1KH.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace gdvorn {

namespace {

// Marks the start of a run of zlib blocks, the only kind Backup writes; the ECS mark is only read.
const QByteArray kMarcaEC2("EC2\0", 4);
const QByteArray kMarcaECS("ECS\0", 4);
// Followed in the archive by a three-digit volume number, which is why Restore takes the number
// with mid(9, 3).
const QString kProximoVolume = QStringLiteral("NEXT:DISK");
const QString kListaArquivos = QStringLiteral("FILE:LIST");
const QString kTipoInvalido = QStringLiteral("Invalid archive type");
const QString kLeituraArquivo = QStringLiteral("Cannot read archive");

// Longest stored name we accept when reading; anything longer is not an archive of ours.
constexpr qint32 kMaiorNome = 4096;
// Caps the title length read from a head, so that a damaged head cannot request a huge buffer.
constexpr qint32 kMaiorTitulo = 1 << 20;

// An entry's head, marker, end mark and volume entry: what must still fit after a block.
constexpr qint64 kVolumeEntry = 4 + 12;

// Thrown inside Leitor and Escritor and caught within this file, where they become error codes or
// ArquivoBackupInvalido.
struct FalhaLeitura {};
struct FalhaEscrita {};

// Holds a progress handler aside while it lives.
class SemProgresso {
public:
    using Handler = decltype(TBackupFile::OnProgress);
    // std::exchange leaves the caller's handler null while the guard lives, and the destructor
    // hands it back even when leBlocos throws.
    explicit SemProgresso(Handler &handler) : m_handler(handler), m_guardado(std::exchange(handler, nullptr)) {}
    ~SemProgresso() { m_handler = std::move(m_guardado); }
    SemProgresso(const SemProgresso &) = delete;
    SemProgresso &operator=(const SemProgresso &) = delete;

private:
    Handler &m_handler;
    Handler m_guardado;
};

// clFastest, and any value not listed, maps to zlib level 1.
int nivelZlib(TCompressionLevel nivel)
{
    switch (nivel) {
    case clNone: return 0;
    case clDefault: return Z_DEFAULT_COMPRESSION;
    case clMax: return 9;
    case clFastest: break;
    }
    return 1;
}

} // namespace

// A code without text gives an empty string, which relata shows as it is.
QString TextoErroBackup(int codigo)
{
    switch (codigo) {
    case beLeitura: return QStringLiteral("Cannot read file");
    case beSobrescrita: return QStringLiteral("Overwriting file failed");
    case beLeituraArquivo: return kLeituraArquivo;
    case beGravacaoArquivo: return QStringLiteral("Cannot write to archive");
    case beTipoInvalido: return kTipoInvalido;
    case beCompressao: return QStringLiteral("Compression error");
    case beArquivoTemporario: return QStringLiteral("Cannot create temporary file to save the file IDs");
    default: return QString();
    }
}

// Packs the local time into DOS form: years since 1980 in bits 25-31, month 21-24, day 16-20, hour
// 11-15, minute 5-10 and seconds halved in 0-4, so 13:45:31 stores 13, 45 and 15 and loses its odd
// second.
quint32 DataDos(const QDateTime &momento)
{
    const QDateTime m = momento.toLocalTime();
    const QDate d = m.date();
    const QTime t = m.time();
    if (d.year() < 1980)
        return (1u << 21) | (1u << 16); // 1 January 1980, the first date the form holds
    return (quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) | (quint32(d.day()) << 16) |
           (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
}

// The inverse of DataDos; out-of-range fields give an invalid QDateTime, which Pendente::conclui
// checks before using it.
QDateTime DeDataDos(quint32 data)
{
    const QDate d(int(data >> 25) + 1980, int((data >> 21) & 0xF), int((data >> 16) & 0x1F));
    const QTime t(int((data >> 11) & 0x1F), int((data >> 5) & 0x3F), int(data & 0x1F) * 2);
    return QDateTime(d, t);
}

// The archive being written: a volume file or the caller's stream. Each volume takes its name only when
// it is whole (DurableFile); a run that does not complete removes the volumes it put in place.
struct TBackupFile::Escritor {
    // Either arquivo.get() or the caller's BackupStream; with a stream arquivo stays null, so
    // fecha has nothing to put in place and MaxSize is not applied.
    QIODevice *dispositivo = nullptr;
    std::unique_ptr<DurableFile> arquivo;               // the volume being written
    std::vector<std::unique_ptr<DurableFile>> gravados; // the volumes of this run in place
    bool semEspaco = false;                             // the last failure was a full medium
    QString motivo;                                     // the volume named and why it failed, for the user

    // Records whether the medium was full and the DurableFile's reason before throwing, because
    // Backup's catch reads them after the Escritor has stopped.
    [[noreturn]] void falhou()
    {
        semEspaco = arquivo && arquivo->noSpace();
        motivo = arquivo ? TextoArquivoNaoGravado(*arquivo) : QString();
        throw FalhaEscrita{};
    }
    void bytes(const char *dados, qint64 n)
    {
        if (dispositivo->write(dados, n) != n)
            falhou();
    }
    void bytes(const QByteArray &b) { bytes(b.constData(), b.size()); }
    // Writes the value as 4 bytes, least significant first, matching Leitor::inteiro.
    void inteiro(qint32 v)
    {
        const quint32 u = quint32(v);
        const char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
        bytes(b, 4);
    }
    qint64 posicao() const { return dispositivo->pos(); }
    void abre(const QString &nome)
    {
        arquivo = std::make_unique<DurableFile>(nome);
        dispositivo = arquivo.get();
        // A failed open goes through falhou, so the reason names the volume.
        if (!arquivo->open(QIODevice::WriteOnly))
            falhou();
    }
    // Puts the volume in place. Before the first one takes its name (its data safe on the medium), the
    // later volumes of an earlier archive of the same name go: the new first volume beside an old second
    // one would make one archive of two.
    void fecha()
    {
        dispositivo = nullptr;
        if (!arquivo)
            return;
        // The data must be on the medium before anything else is done to earlier volumes or names.
        if (!arquivo->sync())
            falhou();
        if (gravados.empty()) {
            const QString nome = arquivo->fileName();
            // Stops at the first missing number: with an old .002 and .003 both are removed, but a
            // gap leaves any later ones.
            for (int n = 2; QFileInfo::exists(NomeVolume(nome, n)); ++n)
                QFile::remove(NomeVolume(nome, n));
            // The removals are made durable before the new first volume appears under its name.
            syncFolder(QFileInfo(nome).absolutePath());
        }
        if (!arquivo->commit())
            falhou();
        // Volumes already in place are kept here so that desiste can remove them if the run fails
        // later.
        gravados.push_back(std::move(arquivo));
    }
    // The run did not complete: nothing of it stays.
    void desiste()
    {
        // The volume being written is dropped without commit, so it never takes its name.
        arquivo.reset();
        dispositivo = nullptr;
        for (const auto &g : gravados)
            g->removeCommitted();
        gravados.clear();
    }
};

// The archive being read: a volume file or the caller's stream.
struct TBackupFile::Leitor {
    QIODevice *dispositivo = nullptr;
    std::unique_ptr<QFile> arquivo;

    void bytes(char *destino, qint64 n)
    {
        // Any short read throws, so callers never see a partly filled buffer.
        if (dispositivo->read(destino, n) != n)
            throw FalhaLeitura{};
    }
    QByteArray bytes(qint64 n)
    {
        // n comes from the archive; callers bound it before calling, except after trusted fixed
        // sizes.
        QByteArray b(n, Qt::Uninitialized);
        bytes(b.data(), n);
        return b;
    }
    qint32 inteiro()
    {
        unsigned char b[4];
        bytes(reinterpret_cast<char *>(b), 4);
        return qint32(quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24));
    }
    bool abre(const QString &nome)
    {
        arquivo = std::make_unique<QFile>(nome);
        dispositivo = arquivo.get();
        return arquivo->open(QIODevice::ReadOnly);
    }
    void fecha()
    {
        arquivo.reset();
        dispositivo = nullptr;
    }
};

TBackupFile::TBackupFile() = default;
TBackupFile::~TBackupFile() = default;

QString TBackupFile::NomeVolume(const QString &arquivo, int numero)
{
    // e.g. "dados.bkp" with 2 gives "dados.002"; a name without an extension just gets ".002"
    // added, and a name whose only dot is the first character keeps that dot.
    const QFileInfo fi(arquivo);
    const QString sufixo = QStringLiteral(".%1").arg(numero, 3, 10, QLatin1Char('0'));
    const QString nome = fi.fileName();
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    return fi.dir().filePath((ponto > 0 ? nome.left(ponto) : nome) + sufixo);
}

void TBackupFile::removeParciais(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    const QDir pasta = fi.dir();
    for (const QString &nome : pasta.entryList({QStringLiteral("*") + kSufixoParcial}, QDir::Files | QDir::Hidden)) {
        const QString volume = pasta.filePath(nome.chopped(kSufixoParcial.size()));
        const QString extensao = QFileInfo(volume).suffix();
        bool numero = false;
        // A three-digit extension of 2 or more is a later volume's name: "dados.002" qualifies,
        // "dados.001" does not.
        const int n = extensao.toInt(&numero);
        // This archive's own, or what a run to another archive of the folder left: a name of an archive
        // or of a later volume.
        if (volume == pasta.filePath(fi.fileName()) || extensao.compare(QLatin1String("bkp"), Qt::CaseInsensitive) == 0 ||
            (numero && extensao.size() == 3 && n >= 2))
            DurableFile::removePartial(volume);
    }
}

void TBackupFile::falha(int codigo)
{
    // Only the first error code is kept, but every failure stops the loops through m_continua.
    if (m_erro == 0)
        m_erro = codigo;
    m_continua = false;
}

void TBackupFile::falhaNoArquivo(QIODevice *arquivo)
{
    // Only a DurableFile can give a text naming the file; for another device, such as a QBuffer,
    // the code's plain text is used.
    const auto *duravel = dynamic_cast<const DurableFile *>(arquivo);
    if (m_erro == 0 && duravel)
        m_textoErro = TextoArquivoNaoGravado(*duravel);
    falha(beSobrescrita);
}

void TBackupFile::relata()
{
    if (m_erro == 0)
        return;
    // A file-specific text set during the run takes precedence over the code's generic one.
    const QString texto = m_textoErro.isEmpty() ? TextoErroBackup(m_erro) : m_textoErro;
    if (OnError)
        OnError(m_erro, texto);
    else
        presenter().show(MessageKind::Error, texto, {MessageButton::Ok});
}

// e.g. 3 MiB processed of 4 MiB gives 75; the percent is capped at 100, and a zero total gives 0.
void TBackupFile::progresso(const QString &nome) { progresso(nome, m_total > 0 ? int(std::min<qint64>(100, m_processado * 100 / m_total)) : 0); }

void TBackupFile::progresso(const QString &nome, int percentual)
{
    if (!OnProgress)
        return;
    bool continua = true;
    // The handler cancels the run by setting continua to false.
    OnProgress(nome, continua, percentual);
    if (!continua)
        m_continua = false;
}

bool TBackupFile::pedeVolume(int numero)
{
    bool continua = true;
    // Without a handler, the user is asked with an OK/Cancel message, and Cancel stops the run.
    if (OnNeedDisk)
        OnNeedDisk(numero, continua);
    else
        continua = presenter().show(MessageKind::Information,
                                    QStringLiteral("Please insert disk %1 and click OK to continue.").arg(numero),
                                    {MessageButton::Ok, MessageButton::Cancel}) == MessageButton::Ok;
    if (!continua)
        m_continua = false;
    return continua;
}

QStringList TBackupFile::coletaArquivos(const QStringList &mascaras, const QString &arquivo, QString &naoAchada) const
{
    // The switch is a word of its own at the end: a name in the path that begins with "s" ("/srv",
    // "/home/sam") is no switch.
    static const QRegularExpression chave(QStringLiteral("^(.*\\S)\\s+/s$"), QRegularExpression::CaseInsensitiveOption);
    QStringList lista;
    naoAchada.clear();
    const QString proprio = QFileInfo(arquivo).absoluteFilePath();
    for (QString mascara : mascaras) {
        mascara = mascara.trimmed();
        const QRegularExpressionMatch m = chave.match(mascara);
        const bool subpastas = m.hasMatch();
        if (subpastas)
            mascara = m.captured(1);
        const QFileInfo fi(mascara);
        const QString nome = fi.fileName();
        // "[" counts as a wildcard because QDir name filters accept character sets.
        const bool curinga = nome.contains(QLatin1Char('*')) || nome.contains(QLatin1Char('?')) || nome.contains(QLatin1Char('['));
        QDirIterator it(fi.absolutePath(), {nome}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        subpastas ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        QStringList achados;
        while (it.hasNext())
            achados << QFileInfo(it.next()).absoluteFilePath();
        // A folder that is not there, or a file named without wildcards that is not found: what was asked
        // for cannot be archived. A wildcard that matches nothing asks for nothing.
        if (naoAchada.isEmpty() && (!QFileInfo(fi.absolutePath()).isDir() || (!curinga && achados.isEmpty())))
            naoAchada = mascara;
        achados.sort();
        for (const QString &a : achados) {
            // The archive being written is never archived, and a file matched by two masks is kept
            // once; sorting applies within each mask, while masks keep their given order.
            if (a == proprio || lista.contains(a))
                continue;
            lista << a;
        }
    }
    return lista;
}

// Writes one file's blocks, spanning volumes when needed. Each pass writes the EC2 mark, then
// blocks until the file ends, the run is cancelled or the volume is full, then a zero end mark; if
// the file is not done, a NEXT:DISK entry closes the volume and the next pass starts in a new one.
bool TBackupFile::escreveBlocos(Escritor &w, QFile &origem, const QString &nome, qint64 reserva, int &volume,
                                const QString &arquivo)
{
    z_stream z{};
    // Window bits 15 give a zlib-wrapped stream, which inflateInit on the reading side expects.
    if (deflateInit2(&z, m_nivel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        falha(beCompressao);
        return false;
    }
    std::unique_ptr<z_stream, int (*)(z_stream *)> libera(&z, deflateEnd);
    std::vector<unsigned char> entrada(kTamanhoBloco);
    std::vector<unsigned char> saida(kTamanhoBloco);
    // Volume limits apply only to files, never to the caller's stream.
    const bool comLimite = MaxSize > 0 && w.arquivo;
    bool volumeNovo = false;
    for (;;) {
        w.bytes(kMarcaEC2);
        int blocos = 0;
        while (!origem.atEnd() && m_continua &&
               (!comLimite || w.posicao() + 4 + kTamanhoBloco + reserva <= MaxSize)) {
            // A block is read only when its length field, a whole block stored raw in the worst
            // case, and the reserve still fit in the volume.
            const qint64 lidos = origem.read(reinterpret_cast<char *>(entrada.data()), kTamanhoBloco);
            if (lidos <= 0) {
                falha(beLeitura);
                break;
            }
            // Each block is compressed on its own after a reset, so the reader can inflate each
            // block without the ones before it.
            deflateReset(&z);
            z.next_in = entrada.data();
            z.avail_in = uInt(lidos);
            z.next_out = saida.data();
            z.avail_out = uInt(saida.size());
            // One Z_FINISH call with output room of one block; output that would not fit makes
            // deflate return Z_OK or Z_BUF_ERROR.
            const int r = deflate(&z, Z_FINISH);
            if (r == Z_STREAM_END) {
                w.inteiro(qint32(z.total_out));
                w.bytes(reinterpret_cast<const char *>(saida.data()), qint64(z.total_out));
            } else if (r == Z_OK || r == Z_BUF_ERROR) {
                // It would not fit in a block: stored as it is.
                w.inteiro(qint32(-lidos));
                // The negative length written just before tells the reader that these bytes are
                // raw.
                w.bytes(reinterpret_cast<const char *>(entrada.data()), lidos);
            } else {
                falha(beCompressao);
                break;
            }
            ++blocos;
            m_processado += lidos;
            progresso(nome);
        }
        w.inteiro(0);
        // A block written in this pass left the reserve behind it; without one (an empty file) the next
        // entry's head may not fit any more, and the file goes on, empty, in the next volume.
        const bool cabe = !comLimite || w.posicao() + reserva - 4 <= MaxSize;
        // A volume switch happens only when the file has data left or the next entry's head no
        // longer fits; the reserve includes the 4-byte end mark already written, hence the minus
        // 4.
        if (!m_continua || (origem.atEnd() && cabe))
            return true;
        if (volumeNovo && blocos == 0) {
            // Not one block fits on an empty volume: asking for more would never end.
            falha(beGravacaoArquivo);
            return false;
        }
        ++volume;
        // The length is 12, the 9 characters of "NEXT:DISK" plus three digits; e.g. volume 2
        // writes "NEXT:DISK002".
        w.inteiro(qint32(kProximoVolume.size() + 3));
        w.bytes(QStringLiteral("%1%2").arg(kProximoVolume).arg(volume, 3, 10, QLatin1Char('0')).toLatin1());
        // Commits this volume, which for the first one also removes the later volumes of an older
        // archive of the same name.
        w.fecha();
        if (!pedeVolume(volume))
            return false;
        // The loop then writes a fresh EC2 mark, and Restore continues the same file there after
        // reading the NEXT:DISK entry.
        w.abre(NomeVolume(arquivo, volume));
        volumeNovo = true;
    }
}

bool TBackupFile::Backup(const QStringList &mascaras, const QString &arquivo)
{
    m_erro = 0;
    m_textoErro.clear();
    m_busy = true;
    const bool emStream = arquivo == kNomeStream;
    QString naoAchada;
    const QStringList arquivos = coletaArquivos(mascaras, emStream ? QString() : arquivo, naoAchada);
    m_continua = true;
    m_processado = 0;
    m_total = 0;
    m_nivel = nivelZlib(CompressionLevel);
    // A mask that cannot be satisfied stops the run before anything is written; only the error
    // report follows.
    if (!naoAchada.isEmpty())
        falha(beLeitura);
    progresso(QString(), 0);

    struct Entrada {
        QString caminho;
        QByteArray nome;
    };
    std::vector<Entrada> entradas;
    QByteArray lista;
    for (const QString &caminho : arquivos) {
        const QFileInfo fi(caminho);
        if (!fi.exists())
            continue;
        m_total += fi.size();
        // Stored names are the full paths, lowercased and in UTF-8.
        const QByteArray nome = caminho.toLower().toUtf8();
        entradas.push_back({caminho, nome});
        // Each list line is the name, a tab, the DOS date, "=" and the size, ended by CR LF.
        if (SaveFileID)
            lista += nome + '\t' + QByteArray::number(DataDos(fi.lastModified())) + '=' +
                     QByteArray::number(fi.size()) + "\r\n";
    }
    m_quantidade = int(entradas.size());
    // The list goes through a temporary file so that it can be archived like any other entry;
    // QTemporaryFile removes it when it goes out of scope.
    QTemporaryFile temporario(QDir(QDir::tempPath()).filePath(QStringLiteral("FIDXXXXXX")));
    if (SaveFileID) {
        if (temporario.open() && temporario.write(lista) == lista.size() && temporario.flush()) {
            // The list entry goes first so that ReadArchiveInfo finds it right after the head;
            // m_quantidade was counted before, so it counts only the real files.
            entradas.insert(entradas.begin(), {temporario.fileName(), kListaArquivos.toLatin1()});
            m_total += lista.size();
        } else {
            falha(beArquivoTemporario);
        }
    }

    Escritor w;
    int volume = 1;
    bool completo = false;
    if (m_continua) {
        try {
            if (emStream) {
                w.dispositivo = BackupStream;
                if (!w.dispositivo || !w.dispositivo->isWritable())
                    throw FalhaEscrita{};
            } else {
                // Leftovers of interrupted runs are cleared before the new first volume is opened.
                removeParciais(arquivo);
                w.abre(arquivo);
            }
            const QByteArray titulo = BackupTitle.toUtf8();
            w.inteiro(qint32(titulo.size()));
            w.bytes(titulo);
            // The total is clamped to fit the signed 32-bit field.
            w.inteiro(qint32(std::min<qint64>(m_total, 0x7FFFFFFF)));
            w.inteiro(m_quantidade);
            for (std::size_t i = 0; i < entradas.size() && m_continua; ++i) {
                const Entrada &e = entradas[i];
                QFile origem(e.caminho);
                // A file that has vanished since it was collected is skipped without error.
                if (!QFileInfo::exists(e.caminho))
                    continue;
                // After this file's blocks: its end mark, the volume entry, or the head of the next entry
                // with its marker and the end mark and volume entry that may follow it at once.
                const qint64 reserva =
                    i + 1 < entradas.size() ? 4 + 4 + entradas[i + 1].nome.size() + 4 + 4 + 4 + kVolumeEntry
                                            : 4 + kVolumeEntry;
                // If even this entry's head plus a marker, an end mark and a volume entry cannot
                // fit, the run fails rather than asking for a volume. The reserve above, for a
                // next name of 20 bytes, is 4+4+20+4+4+4+16 = 56, and for the last file 4+16 = 20.
                if (MaxSize > 0 && w.arquivo && w.posicao() + 4 + e.nome.size() + 4 + 4 + 4 + kVolumeEntry > MaxSize) {
                    falha(beGravacaoArquivo);
                    break;
                }
                w.inteiro(qint32(e.nome.size()));
                w.bytes(e.nome);
                if (!origem.open(QIODevice::ReadOnly)) {
                    falha(beLeitura);
                    break;
                }
                w.inteiro(qint32(DataDos(QFileInfo(origem).lastModified())));
                if (!escreveBlocos(w, origem, e.caminho, reserva, volume, arquivo))
                    break;
            }
            if (m_continua) {
                // A zero name length ends the archive.
                w.inteiro(0);
                completo = true;
            }
            // The last volume is committed only after the whole archive has been written.
            if (completo)
                w.fecha();
        } catch (const FalhaEscrita &) {
            falha(beGravacaoArquivo);
            // A full medium gets the disk-full text; any other write failure keeps the
            // DurableFile's reason.
            m_textoErro = w.semEspaco ? TextoSemEspaco(QStringLiteral("a cópia de segurança")) : w.motivo;
            completo = false;
        }
    }
    // Any error, including one recorded by falha without an exception, removes every volume this
    // run put in place.
    if (!completo || m_erro != 0)
        w.desiste();
    completo = completo && m_erro == 0;
    progresso(QString(), 100);
    m_busy = false;
    relata();
    return completo;
}

// Maps a stored name to a path under the target folder. Names with a ".." part, an empty name or a
// final "." are rejected. Without RestoreFullPath, or with no folder given, only the last part is
// kept; e.g. "c:\dados\t1.dat" with folder "/r/" and RestoreFullPath gives "/r/dados/t1.dat".
QString TBackupFile::alvo(const QString &nomeGuardado, const QString &pasta) const
{
    QString nome = nomeGuardado;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList partes = nome.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.isEmpty() || partes.contains(QLatin1String("..")) || partes.last() == QLatin1String("."))
        throw ArquivoBackupInvalido(kTipoInvalido);
    const QString base = QDir::cleanPath(QDir(pasta.isEmpty() ? QStringLiteral(".") : pasta).absolutePath());
    QString alvo;
    if (RestoreFullPath && !pasta.isEmpty()) {
        // The drive part ("c:/") or the root goes; the rest stays below the target folder.
        QString relativo = nome;
        if (relativo.size() >= 3 && relativo.at(1) == QLatin1Char(':'))
            relativo = relativo.mid(3);
        alvo = QDir::cleanPath(base + QLatin1Char('/') + relativo);
    } else {
        alvo = base + QLatin1Char('/') + partes.last();
    }
    // The final check keeps every result strictly inside the base folder after cleanPath.
    if (!alvo.startsWith(base + QLatin1Char('/')))
        throw ArquivoBackupInvalido(kTipoInvalido);
    return alvo;
}

// Reads one block run. A null destino still consumes every byte, which keeps the reader aligned
// for entries that are skipped.
void TBackupFile::leBlocos(Leitor &r, QIODevice *destino, const QString &nome)
{
    const QByteArray marca = r.bytes(4);
    std::vector<unsigned char> entrada(kLzrwMaxBlock);
    std::vector<unsigned char> saida(kLzrwMaxBlock);
    auto grava = [&](const unsigned char *dados, qint64 n) {
        if (destino->write(reinterpret_cast<const char *>(dados), n) != n) {
            falhaNoArquivo(destino);
            return false;
        }
        m_processado += n;
        return true;
    };
    // In an EC2 run each block has a length: 0 ends the run, a negative length marks raw bytes,
    // and a positive one a zlib stream.
    if (marca == kMarcaEC2) {
        z_stream z{};
        if (inflateInit(&z) != Z_OK) {
            falha(beCompressao);
            return;
        }
        std::unique_ptr<z_stream, int (*)(z_stream *)> libera(&z, inflateEnd);
        while (m_continua) {
            const qint32 n = r.inteiro();
            if (n == 0)
                break;
            // The bound keeps a length from the archive within one block, for both raw and
            // compressed blocks.
            if (n < -kTamanhoBloco || n > kTamanhoBloco)
                throw ArquivoBackupInvalido(kTipoInvalido);
            const qint32 tamanho = n < 0 ? -n : n;
            r.bytes(reinterpret_cast<char *>(entrada.data()), tamanho);
            if (!destino)
                continue;
            if (n < 0) {
                if (!grava(entrada.data(), tamanho))
                    return;
            } else {
                inflateReset(&z);
                z.next_in = entrada.data();
                z.avail_in = uInt(tamanho);
                z.next_out = saida.data();
                z.avail_out = uInt(kTamanhoBloco);
                // The whole stream must end within one block's room, with nothing left over.
                if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.avail_in != 0) {
                    falha(beCompressao);
                    return;
                }
                if (!grava(saida.data(), qint64(z.total_out)))
                    return;
            }
            progresso(nome);
        }
    } else if (marca == kMarcaECS) {
        // An ECS run starts with its byte count, and each block consumes its length plus the
        // 4-byte length field.
        qint64 resta = r.inteiro();
        while (resta > 0 && m_continua) {
            const qint32 n = r.inteiro();
            if (n < 1 || n > kLzrwMaxBlock)
                throw ArquivoBackupInvalido(kTipoInvalido);
            r.bytes(reinterpret_cast<char *>(entrada.data()), n);
            resta -= qint64(n) + 4;
            if (!destino)
                continue;
            // A negative result means the block cannot be expanded, which is treated as a foreign
            // archive.
            const int expandidos = ExpandBlock(entrada.data(), saida.data(), n);
            if (expandidos < 0)
                throw ArquivoBackupInvalido(kTipoInvalido);
            if (!grava(saida.data(), expandidos))
                return;
            progresso(nome);
        }
    } else {
        throw ArquivoBackupInvalido(kTipoInvalido);
    }
}

namespace {

// A restored file, written beside its target and put in place when all of it was read.
struct Pendente {
    std::unique_ptr<DurableFile> arquivo;
    // The stored DOS date, applied only after a successful commit.
    quint32 data = 0;

    // False when the file could not be put in place; `motivo` then tells the file and why.
    bool conclui(QString &motivo)
    {
        if (!arquivo)
            return true;
        const QString nome = arquivo->fileName();
        // The file takes its target's name only here, once all its blocks have been read.
        const bool ok = arquivo->commit();
        if (!ok)
            motivo = TextoArquivoNaoGravado(*arquivo);
        arquivo.reset();
        if (!ok)
            return false;
        // A stored date the file system cannot take (a damaged or foreign archive) leaves the file's own.
        const QDateTime momento = DeDataDos(data);
        if (!momento.isValid())
            return true;
        QFile f(nome);
        // The file is opened for append only to get a handle for setFileTime, leaving its contents
        // untouched.
        return f.open(QIODevice::Append) && f.setFileTime(momento, QFileDevice::FileModificationTime);
    }
};

bool maisAntigo(const QString &alvo, quint32 data)
{
    // The comparison uses the DOS form on both sides, so times within the same two seconds are not
    // older.
    return DataDos(QFileInfo(alvo).lastModified()) < data;
}

} // namespace

bool TBackupFile::Restore(const QString &arquivo, const QString &pastaDestino)
{
    QString pasta = pastaDestino;
    // A trailing slash is added so that a non-empty folder always reads as a folder.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    m_erro = 0;
    m_textoErro.clear();
    m_continua = true;
    const bool emStream = arquivo == kNomeStream;
    // A missing archive file returns false without any report.
    if (!emStream && !QFileInfo::exists(arquivo))
        return false;
    Leitor r;
    if (emStream) {
        r.dispositivo = RestoreStream;
        if (!r.dispositivo || !r.dispositivo->isReadable())
            return false;
    } else if (!r.abre(arquivo)) {
        falha(beLeituraArquivo);
        relata();
        return false;
    }
    m_busy = true;
    m_processado = 0;
    try {
        // A bad head is thrown to the caller as ArquivoBackupInvalido, not reported through
        // relata.
        const qint32 t = r.inteiro();
        if (t < 0 || t > kMaiorTitulo)
            throw FalhaLeitura{};
        r.bytes(t);
        m_total = r.inteiro();
        m_quantidade = r.inteiro();
        if (m_total < 0 || m_quantidade < 0)
            throw FalhaLeitura{};
    } catch (const FalhaLeitura &) {
        m_busy = false;
        throw ArquivoBackupInvalido(kLeituraArquivo);
    }

    Pendente pendente;
    int volumeAtual = 1;
    try {
        while (m_continua) {
            const qint32 tamanho = r.inteiro();
            if (tamanho == 0)
                break;
            if (tamanho < 0 || tamanho > kMaiorNome)
                throw ArquivoBackupInvalido(kTipoInvalido);
            const QString nome = QString::fromUtf8(r.bytes(tamanho));
            // A volume entry in a stream is invalid, because a stream holds a single volume.
            if (nome.startsWith(kProximoVolume)) {
                if (emStream)
                    throw ArquivoBackupInvalido(kTipoInvalido);
                r.fecha();
                bool ok = false;
                // The number is the three characters after "NEXT:DISK", as escreveBlocos writes
                // them.
                const int numero = nome.mid(9, 3).toInt(&ok);
                // A volume that names itself or an earlier one as the next would be read forever.
                if (!ok || numero <= volumeAtual)
                    throw ArquivoBackupInvalido(kTipoInvalido);
                volumeAtual = numero;
                QString volume;
                // Asks again until the volume file exists, or until the user cancels.
                do {
                    if (!pedeVolume(numero))
                        break;
                    volume = NomeVolume(arquivo, numero);
                } while (!QFileInfo::exists(volume));
                if (!m_continua)
                    break;
                if (!r.abre(volume)) {
                    falha(beLeituraArquivo);
                    break;
                }
                // The new volume continues the block run of the file that is still pending,
                // writing into the same DurableFile.
                leBlocos(r, pendente.arquivo.get(), pendente.arquivo ? pendente.arquivo->fileName() : nome);
                continue;
            }
            // A new entry means the previous file is complete, so it is committed before the next
            // one starts.
            if (!pendente.conclui(m_textoErro)) {
                falha(beSobrescrita);
                break;
            }
            const quint32 data = quint32(r.inteiro());
            // The file list is read past and never restored.
            if (nome == kListaArquivos) {
                leBlocos(r, nullptr, nome);
                continue;
            }
            QString destino = alvo(nome, pasta);
            const bool existe = QFileInfo::exists(destino);
            bool restaura = false;
            switch (RestoreMode) {
            case rmAll: restaura = true; break;
            case rmNoOverwrite: restaura = !existe; break;
            case rmNewer: restaura = !existe || maisAntigo(destino, data); break;
            case rmExisting: restaura = existe; break;
            case rmExistingNewer: restaura = existe && maisAntigo(destino, data); break;
            }
            // The handler sees the decision and may change it.
            if (OnRestoreFile)
                OnRestoreFile(destino, restaura, data);
            // When the folder cannot be created the file is skipped, but its blocks are still read
            // past.
            if (restaura && !QDir().mkpath(QFileInfo(destino).absolutePath()))
                restaura = false;
            if (restaura) {
                pendente.arquivo = std::make_unique<DurableFile>(destino);
                pendente.data = data;
                if (!pendente.arquivo->open(QIODevice::WriteOnly)) {
                    falhaNoArquivo(pendente.arquivo.get());
                    pendente.arquivo.reset();
                    break;
                }
            }
            // With no pending file, destino is null and the blocks are only skipped.
            leBlocos(r, pendente.arquivo.get(), destino);
        }
        // The last file is committed only when the run ended normally.
        if (m_continua && !pendente.conclui(m_textoErro))
            falha(beSobrescrita);
    } catch (const FalhaLeitura &) {
        falha(beLeituraArquivo);
    } catch (const ArquivoBackupInvalido &) {
        // The exception goes on to the caller after m_busy is cleared; relata is not called for
        // it.
        m_busy = false;
        throw;
    }
    r.fecha();
    const bool ok = m_erro == 0 && m_continua;
    progresso(QString(), 100);
    m_busy = false;
    relata();
    return ok;
}

// Reads only the head and, when asked, the FILE:LIST entry. It keeps the caller's m_continua, so
// it can be called during another run.
void TBackupFile::ReadArchiveInfo(const QString &arquivo, QStringList *listaArquivos, QString &titulo)
{
    titulo.clear();
    m_total = 0;
    m_quantidade = 0;
    m_erro = 0;
    m_textoErro.clear();
    const bool emStream = arquivo == kNomeStream;
    if (!emStream && !QFileInfo::exists(arquivo))
        return;
    Leitor r;
    if (emStream) {
        r.dispositivo = RestoreStream;
        if (!r.dispositivo)
            return;
    } else if (!r.abre(arquivo)) {
        falha(beLeituraArquivo);
        relata();
        return;
    }
    const bool continua = m_continua;
    m_continua = true;
    try {
        const qint32 t = r.inteiro();
        if (t < 0 || t > kMaiorTitulo)
            throw FalhaLeitura{};
        titulo = QString::fromUtf8(r.bytes(t));
        m_total = r.inteiro();
        m_quantidade = r.inteiro();
        if (listaArquivos) {
            listaArquivos->clear();
            const qint32 n = r.inteiro();
            // The list is read only when the first entry is FILE:LIST; any other first entry
            // leaves listaArquivos empty.
            if (n == kListaArquivos.size() && QString::fromLatin1(r.bytes(n)) == kListaArquivos) {
                // The list entry's date is read and discarded.
                r.inteiro();
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                {
                    // The list is no file of the run: no progress for it, and the caller's handler is
                    // given back however the reading ends.
                    const SemProgresso semProgresso(OnProgress);
                    leBlocos(r, &buffer, kListaArquivos);
                }
                // leBlocos reports a failure through m_erro rather than by throwing, so it is
                // turned into a read failure here.
                if (m_erro != 0)
                    throw FalhaLeitura{};
                // Each line keeps the whole "name<tab>date=size" text; trimming removes the CR of
                // the CR LF ending.
                for (const QByteArray &linha : buffer.data().split('\n'))
                    if (!linha.trimmed().isEmpty())
                        *listaArquivos << QString::fromUtf8(linha).trimmed();
            }
        }
    } catch (const FalhaLeitura &) {
        // m_erro is cleared so that falha records beTipoInvalido instead of the code leBlocos set.
        m_erro = 0;
        falha(beTipoInvalido);
    } catch (const ArquivoBackupInvalido &) {
        falha(beTipoInvalido);
    }
    m_continua = continua;
    relata();
}

} // namespace gdvorn
