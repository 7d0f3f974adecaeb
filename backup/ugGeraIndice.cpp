/*
 * Rebuilds the program's indexes one step at a time. PassosIndice lists each step with its index,
 * options, key fields, a progress position and three actions: close the table before the rebuild,
 * reopen it after success, restore it after failure. GeraIndices runs the steps in order through
 * the given rebuild function and stops at the first failure. textoFalha turns the failed step and
 * its exception into the user's text. That text names the table's file, and it advises
 * reinstalling for code tables and restoring a backup for declaration tables.
 */
#include "backup/ugGeraIndice.h"

#include "app/base/Database.h"
#include "app/base/EngineError.h"
#include "app/base/Progresso.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ugExcecao.h"
#include "backup/ugCopiaSeguranca.h"

#include <QDir>

namespace gdvorn {

namespace {

// The file of the table that an index file such as "BD8VINC.PX" names.
QString arquivoDoIndice(const QString &tabelaIndice)
{
    // "BD8VINC.PX" looks up the table "BD8VINC". An unknown table gives an empty path.
    const TableDef *t = Schema::table(tabelaIndice.section(QLatin1Char('.'), 0, 0));
    return t ? QDir(databaseFolder()).filePath(Schema::fileName(t->file)) : QString();
}

// The advice for a table whose rows are wrong: the code tables come with the program, the declaration
// tables from the user's backup copies.
QString conselho(const QString &tabelaIndice)
{
    const TableDef *t = Schema::table(tabelaIndice.section(QLatin1Char('.'), 0, 0));
    // Code tables are those whose file is "tabelas"; every other table, an unknown one included,
    // gets the backup advice.
    if (t && t->file == QLatin1String("tabelas"))
        return QStringLiteral("Instale novamente o GDVORN: a instalação repõe as tabelas de códigos.");
    return QStringLiteral("Restaure a cópia de segurança mais recente dos dados: instalar o GDVORN novamente não "
                          "substitui este arquivo.");
}

// What the user reads when step `p` failed with the exception `erro` (none when the rebuild said no). The
// index is named by its table and the file that holds it: the index files of the old engine's names
// ("TB8MSG.PX") are not on this disk.
QString textoFalha(const PassoIndice &p, const std::exception_ptr &erro)
{
    QString texto = QStringLiteral("Arquivos com problemas: o índice %1 da tabela %2 (arquivo %3) não pôde ser refeito.\n")
                        .arg(p.NomeIndice, p.TabelaIndice.section(QLatin1Char('.'), 0, 0).toUpper(),
                             QDir::toNativeSeparators(arquivoDoIndice(p.TabelaIndice)));
    // No exception means that the rebuild function returned false.
    if (!erro)
        return texto + QStringLiteral("A tabela está em uso ou o arquivo não pode ser gravado. Feche os outros programas "
                                      "que usam os arquivos do GDVORN e indexe os arquivos novamente.");
    try {
        // erro can hold only an EngineError or a type derived from it, the only type GeraIndices
        // catches. The derived types are caught first, so each gets its own text.
        std::rethrow_exception(erro);
    } catch (const DiskFull &e) {
        texto += TextoFalhaPrevista(e) + QStringLiteral(" Libere espaço no disco e indexe os arquivos novamente.");
    } catch (const DamagedFile &e) {
        texto += QStringLiteral("O arquivo %1 está danificado (%2).\n")
                     .arg(QDir::toNativeSeparators(arquivoDoIndice(p.TabelaIndice)), e.message().section(QLatin1Char('\n'), 0, 0)) +
                 conselho(p.TabelaIndice);
    } catch (const KeyViolation &e) {
        texto += e.message() + QLatin1Char('\n') + conselho(p.TabelaIndice);
    } catch (const EngineError &e) {
        const QString prevista = TextoFalhaPrevista(e); // a folder or file that cannot be written
        if (!prevista.isEmpty())
            texto += prevista;
        else
            texto += QStringLiteral("O banco de dados informou: %1\nAnote esta mensagem e entre em contato com a CATVORN.")
                         .arg(e.message());
    }
    return texto;
}

} // namespace

QList<PassoIndice> PassosIndice(TdmGDVorn &dm, TdmEntradaDados *de)
{
    QList<PassoIndice> passos;
    // A code table: closed before, reopened after, reopened after a failure too.
    auto tabela = [&](const char *indice, const char *campos, Table &t, int posicao) {
        // Captured as a pointer, so each action acts on the data module's table itself.
        Table *p = &t;
        passos << PassoIndice{QLatin1String(indice), QStringLiteral("Main"), ixPrimary, QLatin1String(campos), posicao,
                              [p] { p->Close(); }, [p] { p->Open(); }, [p] { p->Open(); }};
    };
    // A declaration table: closed before and left closed.
    auto declaracao = [&](const char *indice, const QString &campos, Table *t, int posicao) {
        // The table is null when there is no data-entry module; the close then does nothing, and
        // nothing is reopened either way.
        passos << PassoIndice{QLatin1String(indice), QStringLiteral("Main"), ixPrimary, campos, posicao,
                              [t] { if (t) t->Close(); }, [] {}, [] {}};
    };
    const auto &instalados = IndicesInstalados();
    // The key fields of a declaration index come from the installed list, matched without case. An
    // index that is not listed gets empty fields.
    auto camposDe = [&](const char *indice) {
        for (const IndiceInstalado &i : instalados)
            if (i.TabelaIndice.compare(QLatin1String(indice), Qt::CaseInsensitive) == 0)
                return i.Campos;
        return QString();
    };
    Table *uf = &dm.taUF;
    Query *ufCep = &dm.qryUfCep;

    tabela("TB8MSG.PX", "NuMensagem", dm.taMensagem, 1);
    tabela("TB8VINC.PX", "CoVinculo", dm.taTpVinc, 2);
    // TB8BASE has no table object here, so its three actions are empty.
    passos << PassoIndice{QStringLiteral("TB8BASE.PX"), QStringLiteral("Main"), ixPrimary, QStringLiteral("MeDataBase"), 3,
                          [] {}, [] {}, [] {}};
    tabela("TB8CNAE.PX", "CoCNAE", dm.taCNAE, 4);
    tabela("TB8DESL.PX", "CoCausaDesligamento", dm.taDesl, 5);
    tabela("TB8INSTR.PX", "CoInstrucao", dm.taInstrucao, 6);
    tabela("TB8MUNIC.PX", "CoMunicipio", dm.taMunicipio, 7);
    tabela("TB8NACIO.PX", "CoNacionalidade", dm.taNacionalidade, 8);
    tabela("TB8Raca.PX", "CoRaca", dm.taRaca, 9);
    tabela("TB8NATJU.PX", "CoNaturezaJuridica", dm.taNatJu, 10);
    tabela("TB8TPADM.PX", "CoTipoAdmissao", dm.taAdmissao, 11);
    tabela("TB8TPSAL.PX", "CoTipoSalarioContratual", dm.taSalario, 12);
    // After the primary key, TBUF is opened and closed again and stays closed for the next step,
    // TBUF.XG0. That step reopens TBUF on both success and failure.
    passos << PassoIndice{QStringLiteral("TBUF.PX"), QStringLiteral("Main"), ixPrimary, QStringLiteral("CoUF;SgUF"), 13,
                          [uf, ufCep] {
                              uf->Close();
                              ufCep->Close();
                          },
                          [uf, ufCep] {
                              uf->Open();
                              uf->Close();
                              ufCep->Close();
                          },
                          [uf] { uf->Open(); }};
    passos << PassoIndice{QStringLiteral("TBUF.XG0"), QStringLiteral("ISgUf"), ixCaseInsensitive, QStringLiteral("SgUF"), 14,
                          [] {}, [uf] { uf->Open(); }, [uf] { uf->Open(); }};
    tabela("TB8CBO.PX", "CoCbo", dm.taCBO, 15);
    declaracao("BD8VINC.PX", camposDe("BD8VINC.PX"), de ? &de->ta8Empreg : nullptr, 16);
    declaracao("BD8EMP.PX", camposDe("BD8EMP.PX"), de ? &de->ta8Empresa : nullptr, 17);
    tabela("TB8FXCEP.PX", "CoMunicipio", dm.taFaixaCEP, 18);
    // A step at position -1 leaves the bar where it was.
    tabela("TB8Afast.PX", "CoAfastamento", dm.TaAfastamento, -1);
    tabela("tbDefi.PX", "CoTipoDeficiencia", dm.taDeficiente, -1);
    tabela("tbEmpreg.PX", "CoCnpjEmpregador", dm.tbEmpreg, -1);
    tabela("tbTrab.PX", "CoCnpjTrabalhadores", dm.tbTrab, -1);
    tabela("tbSindic.PX", "CoCnpjCentrSindical", dm.tbSindic, -1);
    tabela("PISINDEV.PX", "CoPisPasep", dm.tbPisInval, 19);
    return passos;
}

int GeraIndices(TdmGDVorn &dm, TdmEntradaDados *de, Progresso &progresso, const RecriaIndiceFn &recria,
                QString *falha)
{
    progresso.setRange(0, 17);
    progresso.setPosition(0);
    // The engine drops no index while a statement of the connection stands on a row.
    FechaConsultasPermanentes();
    const QList<PassoIndice> passos = PassosIndice(dm, de);
    // Each step closes its table before its rebuild, because the steps run in list order.
    for (int i = 0; i < passos.size(); ++i) {
        const PassoIndice &p = passos[i];
        p.Fecha();
        bool ok = false;
        std::exception_ptr erro;
        try {
            ok = recria(kAlias, p.TabelaIndice, p.NomeIndice, p.Opcoes, p.Campos);
        } catch (const EngineError &) {
            erro = std::current_exception();
        }
        if (!ok) {
            p.Restaura();
            if (falha)
                *falha = textoFalha(p, erro);
            // Returns the failed step's 1-based number, so 0 is left for success; a failure at
            // TB8VINC.PX, the second step, returns 2.
            return i + 1;
        }
        p.Reabre();
        if (p.Posicao >= 0)
            progresso.setPosition(p.Posicao);
        progresso.processaEventos();
    }
    return 0;
}

} // namespace gdvorn
