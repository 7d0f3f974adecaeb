/*
 * Hosts the list view core inside a Qt scroll area, answering the core's platform questions
 * (client size, DPI, invalidation, bar ranges, text metrics, accessibility events, menus) and
 * turning Qt's paint, mouse, key, wheel, focus, font and scroll-bar events into calls on the
 * core's managers. Mouse handling is spread over press, move and release, which share state
 * through Include, Exclude and HasState: a press records button-down and pending states, a move
 * promotes a pending drag or rubber band once the pointer has moved far enough, and a release acts
 * on whatever state is set before every mouse state is cleared. Painting goes through PaintRect,
 * which draws the background and header in window coordinates and then groups, column bands, items
 * and grid lines in document coordinates. Until the first show sets created_, invalidation and
 * accessibility calls do nothing.
 */
#include "listview/QtLvListview.h"

#include "app/ugExcecao.h"
#include "listview/LvBackground.h"
#include "listview/LvUtilities.h"
#include "listview/QtLvAccessible.h"
#include "listview/QtLvDragDrop.h"
#include "listview/QtLvEdit.h"
#include "listview/QtLvPainters.h"
#include "listview/QtLvViewGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

namespace gdvorn::lv {

// Builds the viewport, border, colour and the hot-track, edit and hint helpers before connecting
// any signal. Both bars start always off and change only through ShowScrollBar. Every connected
// handler runs its work through Protege.
QtLvListview::QtLvListview(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Qt does not clear the viewport before painting; PaintRect fills the painted rectangle with
    // the control colour itself unless it is asked for selected items only.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive without a held button, so hot tracking and the header's hover follow the
    // pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    ApplyBorder();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColor(LvColor(LvColor::clWindow));
    InstallAccessibleFactory();
    hotTrack_ = std::make_unique<TLvHotTrackManager>(this);
    editManager_ = std::make_unique<TLvEditManager>(this);
    hintWindow_ = new TLvHintWindow(this);
    ParentFontChanged(font());
    hintPause_.setSingleShot(true);
    // The delayed hint is shown at the position saved when the longer pause started, not at
    // wherever the pointer is when the timer fires.
    connect(&hintPause_, &QTimer::timeout, this, [this] { Protege([&] { ShowHintAt(hintPausePos_); }); });
    // Arrow, page and track actions become scroll codes in OnBarAction; each bar reports its own
    // orientation.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { Protege([&] { OnBarAction(true, a); }); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { Protege([&] { OnBarAction(false, a); }); });
    // BarScroll leaves the scroll open while the thumb is held, so the thumb's release sends its
    // final position and closes the scroll here.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        Protege([&] {
            Scrollbars().VertScroll(SB_THUMBPOSITION, verticalScrollBar()->sliderPosition());
            EndBarScroll(true);
        });
    });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        Protege([&] {
            Scrollbars().HorzScroll(SB_THUMBPOSITION, horizontalScrollBar()->sliderPosition());
            EndBarScroll(false);
        });
    });
    // A value set on a bar without an action of its own (its context menu's "Rolar aqui", an assistive
    // tool) is a thumb position; the offsets' own updates reach the bars with their signals blocked.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { Protege([&] { FollowBarValue(true, v); }); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { Protege([&] { FollowBarValue(false, v); }); });
    // The drop registration waits for the window (the first show).
    dragDrop_ = std::make_unique<QtLvDragDrop>(this);
}

// Shutdown runs while the Qt widget and its bars still exist.
QtLvListview::~QtLvListview() { Shutdown(); }

// --- Platform services ------------------------------------------------------------------------------

bool QtLvListview::HandleAllocated() const { return created_; }

// The client area is the viewport, so the frame and any shown bars are already left out.
int QtLvListview::ClientWidth() const { return viewport()->width(); }

int QtLvListview::ClientHeight() const { return viewport()->height(); }

// A dpiOverride_ of zero means no override, and the widget's logical DPI is used.
int QtLvListview::DpiX() const { return dpiOverride_ ? dpiOverride_ : logicalDpiX(); }

int QtLvListview::DpiY() const { return dpiOverride_ ? dpiOverride_ : logicalDpiY(); }

bool QtLvListview::Focused() const { return hasFocus(); }

// Before the first show nothing is invalidated. A null rect means the whole viewport; immediate
// repaints before returning, otherwise the area is only scheduled.
void QtLvListview::InvalidateWindow(const LvRect *rect, bool immediate)
{
    if (!created_)
        return;
    const QRect r = rect ? rect->ToQRect() : viewport()->rect();
    if (immediate)
        viewport()->repaint(r);
    else
        viewport()->update(r);
}

// While Updating() reports true nothing is repainted; paintEvent stores the skipped region and
// RepaintSkipped schedules it later.
void QtLvListview::UpdateWindow()
{
    if (created_ && !Updating())
        viewport()->repaint();
}

