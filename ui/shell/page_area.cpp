#include "page_area.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What the area keeps about one page: its offset, its slide and its pending removal.
// A child of the page, so it lives and dies with it.
class PageSlide : public QObject
{
public:
    explicit PageSlide(QWidget* page) : QObject(page), animacao(page, "pos")
    {
        setObjectName(QStringLiteral("PageSlide"));
        animacao.setDuration(PageArea::duracaoSlideMs);
        animacao.setEasingCurve(QEasingCurve::Linear);
        remocao.setSingleShot(true);
        remocao.setInterval(PageArea::atrasoRemocaoMs);
    }

    static PageSlide* de(QWidget* page)
    {
        if (auto* s = page->findChild<PageSlide*>(QStringLiteral("PageSlide"), Qt::FindDirectChildrenOnly))
            return s;
        return new PageSlide(page);
    }

    int posY = 0;
    QPropertyAnimation animacao;
    QTimer remocao;
    // The control that had the focus when the page was shown.
    QPointer<QWidget> focoAntes;
};

const char* const escapeControlProperty = "escapeControl";

bool takesTab(const QWidget* w, const QWidget* page)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(page)
        && !w->focusProxy();
}

bool holdsFocus(const QWidget* page)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == page || page->isAncestorOf(focus));
}

// The control of `page` that Tab (or Shift+Tab) reaches next from `from`; null when none.
QWidget* controlAfter(const QWidget* page, QWidget* from, bool next)
{
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (page->isAncestorOf(w) && takesTab(w, page))
            return w;
    }
    return nullptr;
}

} // namespace

// `LayPrincipal`: Tab, Shift+Tab and Escape not taken by a control of a page reach it.
class PageStack : public QWidget
{
public:
    explicit PageStack(PageArea& area) : m_area(area) {}

protected:
    bool focusNextPrevChild(bool next) override { return m_area.focusNextInTop(next); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            m_area.pressEscapeControl();
        else
            QWidget::keyPressEvent(event);
    }

private:
    PageArea& m_area;
};

PageArea::PageArea(QWidget* parent)
    : QWidget(parent), m_scrollBox(new QScrollArea(this)), m_layPrincipal(new PageStack(*this))
{
    setObjectName(QStringLiteral("RecPrincipal"));
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setWidgetResizable(true);
    // The box holds the pages and is no control: neither Tab nor a click on a page gives it the
    // focus (a click on a label would take the focus away from the entry being typed in).
    m_scrollBox->setFocusPolicy(Qt::NoFocus);
    m_layPrincipal->setObjectName(QStringLiteral("LayPrincipal"));
    m_scrollBox->setWidget(m_layPrincipal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollBox);
    m_layPrincipal->installEventFilter(this);
    // Keys typed into a page below the one on top are the top page's (see eventFilter).
    qApp->installEventFilter(this);
}

PageArea::~PageArea()
{
    qApp->removeEventFilter(this);
    const auto pages = m_layPrincipal->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* page : pages)
        remove(page);
}

bool PageArea::contem(const QWidget* page) const
{
    return page && page->parentWidget() == m_layPrincipal;
}

QWidget* PageArea::topPage() const
{
    // Children are kept in stacking order, the topmost last.
    const QObjectList& children = m_layPrincipal->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isWidgetType())
            continue;
        auto* page = static_cast<QWidget*>(*it);
        if (!page->isHidden() && !PageSlide::de(page)->remocao.isActive())
            return page;
    }
    return nullptr;
}

void PageArea::closesWithEscape(QWidget* page, QWidget* control)
{
    page->setProperty(escapeControlProperty, QVariant::fromValue(static_cast<QObject*>(control)));
}

void PageArea::pressEscapeControl()
{
    QWidget* top = topPage();
    auto* control = top ? qobject_cast<QWidget*>(top->property(escapeControlProperty).value<QObject*>()) : nullptr;
    if (!control || !control->isVisibleTo(top) || !control->isEnabled())
        return;
    // Pressed as a screen reader presses it: the same action for a button and a clickable label.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (face && face->actionInterface())
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void PageArea::focusFirstControl(QWidget* page)
{
    QWidget* first = controlAfter(page, page, true);
    (first ? first : page)->setFocus(Qt::OtherFocusReason);
}

bool PageArea::keyBelowTop(QWidget* receiver, QKeyEvent* event)
{
    if (!m_layPrincipal->isAncestorOf(receiver))
        return false;
    QWidget* top = topPage();
    if (!top || receiver == top || top->isAncestorOf(receiver))
        return false;
    // A check that shows a message may give the focus back to its entry below it: the key goes
    // to the page on top instead, Tab to its first control, any other key to that control.
    focusFirstControl(top);
    QWidget* target = QApplication::focusWidget();
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && target && target != receiver) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
        QCoreApplication::sendEvent(target, &copy);
    }
    return true;
}

