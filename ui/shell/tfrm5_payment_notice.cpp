#include "tfrm5_payment_notice.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/controls.h"
#include "ui/shell/page_area.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PaymentNotice::PaymentNotice() : DimmedPage(QStringLiteral("LayAtencao"), QSize(283, 170))
{
    QFrame* box = caixa();
    lbEmail = Controls::label(QString(), Style::Role::Highlight, 18, box, QFont::DemiBold);
    lbEmail->setObjectName(QStringLiteral("lbEmail"));
    lbEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btOk = Controls::button(QStringLiteral("btOk"), QStringLiteral("Copiar"), Style::Role::Compact, 16, box);
    btOk->setFixedSize(100, 32);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 10);
    layout->setSpacing(0);
    QLabel* titulo = Controls::label(QStringLiteral("Atenção !!!"), Style::Role::Text, 18, box);
    AccessibleRoles::titledBy(this, titulo);
    layout->addWidget(titulo);
    layout->addWidget(Controls::label(QStringLiteral("Utilize:"), Style::Role::Text, 18, box));
    layout->addWidget(lbEmail);
    layout->addWidget(Controls::label(QStringLiteral("para o seu pagamento"), Style::Role::Text, 18, box));
    layout->addSpacing(6);
    layout->addWidget(btOk, 0, Qt::AlignHCenter);

    // The close button lies on the dimmed background, in the page's top-right corner.
    SpeedButton2 =
        Controls::button(QStringLiteral("SpeedButton2"), QStringLiteral("X"), Style::Role::BarButton, 24, this);
    SpeedButton2->setAccessibleName(QStringLiteral("Fechar"));
    SpeedButton2->setFixedSize(44, 44);
    auto* pageLayout = static_cast<QVBoxLayout*>(this->layout());
    pageLayout->insertWidget(0, SpeedButton2, 0, Qt::AlignRight | Qt::AlignTop);
    pageLayout->addSpacing(44);
    PageArea::closesWithEscape(this, SpeedButton2);
}
