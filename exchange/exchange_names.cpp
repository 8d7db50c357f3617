#include "exchange_names.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<ExchangeNames::Kind, const char*>, 4> kEndings{{
    {ExchangeNames::Kind::Upload, ".tmp"},
    {ExchangeNames::Kind::Request, ".ans"},
    {ExchangeNames::Kind::Answer, ".rsp"},
    {ExchangeNames::Kind::Photo, ".png"},
}};

} // namespace

QString ExchangeNames::write() const
{
    for (const auto& [k, ending] : kEndings) {
        if (k == kind)
            return base + QLatin1String(ending);
    }
    return base;
}

bool ExchangeNames::read(const QString& fileName, ExchangeNames* names, QString* reason)
{
    if (fileName.contains(QLatin1Char('/'))) {
        *reason = QStringLiteral("a path, not a file name");
        return false;
    }
    for (const auto& [kind, ending] : kEndings) {
        if (!fileName.endsWith(QLatin1String(ending)))
            continue;
        if (fileName.size() == 4) {
            *reason = QStringLiteral("no base name before %1").arg(QLatin1String(ending));
            return false;
        }
        *names = {fileName.chopped(4), kind};
        return true;
    }
    *reason = QStringLiteral("no .tmp, .ans, .rsp or .png ending");
    return false;
}
