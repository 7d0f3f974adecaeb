/*
 * Supports the link query of one establishment. LeContextoConsulta fills a ContextoConsulta from
 * the establishment row. MontaQueryVinculos turns that context and a FiltroVinculo into the
 * bd8vinc statement, and ModeloVinculos shows its rows in four columns. ModeloVinculos::filtra
 * remembers the context, the filter and the table's data version of its last read; when a new
 * filter only narrows that one, it drops rows in memory instead of querying again. Two helpers
 * find, and inside a transaction delete, the establishment's link without a PIS, recounting the
 * establishment's links afterwards.
 */
#include "entry/ugConEmpreg.h"
#include "entry/ugDadosEmpreg.h"

#include "app/base/Acentos.h"
#include "app/base/Database.h"
#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugFuncoes.h"

#include <algorithm>

namespace gdvorn {

bool LeContextoConsulta(const ChaveEstabelecimento &chave, ContextoConsulta &contexto)
{
    Table empresa(QStringLiteral("bd8emp"));
    empresa.Open();
    // Looks the establishment up by base year, inscription and prefix. When no row matches it
    // returns false and leaves contexto untouched.
    if (!empresa.FindKey({chave.AnBase, chave.Inscricao, chave.Prefixo}))
        return false;
    auto campo = [&empresa](const char *nome) { return empresa.FieldByName(QLatin1String(nome)).AsString(); };
    contexto.AnoBaseConsulta = campo("AnBase");
    contexto.InscricaoConsulta = campo("CoCgcCeiEstabelecimento");
    contexto.PrefixoConsulta = campo("NuPrefixoEstabelecimento");
    contexto.RazaoSocialConsulta = campo("NoRazaoEstabelecimento");
    contexto.TipoInscricaoConsulta = campo("InInscrEstabelecimento");
    contexto.CeiVinculadoConsulta = campo("CoCgcVinculado");
    contexto.DaEncerramentoAtividade = campo("DaEncerramentoAtividade");
    contexto.NuVinculosEstabelecimento = campo("NuVinculosEstabelecimento");
    // True only when the closing flag is "1" and characters five to eight of the closing date
    // equal the configured base year plus one. Every other field is copied as text.
    contexto.EncerradoAnoSeguinteConsulta =
        campo("InEncerramentoAtividade") == QLatin1String("1") &&
        contexto.DaEncerramentoAtividade.mid(4, 4) == QString::number(Configuracao().AnoBase + 1);
    return true;
}

QString LegendaAnoConsulta(const QString &daEncerramento, int anoBase)
{
    // Same test as EncerradoAnoSeguinteConsulta, but against the anoBase passed in. A match titles
    // the year anoBase + 1; anything else, including an empty date, titles the base year.
    if (daEncerramento.mid(4, 4) == QString::number(anoBase + 1))
        return QStringLiteral("Encerramento de Atividades - %1").arg(anoBase + 1);
    return QStringLiteral("Declaração Ano-Base %1").arg(anoBase);
}

QString InscricaoMostradaConsulta(const ContextoConsulta &contexto)
{
    // Type "1" formats the whole inscription; any other type formats only its last 12 characters,
    // as type "3".
    if (contexto.TipoInscricaoConsulta == QLatin1String("1"))
        return FormataInscricao(contexto.InscricaoConsulta, QStringLiteral("1"));
    return FormataInscricao(contexto.InscricaoConsulta.right(12), QStringLiteral("3"));
}

void MontaQueryVinculos(Query &q, const ContextoConsulta &contexto, const FiltroVinculo &filtro)
{
    // Closed first, because its statement and parameters are replaced.
    q.Close();
    QStringList sql = TdmEntradaDados::textoConVinculo();
    sql << QStringLiteral("where anbase = :anbase and ")
        << QStringLiteral("coCgcCeiEstabelecimento = :coCgcCeiEstabelecimento and ")
        << QStringLiteral("CoCgcVinculado = :ceivinculado and")
        << QStringLiteral("InInscrEstabelecimento = :tipoinscricao and")
        << QStringLiteral("NuPrefixoEstabelecimento = :NuPrefixoEstabelecimento ");
    const QString pis = filtro.pis.trimmed();
    const QString nome = filtro.nome.trimmed();
    if (!pis.isEmpty())
        sql << QStringLiteral("and CoPisPasepEmpregado like :PPisPasep");
    // Names compare folded, as in the establishment list.
    const QString coluna = QStringLiteral("NoEmpregado");
    // A typed name takes precedence over the letters. The letters keep names that begin with
    // either of two folded patterns.
    if (!nome.isEmpty())
        sql << QStringLiteral("and ") + ComecaDobrado(coluna, QStringLiteral(":PNoEmpregado"));
    else if (!filtro.letra1.isEmpty())
        sql << QStringLiteral("and ((%1) or (%2))")
                   .arg(ComecaDobrado(coluna, QStringLiteral(":PLetra1")), ComecaDobrado(coluna, QStringLiteral(":PLetra2")));
    // In the index's order, with no sort; carrega puts the names of links that share a PIS and an
    // admission in the folded order.
    sql << QStringLiteral("order by CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado");
    q.setSql(sql);
    q.ParamByName(QStringLiteral("anbase")).setValue(contexto.AnoBaseConsulta);
    q.ParamByName(QStringLiteral("coCgcCeiEstabelecimento")).setValue(contexto.InscricaoConsulta);
    q.ParamByName(QStringLiteral("ceivinculado")).setValue(contexto.CeiVinculadoConsulta);
    q.ParamByName(QStringLiteral("tipoinscricao")).setValue(contexto.TipoInscricaoConsulta);
    q.ParamByName(QStringLiteral("NuPrefixoEstabelecimento")).setValue(contexto.PrefixoConsulta);
    if (!pis.isEmpty())
        q.ParamByName(QStringLiteral("PPisPasep")).setValue(pis + QLatin1Char('%'));
    if (!nome.isEmpty())
        q.ParamByName(QStringLiteral("PNoEmpregado")).setValue(PadraoDobrado(nome));
    else if (!filtro.letra1.isEmpty()) {
        q.ParamByName(QStringLiteral("PLetra1")).setValue(PadraoDobrado(filtro.letra1));
        q.ParamByName(QStringLiteral("PLetra2")).setValue(PadraoDobrado(filtro.letra2));
    }
    q.Open();
}

namespace {

const QString kVinc = QStringLiteral("bd8vinc");

// The stored value matches `texto` + '%' under the engine's LIKE: a prefix, ASCII letters in either case,
// every other character as itself. `texto` holds no wildcard. The list's names go through it folded, as
// its statement compares them.
bool comecaComoLike(QStringView valor, QStringView texto)
{
    if (valor.size() < texto.size())
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t a = valor[i].unicode(), b = texto[i].unicode();
        // Example: 'a' against 'A' passes, because both are ASCII and lower to the same letter.
        // 'É' against 'é' fails, because non-ASCII characters must be identical.
        if (a != b && (a >= 0x80 || b >= 0x80 || QChar::toLower(a) != QChar::toLower(b)))
            return false;
    }
    return true;
}

bool temCuringa(QStringView texto)
{
    // A filter with a wildcard cannot be applied in memory, because comecaComoLike takes % and _
    // literally; estreita then sends it to the engine.
    return texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_'));
}

// The establishment of the query: the rows read for one context stand for another only when these agree.
bool mesmoEstabelecimento(const ContextoConsulta &a, const ContextoConsulta &b)
{
    return a.AnoBaseConsulta == b.AnoBaseConsulta && a.InscricaoConsulta == b.InscricaoConsulta &&
           a.PrefixoConsulta == b.PrefixoConsulta && a.CeiVinculadoConsulta == b.CeiVinculadoConsulta &&
           a.TipoInscricaoConsulta == b.TipoInscricaoConsulta;
}

} // namespace

