#include "app/QtMudancaFalada.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// An object of the bus as the bridge names it in an event: the connection that holds it and its path.
struct ObjetoNoBarramento {
    QString conexao;
    QDBusObjectPath caminho;
};

QDBusArgument &operator<<(QDBusArgument &saida, const ObjetoNoBarramento &objeto)
{
    saida.beginStructure();
    saida << objeto.conexao << objeto.caminho;
    saida.endStructure();
    return saida;
}

const QDBusArgument &operator>>(const QDBusArgument &entrada, ObjetoNoBarramento &objeto)
{
    entrada.beginStructure();
    entrada >> objeto.conexao >> objeto.caminho;
    entrada.endStructure();
    return entrada;
}

} // namespace

Q_DECLARE_METATYPE(ObjetoNoBarramento)

namespace gdvorn {

bool DizMudancaDeTexto(QAccessibleEvent *evento)
{
    const bool nome = evento->type() == QAccessible::NameChanged;
    if (!nome && evento->type() != QAccessible::DescriptionChanged)
        return false;
    // The connection Qt's bridge opens to the accessibility bus, by the name it gives it.
    const QDBusConnection barramento(QStringLiteral("a11y"));
    QAccessibleInterface *objeto = evento->accessibleInterface();
    if (!barramento.isConnected() || !objeto || !objeto->isValid())
        return false;
    static const bool registrado = [] {
        qDBusRegisterMetaType<ObjetoNoBarramento>();
        return true;
    }();
    Q_UNUSED(registrado);
    // The paths the bridge gives its objects: the application is the root, any other object its number.
    const QString prefixo = QStringLiteral("/org/a11y/atspi/accessible/");
    const QString caminho = objeto->role() == QAccessible::Application
                                ? prefixo + QStringLiteral("root")
                                : prefixo + QString::number(QAccessible::uniqueId(objeto));
    QDBusMessage mudanca = QDBusMessage::createSignal(caminho, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                      QStringLiteral("PropertyChange"));
    mudanca << (nome ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description")) << 0 << 0
            << QVariant::fromValue(QDBusVariant(objeto->text(nome ? QAccessible::Name : QAccessible::Description)))
            << QVariant::fromValue(ObjetoNoBarramento{barramento.baseService(), QDBusObjectPath(prefixo + QStringLiteral("root"))});
    return barramento.send(mudanca);
}

} // namespace gdvorn
