// The main of a test of the exception road: the process set up as the
// program's main sets it up, and the program's own application object (the
// road runs through it), over the program name alone.
#pragma once

#include <QtTest>

#include "app/application.h"
#include "tests/app/window_fixture.h"

#define NEWTON3_APPLICATION_TEST_MAIN(TestObject)                  \
  int main(int argc, char** argv) {                                \
    newton3::testing::PrepareWindowTestProcess();                  \
    int applicationArgc = 1;                                       \
    newton3::app::TApplication application(applicationArgc, argv); \
    TestObject test;                                               \
    return QTest::qExec(&test, argc, argv);                        \
  }
