#pragma once

class QComboBox;

// Replaces the items with " - " and "01" up to the last day of that month of that year.
void CarregaDias(QComboBox* lista, int ano, int mes);
