#pragma once

#include <QString>

// Every value a page shows goes through here, so that no text of a member, a partner or a
// staff member becomes markup.
namespace Html {

// & < > " ' as character references.
QString escape(const QString& text);

} // namespace Html
