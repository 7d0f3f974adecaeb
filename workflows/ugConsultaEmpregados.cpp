/*
 * Presents one establishment's links as a four-column table model whose rows are fetched on
 * demand. Monta fixes the table, the filter and the sort order, and counts the matching rows;
 * rowCount is that count and nothing more is read. When data or Chave asks for a row, linha finds
 * its page in a small cache or has lePagina read it. lePagina reads by keyset from a neighbouring
 * cached page when there is one, and otherwise by position from the nearer end. le builds the SQL
 * and returns rows in the order's direction.
 */
#include "workflows/ugConsultaEmpregados.h"

#include "app/base/Acentos.h"
#include "app/base/Query.h"
#include "app/base/Schema.h"

#include <algorithm>

namespace gdvorn {

namespace {

const QString kVinculo = QStringLiteral("bd8vinc");
// Key positions below this are the establishment's own fields, which the where clause already
// fixes, so the sort skips them.
constexpr int kEstabelecimento = 3; // AnBase, inscription and prefix lead the link's key
// The cache is cleared completely once it holds this many pages; it is not trimmed one page at a
// time.
constexpr int kPaginasGuardadas = 16;
const QString kDoEstabelecimento = QStringLiteral(
    "where AnBase = :AnBase and CoCgcCeiEstabelecimento = :Inscricao and NuPrefixoEstabelecimento = :Prefixo");

} // namespace

// A page size below 1 is raised to 1, so the divisions in linha and lePagina never divide by zero.
TModeloEmpregados::TModeloEmpregados(QObject *pai, int linhasPorPagina)
    : QAbstractTableModel(pai), m_porPagina(std::max(1, linhasPorPagina))
{
}

void TModeloEmpregados::Monta(const QString &tabelaVinculo, const QString &anoBase, const QString &inscricao,
                              const QString &prefixo, const QString &ordem)
{
    beginResetModel();
    m_tabela = tabelaVinculo;
    m_ano = anoBase;
    m_inscricao = inscricao;
    m_prefixo = prefixo;
    // Each row holds the primary index fields in index order with the birth date appended, so the
    // birth date is always the last field.
    m_campos = Schema::require(kVinculo).primaryIndex()->fields;
    m_campos << QStringLiteral("DaNascimentoEmpregado");
    const auto posicao = [this](const char *campo) { return int(m_campos.indexOf(QLatin1String(campo))); };
    m_colunas = {posicao("CoPisPasepEmpregado"), posicao("DaAdmissaoEmpregado"), posicao("NoEmpregado"),
                 posicao("DaNascimentoEmpregado")};
    m_ordem.clear();
    // Only "2" sorts by name; any other value sorts by the remaining key fields, starting with the
    // first one after the establishment's three.
    m_porNome = ordem == QLatin1String("2");
    if (m_porNome)
        m_ordem << posicao("NoEmpregado");
    // Stops before the last field so the birth date is never a sort term. The contains check keeps
    // the name from appearing twice when it already leads the order.
    for (int i = kEstabelecimento; i < m_campos.size() - 1; ++i)
        if (!m_ordem.contains(i))
            m_ordem << i;
    // The cache and the page counter are reset inside the model reset, so no cached row from an
    // earlier Monta can be shown.
    m_paginas.clear();
    m_lidas = 0;

    Query q;
    q.setSql(QStringList{QStringLiteral("select count(*) from ") + m_tabela, kDoEstabelecimento});
    filtra(q);
    q.Open();
    // The total is fixed here. Rows added later are not shown, and rows removed later make linha
    // return null at the end of a short page.
    m_total = q.Fields(0).AsInteger();
    q.Close();
    endResetModel();
}

// The establishment's parameters of kDoEstabelecimento, as stored.
void TModeloEmpregados::filtra(Query &q) const
{
    q.ParamByName(QStringLiteral("AnBase")).setAsStored(kVinculo, QStringLiteral("AnBase"), m_ano);
    q.ParamByName(QStringLiteral("Inscricao")).setAsStored(kVinculo, QStringLiteral("CoCgcCeiEstabelecimento"), m_inscricao);
    q.ParamByName(QStringLiteral("Prefixo")).setAsStored(kVinculo, QStringLiteral("NuPrefixoEstabelecimento"), m_prefixo);
}

int TModeloEmpregados::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : m_total; }

int TModeloEmpregados::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : 4; }

QVariant TModeloEmpregados::data(const QModelIndex &indice, int papel) const
{
    // Roles other than display, and columns past the four mapped ones, return an empty QVariant
    // without reading a page.
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.column() >= m_colunas.size())
        return {};
    const Linha *l = linha(indice.row());
    return l ? l->at(m_colunas.at(indice.column())) : QVariant();
}

QVariant TModeloEmpregados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const char *const titulos[] = {"PIS/PASEP", "Data Admissão", "Nome Empregado/Servidor", "Data Nascimento"};
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= 4)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return QString::fromUtf8(titulos[secao]);
}

QStringList TModeloEmpregados::Chave(int linha) const
{
    const Linha *l = this->linha(linha);
    // Drops the last field (the birth date), leaving only the key fields.
    return l ? l->mid(0, m_campos.size() - 1) : QStringList();
}

