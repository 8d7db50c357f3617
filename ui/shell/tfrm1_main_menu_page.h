#pragma once

#include <QWidget>

class MenuEntryRow;
class QFrame;
class QLabel;
class QPushButton;

// The main menu page `LayInicial`: the top bar `myToolBar` with `btMenu`, a small logo and the
// title `MyTitle`, and one row per entry. Tfrm1 gives the entries their behaviour.
class MainMenuPage : public QWidget
{
    Q_OBJECT
public:
    MainMenuPage();

    QFrame* myToolBar;
    QPushButton* btMenu;
    QLabel* MyTitle;

    MenuEntryRow* btContribuicao; // "Mensalidade"
    MenuEntryRow* btZumletAoVivo;
    MenuEntryRow* btInformarNota; // hidden
    MenuEntryRow* btFinanceiro;   // hidden: "Demonstrativo"
    MenuEntryRow* btPerfil;
    MenuEntryRow* btParceiro;  // hidden: "Parceiros"
    MenuEntryRow* btPromocoes; // hidden
    MenuEntryRow* btFaleComAgente;
    MenuEntryRow* btInfor;
    MenuEntryRow* btPrivacidade;
    MenuEntryRow* btSair;
    QLabel* btVersao;
};
