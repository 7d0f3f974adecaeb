/*
 * Fills the reference tables, builds the valid responsible and establishment records that tests
 * change field by field, and runs one check sequence to read back its findings. executa takes the
 * standard sequences and starts an AnaliseConsistencia. It sets the analysis base year from the
 * establishment row, calls each chosen check in key order and closes the analysis. It then returns
 * the te8errwa rows as text together with the analysis occurrence count. Callers store the rows to
 * check first, in bd8 tables or, after criaTabelasTrabalho, in te8 tables.
 */
#include "FixtureConsistencia.h"

#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/base/Schema.h"
#include "app/base/Table.h"
#include "rules/ugConsistencia.h"

namespace gdvorn::test {

// São Paulo entries the valid records point to: municipality 3550308 with CEP 01001, UF 35/SP, and
// a tbufcep range of 01000 to 19999 that holds the valid CEP 01001000.
void preencheTabelasValidas(FixtureTabelas &tabelas)
{
    tabelas.insere(QStringLiteral("tb8munic"),
                   {{"CoMunicipio", "3550308"}, {"NoMunicipio", "SAO PAULO"}, {"CoCep", "01001"}, {"InFaixa", "0"}});
    tabelas.insere(QStringLiteral("tbuf"), {{"CoUf", "35"}, {"SgUf", "SP"}, {"NoUf", "SAO PAULO"}});
    tabelas.insere(QStringLiteral("tbufcep"),
                   {{"CoUf", "35"}, {"IdUf", "1"}, {"CoCepInicial", "01000"}, {"CoCepFinal", "19999"}});
    tabelas.insere(QStringLiteral("tb8cnae"), {{"CoCnae", "4711302"}, {"NoCnae", "COMERCIO"}});
    tabelas.insere(QStringLiteral("tb8natju"), {{"CoNaturezaJuridica", "2062"}, {"NoNaturezaJuridica", "LTDA"}});
}

// Adds a Bahia municipality whose table name carries an apostrophe and an accent, with its UF and
// a CEP range of 40000 to 48999, next to the São Paulo rows.
void preencheMunicipioComApostrofo(FixtureTabelas &tabelas)
{
    tabelas.insere(QStringLiteral("tb8munic"), {{"CoMunicipio", "2910057"}, {"NoMunicipio", QStringLiteral("DIAS D'ÁVILA")},
                                                {"CoCep", "42850"}, {"InFaixa", "0"}});
    tabelas.insere(QStringLiteral("tbuf"), {{"CoUf", "29"}, {"SgUf", "BA"}, {"NoUf", "BAHIA"}});
    tabelas.insere(QStringLiteral("tbufcep"),
                   {{"CoUf", "29"}, {"IdUf", "1"}, {"CoCepInicial", "40000"}, {"CoCepFinal", "48999"}});
}

// A record that draws no rows and no occurrences from the full responsible sequence, as the test
// of the valid record shows; each case overrides some of its fields.
QVariantMap responsavelValido()
{
    return {{"CoCgcCeiResponsavel", "11222333000181"},
            {"InInscrResponsavel", "1"},
            {"NoResponsavelArquivo", "EMPRESA EXEMPLO LTDA"},
            {"EdLogradouroRespArquivo", "RUA DAS FLORES"},
            {"NuLogradouroRespArquivo", "000123"},
            {"NoBairroRespArquivo", "CENTRO"},
            {"CoCepRespArquivo", "01001000"},
            {"CoMunicipioRespArquivo", "3550308"},
            {"NoMunicipioRespArquivo", "SAO PAULO"},
            {"SgUfRespArquivo", "SP"},
            {"NuFoneDDD", "11"},
            {"NuFoneAssinante", "32345678"},
            {"TxEMailRespArquivo", "rh@empresa.com.br"},
            {"InRetificacao", false},
            {"DaRetificacao", "00000000"},
            {"DaGeracao", "15022011"},
            {"CoCrea", "000000000000"},
            {"NoResponsavelDeclaracao", "JOSE DA SILVA"},
            {"CoCpfResponsavel", "12345678909"},
            {"DaNascimentoRespArquivo", "01011970"}};
}

// Its municipality, CNAE and legal-nature codes are the ones preencheTabelasValidas stores.
QVariantMap estabelecimentoValido()
{
    return {{"AnBase", "2010"},
            {"CoCgcCeiEstabelecimento", "11222333000181"},
            {"NuPrefixoEstabelecimento", "01"},
            {"InInscrEstabelecimento", "1"},
            {"CoCgcVinculado", "00000000000000"},
            {"NoRazaoEstabelecimento", "EMPRESA EXEMPLO LTDA"},
            {"EdEstabelecimento", "RUA DAS FLORES"},
            {"NuEnderecoEstabelecimento", "000123"},
            {"TxComplemEstabelecimento", "SALA 1"},
            {"NoBairroEstabelecimento", "CENTRO"},
            {"CoCepEstabelecimento", "01001000"},
            {"CoMunicipio", "3550308"},
            {"NoMunicEstabelecimento", "SAO PAULO"},
            {"SgUf", "SP"},
            {"NuDDD", "11"},
            {"NuTelefone", "32345678"},
            {"TxEmailEstabelecimento", "rh@empresa.com.br"},
            {"InPorte", "2"},
            {"InOptanteSimples", "2"},
            {"CoCnae2", "4711302"},
            {"CoNaturezaJuridica", "2062"},
            {"NuProprietEstabelecimento", "01"},
            {"MeDataBase", "05"},
            {"InVornNegEstabelecimento", "1"},
            {"NuVinculosEstabelecimento", "0"},
            {"InEncerramentoAtividade", "2"},
            {"DaEncerramentoAtividade", "00000000"},
            {"InParticipaPAT", "2"},
            {"NuVinculoPatMaior5", "000000"},
            {"NuVinculoPatMenor5", "000000"},
            {"PoAdmCozinha", "000"},
            {"PoServicoProprio", "000"},
            {"PoRefeicaoConvenio", "000"},
            {"PoRefeicaoTransportadora", "000"},
            {"PoCestaAlimento", "000"},
            {"PoAlimentacaoConvenio", "000"},
            {"CoCNPJSindical", "00000000000000"},
            {"VaGlobalSindical", "000000000"},
            {"CoCNPJAssociativa", "00000000000000"},
            {"VaGlobalAssociativa", "000000000"},
            {"CoCNPJAssistencial", "00000000000000"},
            {"VaGlobalAssistencial", "000000000"},
            {"CoCNPJConfederativa", "00000000000000"},
            {"VaGlobalConfederativa", "000000000"},
            {"CoCNPJCentralizada", "00000000000000"},
            {"InCentralizada", "2"},
            {"InSindicalizada", "2"},
            {"InAtividadeAnoBase", "1"}};
}

// Only the three working tables are made here. te8errwa is not created by this function, which is
// why linhasOcorrencias checks whether it exists.
void criaTabelasTrabalho()
{
    for (const char *t : {"te8resp", "te8emp", "te8vinc"})
        createTable(Schema::require(QLatin1String(t)));
}

// Each row reads errwar retorno tiporegistro lbl=Conteudo, for example "err 3778 0 1617=".
// comInscricao appends " [inscricao tipoinscricao prefixo]".
QStringList linhasOcorrencias(bool comInscricao)
{
    QStringList l;
    Query existe;
    // Asks sqlite_master whether te8errwa exists; when it does not, the result is an empty list.
    existe.setSql(QStringLiteral("select count(*) as n from sqlite_master where type = 'table' and name = 'te8errwa'"));
    existe.Open();
    if (existe.FieldByName(QStringLiteral("n")).AsInteger() == 0)
        return l;
    Table t(QStringLiteral("te8errwa"));
    t.Open();
    const auto f = [&t](const char *nome) { return t.FieldByName(QLatin1String(nome)).AsString(); };
    for (; !t.Eof(); t.Next()) {
        QString linha = QStringLiteral("%1 %2 %3 %4=%5").arg(f("errwar"), f("retorno"), f("tiporegistro"), f("lbl"), f("Conteudo"));
        if (comInscricao)
            linha += QStringLiteral(" [%1 %2 %3]").arg(f("inscricao"), f("tipoinscricao"), f("prefixo"));
        l << linha;
    }
    return l;
}

namespace {

ResultadoVerificacoes executa(bool estabelecimento, const QList<int> &numeros, bool tabelasTrabalho, bool origemArquivo)
{
    // The sequence is a QMap, so iteration runs the checks by ascending number whatever order the
    // caller lists them in.
    const SequenciasConsistencia s = SequenciasPadrao();
    const QMap<int, Verificacao> &sequencia = estabelecimento ? s.Estabelecimento : s.Responsavel;
    AnaliseConsistencia a(tabelasTrabalho, origemArquivo);
    a.Inicia();
    // Base year is the first four characters of AnBase in the establishment row current after
    // Inicia.
    a.AnBaseEstabelecimento = a.Estabelecimentos.FieldByName(QStringLiteral("AnBase")).AsString().left(4);
    for (auto it = sequencia.cbegin(); it != sequencia.cend(); ++it) {
        // An empty list runs every check, and numbers missing from the sequence are ignored.
        if (numeros.isEmpty() || numeros.contains(it.key()))
            it.value()(a);
    }
    a.Encerra();
    // The rows and the count are read only after Encerra; the rows are read with
    // linhasOcorrencias' default argument.
    return {linhasOcorrencias(), a.QtdOcorrencias};
}

} // namespace

// The responsible sequence, never marked as coming from a file.
ResultadoVerificacoes executaResponsavel(const QList<int> &numeros, bool tabelasTrabalho)
{
    return executa(false, numeros, tabelasTrabalho, false);
}

// The establishment sequence, passing the file-origin flag through to the analysis.
ResultadoVerificacoes executaEstabelecimento(const QList<int> &numeros, bool tabelasTrabalho, bool origemArquivo)
{
    return executa(true, numeros, tabelasTrabalho, origemArquivo);
}

} // namespace gdvorn::test