// Derives the Qt frame from the border and bevel settings. Themed, only ShowThemedBorder decides
// between a sunken styled panel and no frame.
void QtLvListview::ApplyBorder()
{
    if (Themed()) {
        setFrameStyle(ShowThemedBorder() ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
        return;
    }
    // A client edge is two sunken pixels, a plain border one; each drawn bevel adds a pixel outside it.
    const bool single = BorderStyle() == TBorderStyle::bsSingle;
    const auto drawn = [](TBevelCut cut) { return cut == TBevelCut::bvLowered || cut == TBevelCut::bvRaised; };
    const int bevels = BevelKind() == TBevelKind::bkNone ? 0 : int(drawn(BevelInner())) + int(drawn(BevelOuter()));
    // Worked example: bsSingle with Ctl3D gives 2, plus a lowered inner and a raised outer bevel
    // gives 2 more, so the line width is 4; the panel is raised because the outer bevel is raised.
    const int width = (single ? (Ctl3D() ? 2 : 1) : 0) + bevels;
    if (width == 0) {
        setFrameStyle(QFrame::NoFrame);
        return;
    }
    // Without bevels, a 3D border is a sunken panel and a flat one a plain box; flat bevels, or
    // any bevels without Ctl3D, are a plain box too.
    if (bevels == 0)
        setFrameStyle(Ctl3D() ? QFrame::Panel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
    else if (BevelKind() == TBevelKind::bkFlat || !Ctl3D())
        setFrameStyle(QFrame::Box | QFrame::Plain);
    else {
        // The outermost drawn bevel gives the shape its light.
        const TBevelCut outer = drawn(BevelOuter()) ? BevelOuter() : BevelInner();
        setFrameStyle(QFrame::Panel | (outer == TBevelCut::bvRaised ? QFrame::Raised : QFrame::Sunken));
    }
    setLineWidth(width);
}

// Schedules the area that paintEvent set aside during an update and empties it, so the same region
// is not scheduled twice.
void QtLvListview::RepaintSkipped()
{
    if (!skipped_.isEmpty()) {
        viewport()->update(skipped_);
        skipped_ = QRegion();
    }
}

// Only cursor number 768 gets the horizontal split cursor; any other number restores the
// viewport's default cursor.
void QtLvListview::SetCursorNumber(int cursor)
{
    if (cursor == 768)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

// The bars are only ever set always on or always off, so the policy tells whether a bar is shown.
bool QtLvListview::ScrollBarShown(bool vertical) const
{
    return (vertical ? verticalScrollBarPolicy() : horizontalScrollBarPolicy()) == Qt::ScrollBarAlwaysOn;
}

void QtLvListview::ShowScrollBar(bool vertical, bool show)
{
    if (vertical)
        setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    else
        setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Signals are blocked so that setting the value does not come back through FollowBarValue as a
// thumb position.
void QtLvListview::SetScrollInfo(bool vertical, int maximum, int page, int position)
{
    QScrollBar *bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const QSignalBlocker block(bar);
    // The core passes the last scrollable index as maximum; with maximum 999 and a page of 200 the
    // bar runs 0 to 800, and a page larger than the document gives a range of 0 to 0.
    bar->setRange(0, std::max(0, maximum - page + 1));
    bar->setPageStep(std::max(1, page));
    // Page and single steps are held at 1 or more, so a zero page or line step from the core never
    // reaches the bar.
    bar->setSingleStep(std::max(1, Scrollbars().LineStep()));
    bar->setValue(position);
}

int QtLvListview::ScrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

// Width is the text's horizontal advance in the given font and height is that font's line height;
// the widget's own font plays no part.
QSize QtLvListview::TextExtent(const QFont &font, const QString &text) const
{
    const QFontMetrics m(font);
    return {m.horizontalAdvance(text), m.height()};
}

int QtLvListview::TextHeight(const QFont &font) const { return QFontMetrics(font).height(); }

int QtLvListview::AverageCharWidth(const QFont &font) const { return QFontMetrics(font).averageCharWidth(); }

int QtLvListview::MaxCharWidth(const QFont &font) const { return QFontMetrics(font).maxWidth(); }

// The three event codes named in the switch become Focus, Selection and NameChanged events on the
// control; any other code sends a state-change event with an empty state set. Nothing is sent
// before the first show or while no accessibility client is active.
void QtLvListview::NotifyAccessibility(int event)
{
    if (!created_ || !AccessibilityListened())
        return;
    QAccessible::Event type = QAccessible::StateChanged;
    switch (event) {
    case 0x8005: type = QAccessible::Focus; break;
    case 0x8006: type = QAccessible::Selection; break;
    case 0x800C: type = QAccessible::NameChanged; break;
    default: {
        QAccessibleStateChangeEvent e(this, QAccessible::State());
        SendAccessibilityEvent(&e);
        return;
    }
    }
    QAccessibleEvent e(this, type);
    SendAccessibilityEvent(&e);
}

bool QtLvListview::AccessibilityListened() const { return QAccessible::isActive(); }

void QtLvListview::SendAccessibilityEvent(QAccessibleEvent *event) { QAccessible::updateAccessibility(event); }

// Events for objects other than items go to the control as a whole. For items, code 0x800A reports
// a change in the checked state of the item's own accessible interface.
void QtLvListview::NotifyObjectAccessibility(int event, TLvCollectionItem *object)
{
    auto *item = dynamic_cast<TLvItem *>(object);
    if (!item) {
        NotifyAccessibility(event);
        return;
    }
    if (!created_ || !AccessibilityListened())
        return;
    // A focus event names where the keyboard is: a row losing the focus, or gaining it while the
    // keyboard is elsewhere, says nothing.
    if (event == 0x8005 && !(item->Focused() && hasFocus()))
        return;
    if (event == 0x800A) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent e(ItemAccessibleInterface(this, item), changed);
        SendAccessibilityEvent(&e);
        return;
    }
    QAccessible::Event type;
    switch (event) {
    case 0x8005: type = QAccessible::Focus; break;
    case 0x8007: type = QAccessible::SelectionAdd; break;
    case 0x8008: type = QAccessible::SelectionRemove; break;
    case 0x800C: type = QAccessible::NameChanged; break;
    // Item event codes not mapped here are reported on the control instead.
    default: NotifyAccessibility(event); return;
    }
    QAccessibleEvent e(ItemAccessibleInterface(this, item), type);
    SendAccessibilityEvent(&e);
}

// The point is mapped to global coordinates first; menuPopper_, when set, replaces Qt's own popup.
void QtLvListview::PopupMenu(QMenu *menu, QPoint windowPoint)
{
    const QPoint global = viewport()->mapToGlobal(windowPoint);
    if (menuPopper_)
        menuPopper_(menu, global);
    else
        menu->popup(global);
}

// Each style known to the Qt layer gets its Qt painting class; any other style falls back to the
// core's default.
std::unique_ptr<TLvViewItem> QtLvListview::NewViewItem(TLvListStyle view)
{
    switch (view) {
    case TLvListStyle::elsSmallIcon: return std::make_unique<QtLvViewSmallIconItem>(this);
    case TLvListStyle::elsList: return std::make_unique<QtLvViewListItem>(this);
    case TLvListStyle::elsReport: return std::make_unique<QtLvViewReportItem>(this);
    case TLvListStyle::elsGrid: return std::make_unique<QtLvViewGridItem>(this);
    case TLvListStyle::elsIcon: return std::make_unique<QtLvViewIconItem>(this);
    case TLvListStyle::elsThumbnail: return std::make_unique<QtLvViewThumbnailItem>(this);
    case TLvListStyle::elsTile: return std::make_unique<QtLvViewTileItem>(this);
    case TLvListStyle::elsFilmStrip: return std::make_unique<QtLvViewFilmStripItem>(this);
    default: return ListviewCore::NewViewItem(view);
    }
}

std::unique_ptr<TLvViewColumn> QtLvListview::NewViewColumn() { return std::make_unique<QtLvViewColumn>(this); }

// Without a painter the call reports false and leaves the header background to the caller.
// Otherwise a raised, enabled, horizontal header section is drawn with the application style.
bool QtLvListview::PaintThemedHeaderBackground(LvCanvas &canvas, const LvRect &rect)
{
    if (!canvas.painter)
        return false;
    QStyleOptionHeader option;
    option.rect = rect.ToQRect();
    option.orientation = Qt::Horizontal;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_HeaderSection, &option, canvas.painter);
    return true;
}

// An item counts as being edited only while the edit manager reports an edit in progress.
TLvItem *QtLvListview::EditingItem() const { return editManager_ && editManager_->Editing() ? editManager_->EditItem() : nullptr; }

TLvColumn *QtLvListview::EditingColumn() const { return editManager_ ? editManager_->EditColumn() : nullptr; }

// Every helper that keeps a raw pointer to the object drops it before the object goes: both drag
// managers, hot tracking, the edit manager, the hint's target and the accessibility cache.
void QtLvListview::ObjectDestroying(TLvCollectionItem *object)
{
    if (dragDrop_) {
        dragDrop_->DragManager().ForgetObject(object);
        dragDrop_->HeaderDragManager().ForgetObject(object);
    }
    if (hotTrack_)
        hotTrack_->Forget(object);
    if (editManager_)
        editManager_->Forget(object);
    if (hintData_.TargetObj == object)
        hintData_.TargetObj = nullptr;
    DropAccessibleObject(object);
}

bool QtLvListview::ItemEditingEnabled() const { return editManager_ && editManager_->Enabled(); }

void QtLvListview::HotTrackCaptionFont(const TLvItem *item, LvCanvas &canvas) const { hotTrack_->CaptionFont(item, canvas); }

std::unique_ptr<TLvViewGroup> QtLvListview::NewViewGroup() { return std::make_unique<QtLvViewGroup>(this); }

// The queued call posts the callback to the event loop of the widget's thread, so it never runs
// inside the caller's own stack.
void QtLvListview::PostThreadCallBack()
{
    QMetaObject::invokeMethod(
        this, [this] { Protege([&] { if (OnThreadCallBack) OnThreadCallBack(); }); }, Qt::QueuedConnection);
}

// --- Painting ---------------------------------------------------------------------------------------

void QtLvListview::paintEvent(QPaintEvent *event)
{
    // While updating, each requested region is added to skipped_ instead of being painted, and
    // RepaintSkipped schedules it once the update ends.
    if (Updating()) {
        skipped_ += event->region();
        return;
    }
    Protege([&] {
        QPainter p(viewport());
        PaintRect(p, LvRect::FromQRect(event->rect()));
    });
}

// Paints one window rectangle in a fixed order: colour fill, background, header, then groups,
// column bands, items, the focused item, grid lines and the insert mark in document coordinates,
// then the rubber band and OnAfterPaint in window coordinates. With selectedOnly only the selected
// items and the bands drawn in grid view are painted.
void QtLvListview::PaintRect(QPainter &p, const LvRect &rect, bool selectedOnly)
{
    TLvScrollbarManager &sb = Scrollbars();
    TLvHeader &header = Header();
    const int headerHeight = header.RuntimeHeight();
    const int ox = sb.OffsetX(), oy = sb.OffsetY();
    LvCanvas canvas;
    canvas.painter = &p;
    canvas.font = Font();
    {
        // Whatever a painter or handler throws, the caller's painter state (origin, clip) comes back.
        const LvPainterSave saved(p);
        if (!selectedOnly) {
            p.fillRect(rect.ToQRect(), ResolveColor(Color()));
            Background().Paint(canvas, rect, false);
            if (HeaderVisibleInView() && header.Visible() && headerHeight > 0) {
                const LvPainterSave headerSaved(p);
                // When the header scrolls, the painter is shifted left by the offset and the
                // rectangle right by it; with an offset of 100, window x 0 to 200 paints header x
                // 100 to 300.
                if (HeaderScrollsWithView()) {
                    p.translate(-ox, 0);
                    header.Paint(canvas, rect.Translated(ox, 0));
                } else {
                    header.Paint(canvas, {0, 0, ClientWidth(), headerHeight});
                }
            }
        }
        // docClip is the painted rectangle in document coordinates, the space every group, column
        // and item rectangle below is tested in.
        const LvRect docClip = sb.MapWindowRectToView(rect);
        QRegion itemArea(rect.ToQRect());
        // Items never paint over the header rows, even when the painted rectangle reaches into
        // them.
        if (headerHeight > 0)
            itemArea -= QRegion(0, 0, ClientWidth(), headerHeight);
        p.setClipRegion(itemArea);
        // A document point lands at window x minus ox and y plus headerHeight minus oy; with oy 40
        // and a 24-pixel header, document y 40 is drawn at window y 24, right under the header.
        p.translate(-ox, headerHeight - oy);

        // Groups: their bands and margins.
        if (!selectedOnly)
            for (TLvGroup *g = Groups().FirstVisibleGroupInRect(docClip); g; g = Groups().NextVisibleGroupInRect(g, docClip))
                PaintGroup(*this, g, canvas);

        // Column bands over each group's item area.
        if ((View() == TLvListStyle::elsReport && !selectedOnly) || View() == TLvListStyle::elsGrid) {
            TLvPaintInfoColumn &info = PaintInfoColumn();
            TLvColumn *focusedColumn = Selection().FocusedColumnField();
            for (TLvColumn *c = header.FirstColumnInRect(docClip); c; c = header.NextColumnInRect(c, docClip)) {
                const bool hilight = c == focusedColumn && info.HilightFocused();
                // Only columns that have a background colour, or are the highlighted focused
                // column, get a band.
                if (c->BkGndColor().IsNone() && !hilight)
                    continue;
                // visibleBottom is the document y of the viewport's bottom edge.
                const int visibleBottom = ClientHeight() + oy - headerHeight;
                const auto &groups = Groups().VisibleList();
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    const LvRect clipped =
                        LvRect(c->DisplayRect().left, oy + 1, c->DisplayRect().right, visibleBottom).Intersected(docClip);
                    if (clipped.IsEmpty())
                        continue;
                    // Edge by edge, so that the last group's band still reaches the bottom when only the area
                    // below that group is painted.
                    const LvRect area = static_cast<TLvGroup *>(groups[g])->ClientRect();
                    LvRect band(std::max(clipped.left, area.left), std::max(clipped.top, area.top),
                                std::min(clipped.right, area.right), std::min(clipped.bottom, area.bottom));
                    // When the colour fills the window, the last visible group's band runs on to
                    // the viewport's bottom instead of stopping at that group's area.
                    if (info.BkGndColorFillsWindow() && g + 1 == groups.size())
                        band.bottom = visibleBottom;
                    if (band.IsEmpty())
                        continue;
                    p.fillRect(band.ToQRect(), ResolveColor(hilight ? info.HilightFocusedColor() : c->BkGndColor()));
                }
            }
        }

        // Items.
        TLvGroups &groups = Groups();
        TLvItem *focused = Selection().FocusedItem();
        TLvItem *firstItem = groups.FirstVisibleItemInRect(docClip);
        // With grouped selections in report view, a run's first row paints the band for the whole
        // run, so that row is painted first even if it lies above the painted area, its rectangle
        // joined to the clip.
        if (firstItem && View() == TLvListStyle::elsReport && Selection().GroupSelections() && firstItem->SelectionGroup() &&
            firstItem->SelectionGroup()->FirstItem != firstItem) {
            // The run's band is painted by its first row, which may lie above the painted area.
            TLvItem *runFirst = firstItem->SelectionGroup()->FirstItem;
            if (!selectedOnly || runFirst->Selected())
                PaintReportRow(p, canvas, runFirst, docClip.United(runFirst->DisplayRect()), selectedOnly);
        }
        // A view that asks for it has the focused item skipped in the loop and painted after all
        // others.
        const bool focusedLast = focused && focused->View()->PaintFocusedItemLast();
        for (TLvItem *item = firstItem; item; item = groups.NextVisibleItemInRect(item, docClip)) {
            if ((focusedLast && item == focused) || (selectedOnly && !item->Selected()))
                continue;
            if (View() == TLvListStyle::elsReport)
                PaintReportRow(p, canvas, item, docClip, selectedOnly);
            else
                item->View()->Paint(item, nullptr, false, docClip, canvas);
        }
        // Painted over its neighbours even when only they are repainted (its caption may reach into them);
        // never when its group hides it, nor into a drag image when it is not selected.
        if (focusedLast && (!selectedOnly || focused->Selected()) && focused->Group() && focused->Group()->Visible() &&
            focused->Group()->Expanded())
            focused->View()->Paint(focused, nullptr, false, docClip, canvas);

        // Grid lines.
        if (!selectedOnly && (View() == TLvListStyle::elsReport || View() == TLvListStyle::elsGrid) &&
            PaintInfoItem().GridLines()) {
            // Column lines run down each visible group's area at the column's right edge; row
            // lines below run across the window at each item's bottom.
            p.setPen(ResolveColor(PaintInfoItem().GridLineColor()));
            // Lines end before their end points.
            for (TLvColumn *c = header.FirstColumnInRect(docClip); c; c = header.NextColumnInRect(c, docClip))
                for (TLvCollectionItem *g : groups.VisibleList()) {
                    const LvRect area = static_cast<TLvGroup *>(g)->ClientRect();
                    if (!area.IsEmpty())
                        p.drawLine(c->DisplayRect().right, area.top, c->DisplayRect().right, area.bottom - 1);
                }
            // ox is the document x of the window's left edge, so each row line covers exactly the
            // visible width.
            for (TLvItem *item = groups.FirstVisibleItemInRect(docClip); item; item = groups.NextVisibleItemInRect(item, docClip))
                p.drawLine(ox, item->DisplayRect().bottom - 1, ox + ClientWidth() - 1, item->DisplayRect().bottom - 1);
        }
        // The insert mark is painted last among the document parts, over items and grid lines.
        if (!selectedOnly)
            DragManager().PaintInsertMark(p);
    }

    // Foreground: the rubber band, then OnAfterPaint.
    if (!selectedOnly && HasState(elvsDragRect)) {
        // The band is held to the client area and kept below a visible header.
        LvRect band = sb.MapViewRectToWindow(DragRectManager().CurrentRect()).Intersected(ClientRect());
        if (HeaderVisibleInView() && header.Visible() && band.top < headerHeight)
            band.top = headerHeight;
        const TLvSelectionManager &s = Selection();
        // With alpha blending the band is tinted and edged in the configured border colour;
        // otherwise it is a black dotted outline.
        if (!band.IsEmpty() && s.AlphaBlendSelRect()) {
            SharedAlphaBlender().Blend(this, &canvas, false, s.BlendAlphaSelRect(), s.BlendColorSelRect(), band);
            p.setPen(QPen(ResolveColor(s.BorderColorSelRect()), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(band.left, band.top, band.Width() - 1, band.Height() - 1));
        } else if (!band.IsEmpty()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(band.left, band.top, band.Width() - 1, band.Height() - 1));
        }
    }
    // OnAfterPaint is given the window rectangle and runs only in full paints, after the painter's
    // origin and clip have been restored.
    if (OnAfterPaint && !selectedOnly)
        OnAfterPaint(canvas, rect);
}

// Paints one report row cell by cell across the columns in the painted area, then a dotted focus
// rectangle when full-row selection with a focus rectangle applies to the focused row of a focused
// control.
void QtLvListview::PaintReportRow(QPainter &p, LvCanvas &canvas, TLvItem *item, const LvRect &docClip, bool selectedOnly)
{
    TLvHeader &header = Header();
    TLvColumn *column = header.FirstColumnInRect(docClip);
    // A cell in full-row mode is clipped to the painted area, or not at all for a selection run's band,
    // which reaches over the run's other rows; a normal cell to its own rectangle.
    enum class Clip { None, Area, Cell };
    // Each cell saves and restores the painter, so one cell's clip never reaches the next.
    auto cell = [&](TLvColumn *c, bool force, Clip clipTo) {
        const LvPainterSave cellSaved(p);
        if (clipTo == Clip::Area)
            p.setClipRect(docClip.ToQRect(), Qt::IntersectClip);
        else if (clipTo == Clip::Cell)
            p.setClipRect(LvRect(c->DisplayRect().left, item->DisplayRect().top, c->DisplayRect().right,
                                 item->DisplayRect().bottom)
                              .Intersected(docClip)
                              .ToQRect(),
                          Qt::IntersectClip);
        item->View()->Paint(item, c, force, docClip, canvas);
    };
    // A row with no column in the painted area paints nothing.
    if (!column)
        return;
    // For a selected or drop-highlighted row, the first column in the painted area is painted with
    // force set and takes the whole row, unclipped for grouped selections or clipped to the
    // painted area in full-row mode; the remaining columns follow with their own cell clips.
    if (item->Selected() || item->DropHilighted()) {
        if (Selection().GroupSelections()) {
            cell(column, true, Clip::None);
            column = header.NextColumnInRect(column, docClip);
        } else if (Selection().FullRowSelect()) {
            cell(column, true, Clip::Area);
            column = header.NextColumnInRect(column, docClip);
        }
    }
    for (; column; column = header.NextColumnInRect(column, docClip))
        cell(column, false, Clip::Cell);
    if (Selection().FullRowSelect() && Selection().UseFocusRect() && Focused() && item->Focused() && !selectedOnly) {
        const TLvRectArrayObject r = item->ItemRectArray(header.FirstVisibleColumn());
        LvRect focus = item->DisplayRect();
        // Unless full-cell or full-item painting is on, the focus rectangle starts at the first
        // visible column's selection area instead of the row's left edge.
        if (!Selection().FullCellPaint() && !Selection().FullItemPaint())
            focus.left = r.SelectionArea.left;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(focus.left, focus.top, focus.Width() - 1, focus.Height() - 1));
    }
}

