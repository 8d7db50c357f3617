#pragma once

#include <QWidget>

class QLabel;

// One row of the main menu (286 x 55): an icon tinted navy and a label. A click on the icon or
// the label emits clicked(); with `linhaInteira` the whole row reacts. The row is reached by Tab
// and Enter or Space on it emits clicked() too.
class MenuEntryRow : public QWidget
{
    Q_OBJECT
public:
    struct Definicao
    {
        QString nome;       // the row, e.g. "btInfor"
        QString nomeRotulo; // its label, e.g. "lbInfor"
        QString icone;      // SVG resource
        QString texto;
        QString subtitulo; // empty: none
        bool linhaInteira = false;
    };

    MenuEntryRow(const Definicao& definicao, QWidget* parent);

    QLabel* rotulo() const { return m_rotulo; }

signals:
    void clicked();

private:
    QLabel* m_rotulo;
};
