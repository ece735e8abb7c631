#pragma once
// A test main that builds the application object first, as the program does.

#include <QTest>

#include "vcl/form.h"

#define RESOLVENTE_GUI_TEST_MAIN(TestClass)        \
    int main(int argc, char** argv) {              \
        vcl::TApplication application(argc, argv); \
        TestClass test;                            \
        return QTest::qExec(&test, argc, argv);    \
    }