// --- Window events ----------------------------------------------------------------------------------

void QtLvListview::showEvent(QShowEvent *event)
{
    // Only the first show creates the control: created_ is set first so that invalidations made
    // while the pending update work is processed reach the window, then the header is sized and
    // drop registration made.
    QAbstractScrollArea::showEvent(event);
    if (!created_) {
        created_ = true;
        Protege([&] {
            EndUpdateProcessing();
            Header().SizeChanged();
            dragDrop_->UpdateRegistration();
        });
    }
}

void QtLvListview::resizeEvent(QResizeEvent *event)
{
    // The background learns of the size change before the base class handles it; header, groups
    // and bars are recomputed only once the control has been created.
    Protege([&] { Background().WindowPosChanging(event->oldSize(), event->size()); });
    QAbstractScrollArea::resizeEvent(event);
    if (!created_)
        return;
    Protege([&] {
        Header().SizeChanged();
        Groups().Rebuild(false);
        Scrollbars().ReCalculateScrollbars(true, false);
    });
}

// The drag-and-drop helper sees each viewport event first and can take it whole.
bool QtLvListview::viewportEvent(QEvent *event)
{
    if (dragDrop_ && dragDrop_->ViewportEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::ToolTip: {
        // Qt sends this once its own pause is over; a handler that asks for a longer one waits the rest.
        const QPoint pos = static_cast<QHelpEvent *>(event)->pos();
        Protege([&] {
            if (!showHint_)
                return;
            // Worked example: if Qt's own wake-up delay is 700 and the handler asks for 1000, the
            // timer waits the remaining 300 before showing the hint.
            const int waited = style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this);
            int pause = waited;
            if (OnHintPauseTime)
                OnHintPauseTime(hintWindow_->isVisible(), pause);
            if (pause > waited) {
                hintPausePos_ = pos;
                hintPause_.start(pause - waited);
            } else {
                ShowHintAt(pos);
            }
        });
        return true;
    }
    // Returning true stops Qt from delivering its own context menu event to the viewport.
    case QEvent::ContextMenu:
        // Mouse requests are run by the right-button release.
        return true;
    // Any pointer activity cancels a hint still waiting for its longer pause.
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Leave:
    case QEvent::Wheel:
        hintPause_.stop();
        break;
    default:
        break;
    }
    if (hintWindow_) // viewport events come while the constructor still runs
        hintWindow_->ViewportEvent(event);
    // When the pointer leaves, hot tracking loses its object and the header its hover state.
    if (event->type() == QEvent::Leave && hotTrack_)
        Protege([&] {
            HotTrack().SetHotObject({}, nullptr);
            Header().MouseLeft();
        });
    return QAbstractScrollArea::viewportEvent(event);
}

