#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPointer>

namespace {

struct Marked
{
    QAccessible::Role role;
    QPointer<const QLabel> title;
    std::function<void()> press;
};

// The marked widgets, by address. The factory is asked about every object that gets an
// accessible interface, also those of libraries built without type information (the web
// engine's), which must not even be cast: only an address found here, or a class name Qt gives
// for its own widgets, is taken as a widget of that class.
QHash<const QObject*, Marked>& marked()
{
    static QHash<const QObject*, Marked> widgets;
    return widgets;
}

class MarkedInterface : public QAccessibleWidget
{
public:
    MarkedInterface(QWidget* widget, const Marked& how)
        : QAccessibleWidget(widget, how.role), m_title(how.title), m_press(how.press)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_title)
            return m_title->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_press && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && m_press && widget()->isEnabled())
            m_press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QPointer<const QLabel> m_title;
    std::function<void()> m_press;
};

// A list named by its caption (on Linux Qt names a list by its current entry), whose value is the
// current entry; its one child is the list that opens.
class CaptionedList : public QAccessibleWidget
{
public:
    explicit CaptionedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// A picture that only decorates: present, but neither visible nor showing to the tools, which
// skip it.
class Decoration : public QAccessibleWidget
{
public:
    explicit Decoration(QWidget* label) : QAccessibleWidget(label, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

bool decorates(const QLabel* label)
{
    return label->text().isEmpty() && !label->pixmap().isNull() && label->accessibleName().isEmpty();
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    const auto it = marked().constFind(object);
    if (it != marked().constEnd())
        return new MarkedInterface(static_cast<QWidget*>(object), *it);
    if (className == QLatin1String("QComboBox"))
        return new CaptionedList(static_cast<QComboBox*>(object));
    if (className == QLatin1String("QLabel") && decorates(static_cast<QLabel*>(object)))
        return new Decoration(static_cast<QWidget*>(object));
    return nullptr;
}

void mark(QWidget* widget, Marked how)
{
    AccessibleRoles::install();
    if (!marked().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { marked().remove(gone); });
    marked().insert(widget, std::move(how));
    // While a screen reader listens, Qt makes an interface as soon as a widget changes (its
    // name, its text), which may be before the widget was marked: that one goes, and the next
    // question gets the marked one.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace

namespace AccessibleRoles {

void install()
{
    // Qt asks the factory installed last first: after the application's own, which it overrides.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

void alert(QWidget* page)
{
    mark(page, {QAccessible::AlertMessage, nullptr, nullptr});
}

void window(QWidget* window)
{
    mark(window, {QAccessible::Window, nullptr, nullptr});
}

void titledBy(QWidget* page, const QLabel* title)
{
    mark(page, {QAccessible::Pane, title, nullptr});
}

void pushButton(QWidget* widget, std::function<void()> press)
{
    mark(widget, {QAccessible::PushButton, nullptr, std::move(press)});
}

} // namespace AccessibleRoles
