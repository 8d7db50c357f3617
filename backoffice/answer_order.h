#pragma once

#include <QtGlobal>

// Which waiting request goes first. While every waiting request arrived within the last
// CongestedAfterMs, the oldest goes first, so that none is overtaken for long. Once one has
// waited longer, the back office is behind: a program polls for its answer for about 9 s, so
// the freshest go first (they can still be answered in time) and the older ones follow.
namespace AnswerOrder {

constexpr qint64 CongestedAfterMs = 3000;

inline bool freshestFirst(qint64 oldestArrivalMs, qint64 nowMs)
{
    return nowMs - oldestArrivalMs > CongestedAfterMs;
}

} // namespace AnswerOrder
