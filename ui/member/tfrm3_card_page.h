#pragma once

#include "ui/shell/titled_page.h"

class FittedPicture;

// The member card page `LayCarteirinha` of Tfrm3: "Voltar" (`btBack3`) and, in a scroll box
// with 10 pixels of padding, the picture of the card `ImgCarteirinha`, scaled to fit.
class CardPage : public TitledPage
{
    Q_OBJECT
public:
    CardPage();

    FittedPicture* ImgCarteirinha;
};
