/*
 * Turns one row of a declaration (an establishment, an employee or the file's responsible) into
 * the texts of a consultation screen, keyed by control name, and builds the queries behind the
 * declaration report. The Mostra functions read fields through the LinhaConsulta call, blank out
 * empty or all-zero values, mask codes with Mascara and append descriptions found by
 * CodigoDescrito in the data module's tables. MontaConsultaRelatorio fills two temporary key
 * tables on one connection before handing the query its SQL. EstabelecimentosRelatorio returns
 * each establishment's key as year, inscription and prefix, which is the list EmpregadosRelatorio
 * expects, in that order.
 */
#include "workflows/ugConsulta.h"

#include "app/base/Acentos.h"
#include "app/base/Database.h"
#include "app/base/Schema.h"
#include "app/base/Statement.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/ugCriticas.h"
#include "app/ugFuncoes.h"
#include "entry/ugOperacoesVinculos.h"

namespace gdvorn {

namespace {

// True for text that is blank, or for which SoZeros holds once trimmed, so a padded zero field
// counts as empty wherever this is used.
bool Vazio(const QString &s) { return s.trimmed().isEmpty() || SoZeros(s.trimmed()); }

// Cuts `s` at each ascending position and puts that part's separator after the piece. For example
// "12345678" with {{5, "-"}} gives "12345" + "-" + "678". A text shorter than a position still
// gets the separator, since mid past the end is empty: "" with {{5, "-"}} gives "-".
QString Mascara(const QString &s, std::initializer_list<std::pair<int, const char *>> partes)
{
    QString r;
    int de = 0;
    for (const auto &[ate, separador] : partes) {
        r += s.mid(de, ate - de) + QLatin1String(separador);
        de = ate;
    }
    return r + s.mid(de);
}

// The code is both the key searched and the text shown, with CodigoDescrito's default separator
// between it and the description.
QString Descrito(Table &t, const QString &codigo, const QString &descricao)
{
    return CodigoDescrito(t, codigo, codigo, descricao);
}

// Empty for a blank or zero month; otherwise the trimmed month, " - ", and NomeMes of the
// untrimmed value.
QString MesEValor(const QString &mes)
{
    return Vazio(mes) ? QString() : mes.trimmed() + QStringLiteral(" - ") + NomeMes(mes);
}

// Unaccented, because MostraEmpregado builds both control names and field names from them
// ("edMarco", "VaMarcoEmpregado", "HoTrabalhadasMarco"). Index 0 is January and index 11 December.
const char *const kMeses[12] = {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho",
                                "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

// Opens the table when it is not active, then searches its key for `busca`. When found, the result
// is `mostrado`, `separador` and the `descricao` field; when not, `mostrado` alone, so a caller
// can tell the two cases apart only by the separator.
QString CodigoDescrito(Table &tabela, const QString &busca, const QString &mostrado, const QString &descricao,
                       const QString &separador)
{
    if (!tabela.Active())
        tabela.Open();
    if (tabela.FindKey({busca}))
        return mostrado + separador + tabela.FieldByName(descricao).AsString();
    return mostrado;
}

QString Data8(const QString &s) { return FormataData(s); }

// The first two characters, a slash, then the next two: "0315" gives "03/15". A blank or zero
// field gives an empty text.
QString Data4(const QString &s) { return Vazio(s) ? QString() : s.mid(0, 2) + QLatin1Char('/') + s.mid(2, 2); }

// A blank value becomes nine zeros before formatting, so the formatter always gets digits; a
// non-blank value, zeros included, goes through unchanged. Dinheiro8 does the same with eight
// zeros.
QString Dinheiro9(const QString &s) { return FormataValor9(s.trimmed().isEmpty() ? QStringLiteral("000000000") : s); }

QString Dinheiro8(const QString &s) { return FormataValor8(s.trimmed().isEmpty() ? QStringLiteral("00000000") : s); }

// Always formats with inscription type "1"; a blank or zero value stays empty.
QString Cnpj(const QString &s) { return Vazio(s) ? QString() : FormataInscricao(s, QStringLiteral("1")); }

// An area code "011" with a number gives "(11)" followed by the formatted number. With only a
// number, the formatted number alone; with neither, an empty text.
QString Telefone(const QString &ddd, const QString &numero)
{
    QString t;
    if (!Vazio(ddd))
        t = QLatin1Char('(') + RetiraZerosEsquerda(ddd.trimmed()) + QLatin1Char(')');
    if (!Vazio(numero))
        t = t.trimmed() + FormataTelefone(numero.trimmed());
    return t;
}

// Fills the establishment screen's texts, control name to value; flags for check boxes and radio
// buttons come back as "1" or "0".
TextosConsulta MostraEstabelecimento(const LinhaConsulta &l, TdmGDVorn &dm, int anoBase)
{
    TextosConsulta t;
    const QString proximo = QString::number(anoBase + 1);
    // Characters 4 to 7 of the closing date are compared with anoBase + 1. When they match, the
    // declaration is shown as an advance for the next year; otherwise as the base year's own.
    t[QStringLiteral("paInfo")] = l(QStringLiteral("DaEncerramentoAtividade")).mid(4, 4) == proximo
                                      ? QStringLiteral("Antecipação Ano-Base ") + proximo
                                      : QStringLiteral("Declaração Ano-Base ") + QString::number(anoBase);
    // InVornNegEstabelecimento "0" means the declaration has employees. The same test sets the
    // caption, the button flag and whether the total of links is shown.
    const bool comEmpregados = l(QStringLiteral("InVornNegEstabelecimento")) == QLatin1String("0");
    t[QStringLiteral("paVorn")] = comEmpregados ? QStringLiteral("VORN com Empregados") : QStringLiteral("VORN sem Empregados");
    t[QStringLiteral("bbEmpregados")] = comEmpregados ? QStringLiteral("1") : QStringLiteral("0");
    const QString porte = l(QStringLiteral("InPorte"));
    // Sizes "1", "2" and "3" have names; any other value is a single space. The Simples text is
    // appended to that space too, giving " e Opta pelo Simples".
    QString tipo = porte == QLatin1String("1")   ? QStringLiteral("Microempresa")
                   : porte == QLatin1String("2") ? QStringLiteral("Pequeno Porte")
                   : porte == QLatin1String("3") ? QStringLiteral("Outros")
                                                 : QStringLiteral(" ");
    if (l(QStringLiteral("InOptanteSimples")) == QLatin1String("1"))
        tipo += QStringLiteral(" e Opta pelo Simples");
    t[QStringLiteral("paTipoEmpresa")] = tipo;
    t[QStringLiteral("paEncerrou")] = l(QStringLiteral("InEncerramentoAtividade")) == QLatin1String("1")
                                          ? QStringLiteral("Encerrou as Atividades: ") + Data8(l(QStringLiteral("DaEncerramentoAtividade")))
                                          : QStringLiteral(" ");
    t[QStringLiteral("paPAT")] = l(QStringLiteral("InParticipaPAT")) == QLatin1String("1") ? QStringLiteral("Participa do PAT")
                                                                                            : QStringLiteral("Não Participa do PAT");
    const QString inscr = l(QStringLiteral("InInscrEstabelecimento"));
    const QString cgc = l(QStringLiteral("CoCgcCeiEstabelecimento"));
    // Only inscription types "1", "2" and "3" are formatted; any other type shows the stored
    // number as it is.
    t[QStringLiteral("edInscricao")] =
        QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(inscr) ? FormataInscricao(cgc, inscr) : cgc;
    const QString vinculado = l(QStringLiteral("CoCgcVinculado"));
    t[QStringLiteral("edCGCVinculado")] = Vazio(vinculado) ? QString() : FormataInscricao(vinculado, QStringLiteral("3"));
    // Fields copied to their controls without any change.
    for (const auto &[controle, campo] :
         {std::pair{"edPrefixo", "NuPrefixoEstabelecimento"}, {"edUsoEmpresa", "TxUsoEstabelecimento"},
          {"edRazao", "NoRazaoEstabelecimento"}, {"edVinculoMaior5", "NuVinculoPatMaior5"},
          {"edVinculoMenor5", "NuVinculoPatMenor5"}, {"edServicoProprio", "PoServicoProprio"},
          {"edAdministracaoCozinha", "PoAdmCozinha"}, {"edRefeicaoConvenio", "PoRefeicaoConvenio"},
          {"edRefeicaoTransportadora", "PoRefeicaoTransportadora"}, {"edCestaAlimento", "PoCestaAlimento"},
          {"edAlimentacaoConvenio", "PoAlimentacaoConvenio"}, {"edLogradouro", "EdEstabelecimento"},
          {"edComplemento", "TxComplemEstabelecimento"}, {"edBairro", "NoBairroEstabelecimento"},
          {"edNomeMunicipio", "NoMunicEstabelecimento"}, {"edUF", "SgUf"}, {"edDataBase", "MeDataBase"},
          {"deEmail", "TxEmailEstabelecimento"}})
        t[QLatin1String(controle)] = l(QLatin1String(campo));
    t[QStringLiteral("edTotalVinculos")] =
        comEmpregados ? RetiraZerosEsquerda(l(QStringLiteral("NuVinculosEstabelecimento"))) : QString();
    t[QStringLiteral("edTelefone")] = Telefone(l(QStringLiteral("NuDDD")), l(QStringLiteral("NuTelefone")));
    const QString numero = l(QStringLiteral("NuEnderecoEstabelecimento"));
    t[QStringLiteral("edNumero")] = Vazio(numero) ? QString() : RetiraZerosEsquerda(numero);
    t[QStringLiteral("edCEP")] = Mascara(l(QStringLiteral("CoCepEstabelecimento")), {{5, "-"}});
    t[QStringLiteral("edCodMunicipio")] = Mascara(l(QStringLiteral("CoMunicipio")), {{2, "-"}});
    // Trimmed before both the lookup and the mask. "1234567" masks to "1234-56/7", and a found
    // code adds "- " and NoCnae after it.
    const QString cnae = l(QStringLiteral("CoCnae2")).trimmed();
    t[QStringLiteral("edCNAE")] = CodigoDescrito(dm.taCNAE, cnae, Mascara(cnae, {{4, "-"}, {6, "/"}}),
                                                 QStringLiteral("NoCnae"), QStringLiteral("- "));
    const QString natju = l(QStringLiteral("CoNaturezaJuridica")).trimmed();
    t[QStringLiteral("edNatJuridica")] = CodigoDescrito(dm.taNatJu, natju, Mascara(natju, {{3, "-"}}),
                                                        QStringLiteral("NoNaturezaJuridica"), QStringLiteral("- "));
    t[QStringLiteral("edNumeroProp")] = RetiraZerosEsquerda(l(QStringLiteral("NuProprietEstabelecimento")));
    // The control and the field share the suffix: the value of CoCNPJSindical goes to
    // edCNPJSindicalE.
    for (const char *sufixo : {"Sindical", "Associativa", "Assistencial", "Confederativa", "Centralizada"})
        t[QStringLiteral("edCNPJ%1E").arg(QLatin1String(sufixo))] = Cnpj(l(QStringLiteral("CoCNPJ%1").arg(QLatin1String(sufixo))));
    for (const auto &[controle, campo] : {std::pair{"edValorSindicalE", "VaGlobalSindical"},
                                          {"edValorPrimAssociativaE", "VaGlobalAssociativa"},
                                          {"edValorAssistencialE", "VaGlobalAssistencial"},
                                          {"edValorConfederativaE", "VaGlobalConfederativa"}}) {
        // A blank result of FormataValorCentavos is replaced by nine zeros, so FormataValorGrande
        // never gets an empty text.
        QString v = FormataValorCentavos(l(QLatin1String(campo)));
        if (v.trimmed().isEmpty())
            v = QStringLiteral("000000000");
        t[QLatin1String(controle)] = FormataValorGrande(v);
    }
    t[QStringLiteral("rbCentralizadaSim")] = l(QStringLiteral("InCentralizada")) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    t[QStringLiteral("rbSindicalizadaSim")] = l(QStringLiteral("InSindicalizada")) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    return t;
}

// Fills the employee screen's texts, control name to value, with codes described from the data
// module's tables.
TextosConsulta MostraEmpregado(const LinhaConsulta &l, TdmGDVorn &dm)
{
    TextosConsulta t;
    t[QStringLiteral("edPISPASEP")] = FormataPisPasep(l(QStringLiteral("CoPisPasepEmpregado")));
    t[QStringLiteral("edNomeEmpregado")] = l(QStringLiteral("NoEmpregado"));
    t[QStringLiteral("edDataNascimento")] = Data8(l(QStringLiteral("DaNascimentoEmpregado")));
    t[QStringLiteral("ednacionalidade")] = Descrito(dm.taNacionalidade, l(QStringLiteral("CoNacionalidade")), QStringLiteral("NoNacionalidade"));
    const QString chegada = l(QStringLiteral("AnChegadaEmpregado"));
    t[QStringLiteral("edAnoChegada")] = Vazio(chegada) ? QString() : chegada;
    t[QStringLiteral("edGrauInstrucao")] = Descrito(dm.taInstrucao, l(QStringLiteral("CoInstrucao")), QStringLiteral("NoInstrucao"));
    t[QStringLiteral("edTipoRaca")] = Descrito(dm.taRaca, l(QStringLiteral("CoTipoRaca")), QStringLiteral("NoRaca"));
    QString defi = l(QStringLiteral("CoDeficienteFisico"));
    // The "0" code is replaced by a literal text before the lookup, so it is searched under that
    // text; when no key matches, the text is shown as it stands.
    if (defi == QLatin1String("0"))
        defi = QStringLiteral("0 -  Não é deficiente");
    t[QStringLiteral("edDeficienteFisico")] = Descrito(dm.taDeficiente, defi, QStringLiteral("NoTipoDeficiencia"));
    bool numero = false;
    // A value that is not a number, or a number other than 1 or 2, shows a single space.
    const int sexo = l(QStringLiteral("InSexo")).trimmed().toInt(&numero);
    t[QStringLiteral("edSexo")] = !numero ? QStringLiteral(" ") : sexo == 1 ? QStringLiteral("M") : sexo == 2 ? QStringLiteral("F") : QStringLiteral(" ");
    const QString cpf = l(QStringLiteral("CoCpfEmpregado"));
    // Eleven digits "12345678901" give "123.456.789-01".
    t[QStringLiteral("edCPF")] = Vazio(cpf) ? QString() : Mascara(cpf, {{3, "."}, {6, "."}, {9, "-"}});
    t[QStringLiteral("edCarteiraTrab")] = l(QStringLiteral("NuCartTrabEmpregado"));
    t[QStringLiteral("edCTPSSerie")] = l(QStringLiteral("SeCartTrabEmpregado"));
    t[QStringLiteral("edDataAdmissao")] = Data8(l(QStringLiteral("DaAdmissaoEmpregado")));
    t[QStringLiteral("edTipoAdmissao")] = Descrito(dm.taAdmissao, l(QStringLiteral("CoTipoAdmissao")), QStringLiteral("NoTipoAdmissao"));
    t[QStringLiteral("edSalarioContratual")] = Dinheiro9(l(QStringLiteral("VaSalContratualEmpregado")));
    t[QStringLiteral("edTipoSalario")] = Descrito(dm.taSalario, l(QStringLiteral("CoTipoSalarioContratual")), QStringLiteral("NoTipoSalarioContratual"));
    t[QStringLiteral("edHoras")] = l(QStringLiteral("HoSemanaisEmpregado"));
    const QString cbo = l(QStringLiteral("CoCbo"));
    t[QStringLiteral("edCBO")] = CodigoDescrito(dm.taCBO, cbo, Mascara(cbo, {{4, "-"}}), QStringLiteral("NoCbo"));
    // A described CBO always holds " - " only when the lookup found it and the separator contains
    // it. Otherwise the raw code replaces the result, so a code with no description shows
    // unmasked.
    if (!t[QStringLiteral("edCBO")].contains(QLatin1String(" - ")))
        t[QStringLiteral("edCBO")] = cbo;
    t[QStringLiteral("edVinculo")] = Descrito(dm.taTpVinc, l(QStringLiteral("CoVinculo")), QStringLiteral("NoVinculo"));
    const QString alvara = l(QStringLiteral("InAlvaraEmpregado"));
    // Both "1" and "X" count as Sim; every other value is Não.
    t[QStringLiteral("edAlvara")] = alvara == QLatin1String("1") || alvara == QLatin1String("X") ? QStringLiteral("Sim") : QStringLiteral("Não");
    const QString causa = l(QStringLiteral("CoCausaDesligamento"));
    // Cause "00" shows three spaces instead of a lookup.
    t[QStringLiteral("edDesligamento")] =
        causa == QLatin1String("00") ? QStringLiteral("   ") : Descrito(dm.taDesl, causa, QStringLiteral("NoCausaDesligamento"));
    t[QStringLiteral("edDataDesligamento")] = Data4(l(QStringLiteral("DaDesligamentoEmpregado")));
    t[QStringLiteral("edAvisoPrevio")] = Dinheiro9(l(QStringLiteral("VaAvisoPrevioEmpregado")));
    const QString local = l(QStringLiteral("CoMunicipioTrabalho"));
    // An all-zero municipality stays empty; otherwise the first two digits are split off, as in
    // "12-34567".
    t[QStringLiteral("edLocalTrabalho")] = local == QLatin1String("0000000") ? QString() : Mascara(local, {{2, "-"}});
    // One entry for each of the three leaves: the code, description, start and end controls, then
    // the code, start and end fields.
    const struct {
        const char *codigo, *descricao, *inicio, *fim, *campo, *campoInicio, *campoFim;
    } afastamentos[] = {
        {"dePrimCod", "edTxPrimAfast", "dePrimInicio", "dePrimFinal", "CoMotivoPrimAfas", "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas"},
        {"deSegCod", "edTxSegAfas", "deSegInicio", "deSegFinal", "CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas"},
        {"deTerCod", "EdTxTerAfas", "deTerInicio", "deTerFinal", "CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"}};
    for (const auto &a : afastamentos) {
        const QString codigo = l(QLatin1String(a.campo));
        // A blank or "00" code leaves the code control empty and is never looked up.
        const bool vazio = codigo.trimmed().isEmpty() || codigo == QLatin1String("00");
        t[QLatin1String(a.codigo)] = vazio ? QString() : codigo;
        const QString descrito = vazio ? codigo : Descrito(dm.TaAfastamento, codigo, QStringLiteral("NoAfastamento"));
        // The description is what follows "code - ". For example, "10" described as "10 - X" shows
        // "X". An unfound or empty code does not start with that prefix, so its description is
        // empty.
        t[QLatin1String(a.descricao)] = descrito.startsWith(codigo + QStringLiteral(" - ")) ? descrito.mid(codigo.size() + 3) : QString();
        t[QLatin1String(a.inicio)] = Data4(l(QLatin1String(a.campoInicio)));
        t[QLatin1String(a.fim)] = Data4(l(QLatin1String(a.campoFim)));
    }
    const QString dias = l(QStringLiteral("QtDiasAfas"));
    t[QStringLiteral("deAfastQtDias")] = dias == QLatin1String("000") ? QString() : dias;
    for (const auto &[controle, campo] : {std::pair{"edCNPJSindical", "CoCNPJSindical"}, {"edCNPJPrimAssociativa", "CoCNPJPrimAssociativa"},
                                          {"edCNPJSegAssociativa", "CoCNPJSegAssociativa"}, {"edCNPJAssistencial", "CoCNPJAssistencial"},
                                          {"edCNPJConfederativa", "CoCNPJConfederativa"}})
        t[QLatin1String(controle)] = Cnpj(l(QLatin1String(campo)));
    for (const auto &[controle, campo] : {std::pair{"edValorSindical", "VaGlobalSindical"}, {"edValorPrimAssociativa", "VaGlobalPrimAssociativa"},
                                          {"edValorSegAssociativa", "VaGlobalSegAssociativa"}, {"edValorAssistencial", "VaGlobalAssistencial"},
                                          {"edValorConfederativa", "VaGlobalConfederativa"}})
        t[QLatin1String(controle)] = Dinheiro8(l(QLatin1String(campo)));
    t[QStringLiteral("rbSindicalizadoSim")] = l(QStringLiteral("InSindicalizadoVinculo")) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    // For each month, kMeses gives both names: the value of VaJaneiroEmpregado goes to edJaneiro.
    // Hours of "000" show empty.
    for (int m = 0; m < 12; ++m) {
        const QString mes = QLatin1String(kMeses[m]);
        t[QStringLiteral("ed") + mes] = Dinheiro9(l(QStringLiteral("Va%1Empregado").arg(mes)));
        const QString horas = l(QStringLiteral("HoTrabalhadas") + mes);
        t[QStringLiteral("edHoras") + mes] = horas == QLatin1String("000") ? QString() : horas;
    }
    t[QStringLiteral("edAdiantamento")] = MesEValor(l(QStringLiteral("Me13AdiantamentoEmpregado")));
    t[QStringLiteral("edValorAdiantamento")] = Dinheiro9(l(QStringLiteral("Va13AdiantamentoEmpregado")));
    t[QStringLiteral("edFinal")] = MesEValor(l(QStringLiteral("Me13ParcelaFinalEmpregado")));
    t[QStringLiteral("edValorFinal")] = Dinheiro9(l(QStringLiteral("Va13ParcelaFinalEmpregado")));
    for (const auto &[controle, campo] : {std::pair{"edValorGlobalFerias", "VaGlobalFerias"}, {"edValorGlobalMultas", "VaGlobalMultas"},
                                          {"edValorGlobalBcoHoras", "VaGlobalBcoHoras"}, {"edValorGlobalDissidio", "VaGlobalDissidio"},
                                          {"edValorGlobalGratificacoes", "VaGlobalGratificacoes"}})
        t[QLatin1String(controle)] = Dinheiro8(l(QLatin1String(campo)));
    // "00" months of competence show empty.
    for (const auto &[controle, campo] : {std::pair{"edCompetenciaHoras", "QtCompBcoHoras"}, {"edCompetenciaDissidio", "QtCompDissidio"},
                                          {"edCompetenciaGratificacoes", "QtCompGratificacoes"}}) {
        const QString meses = l(QLatin1String(campo));
        t[QLatin1String(controle)] = meses == QLatin1String("00") ? QString() : meses;
    }
    return t;
}

// Fills the responsible's screen, control name to value. Only inscription types "1", "3" and "4"
// are formatted, and the CPF is always formatted as type "4".
TextosConsulta MostraResponsavel(const LinhaConsulta &l)
{
    TextosConsulta t;
    const QString tipo = l(QStringLiteral("InInscrResponsavel"));
    const QString inscricao = l(QStringLiteral("CoCgcCeiResponsavel"));
    t[QStringLiteral("edInscricao")] =
        QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}.contains(tipo) ? FormataInscricaoCPF(inscricao, tipo) : inscricao;
    t[QStringLiteral("edTelefoneContato")] = Telefone(l(QStringLiteral("NuFoneDDD")), l(QStringLiteral("NuFoneAssinante")));
    t[QStringLiteral("edNumeroResponsavel")] = RetiraZerosEsquerda(l(QStringLiteral("NuLogradouroRespArquivo")));
    t[QStringLiteral("edUF")] = l(QStringLiteral("SgUfRespArquivo")).toUpper();
    t[QStringLiteral("edCpfResponsavel")] = FormataInscricaoCPF(l(QStringLiteral("CoCpfResponsavel")), QStringLiteral("4"));
    for (const auto &[controle, campo] :
         {std::pair{"edNomeRazaoSocialResponsavel", "NoResponsavelArquivo"}, {"edLogradouroResponsavel", "EdLogradouroRespArquivo"},
          {"edComplementoResponsavel", "TxComplementoRespArquivo"}, {"edBairro", "NoBairroRespArquivo"},
          {"mdCep", "CoCepRespArquivo"}, {"mdCodigoMunicipio", "CoMunicipioRespArquivo"},
          {"edNomeMunicipio", "NoMunicipioRespArquivo"}, {"edEmail", "TxEMailRespArquivo"},
          {"edNomeResponsavel", "NoResponsavelDeclaracao"}, {"mdDataNasc", "DaNascimentoRespArquivo"}})
        t[QLatin1String(controle)] = l(QLatin1String(campo));
    // The flag is stored as the text "True"; any other text leaves the box unchecked.
    t[QStringLiteral("ckRetificacao")] = l(QStringLiteral("InRetificacao")) == QLatin1String("True") ? QStringLiteral("1") : QStringLiteral("0");
    const QString retificacao = l(QStringLiteral("DaRetificacao"));
    // An all-zero rectification date or CREA number shows empty; any other value is shown raw.
    t[QStringLiteral("mdDataRetificacao")] = retificacao.trimmed() == QLatin1String("00000000") ? QString() : retificacao;
    const QString crea = l(QStringLiteral("CoCrea"));
    t[QStringLiteral("edCoCrea")] = crea.trimmed() == QLatin1String("000000000000") ? QString() : crea;
    return t;
}

namespace {

// The first terms of the order of the report's links (`ordem` 0 PIS/PASEP, 1 name, 2 company use), on the
// columns named `prefixo` + the field. By name, Á sorts with A and Ç with C.
QString OrdemEmpregados(const QString &prefixo, int ordem)
{
    switch (ordem) {
    case 1:
        return OrdemDobrada(prefixo + QStringLiteral("NoEmpregado"));
    case 2:
        return prefixo + QStringLiteral("TxUsoEmpregado");
    default:
        return prefixo + QStringLiteral("CoPisPasepEmpregado");
    }
}

// A temporary table of keys of the connection `conexao`, emptied and filled with `chaves`.
void TabelaDeChaves(const QString &conexao, const QString &nome, const QStringList &campos, const QList<QStringList> &chaves)
{
    // One text column per key field. The placeholders are numbered from the count already built,
    // giving "?1", "?2" and so on, in the order of `campos`.
    QStringList colunas, marcas;
    for (const QString &c : campos) {
        colunas << c + QStringLiteral(" text not null");
        marcas << QLatin1Char('?') + QString::number(marcas.size() + 1);
    }
    // keyed, so that the statement finds a row's key by an index search
    execWrite(QStringLiteral("create temp table if not exists ") + nome + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(", primary key (") + campos.join(QStringLiteral(", ")) + QStringLiteral("))"),
              {}, conexao);
    // The table lives as long as the connection and is created only when missing, so it is emptied
    // here before each filling.
    execWrite(QStringLiteral("delete from temp.") + nome, {}, conexao);
    // Prepared once: 50,000 keys cost about what one statement over the same rows does.
    const TableDef &vinculos = Schema::require(QStringLiteral("bd8vinc"));
    QVector<int> larguras;
    for (const QString &c : campos)
        larguras << vinculos.fields.at(vinculos.fieldIndex(c)).width;
    PreparedStatements preparados(conexao);
    // "or ignore" plus the primary key collapses duplicate keys in `chaves` into one row.
    Statement insere(preparados,
                     QStringLiteral("insert or ignore into temp.") + nome + QStringLiteral(" values (") + marcas.join(QStringLiteral(", ")) +
                         QLatin1Char(')'),
                     conexao, nome);
    // All inserts run in one transaction that is committed only after the last key.
    Transaction t(conexao);
    for (const QStringList &chave : chaves) {
        // A key list shorter than `campos` binds an empty text for the missing fields.
        for (int i = 0; i < campos.size(); ++i)
            insere.bindStored(i + 1, chave.value(i), larguras.at(i));
        insere.exec();
    }
    t.commit();
}

QString Iguais(const QString &a, const QString &b, const QStringList &campos)
{
    QStringList r;
    for (const QString &c : campos)
        r << a + QLatin1Char('.') + c + QStringLiteral(" = ") + b + QLatin1Char('.') + c;
    return r.join(QStringLiteral(" and "));
}

} // namespace

// Closes the query, fills the temporary tables and only then sets its SQL and year parameter.
// Temporary tables are visible only to the connection that made them, so they are built on
// `conexao`.
void MontaConsultaRelatorio(Query &q, const QString &tabelaResponsavel, const QString &tabelaEmpresa,
                            const QString &tabelaVinculo, const QString &anoBase, int ordem,
                            const QList<QStringList> &estabelecimentos, const QList<QStringList> &vinculos,
                            bool parcial, const QString &conexao)
{
    q.Close();
    // The key of each table is the field list of its first declared index.
    const QStringList chaveEmpresa = Schema::require(QStringLiteral("bd8emp")).indexes.first().fields;
    const QStringList chaveVinculo = Schema::require(QStringLiteral("bd8vinc")).indexes.first().fields;
    TabelaDeChaves(conexao, QStringLiteral("ConsultaEmpresas"), chaveEmpresa, estabelecimentos);
    // Without `parcial`, the links table is emptied and filled with nothing, and the link
    // condition passed on is an empty text.
    TabelaDeChaves(conexao, QStringLiteral("ConsultaVinculos"), chaveVinculo, parcial ? vinculos : QList<QStringList>());
    const QString vinculoOn = parcial ? QStringLiteral("exists (select 1 from temp.ConsultaVinculos Marcado where ") +
                                            Iguais(QStringLiteral("Marcado"), QStringLiteral("Vinculo"), chaveVinculo) + QLatin1Char(')')
                                      : QString();
    // Establishments are limited to the base year and to keys present in ConsultaEmpresas.
    const QString onde = QStringLiteral("Empresa.AnBase = :sAnoBase and exists (select 1 from temp.ConsultaEmpresas Marcada where ") +
                         Iguais(QStringLiteral("Marcada"), QStringLiteral("Empresa"), chaveEmpresa) + QLatin1Char(')');
    // Links are ordered by the chosen order's first terms, then by PIS/PASEP, so equal names or
    // uses still come out in a fixed order.
    q.setSql(ConsultaDeclaracao(tabelaResponsavel, tabelaEmpresa, tabelaVinculo, vinculoOn, onde,
                                OrdemEmpregados(QStringLiteral("Vinculo."), ordem) + QStringLiteral(", Vinculo.CoPisPasepEmpregado")));
    q.ParamByName(QStringLiteral("sAnoBase")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), anoBase);
}

// One item per establishment of the year, ordered by inscription and prefix. The text is the
// formatted inscription padded to 18, four spaces, the prefix padded to 2, four spaces and the
// company name. The key stays raw, as year, inscription and prefix.
QList<ItemRelatorio> EstabelecimentosRelatorio(const QString &tabelaEmpresa, const QString &ano)
{
    Query q;
    q.setSql(QStringList{QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento,"),
                         QStringLiteral("NoRazaoEstabelecimento, InInscrEstabelecimento from ") + tabelaEmpresa,
                         QStringLiteral("where AnBase = :AnBase"),
                         QStringLiteral("order by CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento")});
    q.ParamByName(QStringLiteral("AnBase")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), ano);
    QList<ItemRelatorio> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        auto f = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString(); };
        const QString inscricao = f("CoCgcCeiEstabelecimento");
        const QString prefixo = f("NuPrefixoEstabelecimento");
        r << ItemRelatorio{CompletaBrancos(FormataInscricao(inscricao, f("InInscrEstabelecimento")), 18) + Brancos(4) +
                               CompletaBrancos(prefixo, 2) + Brancos(4) + f("NoRazaoEstabelecimento"),
                           {f("AnBase"), inscricao, prefixo}};
    }
    q.Close();
    return r;
}

