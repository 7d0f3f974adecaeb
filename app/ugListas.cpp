/*
 * Builds the fixed-column lines of establishments and employment links and reads an
 * establishment's key back out of such a line. Each filler hands its SQL and base year to
 * preparaConsulta, which sets them on the single query held by dmGDVorn. The filler then walks
 * that query's rows into lines, and FechaAoSair closes the query however the walk ends. Because
 * every filler reuses that one query, each call closes and replaces whatever it held, so one list
 * must be read before the next is asked for. AvisaOperacaoAberta stands apart from the lists: it
 * reads a marker on the entry module's company table, shows the matching notice and clears the
 * marker.
 */
#include "app/ugListas.h"

#include "app/base/EngineError.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ugFuncoes.h"
#include "app/ugMensagens.h"

namespace gdvorn {

namespace {

// The gap between the parts of a line. After the 18-column inscription it leaves columns 19-20
// blank, and after the 2-column prefix it leaves 23-24 blank, so the company name starts at column
// 25.
const QString kDoisBrancos = QStringLiteral("  ");

// Closes the shared query when a filler ends, however it ends: a statement left open would keep every
// later drop of a work table on the connection from running.
struct FechaAoSair {
    Query &q;
    ~FechaAoSair() { q.Close(); }
};

// The shared query with `sql` and the year in parameter `parametro`, ready to open.
Query &preparaConsulta(const QStringList &sql, const QString &parametro, const QString &ano)
{
    // The query lives in dmGDVorn, so without the module there is nothing to prepare.
    if (!dmGDVorn)
        throw DatabaseError(QStringLiteral("The code-table module is not open."));
    Query &q = dmGDVorn->quBd8Emp;
    // Closed first because the same query may still hold the statement of an earlier caller.
    q.Close();
    q.setSql(sql);
    // The parameter name differs between callers ("anBase", "anobase") and must match the
    // placeholder in `sql`. The year is set in the stored form of bd8emp.AnBase.
    q.ParamByName(parametro).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), ano);
    return q;
}

// When `chaves` is given it is cleared and then gets one key per line, in the same order, so
// chaves->at(i) belongs to the i-th line. The year in each key is the trimmed `ano` passed in, not
// a value read from the row.
QStringList linhasEstabelecimentos(Query &q, const QString &ano, QList<ChaveEstabelecimento> *chaves = nullptr)
{
    // Declared before Open so the query is closed even when Open or a field read throws.
    FechaAoSair fecha{q};
    q.Open();
    QStringList linhas;
    if (chaves)
        chaves->clear();
    for (; !q.Eof(); q.Next()) {
        if (chaves)
            *chaves << ChaveEstabelecimento{ano, q.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).AsString(),
                                            q.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).AsString()};
        linhas << LinhaEstabelecimento(q.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).AsString(),
                                       q.FieldByName(QStringLiteral("InInscrEstabelecimento")).AsString(),
                                       q.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).AsString(),
                                       q.FieldByName(QStringLiteral("NoRazaoEstabelecimento")).AsString());
    }
    return linhas;
}

} // namespace

QString LinhaEstabelecimento(const QString &inscricao, const QString &tipo, const QString &prefixo,
                             const QString &razao)
{
    // The inscription is formatted by its type and padded to 18, and the prefix is padded to 2.
    // This keeps every part in the columns that InscricaoDaLinha and PrefixoDaLinha read back.
    return CompletaBrancos(FormataInscricao(inscricao.trimmed(), tipo.trimmed()), 18) + kDoisBrancos +
           CompletaBrancos(prefixo.trimmed(), 2) + kDoisBrancos + razao.trimmed();
}

QString LinhaVinculo(const QString &pis, const QString &admissao, const QString &nome, const QString &ordem)
{
    const QString pisFormatado = CompletaBrancos(FormataPisPasep(pis.trimmed()), 14);
    const QString data = CompletaBrancos(FormataData(admissao.trimmed()), 10);
    // Only the exact "0" gives the PIS-first layout; any other value, empty included, gives the
    // name-first layout with the name padded to 52.
    if (ordem == QLatin1String("0"))
        return pisFormatado + kDoisBrancos + data + kDoisBrancos + nome.trimmed();
    return CompletaBrancos(nome.trimmed(), 52) + kDoisBrancos + pisFormatado + kDoisBrancos + data;
}

QString InscricaoDaLinha(const QString &linha)
{
    // The first 18 columns include the padding, so the mask is removed and the result is then
    // trimmed.
    const QString inscricao = TiraMascara(linha.left(18)).trimmed();
    // A 14-character inscription is kept as it is. Anything shorter gets two zeros in front,
    // whatever its length, so only a 12-character value reaches 14.
    return inscricao.size() < 14 ? QStringLiteral("00") + inscricao : inscricao;
}

// Index 20 is column 21, so this reads the prefix at columns 21-22.
QString PrefixoDaLinha(const QString &linha) { return linha.mid(20, 2).trimmed(); }

ChaveEstabelecimento ChaveDaLinha(const QString &ano, const QString &linha)
{
    // The year is trimmed just as the fillers trim the year they put in their keys.
    return {ano.trimmed(), InscricaoDaLinha(linha), PrefixoDaLinha(linha)};
}

