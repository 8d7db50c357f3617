#pragma once

#include <QString>

// How a replacement of the program file ended.
struct SwapResult
{
    bool started = false; // the new program runs; the caller ends this process
    QString reason;       // for the member, when it did not
};

// True when the running executable is the program file `programPath` of the working folder and
// the member may replace it (the file and its folder are writable). A copy installed elsewhere
// is updated by its package instead.
bool isReplaceableProgram(const QString& runningExecutable, const QString& programPath);

// Replaces the program file `name` in the folder of `downloaded` by that downloaded file and
// starts it, detached, in that folder: a stale "__" + name of an earlier update is removed, the
// running file is put aside as "__" + name, the downloaded file takes its place with the
// owner's execute bit. On any failure the old program is put back, the downloaded file is
// removed and nothing is started.
SwapResult TrocaExecutavel(const QString& name, const QString& downloaded);
