#pragma once

// Several test files in one program (tests/CMakeLists.txt): each file's QTEST_MAIN registers its test under
// the file's name instead of defining main, and the program runs the test that GDVORN_TESTE names.
// Included before the files, at namespace scope, with what the moc output of a test includes.

#include <QtCore/qbytearray.h>
#include <QtCore/qmetatype.h>
#include <QtTest/qtest.h>

#include <memory>

namespace gdvorn::test {
bool RegistraTeste(const char *arquivo, int (*principal)(int argc, char *argv[]));
}

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    static int gdvorn_principal(int argc, char *argv[]) \
    { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    [[maybe_unused]] static const bool gdvorn_registrado = ::gdvorn::test::RegistraTeste(__FILE__, gdvorn_principal);

// The application object a test gets unless its file chooses another; put back after each file, since a
// file that chooses one redefines QTEST_MAIN_SETUP for the files after it.
#if defined(QT_WIDGETS_LIB)
#define GDVORN_QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(QApplication) QTEST_DISABLE_KEYPAD_NAVIGATION
#elif defined(QT_GUI_LIB)
#define GDVORN_QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(QGuiApplication)
#else
#define GDVORN_QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(QCoreApplication)
#endif
