#pragma once

#include "ui/shell/dimmed_page.h"

class ClickFilter;
class QLabel;
class QProgressBar;

// The progress overlay of the update window: the black layer `RecFtpBackgroud` (80 %) over the
// whole window and in its centre the white panel `recFtpProgress` with `lbApk`, the progress
// bar `ProgressBar1` and the link `lbCancelar` "Cancelar". Only "Cancelar" acts while it shows.
class UpdateProgress : public DimmedPage
{
    Q_OBJECT
public:
    explicit UpdateProgress(QWidget* window);

    QLabel* lbApk;
    QProgressBar* ProgressBar1;
    QLabel* lbCancelar;
    ClickFilter* cliqueCancelar;
};
