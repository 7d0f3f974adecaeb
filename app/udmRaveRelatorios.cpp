/*
 * Runs reports and formats their field texts for printing. A process-wide output, installed with
 * setSaidaRelatorio, previews, prints and writes PDFs, and a registration callback adds reports to
 * each new TdmRaveRelatorios once its queries have their SQL. TRvProject::ExecuteReport checks the
 * report name, runs it through the module's RvSystem1 and closes the project whatever happens.
 * TRvSystem::Executa sends the pages either to the installed output or to a file through
 * GravaRelatorio, as text or as PDF. The free functions turn stored texts (inscriptions, dates,
 * values, codes) into printed text, with a space, a dash or a zero for empty values.
 */
#include "app/udmRaveRelatorios.h"

#include "app/base/DurableFile.h"
#include "app/base/Presenter.h"
#include "app/ugConfiguracao.h"
#include "app/base/Schema.h"
#include "app/ugCriticas.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"

#include <stdexcept>

namespace gdvorn {

TdmRaveRelatorios *dmRaveRelatorios = nullptr;

namespace {

// Null until setSaidaRelatorio is called. While it is null, paths that need it throw, and
// HaImpressora reports no printer.
SaidaRelatorio *g_saida = nullptr;

// A function-local static is built on first use, so setRegistroRelatorios works however static
// initialisation is ordered. It stays empty until set.
std::function<void(TdmRaveRelatorios &)> &registro()
{
    static std::function<void(TdmRaveRelatorios &)> r;
    return r;
}

bool zeros(const QString &s) { return SoZeros(s.trimmed()); }

} // namespace

SaidaRelatorio *saidaRelatorio() { return g_saida; }

void setRegistroRelatorios(std::function<void(TdmRaveRelatorios &)> registra) { registro() = std::move(registra); }

// The previous output is returned so that a caller can install one for a while and then put the
// old one back.
SaidaRelatorio *setSaidaRelatorio(SaidaRelatorio *s)
{
    SaidaRelatorio *anterior = g_saida;
    g_saida = s;
    return anterior;
}

bool TRvSystem::HaImpressora() const { return g_saida && g_saida->haImpressora(); }

const TRvSystem::SemImpressora TRvSystem::kImpossivelImprimir{
    QStringLiteral("Não é possível imprimir: não há impressoras instaladas.")};
const TRvSystem::SemImpressora TRvSystem::kNaoHaImpressoras{QStringLiteral("Não há impressoras instaladas.")};
// This has the same text as kImpossivelImprimir, but it is shown as an error. It can copy that
// text because it is defined after it in this file.
const TRvSystem::SemImpressora TRvSystem::kErroImpossivelImprimir{kImpossivelImprimir.texto, true};

// With no printer, ImprimeDaVisualizacao is cleared and the notice is shown as an error or a
// warning, according to aviso.erro, before returning false.
bool TRvSystem::VerificaImpressora(const SemImpressora &aviso)
{
    if (HaImpressora())
        return true;
    ImprimeDaVisualizacao = false;
    if (aviso.erro)
        presenter().show(MessageKind::Error, aviso.texto, {MessageButton::Ok});
    else
        presenter().show(MessageKind::Warning, aviso.texto, {MessageButton::Ok});
    return false;
}

bool GravaRelatorio(const QString &arquivo, const QString &nome, const GeraPaginas &gera, SaidaRelatorio *saida,
                    FormatoRelatorio formato)
{
    // With PeloNome the file name decides: "rel.TXT" gives text and "rel.pdf" gives PDF. Otherwise
    // formato decides.
    const bool texto = formato == FormatoRelatorio::PeloNome ? arquivo.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                                                             : formato == FormatoRelatorio::Texto;
    // Only PDF needs the installed output. A text file is rendered here, so it can be written with
    // no output installed.
    if (!texto && !saida)
        throw std::runtime_error("Não há saída de relatórios instalada.");
    return GravaRelatorio(arquivo, [&](QIODevice &f) {
        if (!texto)
            return saida->gravaPdf(f, nome, gera);
        RenderizadorTexto renderizador(&f);
        gera(renderizador);
        return true;
    });
}

// Any failure shows a single error built from the file by TextoArquivoNaoGravado and returns
// false. That covers open, a false result from escreve, a refused write and commit.
bool GravaRelatorio(const QString &arquivo, const std::function<bool(QIODevice &)> &escreve)
{
    DurableFile f(arquivo);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        try {
            ok = escreve(f);
        } catch (const std::exception &) {
            // The text stops at the first write the medium refused; that failure is told below. Any other
            // failure (of the report's data) is not the file's.
            if (!f.failed())
                throw;
            ok = false;
        }
        // commit is reached only after a successful write, because the && skips it otherwise.
        ok = ok && f.commit();
    }
    if (!ok)
        presenter().show(MessageKind::Error, TextoArquivoNaoGravado(f), {MessageButton::Ok});
    return ok;
}