void PageArea::focusOnShow(QWidget* page)
{
    // A screen reader reads the control that takes the focus; without one the page holds it, so
    // that no control shows a focus frame the member did not ask for, and Tab starts there.
    if (QAccessible::isActive())
        focusFirstControl(page);
    else
        page->setFocus(Qt::OtherFocusReason);
}

bool PageArea::focusNextInTop(bool next)
{
    QWidget* top = topPage();
    if (!top)
        return false;
    QWidget* start = QApplication::focusWidget();
    if (!start || !holdsFocus(top)) {
        focusFirstControl(top);
        return true;
    }
    if (QWidget* w = controlAfter(top, start, next))
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PageArea::posiciona(QWidget* page, int x)
{
    const int posY = PageSlide::de(page)->posY;
    page->setGeometry(x, posY, m_layPrincipal->width(), std::max(0, m_layPrincipal->height() - posY));
}

void PageArea::ShowLayoutEfeito(QWidget* aLay, int PosY)
{
    if (!aLay)
        return;
    PageSlide* slide = PageSlide::de(aLay);
    // A page shown again before its delayed removal stays.
    slide->remocao.stop();
    slide->animacao.stop();
    slide->posY = std::max(0, PosY);

    if (!holdsFocus(aLay))
        slide->focoAntes = QApplication::focusWidget();
    if (aLay->parentWidget() != m_layPrincipal)
        aLay->setParent(m_layPrincipal);
    m_layoutAtual = aLay;
    posiciona(aLay, 0);
    aLay->setVisible(true);
    aLay->raise();
    focusOnShow(aLay);

    const int largura = aLay->width();
    aLay->move(-largura, slide->posY);
    slide->animacao.setStartValue(QPoint(-largura, slide->posY));
    slide->animacao.setEndValue(QPoint(0, slide->posY));
    slide->animacao.start();
}

void PageArea::HideLayoutEfeito(QWidget* aLay, bool Efeito)
{
    if (!aLay)
        return;
    PageSlide* slide = PageSlide::de(aLay);
    slide->animacao.stop();
    slide->remocao.stop();
    const bool tinhaFoco = contem(aLay) && (holdsFocus(aLay) || !QApplication::focusWidget());
    if (!Efeito) {
        remove(aLay);
    } else if (contem(aLay)) {
        slide->animacao.setStartValue(aLay->pos());
        slide->animacao.setEndValue(QPoint(-aLay->width(), aLay->y()));
        slide->animacao.start();
        slide->remocao.disconnect();
        connect(&slide->remocao, &QTimer::timeout, this, [this, aLay] { remove(aLay); });
        slide->remocao.start();
    }
    QWidget* top = topPage();
    if (!tinhaFoco || !top)
        return;
    QWidget* back = slide->focoAntes;
    if (back && top->isAncestorOf(back) && back->isEnabled() && back->isVisibleTo(top))
        back->setFocus(Qt::OtherFocusReason);
    else
        focusOnShow(top);
}

void PageArea::remove(QWidget* page)
{
    PageSlide* slide = PageSlide::de(page);
    slide->animacao.stop();
    slide->remocao.stop();
    if (page->parentWidget() == m_layPrincipal) {
        page->lower();
        page->setParent(nullptr);
    }
    page->setVisible(false);
}

bool PageArea::eventFilter(QObject* watched, QEvent* event)
{
    // Every object of the application passes here, also those that must not even be cast: only
    // the focus widget, found by address, is taken for one.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()
        && keyBelowTop(QApplication::focusWidget(), static_cast<QKeyEvent*>(event)))
        return true;
    // Shown pages follow the size of the area; a page sliding keeps its horizontal position.
    if (watched == m_layPrincipal && event->type() == QEvent::Resize) {
        const auto pages = m_layPrincipal->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* page : pages)
            posiciona(page, page->x());
    }
    return QWidget::eventFilter(watched, event);
}
