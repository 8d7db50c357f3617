#pragma once

#include "tests/support/ftp_test_server.h"

#include <QCoreApplication>
#include <QtTest>

// Runs the Qt Test class T, constructed with a server kind, once against each FTP server of
// the tests; returns the number of failures of both runs. A run whose server cannot start
// here skips itself in its initTestCase (see FtpTestServer::unavailableReason).
template<typename T>
int runAgainstEachFtpServer(int argc, char** argv)
{
    int failures = 0;
    for (const FtpServerKind kind : {FtpServerKind::Pyftpdlib, FtpServerKind::Vsftpd}) {
        T test(kind);
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

// The main() of such a test, like QTEST_GUILESS_MAIN.
#define FTP_SERVERS_TEST_MAIN(TestClass)                                                                               \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        return runAgainstEachFtpServer<TestClass>(argc, argv);                                                         \
    }