bool TRvSystem::Executa(const QString &nome, const GeraPaginas &gera)
{
    // A file destination may have a null output only for text files; for PDF, GravaRelatorio
    // throws.
    if (Destino == DestinoRelatorio::Arquivo)
        return GravaRelatorio(ArquivoSaida, nome, gera, g_saida);
    if (!g_saida)
        throw std::runtime_error("Não há saída de relatórios instalada.");
    g_saida->executa(*this, nome, gera);
    return true;
}

// Replaces every "%p": "Página %p" with pagina 3 gives "Página 3".
QString TextoEstado(const QString &modelo, int pagina)
{
    QString texto = modelo;
    return texto.replace(QLatin1String("%p"), QString::number(pagina));
}

// The page goes to its destination first. Progress is then set to the count of pages so far (1
// after the first page), and events are processed so the progress shows during a long run.
void PaginasComEstado::pagina(const Pagina &p)
{
    m_destino.pagina(p);
    m_estado.setPosition(++m_paginas);
    m_estado.processaEventos();
}

// An unknown name throws invalid_argument. Otherwise the registered generator is called with the
// module, this project and the destination.
void TRvProject::Gera(const QString &relatorio, DestinoPaginas &destino)
{
    const auto it = m_relatorios.constFind(relatorio);
    if (it == m_relatorios.constEnd())
        throw std::invalid_argument(("Relatório não encontrado: " + relatorio).toStdString());
    it.value()(m_modulo, *this, destino);
}

bool TRvProject::ExecuteReport(const QString &relatorio)
{
    // The project is closed after every run, however it ends: the next run, of this report or another of
    // the project, reads only the parameters set for it. The preview and the printer are done with the
    // pages once Executa returns.
    struct Fecha {
        TRvProject &p;
        ~Fecha() { p.Close(); }
    } fecha{*this};
    if (!Tem(relatorio))
        throw std::invalid_argument(("Relatório não encontrado: " + relatorio).toStdString());
    // relatorio is captured by value in the generator passed to Executa.
    return m_modulo.RvSystem1.Executa(relatorio, [this, relatorio](DestinoPaginas &d) { Gera(relatorio, d); });
}

// A bd8vinc column whose name bd8emp also has is renamed with the prefix "Vinculo", so the joined
// row has no duplicate names. For example, AnBase in bd8vinc becomes VinculoAnBase. Columns of
// other tables are left as they are.
QString ColunaDeclaracao(const QString &tabela, const QString &campo)
{
    if (tabela.compare(QLatin1String("bd8vinc"), Qt::CaseInsensitive) == 0 &&
        Schema::require(QStringLiteral("bd8emp")).fieldIndex(campo) >= 0)
        return QStringLiteral("Vinculo") + campo;
    return campo;
}

QString ConsultaDeclaracao(const QString &tabelaResponsavel, const QString &tabelaEmpresa,
                           const QString &tabelaVinculo, const QString &vinculoOn, const QString &onde,
                           const QString &ordem)
{
    QStringList colunas;
    // Columns come in the order establishment, link, responsible, each under its alias; only the
    // renamed ones get "as".
    for (const auto &[tabela, apelido] : {std::pair{"bd8emp", "Empresa"}, {"bd8vinc", "Vinculo"}, {"bd8resp", "Responsavel"}}) {
        for (const FieldDef &f : Schema::require(QLatin1String(tabela)).fields) {
            const QString coluna = ColunaDeclaracao(QLatin1String(tabela), f.name);
            colunas << QLatin1String(apelido) + QLatin1Char('.') + f.name +
                           (coluna == f.name ? QString() : QStringLiteral(" as ") + coluna);
        }
    }
    QStringList linhas{QStringLiteral("select ") + colunas.join(QStringLiteral(", ")),
                       QStringLiteral("from ") + tabelaEmpresa + QStringLiteral(" Empresa"),
                       QStringLiteral("left join ") + tabelaVinculo + QStringLiteral(" Vinculo"),
                       QStringLiteral("on Vinculo.AnBase = Empresa.AnBase"),
                       QStringLiteral("and Vinculo.CoCgcCeiEstabelecimento = Empresa.CoCgcCeiEstabelecimento"),
                       QStringLiteral("and Vinculo.NuPrefixoEstabelecimento = Empresa.NuPrefixoEstabelecimento")};
    // vinculoOn is added inside the ON of the left join. It limits which links are joined without
    // dropping establishments that have none.
    if (!vinculoOn.isEmpty())
        linhas << QStringLiteral("and ") + vinculoOn;
    // The responsible table gives at most one row, attached to every row by "on 1 = 1". Being a
    // left join, an empty responsible table keeps the rows with null columns.
    linhas << QStringLiteral("left join (select * from ") + tabelaResponsavel +
                  QStringLiteral(" limit 1) Responsavel on 1 = 1")
           << QStringLiteral("where ") + onde
           << QStringLiteral("order by Empresa.CoCgcCeiEstabelecimento, Empresa.NuPrefixoEstabelecimento, ") + ordem;
    return linhas.join(QLatin1Char('\n'));
}

