/*
 * Keeps the scroll offsets within 0 and the largest offset and keeps the owner's scroll bars in
 * step. Every offset change goes through Scroll: it validates the offsets, recalculates the bars,
 * fires OnScroll with the distance moved and repaints. Bar actions and wheel notches only compute
 * a delta for Scroll. In non-vertical views with snapping on, horizontal offsets align to whole
 * List cell widths. ReCalculateScrollbars is guarded by rebuilding_, because showing or hiding a
 * bar rebuilds the groups, which can call back into it.
 */
#include "listview/LvScroll.h"

#include "listview/ListviewCore.h"

namespace gdvorn::lv {

void TLvScrollbarManager::SetHorzEnabled(bool v)
{
    if (horzEnabled_ != v) {
        horzEnabled_ = v;
        // Forced, so the bars update even while the owner is updating.
        ReCalculateScrollbars(true, true);
    }
}

void TLvScrollbarManager::SetVertEnabled(bool v)
{
    if (vertEnabled_ != v) {
        vertEnabled_ = v;
        ReCalculateScrollbars(true, true);
    }
}

QPoint TLvScrollbarManager::MapWindowToView(QPoint p, bool withHeader) const
{
    // For example, offsets (10, 40) and a header 24 high map window point (5, 30) to document
    // point (15, 46).
    return {p.x() + offsetX_, p.y() + offsetY_ - (withHeader ? owner_->Header().RuntimeHeight() : 0)};
}

LvRect TLvScrollbarManager::MapWindowRectToView(const LvRect &r, bool withHeader) const
{
    const int dy = offsetY_ - (withHeader ? owner_->Header().RuntimeHeight() : 0);
    return r.Translated(offsetX_, dy);
}

QPoint TLvScrollbarManager::MapViewToWindow(QPoint p, bool withHeader) const
{
    return {p.x() - offsetX_, p.y() - offsetY_ + (withHeader ? owner_->Header().RuntimeHeight() : 0)};
}

LvRect TLvScrollbarManager::MapViewRectToWindow(const LvRect &r, bool withHeader) const
{
    const int dy = -offsetY_ + (withHeader ? owner_->Header().RuntimeHeight() : 0);
    return r.Translated(-offsetX_, dy);
}

// Clamped to at least 1, so the divisions by this width never divide by zero.
int TLvScrollbarManager::ListCellWidth() const { return std::max(1, owner_->CellSizes().List.Width()); }

int TLvScrollbarManager::LineStep() const
{
    TLvGroups &groups = owner_->Groups();
    // The first group's grid cell height is used; with no groups the step is 0.
    return groups.Count() == 0 ? 0 : groups[0]->Grid()->CellSize().Height();
}

bool TLvScrollbarManager::HorzBarShown() const { return owner_->HandleAllocated() && owner_->ScrollBarShown(false); }

bool TLvScrollbarManager::VertBarShown() const { return owner_->HandleAllocated() && owner_->ScrollBarShown(true); }

int TLvScrollbarManager::MaxOffsetX() const
{
    int max = viewRect_.Width() - owner_->ClientWidth();
    if (!owner_->IsVerticalView() && HorzBarShown()) {
        const int w = ListCellWidth();
        // Rounds up past the last column: for width 100, a max of 250 becomes 300, and an exact
        // 200 also becomes 300.
        max = (max / w + 1) * w;
    }
    return std::max(0, max);
}

int TLvScrollbarManager::PageHeight() const
{
    return std::max(0, owner_->ClientHeight() - owner_->Header().RuntimeHeight());
}

int TLvScrollbarManager::MaxOffsetY() const
{
    // The header's height is added because the document sits below it: view height 1000, header 24
    // and client 500 give 524.
    return std::max(0, viewRect_.Height() + owner_->Header().RuntimeHeight() - owner_->ClientHeight());
}

void TLvScrollbarManager::ValidateOffsets(int &x, int &y) const
{
    if (!owner_) {
        x = y = 0;
        return;
    }
    // Snapping truncates x to a column start and adds one column when x was past the last full
    // column. With w 100 and width 1000, 250 becomes 200, and 950 becomes 1000 before the clamp.
    if (snapHorzView_ && !owner_->IsVerticalView()) {
        const int w = ListCellWidth();
        const bool beyond = x > viewRect_.Width() - w;
        if (x % w != 0)
            x = (x / w) * w;
        if (beyond)
            x += w;
    }
    // Clamping to the maximum before the minimum keeps the result in 0..max, since both maxima are
    // at least 0.
    y = std::min(y, MaxOffsetY());
    x = std::min(x, MaxOffsetX());
    x = std::max(x, 0);
    y = std::max(y, 0);
}

void TLvScrollbarManager::Scroll(int dx, int dy)
{
    int x = offsetX_ + dx, y = offsetY_ + dy;
    ValidateOffsets(x, y);
    // A delta that validates back to the current offsets does nothing: no OnScroll and no repaint.
    if (x == offsetX_ && y == offsetY_)
        return;
    const int oldX = offsetX_, oldY = offsetY_;
    offsetX_ = x;
    offsetY_ = y;
    ReCalculateScrollbars(true, true);
    // OnScroll gets old minus new, so scrolling down by 30 reports dy = -30.
    if (owner_->OnScroll)
        owner_->OnScroll(oldX - x, oldY - y);
    owner_->Invalidate();
}

void TLvScrollbarManager::SetOffsetX(int x)
{
    if (x != offsetX_)
        Scroll(x - offsetX_, 0);
}

void TLvScrollbarManager::SetOffsetY(int y)
{
    if (y != offsetY_)
        Scroll(0, y - offsetY_);
}

void TLvScrollbarManager::SetViewRect(const LvRect &r, bool forceRepaint)
{
    // For an unchanged rectangle the only effect is a repaint, and only when one is asked for.
    if (r == viewRect_) {
        if (forceRepaint)
            owner_->Invalidate();
        return;
    }
    // Bar visibility is recorded first, so the control repaints when a bar disappears. The
    // recalculation is not forced, so it is skipped while the owner is updating.
    const bool hadH = HorzBarShown(), hadV = VertBarShown();
    viewRect_ = r;
    ReCalculateScrollbars(true, false);
    if (forceRepaint || (hadH && !HorzBarShown()) || (hadV && !VertBarShown()))
        owner_->Invalidate();
}

void TLvScrollbarManager::ReCalculateScrollbars(bool, bool force)
{
    // Returns when it is already running, when there is no window handle, or during an update that
    // is not forced. LvFinally clears the flag on every exit.
    if (rebuilding_ || !owner_->HandleAllocated() || (owner_->Updating() && !force))
        return;
    rebuilding_ = true;
    LvFinally reset([this] { rebuilding_ = false; });
    // Offsets are validated first, since the view rectangle may have shrunk below them.
    ValidateOffsets(offsetX_, offsetY_);
    const int header = owner_->Header().RuntimeHeight();
    const QSize control = owner_->ControlSize();
    // A bar is needed only when the gap exceeds one pixel: a client 500 wide needs no bar for
    // width 501 but does for 502. The control must also be larger than a bar's extent.
    const bool needH = owner_->ClientWidth() < viewRect_.Width() - 1 && control.height() > owner_->ScrollBarExtent();
    const bool needV = owner_->ClientHeight() < viewRect_.Height() + header - 1 && control.width() > owner_->ScrollBarExtent();
    bool changed = false;
    const bool showH = horzEnabled_ && needH, showV = vertEnabled_ && needV;
    if (showH != HorzBarShown()) {
        owner_->ShowScrollBar(false, showH);
        changed = true;
    }
    if (showV != VertBarShown()) {
        owner_->ShowScrollBar(true, showV);
        changed = true;
    }
    if (changed) {
        // The flag is dropped around the rebuild so that the rebuild's own recalculation can run.
        // Showing or hiding a bar changes the client area the groups lay out in.
        rebuilding_ = false;
        owner_->Groups().Rebuild(true);
        rebuilding_ = true;
    }
    // The page is the item area: the bar's page step then scrolls by it, and the range still ends at
    // the largest offset.
    if (vertEnabled_ && VertBarShown())
        owner_->SetScrollInfo(true, viewRect_.Height() - 1, PageHeight(), offsetY_);
    else
        owner_->SetScrollInfo(true, 0, 0, 0);
    // The horizontal page is the whole client width. A disabled or hidden bar gets a zero range.
    if (horzEnabled_ && HorzBarShown())
        owner_->SetScrollInfo(false, viewRect_.Width() - 1, std::max(0, owner_->ClientWidth()), offsetX_);
    else
        owner_->SetScrollInfo(false, 0, 0, 0);
    // The rebuild may have changed the view rectangle and the client size, so the offsets are
    // checked again.
    ValidateOffsets(offsetX_, offsetY_);
}

void TLvScrollbarManager::HorzScroll(int code, int track)
{
    const bool snap = snapHorzView_ && !owner_->IsVerticalView();
    const int w = ListCellWidth();
    int delta = 0;
    switch (code) {
    // While snapping, line and page steps both move exactly one column.
    case SB_LINEUP: delta = snap ? -w : -LineStep(); break;
    case SB_LINEDOWN: delta = snap ? w : LineStep(); break;
    case SB_PAGEUP: delta = snap ? -w : -owner_->ClientWidth(); break;
    case SB_PAGEDOWN: delta = snap ? w : owner_->ClientWidth(); break;
    // The thumb delta is cut toward zero to whole columns: track 250 from offset 0 with w 100
    // moves 200.
    case SB_THUMBPOSITION: delta = snap ? ((track - offsetX_) / w) * w : track - offsetX_; break;
    case SB_THUMBTRACK:
        if (!snap)
            delta = track - offsetX_;
        else if (MaxOffsetX() - track < w)
            delta = MaxOffsetX() - offsetX_;
        else
            delta = ((track - offsetX_) / w) * w;
        break;
    case SB_TOP: delta = -offsetX_; break; // every view goes to 0
    // This overshoots to the full width; Scroll's validation clamps it to MaxOffsetX.
    case SB_BOTTOM: delta = viewRect_.Width() - offsetX_; break;
    case SB_ENDSCROLL:
        if (owner_->OnScrollEnd)
            owner_->OnScrollEnd(1);
        return;
    default: return;
    }
    Scroll(delta, 0);
}

void TLvScrollbarManager::VertScroll(int code, int track)
{
    int delta = 0;
    switch (code) {
    case SB_LINEUP: delta = -LineStep(); break;
    case SB_LINEDOWN: delta = LineStep(); break;
    case SB_PAGEUP: delta = -PageHeight(); break;
    case SB_PAGEDOWN: delta = PageHeight(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: delta = track - offsetY_; break;
    case SB_TOP: delta = -offsetY_; break;
    case SB_BOTTOM: delta = viewRect_.Height() - offsetY_; break;
    case SB_ENDSCROLL:
        if (owner_->OnScrollEnd)
            owner_->OnScrollEnd(0);
        return;
    default: return;
    }
    Scroll(0, delta);
}

int TLvScrollbarManager::WheelAmount(int delta, int wheelLines) const
{
    // A setting of 0 or less falls back to 3 lines.
    const int lines = wheelLines > 0 ? wheelLines : 3;
    int amount;
    if (owner_->WheelMouseDefaultScroll() == TLvDefaultWheelScroll::edwsVert) {
        const int h = std::max(1, LineStep());
        // At least one line: a cell taller than the client area still scrolls.
        amount = h * std::max(1, std::min(lines, owner_->ClientHeight() / h));
    } else {
        TLvGroups &groups = owner_->Groups();
        // Across, one notch moves one cell width of the first grid, whatever the line setting.
        amount = groups.Count() ? groups[0]->Grid()->CellSize().Width() : 0;
    }
    return delta < 0 ? -amount : amount;
}

void TLvScrollbarManager::Wheel(int delta, TShiftState shift, int wheelLines, bool sideways)
{
    // A zero delta is ignored, since it carries no direction.
    if (delta == 0)
        return;
    int amount = WheelAmount(delta, wheelLines);
    // A sideways wheel scrolls across whatever the default direction, by the same amount.
    bool vertical = !sideways && owner_->WheelMouseDefaultScroll() == TLvDefaultWheelScroll::edwsVert;
    if (owner_->WheelMouseScrollModifierEnabled()) {
        // Modifiers apply only when the owner enables them: Shift swaps the direction, and Ctrl
        // replaces the amount with one page in the resulting direction.
        if (shift & ssShift)
            vertical = !vertical;
        if (shift & ssCtrl) {
            amount = vertical ? PageHeight() : owner_->ClientWidth();
            if (delta < 0)
                amount = -amount;
        }
    }
    // A positive delta scrolls toward the start: delta 120 with amount 60 calls Scroll(0, -60).
    if (vertical)
        Scroll(0, -amount);
    else
        Scroll(-amount, 0);
}

} // namespace gdvorn::lv
