#include "titled_page.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/controls.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TitledPage::TitledPage(const Names& names, const QString& title)
{
    setObjectName(names.page);
    Style::setRole(this, Style::Role::Page);

    auto* bar = new QFrame(this);
    bar->setObjectName(names.bar);
    bar->setFixedHeight(Style::topBarHeight);
    Style::setRole(bar, Style::Role::TopBar);
    m_back = Controls::button(names.back, QStringLiteral("Voltar"), Style::Role::BarButton, 16, bar);
    m_title = Controls::label(title, Style::Role::BarTitle, 18, bar, QFont::DemiBold);
    m_title->setObjectName(names.title);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 0, 4, 0);
    barLayout->addWidget(m_back);
    barLayout->addWidget(m_title, 1);
    // Balances the back button, so the title stays centred on the bar.
    barLayout->addSpacing(m_back->sizeHint().width());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    AccessibleRoles::titledBy(this, m_title);
    PageArea::closesWithEscape(this, m_back);
}
