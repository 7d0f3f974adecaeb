#pragma once
// Runs part of a test in a child process, as a program that may end abruptly (a kill, a power cut): the
// child gets a connection of its own (the parent closes its connection before), and the parent reads
// how the child ended.

#include "app/base/Database.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace gdvorn::test {

// Runs `corpo` in a forked child that then ends with 0 (or with the code it gives to _exit itself).
// Returns the child's exit code, or -1 when it did not end by itself or could not be started.
inline int emProcessoFilho(const std::function<void()> &corpo)
{
    const pid_t filho = fork();
    if (filho == 0) {
        corpo();
        _exit(0);
    }
    if (filho < 0)
        return -1;
    int estado = 0;
    if (waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

// Another session of the program on the data folder `pasta` for the life of the object: a forked child with a
// connection of its own on it, open and idle, until the object goes (the parent closes its own connection on
// that folder before, as the child must not share its descriptors). pid() is 0 when it could not be started.
class OutraSessao {
public:
    explicit OutraSessao(const QString &pasta)
    {
        int pronta[2];
        if (::pipe(pronta) != 0 || ::pipe(m_fim) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            ::close(m_fim[1]);
            openDatabase(pasta, QStringLiteral("OutraSessao"));
            char c = 1;
            if (::write(pronta[1], &c, 1) == 1)
                while (::read(m_fim[0], &c, 1) > 0) {
                }
            _exit(0);
        }
        ::close(pronta[1]);
        ::close(m_fim[0]);
        char c = 0;
        if (m_pid < 0 || ::read(pronta[0], &c, 1) != 1)
            m_pid = 0;
        ::close(pronta[0]);
    }
    ~OutraSessao() { encerra(); }
    OutraSessao(const OutraSessao &) = delete;
    OutraSessao &operator=(const OutraSessao &) = delete;
    pid_t pid() const { return m_pid; }
    // Ends the session, as its program ending does.
    void encerra()
    {
        if (m_fim[1] >= 0)
            ::close(m_fim[1]);
        m_fim[1] = -1;
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
    int m_fim[2] = {-1, -1};
};

} // namespace gdvorn::test
