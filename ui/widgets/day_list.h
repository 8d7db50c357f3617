#pragma once

class QComboBox;

// Replaces the items with " - " and "01" up to the last day of that month of that year, without
// emitting a change signal; the chosen item stays when the new list has it, else " - " is chosen.
void CarregaDias(QComboBox* lista, int ano, int mes);
