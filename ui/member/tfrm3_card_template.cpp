#include "tfrm3_card_template.h"

#include "ui/member/fitted_picture.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QLabel>
#include <QVBoxLayout>

CardTemplate::CardTemplate()
{
    setObjectName(QStringLiteral("RecCarteirinha"));
    setFixedSize(largura, altura);
    Style::setRole(this, Style::Role::Card);

    // Positions and sizes are the card's own layout, in pixels from its top-left corner.
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(5, 5, 427, 231);
    Image3->setPixmap(Style::picture(QStringLiteral(":/zumlet/carteirinha/fundo.svg"), Image3->size()));

    const auto texto = [this](const char* name, int pixelSize, const QRect& where, Qt::Alignment alignment) {
        QLabel* label = Controls::label(QString(), Style::Role::Text, pixelSize, this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(where);
        label->setAlignment(alignment | Qt::AlignVCenter);
        return label;
    };
    lbFirstName = texto("lbFirstName", 28, QRect(123, 104, 184, 25), Qt::AlignHCenter);
    lbIdent = texto("lbIdent", 28, QRect(137, 172, 189, 25), Qt::AlignLeft);
    lbdhconsulta = texto("lbdhconsulta", 18, QRect(136, 200, 189, 30), Qt::AlignLeft);

    imgPositivo = new QLabel(this);
    imgPositivo->setObjectName(QStringLiteral("imgPositivo"));
    imgPositivo->setGeometry(lbdhconsulta->geometry().right() + 1, 200, 33, 30);
    imgPositivo->setPixmap(Style::picture(QStringLiteral(":/zumlet/carteirinha/positivo.svg"), imgPositivo->size()));

    imgResult = new FittedPicture(QStringLiteral("imgResult"), this);
    imgResult->setGeometry(24, 136, 98, 96);

    RecFoto = new QFrame(this);
    RecFoto->setObjectName(QStringLiteral("RecFoto"));
    RecFoto->setGeometry(311, 10, 114, 136);
    Style::setRole(RecFoto, Style::Role::Card);
    ImgFoto = new FittedPicture(QStringLiteral("ImgFoto"), RecFoto, 3);
    ImgFoto->setImage(Style::picture(QStringLiteral(":/zumlet/carteirinha/sem_foto.svg"), QSize(120, 140)).toImage());
    auto* foto = new QVBoxLayout(RecFoto);
    foto->setContentsMargins(2, 0, 2, 0);
    foto->addWidget(ImgFoto);
}

QImage CardTemplate::render()
{
    ensurePolished();
    if (QLayout* foto = RecFoto->layout())
        foto->activate();
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QWidget::render(&picture);
    return picture;
}