bool ModeloVinculos::estreita(const ContextoConsulta &contexto, const FiltroVinculo &filtro) const
{
    // Narrowing needs an earlier read of the same establishment, with bd8vinc's data version
    // unchanged since that read.
    if (!m_lido || !mesmoEstabelecimento(m_lido->contexto, contexto) || m_lido->versao != dataVersion(kAlias, kVinc))
        return false;
    const FiltroVinculo &lido = m_lido->filtro;
    const QString pis = filtro.pis.trimmed(), nome = filtro.nome.trimmed();
    const QString pisLido = lido.pis.trimmed(), nomeLido = lido.nome.trimmed();
    // Every row the new filter keeps must already be among those read: the letters must be the
    // same, and the new PIS and name must extend the old ones. Example: after a read with PIS
    // "12", a filter of "123" narrows, while "1" or "13" queries again.
    if (filtro.letra1 != lido.letra1 || filtro.letra2 != lido.letra2 || temCuringa(pis) || temCuringa(nome) ||
        !pis.startsWith(pisLido) || !nome.startsWith(nomeLido))
        return false;
    // A name typed over the letters replaces them: the rows read by the letters are not all there is.
    return !(nomeLido.isEmpty() && !nome.isEmpty() && !lido.letra1.isEmpty());
}