// An empty text, or hints turned off, hides the hint window; otherwise the hint opens at the
// pointer's global position.
void QtLvListview::ShowHintAt(QPoint pos)
{
    LvRect area;
    const QString text = showHint_ ? HintAt(pos, area) : QString();
    if (text.isEmpty())
        hintWindow_->hide();
    else
        hintWindow_->ActivateHint(viewport()->mapToGlobal(pos), text);
}

// Finds what the pointer rests on and the hint text for it. No hint appears during a drag or a
// rubber band. An item counts only where the hit lies within its click-select bounds; elsewhere
// the group under the pointer is the target.
QString QtLvListview::HintAt(QPoint pos, LvRect &cursorRect)
{
    if (HasState(elvsDragging | elvsDragRect))
        return {};
    TLvItemHitTestInfoSet hit = 0;
    TLvItem *item = ItemAt(pos, nullptr, hit);
    TLvGroupHitTestInfoSet groupHit = 0;
    TLvCollectionItem *target = item && (hit & ehtOnClickSelectBounds) ? static_cast<TLvCollectionItem *>(item)
                                                                         : GroupAt(pos, groupHit);
    if (!target)
        return {};
    QString text = toolTip();
    // The handler starts with the widget's tool tip as text, a hide value of 2500 and a reshow
    // value of 0, and may change any of them and set allow.
    int hide = 2500, reshow = 0;
    bool allow = false;
    if (OnHintPopup)
        OnHintPopup(target, HintType(), pos, text, hide, reshow, allow);
    // For tool-tip hints the handler's allow is overridden: only an item whose caption is clipped
    // gets a hint, and its text becomes the caption.
    if (HintType() == TLvHintType::ehtToolTip) {
        // Only an item whose caption does not fit its caption area shows it.
        allow = false;
        if (target == item) {
            const TLvRectArrayObject r = item->ItemRectArray(Header().FirstVisibleColumn());
            LvCanvas canvas;
            item->View()->ItemCaptionFont(item, 0, false, canvas);
            // The whole caption, wrapped in the label's width without a line limit.
            LvRect full = r.LabelArea;
            DrawTextWide(TextMetrics(*this, canvas.font), nullptr, canvas.font, QColor(), item->Caption(), full, -1,
                         dtLeft | dtTop | dtCalcRect);
            // The caption is cut off when the measured text is wider or taller than the caption
            // area, so a caption that wraps onto more lines than fit also counts.
            if (r.CaptionArea.Width() < full.Width() || r.CaptionArea.Height() < full.Height()) {
                allow = true;
                text = item->Caption();
            }
        }
    }
    if (!allow || text.isEmpty())
        return {};
    // cursorRect starts as the target's whole rectangle in window coordinates; for a group it
    // narrows to the margin the pointer is on, tested right, left, top, then bottom.
    cursorRect = Scrollbars().MapViewRectToWindow(target->DisplayRect());
    if (target != item) {
        // The part of the group the pointer is on.
        const QPoint doc = Scrollbars().MapWindowToView(pos);
        auto *group = static_cast<TLvGroup *>(target);
        for (const LvRect &part : {group->MarginRectRight(), group->MarginRectLeft(), group->MarginRectTop(),
                                   group->MarginRectBottom()})
            if (part.Contains(doc)) {
                cursorRect = Scrollbars().MapViewRectToWindow(part);
                break;
            }
    }
    // The shown hint's data are kept so that ObjectDestroying can clear the target if it goes.
    hintData_ = TLvHintData{target, HintType(), text, QColor(), pos, cursorRect, hide, 0, reshow,
                            viewport()->mapToGlobal(pos)};
    return text;
}

void QtLvListview::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus change shows at once, without waiting for the event loop.
    viewport()->repaint();
    // Qt reports the control itself as focused once this handler is done: the focused row follows it,
    // so that a reader lands on the row (nothing if the focus has gone on meanwhile).
    if (created_ && AccessibilityListened())
        QMetaObject::invokeMethod(
            this,
            [this] {
                Protege([&] {
                    if (TLvItem *item = Selection().FocusedItem())
                        NotifyObjectAccessibility(0x8005, item);
                });
            },
            Qt::QueuedConnection);
}

void QtLvListview::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Losing the focus abandons every pending or running drag and rubber band, so no release later
    // finishes them.
    Exclude(elvsDragPending | elvsDragging | elvsToolkitDragging | elvsDragRectPending | elvsDragRect);
    // Hot tracking that follows only a focused control loses its object.
    if (HotTrack().OnlyFocused())
        Protege([&] { HotTrack().SetHotObject({}, nullptr); });
    viewport()->repaint();
}

void QtLvListview::closeEvent(QCloseEvent *event)
{
    // An edit in progress is ended before the widget closes.
    Protege([&] { EditManager().EndEdit(); });
    QAbstractScrollArea::closeEvent(event);
}

// Hands the core's font to the editor, then sets it on the widget only when it differs, which
// keeps the FontChange that follows from looping.
void QtLvListview::FontChanged()
{
    EditManager().SetFont(Font());
    if (font() != Font()) {
        // Set as a whole, so that nothing of it is taken from the parent.
        QFont own = Font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
    }
}

// An empty font clears the widget's own font so that it inherits the parent's again, and the core
// is then told of the inherited font.
void QtLvListview::FollowParentFont()
{
    setFont(QFont());
    ParentFontChanged(font());
}

// A font set on the widget itself becomes the core's font; a change coming from the parent is
// followed only when the core follows the parent font; otherwise the widget is set back to the
// core's own font.
void QtLvListview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        Protege([&] {
            if (testAttribute(Qt::WA_SetFont))
                SetFont(font());
            else if (ParentFont())
                ParentFontChanged(font());
            else
                FontChanged(); // back to the control's own font
        });
    QAbstractScrollArea::changeEvent(event);
}

// Qt slider actions map to the core's scroll codes; any other action is ignored.
void QtLvListview::OnBarAction(bool vertical, int action)
{
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: break;
    }
    if (code >= 0)
        BarScroll(vertical, code);
}

// The bar's own actions have already moved the offset when valueChanged arrives, so an equal value
// does nothing and only outside changes become a thumb position.
void QtLvListview::FollowBarValue(bool vertical, int value)
{
    // The bar's actions have moved the offset already; only a value that disagrees is news.
    if (value != (vertical ? Scrollbars().OffsetY() : Scrollbars().OffsetX()))
        BarScroll(vertical, SB_THUMBPOSITION);
}

// Marks the control as scrolling, asks the core to scroll with the bar's current slider position,
// then sets the slider to the offset the core settled on. While the thumb is held the scroll stays
// open until sliderReleased.
void QtLvListview::BarScroll(bool vertical, int code)
{
    QScrollBar *bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    Include(elvsScrolling);
    if (vertical)
        Scrollbars().VertScroll(code, bar->sliderPosition());
    else
        Scrollbars().HorzScroll(code, bar->sliderPosition());
    // The bar follows the offset, so that snapping and the ends hold.
    {
        const QSignalBlocker block(bar);
        // Signals are blocked so setting the slider does not raise another action or value change.
        bar->setSliderPosition(vertical ? Scrollbars().OffsetY() : Scrollbars().OffsetX());
    }
    if (!bar->isSliderDown())
        EndBarScroll(vertical);
}

