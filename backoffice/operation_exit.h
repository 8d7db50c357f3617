#pragma once

class QString;
struct OperationResult;

// Prints why an operation did not go through and gives the command's exit code: Usage for
// input it found wrong, Failure otherwise.
int operationExitCode(const OperationResult& result);

// Prints `done` when the operation went through, or why it did not; gives the exit code.
int finishOperation(const OperationResult& result, const QString& done);
