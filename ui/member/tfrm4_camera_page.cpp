/*
 * Builds the camera page once, in its constructor: a viewfinder above a button that starts
 * disabled, both left as public members for the code that drives the camera.
 */
#include "tfrm4_camera_page.h"

#include "ui/member/fitted_picture.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QPushButton>
#include <QVBoxLayout>

CameraPage::CameraPage()
    : TitledPage({QStringLiteral("LayCamera"), QStringLiteral("ToolBarCamera"), QStringLiteral("btBackCamera"),
                  QStringLiteral("lbTituloCamera")},
                 QStringLiteral("Câmera"))
{
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(10, 10, 10, 10);
    coluna->setSpacing(10);
    VideoCamera = new FittedPicture(QStringLiteral("VideoCamera"), this);
    VideoCamera->setAccessibleName(QStringLiteral("Visor da câmera"));
    // Stretch 1 gives the viewfinder the height left over by the 46-pixel button, the 10-pixel
    // margins and the spacing.
    coluna->addWidget(VideoCamera, 1);
    btTirarFoto =
        Controls::button(QStringLiteral("btTirarFoto"), QStringLiteral("Tirar foto"), Style::Role::Primary, 16, this);
    btTirarFoto->setFixedHeight(46);
    // Enabled once the camera is ready to take a picture.
    btTirarFoto->setEnabled(false);
    coluna->addWidget(btTirarFoto);
    body()->addLayout(coluna);
}
