#pragma once

#include <functional>

class QLabel;
class QWidget;

// What assistive tools are told about the program's own widgets where Qt's defaults mislead a
// screen reader: one interface factory answers for the widgets marked here, for every list
// (named by its caption, not by its current entry) and for every picture label without text
// (decoration, hidden from the tools).
namespace AccessibleRoles {

// Installs the factory; once the application exists, before its first widget. Marking a
// widget installs it too.
void install();

// An alert, read as soon as it is shown, with its accessible name (and description): the message
// page, the wait overlay.
void alert(QWidget* page);
// A window (a frame, named by its window title), not a plain container.
void window(QWidget* window);
// A page whose accessible name is the text `title` shows at the time it is asked.
void titledBy(QWidget* page, const QLabel* title);
// A push button with a press action that calls `press` while the widget is enabled: a
// clickable label or row.
void pushButton(QWidget* widget, std::function<void()> press);

} // namespace AccessibleRoles