// The column the list is ordered by comes first: PIS/PASEP (14 wide), name (30) or company use
// (13). Admission date (10) and the rest follow with two spaces between columns.
QString ItemEmpregadoRelatorio(const QString &pis, const QString &admissao, const QString &nome, const QString &uso,
                               int ordem)
{
    const QString p = CompletaBrancos(FormataPisPasep(pis), 14);
    const QString d = CompletaBrancos(FormataData(admissao), 10);
    const QString dois = Brancos(2);
    switch (ordem) {
    case 1:
        return CompletaBrancos(nome, 30) + dois + p + dois + d + dois + uso;
    case 2:
        return CompletaBrancos(uso, 13) + dois + p + dois + d + dois + nome;
    default:
        return p + dois + d + dois + CompletaBrancos(nome, 30) + dois + uso;
    }
}

// Reads `estabelecimento` by position: 0 the year, 1 the inscription, 2 the prefix, as
// EstabelecimentosRelatorio builds it. Each item's key holds the values of CamposChaveVinculo in
// that order.
QList<ItemRelatorio> EmpregadosRelatorio(const QString &tabelaVinculo, const QStringList &estabelecimento, int ordem,
                                         int limite, bool &demais)
{
    const QStringList &campos = CamposChaveVinculo();
    Query q;
    // One line beyond the limit tells whether there are more.
    q.setSql(QStringList{QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(", TxUsoEmpregado"),
                         QStringLiteral("from ") + tabelaVinculo,
                         QStringLiteral("where AnBase = :AnBase and CoCgcCeiEstabelecimento = :Inscricao"),
                         QStringLiteral("and NuPrefixoEstabelecimento = :Prefixo"),
                         QStringLiteral("order by ") + OrdemEmpregados(QString(), ordem) + QStringLiteral(", ") +
                             campos.join(QStringLiteral(", ")),
                         QStringLiteral("limit :Limite")});
    q.ParamByName(QStringLiteral("AnBase")).setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("AnBase"), estabelecimento.value(0));
    q.ParamByName(QStringLiteral("Inscricao")).setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("CoCgcCeiEstabelecimento"), estabelecimento.value(1));
    q.ParamByName(QStringLiteral("Prefixo")).setAsStored(QStringLiteral("bd8vinc"), QStringLiteral("NuPrefixoEstabelecimento"), estabelecimento.value(2));
    q.ParamByName(QStringLiteral("Limite")).setValue(limite + 1);
    QList<ItemRelatorio> r;
    // Reset on every call, so a caller may reuse the same flag.
    demais = false;
    for (q.Open(); !q.Eof(); q.Next()) {
        // With limite 100, the query asks for 101 rows. The 101st sets `demais` and is not added.
        // With limite 0, any row sets `demais` and the list stays empty.
        if (r.size() == limite) {
            demais = true;
            break;
        }
        ItemRelatorio item;
        for (const QString &c : campos)
            item.Chave << q.FieldByName(c).AsString();
        item.Texto = ItemEmpregadoRelatorio(q.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(),
                                            q.FieldByName(QStringLiteral("DaAdmissaoEmpregado")).AsString(),
                                            q.FieldByName(QStringLiteral("NoEmpregado")).AsString(),
                                            q.FieldByName(QStringLiteral("TxUsoEmpregado")).AsString(), ordem);
        r << item;
    }
    q.Close();
    return r;
}

} // namespace gdvorn
