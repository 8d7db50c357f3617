#pragma once

#include "backoffice/operation_problem.h"

// What an operation came to. Invalid: the input itself is wrong (a usage error at the command
// line); Refused: the store's state forbids it (no such member, a duplicate); Failed: the store
// or a file failed. Only Done changed anything, and only Done wrote an audit row.
struct OperationResult
{
    enum class Outcome { Done, Invalid, Refused, Failed };

    Outcome outcome = Outcome::Done;
    OperationProblem problem; // none when Done

    bool ok() const { return outcome == Outcome::Done; }
    // The command line's text of the problem.
    QString reason() const { return problem.english(); }
    // Gives a result of a derived kind, which adds fields of its own, the outcome of `other`.
    void take(const OperationResult& other)
    {
        outcome = other.outcome;
        problem = other.problem;
    }

    static OperationResult done() { return {}; }
    static OperationResult invalid(const OperationProblem& problem) { return {Outcome::Invalid, problem}; }
    static OperationResult refused(const OperationProblem& problem) { return {Outcome::Refused, problem}; }
    // A failure in the store's or the system's own words.
    static OperationResult failed(const QString& detail)
    {
        return {Outcome::Failed, OperationProblem::of(OperationProblem::Rule::Failure, {detail})};
    }
    static OperationResult failed(const OperationProblem& problem) { return {Outcome::Failed, problem}; }
};
