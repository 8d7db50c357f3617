/*
 * Gives the widgets their look by role: setRole stores the role's name as a dynamic property, and
 * the selectors of a single style sheet match that string. The sheet is a template whose numbered
 * places styleSheet fills with the colours and shades defined here, and install applies it to the
 * whole application together with the base font. The other font functions start from `font` and
 * replace its families. `picture` works apart from the sheet and draws SVG resources into pixmaps.
 */
#include "style.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace Style {

// The sheet takes these colours through name(), which writes #rrggbb, here #000080; an alpha value
// given to one of them would be lost there.
QColor navy()
{
    return QColor(0x00, 0x00, 0x80);
}
QColor khaki()
{
    return QColor(0xF0, 0xE6, 0x8C);
}
QColor beige()
{
    return QColor(0xF5, 0xF5, 0xDC);
}
QColor teal()
{
    return QColor(0x00, 0x80, 0x80);
}
QColor darkBlue()
{
    return QColor(0x00, 0x00, 0x8B);
}
QColor red()
{
    return QColor(0xFF, 0x00, 0x00);
}

namespace {

// Shades used only by the sheet: a disabled navy button, its text, a disabled menu label and
// the hover of a frameless button.
const char* const disabledButton = "#7f7fbf";
const char* const disabledButtonText = "#f8f3c6";
const char* const disabledLabel = "#9a9ab8";
const char* const hover = "#eeeeee";
// The update window's panel and text (ARGB FFF2F4F5 and FF1C2D53).
const char* const updatePanel = "#f2f4f5";
const char* const updateText = "#1c2d53";
const char* const progressGroove = "#d8d8e8";

// These strings must match the selectors in styleSheet, such as QFrame[role="topBar"]. A name
// changed on one side only leaves the control without its look, and nothing reports it.
const char* roleName(Role role)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a new role missing here.
    switch (role) {
    case Role::Page:
        return "page";
    case Role::TopBar:
        return "topBar";
    case Role::BarButton:
        return "barButton";
    case Role::BarTitle:
        return "barTitle";
    case Role::Text:
        return "text";
    case Role::Highlight:
        return "highlight";
    case Role::MenuLabel:
        return "menuLabel";
    case Role::Primary:
        return "primary";
    case Role::Secondary:
        return "secondary";
    case Role::Compact:
        return "compact";
    case Role::DialogButton:
        return "dialogButton";
    case Role::EntryBox:
        return "entryBox";
    case Role::WhiteBox:
        return "whiteBox";
    case Role::TextFrame:
        return "textFrame";
    case Role::TextBox:
        return "textBox";
    case Role::MenuRow:
        return "menuRow";
    case Role::UpdatePanel:
        return "updatePanel";
    case Role::UpdateText:
        return "updateText";
    case Role::UpdateBar:
        return "updateBar";
    case Role::UpdateButton:
        return "updateButton";
    case Role::Link:
        return "link";
    case Role::Progress:
        return "progress";
    case Role::Card:
        return "card";
    case Role::Alert:
        return "alert";
    }
    return "";
}

} // namespace

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Lato"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    // Pixels rather than points, so the text does not grow with the screen's DPI inside fixed
    // sizes such as the 286 x 55 menu row.
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont roundedFont(int pixelSize)
{
    QFont f = font(pixelSize);
    // Replaces the whole list set by `font`, so the fallbacks wanted here have to be repeated.
    f.setFamilies({QStringLiteral("Arial Rounded MT"), QStringLiteral("Arial Rounded MT Bold"),
                   QStringLiteral("Nunito"), QStringLiteral("Lato"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    return f;
}

QFont fixedFont(int pixelSize, QFont::Weight weight)
{
    QFont f = font(pixelSize, weight);
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("Monospace")});
    // Steers Qt to a typewriter-like font when none of the families above is installed, which
    // keeps the columns of a statement aligned.
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// Not among the colours passed to the sheet, so it shows only where code asks for it.
QColor statementHighlight()
{
    return QColor(0x00, 0x00, 0xFF);
}

QPixmap picture(const QString& resource, const QSize& size, const QColor& tint)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined contents; the fill clears it for the early return below and for
    // the margins around the drawing.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return pixmap;
    QSizeF drawn = renderer.defaultSize();
    // Fits the drawing inside `size`: one of 24 x 12 in a 30 x 30 picture becomes 30 x 15, and the
    // target then starts at (0, 7.5), leaving equal margins above and below.
    drawn.scale(size, Qt::KeepAspectRatio);
    const QRectF target((size.width() - drawn.width()) / 2.0, (size.height() - drawn.height()) / 2.0, drawn.width(),
                        drawn.height());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    if (tint.isValid()) {
        // SourceIn keeps the alpha already in the pixmap and replaces only the colour, so smoothed
        // edges stay soft and the margins stay transparent. It has to follow render: before it
        // there would be no drawn pixels to tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), tint);
    }
    return pixmap;
}

void setRole(QWidget* widget, Role role)
{
    // Qt does not evaluate the sheet again when a dynamic property changes, so a role given to a
    // control already shown would not restyle it by itself.
    widget->setProperty("role", QString::fromLatin1(roleName(role)));
    // Plain widgets paint a background from the sheet only when asked to.
    if (role == Role::Page || role == Role::MenuRow)
        widget->setAttribute(Qt::WA_StyledBackground);
}

QString styleSheet()
{
    // The two child steps after QScrollArea in the first selector pass through the viewport to the
    // widget it scrolls. The transparent borders of menu rows and clickable labels are as wide as
    // their focused ones, so focus changes a colour and shifts nothing.
    const QString sheet = QStringLiteral(R"(
*[role="page"], QScrollArea[role="page"] > QWidget > QWidget { background: %1; }
QFrame[role="topBar"] { background: %2; }
QPushButton[role="barButton"] { color: white; background: transparent; border: none; padding: 0 8px; }
QPushButton[role="barButton"]:focus { border: 1px solid white; border-radius: 4px; }
QLabel[role="barTitle"] { color: %3; }
QLabel[role="text"], QRadioButton[role="text"] { color: %2; background: transparent; }
QRadioButton[role="text"]::indicator { width: 14px; height: 14px; border: 2px solid %2; border-radius: 9px; background: white; }
QRadioButton[role="text"]::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %2, stop: 0.55 %2, stop: 0.65 white, stop: 1 white); }
QRadioButton[role="text"]:focus { border: 1px solid %2; border-radius: 4px; }
QLabel[role="highlight"] { color: %4; background: transparent; }
QLabel[role="menuLabel"] { color: %2; }
QLabel[role="menuLabel"]:disabled { color: %6; }
QPushButton[role="primary"] { color: %3; background: %2; border: none; border-radius: 23px; }
QPushButton[role="primary"]:disabled { background: %7; color: %8; }
QPushButton[role="primary"]:focus { border: 2px solid %3; }
QPushButton[role="secondary"] { color: %2; background: %3; border: none; border-radius: 21px; }
QPushButton[role="secondary"]:focus { border: 2px solid %2; }
QPushButton[role="compact"] { color: %3; background: %2; border: none; border-radius: 5px; padding: 4px 10px; }
QPushButton[role="compact"]:focus { border: 2px solid %3; }
QPushButton[role="dialogButton"] { color: %2; background: transparent; border: none; }
QPushButton[role="dialogButton"]:hover, QPushButton[role="dialogButton"]:focus { background: %9; border-radius: 5px; }
QFrame[role="entryBox"] { background: white; border: 1px solid %2; border-radius: 10px; }
QFrame[role="entryBox"] QLineEdit { color: %2; background: transparent; border: none; }
QFrame[role="whiteBox"] { background: white; border-radius: 10px; }
QFrame[role="textFrame"] { background: white; border: 1px solid %2; border-radius: 5px; }
QPlainTextEdit[role="textBox"] { color: %5; background: white; }
QWidget[role="menuRow"] { border: 2px solid transparent; border-radius: 6px; }
QWidget[role="menuRow"]:focus { border-color: %2; }
QFrame[role="card"] { background: white; border: 2px solid %2; border-radius: 5px; }
QLabel[role="alert"] { color: %13; background: transparent; }
QLabel[clickable="true"] { border: 1px solid transparent; border-radius: 4px; }
QLabel[clickable="true"]:focus { border-color: %2; }
QFrame[role="updatePanel"] { background: %10; }
QLabel[role="updateText"] { color: %11; background: transparent; }
QFrame[role="updateBar"] { background: %2; }
QPushButton[role="updateButton"] { color: %3; background: transparent; border: none; }
QPushButton[role="updateButton"]:focus { border: 1px solid %3; border-radius: 4px; }
QLabel[role="link"] { color: %2; background: transparent; }
QProgressBar[role="progress"] { background: %12; border: none; }
QProgressBar[role="progress"]::chunk { background: %2; }
)");
    // The position of an argument is its number in the sheet: beige is %1, navy %2 and red, the
    // last, %13. A new colour goes at the end, since one inserted earlier would shift those after
    // it. A marker takes up to two digits, so %1 must not be followed directly by another digit.
    return sheet.arg(beige().name(), navy().name(), khaki().name(), teal().name(), darkBlue().name(),
                     QLatin1String(disabledLabel), QLatin1String(disabledButton), QLatin1String(disabledButtonText),
                     QLatin1String(hover), QLatin1String(updatePanel), QLatin1String(updateText),
                     QLatin1String(progressGroove), red().name());
}

void install(QApplication& app)
{
    // The default for widgets that set no font of their own. The sheet names no fonts; a font rule
    // there would override the sizes set in code.
    app.setFont(font(14));
    app.setStyleSheet(styleSheet());
}

} // namespace Style
