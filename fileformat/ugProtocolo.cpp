/*
 * Makes, drops and fills the two protocol tables of a writer run. cria recreates one table on the
 * open connection and turns an engine refusal into the text the user is told. TProtocoloGravacao
 * keeps both tables open and holds back each row's Post until its counts are known. A run calls
 * Abre; then, for every establishment record, AntesDoEstabelecimento, DepoisDoEstabelecimento and
 * one Vinculo per link; FimDoVolume at each volume's trailer; and Fecha at the end. The two
 * pending flags carry the one unposted row of each table from call to call.
 */
#include "fileformat/ugProtocolo.h"

#include "app/base/Database.h"
#include "app/base/EngineError.h"
#include "app/ugExcecao.h"

#include <QDir>

namespace gdvorn {

namespace {

const QString kProID = QStringLiteral("te8proid");
const QString kProES = QStringLiteral("te8proes");

bool cria(const QString &tabela, const QString &bancoDados, QString *motivo)
{
    if (motivo)
        motivo->clear();
    // An empty folder stands for the connection's own. Any other folder gives false before
    // anything is created, with motivo left empty.
    if (!bancoDados.isEmpty() && QDir::cleanPath(bancoDados) != QDir::cleanPath(databaseFolder()))
        return false;
    try {
        createTable(Schema::require(tabela));
    } catch (const DamagedFile &) {
        // A damaged file is rethrown untouched, so it never reaches the EngineError branch below
        // and never turns into a refusal.
        throw; // told as such, and the program's start-up checks the file
    } catch (const EngineError &e) {
        // The writer's run ends as a write error before anything is written; its caller tells why.
        if (motivo) {
            // Only a DiskFull gets the advice appended. A refusal that TextoFalhaPrevista does not
            // recognise (empty text) is told in the engine's own message.
            const QString prevista = TextoFalhaPrevista(e); // a full disk, a folder that cannot be written
            *motivo = dynamic_cast<const DiskFull *>(&e) ? prevista + QStringLiteral(" Libere espaço no disco e tente novamente.")
                      : prevista.isEmpty()                ? e.message()
                                                          : prevista;
        }
        return false;
    }
    return true;
}

void copia(Table &destino, Table &origem, const char *campo)
{
    destino.FieldByName(QLatin1String(campo)).setValue(origem.FieldByName(QLatin1String(campo)).Value());
}

} // namespace

bool CriaTabelaProtocolo(const QString &BancoDados, QString *motivo) { return cria(kProID, BancoDados, motivo); }
bool CriaTabelaProtocoloEstab(const QString &BancoDados, QString *motivo)
{
    return cria(kProES, BancoDados, motivo);
}

bool ExcluiTabelasProtocolo()
{
    bool todas = true;
    // Both drops are tried even when the first one fails, so a failure on one table never keeps
    // the other table alive.
    for (const QString &t : {kProID, kProES}) {
        try {
            dropTable(Schema::require(t));
        } catch (const DatabaseError &) {
            todas = false; // the failure that led here is the one the user is told
        }
    }
    return todas;
}

TProtocoloGravacao::TProtocoloGravacao() : m_id(kProID), m_es(kProES) {}

void TProtocoloGravacao::Abre()
{
    m_id.Open();
    m_es.Open();
    // The next DepoisDoEstabelecimento compares its volume with this value to decide whether a new
    // te8ProID row is opened.
    m_ultimoVolume = 9999;
    m_vinculos = 0;
    m_esPendente = m_idPendente = false;
}

void TProtocoloGravacao::Fecha()
{
    if (m_id.Active())
        m_id.Close();
    if (m_es.Active())
        m_es.Close();
    // With the flags down, a later AntesDoEstabelecimento or FimDoVolume posts nothing on the
    // closed tables.
    m_esPendente = m_idPendente = false;
}

void TProtocoloGravacao::AntesDoEstabelecimento()
{
    // The waiting establishment row gets the number of Vinculo calls since it was appended, then
    // it is posted. For example, three links give "3".
    if (m_esPendente) {
        m_es.FieldByName(QStringLiteral("NuVinculosEstabelecimento")).setAsString(QString::number(m_vinculos));
        m_es.Post();
        m_esPendente = false;
    }
    m_vinculos = 0;
}

void TProtocoloGravacao::DepoisDoEstabelecimento(int volume, Table &e, Table &r, bool retificacao,
                                                 const QString &dataGeracao, const QString &horaGeracao)
{
    // Only the first establishment of a volume opens that volume's row. The row takes this
    // establishment's fields and the responsible's fields, and FimDoVolume posts it later.
    if (volume != m_ultimoVolume) {
        m_id.Append();
        m_id.FieldByName(QStringLiteral("NuDisquete")).setAsString(QString::number(volume));
        for (const char *c :
             {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "InInscrEstabelecimento",
              "NoRazaoEstabelecimento", "EdEstabelecimento", "NuEnderecoEstabelecimento", "TxComplemEstabelecimento",
              "NoBairroEstabelecimento", "CoCepEstabelecimento", "CoMunicipio", "NoMunicEstabelecimento", "SgUf",
              "NuDDD", "NuTelefone", "TxEMailEstabelecimento", "InEncerramentoAtividade", "DaEncerramentoAtividade"})
            copia(m_id, e, c);
        for (const char *c :
             {"CoCgcCeiResponsavel", "InInscrResponsavel", "NoResponsavelArquivo", "EdLogradouroRespArquivo",
              "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo", "CoCepRespArquivo",
              "CoMunicipioRespArquivo", "NoMunicipioRespArquivo", "SgUfRespArquivo", "NuFoneDDD", "NuFoneAssinante",
              "TxEMailRespArquivo"})
            copia(m_id, r, c);
        m_id.FieldByName(QStringLiteral("InReciboParaRespArquivo"))
            .setAsBoolean(r.FieldByName(QStringLiteral("InReciboParaRespArquivo")).AsBoolean());
        m_id.FieldByName(QStringLiteral("InRetificacao")).setAsBoolean(retificacao);
        m_id.FieldByName(QStringLiteral("DaGeracao")).setAsString(dataGeracao);
        m_id.FieldByName(QStringLiteral("HoSenha")).setAsString(horaGeracao);
        m_idPendente = true;
        m_ultimoVolume = volume;
    }
    // Every establishment record gets its own te8ProES row. The row stays unposted until the next
    // AntesDoEstabelecimento or FimDoVolume.
    m_es.Append();
    m_es.FieldByName(QStringLiteral("NuDisquete")).setAsString(QString::number(volume));
    for (const char *c : {"CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                          "InInscrEstabelecimento", "NoRazaoEstabelecimento", "DaEncerramentoAtividade"})
        copia(m_es, e, c);
    m_esPendente = true;
}

void TProtocoloGravacao::FimDoVolume(int tipoUm, int tipoDois)
{
    // The volume's last establishment row is posted first, with its link count, so that it lands
    // before the volume row.
    AntesDoEstabelecimento();
    if (m_idPendente) {
        m_id.FieldByName(QStringLiteral("NuEstabelecimentos")).setAsString(QString::number(tipoUm));
        m_id.FieldByName(QStringLiteral("NuVinculos")).setAsString(QString::number(tipoDois));
        m_id.Post();
        m_idPendente = false;
    }
}

} // namespace gdvorn
