/*
 * Carries out the journaled replacement of a set of table files in a data folder. TrocaTabelas
 * drives the steps and ArquivosTroca performs each rename, removal and journal write, so a test
 * can override it. coloca clears stale kept-aside copies, checks that every old and new file
 * exists, writes the journal and then swaps the files one by one. confirma deletes the journal and
 * then the kept-aside copies, and desfaz renames the kept-aside copies back before deleting the
 * journal. ConcluiTrocaTabelas rebuilds the set from the kept-aside names on disk and chooses
 * desfaz or plain cleanup by whether the journal is still there.
 */
#include "app/ugTrocaTabelas.h"

#include "app/base/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace gdvorn {

namespace {

const QString kAnterior = QString::fromLatin1(kSufixoAnterior);

QString diario(const QString &pasta) { return QDir(pasta).filePath(QString::fromLatin1(kDiarioTroca)); }

} // namespace

bool ArquivosTroca::renomeia(const QString &de, const QString &para)
{
    // std::rename is used rather than QFile::rename, which refuses to overwrite an existing
    // target; QFile::encodeName gives the name in the local 8-bit encoding the C library expects.
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// A file that is already absent counts as removed, so every start-up can repeat the same cleanups.
bool ArquivosTroca::remove(const QString &arquivo) { return !QFileInfo::exists(arquivo) || QFile::remove(arquivo); }

bool ArquivosTroca::gravaDiario(const QString &arquivo, const QByteArray &conteudo)
{
    DurableFile f(arquivo);
    // True only when open, a write of every byte and commit all succeed; after a short write
    // commit is never reached, so the journal never takes its name.
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit();
}

TrocaTabelas::TrocaTabelas(const QString &pastaDados, const QStringList &arquivos, ArquivosTroca &operacoes)
    : m_pasta(pastaDados), m_arquivos(arquivos), m_operacoes(operacoes)
{
}

QString TrocaTabelas::caminho(const QString &arquivo) const { return QDir(m_pasta).filePath(arquivo); }

bool TrocaTabelas::coloca(const QString &pastaNovos)
{
    // Cleared so that a reason left by an earlier call does not outlive a later success.
    m_motivo.clear();
    for (const QString &a : m_arquivos) {
        // An old file kept aside by a finished replacement must not be taken for this one's.
        if (!m_operacoes.remove(caminho(a) + kAnterior)) {
            m_motivo = QStringLiteral("O arquivo %1 não pode ser excluído.").arg(caminho(a) + kAnterior);
            return false;
        }
        // Without an old file there would be nothing to put back if the replacement were ended halfway.
        for (const QString &f : {caminho(a), QDir(pastaNovos).filePath(a)})
            if (!QFileInfo::exists(f)) {
                m_motivo = QStringLiteral("O arquivo %1 não existe.").arg(f);
                return false;
            }
    }
    // The journal lists the names one per line with a final newline, e.g. {"a.dat", "b.dat"} gives
    // "a.dat\nb.dat\n"; ConcluiTrocaTabelas only tests whether it exists.
    if (!m_operacoes.gravaDiario(diario(m_pasta), m_arquivos.join(QLatin1Char('\n')).toUtf8() + '\n')) {
        m_motivo = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(diario(m_pasta));
        return false;
    }
    for (const QString &a : m_arquivos) {
        // For each file the old one goes aside before the new one comes in, so a failed second
        // rename leaves the old one under its kept-aside name, where desfaz finds it.
        if (!m_operacoes.renomeia(caminho(a), caminho(a) + kAnterior) ||
            !m_operacoes.renomeia(QDir(pastaNovos).filePath(a), caminho(a))) {
            m_motivo = QStringLiteral("Não foi possível substituir o arquivo %1.").arg(caminho(a));
            // desfaz also puts back the files from earlier turns of this loop that were already
            // swapped.
            desfaz();
            return false;
        }
    }
    // Without this, a power cut could keep the journal's deletion and lose the renames before it.
    syncFolder(m_pasta);
    return true;
}

bool TrocaTabelas::confirma()
{
    // Deleting the journal is the commit point; when that fails, the files stay exactly as coloca
    // left them.
    if (!m_operacoes.remove(diario(m_pasta))) {
        m_motivo = QStringLiteral("O arquivo %1 não pode ser excluído.").arg(diario(m_pasta));
        return false;
    }
    syncFolder(m_pasta);
    // Failures here are ignored: with the journal gone, the next ConcluiTrocaTabelas deletes any
    // kept-aside copy that is still left.
    for (const QString &a : m_arquivos)
        m_operacoes.remove(caminho(a) + kAnterior);
    return true;
}

bool TrocaTabelas::desfaz()
{
    bool ok = true;
    // Only files that were actually moved aside go back, over the new file in their place; a file
    // that coloca never reached is still the old one.
    for (const QString &a : m_arquivos)
        if (QFileInfo::exists(caminho(a) + kAnterior) && !m_operacoes.renomeia(caminho(a) + kAnterior, caminho(a)))
            ok = false;
    // After any failure the journal stays, so the next start-up attempts the whole restore again.
    if (!ok)
        return false;
    syncFolder(m_pasta);
    // The result is not checked: a journal left here makes the next start-up run desfaz again, and
    // it then finds nothing kept aside.
    m_operacoes.remove(diario(m_pasta));
    return true;
}

bool ConcluiTrocaTabelas(const QString &pastaDados)
{
    ArquivosTroca operacoes;
    return ConcluiTrocaTabelas(pastaDados, operacoes);
}

bool ConcluiTrocaTabelas(const QString &pastaDados, ArquivosTroca &operacoes)
{
    const QDir pasta(pastaDados);
    // e.g. "t1.dat.anterior" gives "t1.dat"; the set is only the files still kept aside, whatever
    // names the journal holds.
    const QStringList guardados = pasta.entryList({QStringLiteral("*") + kAnterior}, QDir::Files);
    QStringList arquivos;
    for (const QString &g : guardados)
        arquivos << g.chopped(kAnterior.size());
    TrocaTabelas troca(pastaDados, arquivos, operacoes);
    DurableFile::removePartial(diario(pastaDados)); // a journal never finished: nothing was moved
    bool ok = true;
    if (QFileInfo::exists(diario(pastaDados))) {
        ok = troca.desfaz();
    } else {
        // Written as remove(...) && ok so that one failure does not stop the removal of the
        // remaining copies.
        for (const QString &g : guardados)
            ok = operacoes.remove(pasta.filePath(g)) && ok;
    }
    if (ok)
        QDir(pasta.filePath(QString::fromLatin1(kPastaTrabalho))).removeRecursively();
    return ok;
}

} // namespace gdvorn
