#pragma once

#include "rules/birth_date.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

// The birth date as three boxes side by side, "Ano *", "Mês" and "Dia" (`RectAnox`, `RectMes`,
// `RectDia`), each with its drop-down list (`cbAno`, `cbMes`, `cbDia`) and a hidden holder of
// the value chosen (`lbAno`, `lbMes`, `lbDia`). A holder takes its list's entry only when the
// member picks one from the open list or steps to one with the keyboard: a wheel turned over a
// list scrolls the page and changes nothing.
class BirthDateFields : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        // What the holders hold before the member chooses.
        QString ano;
        QString mes;
        QString dia;
        // The first entry of the month list: no month chosen.
        QString semMes;
        // While the year holder holds no year, the year the list shows decides the days of February.
        bool anoDaLista = false;
    };

    BirthDateFields(const Options& options, QWidget* parent);

    // Holds the eight digits year, month, day and selects them in the lists.
    void mostra(const QString& nascimento);
    // The date the holders make.
    BirthDate data() const;

    QLabel* lbAno;
    QLabel* lbMes;
    QLabel* lbDia;
    QComboBox* cbAno;
    QComboBox* cbMes;
    QComboBox* cbDia;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* box(const QString& name, const QString& caption, QLabel** holder, QComboBox** list);
    void cbAnoClosePopup();
    void cbMesClosePopup();
    void cbDiaClosePopup();
    // The days of the month held, in the year held (or the one the list shows).
    void carregaDias();

    bool m_anoDaLista;
};
