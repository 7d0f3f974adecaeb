#include "app/QtPrograma.h"

#include "app/base/Database.h"
#include "app/base/EngineError.h"
#include "app/base/Presenter.h"
#include "app/QtAplicacao.h"
#include "app/QtPresenter.h"
#include "app/QtRelatorio.h"
#include "app/udmRaveRelatorios.h"
#include "app/QtRestauracao.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/QtAjuda.h"
#include "app/ufmGDVORN.h"
#include "app/ufmInicioRegras.h"
#include "app/ufmSplash.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugIndices.h"
#include "app/ugMultInst.h"
#include "app/ugTrocaTabelas.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>

#include <memory>

namespace gdvorn {

namespace {
std::vector<PassoInicial> &passosIniciais()
{
    static std::vector<PassoInicial> passos;
    return passos;
}
RestauracaoInicial &restauracaoInicial()
{
    static RestauracaoInicial restaura;
    return restaura;
}

// The steps held for the message loop while the start-up sequence runs.
struct PassosRetidos {
    bool iniciando = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> passos;
};
PassosRetidos &retidos()
{
    static PassosRetidos r;
    return r;
}

// Holds the steps of the message loop for as long as the start-up sequence runs; drops them unless the
// sequence handed over (`entrega`), when they are posted for the loop.
class RetemPassos {
public:
    RetemPassos() { retidos().iniciando = true; }
    ~RetemPassos()
    {
        auto passos = std::move(retidos().passos);
        retidos() = {};
        if (!m_entrega)
            return;
        for (auto &[contexto, passo] : passos)
            if (contexto)
                QTimer::singleShot(0, contexto.data(), std::move(passo));
    }
    RetemPassos(const RetemPassos &) = delete;
    RetemPassos &operator=(const RetemPassos &) = delete;
    void entrega() { m_entrega = true; }

private:
    bool m_entrega = false;
};

// A damaged declaration file (`falha` names it): the user may restore a backup copy now. True when the
// restore window ran (the check then runs again); false when the user declined.
bool restauraNoInicio(const QString &dados, const DamagedFile &falha)
{
    if (presenter().show(MessageKind::Confirmation,
                         falha.message() + QStringLiteral("\n\nDeseja restaurar agora a cópia de segurança? Sem ela o "
                                                          "GDVORN não pode ser iniciado."),
                         {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes)
        return false;
    // The restore replaces the files of the program's connection. A file that the connection cannot even
    // attach (its header or schema destroyed) cannot be replaced through it: the start-up ends naming it.
    try {
        openDatabase(dados);
    } catch (const EngineError &) {
        throw falha;
    }
    try {
        restauracaoInicial()(nullptr);
    } catch (...) {
        closeDatabase();
        throw;
    }
    closeDatabase();
    return true;
}

} // namespace

void registraPassoInicial(PassoInicial passo) { passosIniciais().push_back(std::move(passo)); }

void NoLacoDeMensagens(QObject *contexto, std::function<void()> passo)
{
    if (retidos().iniciando)
        retidos().passos.emplace_back(contexto, std::move(passo));
    else
        QTimer::singleShot(0, contexto, std::move(passo));
}

void registraRestauracaoInicial(RestauracaoInicial restaura) { restauracaoInicial() = std::move(restaura); }

Programa::Programa(const QString &pastaPrograma) : m_pasta(pastaPrograma) { setDiretorioPrograma(m_pasta); }

Programa::~Programa() { Libera(); }

void Programa::Libera() { m_objetos.freeAll(); }

bool Programa::Inicia()
{
    RetemPassos retem;
    auto splash = std::make_unique<TfmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    const QString dados = QDir(m_pasta).filePath(QStringLiteral("dados"));
    try {
        ConcluiTrocaTabelas(dados);
        // The table check; a damaged declaration file may be replaced by a backup copy first.
        bool completo = false;
        for (;;) {
            try {
                completo = VerificaTabelas(dados);
                break;
            } catch (const DamagedFile &falha) {
                if (!restauracaoInicial())
                    throw;
                // The splash stays on top: it would hide the question and the window.
                splash->hide();
                if (!restauraNoInicio(dados, falha)) {
                    // Declined: the question named the file and gave the advice.
                    m_codigoSaida = 1;
                    return false;
                }
                splash->show();
            }
        }
        if (!completo) {
            presenter().show(MessageKind::Warning,
                             QStringLiteral("Faltam arquivos para execução do sistema. Instale novamente o GDVORN."),
                             {MessageButton::Ok});
            m_codigoSaida = 1;
            return false;
        }
        m_objetos.create(dmGDVorn, m_pasta);
        m_objetos.create(dmRaveRelatorios);
        m_objetos.create(fmGDVORN);
        m_objetos.create(dmEntradaDados);
        m_objetos.create(fmInicioRegras);
        for (const PassoInicial &passo : passosIniciais())
            m_objetos.adopt(passo());
    } catch (const std::exception &e) {
        // Before the main window there is no exception handler: the failure is shown as it is and the
        // program ends.
        const auto *db = dynamic_cast<const DatabaseError *>(&e);
        presenter().show(MessageKind::Error, db ? db->message() : QString::fromLocal8Bit(e.what()), {MessageButton::Ok});
        Libera();
        m_codigoSaida = 1;
        return false;
    }
    // The exception handler ends the program after its box; before the message loop runs, that request
    // is noted here and ends the start-up.
    bool terminar = false;
    const auto anterior = setTerminaPrograma([&terminar] { terminar = true; });
    fmGDVORN->showMaximized();
    // What the window's showing queued runs here; keys and clicks typed ahead wait for the message loop, so
    // that no command starts inside the start-up.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setTerminaPrograma(anterior);
    if (terminar) {
        Libera();
        m_codigoSaida = 1;
        return false;
    }
    // The splash is gone before the loop brings what the main window's first activation asked for.
    splash->finish(fmGDVORN);
    splash.reset();
    retem.entrega();
    return true;
}

QByteArray PlataformaDaTela(const QProcessEnvironment &ambiente)
{
    const QString escolhida = ambiente.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!escolhida.isEmpty())
        return escolhida.toLocal8Bit();
    if (ambiente.value(QStringLiteral("DISPLAY")).isEmpty())
        return {};
    // Qt's own test of a Wayland desktop.
    const bool wayland = !ambiente.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         ambiente.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    return wayland ? QByteArrayLiteral("xcb;wayland") : QByteArrayLiteral("xcb");
}

int ExecutaGDVORN()
{
    GuardaInstancia primeira(kPrimeiraGuarda);
    if (!primeira.Tomada())
        return 0; // another copy runs: end before any window, without a message

    QtPresenter caixas;
    setPresenter(&caixas);
    VisorAjudaQt ajuda;
    setVisorAjuda(&ajuda);
    QtSaidaRelatorio relatorios;
    setSaidaRelatorio(&relatorios);
    struct Desinstala {
        ~Desinstala() { setSaidaRelatorio(nullptr); }
    } desinstala;
    ServidorRestauracao restauracao;

    GuardaInstancia segunda(kSegundaGuarda);
    if (!segunda.Tomada()) {
        presenter().show(MessageKind::Error, QStringLiteral("Este programa já está sendo executado."),
                         {MessageButton::Ok});
        return 0;
    }

    Programa programa(DiretorioPrograma());
    if (!programa.Inicia())
        return programa.CodigoSaida();
    // A request to end that came while the start-up still ran has closed the windows made so far, or
    // came before the main window was made: nothing is left to run.
    if (!fmGDVORN->isVisible() || TerminoPedido())
        return 0;
    restauracao.setJanelaPrincipal(fmGDVORN);
    const int codigo = QApplication::exec();
    programa.Libera();
    setPresenter(nullptr);
    setVisorAjuda(nullptr);
    return codigo;
}

} // namespace gdvorn
