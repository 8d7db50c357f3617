#pragma once

#include <QWidget>

class QFrame;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class UpdateProgress;

// The update window of TfrmUpdate, a window of its own: the panel `rect_update` with the
// download picture and its arrow `img_seta`, the title `lbl_titulo`, the text `lbl_texto` and,
// at the bottom, the navy bar `rect_botao` holding `btn_update` "Atualizar agora"; over them,
// hidden at start, the progress overlay. The panel and the overlay always have the window's
// size; the panel's position is what the entrance animation moves.
class UpdateOffer : public QWidget
{
    Q_OBJECT
public:
    UpdateOffer();

    QFrame* rect_update;
    QLabel* img_seta;
    QLabel* lbl_titulo;
    QLabel* lbl_texto;
    QFrame* rect_botao;
    QPushButton* btn_update;
    UpdateProgress* progresso;

    // The opacity of each control that fades in (and of the bar while the button is pressed).
    QGraphicsOpacityEffect* opacidadeSeta;
    QGraphicsOpacityEffect* opacidadeTitulo;
    QGraphicsOpacityEffect* opacidadeTexto;
    QGraphicsOpacityEffect* opacidadeBotao;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
