// The findings of the consistency analysis (errors or warnings, by Sequencial, grouped by record), the
// structure errors of a file and the result of an import.

#include "Relatorio/ugRelatorios.h"

#include "app/ugFuncoes.h"

namespace gdvorn {

namespace {

QString campo(Query &q, const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString().trimmed(); }

// Message texts by code, one prepared statement for the whole report.
class Mensagens {
public:
    explicit Mensagens(const QString &conexao) : m_q(conexao)
    {
        m_q.setSql(QStringLiteral("select TxMensagem from tb8msg where NuMensagem = :Codigo"));
    }
    QString texto(const QString &codigo)
    {
        m_q.Close();
        m_q.ParamByName(QStringLiteral("Codigo")).setAsStored(QStringLiteral("tb8msg"), QStringLiteral("NuMensagem"), codigo);
        m_q.Open();
        const QString t = m_q.Eof() ? QString() : m_q.FieldByName(QStringLiteral("TxMensagem")).AsString().trimmed();
        m_q.Close();
        return t;
    }

private:
    Query m_q;
};

QString registro(const QString &tipo)
{
    if (tipo == QLatin1String("0"))
        return QStringLiteral("Responsável");
    if (tipo == QLatin1String("1"))
        return QStringLiteral("Estabelecimento");
    return QStringLiteral("Vínculo");
}

} // namespace

void rptErros(TdmRaveRelatorios &m, const TRvProject &p, DestinoPaginas &d)
{
    const bool avisos = m.ErrWar == QLatin1String("war");
    MontadorRelatorio r(d, avisos ? QStringLiteral("Relatório de Avisos") : QStringLiteral("Relatório de Erros"),
                        p.GetParam(QStringLiteral("AnoBase1")), p.GetParam(QStringLiteral("Versao")));
    Mensagens mensagens(m.Conexao());
    Query &q = m.quErros;
    q.Close();
    q.Open();
    // A finding is the rows that carry its number (Achado), one per field, written one after the other by
    // one call of the analysis: its message prints once, its fields under it, and the total counts
    // findings, not rows. It is not the run's count of occurrences, which only its limit reads: a finding
    // naming several other prefixes counts one occurrence for each, some findings count none. Two
    // findings of one code on one record, even with the same labels, are two.
    QString registroAtual, achadoAtual;
    int ocorrencias = 0;
    while (!q.Eof()) {
        const QString tipoRegistro = campo(q, "tiporegistro");
        const QString inscricao = TextoInscricao(campo(q, "inscricao"), campo(q, "tipoinscricao"));
        QString cabecalho = registro(tipoRegistro) + QStringLiteral(" ") + inscricao;
        if (tipoRegistro != QLatin1String("0"))
            cabecalho += QStringLiteral("  Prefixo ") + campo(q, "prefixo") + QStringLiteral("  ") + campo(q, "razaosocial");
        if (tipoRegistro == QLatin1String("2"))
            cabecalho += QStringLiteral("\nPIS/PASEP ") + FormataPisPasep(campo(q, "copispasep")) + QStringLiteral("  ") +
                         campo(q, "noempregado") + QStringLiteral("  Admissão ") + FormataData(campo(q, "DaAdmissao"));
        const QString achado = campo(q, "Achado");
        const bool novoRegistro = cabecalho != registroAtual;
        const bool mesmoAchado = !novoRegistro && !achado.isEmpty() && achado == achadoAtual;
        achadoAtual = achado;
        const QString lbl = campo(q, "lbl");
        const QStringList linhaDoCampo{lbl.isEmpty() ? QString() : mensagens.texto(lbl), campo(q, "Conteudo")};
        if (mesmoAchado) {
            if (!lbl.isEmpty())
                r.linha(linhaDoCampo);
            q.Next();
            continue;
        }
        ++ocorrencias;
        // A rule closes the finding before in the record's group: its field lines stay with it, under its
        // own message.
        if (!novoRegistro)
            r.separador();
        registroAtual = cabecalho;
        r.semColunas();
        const QString codigo = campo(q, "retorno");
        const QString mensagem = codigo + QStringLiteral(" - ") + mensagens.texto(codigo);
        // The record's header and the finding's message go to a page with the finding's first field line.
        r.juntas([&] {
            if (novoRegistro) {
                const QStringList linhas = cabecalho.split(QLatin1Char('\n'));
                r.grupo(linhas.first(), false);
                for (int i = 1; i < linhas.size(); ++i)
                    r.texto(linhas.at(i), true);
            }
            r.texto(mensagem, true);
            r.colunas({{QStringLiteral("Campo"), 45, 0}, {QStringLiteral("Conteúdo"), 54, 0}});
            if (!lbl.isEmpty())
                r.linha(linhaDoCampo);
        });
        q.Next();
    }
    q.Close();
    r.semColunas();
    r.total(avisos ? QStringLiteral("Total de avisos") : QStringLiteral("Total de erros"), QString::number(ocorrencias));
    r.termina();
}

namespace {

// The structure findings of te8stru, under the header of the file's base year `anoBase`.
void errosEstrutura(TdmRaveRelatorios &m, const TRvProject &p, DestinoPaginas &d, const QString &anoBase)
{
    MontadorRelatorio r(d, QStringLiteral("Erros de Estrutura do Arquivo"), anoBase, p.GetParam(QStringLiteral("Versao")));
    Mensagens mensagens(m.Conexao());
    r.colunas({{QStringLiteral("Registro"), 8, Qt::AlignRight},
               {QStringLiteral("Inscrição/Prefixo"), 17, 0},
               {QStringLiteral("Posição"), 7, Qt::AlignRight},
               {QStringLiteral("Mensagem"), 45, 0},
               {QStringLiteral("Conteúdo"), 20, 0}});
    Query &q = m.quErroStru;
    q.Close();
    q.Open();
    int erros = 0;
    while (!q.Eof()) {
        const QString codigo = campo(q, "CoMsg");
        r.linha({TextoTrim(campo(q, "Sequencia")), campo(q, "InscricaoPrefixo"), TextoTrim(campo(q, "PosicaoInicial")),
                 codigo + QStringLiteral(" - ") + mensagens.texto(codigo), campo(q, "Conteudo")});
        ++erros;
        q.Next();
    }
    q.Close();
    r.semColunas();
    r.total(QStringLiteral("Total de erros"), QString::number(erros));
    r.termina();
}

} // namespace

void rptErrosEstrutura(TdmRaveRelatorios &m, const TRvProject &p, DestinoPaginas &d)
{
    errosEstrutura(m, p, d, p.GetParam(QStringLiteral("anobase")));
}

// A file of the previous base year: its header names that year, the one before "AnoBase1", unless the
// caller gave the year in "anobase".
void rptErrosEstruturaAnterior(TdmRaveRelatorios &m, const TRvProject &p, DestinoPaginas &d)
{
    QString ano = p.GetParam(QStringLiteral("anobase"));
    if (ano.trimmed().isEmpty())
        ano = QString::number(p.GetParam(QStringLiteral("AnoBase1")).trimmed().toInt() - 1);
    errosEstrutura(m, p, d, ano);
}

void rptImportacao(TdmRaveRelatorios &m, const TRvProject &p, DestinoPaginas &d)
{
    MontadorRelatorio r(d, QStringLiteral("Resultado da Importação"), p.GetParam(QStringLiteral("anobase")),
                        p.GetParam(QStringLiteral("Versao")));
    Mensagens mensagens(m.Conexao());
    r.colunas({{QStringLiteral("Inscrição"), 18, 0},
               {QStringLiteral("Pref."), 5, 0},
               {QStringLiteral("CEI vinculado"), 15, 0},
               {QStringLiteral("Vínculos"), 9, Qt::AlignRight},
               {QStringLiteral("Deslig."), 9, Qt::AlignRight},
               {QStringLiteral("Duplic."), 9, Qt::AlignRight},
               {QStringLiteral("Importados"), 11, Qt::AlignRight},
               {QStringLiteral("Nota"), 5, Qt::AlignRight}});
    Query &q = m.ta8importacao;
    q.Close();
    q.Open();
    int totais[4] = {0, 0, 0, 0};
    const char *contagens[4] = {"NuVinculosEstabelecimento", "NuTotalDesligados", "NuTotalDuplicados", "NuTotalImportados"};
    while (!q.Eof()) {
        QStringList linha{TextoInscricao(campo(q, "CoCgcCeiEstabelecimento"), campo(q, "InInscrEstabelecimento")),
                          campo(q, "NuPrefixoEstabelecimento"), TextoCeiVinculado(campo(q, "CoCgcVinculado"))};
        for (int i = 0; i < 4; ++i) {
            totais[i] += campo(q, contagens[i]).toInt();
            linha << TextoTrim(campo(q, contagens[i]));
        }
        linha << (campo(q, "CoImp") == QLatin1String("0000") ? QString() : TextoTrim(campo(q, "Seq")));
        r.linha(linha);
        q.Next();
    }
    q.Close();
    r.semColunas();
    r.total(QStringLiteral("Total de vínculos"), QString::number(totais[0]));
    r.total(QStringLiteral("Total de desligados"), QString::number(totais[1]));
    r.total(QStringLiteral("Total de duplicados"), QString::number(totais[2]));
    r.total(QStringLiteral("Total de importados"), QString::number(totais[3]));

    Query &n = m.quSequencias;
    n.Close();
    n.Open();
    bool primeira = true;
    while (!n.Eof()) {
        const QString nota = TextoTrim(campo(n, "seq")) + QStringLiteral(" - ") + mensagens.texto(campo(n, "coimp"));
        if (primeira) { // the heading never alone at a page's foot: on the page of the first note
            r.juntas([&] {
                r.linhaEmBranco();
                r.texto(QStringLiteral("Notas"), true);
                r.texto(nota);
            });
            primeira = false;
        } else {
            r.texto(nota);
        }
        n.Next();
    }
    n.Close();
    r.termina();
}

} // namespace gdvorn
