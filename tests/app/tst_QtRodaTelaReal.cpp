// The wheel of a mouse or a touchpad under libinput or evdev, which reports its scrolling as the motion of a
// scroll valuator and has the server make buttons 4-7 of it, marked emulated, given in one burst behind a
// click while the program is busy: the click chooses the row it was made on, and the wheel moves the list
// once, as the toolkit reads it (Alt turns it sideways).
//
// Xvfb's pointer has no scroll valuator, and no client can send the XInput extension's events. So the program
// reaches the X server through a relay of this test's own (Intermediario) that makes the server's test
// pointer such a device: it gives the pointer a vertical and a horizontal scroll valuator where the server
// describes its devices, and makes each step of the wheel the server sends (xdotool's click 4-7) what such a
// device sends: the motion of the valuator, then the buttons marked emulated. Alt it sets in the steps' own
// modifiers: openbox takes the wheel with Alt for itself.

#include "PeloServidor.h"
#include "Rodadas.h"
#include "TelaReal.h"

#include "app/QtAtivacao.h"
#include "app/QtPortaoSaida.h"

#include <QDialog>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <X11/extensions/XI2.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

uint16_t u16(const QByteArray &b, qsizetype i)
{
    uint16_t v;
    std::memcpy(&v, b.constData() + i, sizeof v);
    return v;
}
uint32_t u32(const QByteArray &b, qsizetype i)
{
    uint32_t v;
    std::memcpy(&v, b.constData() + i, sizeof v);
    return v;
}
template <typename T> void poe(QByteArray &b, qsizetype i, T v) { std::memcpy(b.data() + i, &v, sizeof v); }
template <typename T> void junta(QByteArray &b, T v) { b.append(reinterpret_cast<const char *>(&v), sizeof v); }
constexpr qsizetype quatro(qsizetype n) { return (n + 3) & ~qsizetype(3); }

// The X server's socket of display `numero` in the abstract namespace, where xcb looks first.
sockaddr_un enderecoX(int numero, socklen_t &tamanho)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray nome = "/tmp/.X11-unix/X" + QByteArray::number(numero);
    std::memcpy(a.sun_path + 1, nome.constData(), size_t(nome.size()));
    tamanho = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(nome.size()));
    return a;
}

