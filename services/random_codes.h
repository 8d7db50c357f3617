#pragma once

#include <QString>

// Codes that are mailed to members, drawn from the operating system's secure random source.

// `count` characters, each drawn uniformly from the digits and the ASCII letters of either
// case; a count of 0 or less gives the empty text.
QString GeraCodigo(int count);

// `count` random decimal digits (1 to 9) read as a number and written with at least four
// digits, zero-padded on the left: GeraDigitos(4) is always four digits, 0000 to 9999, each code
// equally likely. A count outside 1 to 9 gives the empty text.
QString GeraDigitos(int count);
