#pragma once

class QCoreApplication;

// The program speaks to Brazilian members on any machine, whatever its locale: amounts, dates
// and separators in the Brazilian form, typed amounts read the same way, and the toolkit's own
// texts (standard dialogs, context menus) in Portuguese.
namespace RegionalSettings {

// Makes pt_BR the default locale and installs Qt's Portuguese translations into `app`; a
// missing translation file is logged and leaves those texts in English.
void install(QCoreApplication& app);

} // namespace RegionalSettings
