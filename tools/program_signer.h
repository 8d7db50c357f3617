#pragma once

#include <QByteArray>
#include <QString>

// Writes PROGRAM.sig beside the program file: the detached Ed25519 signature (64 raw bytes) of
// every byte of the file, made with the publisher's secret key.
bool signProgram(const QString& programPath, const QByteArray& secretKey, QString* error);