void escreveTudo(int fd, const QByteArray &b)
{
    for (qsizetype feito = 0; feito < b.size();) {
        const ssize_t n = ::write(fd, b.constData() + feito, size_t(b.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        feito += n;
    }
}

// A relay between the program and the X server, on a display number of its own, that makes the server's
// test pointer a device with scroll valuators (see the top of this file). The little-endian byte order of
// this machine is the connection's.
class Intermediario {
public:
    // `real`: the X server's display number; `xi`: the XInput extension's opcode there.
    Intermediario(int real, uint8_t xi) : m_real(real), m_xi(xi) {}
    ~Intermediario()
    {
        if (m_corre.joinable()) {
            escreveTudo(m_acorda[1], "x");
            m_corre.join();
        }
        for (const Ligacao &l : m_ligacoes) {
            ::close(l.cliente);
            ::close(l.servidor);
        }
        for (int fd : {m_escuta, m_acorda[0], m_acorda[1]})
            if (fd >= 0)
                ::close(fd);
    }
    Intermediario(const Intermediario &) = delete;
    Intermediario &operator=(const Intermediario &) = delete;

    // Listens on the first free display number from 300; the display number, or -1.
    int inicia()
    {
        if (::pipe(m_acorda) != 0)
            return -1;
        m_escuta = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int n = 300; n < 400 && m_escuta >= 0; ++n) {
            socklen_t tamanho;
            const sockaddr_un a = enderecoX(n, tamanho);
            if (::bind(m_escuta, reinterpret_cast<const sockaddr *>(&a), tamanho) == 0 && ::listen(m_escuta, 8) == 0) {
                m_corre = std::thread([this] { corre(); });
                return n;
            }
        }
        return -1;
    }

    // The buttons that the server makes of a step left out: the toolkit can read the step from the valuator
    // alone.
    std::atomic<bool> semBotoes{false};
    // Alt held with the steps.
    std::atomic<bool> comAlt{false};
    // Before each step, the valuator's motion that does not move it (which the toolkit makes no wheel of).
    std::atomic<bool> comParado{false};

private:
    struct Ligacao {
        int cliente = -1;
        int servidor = -1;
        QByteArray doCliente, doServidor; // read, not yet whole
        bool abertaPeloCliente = false, abertaPeloServidor = false;
        uint16_t pedidos = 0;      // the sequence number of the last request
        QSet<uint16_t> descricoes; // the requests that describe the devices
    };

    void corre()
    {
        for (;;) {
            std::vector<pollfd> fds{{m_acorda[0], POLLIN, 0}, {m_escuta, POLLIN, 0}};
            for (const Ligacao &l : m_ligacoes) {
                fds.push_back({l.cliente, POLLIN, 0});
                fds.push_back({l.servidor, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[0].revents)
                return;
            if (fds[1].revents & POLLIN)
                aceita();
            for (size_t i = m_ligacoes.size(); i-- > 0;) {
                const bool cliente = fds[2 + 2 * i].revents, servidor = fds[3 + 2 * i].revents;
                if ((cliente && !passa(m_ligacoes[i], true)) || (servidor && !passa(m_ligacoes[i], false))) {
                    ::close(m_ligacoes[i].cliente);
                    ::close(m_ligacoes[i].servidor);
                    m_ligacoes.erase(m_ligacoes.begin() + std::ptrdiff_t(i));
                }
            }
        }
    }

    void aceita()
    {
        Ligacao l;
        l.cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        l.servidor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t tamanho;
        const sockaddr_un a = enderecoX(m_real, tamanho);
        if (l.cliente < 0 || l.servidor < 0 || ::connect(l.servidor, reinterpret_cast<const sockaddr *>(&a), tamanho) != 0) {
            ::close(l.cliente);
            ::close(l.servidor);
            return;
        }
        m_ligacoes.push_back(l);
    }

    // Reads what one side sent and passes it on; false once that side has closed.
    bool passa(Ligacao &l, bool doCliente)
    {
        char buf[65536];
        const ssize_t n = ::read(doCliente ? l.cliente : l.servidor, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            return true;
        if (n <= 0)
            return false;
        if (doCliente) {
            escreveTudo(l.servidor, QByteArray(buf, n));
            l.doCliente.append(buf, n);
            contaPedidos(l);
        } else {
            l.doServidor.append(buf, n);
            escreveTudo(l.cliente, transforma(l));
        }
        return true;
    }

    // Counts the requests whole so far, and marks those that describe the devices (XIQueryDevice).
    void contaPedidos(Ligacao &l)
    {
        QByteArray &b = l.doCliente;
        for (;;) {
            qsizetype tamanho;
            if (!l.abertaPeloCliente) {
                if (b.size() < 12)
                    return;
                tamanho = 12 + quatro(u16(b, 6)) + quatro(u16(b, 8));
            } else {
                if (b.size() < 8)
                    return;
                tamanho = qsizetype(u16(b, 2)) * 4;
                if (tamanho == 0) // a big request: its length follows
                    tamanho = qsizetype(u32(b, 4)) * 4;
            }
            if (b.size() < tamanho)
                return;
            if (l.abertaPeloCliente) {
                ++l.pedidos;
                if (uint8_t(b[0]) == m_xi && uint8_t(b[1]) == kDescreveDispositivos)
                    l.descricoes.insert(l.pedidos);
            }
            l.abertaPeloCliente = true;
            b.remove(0, tamanho);
        }
    }

    // The messages whole so far, made as from a device with scroll valuators.
    QByteArray transforma(Ligacao &l)
    {
        QByteArray saida;
        QByteArray &b = l.doServidor;
        for (;;) {
            qsizetype tamanho;
            if (!l.abertaPeloServidor) {
                if (b.size() < 8)
                    return saida;
                tamanho = 8 + qsizetype(u16(b, 6)) * 4;
            } else {
                if (b.size() < 32)
                    return saida;
                const uint8_t tipo = b[0] & 0x7f;
                tamanho = 32 + (tipo == kResposta || tipo == kGenerico ? qsizetype(u32(b, 4)) * 4 : 0);
            }
            if (b.size() < tamanho)
                return saida;
            QByteArray m = b.left(tamanho);
            b.remove(0, tamanho);
            if (!l.abertaPeloServidor)
                l.abertaPeloServidor = true;
            else if (m[0] == kResposta && l.descricoes.remove(u16(m, 2)))
                m = comRolagem(m);
            else if (m[0] == kGenerico && uint8_t(m[1]) == m_xi)
                m = daRoda(m);
            saida += m;
        }
    }

    // A description of the devices (XIQueryDevice's reply), the test pointer with a vertical and a
    // horizontal scroll valuator after its own.
    QByteArray comRolagem(const QByteArray &m)
    {
        QByteArray corpo;
        qsizetype p = 32;
        for (int d = u16(m, 8); d > 0; --d) {
            const qsizetype inicio = p;
            const uint16_t dispositivo = u16(m, p);
            const int classes = u16(m, p + 6);
            const QByteArray nome = m.mid(p + 12, u16(m, p + 8));
            p += 12 + quatro(nome.size());
            int valuadores = 0;
            for (int c = 0; c < classes; ++c) {
                if (u16(m, p) == XIValuatorClass)
                    valuadores = std::max(valuadores, u16(m, p + 6) + 1);
                p += qsizetype(u16(m, p + 2)) * 4;
            }
            QByteArray info = m.mid(inicio, p - inicio);
            if (nome.contains("XTEST pointer")) {
                m_dispositivo = dispositivo;
                m_vertical = uint16_t(valuadores);
                poe<uint16_t>(info, 6, uint16_t(classes + 4));
                for (int h = 0; h < 2; ++h) {
                    const uint16_t numero = uint16_t(m_vertical + h);
                    junta<uint16_t>(info, XIValuatorClass);
                    junta<uint16_t>(info, 11);
                    junta<uint16_t>(info, dispositivo);
                    junta<uint16_t>(info, numero);
                    junta<uint32_t>(info, 0);                   // no label
                    junta<int64_t>(info, 0);                    // min
                    junta<int64_t>(info, 0);                    // max
                    junta<int32_t>(info, m_posicao[0][h]);      // value, integral part
                    junta<uint32_t>(info, 0);                   // its fraction
                    junta<uint32_t>(info, 0);                   // resolution
                    junta<uint32_t>(info, XIModeRelative);      // mode, pad
                    junta<uint16_t>(info, XIScrollClass);
                    junta<uint16_t>(info, 6);
                    junta<uint16_t>(info, dispositivo);
                    junta<uint16_t>(info, numero);
                    junta<uint16_t>(info, h ? XIScrollTypeHorizontal : XIScrollTypeVertical);
                    junta<uint16_t>(info, 0);
                    junta<uint32_t>(info, 0);                   // flags
                    junta<int32_t>(info, 1);                    // increment: one a step
                    junta<uint32_t>(info, 0);
                }
            }
            corpo += info;
        }
        QByteArray r = m.left(32);
        poe<uint32_t>(r, 4, uint32_t(corpo.size() / 4));
        return r + corpo;
    }

    // A button 4-7 of the test pointer (either copy: the pointer's, the device's own): the buttons marked
    // emulated, the press after the motion of the valuator that made it.
    QByteArray daRoda(QByteArray m)
    {
        const uint16_t tipo = u16(m, 8);
        const uint32_t botao = u32(m, 16);
        if ((tipo != XI_ButtonPress && tipo != XI_ButtonRelease) || botao < 4 || botao > 7 || m_dispositivo == 0 ||
            u16(m, 52) != m_dispositivo)
            return m;
        poe<uint32_t>(m, 56, u32(m, 56) | XIPointerEmulated);
        if (comAlt) { // the modifiers pressed and in effect
            poe<uint32_t>(m, 60, u32(m, 60) | XCB_MOD_MASK_1);
            poe<uint32_t>(m, 72, u32(m, 72) | XCB_MOD_MASK_1);
        }
        const QByteArray botoes = semBotoes ? QByteArray() : m;
        if (tipo == XI_ButtonRelease)
            return botoes;
        const int h = botao >= 6 ? 1 : 0;
        int32_t &posicao = m_posicao[u16(m, 10) == m_dispositivo ? 0 : 1][h];
        const uint16_t numero = uint16_t(m_vertical + h);
        // The motion of the valuator to `valor`.
        const auto movimento = [&](int32_t valor) {
            QByteArray e = m.left(80 + qsizetype(u16(m, 48)) * 4); // up to the buttons down
            poe<uint16_t>(e, 8, XI_Motion);
            poe<uint32_t>(e, 16, 0);
            poe<uint32_t>(e, 56, 0);
            poe<uint16_t>(e, 50, 1);
            QByteArray mascara(4, '\0');
            mascara[numero / 8] = char(1 << (numero % 8));
            e += mascara;
            junta<int32_t>(e, valor);
            junta<uint32_t>(e, 0);
            poe<uint32_t>(e, 4, uint32_t((e.size() - 32) / 4));
            return e;
        };
        // A motion that leaves the valuator where it was, the toolkit's wheel none, before the step's.
        const QByteArray parado = comParado ? movimento(posicao) : QByteArray();
        posicao += botao % 2 ? 1 : -1; // down and right: 5 and 7
        return parado + movimento(posicao) + botoes;
    }

    static constexpr uint8_t kResposta = 1;
    static constexpr uint8_t kGenerico = 35;
    static constexpr uint8_t kDescreveDispositivos = 48; // XIQueryDevice

    const int m_real;
    const uint8_t m_xi;
    int m_escuta = -1;
    int m_acorda[2] = {-1, -1};
    std::thread m_corre;
    std::vector<Ligacao> m_ligacoes;
    uint16_t m_dispositivo = 0; // the test pointer
    uint16_t m_vertical = 0;    // its vertical scroll valuator; the horizontal one follows
    int32_t m_posicao[2][2] = {}; // of the valuators, in the device's copy and the pointer's
};

Intermediario *g_intermediario = nullptr;

} // namespace

enum class Modo { Simples, Alt, Parado };

class tst_QtRodaTelaReal : public QObject {
    Q_OBJECT

private slots:
    // Shift, a click on a row of a long list at its top, a step of the wheel down (with Alt held: sideways),
    // a click on the same place and Enter, in one burst: the first click chooses the row it was made on, the
    // wheel moves the list once, and the second click and Enter choose the row under the pointer then, as
    // given slowly. Also with the valuator's motion that moves nothing before each step.
    void rodaAtrasDoClique_data()
    {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<int>("modo");
        const struct {
            const char *nome;
            Maquina m;
        } linhas[] = {{"idle machine", Maquina::Livre}, {"busy machine", Maquina::Ocupada}, {"program stopped", Maquina::Parada}};
        for (const auto &l : linhas) {
            QTest::newRow(l.nome) << int(l.m) << int(Modo::Simples);
            QTest::newRow(qPrintable(QStringLiteral("%1, Alt").arg(QLatin1String(l.nome)))) << int(l.m) << int(Modo::Alt);
            QTest::newRow(qPrintable(QStringLiteral("%1, a motion that moves nothing").arg(QLatin1String(l.nome))))
                << int(l.m) << int(Modo::Parado);
        }
    }

    void rodaAtrasDoClique()
    {
        QFETCH(int, maquina);
        QFETCH(int, modo);
        const bool alt = Modo(modo) == Modo::Alt;
        InstalaSemEntradaAoFechar();
        QDialog form;
        form.setWindowTitle(QStringLiteral("Formulário"));
        auto *lista = new QListWidget(&form);
        for (int i = 0; i < 300; ++i)
            lista->addItem(QStringLiteral("Natureza %1 ").arg(i) + QString(120, QLatin1Char('x')));
        int escolhida = -1;
        QObject::connect(lista, &QListWidget::itemActivated, &form,
                         [&](QListWidgetItem *item) { escolhida = lista->row(item); });
        QList<int> atuais; // the rows made current, in order
        QObject::connect(lista, &QListWidget::currentRowChanged, &form, [&](int linha) { atuais << linha; });
        (new QVBoxLayout(&form))->addWidget(lista);
        form.resize(400, 200);
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QScrollBar *movida = alt ? lista->horizontalScrollBar() : lista->verticalScrollBar();
        QScrollBar *parada = alt ? lista->verticalScrollBar() : lista->horizontalScrollBar();
        const auto paraOInicio = [&] {
            lista->setCurrentRow(0);
            lista->scrollToTop();
            lista->horizontalScrollBar()->setValue(0);
            lista->setFocus();
        };
        g_intermediario->comAlt = alt;
        g_intermediario->comParado = Modo(modo) == Modo::Parado;
        const auto semModo = qScopeGuard([] {
            g_intermediario->comAlt = false;
            g_intermediario->comParado = false;
        });

        // A step given slowly, the buttons left out: the toolkit reads it from the valuator, and moves the list
        // by `umPasso`.
        paraOInicio();
        {
            g_intermediario->semBotoes = true;
            const auto comBotoes = qScopeGuard([] { g_intermediario->semBotoes = false; });
            enviaPeloServidor({cliqueEm(lista, lista->rect().center(), 5)}, Maquina::Livre);
            QTRY_VERIFY_WITH_TIMEOUT(movida->value() > 0, kEsperaTela);
            QTest::qWait(200);
        }
        const int umPasso = movida->value();
        QCOMPARE(parada->value(), 0);

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            paraOInicio();
            escolhida = -1;
            atuais.clear();
            const QRect r = lista->visualItemRect(lista->item(2)); // wider than the list: its start
            const QPoint linha2 = lista->viewport()->mapTo(lista, QPoint(r.left() + 20, r.center().y()));
            enviaPeloServidor({{QStringLiteral("key"), QStringLiteral("shift")}, cliqueEm(lista, linha2),
                               cliqueEm(lista, linha2, 5), cliqueEm(lista, linha2),
                               {QStringLiteral("key"), QStringLiteral("Return")}},
                              Maquina(maquina));
            const bool assentou = QTest::qWaitFor([&] { return escolhida >= 0 && !TeclasRetidas(); }, 15000);
            QTest::qWait(200); // a step handed back twice would land by now
            const int sobOPonteiro = lista->indexAt(lista->viewport()->mapFrom(lista, linha2)).row();
            if (!assentou || atuais.value(0) != 2 || escolhida != sobOPonteiro || lista->currentRow() != sobOPonteiro ||
                (!alt && sobOPonteiro == 2) || movida->value() != umPasso || parada->value() != 0) {
                errada = true;
                QStringList linhas;
                for (int a : std::as_const(atuais))
                    linhas << QString::number(a);
                qWarning("vez %d: assentou %d, atuais %s, escolhida %d, atual %d, sob o ponteiro %d, rolagem %d (um "
                         "passo: %d), de lado %d",
                         vez, assentou, qPrintable(linhas.join(QLatin1Char(','))),
                         escolhida, lista->currentRow(), sobOPonteiro, movida->value(), umPasso, parada->value());
            }
            QTest::qWait(QApplication::doubleClickInterval()); // the next round's first click no double click
        });
    }

    // A step of the wheel and the pointer moved right after it, in one burst: the list moves one step, as given
    // slowly (the toolkit, reading both at once, drops a pointer's motion that another follows).
    void rodaEMovimento_data() { maquinas(); }

    void rodaEMovimento()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        QDialog form;
        form.setWindowTitle(QStringLiteral("Formulário"));
        auto *lista = new QListWidget(&form);
        for (int i = 0; i < 300; ++i)
            lista->addItem(QStringLiteral("Natureza %1").arg(i));
        (new QVBoxLayout(&form))->addWidget(lista);
        form.resize(400, 200);
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QScrollBar *barra = lista->verticalScrollBar();
        enviaPeloServidor({cliqueEm(lista, lista->rect().center(), 5)}, Maquina::Livre);
        QTRY_VERIFY_WITH_TIMEOUT(barra->value() > 0, kEsperaTela);
        QTest::qWait(200);
        const int umPasso = barra->value();

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            barra->setValue(0);
            enviaPeloServidor({cliqueEm(lista, lista->rect().center(), 5) +
                               QStringList{QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("4"),
                                           QStringLiteral("0")}},
                              Maquina(maquina));
            const bool assentou = QTest::qWaitFor([&] { return barra->value() > 0 && !TeclasRetidas(); }, 15000);
            QTest::qWait(200); // a step handed back twice would land by now
            if (!assentou || barra->value() != umPasso) {
                errada = true;
                qWarning("vez %d: assentou %d, rolagem %d (um passo: %d)", vez, assentou, barra->value(), umPasso);
            }
        });
    }
};

