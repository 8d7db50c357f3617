#include "tfrm5_wait_overlay.h"

#include "ui/shell/activity_indicator.h"
#include "ui/shell/controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

WaitOverlay::WaitOverlay() : DimmedPage(QStringLiteral("LayAguarde"), QSize(285, 87))
{
    setBloqueiaTeclado(true);
    setAccessibleName(QStringLiteral("Aguarde..."));
    QFrame* box = caixa();
    AniIndicator1 = new ActivityIndicator(box);
    AniIndicator1->setObjectName(QStringLiteral("AniIndicator1"));
    AniIndicator1->setTint(Style::navy());
    AniIndicator1->setFixedSize(44, 44);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(16);
    layout->addWidget(AniIndicator1);
    layout->addWidget(Controls::label(QStringLiteral("Aguarde..."), Style::Role::Text, 18, box), 1);
}
