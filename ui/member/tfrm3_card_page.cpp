#include "tfrm3_card_page.h"

#include "ui/member/fitted_picture.h"
#include "ui/shell/controls.h"

#include <QScrollArea>
#include <QVBoxLayout>

CardPage::CardPage()
    : TitledPage({QStringLiteral("LayCarteirinha"), QStringLiteral("ToolBarCarteirinha"), QStringLiteral("btBack3"),
                  QStringLiteral("lbTituloCarteirinha")},
                 QStringLiteral("Carteirinha"))
{
    QScrollArea* scroll = Controls::pageScroll(QStringLiteral("ScrollCarteirinha"), this);
    auto* conteudo = new QWidget;
    scroll->setWidget(conteudo);
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(10, 10, 10, 10);
    ImgCarteirinha = new FittedPicture(QStringLiteral("ImgCarteirinha"), conteudo);
    ImgCarteirinha->setAccessibleName(QStringLiteral("Carteirinha"));
    layout->addWidget(ImgCarteirinha);
    body()->addWidget(scroll);
}
