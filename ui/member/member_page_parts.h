#pragma once

#include <QString>

class QBoxLayout;
class QVBoxLayout;
class QWidget;
class TitledPage;

// Pieces shared by the member area's pages.
namespace MemberPageParts {

// A scroll box over the page's body holding a centred column of `width` pixels; returns the
// column's layout. The column widget is the layout's parent widget.
QVBoxLayout* scrolledColumn(TitledPage* page, const QString& scrollName, int width = 320);

// The association's emblem and the title "Zumlet TV" (rounded font, size 48, navy), with the
// object names that page gives them.
void addEmblemTitle(QBoxLayout* layout, QWidget* parent, const QString& imageName, const QString& labelName);

} // namespace MemberPageParts