// Closes a bar scroll: the scrolling state is dropped and the core receives the end code for that
// direction.
void QtLvListview::EndBarScroll(bool vertical)
{
    Exclude(elvsScrolling);
    if (vertical)
        Scrollbars().VertScroll(SB_ENDSCROLL, 0);
    else
        Scrollbars().HorzScroll(SB_ENDSCROLL, 0);
}

// --- Mouse ------------------------------------------------------------------------------------------

void QtLvListview::SetFocusIfPossible()
{
    // A press takes the focus only for a created, enabled, visible control that accepts focus and
    // does not already have it.
    if (created_ && !hasFocus() && focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
}

// Worked example: Ctrl with the left button held gives cksControl, cksLButton and cksButton;
// cksButton is set whenever any of the three buttons is down.
TCommonKeyStates QtLvListview::KeyStates(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    TCommonKeyStates k = 0;
    if (mods & Qt::ControlModifier)
        k |= cksControl;
    if (mods & Qt::ShiftModifier)
        k |= cksShift;
    if (mods & Qt::AltModifier)
        k |= cksAlt;
    if (buttons & Qt::LeftButton)
        k |= cksLButton;
    if (buttons & Qt::RightButton)
        k |= cksRButton;
    if (buttons & Qt::MiddleButton)
        k |= cksMButton;
    if (buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        k |= cksButton;
    return k;
}

// Converts Qt modifiers to the core's shift state; buttons play no part here.
TShiftState QtLvListview::Shift(Qt::KeyboardModifiers mods)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

QPoint QtLvListview::HeaderPoint(QPoint windowPoint) const
{
    // A header that scrolls with the view needs the horizontal offset added: window x 50 with
    // offset 120 is header x 170.
    return HeaderScrollsWithView() ? windowPoint + QPoint(const_cast<QtLvListview *>(this)->Scrollbars().OffsetX(), 0)
                                   : windowPoint;
}

// Buttons other than left, right and middle map to cmbNone.
static TCommonMouseButton ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return TCommonMouseButton::cmbLeft;
    case Qt::RightButton: return TCommonMouseButton::cmbRight;
    case Qt::MiddleButton: return TCommonMouseButton::cmbMiddle;
    default: return TCommonMouseButton::cmbNone;
    }
}

namespace {

// Stores the control's last mouse position when the handler ends, however it ends (the gestures and
// the band's key scrolling measure from it).
struct KeepsLastMousePos {
    ListviewCore *lv;
    QPoint pos;
    ~KeepsLastMousePos() { lv->SetLastMousePos(pos); }
};

} // namespace

// Any button other than left or right, cmbNone included, sets the middle-button state. The middle
// button never goes to the header; left and right presses there go to the header and stop.
void QtLvListview::mousePressEvent(QMouseEvent *event)
{
    Protege([&] {
        const TCommonMouseButton button = ButtonOf(event->button());
        const QPoint pos = event->position().toPoint();
        // Declared before any work so that the last mouse position is stored on every way out of
        // the handler.
        const KeepsLastMousePos last{this, pos};
        Include(button == TCommonMouseButton::cmbLeft ? elvsLButtonDown
                : button == TCommonMouseButton::cmbRight ? elvsRButtonDown
                                                         : elvsMButtonDown);
        SetFocusIfPossible();
        if (button != TCommonMouseButton::cmbMiddle && IsHeaderPoint(pos)) {
            if (button == TCommonMouseButton::cmbLeft)
                Header().LeftDown(HeaderPoint(pos), Shift(event->modifiers()));
            else
                Header().RightDown(HeaderPoint(pos), Shift(event->modifiers()));
            return;
        }
        HandleButtonPress(button, pos, event->modifiers(), event->buttons());
    });
}

// Tests the press in order: a group's expand button, a group's check box, empty space or a
// collapsed group, then an item. Only the last case touches selection; the earlier ones return
// after their own step.
void QtLvListview::HandleButtonPress(TCommonMouseButton button, QPoint pos, Qt::KeyboardModifiers mods,
                                     Qt::MouseButtons buttons)
{
    const QPoint doc = Scrollbars().MapWindowToView(pos);
    const TCommonKeyStates keys = KeyStates(mods, buttons);
    const bool buttonDown = keys & (cksLButton | cksMButton | cksRButton);
    const bool ctrl = keys & cksControl, shift = keys & cksShift;
    pressPoint_ = pos;
    // A new press starts the gesture path anew.
    Gesture().Clear();
    TLvGroupHitTestInfoSet groupHit = 0;
    TLvGroup *group = GroupAt(pos, groupHit);
    if (group && (groupHit & egtOnExpandButton)) {
        // Only the left button toggles a group; the handlers may refuse with allow.
        if (button != TCommonMouseButton::cmbLeft)
            return;
        bool allow = true;
        if (group->Expanded() && OnGroupCollapsing)
            OnGroupCollapsing(group, allow);
        else if (!group->Expanded() && OnGroupExpanding)
            OnGroupExpanding(group, allow);
        if (allow) {
            // The bracket wraps the expand change and the focus move, so the control updates once
            // for both.
            LvUpdateBracket update(*this);
            Include(elvsGroupExpandClick);
            group->SetExpanded(!group->Expanded());
            TLvItem *focused = Selection().FocusedItem();
            if (!group->Expanded() && focused && focused->Group() == group) {
                // The focus leaves a collapsed group for the next enabled visible item, or goes.
                Selection().SetFocusedItem(Groups().NextFocusableItem(focused));
            }
        }
        return;
    }
    if (group && (groupHit & egtOnCheckbox)) {
        if (button == TCommonMouseButton::cmbLeft) {
            Include(elvsCheckPending);
            // The held box shows itself pressed, not hot.
            HotTrack().SetHotCheckObject(nullptr);
            CheckManager().SetPendingObject(group);
        }
        return;
    }
    // A press outside any group, or on a collapsed one, can only start a rubber band.
    if (!group || !group->Expanded()) {
        InitiateDrag(nullptr, doc, true, button);
        return;
    }
    TLvItemHitTestInfoSet hit = 0;
    TLvItem *item = ItemAt(pos, group, hit);
    if (!item) {
        InitiateDrag(nullptr, doc, true, button);
        return;
    }
    // OnItemMouseDown can cancel the rest of the press by clearing doDefault.
    bool doDefault = true;
    if (OnItemMouseDown)
        OnItemMouseDown(item, button, doDefault);
    if (!doDefault)
        return;
    if (hit & ehtOnCheck) {
        // The press only holds the box; the release toggles it. Selection and focus stay as they are.
        if (button == TCommonMouseButton::cmbLeft) {
            Include(elvsCheckPending);
            HotTrack().SetHotCheckObject(nullptr);
            CheckManager().SetPendingObject(item);
            return;
        }
    }
    TLvSelectionManager &s = Selection();
    const bool inClickArea = item->View()->PointHitsItem(item, doc, false);
    // With selection off, a press in the item's click area only moves the focus, and only when a
    // focus rectangle is used.
    if (!s.Enabled()) {
        if (s.UseFocusRect() && inClickArea)
            s.SetFocusedItem(item);
        return;
    }
    TLvSelectionManager::Brackets brackets(s);
    // Selection changes only for a press in the click area by a held button that the selection
    // manager accepts.
    if (inClickArea && buttonDown && (s.MouseButton() & TLvSelectionManager::ButtonBit(button))) {
        // A click on the caption of the one selected, focused item edits it after a wait.
        const bool editOnClick = button == TCommonMouseButton::cmbLeft && s.Count() == 1 && s.FocusedItem() == item &&
                                 (hit & ehtOnText) && item->Selected() && Focused();
        // Multi-select example: a plain click on an unselected item clears the others, focuses and
        // anchors it and selects it; a plain click on a selected item keeps the others for a drag,
        // and the release narrows them. Shift selects from the anchor instead of moving it.
        if (s.MultiSelect()) {
            if (!item->Selected() && !ctrl && !shift)
                s.ClearAll();
            if (item != s.FocusedItem() && !ctrl)
                s.SetFocusedItem(item);
            if (!shift)
                s.SetAnchorItem(item);
            else
                s.SelectRange(s.AnchorItem(), item, !ctrl, s.RectSelect());
        } else {
            if (item != s.FocusedItem())
                s.SetFocusedItem(item);
            s.SetAnchorItem(item);
            s.ClearAll();
        }
        // A Ctrl press leaves the item's state alone; the Ctrl release toggles it.
        if (!ctrl)
            item->SetSelected(true);
        // The item may start a drag only where its view allows; a rubber band stays possible.
        InitiateDrag(item, doc, true, button, item->View()->PointAllowsDrag(item, doc));
        if (editOnClick)
            EditManager().StartAutoEdit();
    } else if (!inClickArea) {
        InitiateDrag(item, doc, true, button);
    } else {
        InitiateDrag(item, doc, false, button, true);
    }
}

