#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A page under the navy top bar (Style::topBarHeight high) that holds a "Voltar" button on its
// left and a khaki title in its centre; the body below it is beige. The screen class gives the
// page, the bar, the button and the title the names of its own controls and connects the button.
// The title names the page for assistive tools; Escape presses "Voltar".
class TitledPage : public QWidget
{
    Q_OBJECT
public:
    struct Names
    {
        QString page;  // e.g. "LayTexto"
        QString bar;   // e.g. "ToolBarTexto"
        QString back;  // e.g. "SpeedButton4"
        QString title; // e.g. "lbTextoTitulo"
    };

    TitledPage(const Names& names, const QString& title);

    QPushButton* backButton() const { return m_back; }
    QLabel* title() const { return m_title; }
    // The body's layout, below the bar.
    QVBoxLayout* body() const { return m_body; }

private:
    QPushButton* m_back;
    QLabel* m_title;
    QVBoxLayout* m_body;
};
