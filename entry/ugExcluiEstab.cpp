/*
 * Shows, marks and deletes one establishment of the declaration. MostraEstabelecimento reads the
 * bd8emp row by its key and builds the screen's values: the linked CEI, the employee total, the
 * VORN kind, the year caption and the inscription with its mask. MarcaExclusao writes the marker
 * "1" into InOpcaoAberta. ExcluiEstabelecimento then removes the row and all its bd8vinc links in
 * one transaction. If that fails, it clears the marker and rethrows.
 */
#include "entry/ugExcluiEstab.h"

#include "app/base/Database.h"
#include "app/base/Progresso.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugFuncoes.h"
#include "entry/ugDadosResp.h"
#include "entry/ugOperacoesVinculos.h"
#include "rules/ugRegrasInscricao.h"

namespace gdvorn {

namespace {

// The key in AnBase, inscription, prefix order, as FindKey on both bd8emp and bd8vinc takes it.
QStringList chaveDe(const ChaveEstabelecimento &c) { return {c.AnBase, c.Inscricao, c.Prefixo}; }

// A blank value or an all-zero number shows nothing. Any other number is formatted as a CEI. Text
// that is not numeric is returned as stored, untrimmed.
QString ceiVinculadoMostrado(const QString &cei)
{
    const QString t = cei.trimmed();
    if (t.isEmpty())
        return QString();
    if (EhNumerico(t))
        return t.toLongLong() == 0 ? QString() : FormataInscricao(t, QStringLiteral("3"));
    return cei;
}

} // namespace

DadosExclusao MostraEstabelecimento(const ChaveEstabelecimento &chave)
{
    DadosExclusao d;
    Table empresa(QStringLiteral("bd8emp"));
    empresa.Open();
    QString tipo;
    if (empresa.FindKey(chaveDe(chave))) {
        d.encontrado = true;
        auto campo = [&](const char *nome) { return empresa.FieldByName(QLatin1String(nome)).AsString(); };
        d.CeiVinculado = ceiVinculadoMostrado(campo("CoCgcVinculado"));
        const QString total = campo("NuVinculosEstabelecimento").trimmed();
        // A blank or zero count shows nothing; any other count goes through RetiraZerosEsquerda.
        d.TotalEmpregados = (total.isEmpty() || (EhNumerico(total) && total.toLongLong() == 0))
                                ? QString()
                                : RetiraZerosEsquerda(total);
        d.RazaoSocial = campo("NoRazaoEstabelecimento");
        d.UsoEmpresa = campo("TxUsoEstabelecimento");
        // Any value other than "1" reads as having employees.
        d.TipoVorn = campo("InVornNegEstabelecimento") == QLatin1String("1")
                         ? QStringLiteral("VORN sem empregados")
                         : QStringLiteral("VORN com empregados");
        // Stays empty when the row is missing, so only the number's own classification can pick
        // the mask.
        tipo = campo("InInscrEstabelecimento").trimmed();
    }
    empresa.Close();

    const int ano = Configuracao().AnoBase;
    // Only the configured base year gets the "Ano" caption; any other year shows the base year
    // plus one.
    d.AnoBase = chave.AnBase == QString::number(ano) ? QStringLiteral("Declaração Ano %1").arg(ano)
                                                      : QStringLiteral("Declaração %1").arg(ano + 1);

    // A number that fits only one kind takes its mask; one that fits both (or neither) follows the
    // stored type.
    const QString classe = CriticaInscricao(chave.Inscricao);
    bool cnpj = classe == QLatin1String("0051");
    bool cei = classe == QLatin1String("0052");
    if (!cnpj && !cei) {
        cnpj = tipo == QLatin1String("1");
        cei = tipo == QLatin1String("3");
    }
    if (cnpj) {
        d.Inscricao = chave.Inscricao;
        d.Mascara = kMascaraCnpj;
        d.TipoInscricao = QStringLiteral("CNPJ");
    } else if (cei) {
        // The stored inscription is 14 characters; the CEI mask takes the last 12.
        d.Inscricao = chave.Inscricao.mid(2);
        d.Mascara = kMascaraCei;
        d.TipoInscricao = QStringLiteral("CEI");
    } else {
        // With neither kind, the raw number is shown with no mask and no type.
        d.Inscricao = chave.Inscricao;
    }
    return d;
}

// Writes nothing and returns false when the row is missing.
bool MarcaExclusao(const ChaveEstabelecimento &chave)
{
    Table empresa(QStringLiteral("bd8emp"));
    empresa.Open();
    const bool achou = empresa.FindKey(chaveDe(chave));
    if (achou) {
        empresa.Edit();
        empresa.FieldByName(QStringLiteral("InOpcaoAberta")).setAsString(QStringLiteral("1"));
        empresa.Post();
    }
    empresa.Close();
    return achou;
}

namespace {

// The deletion's one transaction: the row, then its links.
int excluiNaTransacao(const ChaveEstabelecimento &chave, Progresso &progresso)
{
    Transaction transacao;
    Table empresa(QStringLiteral("bd8emp"));
    empresa.Open();
    // A range of one step until the links are counted; a missing row still gives one step.
    progresso.setRange(0, 1);
    progresso.setPosition(0);
    if (empresa.FindKey(chaveDe(chave)))
        empresa.Delete();
    empresa.Close();

    Query conta;
    conta.setSql(QStringList{
        QStringLiteral("select count(cocgcceiEstabelecimento) as n"), QStringLiteral("from bd8Vinc"),
        QStringLiteral("where bd8vinc.cocgcceiestabelecimento= :cocgcceiestabelecimento and"),
        QStringLiteral("bd8vinc.AnBase= :AnBase and"),
        QStringLiteral("bd8vinc.NuPrefixoEstabelecimento= :NuPrefixoEstabelecimento")});
    conta.ParamByName(QStringLiteral("cocgcceiestabelecimento")).setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("CoCgcCeiEstabelecimento"), chave.Inscricao);
    conta.ParamByName(QStringLiteral("AnBase")).setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("AnBase"), chave.AnBase);
    conta.ParamByName(QStringLiteral("NuPrefixoEstabelecimento")).setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("NuPrefixoEstabelecimento"), chave.Prefixo);
    conta.Open();
    // The count only sizes the progress bar; the loop below decides what is deleted.
    const int n = conta.FieldByName(QStringLiteral("n")).AsString().toInt();
    conta.Close();

    Table vinculos(QStringLiteral("bd8vinc"));
    vinculos.Open();
    int excluidos = 0;
    // FindKey lands on the establishment's first link. The loop stops at the end of the table or
    // at the first row whose three key fields differ.
    if (!vinculos.FindKey(chaveDe(chave))) {
        progresso.setPosition(1);
    } else {
        // One step for the establishment row plus one per link: with 40 links the bar runs 0 to
        // 41.
        progresso.setRange(0, n + 1);
        progresso.setPosition(1);
        while (!vinculos.Eof()
               && vinculos.FieldByName(QStringLiteral("AnBase")).AsString() == chave.AnBase
               && vinculos.FieldByName(QStringLiteral("CoCgcCeiEstabelecimento")).AsString() == chave.Inscricao
               && vinculos.FieldByName(QStringLiteral("NuPrefixoEstabelecimento")).AsString() == chave.Prefixo) {
            vinculos.Delete();
            ++excluidos;
            progresso.setPosition(excluidos + 1);
            progresso.processaEventos();
        }
    }
    vinculos.Close();
    transacao.commit();
    return excluidos;
}

} // namespace

// Returns the links deleted; the establishment row itself is not counted.
int ExcluiEstabelecimento(const ChaveEstabelecimento &chave, Progresso &progresso)
{
    try {
        return excluiNaTransacao(chave, progresso);
    } catch (...) {
        // Rolled back: the marker goes too, so that nothing is left changed.
        DesmarcaAposFalha(chave);
        throw;
    }
}

} // namespace gdvorn