// The program reaches the X server through the relay; xdotool, run by the test, reaches it directly.
int main(int argc, char **argv)
{
    if (!UsaTelaReal())
        return 1;
    ComBarramentoProprio(argc, argv);
    DizExcecaoAoTerminar();
    const QByteArray real = qgetenv("DISPLAY");
    xcb_connection_t *c = xcb_connect(real.constData(), nullptr);
    static constexpr char nome[] = "XInputExtension";
    xcb_query_extension_reply_t *xi =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof nome - 1, nome), nullptr);
    const uint8_t opcode = xi && xi->present ? xi->major_opcode : 0;
    std::free(xi);
    xcb_disconnect(c);
    if (!opcode) {
        std::fprintf(stderr, "O servidor X de %s não tem a extensão XInput.\n", real.constData());
        return 1;
    }
    Intermediario intermediario(real.mid(real.indexOf(':') + 1).split('.').value(0).toInt(), opcode);
    const int numero = intermediario.inicia();
    if (numero < 0) {
        std::fprintf(stderr, "Nenhum número de tela livre para o intermediário.\n");
        return 1;
    }
    g_intermediario = &intermediario;
    qputenv("DISPLAY", ":" + QByteArray::number(numero));
    // The relay passes bytes, not the descriptors that shared memory with the server takes.
    qputenv("QT_XCB_NO_MITSHM", "1");
    int resultado;
    {
        QApplication app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
        qputenv("DISPLAY", real);
        tst_QtRodaTelaReal teste;
        QTEST_SET_MAIN_SOURCE_PATH
        resultado = QTest::qExec(&teste, argc, argv);
    }
    g_intermediario = nullptr;
    return resultado;
}

#include "tst_QtRodaTelaReal.moc"
