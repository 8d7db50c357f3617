#pragma once

#include <QList>
#include <QString>

#include <initializer_list>

class PageArea;
class QWidget;

// Drives real widgets the way a member does, for the screen tests.
namespace UiDriver {

// Fills the window with a page area, gives it the main window's size (440 x 640) and shows it.
PageArea* mostraJanelaComArea(QWidget& janela);
// Types the text into the widget: ASCII with key clicks, any other character as one key
// event carrying it (key clicks abort on non-ASCII text).
void digita(QWidget* widget, const QString& text);
// Presses and releases the left button in the widget's centre.
void clica(QWidget* widget);
// Turns the mouse wheel `notches` steps (positive: away from the member) over the widget's
// centre, handed to its window as the platform hands it: what the widget leaves goes on to the
// widgets below it.
void rodaRoda(QWidget* widget, int notches);
// The page of that name while it is inside the page area, else null.
QWidget* pagina(PageArea& area, const QString& name);
// Every page of the program: those shown in the area and those put aside (hidden, without a
// parent) by their screens, found rather than listed; `janela` (the main window) is none.
QList<QWidget*> todasAsPaginas(const PageArea& area, const QWidget& janela);
// Adds the column "page" and one data row per page of `paginas`, by name, after checking that
// the pages `obrigatorias` are among them (the pages are found at all).
void umaLinhaPorPagina(const QList<QWidget*>& paginas, std::initializer_list<const char*> obrigatorias);
// The page of `paginas` of that name, or null.
QWidget* porNome(const QList<QWidget*>& paginas, const QString& name);
// The page lying on top of the others, or null when none is shown.
QWidget* paginaNoTopo(PageArea& area);
// Waits until every page in the area has ended its slide (pages sliding out are gone).
bool aguardaSlides(PageArea& area, int timeoutMs = 5000);

} // namespace UiDriver
