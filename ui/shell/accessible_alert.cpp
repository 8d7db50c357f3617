#include "accessible_alert.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char alertProperty[] = "accessibleAlert";

QAccessibleInterface* alertInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(alertProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

namespace AccessibleAlert {

void mark(QWidget* page)
{
    static const bool installed = [] {
        QAccessible::installFactory(alertInterface);
        return true;
    }();
    (void)installed;
    page->setProperty(alertProperty, true);
}

} // namespace AccessibleAlert
