#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

class QApplication;
class QWidget;

// The look of every screen in one place: colours, fonts, pictures and the application's style
// sheet. Controls take their look from the sheet through their role (setRole); no control
// carries a style sheet of its own.
namespace Style {

QColor navy();     // claNavy
QColor khaki();    // claKhaki
QColor beige();    // claBeige
QColor teal();     // claTeal
QColor darkBlue(); // claDarkblue
QColor red();      // claRed

// Height of the navy top bar of the main menu and of every titled page.
inline constexpr int topBarHeight = 50;

// The screens' font at a pixel size; families fall back where the first is not installed.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
// The rounded title font ("Arial Rounded MT", or the closest installed sans-serif).
QFont roundedFont(int pixelSize);

// The fixed-pitch font of statements ("Courier New", or the closest installed one).
QFont fixedFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// The colour of a highlighted statement line (credits and bonus).
QColor statementHighlight();

// Renders an SVG resource at `size` (aspect ratio kept, centred); with a valid `tint` every
// drawn pixel takes that colour. A missing resource gives a transparent picture.
QPixmap picture(const QString& resource, const QSize& size, const QColor& tint = QColor());

// What a control is on its page; the style sheet gives each role its look.
enum class Role {
    Page,         // beige page background (also of a scroll area's contents)
    TopBar,       // the navy bar on top of a page
    BarButton,    // white text on the bar, no frame ("Voltar", the menu button, a close "X")
    BarTitle,     // khaki title on the bar
    Text,         // navy text
    Highlight,    // teal text (the e-mail address of the payment notice)
    MenuLabel,    // navy label of a menu entry, greyed while disabled
    Primary,      // rounded navy button with khaki text ("Entrar")
    Secondary,    // rounded khaki button with navy text ("Ainda não sou amigo")
    Compact,      // small navy button with khaki text ("Copiar")
    DialogButton, // navy text without a frame, in a white box ("Sim", "Não")
    EntryBox,     // white rounded box with a navy border around an entry
    WhiteBox,     // white rounded box of an overlay
    TextFrame,    // white box with a navy border around a text
    TextBox,      // dark blue text on white
    MenuRow,      // one row of the main menu
    UpdatePanel,  // the light grey panel of the update window
    UpdateText,   // dark blue text of the update window
    UpdateBar,    // the navy bar at the bottom of the update window
    UpdateButton, // khaki text without a frame, on that bar ("Atualizar agora")
    Link,         // navy text that acts as a link ("Cancelar")
    Progress,     // a thin navy progress bar
    Card,         // white rounded frame with a 2-pixel navy border (the member card, its photo)
    Alert,        // red text (a message under an entry)
};

// Gives the control its role; call it before the control is first shown.
void setRole(QWidget* widget, Role role);

// The application's style sheet, built from the colours above.
QString styleSheet();
// Gives the application the screens' font and the style sheet.
void install(QApplication& app);

} // namespace Style
