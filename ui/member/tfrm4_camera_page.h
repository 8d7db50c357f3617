#pragma once

#include "ui/shell/titled_page.h"

class FittedPicture;

// The camera page of the profile photo (`LayCamera`, "Voltar" `btBackCamera` cancels): the
// camera's picture in a viewfinder and the button that takes the photo.
class CameraPage : public TitledPage
{
    Q_OBJECT
public:
    CameraPage();

    FittedPicture* VideoCamera;
    QPushButton* btTirarFoto;
};
