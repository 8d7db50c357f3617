#pragma once

struct OperationResult;

// Prints why an operation did not go through and gives the command's exit code: Usage for
// input it found wrong, Failure otherwise.
int operationExitCode(const OperationResult& result);
