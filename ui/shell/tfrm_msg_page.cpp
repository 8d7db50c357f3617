#include "tfrm_msg_page.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/controls.h"
#include "ui/shell/page_area.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

MessagePage::MessagePage()
{
    setObjectName(QStringLiteral("LayMsg"));
    Style::setRole(this, Style::Role::Page);
    AccessibleRoles::alert(this);

    lbBack = Controls::label(QStringLiteral("X"), Style::Role::Text, 20, this);
    lbBack->setObjectName(QStringLiteral("lbBack"));
    lbBack->setAccessibleName(QStringLiteral("Fechar"));
    lbBack->setFixedSize(40, 40);
    PageArea::closesWithEscape(this, lbBack);

    lbTitulo = Controls::label(QStringLiteral("Ops!"), Style::Role::Text, 26, this, QFont::DemiBold);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbTitulo->setWordWrap(true);

    lbText = Controls::label(QStringLiteral("Obrigado !"), Style::Role::Text, 20, this);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbText->setWordWrap(true);

    auto* interno = new QVBoxLayout;
    interno->setContentsMargins(30, 20, 30, 20);
    interno->setSpacing(16);
    interno->addWidget(lbTitulo);
    interno->addWidget(lbText, 1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lbBack, 0, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(interno, 1, 0);
    grid->setRowMinimumHeight(2, 20);
    grid->setRowStretch(1, 1);
}