// An item drag comes first: when allowed, with a button held, and the drag manager accepts, the
// drag becomes pending. Otherwise the drag item is dropped and a rubber band becomes pending only
// for a held button the selection accepts for rectangles and where rectAllowed is set.
void QtLvListview::InitiateDrag(TLvItem *item, QPoint docPoint, bool rectAllowed, TCommonMouseButton button,
                                bool itemDragAllowed)
{
    if (itemDragAllowed && HasState(elvsLButtonDown | elvsRButtonDown | elvsMButtonDown) &&
        DragManager().AcceptDrag(item, Scrollbars().MapViewToWindow(docPoint), button)) {
        Include(elvsDragPending);
        return;
    }
    DragManager().ForgetDragItem();
    if (!(Selection().MouseButtonSelRect() & TLvSelectionManager::ButtonBit(button)))
        return;
    if (!HasState(elvsLButtonDown | elvsRButtonDown | elvsMButtonDown))
        return;
    if (rectAllowed && DragRectManager().Accept(button, docPoint))
        Include(elvsDragRectPending);
}

void QtLvListview::mouseMoveEvent(QMouseEvent *event)
{
    Protege([&] {
        const QPoint pos = event->position().toPoint();
        const KeepsLastMousePos last{this, pos};
        // Buttons become the gesture's bit mask: left 1, right 2, middle 4, so left and right
        // together give 3.
        const int gestureButtons = (event->buttons() & Qt::LeftButton ? 1 : 0) | (event->buttons() & Qt::RightButton ? 2 : 0) |
                                   (event->buttons() & Qt::MiddleButton ? 4 : 0);
        // LastMousePos still holds the previous event's position, since KeepsLastMousePos stores
        // the new one only as the handler ends; a move from (10, 10) to (14, 7) records (4, -3).
        if (Gesture().Enabled() && (Gesture().Button() & gestureButtons))
            Gesture().Move(pos.x() - LastMousePos().x(), pos.y() - LastMousePos().y());
        if (IsHeaderPoint(pos)) {
            HotTrack().SetHotObject(pos, nullptr);
            Header().MouseMove(HeaderPoint(pos), Shift(event->modifiers()));
            return;
        }
        // The cursor is reset over the items unless the header's resize is armed or hot tracking
        // has set its own.
        if ((Header().MouseState() & ehmResizeArmed) == 0 && !HotTrack().CursorSet())
            viewport()->unsetCursor();
        const TCommonKeyStates keys = KeyStates(event->modifiers(), event->buttons());
        const QPoint doc = Scrollbars().MapWindowToView(pos);
        // Only one mouse state is served per move, in order: running band, pending item drag,
        // pending band, held check box.
        if (HasState(elvsDragRect)) {
            DragRectManager().Drag(doc, keys);
        } else if (HasState(elvsDragPending)) {
            DragDrop().PendingMove(pos, event->buttons(), event->modifiers());
        } else if (HasState(elvsDragRectPending)) {
            // The band starts once the pointer passes the drag threshold from the press point;
            // without Ctrl or Shift the selection is cleared, and a waiting click edit is
            // cancelled before the band takes its first step.
            if (DragThresholdCrossed(pressPoint_, pos)) {
                Exclude(elvsDragRectPending);
                Include(elvsDragRect);
                if (!(keys & (cksControl | cksShift)))
                    Selection().ClearAll();
                EditManager().StopAutoEdit();
                DragRectManager().Begin();
                DragRectManager().Drag(doc, keys);
            }
        } else if (HasState(elvsCheckPending)) {
            // The held box is pressed only while the pointer is on it, a group's box as an item's.
            TLvCollectionItem *candidate = nullptr;
            TLvGroupHitTestInfoSet groupHit = 0;
            TLvGroup *group = GroupAt(pos, groupHit);
            if (group && (groupHit & egtOnCheckbox)) {
                candidate = group;
            } else {
                TLvItemHitTestInfoSet hit = 0;
                TLvItem *item = ItemAt(pos, nullptr, hit);
                if (item && (hit & ehtOnCheck))
                    candidate = item;
            }
            if (TLvCollectionItem *pending = CheckManager().PendingObject())
                pending->SetCheckPendingAway(candidate != pending);
        }
        // Hot tracking pauses while any drag or band is pending or running.
        if (!HasState(elvsDragPending | elvsDragging | elvsDragRectPending | elvsDragRect))
            HotTrack().MouseMove(pos);
    });
}

void QtLvListview::mouseReleaseEvent(QMouseEvent *event)
{
    Protege([&] {
        const TCommonMouseButton button = ButtonOf(event->button());
        const QPoint pos = event->position().toPoint();
        // Its destructor clears the mouse states and the gesture on every way out, after the
        // release and the context menu have used them.
        struct Reset {
            ListviewCore *lv;
            ~Reset()
            {
                lv->ClearMouseStates();
                lv->Gesture().Clear(); // recorded only while the button is held
            }
        } reset{this};
        // Middle releases never go to the header. A left release there is followed by a move so
        // the header's hover state is refreshed; a right release there also opens the header's
        // menu.
        if (button != TCommonMouseButton::cmbMiddle && IsHeaderPoint(pos)) {
            if (button == TCommonMouseButton::cmbLeft) {
                Header().LeftUp(HeaderPoint(pos), Shift(event->modifiers()));
                Header().MouseMove(HeaderPoint(pos), Shift(event->modifiers()));
            } else {
                Header().RightUp(HeaderPoint(pos), Shift(event->modifiers()));
                HandleContextMenu(pos, false);
            }
            return;
        }
        // A right release that ends a drag or band must not also open a menu; HandleContextMenu
        // clears the flag again.
        if (button == TCommonMouseButton::cmbRight && HasState(elvsDragging | elvsToolkitDragging | elvsDragRect))
            Include(elvsNoContextMenu);
        HandleButtonRelease(button, pos, event->modifiers());
        if (button == TCommonMouseButton::cmbRight)
            HandleContextMenu(pos, false);
    });
}

// Finishes what the press started. A gesture handler may set skipClick; nothing further happens
// without a recorded button press or after a group's expand click. A held check box, a band and a
// drag each end here and return before any click handling.
void QtLvListview::HandleButtonRelease(TCommonMouseButton button, QPoint pos, Qt::KeyboardModifiers mods)
{
    const TCommonKeyStates keys = KeyStates(mods, Qt::NoButton);
    const bool ctrl = keys & cksControl, shift = keys & cksShift;
    bool skipClick = false;
    // The drag item is kept only while the toolkit's drag is running.
    if (!HasState(elvsToolkitDragging))
        DragManager().ForgetDragItem();
    if (Gesture().Enabled() && !Gesture().Path().isEmpty() &&
        !HasState(elvsDragging | elvsDragRect | elvsCheckPending | elvsGroupExpandClick) && OnMouseGesture)
        OnMouseGesture(Gesture().Path(), skipClick);
    if (!HasState(elvsLButtonDown | elvsRButtonDown | elvsMButtonDown) || HasState(elvsGroupExpandClick))
        return;
    if (HasState(elvsCheckPending)) {
        TLvCollectionItem *pending = CheckManager().PendingObject();
        TLvGroupHitTestInfoSet groupHit = 0;
        TLvGroup *group = GroupAt(pos, groupHit);
        if (dynamic_cast<TLvGroup *>(pending) && group && (groupHit & egtOnCheckbox)) {
            group->SetChecked(!group->Checked()); // the box under the pointer, as for items
        } else if (pending && dynamic_cast<TLvItem *>(pending)) {
            TLvItemHitTestInfoSet hit = 0;
            TLvItem *item = ItemAt(pos, nullptr, hit);
            if (item && (hit & ehtOnCheck))
                item->SetChecked(!item->Checked());
        }
        // The pressed look is cleared from the pending object, whether or not its box was toggled,
        // and the pending object is dropped.
        if (TLvCollectionItem *p = CheckManager().PendingObject())
            p->SetCheckPendingAway(false);
        CheckManager().SetPendingObject(nullptr);
        return;
    }
    if (HasState(elvsDragRect)) {
        EndDrag();
        return;
    }
    if (HasState(elvsDragging)) {
        // A drag run by the toolkit ends through the toolkit, not on this release.
        if (!HasState(elvsToolkitDragging))
            EndDrag();
        return;
    }
    if (skipClick)
        return;
    TLvSelectionManager &s = Selection();
    TLvItemHitTestInfoSet hit = 0;
    TLvItem *item = ItemAt(pos, nullptr, hit);
    if (item) {
        bool doDefault = true;
        if (OnItemMouseUp)
            OnItemMouseUp(item, button, doDefault);
        if (!doDefault)
            return;
        // OnItemMouseUp can cancel, OnItemClick only observes; selection then changes only for a
        // button the selection manager accepts.
        if (OnItemClick)
            OnItemClick(item, keys, hit);
        if (!(s.MouseButton() & TLvSelectionManager::ButtonBit(button)))
            return;
        TLvSelectionManager::Brackets brackets(s, false);
        // A release on the item's row but outside its click area clears the selection.
        if (!item->View()->PointHitsItem(item, Scrollbars().MapWindowToView(pos), false)) {
            s.ClearAll();
            return;
        }
        if (!s.MultiSelect())
            return;
        // A plain left release on a selected item narrows the selection to that item, completing
        // the press that kept the others for a drag.
        if (!shift && !ctrl && item->Selected() && button == TCommonMouseButton::cmbLeft) {
            s.ClearAllExcept(item);
            return;
        }
        // Ctrl with the left button toggles the item's selection and moves the focus to it; with
        // Shift as well only the focus moves. A waiting click edit is cancelled.
        if (ctrl && button == TCommonMouseButton::cmbLeft) {
            EditManager().StopAutoEdit();
            if (!shift)
                item->SetSelected(!item->Selected());
            s.SetFocusedItem(item);
        }
        return;
    }
    // A release over no item goes to the group handler, then clears the selection for a button the
    // selection accepts.
    TLvGroupHitTestInfoSet groupHit = 0;
    if (TLvGroup *group = GroupAt(pos, groupHit); group && OnGroupClick)
        OnGroupClick(group, keys, groupHit);
    if (s.MouseButton() & TLvSelectionManager::ButtonBit(button))
        s.ClearAll();
}

