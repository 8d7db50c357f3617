#pragma once

class QWidget;

// Gives a page the role of an alert for assistive tools, so that a screen reader reads its
// accessible name (and description) as soon as the page is shown: the message page, the wait
// overlay. Qt gives a plain widget no role of its own; this installs, once, an interface
// factory that answers for the marked widgets.
namespace AccessibleAlert {

void mark(QWidget* page);

} // namespace AccessibleAlert
