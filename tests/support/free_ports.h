#pragma once

#include <QStringList>

// A run of consecutive TCP ports: first to last, both included; first == 0 means none.
struct PortRange
{
    int first = 0;
    int last = 0;
    bool isEmpty() const { return first == 0; }
};

// A port that is free on `address` right now (the kernel's choice); 0 when none could be had.
int freePort(const QString& address);
// `count` consecutive ports below the kernel's ephemeral range that are free on every address
// right now; empty when none were found. For servers that must be told their ports in advance.
PortRange freePortRange(int count, const QStringList& addresses);
