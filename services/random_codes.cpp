#include "random_codes.h"

#include <sodium.h>

namespace {

// The empty text when the random source cannot be opened (no code is better than a guessable one).
QString draw(int count, QLatin1StringView alphabet)
{
    if (count <= 0 || sodium_init() < 0)
        return {};
    QString code;
    code.reserve(count);
    for (int i = 0; i < count; ++i)
        code += alphabet.at(randombytes_uniform(uint32_t(alphabet.size())));
    return code;
}

} // namespace

QString GeraCodigo(int count)
{
    return draw(count, QLatin1StringView("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
}

QString GeraDigitos(int count)
{
    if (count > 9)
        return {};
    const QString digits = draw(count, QLatin1StringView("1234567890"));
    if (digits.isEmpty())
        return {};
    return QStringLiteral("%1").arg(digits.toInt(), 4, 10, QLatin1Char('0'));
}
