/*
 * Builds groups of widgets that a page adds to itself: a scroll box with a centred column, and an
 * emblem with a title under it. The column's layout goes back to the caller, who can hand it to
 * addEmblemTitle and append more widgets below.
 */
#include "member_page_parts.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "ui/shell/titled_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace MemberPageParts {

QVBoxLayout* scrolledColumn(TitledPage* page, const QString& scrollName, int width)
{
    QScrollArea* scroll = Controls::pageScroll(scrollName, page);
    QVBoxLayout* layout = Controls::centredColumn(scroll, width, QMargins(0, 12, 0, 10), 10);
    page->body()->addWidget(scroll);
    return layout;
}

void addEmblemTitle(QBoxLayout* layout, QWidget* parent, const QString& imageName, const QString& labelName)
{
    // `parent` owns the new widgets and deletes them; the layout only places them.
    auto* emblema = new QLabel(parent);
    emblema->setObjectName(imageName);
    emblema->setPixmap(Style::picture(QStringLiteral(":/zumlet/logo.svg"), QSize(90, 90)));
    emblema->setAlignment(Qt::AlignCenter);
    layout->addWidget(emblema);
    QLabel* titulo = Controls::label(QStringLiteral("Zumlet TV"), Style::Role::Text, 48, parent);
    titulo->setObjectName(labelName);
    titulo->setFont(Style::roundedFont(48));
    layout->addWidget(titulo);
}

} // namespace MemberPageParts
