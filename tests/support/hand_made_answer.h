#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

// Plays the back office for the next request of the FTP root folder `root` with a hand-made
// answer (and photo, when given), to show the program answers that ours never writes: takes the
// first request of the inbox and, `delayMs` later, renames `answer` into the outbox under its
// name. True when it answered within 15 s.
QFuture<bool> answerNextRequestWith(const QString& root, const QByteArray& answer, int delayMs = 0,
                                    const QByteArray& photo = QByteArray());
