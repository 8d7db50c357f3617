/*
 * Sends synthetic input to widgets and reads the page area's state from the direct children of
 * LayPrincipal(). Nothing is cached between calls, so each lookup reflects the widgets as they are
 * at that moment. The input functions do not wait for a page change; aguardaSlides() does that
 * afterwards.
 */
#include "ui_driver.h"

#include "ui/shell/page_area.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace UiDriver {

PageArea* mostraJanelaComArea(QWidget& janela)
{
    // The window owns the area as its parent, so the caller must not delete it.
    auto* area = new PageArea(&janela);
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    janela.resize(440, 640);
    janela.show();
    return area;
}

void digita(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // For "Zé1" the Z and the 1 go as key clicks, the é (U+00E9) as a single event.
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void clica(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void rodaRoda(QWidget* widget, int notches)
{
    QWidget* janela = widget->window();
    const QPointF local = widget->mapTo(janela, widget->rect().center());
    // One step is 120, so -2 notches give an angle delta of -240.
    QWheelEvent roda(local, janela->mapToGlobal(local), QPoint(),
                     QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // Only an event from the platform goes on to the parents of a widget that ignores it.
    QSpontaneKeyEvent::setSpontaneous(&roda);
    // windowHandle() is null until the window has a native handle, so the window must have been
    // shown before.
    qApp->notify(janela->windowHandle(), &roda);
}

QWidget* pagina(PageArea& area, const QString& name)
{
    QWidget* page = area.LayPrincipal()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    return page && page->isVisible() ? page : nullptr;
}

QList<QWidget*> todasAsPaginas(const PageArea& area, const QWidget& janela)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName().isEmpty() || w == &janela)
            continue;
        // Parentless widgets count just while hidden, as a visible one is a window of its own;
        // menus are excluded because they too can be hidden top-level widgets.
        if (w->parentWidget() == area.LayPrincipal()
            || (!w->parentWidget() && !w->isVisible() && !w->inherits("QMenu")))
            found << w;
    }
    return found;
}

void umaLinhaPorPagina(const QList<QWidget*>& paginas, std::initializer_list<const char*> obrigatorias)
{
    QTest::addColumn<QString>("page");
    QStringList names;
    for (QWidget* page : paginas)
        names << page->objectName();
    // allWidgets() promises no order, so sorting keeps the rows in the same order between runs.
    names.sort();
    // A missing name leaves the function before any row is added, and the failure lists the names
    // found.
    for (const char* name : obrigatorias)
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(QLatin1Char(' '))));
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

QWidget* porNome(const QList<QWidget*>& paginas, const QString& name)
{
    for (QWidget* page : paginas) {
        if (page->objectName() == name)
            return page;
    }
    return nullptr;
}

QWidget* paginaNoTopo(PageArea& area)
{
    const auto pages = area.LayPrincipal()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Children are kept in stacking order: the last one lies on top.
    for (auto it = pages.crbegin(); it != pages.crend(); ++it)
        if ((*it)->isVisible())
            return *it;
    return nullptr;
}

bool aguardaSlides(PageArea& area, int timeoutMs)
{
    // Hidden pages are ignored and an area without a visible page passes at once, so the slide
    // must have started before this call.
    return QTest::qWaitFor(
        [&area] {
            const auto pages = area.LayPrincipal()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            for (QWidget* page : pages)
                if (page->isVisible() && page->x() != 0)
                    return false;
            return true;
        },
        timeoutMs);
}

} // namespace UiDriver