const TModeloEmpregados::Linha *TModeloEmpregados::linha(int n) const
{
    if (n < 0 || n >= m_total)
        return nullptr;
    // Worked example: with 256 rows per page, row 1000 falls on page 3 at position 232.
    const int pagina = n / m_porPagina;
    auto it = m_paginas.constFind(pagina);
    if (it == m_paginas.constEnd()) {
        QList<Linha> linhas = lePagina(pagina);
        // A cache that is already full is emptied before the new page goes in, so it never holds
        // more than kPaginasGuardadas pages.
        if (m_paginas.size() >= kPaginasGuardadas)
            m_paginas.clear();
        it = m_paginas.insert(pagina, std::move(linhas));
    }
    const int i = n % m_porPagina;
    return i < it->size() ? &it->at(i) : nullptr; // rows gone since the count
}

QList<TModeloEmpregados::Linha> TModeloEmpregados::lePagina(int pagina) const
{
    ++m_lidas;
    const int inicio = pagina * m_porPagina;
    // Worked example: with a total of 1000 and 256 rows per page, page 3 starts at 768 and holds
    // 232 rows.
    const int quantas = std::min(m_porPagina, m_total - inicio);
    // The page before is checked first. If it is cached, this page's rows are the next `quantas`
    // rows after that page's last row, so no offset is needed.
    if (auto antes = m_paginas.constFind(pagina - 1); antes != m_paginas.constEnd() && !antes->isEmpty())
        return le(&antes->constLast(), true, quantas, 0);
    if (auto depois = m_paginas.constFind(pagina + 1); depois != m_paginas.constEnd() && !depois->isEmpty())
        return le(&depois->constFirst(), false, quantas, 0);
    // Far from what was read: by position, from the nearer end.
    if (inicio <= m_total - inicio - quantas)
        return le(nullptr, true, quantas, inicio);
    // Worked example: for page 3 of 1000, reading from the front would skip 768 rows and reading
    // from the back would skip 0. So the last 232 rows are read in descending order, and le
    // reverses them.
    return le(nullptr, false, quantas, m_total - inicio - quantas);
}

// `quantas` rows after (adiante) or before `limite` in the order, skipping `deslocamento` first; in the
// order's direction either way.
QList<TModeloEmpregados::Linha> TModeloEmpregados::le(const Linha *limite, bool adiante, int quantas,
                                                       int deslocamento) const
{
    // The order's terms and, for the rows past `limite`, their values there. By name, the name folded
    // comes first (ÉDSON among the E's), as the other lists order names.
    QStringList nomes, valores;
    for (int i = 0; i < m_ordem.size(); ++i) {
        const QString &campo = m_campos.at(m_ordem.at(i));
        // When sorting by name, the accent-folded name is compared first and the raw name second.
        // This breaks ties between spellings that fold to the same text.
        if (i == 0 && m_porNome) {
            nomes << QStringLiteral("DobraAcentos(%1)").arg(campo);
            valores << (limite ? DobraAcentos(limite->at(m_ordem.at(i))) : QString());
        }
        nomes << campo;
        valores << (limite ? limite->at(m_ordem.at(i)) : QString());
    }
    QStringList ordem, marcas;
    for (int i = 0; i < nomes.size(); ++i) {
        // Reading backward reverses every term, so the rows nearest the boundary row come first
        // and `limit` takes those rows.
        ordem << nomes.at(i) + (adiante ? QString() : QStringLiteral(" desc"));
        marcas << QStringLiteral(":k%1").arg(i);
    }
    Query q;
    // The boundary is compared as a tuple, with every order term at once. Because the order ends
    // with the rest of the key, no row is skipped or repeated across pages.
    q.setSql(QStringList{
        QStringLiteral("select ") + m_campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + m_tabela,
        kDoEstabelecimento,
        limite ? QStringLiteral("and (") + nomes.join(QStringLiteral(", ")) + (adiante ? QStringLiteral(") > (") : QStringLiteral(") < (")) +
                     marcas.join(QStringLiteral(", ")) + QLatin1Char(')')
               : QString(),
        QStringLiteral("order by ") + ordem.join(QStringLiteral(", ")), QStringLiteral("limit :Limite offset :Desloca")});
    filtra(q);
    if (limite)
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("k%1").arg(i)).setAsString(valores.at(i));
    q.ParamByName(QStringLiteral("Limite")).setAsInteger(quantas);
    q.ParamByName(QStringLiteral("Desloca")).setAsInteger(deslocamento);
    q.Open();
    QList<Linha> linhas;
    linhas.reserve(quantas);
    for (; !q.Eof(); q.Next()) {
        Linha l;
        l.reserve(m_campos.size());
        for (int i = 0; i < m_campos.size(); ++i)
            l << q.Fields(i).AsString();
        linhas << std::move(l);
    }
    q.Close();
    // Rows read in descending order are turned back around, so the caller always gets them in
    // ascending order.
    if (!adiante)
        std::reverse(linhas.begin(), linhas.end());
    return linhas;
}

} // namespace gdvorn