TdmRaveRelatorios::TdmRaveRelatorios(const QString &conexao)
    : quProtocolo(conexao), qrConsulta(conexao), quContavinc(conexao), quErros(conexao), ta8Msg(conexao),
      quErroStru(conexao), ta8importacao(conexao), quSequencias(conexao), quTodos(conexao), m_conexao(conexao)
{
    // Volumes in the order of their numbers: the volume number is text, and "10" sorts before "2". The
    // establishment's own columns are renamed, as the volume's header carries the same names.
    quProtocolo.setSql(QStringList{
        QStringLiteral("select Identificacao.*, Estabelecimentos.CoCgcCeiEstabelecimento as EsInscricao,"),
        QStringLiteral("Estabelecimentos.NuPrefixoEstabelecimento as EsPrefixo, Estabelecimentos.CoCgcVinculado as EsVinculado,"),
        QStringLiteral("Estabelecimentos.InInscrEstabelecimento as EsTipo, Estabelecimentos.NoRazaoEstabelecimento as EsRazao,"),
        QStringLiteral("Estabelecimentos.NuVinculosEstabelecimento as EsVinculos,"),
        QStringLiteral("Estabelecimentos.DaEncerramentoAtividade as EsEncerramento"),
        QStringLiteral("from te8ProId Identificacao, te8ProEs Estabelecimentos"),
        QStringLiteral("where Identificacao.NuDisquete = Estabelecimentos.NuDisquete"),
        QStringLiteral("order by cast(Identificacao.NuDisquete as integer), Estabelecimentos.CoCgcCeiEstabelecimento,"),
        QStringLiteral("Estabelecimentos.NuPrefixoEstabelecimento")});
    // All establishments of year :AnBase with their links, ordered by the employee's PIS within
    // each establishment.
    qrConsulta.setSql(ConsultaDeclaracao(QStringLiteral("BD8RESP"), QStringLiteral("BD8EMP"), QStringLiteral("BD8VINC"),
                                         QString(), QStringLiteral("Empresa.AnBase = :AnBase"),
                                         QStringLiteral("Vinculo.CoPisPasepEmpregado")));
    // An establishment's links of its own year and prefix only.
    quContavinc.setSql(QStringList{QStringLiteral("select * from BD8VINC Vinculo"),
                                   QStringLiteral("where Vinculo.AnBase = :AnBase"),
                                   QStringLiteral("and Vinculo.CoCgcCeiEstabelecimento = :sCgcCei"),
                                   QStringLiteral("and Vinculo.NuPrefixoEstabelecimento = :sPrefixo")});
    quErros.setSql(QStringLiteral("select * from te8errwa"));
    ta8Msg.setSql(QStringLiteral("select * from tb8msg"));
    quErroStru.setSql(QStringList{QStringLiteral("select *"), QStringLiteral("from te8stru"),
                                  QStringLiteral("order by cast(Sequencia as integer)")});
    ta8importacao.setSql(QStringLiteral("select * from te8imp"));
    quSequencias.setSql(QStringList{QStringLiteral("select distinct seq, coimp"), QStringLiteral("from te8imp"),
                                    QStringLiteral("where coimp <> '0000'"), QStringLiteral("order by seq")});
    quTodos.setSql(QStringLiteral("select * from te8imp"));
    // Runs last, once every query has its SQL. It is skipped when nothing is registered.
    if (registro())
        registro()(*this);
}

// The query is closed before its SQL changes. The parameter is given as te8errwa.ErrWar would
// store it, so it compares equal to stored values.
void TdmRaveRelatorios::SelecionaErros(const QString &errWar)
{
    quErros.Close();
    quErros.setSql(QStringList{QStringLiteral("select * from te8errwa where errwar = :ErrWar"),
                               QStringLiteral("order by cast(Sequencial as integer)")});
    quErros.ParamByName(QStringLiteral("ErrWar")).setAsStored(QStringLiteral("te8errwa"), QStringLiteral("ErrWar"), errWar);
    ErrWar = errWar;
}

// The preview runs whether or not a printer exists. The check only warns and clears printing from
// the preview.
void TdmRaveRelatorios::VisualizaErros(const QString &errWar, const TRvSystem::SemImpressora &aviso)
{
    RvSystem1.VerificaImpressora(aviso);
    SelecionaErros(errWar);
    RvSystem1.Destino = DestinoRelatorio::Visualizacao;
    rvprjErro.SetParam(QStringLiteral("AnoBase1"), QString::number(Configuracao().AnoBase));
    rvprjErro.SetParam(QStringLiteral("Versao"), Configuracao().Versao);
    rvprjErro.ExecuteReport(QStringLiteral("rptErros"));
}