// Ends whichever of the item drag and the rubber band is running, each with its state dropped
// first.
void QtLvListview::EndDrag()
{
    if (HasState(elvsDragging)) {
        Exclude(elvsDragging);
        DragManager().DragEnd(QPoint(), 0);
    }
    if (HasState(elvsDragRect)) {
        Exclude(elvsDragRect);
        DragRectManager().End();
    }
}

void QtLvListview::mouseDoubleClickEvent(QMouseEvent *event)
{
    Protege([&] {
        const QPoint pos = event->position().toPoint();
        const TCommonMouseButton button = ButtonOf(event->button());
        // A left double click ends an edit in progress before anything else.
        if (button == TCommonMouseButton::cmbLeft)
            EditManager().EndEdit();
        // The header test here uses the header's height directly; a double click in it goes only
        // to the header.
        if (HeaderVisibleInView() && Header().Visible() && pos.y() < Header().RuntimeHeight()) {
            Header().DblClick(button, HeaderPoint(pos), Shift(event->modifiers()));
            return;
        }
        if (OnDblClick)
            OnDblClick(button, pos, Shift(event->modifiers()));
        TLvItemHitTestInfoSet hit = 0;
        TLvItem *item = ItemAt(pos, nullptr, hit);
        if (item && item->View()->PointHitsItem(item, Scrollbars().MapWindowToView(pos), false)) {
            if (OnItemDblClick) {
                // The column is found at the header row: HeaderPoint(pos) minus the pointer's y
                // keeps the header x and sets y to 0, so window (50, 80) with offset 120 looks up
                // header point (170, 0).
                TLvHitInfoItem info{item, item->Group(),
                                    HeaderVisibleInView() ? Header().Columns().ColumnAtPoint(HeaderPoint(pos) - QPoint(0, pos.y())) : nullptr,
                                    hit};
                OnItemDblClick(button, pos, info);
            }
        } else if (!item) {
            TLvGroupHitTestInfoSet groupHit = 0;
            if (TLvGroup *group = GroupAt(pos, groupHit); group && OnGroupDblClick)
                OnGroupDblClick(button, pos, TLvHitInfoGroup{group, groupHit});
        }
    });
}

