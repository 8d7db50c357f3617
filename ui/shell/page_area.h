#pragma once

#include "ui/shell/style.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QScrollArea;

// The page area of the main window (`RecPrincipal`, holding the vertical scroll box `ScrollBox`,
// which holds `LayPrincipal`). Every screen the member sees is a page: a widget that belongs to
// a screen class and that lives in `LayPrincipal` while it is shown and has no parent while it
// is hidden. Pages stack; the page shown last lies on top. The keyboard serves the page on top
// alone: a page shown takes the focus to its first control while a screen reader listens (the
// page itself otherwise, or when it has none), Tab and Shift+Tab stay within it, Escape presses
// its closing control, and when it goes the focus returns to the control that had it before.
class PageArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int duracaoSlideMs = 200;
    static constexpr int atrasoRemocaoMs = 400;
    // The two offsets of ShowLayoutEfeito in use: over the whole area, or below the main menu's
    // top bar, which then stays visible above the page.
    static constexpr int wholeArea = 0;
    static constexpr int belowMenuBar = Style::topBarHeight;

    explicit PageArea(QWidget* parent = nullptr);
    // Hands every page still shown back to its screen class, which owns it.
    ~PageArea() override;

    // Shows `aLay` with its top edge `PosY` pixels below the top of the area; it slides in from
    // the left. With a PosY above 0 the page is that much shorter, so the bar above stays visible.
    void ShowLayoutEfeito(QWidget* aLay, int PosY);
    // Hides `aLay`: at once, or with `Efeito` after sliding out to the left (removed 400 ms later).
    void HideLayoutEfeito(QWidget* aLay, bool Efeito);

    QWidget* LayPrincipal() const { return m_layPrincipal; }
    // The page most recently shown (null only before the first page, or once it was destroyed).
    QWidget* LayoutAtual() const { return m_layoutAtual; }
    // True while `page` is inside the area (shown, or sliding out).
    bool contem(const QWidget* page) const;
    // The page on top: the last one shown of those not sliding out; null when none is shown.
    QWidget* topPage() const;

    // Escape on `page`, while it is on top, presses `control` (its "Voltar", "X" or "Não").
    static void closesWithEscape(QWidget* page, QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PageStack;

    // Moves the focus to the next (or previous) control of the page on top that Tab reaches.
    bool focusNextInTop(bool next);
    void pressEscapeControl();
    // Takes a key sent to a control below the page on top; true when it did.
    bool keyBelowTop(QWidget* receiver, QKeyEvent* event);
    void focusFirstControl(QWidget* page);
    // The focus of a page that comes on top.
    void focusOnShow(QWidget* page);
    void posiciona(QWidget* page, int x);
    void remove(QWidget* page);

    QScrollArea* m_scrollBox;
    QWidget* m_layPrincipal;
    QPointer<QWidget> m_layoutAtual;
};
