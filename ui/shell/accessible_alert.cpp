#include "accessible_alert.h"

#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace {

// The marked pages, by address. The factory is asked about every object that gets an accessible
// interface, also those of libraries built without type information (the web engine's), which
// must not even be cast: only an address found here is taken as a widget.
QSet<const QObject*>& alertPages()
{
    static QSet<const QObject*> pages;
    return pages;
}

QAccessibleInterface* alertInterface(const QString&, QObject* object)
{
    if (!alertPages().contains(object))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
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
    if (alertPages().contains(page))
        return;
    alertPages().insert(page);
    QObject::connect(page, &QObject::destroyed, [](QObject* gone) { alertPages().remove(gone); });
}

} // namespace AccessibleAlert