bool QtLvListview::event(QEvent *event)
{
    // Keyboard menu requests run the control's steps whatever the context-menu policy; mouse requests
    // come from the right-button release.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        Protege([&] { HandleContextMenu(QPoint(-1, -1), true); });
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Picks a menu for a right release or a keyboard request: header menus first, then the item's, the
// group's and the general handler's, then a menu is shown or the default handling runs. Nothing
// happens after a drag, during a gesture or during an edit.
void QtLvListview::HandleContextMenu(QPoint pos, bool keyboard)
{
    // Its destructor clears the no-menu flag on every return, so it suppresses one menu at most.
    struct Clear {
        ListviewCore *lv;
        ~Clear() { lv->Exclude(elvsNoContextMenu); }
    } clear{this};
    if (HasState(elvsNoContextMenu) || (Gesture().Enabled() && !Gesture().Path().isEmpty()) || EditManager().Editing())
        return;
    QMenu *menu = nullptr;
    bool handled = false;
    QPoint where = pos;
    if (keyboard) {
        const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
        TLvItem *first = Selection().First();
        // A keyboard request while the pointer is outside the client area, or with nothing
        // selected, opens at the top left of the viewport.
        if (!ClientRect().Contains(cursor) || !first) {
            where = QPoint(0, 0);
        } else {
            // The first selected item: its rectangle's top left below the header.
            where = Scrollbars().MapViewToWindow({first->DisplayRect().left, first->DisplayRect().top});
            if (OnItemContextMenu)
                OnItemContextMenu(TLvHitInfoItem{first, first->Group(), nullptr, TLvItemHitTestInfoSet(ehtOnIcon | ehtOnLabel)},
                                  where, menu, handled);
        }
    } else if (IsHeaderPoint(pos)) {
        // The column under the pointer and its hit details go to the handler, which may replace
        // the header's menu; without a menu the default handling runs.
        const QPoint hp = HeaderPoint(pos);
        TLvHitInfoColumn info{Header().ColumnAt(hp), 0};
        if (info.Column)
            info.Column->HitTestAt(hp, info.HitInfo);
        menu = PopupMenuHeader();
        if (OnColumnContextMenu)
            OnColumnContextMenu(info, pos, menu);
        if (menu)
            PopupMenu(menu, pos);
        else
            DefaultContextMenu(pos, false);
        return;
    } else {
        // Any pending drag or band is dropped before the handlers run.
        Exclude(elvsDragRectPending | elvsDragPending);
        TLvGroupHitTestInfoSet groupHit = 0;
        TLvGroup *group = GroupAt(pos, groupHit);
        TLvItemHitTestInfoSet hit = 0;
        TLvItem *item = group ? ItemAt(pos, group, hit) : nullptr;
        // Only an item hit that reports some hit detail reaches the item handler; the group
        // handler runs only if no menu or handling came from it.
        if (item && hit && OnItemContextMenu)
            OnItemContextMenu(TLvHitInfoItem{item, group, nullptr, hit}, pos, menu, handled);
        if (!menu && !handled && group && OnGroupContextMenu)
            OnGroupContextMenu(TLvHitInfoGroup{group, groupHit}, pos, menu, handled);
    }
    if (!menu && !handled && OnContextMenu)
        OnContextMenu(where, handled);
    if (menu)
        PopupMenu(menu, where);
    else if (!handled)
        DefaultContextMenu(where, keyboard);
}

// With a custom policy the signal is emitted; with the actions policy a menu of the widget's
// actions is built and deleted when closed; with the default or no-menu policy the request is
// passed to the parent widget with the point mapped into the parent and to global coordinates.
void QtLvListview::DefaultContextMenu(QPoint windowPoint, bool keyboard)
{
    switch (contextMenuPolicy()) {
    case Qt::CustomContextMenu: emit customContextMenuRequested(windowPoint); break;
    case Qt::ActionsContextMenu:
        if (!actions().isEmpty()) {
            auto *menu = new QMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addActions(actions());
            PopupMenu(menu, windowPoint);
        }
        break;
    case Qt::DefaultContextMenu:
    case Qt::NoContextMenu:
        // A request the widget leaves goes up to its parents.
        if (!isWindow() && parentWidget()) {
            QContextMenuEvent up(keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
                                 viewport()->mapTo(parentWidget(), windowPoint), viewport()->mapToGlobal(windowPoint));
            QCoreApplication::sendEvent(parentWidget(), &up);
        }
        break;
    default: break;
    }
}

// --- Keys and wheel ---------------------------------------------------------------------------------

void QtLvListview::keyPressEvent(QKeyEvent *event)
{
    // During a rubber band keys only scroll the view under the band. Otherwise incremental search
    // sees the key first, OnKeyAction may change the key and shift state or cancel the default,
    // and typed text goes to the search after the key is handled.
    Protege([&] {
        if (HasState(elvsDragRect)) {
            DragSelectKey(event->key(), event->modifiers());
            return;
        }
        IncrementalSearch().HandleKeyDown();
        int key = event->key();
        TShiftState shift = Shift(event->modifiers());
        bool doDefault = true;
        if (OnKeyAction)
            OnKeyAction(key, shift, doDefault);
        if (doDefault) {
            // The modifiers are rebuilt from the possibly changed shift state; only the keypad bit
            // is taken from the event.
            Qt::KeyboardModifiers mods = event->modifiers() & Qt::KeypadModifier;
            if (shift & ssShift)
                mods |= Qt::ShiftModifier;
            if (shift & ssCtrl)
                mods |= Qt::ControlModifier;
            if (shift & ssAlt)
                mods |= Qt::AltModifier;
            HandleKey(key, mods);
        }
        if (!event->text().isEmpty())
            IncrementalSearch().HandleChar(event->text(),
                                           event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    });
}

// Scrolls by page, line or to either end while the band is held; keys other than navigation keys
// do nothing.
void QtLvListview::DragSelectKey(int key, Qt::KeyboardModifiers mods)
{
    TLvScrollbarManager &sb = Scrollbars();
    const int page = sb.PageHeight(); // as Page Up and Page Down scroll without navigation
    const int line = sb.LineStep();
    switch (key) {
    case Qt::Key_PageUp: sb.Scroll(0, -page); break;
    case Qt::Key_PageDown: sb.Scroll(0, page); break;
    // End scrolls by the distance to the far corner: with offset 300 and a maximum of 1000 the
    // view moves by 700, and Home moves by minus the current offset.
    case Qt::Key_End: sb.Scroll(sb.MaxOffsetX() - sb.OffsetX(), sb.MaxOffsetY() - sb.OffsetY()); break;
    case Qt::Key_Home: sb.Scroll(-sb.OffsetX(), -sb.OffsetY()); break;
    case Qt::Key_Left: sb.Scroll(-line, 0); break;
    case Qt::Key_Right: sb.Scroll(line, 0); break;
    case Qt::Key_Up: sb.Scroll(0, -line); break;
    case Qt::Key_Down: sb.Scroll(0, line); break;
    default: return;
    }
    // The band follows as if the mouse had moved to where it stands.
    DragRectManager().Drag(sb.MapWindowToView(LastMousePos()), KeyStates(mods, QApplication::mouseButtons()));
    viewport()->update();
}

// Handles one key after OnKeyAction. Action keys act and return; the eight navigation keys either
// scroll the view or move the focus.
void QtLvListview::HandleKey(int key, Qt::KeyboardModifiers mods)
{
    TLvSelectionManager &s = Selection();
    TLvSelectionManager::Brackets brackets(s, false);
    const bool navigation = s.Enabled() || s.UseFocusRect();
    TLvGroups &groups = Groups();
    TLvScrollbarManager &sb = Scrollbars();
    // When nothing is focused, the first visible item takes the focus and the key stops there, so
    // the first navigation key only places the focus.
    auto ensureFocus = [&]() -> bool {
        if (s.FocusedItem())
            return true;
        s.SetFocusedItem(groups.FirstVisibleItem());
        return false;
    };
    auto adjacent = [&](TLvAdjacent direction) -> TLvItem * {
        TLvItem *f = s.FocusedItem();
        return f->Group()->Grid()->AdjacentItem(f, direction);
    };
    const bool ctrl = mods & Qt::ControlModifier;
    switch (key) {
    // Escape clears the cut marks and repaints everything.
    case Qt::Key_Escape:
        ClearCutMarks();
        Invalidate();
        return;
    // Space toggles only check boxes and radio buttons of the focused item.
    case Qt::Key_Space:
        if (TLvItem *f = s.FocusedItem()) {
            const TLvCheckType type = f->PaintInfo()->CheckType();
            if (type == TLvCheckType::ectBox || type == TLvCheckType::ectRadio)
                f->SetChecked(!f->Checked());
        }
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    case Qt::Key_A:
        if (ctrl)
            s.SelectAll();
        return;
    case Qt::Key_C:
        if (ctrl) {
            bool handled = false;
            if (OnClipboardCopy)
                OnClipboardCopy(handled);
        }
        return;
    case Qt::Key_V:
        if (ctrl) {
            bool handled = false;
            if (OnClipboardPaste)
                OnClipboardPaste(handled);
            if (!handled)
                PasteFromClipboard();
        }
        return;
    case Qt::Key_X:
        if (ctrl) {
            // When a handler takes the cut, the selected items are still marked cut unless it
            // clears markAsCut.
            bool markAsCut = true, handled = false;
            if (OnClipboardCut)
                OnClipboardCut(markAsCut, handled);
            if (!handled)
                CutToClipboard();
            else if (markAsCut)
                MarkSelectedCut();
        }
        return;
    // Ctrl with the keypad plus sizes the columns to their contents.
    case Qt::Key_Plus:
        if (ctrl && (mods & Qt::KeypadModifier))
            AutoSizeColumns(true);
        return;
    case Qt::Key_F2:
        if (TLvItem *f = s.FocusedItem())
            EditManager().BeginEdit(f, nullptr);
        return;
    default:
        return;
    }
    // With neither selection nor a focus rectangle, navigation keys scroll the view: a page for
    // Page Up and Page Down, the ends for Home and End, one pixel for arrows.
    if (!navigation) {
        const int ch = sb.PageHeight();
        switch (key) {
        case Qt::Key_PageUp: sb.SetOffsetY(sb.OffsetY() - ch); break;
        case Qt::Key_PageDown: sb.SetOffsetY(sb.OffsetY() + ch); break;
        case Qt::Key_End:
            sb.SetOffsetX(sb.MaxOffsetX());
            sb.SetOffsetY(sb.MaxOffsetY());
            break;
        case Qt::Key_Home:
            sb.SetOffsetX(0);
            sb.SetOffsetY(0);
            break;
        case Qt::Key_Left: sb.SetOffsetX(sb.OffsetX() - 1); break;
        case Qt::Key_Right: sb.SetOffsetX(sb.OffsetX() + 1); break;
        case Qt::Key_Up: sb.SetOffsetY(sb.OffsetY() - 1); break;
        case Qt::Key_Down: sb.SetOffsetY(sb.OffsetY() + 1); break;
        default: break;
        }
        return;
    }
    if (!ensureFocus())
        return;
    TLvItem *target = nullptr;
    switch (key) {
    case Qt::Key_PageUp: target = adjacent(eadPageUp); break;
    case Qt::Key_PageDown: target = adjacent(eadPageDown); break;
    case Qt::Key_End: target = groups.LastVisibleItem(); break;
    case Qt::Key_Home: target = groups.FirstVisibleItem(); break;
    case Qt::Key_Left: target = adjacent(eadLeft); break;
    case Qt::Key_Right: target = adjacent(eadRight); break;
    case Qt::Key_Up: target = adjacent(eadUp); break;
    case Qt::Key_Down:
        target = adjacent(eadDown);
        // Down on a list of one item with nothing selected refocuses that item so that it becomes
        // selected.
        if (!target && s.Count() == 0 && Items().Count() == 1) {
            s.SetFocusedItem(nullptr);
            target = groups.FirstVisibleItem();
        }
        break;
    default: break;
    }
    MoveFocusTo(target, mods);
}

// Moves focus and selection to target inside one update. Ctrl moves only the focus; Shift selects
// from the anchor, clearing everything when there is none; a plain key selects only the target and
// anchors it. A null target does nothing.
void QtLvListview::MoveFocusTo(TLvItem *target, Qt::KeyboardModifiers mods)
{
    if (!target)
        return;
    TLvSelectionManager &s = Selection();
    BeginUpdate();
    // Its destructor ends the update, schedules what painting skipped during it, and repaints the
    // window.
    struct Done {
        QtLvListview *lv;
        ~Done()
        {
            lv->DecUpdateCount();
            lv->RepaintSkipped();
            lv->UpdateWindow();
        }
    } done{this};
    if (target != s.FocusedItem()) {
        // With selection off but a focus rectangle in use, only the focus moves.
        if (!s.Enabled() && s.UseFocusRect()) {
            s.SetFocusedItem(target);
        } else if (mods & Qt::ControlModifier) {
            s.SetFocusedItem(target);
        } else if (mods & Qt::ShiftModifier) {
            if (s.AnchorItem())
                s.SelectRange(s.AnchorItem(), target, true, s.RectSelect());
            else
                s.ClearAll();
            s.SetFocusedItem(target);
            target->SetSelected(true);
        } else {
            s.ClearAll();
            s.SetFocusedItem(target);
            target->SetSelected(true);
            s.SetAnchorItem(target);
        }
    }
    // The focused item is scrolled into view even when the key did not move the focus.
    if (s.FocusedItem())
        s.FocusedItem()->MakeVisible(3);
}

void QtLvListview::wheelEvent(QWheelEvent *event)
{
    Protege([&] {
        // Qt turns a sideways tilt into a horizontal angle, positive to the left as up is positive.
        const QPoint angle = event->angleDelta();
        // A sideways turn is one with no vertical angle; its horizontal angle takes the place of
        // the vertical one.
        const bool sideways = angle.y() == 0;
        const int delta = sideways ? angle.x() : angle.y();
        if (delta == 0)
            return;
        const TShiftState shift = Shift(event->modifiers());
        const int lines = QApplication::wheelScrollLines();
        const QPoint screen = event->globalPosition().toPoint();
        bool handled = false;
        // The general handler receives the amount the scroll manager derives from the delta and
        // the system's wheel lines; the direction handler runs only if that one left handled
        // false, downward for negative deltas.
        if (OnMouseWheel)
            OnMouseWheel(shift, Scrollbars().WheelAmount(delta, lines), screen, handled);
        if (!handled && delta < 0 && OnMouseWheelDown)
            OnMouseWheelDown(shift, screen, handled);
        else if (!handled && delta > 0 && OnMouseWheelUp)
            OnMouseWheelUp(shift, screen, handled);
        Scrollbars().Wheel(delta, shift, lines, sideways);
    });
    // The event is accepted so that Qt does not pass it on to the parent widget.
    event->accept();
}

} // namespace gdvorn::lv
