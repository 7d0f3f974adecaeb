/*
 * Holds the recording and rectification wizards' logic, apart from their widgets. It reads the
 * year's establishments and an establishment's links through the data module's queries, and it
 * checks dates and the CREA, answering with message codes. SelecaoRetificacao keeps which
 * establishments and links are chosen. CopiaSelecaoRetificacao then copies that selection into the
 * te8 work tables, which CriaTabelasRetificacao creates with the bd8 structures. The copy matches
 * fields by position, so it depends on that shared structure.
 */
#include "workflows/ugGravaDecl.h"

#include "app/base/Database.h"
#include "app/base/EngineError.h"
#include "app/udmDadosResp.h"
#include "app/ugEstrutura.h"
#include "app/ugFuncoes.h"
#include "rules/ugRegrasResponsavel.h"

#include <QFileInfo>

namespace gdvorn {

namespace {

// Trimmed, so padding in fixed-width stored fields does not reach the lists' lines or the keys.
QString texto(Query &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }

// Field i of `origem` into field i of `destino`, for the fields both declare.
void copiaPorPosicao(Table &origem, Table &destino)
{
    // When the two tables have different field counts, fields past the shorter one are skipped,
    // not reported.
    const int n = std::min(origem.FieldCount(), destino.FieldCount());
    for (int i = 0; i < n; ++i)
        destino.Fields(i).setValue(origem.Fields(i).Value());
}

} // namespace

QString LinhaEstabelecimentoGravacao(const QString &inscricao, const QString &tipo, const QString &prefixo,
                                     const QString &razao, const QString &vinculos)
{
    const QString dois(2, QLatin1Char(' '));
    return PreencheBrancos(FormataInscricao(inscricao, tipo), 18) + dois + prefixo + dois + PreencheBrancos(razao, 30) +
           dois + vinculos;
}

QList<EstabelecimentoNaLista> EstabelecimentosDoAno(TdmDadosResp &dm, const QString &ano)
{
    Query &q = dm.quEmpresas;
    q.Close();
    // The query belongs to the data module and is replaced here. Any earlier SQL on quEmpresas is
    // lost, and the query is left open on these rows.
    q.setSql(QStringList{QStringLiteral("SELECT *"), QStringLiteral("FROM BD8Emp"), QStringLiteral("WHERE Anbase = :AnBase"),
                         QStringLiteral("ORDER BY CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento")});
    q.ParamByName(QStringLiteral("AnBase")).setValue(ano);
    q.Open();
    QList<EstabelecimentoNaLista> lista;
    for (; !q.Eof(); q.Next()) {
        EstabelecimentoNaLista e;
        e.Chave = {texto(q, "AnBase"), texto(q, "CoCgcCeiEstabelecimento"), texto(q, "NuPrefixoEstabelecimento")};
        // Any value of the flag other than "0", including blank, counts as an establishment
        // without employees.
        e.ComEmpregados = texto(q, "InVornNegEstabelecimento") == QLatin1String("0");
        e.Linha = LinhaEstabelecimentoGravacao(e.Chave.Inscricao, texto(q, "InInscrEstabelecimento"), e.Chave.Prefixo,
                                               texto(q, "NoRazaoEstabelecimento"), texto(q, "NuVinculosEstabelecimento"));
        lista << e;
    }
    return lista;
}

QString CriticaDataGravacao(const QString &data, int anoBase)
{
    if (!DataValida(data))
        return QStringLiteral("0421");
    // DDMMYYYY is rearranged to YYYYMMDD so that plain string comparison orders dates. Worked
    // example: "15032024" with anoBase 2023 gives "20240315", which lies between "20240101" and
    // "20241231", so the result is "0000".
    const QString aaaammdd = data.mid(4, 4) + data.mid(2, 2) + data.left(2);
    const QString seguinte = QString::number(anoBase + 1);
    if (aaaammdd < seguinte + QStringLiteral("0101"))
        return QStringLiteral("0420");
    if (aaaammdd > seguinte + QStringLiteral("1231"))
        return QStringLiteral("0423");
    return QStringLiteral("0000");
}

QString CriticaCreaGravacao(const QString &crea)
{
    const QString c = crea.trimmed();
    // The rectification check runs first; CriticaCrea runs only when that check returned "0000",
    // so the first failing code is the one returned.
    QString codigo = CriticaCreaRetificacao(c, QStringLiteral("1"));
    if (codigo == QLatin1String("0000"))
        codigo = CriticaCrea(c);
    return codigo;
}

// Worked example: 09:05:07 gives "090507", with zero padding on each part.
QString HoraGeracao(const QTime &hora) { return hora.toString(QStringLiteral("HHmmss")); }

QString NomeResumo(const QString &nomeArquivoGerado) { return QStringLiteral("Resumo_") + nomeArquivoGerado; }

QString PerguntaSobrescreveResumo(const QString &arquivo)
{
    // Only the file name appears in the message, not the folder. The \r breaks the line before the
    // question.
    return QStringLiteral("Já existe um arquivo de nome \"") + QFileInfo(arquivo).fileName() +
           QStringLiteral("\" no caminho especificado.\rAutoriza gravar sobre?");
}

QStringList VinculoRetificacao::campos() const
{
    // This order must match the link key after the establishment's three fields, since
    // CopiaSelecaoRetificacao appends it to them for FindKey.
    return {CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, CoCgcVinculado,
            InInscrEstabelecimento, DaDesligamentoEmpregado, CoCbo};
}

void SelecaoRetificacao::Inicia(const QList<EstabelecimentoNaLista> &listados)
{
    Estabelecimentos.clear();
    // The display index is reset because the earlier positions may no longer match the new list.
    Atual = -1;
    for (const EstabelecimentoNaLista &e : listados)
        Estabelecimentos << EstabRetificacao{e.Chave, e.ComEmpregados, false, {}};
}

void SelecaoRetificacao::EscolheVinculo(int i, const VinculoRetificacao &v)
{
    EstabRetificacao &e = Estabelecimentos[i];
    // A link already in the list is not added again, so it keeps its first position in the chosen
    // order.
    if (!e.TemVinculo(v))
        e.Vinculos << v;
}

// removeAll removes every equal entry; a link that is not in the list leaves the list unchanged.
void SelecaoRetificacao::RetiraVinculo(int i, const VinculoRetificacao &v) { Estabelecimentos[i].Vinculos.removeAll(v); }

void SelecaoRetificacao::Libera(int i)
{
    // The entry stays in the list so positions remain stable. Only its choice and its links are
    // cleared.
    Estabelecimentos[i].Vinculos.clear();
    Estabelecimentos[i].Escolhido = false;
}

void SelecaoRetificacao::LiberaTudo()
{
    Estabelecimentos.clear();
    Atual = -1;
}

int SelecaoRetificacao::QtdEscolhidos() const
{
    int n = 0;
    for (const EstabRetificacao &e : Estabelecimentos)
        n += e.Escolhido ? 1 : 0;
    return n;
}

QList<VinculoNaLista> VinculosDoEstabelecimento(TdmDadosResp &dm, const ChaveEstabelecimento &chave)
{
    Query &q = dm.quVinculos;
    q.Close();
    // In key order, so that a list loaded again shows its lines in the same places.
    q.setSql(QStringList{QStringLiteral("SELECT *"), QStringLiteral("FROM BD8Vinc"), QStringLiteral("WHERE AnBase = :AnBase AND"),
                         QStringLiteral("CoCgcCeiEstabelecimento = :CoCgcCeiEstabelecimento AND"),
                         QStringLiteral("NuPrefixoEstabelecimento = :NuPrefixoEstabelecimento"),
                         QStringLiteral("ORDER BY CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro,"),
                         QStringLiteral("CoCgcVinculado, InInscrEstabelecimento, DaDesligamentoEmpregado, CoCbo")});
    q.ParamByName(QStringLiteral("AnBase")).setValue(chave.AnBase);
    q.ParamByName(QStringLiteral("CoCgcCeiEstabelecimento")).setValue(chave.Inscricao);
    q.ParamByName(QStringLiteral("NuPrefixoEstabelecimento")).setValue(chave.Prefixo);
    q.Open();
    QList<VinculoNaLista> lista;
    for (; !q.Eof(); q.Next()) {
        VinculoNaLista l;
        l.Vinculo = {texto(q, "CoPisPasepEmpregado"), texto(q, "DaAdmissaoEmpregado"), texto(q, "NoEmpregado"),
                     texto(q, "NuSequencialRegistro"), texto(q, "CoCgcVinculado"), texto(q, "InInscrEstabelecimento"),
                     texto(q, "DaDesligamentoEmpregado"), texto(q, "CoCbo")};
        l.Linha = FormataPisPasep(l.Vinculo.CoPisPasepEmpregado) + QStringLiteral("  ") +
                  FormataData(l.Vinculo.DaAdmissaoEmpregado) + QStringLiteral("  ") + l.Vinculo.NoEmpregado;
        lista << l;
    }
    return lista;
}

QString CopiaSelecaoRetificacao(TdmDadosResp &dm, const SelecaoRetificacao &selecao)
{
    Transaction transacao;
    // The source and work tables are opened only if closed, so cursors that are already open keep
    // their state.
    for (Table *t : {&dm.ta8Emp, &dm.ta8Vinc, &dm.te8Resp, &dm.te8Emp, &dm.te8Vinc})
        if (!t->Active())
            t->Open();
    // The work tables are emptied inside the transaction, so a failed copy does not leave them
    // half-written once rolled back.
    dm.te8Resp.EmptyTable();
    dm.te8Emp.EmptyTable();
    dm.te8Vinc.EmptyTable();

    // The stored row, through a cursor of its own: the responsible page keeps dm.ta8Resp in edit.
    Table resp(dm.ta8Resp.TableName(), dm.ta8Resp.connection());
    resp.Open();
    // Only the first row of the responsible table is copied.
    resp.First();
    dm.te8Resp.Append();
    copiaPorPosicao(resp, dm.te8Resp);
    // The dates of an earlier file are not this rectification's: blank, the writer takes the date typed
    // on the recording page for both.
    dm.te8Resp.FieldByName(QStringLiteral("DaRetificacao")).setAsString(QString());
    dm.te8Resp.FieldByName(QStringLiteral("DaGeracao")).setAsString(QString());
    dm.te8Resp.Post();

    try {
        for (const EstabRetificacao &e : selecao.Estabelecimentos) {
            if (!e.Escolhido)
                continue;
            const QStringList chave{e.Chave.AnBase, e.Chave.Inscricao, e.Chave.Prefixo};
            // Returns before commit() when the establishment is gone; FindKey also places ta8Emp
            // on the row that is copied next.
            if (!dm.ta8Emp.FindKey(chave))
                return QStringLiteral("1925");
            dm.te8Emp.Append();
            copiaPorPosicao(dm.ta8Emp, dm.te8Emp);
            dm.te8Emp.Post();
            for (const VinculoRetificacao &v : e.Vinculos) {
                // The full key is the establishment's three fields followed by the link's eight.
                if (!dm.ta8Vinc.FindKey(chave + v.campos()))
                    return QStringLiteral("1925");
                dm.te8Vinc.Append();
                copiaPorPosicao(dm.ta8Vinc, dm.te8Vinc);
                dm.te8Vinc.Post();
            }
        }
    } catch (const KeyViolation &) {
        // An append interrupted by the key violation is cancelled, so neither work table is left
        // in insert state.
        for (Table *t : {&dm.te8Emp, &dm.te8Vinc})
            if (t->State() == DataSetState::Insert)
                t->Cancel();
        return QStringLiteral("1926");
    }
    // te8Resp and ta8Resp are not closed here; only the four tables of the loop are.
    dm.ta8Emp.Close();
    dm.ta8Vinc.Close();
    dm.te8Emp.Close();
    dm.te8Vinc.Close();
    transacao.commit();
    return QStringLiteral("0000");
}

bool CriaTabelasRetificacao(QString *motivo)
{
    // The && stops at the first table that fails, so the later tables are not created and `motivo`
    // explains the failing one.
    return CopiaEstruturaTabela(QStringLiteral("BD8resp"), QStringLiteral("Te8resp"), kAlias, true, motivo) &&
           CopiaEstruturaTabela(QStringLiteral("BD8emp"), QStringLiteral("Te8emp"), kAlias, true, motivo) &&
           CopiaEstruturaTabela(QStringLiteral("BD8vinc"), QStringLiteral("Te8vinc"), kAlias, true, motivo);
}

} // namespace gdvorn
