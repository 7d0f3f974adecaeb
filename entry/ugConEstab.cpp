/*
 * Builds the establishment list's queries over bd8emp for one base year, turns stored inscriptions
 * into display text, decides what opening a row needs, and writes a repaired inscription type.
 * ListaAnoEstab and MontaQueryEstab share one select list and one ordering, so both fill the
 * list's columns in the same order. MontaQueryEstab adds the inscription and folded-name
 * conditions only for filters that are not blank, and binds each parameter under the same test
 * that added its placeholder. CorrigeTipoInscricao writes a type to the establishment's row and to
 * all its links under one transaction.
 */
#include "entry/ugConEstab.h"

#include "app/base/Acentos.h"
#include "app/base/Database.h"
#include "app/base/Statement.h"
#include "app/base/Table.h"
#include "app/ugCriticas.h"
#include "app/ugFuncoes.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasInscricao.h"

namespace gdvorn {

namespace {

QStringList camposEstab()
{
    // Returned by value, so each caller appends its own from, where and order lines with <<.
    return {QStringLiteral("Select anbase, coCgcCeiEstabelecimento, NuPrefixoEstabelecimento,"),
            QStringLiteral("NoRazaoEstabelecimento, InInscrEstabelecimento, NuVinculosEstabelecimento, CoCgcVinculado ")};
}

} // namespace

void ListaAnoEstab(Query &q, const QString &ano)
{
    q.Close();
    q.setSql(camposEstab() << QStringLiteral("from bd8emp where anbase = :anbase")
                           << QStringLiteral("order by coCgcCeiEstabelecimento, NuPrefixoEstabelecimento"));
    // The year is bound in the stored format of bd8emp.AnBase.
    q.ParamByName(QStringLiteral("anbase")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), ano);
    q.Open();
}

void MontaQueryEstab(Query &q, const QString &ano, const FiltroEstab &filtro)
{
    q.Close();
    QStringList sql = camposEstab() << QStringLiteral("from bd8emp where anbase = :anbase");
    // Trimmed, so a filter of only blanks adds no condition.
    const QString inscricao = filtro.inscricao.trimmed();
    const QString razao = filtro.razao.trimmed();
    // Typed "12345" becomes "12345%": rows of any type but "2" match a stored number starting
    // "12345", and rows of type "2" or "3" match one starting "0012345". A type "3" row can
    // therefore match either way.
    if (!inscricao.isEmpty())
        sql << QStringLiteral("and((CoCgcCeiEstabelecimento like :PCgcCei and InInscrEstabelecimento <> '2')")
            << QStringLiteral("or (CoCgcCeiEstabelecimento like '00' || :PCgcCei and InInscrEstabelecimento in ('2', '3')))");
    // Names compare folded: an imported name keeps its accents, and "JOSE" or the button "EF" find "JOSÉ"
    // and "ÉDSON".
    const QString nome = QStringLiteral("NoRazaoEstabelecimento");
    // A name filter wins over the letters; the letters count only when letra1 is filled, and then
    // letra2 is bound as it stands, even empty.
    if (!razao.isEmpty())
        sql << QStringLiteral("and ") + ComecaDobrado(nome, QStringLiteral(":PRazaoEstab"));
    else if (!filtro.letra1.isEmpty())
        sql << QStringLiteral("and ((%1) or (%2))")
                   .arg(ComecaDobrado(nome, QStringLiteral(":PLetra1")), ComecaDobrado(nome, QStringLiteral(":PLetra2")));
    sql << QStringLiteral("order by coCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
    q.setSql(sql);
    q.ParamByName(QStringLiteral("anbase")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), ano);
    // Each parameter is bound only under the same test that put its placeholder in the SQL, so
    // ParamByName never asks for a missing placeholder.
    if (!inscricao.isEmpty())
        q.ParamByName(QStringLiteral("PCgcCei")).setValue(inscricao + QLatin1Char('%'));
    if (!razao.isEmpty())
        q.ParamByName(QStringLiteral("PRazaoEstab")).setValue(PadraoDobrado(razao));
    else if (!filtro.letra1.isEmpty()) {
        q.ParamByName(QStringLiteral("PLetra1")).setValue(PadraoDobrado(filtro.letra1));
        q.ParamByName(QStringLiteral("PLetra2")).setValue(PadraoDobrado(filtro.letra2));
    }
    q.Open();
}