QStringList LinhasEstabelecimentosCombo(const QString &ano, const QString &opcao, QList<ChaveEstabelecimento> *chaves)
{
    QStringList sql{QStringLiteral("Select CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento,"),
                    QStringLiteral("NoRazaoEstabelecimento, InInscrEstabelecimento"), QStringLiteral("from BD8Emp"),
                    QStringLiteral("where anBase= :anBase")};
    // Only an exact "N" adds the filter; any other value lists every establishment of the year.
    if (opcao == QLatin1String("N"))
        sql << QStringLiteral(" and InVornNegEstabelecimento = '0'");
    return linhasEstabelecimentos(preparaConsulta(sql, QStringLiteral("anBase"), ano), ano.trimmed(), chaves);
}

QStringList LinhasEstabelecimentosLista(const QString &ano, const QString &opcao, const QString &ordem,
                                        QList<ChaveEstabelecimento> *chaves)
{
    QStringList sql{QStringLiteral("Select CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                   "NoRazaoEstabelecimento, inInscrEstabelecimento"),
                    QStringLiteral("from BD8Emp"), QStringLiteral("where anbase = :anobase")};
    if (opcao == QLatin1String("N"))
        sql << QStringLiteral(" and inVornNegEstabelecimento = '0' ");
    // "0" sorts by inscription, then prefix; any other value sorts on the expression that
    // OrdemDobrada builds from the company name.
    sql << (ordem == QLatin1String("0") ? QStringLiteral(" order by CoCgcCeiEstabelecimento,NuPrefixoEstabelecimento")
                                        : QStringLiteral(" order by ") + OrdemDobrada(QStringLiteral("NoRazaoEstabelecimento")));
    return linhasEstabelecimentos(preparaConsulta(sql, QStringLiteral("anobase"), ano), ano.trimmed(), chaves);
}

QStringList LinhasEmpregados(const QString &ano, const QString &inscricao, const QString &ordem,
                             const QString &prefixo)
{
    const QStringList sql{QStringLiteral("Select CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado"),
                          QStringLiteral("from BD8Vinc"), QStringLiteral("where AnBase = :anobase"),
                          QStringLiteral("and CoCgcCeiEstabelecimento = :CoCgcCeiEstabelecimento"),
                          QStringLiteral("and NuPrefixoEstabelecimento = :NuPrefixoEstabelecimento"),
                          ordem == QLatin1String("0") ? QStringLiteral("order by CoPisPasepEmpregado")
                                                      : QStringLiteral("order by ") + OrdemDobrada(QStringLiteral("NoEmpregado"))};
    // The shared query comes back closed, with the year already set; the two key parameters
    // follow.
    Query &q = preparaConsulta(sql, QStringLiteral("anobase"), ano);
    // Placed right after preparation so the query is also closed when setting a parameter throws.
    FechaAoSair fecha{q};
    // The key values as stored, so that a value typed past its field's width finds what was stored.
    q.ParamByName(QStringLiteral("CoCgcCeiEstabelecimento"))
        .setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("CoCgcCeiEstabelecimento"), inscricao);
    q.ParamByName(QStringLiteral("NuPrefixoEstabelecimento"))
        .setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("NuPrefixoEstabelecimento"), prefixo);
    // Opened only after all three parameters are set.
    q.Open();
    QStringList linhas;
    // The same `ordem` that chose the ORDER BY chooses the layout, so the sort column is always
    // the one shown first.
    for (; !q.Eof(); q.Next())
        linhas << LinhaVinculo(q.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(),
                               q.FieldByName(QStringLiteral("DaAdmissaoEmpregado")).AsString(),
                               q.FieldByName(QStringLiteral("NoEmpregado")).AsString(), ordem);
    return linhas;
}

// "2" and any other unlisted value give an empty notice, which AvisaOperacaoAberta shows as
// nothing.
QString AvisoOperacaoAberta(const QString &marca)
{
    if (marca == QLatin1String("0"))
        return QStringLiteral("0500");
    if (marca == QLatin1String("1"))
        return QStringLiteral("0501");
    if (marca == QLatin1String("3"))
        return QStringLiteral("0502");
    if (marca == QLatin1String("4"))
        return QStringLiteral("0503");
    if (marca == QLatin1String("5"))
        return QStringLiteral("0504");
    return QString();
}

void AvisaOperacaoAberta(const QString &ano, const QString &inscricao, const QString &prefixo)
{
    if (!dmEntradaDados)
        throw DatabaseError(QStringLiteral("The entry data module is not open."));
    Table &empresa = dmEntradaDados->ta8Empresa;
    // A table that is already open is used as it stands and left open.
    if (!empresa.Active())
        empresa.Open();
    // When no row is found, nothing is shown and nothing is written.
    if (!empresa.FindKey({ano, inscricao, prefixo}))
        return;
    const QString marca = empresa.FieldByName(QStringLiteral("InOpcaoAberta")).AsString().trimmed();
    // Returns before Edit, so a row without a marker is never written.
    if (marca.isEmpty())
        return;
    const QString aviso = AvisoOperacaoAberta(marca);
    // A marker without a notice, such as "2", is still cleared below, but no message is shown for
    // it.
    if (!aviso.isEmpty())
        MostraMensagemEstab(aviso, empresa.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).AsString(),
                            empresa.FieldByName(QStringLiteral("NoRazaoEstabelecimento")).AsString(),
                            empresa.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).AsString(),
                            empresa.FieldByName(QStringLiteral("InInscrEstabelecimento")).AsString());
    // The marker is cleared on the row FindKey positioned, so each notice appears once; a second
    // call returns at the empty-marker check.
    empresa.Edit();
    empresa.FieldByName(QStringLiteral("InOpcaoAberta")).setAsString(QString());
    empresa.Post();
}

} // namespace gdvorn