// The text is cut as "2019001" -> "2019,V001": the first four characters, ",V", then the next
// three.
QString VersaoEditada(const QString &versao) { return versao.left(4) + QStringLiteral(",V") + versao.mid(4, 3); }

// Only types "1", "3" and "4" are formatted; any other type gives empty text.
QString TextoInscricao(const QString &inscricao, const QString &tipo)
{
    if (tipo == QLatin1String("1") || tipo == QLatin1String("3") || tipo == QLatin1String("4"))
        return FormataInscricaoCPF(inscricao, tipo);
    return QString();
}

QString TextoCPF(const QString &cpf) { return FormataInscricaoCPF(cpf, QStringLiteral("4")); }

// The result is one space rather than empty text; otherwise the CEI is formatted as type "3".
QString TextoCeiVinculado(const QString &cei)
{
    // A link or establishment without a linked CEI stores it blank or as zeros: nothing to print.
    return cei.trimmed().isEmpty() || cei == QLatin1String("00000000000000") ? QStringLiteral(" ")
                                                                            : FormataInscricao(cei, QStringLiteral("3"));
}

QString TextoCNPJ(const QString &cnpj)
{
    return cnpj.trimmed().isEmpty() || cnpj == QLatin1String("00000000000000") ? QStringLiteral(" ")
                                                                              : FormataInscricao(cnpj, QStringLiteral("1"));
}

// "3550308" gives "35-50308"; seven zeros give one space.
QString TextoMunicipio(const QString &codigo)
{
    if (codigo == QLatin1String("0000000"))
        return QStringLiteral(" ");
    return codigo.left(2) + QLatin1Char('-') + codigo.mid(2, 5);
}

QString TextoTrim(const QString &numero)
{
    // Zeros give "-". Otherwise the trimmed text goes through RetiraZerosEsquerda.
    return zeros(numero) ? QStringLiteral("-") : RetiraZerosEsquerda(numero.trimmed());
}

QString TextoPAT(const QString &percentual)
{
    return zeros(percentual) ? QStringLiteral("0%") : RetiraZerosEsquerda(percentual.trimmed()) + QLatin1Char('%');
}

QString TextoRemuneracao(const QString &valor9)
{
    return EhNumerico(valor9) ? FormataValor9(valor9.trimmed()).trimmed() : QString();
}

QString TextoValorTotal(const QString &valor8)
{
    // The zero test comes before the numeric test, so zeros print "0,00" and non-numeric text
    // prints nothing.
    if (zeros(valor8))
        return QStringLiteral("0,00");
    return EhNumerico(valor8) ? FormataValor8(valor8.trimmed()).trimmed() : QString();
}

QString TextoDatas(const QString &ddmm)
{
    if (zeros(ddmm))
        return QStringLiteral("-");
    if (!EhNumerico(ddmm))
        return QString();
    // "1503" gives "15/03".
    return ddmm.left(2) + QLatin1Char('/') + ddmm.mid(2, 2);
}

QString TextoDataDeslig(const QString &ddmm, int anoBase, const QString &encerramento)
{
    if (!EhNumerico(ddmm) || zeros(ddmm))
        return QStringLiteral("-");
    // Characters 5 to 8 of the closing date are read as its year, for example "15022020" gives
    // 2020. That year is used only when it is the year after anoBase. With anoBase 2019 the result
    // is "dd/mm/2020"; any other year gives "dd/mm/2019".
    const int anoEncerramento = StrToIntSeguro(encerramento.mid(4, 4));
    const int ano = anoEncerramento == anoBase + 1 ? anoEncerramento : anoBase;
    return ddmm.left(2) + QLatin1Char('/') + ddmm.mid(2, 2) + QLatin1Char('/') + QString::number(ano);
}

QString TextoEncerramento(const QString &data)
{
    if (!EhNumerico(data) || zeros(data))
        return QStringLiteral("-");
    return FormataData(data);
}

QString TextoEncerramentoProtocolo(const QString &data)
{
    const QString t = data.trimmed();
    // Unlike TextoEncerramento, a blank date or eight zeros give a space, and there is no numeric
    // test.
    if (t.isEmpty() || t == QLatin1String("00000000"))
        return QStringLiteral(" ");
    return FormataData(t);
}

QString TextoRazao(const QString &razao)
{
    // Only these two exact zero texts are blanked; other text is returned as stored.
    if (razao == QLatin1String("0000") || razao == QLatin1String("00000000000"))
        return QStringLiteral(" ");
    return razao;
}

} // namespace gdvorn
