#pragma once

#include <QtGlobal>

// The largest answer and photo files the program downloads; the back office keeps its answers
// within them.
inline constexpr qint64 LimiteResposta = 8 * 1024 * 1024;
inline constexpr qint64 LimiteFoto = 5 * 1024 * 1024;