void ModeloVinculos::filtra(Query &q, const ContextoConsulta &contexto, const FiltroVinculo &filtro)
{
    // Otherwise the engine is asked again and the read is recorded. carrega clears m_lido, so the
    // record is set after it.
    if (!estreita(contexto, filtro)) {
        MontaQueryVinculos(q, contexto, filtro);
        carrega(q);
        m_lido = Leitura{contexto, filtro, dataVersion(kAlias, kVinc)};
        return;
    }
    const QString pis = filtro.pis.trimmed(), nome = DobraAcentos(filtro.nome.trimmed());
    // Each name is folded once, at the first key that narrows by a name, and kept beside its row.
    if (!nome.isEmpty() && m_dobrados.size() != m_linhas.size()) {
        m_dobrados.clear();
        m_dobrados.reserve(m_linhas.size());
        for (const VinculoListado &l : m_linhas)
            m_dobrados << DobraAcentos(l.nome);
    }
    beginResetModel();
    // Stable compaction: kept rows move forward in order, so the engine's order and carrega's name
    // sorting survive. Names are compared folded on both sides; the PIS is compared as typed.
    qsizetype fica = 0;
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (!comecaComoLike(m_linhas.at(i).pis, pis) || (!nome.isEmpty() && !comecaComoLike(m_dobrados.at(i), nome)))
            continue;
        if (fica != i) {
            m_linhas[fica] = std::move(m_linhas[i]);
            if (!m_dobrados.isEmpty())
                m_dobrados[fica] = std::move(m_dobrados[i]);
        }
        ++fica;
    }
    m_linhas.resize(fica);
    if (!m_dobrados.isEmpty())
        m_dobrados.resize(fica);
    endResetModel();
    // The narrowed filter becomes the one read, so the next key compares against it. The context
    // and version stay those of the engine read.
    m_lido->filtro = filtro;
}

