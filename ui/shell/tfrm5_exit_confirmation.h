#pragma once

#include "ui/shell/dimmed_page.h"

class QPushButton;

// The exit confirmation `LaySair` of Tfrm5: "Deseja sair ?" with `btSim` and `btNao`.
class ExitConfirmation : public DimmedPage
{
    Q_OBJECT
public:
    ExitConfirmation();

    QPushButton* btSim;
    QPushButton* btNao;
};
