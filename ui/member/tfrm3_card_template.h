#pragma once

#include <QFrame>
#include <QImage>

class FittedPicture;
class QLabel;

// The card template `RecCarteirinha` of Tfrm3: a 437 x 241 card that is never shown as a page.
// Tfrm3 fills its controls and renders it into a picture.
class CardTemplate : public QFrame
{
    Q_OBJECT
public:
    static constexpr int largura = 437;
    static constexpr int altura = 241;

    CardTemplate();

    // The card with all its controls as they are now, at its own size.
    QImage render();

    QLabel* Image3; // the card background
    QLabel* lbFirstName;
    QLabel* lbIdent;
    QLabel* lbdhconsulta;
    QLabel* imgPositivo;
    FittedPicture* imgResult; // the QR code
    QFrame* RecFoto;
    FittedPicture* ImgFoto;
};