void ModeloVinculos::carrega(Query &q)
{
    // The caller records a new read only after loading; until then nothing may be narrowed.
    m_lido.reset();
    beginResetModel();
    m_linhas.clear();
    m_dobrados.clear();
    if (!q.Eof()) {
        // The fields are looked up once; each row only reads them.
        auto campo = [&q](const char *nome) { return q.FieldByName(QLatin1String(nome)); };
        const Field pis = campo("coPisPasepEmpregado"), nome = campo("NoEmpregado"),
                    admissao = campo("daAdmissaoEmpregado"), desligamento = campo("DaDesligamentoEmpregado"),
                    cbo = campo("CoCbo");
        for (; !q.Eof(); q.Next())
            m_linhas.append({pis.AsString(), nome.AsString(), admissao.AsString(), desligamento.AsString(),
                             cbo.AsString()});
    }
    // The names of links that share a PIS and an admission, as a reader sorts them: Á with A, Ç with C.
    // The engine's order already is that one where every name is its own folding (capitals without
    // accents); elsewhere each name is folded once, and ties keep the engine's order.
    for (qsizetype inicio = 0; inicio < m_linhas.size();) {
        // Example: three rows with the same PIS and admission, one of them with an accented name,
        // form one run that is sorted by name. A run of one row, or of names that need no folding,
        // keeps the engine's order.
        qsizetype fim = inicio + 1;
        bool dobra = !SemDobra(m_linhas.at(inicio).nome);
        for (; fim < m_linhas.size() && m_linhas.at(fim).pis == m_linhas.at(inicio).pis &&
               m_linhas.at(fim).admissao == m_linhas.at(inicio).admissao;
             ++fim)
            dobra = dobra || !SemDobra(m_linhas.at(fim).nome);
        if (fim - inicio > 1 && dobra)
            OrdenaPorNome(m_linhas, inicio, fim, [](const VinculoListado &l) -> const QString & { return l.nome; });
        inicio = fim;
    }
    // Closed once every row is copied; from here on the model serves data from m_linhas only.
    q.Close();
    endResetModel();
}

QVariant ModeloVinculos::data(const QModelIndex &indice, int papel) const
{
    // Only display text, and only for rows still held; every other role gets nothing.
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const VinculoListado &l = m_linhas.at(indice.row());
    switch (indice.column()) {
    case 0:
        // An empty PIS or admission shows as blank instead of going through the formatters. The
        // CBO column shows the text quConVinculoCoCboGetText gives for the code.
        return l.pis.isEmpty() ? QString() : FormataPisPasep(l.pis);
    case 1:
        return l.nome;
    case 2:
        return l.admissao.isEmpty() ? QString() : FormataData(l.admissao);
    case 3:
        return quConVinculoCoCboGetText(l.cbo);
    default:
        return {};
    }
}

QVariant ModeloVinculos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const char *const titulos[] = {"PIS/PASEP", "Nome do Empregado/Servidor", "Data Admissão", "CBO"};
    // Four titles for columns 0 to 3. Vertical headers, other roles and other sections fall back
    // to the base class.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= 4)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return QString::fromUtf8(titulos[secao]);
}

namespace {

bool achaVinculoSemPis(Table &vinculos, const ContextoConsulta &contexto)
{
    vinculos.Open();
    // Searches by year, inscription and prefix, with an empty PIS as the last key part.
    return vinculos.FindKey(
        {contexto.AnoBaseConsulta, contexto.InscricaoConsulta, contexto.PrefixoConsulta, QString()});
}

} // namespace

bool ExisteVinculoSemPis(const ContextoConsulta &contexto)
{
    Table vinculos(QStringLiteral("bd8vinc"));
    return achaVinculoSemPis(vinculos, contexto);
}

bool ExcluiVinculoSemPis(const ContextoConsulta &contexto)
{
    // The delete and the recount of the establishment's links run in one transaction and are
    // committed together. When no such link exists, it returns false before the commit.
    Transaction transacao;
    Table vinculos(QStringLiteral("bd8vinc"));
    if (!achaVinculoSemPis(vinculos, contexto))
        return false;
    vinculos.Delete();
    vinculos.Close();
    // Runs after the delete, so the recount no longer sees the removed row.
    RecontaVinculosEstab({contexto.AnoBaseConsulta, contexto.InscricaoConsulta, contexto.PrefixoConsulta});
    transacao.commit();
    return true;
}

} // namespace gdvorn
