#pragma once

#include <QString>

// What an operation came to. Invalid: the input itself is wrong (a usage error at the command
// line); Refused: the store's state forbids it (no such member, a duplicate); Failed: the store
// or a file failed. Only Done changed anything, and only Done wrote an audit row.
struct OperationResult
{
    enum class Outcome { Done, Invalid, Refused, Failed };

    Outcome outcome = Outcome::Done;
    QString reason; // empty when Done

    bool ok() const { return outcome == Outcome::Done; }
    // Gives a result of a derived kind, which adds fields of its own, the outcome of `other`.
    void take(const OperationResult& other)
    {
        outcome = other.outcome;
        reason = other.reason;
    }

    static OperationResult done() { return {}; }
    static OperationResult invalid(const QString& reason) { return {Outcome::Invalid, reason}; }
    static OperationResult refused(const QString& reason) { return {Outcome::Refused, reason}; }
    static OperationResult failed(const QString& reason) { return {Outcome::Failed, reason}; }
};
