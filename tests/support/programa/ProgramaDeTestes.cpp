#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using Principal = int (*)(int, char *[]);

std::map<std::string, Principal> &testes()
{
    static std::map<std::string, Principal> registrados;
    return registrados;
}

// "…/tests/app/tst_Foo.cpp" -> "tst_Foo"
std::string nomeDoArquivo(const char *arquivo)
{
    std::string nome(arquivo);
    const auto barra = nome.find_last_of('/');
    if (barra != std::string::npos)
        nome.erase(0, barra + 1);
    const auto ponto = nome.rfind('.');
    if (ponto != std::string::npos)
        nome.erase(ponto);
    return nome;
}

} // namespace

namespace gdvorn::test {
bool RegistraTeste(const char *arquivo, Principal principal);
}

bool gdvorn::test::RegistraTeste(const char *arquivo, Principal principal)
{
    return testes().emplace(nomeDoArquivo(arquivo), principal).second;
}

// The environment, not the arguments, names the test: a test that starts its own program again (with a test
// function's name as argument) starts the same test.
int main(int argc, char *argv[])
{
    const char *nome = std::getenv("GDVORN_TESTE");
    const auto teste = nome ? testes().find(nome) : testes().end();
    if (teste == testes().end()) {
        std::fprintf(stderr, "Diga em GDVORN_TESTE qual teste rodar:\n");
        for (const auto &[registrado, principal] : testes())
            std::fprintf(stderr, "  %s\n", registrado.c_str());
        return 2;
    }
    return teste->second(argc, argv);
}
