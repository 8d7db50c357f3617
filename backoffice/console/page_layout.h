#pragma once

#include "staff_sessions.h"

#include <QString>

#include <optional>

// The chrome of every page: head with the console's own stylesheet, the menu of a signed-in
// staff member with "Sair", the title and a notice. `body` is markup already escaped.
namespace PageLayout {

QString page(const QString& title, const std::optional<StaffSession>& session, const QString& body,
             const QString& notice = QString());
// A form posting to `action` with the session's form token; `inner` is its markup.
QString form(const StaffSession& session, const QString& action, const QString& inner,
             const QString& extraAttributes = QString());
// The stylesheet served at /estilo.css.
QByteArray stylesheet();

} // namespace PageLayout