QString InscricaoMostradaEstab(const QString &inscricao, const QString &tipo)
{
    // Only types "1" and "3" are formatted; any other type, such as "2", is shown as stored.
    if (tipo == QLatin1String("1") || tipo == QLatin1String("3"))
        return FormataInscricao(inscricao, tipo);
    return inscricao;
}

QString CeiVinculadoMostradoEstab(const QString &cei)
{
    const QString t = cei.trimmed();
    // Blank or fourteen zeros means no CEI vinculado and shows as empty; anything else is
    // formatted as a type "3" number.
    if (t.isEmpty() || t == QLatin1String("00000000000000"))
        return QString();
    return FormataInscricao(t, QStringLiteral("3"));
}

AcaoAbrir DecideAbertura(const QString &inscricao, const QString &tipo, QString &tipoNovo)
{
    // Cleared first, so every path that does not pick a repair leaves tipoNovo empty.
    tipoNovo.clear();
    if (inscricao.trimmed().isEmpty())
        return AcaoAbrir::SemSelecao;
    const QString classe = CriticaInscricao(inscricao);
    // Only classes 0050, 0051 and 0052 can be opened. When the stored type does not fit, 0051
    // repairs to "1" and 0052 to "3"; 0050 asks the user. Example: class 0052 stored as type "1"
    // fails the type check, so tipoNovo becomes "3" and the row opens.
    if (classe != QLatin1String("0050") && classe != QLatin1String("0051") && classe != QLatin1String("0052"))
        return AcaoAbrir::Invalida;
    if (CriticaInscricaoPorTipo(inscricao, tipo) == CodigoValido)
        return AcaoAbrir::Abre;
    if (classe == QLatin1String("0051"))
        tipoNovo = QStringLiteral("1");
    else if (classe == QLatin1String("0052"))
        tipoNovo = QStringLiteral("3");
    else
        return AcaoAbrir::Escolhe;
    return AcaoAbrir::Abre;
}

AcaoAbrir DecideEscolha(const QString &resposta, QString &tipoNovo)
{
    tipoNovo.clear();
    // The answer must match "CNPJ" or "CEI" exactly, case included.
    if (resposta == QLatin1String("CNPJ"))
        tipoNovo = QStringLiteral("1");
    else if (resposta == QLatin1String("CEI"))
        tipoNovo = QStringLiteral("3");
    else
        return AcaoAbrir::Invalida;
    return AcaoAbrir::Abre;
}

bool PrefixoAceito(const QString &prefixo) { return CriticaPrefixo(prefixo) == CodigoValido; }

void CorrigeTipoInscricao(const ChaveEstabelecimento &chave, const QString &tipo)
{
    Transaction transacao;
    Table empresa(QStringLiteral("bd8emp"));
    empresa.Open();
    // When the key is not found the establishment row is left alone, but the links are still
    // updated.
    if (empresa.FindKey({chave.AnBase, chave.Inscricao, chave.Prefixo})) {
        empresa.Edit();
        empresa.FieldByName(QStringLiteral("InInscrEstabelecimento")).setAsString(tipo);
        empresa.Post();
    }
    empresa.Close();
    execWrite(QStringLiteral("update bd8vinc set InInscrEstabelecimento = ?1 where AnBase = ?2 and "
                             "CoCgcCeiEstabelecimento = ?3 and NuPrefixoEstabelecimento = ?4"),
              [&](Statement &s) {
                  const QString tabela = QStringLiteral("bd8vinc");
                  s.bindStored(1, tabela, QStringLiteral("InInscrEstabelecimento"), tipo);
                  s.bindStored(2, tabela, QStringLiteral("AnBase"), chave.AnBase);
                  s.bindStored(3, tabela, QStringLiteral("CoCgcCeiEstabelecimento"), chave.Inscricao);
                  s.bindStored(4, tabela, QStringLiteral("NuPrefixoEstabelecimento"), chave.Prefixo);
              });
    // The row edit and the links' update commit together.
    transacao.commit();
}

} // namespace gdvorn
