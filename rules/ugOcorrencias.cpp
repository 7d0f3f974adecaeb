/*
 * Collects the findings of a consistency run as rows of te8errwa. Each RegistraOcorrencia call
 * builds one row per labelled field, filled from the current establishment and link rows, and
 * holds the rows pending until a batch of LoteGravacao rows or EncerraExecucao writes them.
 * IniciaExecucao closes and drops the table and clears the flags. The table is created again only
 * when the first row is registered, so a run without findings leaves no table. A counter shared by
 * every instance numbers each row, and the rows of one finding all carry the number of its first
 * row.
 */
#include "rules/ugOcorrencias.h"

#include "app/ugFuncoes.h"
#include "rules/ugRegras.h"

namespace gdvorn {

namespace {

const QString kTabela = QStringLiteral("te8errwa");

// The fields of te8errwa, in the catalogue's order.
enum {
    CampoErrWar, CampoInscricao, CampoTipoInscricao, CampoPrefixo, CampoTipoRegistro, CampoRetorno,
    CampoRazaoSocial, CampoPisPasep, CampoNomeEmpregado, CampoAdmissao, CampoUsoEmpresa, CampoRotulo,
    CampoConteudo, CampoSequencial, CampoCnpjVinculado, CampoAchado, NumeroCampos
};

// Rows kept before they are written.
constexpr qsizetype LoteGravacao = 1000;

// A function-local static shared by every RegistroOcorrencias. IniciaExecucao does not reset it;
// only ReiniciaSequencialOcorrencia does.
int &sequencial()
{
    static int valor = 0;
    return valor;
}

} // namespace

// The label is 1640 plus the month given: mes 3 gives "1643".
QString Rotulo::RemuneracaoMes(int mes) { return QString::number(1640 + mes); }

int SequencialOcorrencia() { return sequencial(); }

void ReiniciaSequencialOcorrencia() { sequencial() = 0; }

RegistroOcorrencias::RegistroOcorrencias(const QString &connection)
    : m_connection(connection), m_tabela(kTabela, connection)
{
}

void RegistroOcorrencias::IniciaExecucao()
{
    // The table is closed before it is dropped. m_criada set to false makes the next registered
    // row create the table again.
    m_tabela.Close();
    dropTable(Schema::require(kTabela), m_connection);
    m_pendentes.clear();
    m_haErros = m_haAvisos = m_criada = false;
}

void RegistroOcorrencias::EncerraExecucao()
{
    GravaPendentes();
    m_tabela.Close();
}

void RegistroOcorrencias::defineVinculo(Table *vinculo, const QString &pis, const QString &admissao)
{
    m_vinculo = vinculo;
    m_pis = pis;
    m_admissao = admissao;
}

void RegistroOcorrencias::CriaTabelaOcorrencias()
{
    createTable(Schema::require(kTabela), m_connection);
    m_criada = true;
}

void RegistroOcorrencias::RegistraOcorrencia(const QString &ErrWar, int TipoRegistro, const QString &Retorno,
                                             const QList<CampoOcorrencia> &campos)
{
    QString achado;
    // The number of the first row comes back as achado and is passed to every later row. With two
    // fields numbered 000041 and 000042, both rows carry 000041 as their finding.
    for (const CampoOcorrencia &c : campos)
        achado = RegistraLinha(ErrWar, TipoRegistro, Retorno, c, achado);
}

void RegistroOcorrencias::RegistraOcorrencia(const QString &ErrWar, int TipoRegistro, const QString &Retorno,
                                             const QString &Rotulo, const QString &Conteudo)
{
    RegistraLinha(ErrWar, TipoRegistro, Retorno, {Rotulo, Conteudo}, QString());
}

QString RegistroOcorrencias::RegistraLinha(const QString &ErrWar, int TipoRegistro, const QString &Retorno,
                                           const CampoOcorrencia &campo, const QString &achado)
{
    if (!m_criada)
        CriaTabelaOcorrencias();
    if (ErrWar == OcorrenciaErro)
        m_haErros = true;
    else if (ErrWar == OcorrenciaAviso)
        m_haAvisos = true;
    // The counter is incremented before use, so the first row after a reset gets 1.
    const int numero = ++sequencial();

    // The values in the order of the table's fields, read now from the current rows.
    QStringList linha(NumeroCampos);
    linha[CampoErrWar] = ErrWar;
    linha[CampoTipoRegistro] = QString::number(TipoRegistro);
    linha[CampoRetorno] = CodigoDaCritica(Retorno); // "X" of a generic check is no message code
    linha[CampoRotulo] = campo.Rotulo;
    linha[CampoConteudo] = campo.Conteudo;
    linha[CampoSequencial] = CompletaZeros(QString::number(numero), 6);
    linha[CampoAchado] = achado.isEmpty() ? linha[CampoSequencial] : achado;
    // Establishment columns are filled only for establishment and link findings, and only after
    // defineEstabelecimento has given a table. They are read from its current row when the finding
    // is registered, not when it is written.
    if ((TipoRegistro == RegistroEstabelecimento || TipoRegistro == RegistroVinculo) && m_estabelecimento) {
        const auto estabelecimento = [this](const char *nome) {
            return m_estabelecimento->FieldByName(QLatin1String(nome)).AsString();
        };
        linha[CampoInscricao] = estabelecimento("CoCgcCeiEstabelecimento");
        linha[CampoTipoInscricao] = estabelecimento("InInscrEstabelecimento");
        linha[CampoPrefixo] = estabelecimento("NuPrefixoEstabelecimento");
        linha[CampoRazaoSocial] = estabelecimento("NoRazaoEstabelecimento");
    }
    if (TipoRegistro == RegistroVinculo && m_vinculo) {
        const auto vinculo = [this](const char *nome) { return m_vinculo->FieldByName(QLatin1String(nome)).AsString(); };
        // PIS and admission come from the values given to defineVinculo; the other link columns
        // are read from the table's current row.
        linha[CampoPisPasep] = m_pis;
        linha[CampoAdmissao] = m_admissao;
        linha[CampoUsoEmpresa] = vinculo("TxUsoEmpregado");
        linha[CampoNomeEmpregado] = vinculo("NoEmpregado");
        linha[CampoCnpjVinculado] = vinculo("CoCgcVinculado");
    }
    const QString numeroDoAchado = linha[CampoAchado];
    m_pendentes << linha;
    // A full batch is written at once. Rows left over are written by EncerraExecucao.
    if (m_pendentes.size() >= LoteGravacao)
        GravaPendentes();
    return numeroDoAchado;
}

// Every write of the connection makes the open cursors read their page again at their next move, so
// the rows are written in batches rather than one by one between the moves of the analysis.
void RegistroOcorrencias::GravaPendentes()
{
    if (m_pendentes.isEmpty())
        return;
    // The table is opened here because IniciaExecucao closed it and it may only now have been
    // created.
    if (!m_tabela.Active())
        m_tabela.Open();
    for (const QStringList &linha : std::as_const(m_pendentes)) {
        m_tabela.Append();
        for (int i = 0; i < NumeroCampos; ++i)
            m_tabela.Fields(i).setAsString(linha[i]);
        m_tabela.Post();
    }
    m_pendentes.clear();
}

} // namespace gdvorn
